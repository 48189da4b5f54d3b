#include "AdSimulation.h"

#include "CallbackWorker.h"
#include "SimulationCore.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng::adsdk {

namespace {

// Callbacks that keep asking for work due at once (zero latency or duration) would never let
// a delivery end; past this many rounds the rest waits for the next call.
constexpr int kMaxRoundsPerDelivery = 64;

double checkedSeconds(double seconds, const char* what) {
    // The finite test is needed for infinity, which would pass the range test: 1.5 is kept, while
    // -2, NaN and infinity become 0.
    if (std::isfinite(seconds) && seconds >= 0.0) return seconds;
    Log::warning(std::string("adsdk: ") + what +
                 " must be a finite number of seconds >= 0; using 0");
    return 0.0;
}

double checkedRate(double rate) {
    if (std::isfinite(rate) && rate >= 0.0 && rate <= 1.0) return rate;
    Log::warning("adsdk: fill rate must lie in 0..1; clamping");
    // 1.4 becomes 1 and -0.2 becomes 0. NaN and infinity are turned into 0 first, since clamping
    // cannot bound NaN and would make infinity a full rate.
    return std::isfinite(rate) ? std::clamp(rate, 0.0, 1.0) : 0.0;
}

} // namespace

AdSimulation::AdSimulation()
    : core_(std::make_shared<SimulationCore>()),
      primary_(std::make_unique<PrimarySdk>(core_, executor_)),
      second_(std::make_unique<SecondSdk>(core_)) {}

AdSimulation::~AdSimulation() {
    // Declared outside the locked block so that whatever shutdown hands back is destroyed after
    // the mutex is released.
    SimulationCore::Leftovers left;
    {
        std::lock_guard lock(core_->mutex());
        left = core_->shutdown();
    }
    executor_.clear();
}

AdSimulation& AdSimulation::of(Engine& engine) {
    if (AdSimulation* found = find(engine)) return *found;
    AdSimulation& ads = engine.addService(std::make_unique<AdSimulation>());
    Engine* e = &engine;
    ads.setPauseHandler([e](bool paused) { e->notifyAppPause(paused); });
    return ads;
}

AdSimulation* AdSimulation::find(const Engine& engine) {
    return engine.service<AdSimulation>();
}

CallbackLane& AdSimulation::lane() {
    if (!lane_) lane_ = std::make_unique<CallbackWorker>();
    return *lane_;
}

void AdSimulation::setCallbackLane(std::unique_ptr<CallbackLane> lane) {
    lane_ = std::move(lane);
}

void AdSimulation::setFillRate(double rate) {
    const double checked = checkedRate(rate);
    // Checked before locking, so a warning is logged without holding the mutex. One lock covers
    // both networks, so no reader sees only one of them changed.
    std::lock_guard lock(core_->mutex());
    core_->setFillRate(AdNetwork::Primary, checked);
    core_->setFillRate(AdNetwork::Second, checked);
}

void AdSimulation::setFillRate(AdNetwork network, double rate) {
    const double checked = checkedRate(rate);
    std::lock_guard lock(core_->mutex());
    core_->setFillRate(network, checked);
}

double AdSimulation::fillRate(AdNetwork network) const {
    std::lock_guard lock(core_->mutex());
    return core_->fillRate(network);
}

void AdSimulation::setLatency(double seconds) {
    const double checked = checkedSeconds(seconds, "latency");
    std::lock_guard lock(core_->mutex());
    core_->setLatency(checked);
}

double AdSimulation::latency() const {
    std::lock_guard lock(core_->mutex());
    return core_->latency();
}

void AdSimulation::setShowDuration(double seconds) {
    const double checked = checkedSeconds(seconds, "show duration");
    std::lock_guard lock(core_->mutex());
    core_->setShowDuration(checked);
}

double AdSimulation::showDuration() const {
    std::lock_guard lock(core_->mutex());
    return core_->showDuration();
}

void AdSimulation::setSeed(std::uint64_t seed) {
    std::lock_guard lock(core_->mutex());
    core_->setSeed(seed);
}

void AdSimulation::setAutoClose(bool on) {
    std::lock_guard lock(core_->mutex());
    core_->setAutoClose(on);
}

void AdSimulation::setPauseHandler(std::function<void(bool paused)> handler) {
    std::lock_guard lock(core_->mutex());
    core_->setPauseHandler(std::move(handler));
}

void AdSimulation::beginFrame(double hostSeconds) {
    if (deliverDue(hostSeconds)) runPosted();
}

void AdSimulation::runPosted() {
    // Posted work waits, like the game itself, while a full-screen ad covers the app.
    if (!suspendsGame()) executor_.runPending();
}

void AdSimulation::endFrame(double hostSeconds) {
    deliverDue(hostSeconds);
}

bool AdSimulation::deliverDue(double hostSeconds) {
    if (delivering_ || (lane_ && lane_->insideJob())) {
        Log::error("adsdk: frame ticks must come from the host loop, not from an ad callback");
        return false;
    }
    delivering_ = true;
    bool drained = false;
    for (int round = 0; round < kMaxRoundsPerDelivery && !drained; ++round) {
        std::optional<SimulationCore::Card> closed;
        std::vector<SimulationCore::Due> due;
        {
            std::lock_guard lock(core_->mutex());
            core_->advanceTo(hostSeconds);
            closed = core_->closeDueCard();
            due = core_->takeDue();
        }
        drained = due.empty();
        for (auto& item : due) {
            if (item.lane == Lane::Worker)
                lane().run(item.run);
            else
                item.run();
        }
    }
    if (!drained) Log::warning("adsdk: callbacks keep falling due at once; the rest wait a frame");
    delivering_ = false;
    return true;
}

bool AdSimulation::suspendsGame() const {
    std::lock_guard lock(core_->mutex());
    return core_->cardShowing();
}

double AdSimulation::hostTime() const {
    std::lock_guard lock(core_->mutex());
    return core_->now();
}

std::thread::id AdSimulation::callbackThread() {
    return lane().threadId();
}

std::optional<FullScreenCard> AdSimulation::fullScreenAd() const {
    std::lock_guard lock(core_->mutex());
    return core_->cardView();
}

void AdSimulation::closeFullScreenAd() {
    std::lock_guard lock(core_->mutex());
    core_->requestCardClose();
}

std::vector<BannerState> AdSimulation::visibleBanners() const {
    std::lock_guard lock(core_->mutex());
    // The list is returned by value, so the host can walk it after the lock is gone.
    return core_->banners();
}

bool AdSimulation::tapBanner() {
    // The shared pointer keeps the banner alive once the mutex is released, and tap is called
    // without it, which leaves tap free to lock the core.
    std::shared_ptr<BannerAd> banner;
    {
        std::lock_guard lock(core_->mutex());
        banner = core_->firstBanner();
    }
    return banner && banner->tap();
}

std::vector<AdEventRecord> AdSimulation::records() const {
    std::lock_guard lock(core_->mutex());
    return core_->records();
}

void AdSimulation::clearRecords() {
    std::lock_guard lock(core_->mutex());
    core_->clearRecords();
}

} // namespace eng::adsdk
