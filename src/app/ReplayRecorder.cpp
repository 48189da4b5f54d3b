#include "ReplayRecorder.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/ReplayShelf.h"
#include "platform/store/AtomicFile.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <filesystem>

namespace app {
namespace {

// The game's way to a host's recorder; it outlives nothing: the recorder cuts it off.
class RecorderShelf final : public eng::ReplayShelf {
  public:
    RecorderShelf(ReplayRecorder* recorder, ReplayKeeper keep, RunSharer share)
        : recorder_(recorder), keep_(std::move(keep)), share_(std::move(share)) {}
    void cutOff() { recorder_ = nullptr; }

    std::string saveReplay(const std::string& label) override {
        if (!recorder_) return {};
        return keep_(replayFileName(label), recorder_->bytes());
    }

    bool sharesRuns() const override { return static_cast<bool>(share_); }

    std::string shareRun() override {
        if (!recorder_ || !share_) return {};
        return share_(recorder_->bytes());
    }

  private:
    ReplayRecorder* recorder_;
    ReplayKeeper keep_;
    RunSharer share_;
};

bool writeReplay(const std::string& path, const std::string& bytes) {
    std::string error = eng::replaceFileAtomically(path, bytes);
    if (!error.empty()) {
        eng::Log::warning("Could not save the replay " + path + ": " + error);
        return false;
    }
    eng::Log::info("Replay saved to " + path);
    return true;
}

eng::SafeArea safeAreaOf(const eng::Engine& engine) {
    const eng::UiSystem* ui = eng::UiSystem::find(engine);
    return ui ? ui->safeArea() : eng::SafeArea{};
}

ReplayHeader withScreen(ReplayHeader header, const eng::Engine& engine) {
    const eng::Vec2 screen = engine.screenSize();
    header.width = static_cast<int>(screen.x);
    header.height = static_cast<int>(screen.y);
    header.safeArea = safeAreaOf(engine);
    if (const eng::UiSystem* ui = eng::UiSystem::find(engine)) header.pointSize = ui->pointSize();
    return header;
}

} // namespace

std::string replayFileName(const std::string& label) {
    std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
    std::string safe;
    for (char c : label)
        safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '-';
    return "longshot-" + (safe.empty() ? std::string("run") : safe) + "-" + stamp + ".replay";
}

ReplayRecorder::ReplayRecorder(eng::Engine& engine, ReplayHeader header)
    : engine_(engine), writer_(withScreen(std::move(header), engine)), screen_(engine.screenSize()),
      safeArea_(safeAreaOf(engine)) {
    if (eng::Input* input = eng::Input::find(engine_)) input->setFrameListener(this);
    if (eng::UiSystem* ui = eng::UiSystem::find(engine_)) ui->setPointerListener(this);
}

ReplayRecorder::~ReplayRecorder() {
    if (eng::Input* input = eng::Input::find(engine_)) input->setFrameListener(nullptr);
    if (eng::UiSystem* ui = eng::UiSystem::find(engine_)) ui->setPointerListener(nullptr);
    if (shelf_) static_cast<RecorderShelf*>(shelf_)->cutOff();
}

void ReplayRecorder::offerShelf(const std::string& folder) {
    offerShelf([folder](const std::string& name, const std::string& bytes) {
        std::string path = (std::filesystem::path(folder) / name).string();
        return writeReplay(path, bytes) ? path : std::string();
    });
}

void ReplayRecorder::offerShelf(ReplayKeeper keep, RunSharer share) {
    if (shelf_) return;
    shelf_ = &engine_.addService<eng::ReplayShelf>(
        std::make_unique<RecorderShelf>(this, std::move(keep), std::move(share)));
}

ReplayEvent& ReplayRecorder::add(ReplayEvent::Kind kind) {
    ReplayEvent& e = pending_.emplace_back();
    e.kind = kind;
    return e;
}

void ReplayRecorder::noteScreen() {
    const eng::Vec2 now = engine_.screenSize();
    if (now != screen_) {
        screen_ = now;
        add(ReplayEvent::Kind::ScreenSize).value = now;
    }
    const eng::SafeArea edges = safeAreaOf(engine_);
    if (edges != safeArea_) {
        safeArea_ = edges;
        add(ReplayEvent::Kind::SafeArea).safeArea = edges;
    }
}

void ReplayRecorder::appPause(bool paused) {
    add(ReplayEvent::Kind::AppPause).paused = paused;
}

void ReplayRecorder::adClosed() {
    add(ReplayEvent::Kind::AdClosed);
}

void ReplayRecorder::bannerTapped() {
    add(ReplayEvent::Kind::BannerTapped);
}

void ReplayRecorder::scriptAction(const ScriptAction& action) {
    add(ReplayEvent::Kind::Script).action = action;
}

void ReplayRecorder::quit() {
    add(ReplayEvent::Kind::Quit);
}

void ReplayRecorder::pointerEvent(eng::PointerPhase phase, eng::PointerId pointer, eng::Vec2 px) {
    noteScreen(); // the position means what it does on the screen of its moment
    using K = ReplayEvent::Kind;
    static constexpr K kinds[] = {K::PointerDown, K::PointerMove, K::PointerUp, K::PointerCancel,
                                  K::CancelAllPointers};
    ReplayEvent& e = add(kinds[static_cast<int>(phase)]);
    e.pointer = pointer;
    e.value = px;
}

void ReplayRecorder::inputFrame(eng::InputFrame& frame) {
    if (current_) current_->input = frame;
}

void ReplayRecorder::beginFrame(float dt, bool suspended) {
    if (current_) writer_.add(*current_);
    noteScreen();
    current_.emplace();
    current_->events = std::move(pending_);
    pending_.clear();
    current_->dt = dt;
    current_->suspended = suspended;
}

std::string ReplayRecorder::bytes() const {
    if (!current_) return writer_.finish(pending_);
    ReplayWriter all = writer_;
    all.add(*current_);
    return all.finish(pending_);
}

long ReplayRecorder::frames() const {
    return static_cast<long>(writer_.frames()) + (current_ ? 1 : 0);
}

bool ReplayRecorder::save(const std::string& path) const {
    return writeReplay(path, bytes());
}

} // namespace app
