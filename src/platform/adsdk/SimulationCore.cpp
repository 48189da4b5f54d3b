/*
 * Keeps simulated time and everything that waits on it. Callers move the clock, take the callbacks
 * that have come due and run them after releasing the mutex; closing a due card queues further
 * callbacks through the same queue. The methods do not lock for themselves, so the caller must
 * hold the mutex throughout; only the queued pause notice takes it, because it runs later.
 */
#include "SimulationCore.h"

#include <algorithm>

namespace eng::adsdk {

void SimulationCore::advanceTo(double hostSeconds) {
    now_ = std::max(now_, hostSeconds);
}

void SimulationCore::schedule(double delaySeconds, Lane lane, std::function<void()> run) {
    if (!alive_) return;
    Due due{now_ + std::max(0.0, delaySeconds), ++lastSeq_, lane, std::move(run)};
    // Keeps the queue sorted by due time. The search finds the first later entry, so with entries
    // due at 1, 2 and 2, a new one due at 2 goes last.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), due.at,
                               [](double t, const Due& d) { return t < d.at; });
    queue_.insert(at, std::move(due));
}

std::vector<SimulationCore::Due> SimulationCore::takeDue() {
    // The queue is sorted, so everything before the first future entry is due. Callbacks queued
    // while this batch runs wait for the next call.
    auto end =
        std::find_if(queue_.begin(), queue_.end(), [this](const Due& d) { return d.at > now_; });
    std::vector<Due> due(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
    queue_.erase(queue_.begin(), end);
    return due;
}

bool SimulationCore::decideFill(AdNetwork network) {
    // One draw per decision whatever the rate, so changing a rate does not shift later draws.
    constexpr double kSpan = 4294967296.0;
    // The strict comparison makes both ends exact: at rate 1 even the largest draw, 4294967295,
    // fills, and at rate 0 not even a draw of 0 does.
    return static_cast<double>(random_.nextU32()) < fillRate(network) * kSpan;
}

void SimulationCore::record(AdNetwork network, std::string_view format, std::string_view unit,
                            std::string_view event) {
    records_.push_back({std::string(networkName(network)), std::string(format), std::string(unit),
                        std::string(event), now_});
}

void SimulationCore::queuePauseNotice(bool paused) {
    schedule(0.0, Lane::Main, [this, paused] {
        // The handler is looked up on delivery, so one replaced after queueing is the one called.
        // It is copied out so that it runs without the lock.
        std::function<void(bool)> handler;
        {
            std::lock_guard lock(mutex_);
            handler = pauseHandler_;
        }
        if (handler) handler(paused);
    });
}

bool SimulationCore::openCard(Card card) {
    if (!alive_ || card_) return false;
    // Timing is fixed on opening, whatever the caller filled in; a show duration changed later
    // affects only the next card.
    card.shownAt = now_;
    card.duration = showDuration_;
    card.closeRequested = false;
    if (card.recorded) record(card.network, card.format, card.unit, kEventShow);
    card_ = std::move(card);
    queuePauseNotice(true);
    return true;
}

void SimulationCore::requestCardClose() {
    if (card_) card_->closeRequested = true;
}

std::optional<SimulationCore::Card> SimulationCore::closeDueCard() {
    if (!card_) return std::nullopt;
    // A card shown at 5 for 3 seconds has elapsed at 8. A close request at 6 reports it as not
    // completed; without auto-close it stays past 8, and a request then reports it as completed.
    const bool elapsed = now_ >= card_->shownAt + card_->duration;
    if (!card_->closeRequested && !(autoClose_ && elapsed)) return std::nullopt;
    std::optional<Card> closed = std::move(card_);
    // Moving from an optional leaves it engaged, so without the reset a card would still count as
    // showing.
    card_.reset();
    if (closed->recorded) record(closed->network, closed->format, closed->unit, kEventClosed);
    // The app is back before the ad reports its close, as on a phone: a game that checks its
    // own flags on resume still sees the ad as showing.
    queuePauseNotice(false);
    if (closed->onClose) closed->onClose(elapsed);
    return closed;
}

std::optional<FullScreenCard> SimulationCore::cardView() const {
    if (!card_) return std::nullopt;
    return FullScreenCard{std::string(networkName(card_->network)), card_->format, card_->unit,
                          std::max(0.0, card_->shownAt + card_->duration - now_), card_->duration};
}

void SimulationCore::showBanner(std::uint64_t id, std::weak_ptr<BannerAd> ad, BannerState state) {
    for (auto& shown : banners_)
        if (shown.id == id) {
            // An update keeps the banner's place, and so the oldest-first order.
            shown.state = std::move(state);
            return;
        }
    banners_.push_back({id, std::move(ad), std::move(state)});
}

void SimulationCore::hideBanner(std::uint64_t id) {
    std::erase_if(banners_, [id](const ShownBanner& b) { return b.id == id; });
}

std::vector<BannerState> SimulationCore::banners() const {
    std::vector<BannerState> out;
    for (const auto& shown : banners_)
        if (!shown.ad.expired()) out.push_back(shown.state);
    return out;
}

std::shared_ptr<BannerAd> SimulationCore::firstBanner() const {
    for (const auto& shown : banners_)
        if (auto ad = shown.ad.lock()) return ad;
    return nullptr;
}

SimulationCore::Leftovers SimulationCore::shutdown() {
    alive_ = false;
    banners_.clear();
    pauseHandler_ = nullptr;
    // Queued closures and the card may own objects whose destruction locks the mutex, so they are
    // moved out for the caller to destroy after unlocking.
    Leftovers left{std::move(queue_), std::move(card_)};
    queue_.clear();
    card_.reset();
    return left;
}

} // namespace eng::adsdk
