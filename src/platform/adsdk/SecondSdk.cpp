/*
 * Runs each placement as a small state machine: loading, then ready or failed, then showing, then
 * loading again. Every step is a closure queued on the shared core, which finds its slot again by
 * id when it runs. State changes happen under the core mutex, while listeners are called without
 * it, so code that holds the lock queues its notifications instead of raising them directly.
 */
#include "SecondSdk.h"

#include "SimulationCore.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace eng::adsdk {

namespace {

std::string_view formatOf(const SecondSdk::Placement& placement) {
    return placement.rewarded ? kFormatRewardedVideo : kFormatVideo;
}

} // namespace

SecondSdk::SecondSdk(std::shared_ptr<SimulationCore> core) : core_(std::move(core)) {
    // The placements the game's account defines.
    setPlacements({{"Interstitial_Android", false}, {"Rewarded_Android", true}});
}

void SecondSdk::addListener(SecondSdkListener* listener) {
    if (!listener) return;
    std::lock_guard lock(core_->mutex());
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void SecondSdk::removeListener(SecondSdkListener* listener) {
    std::lock_guard lock(core_->mutex());
    std::erase(listeners_, listener);
}

void SecondSdk::initialize(std::string gameId, bool testMode) {
    std::lock_guard lock(core_->mutex());
    if (initialized_) return;
    // A refused id leaves the network uninitialized, so a later call with a proper id still works.
    if (gameId.empty()) {
        notifyLater(
            [](SecondSdkListener& l) { l.onError("Initialization failed: empty game id."); });
        return;
    }
    initialized_ = true;
    testMode_ = testMode;
    gameId_ = std::move(gameId);
    for (auto& slot : slots_)
        startLoad(slot);
}

bool SecondSdk::isInitialized() const {
    std::lock_guard lock(core_->mutex());
    return initialized_;
}

bool SecondSdk::testMode() const {
    std::lock_guard lock(core_->mutex());
    return testMode_;
}

bool SecondSdk::isReady(std::string_view placementId) const {
    std::lock_guard lock(core_->mutex());
    const Slot* slot = find(placementId);
    return slot && slot->state == State::Ready;
}

void SecondSdk::show(std::string_view placementId) {
    std::lock_guard lock(core_->mutex());
    // The queued closures outlive this call, so they need their own copy of the id; the caller's
    // view may be gone by then.
    const std::string id(placementId);
    Slot* slot = find(placementId);
    if (!slot) {
        notifyLater([id](SecondSdkListener& l) { l.onError("Placement '" + id + "' not found."); });
        return;
    }
    // Queues the error and the failed finish as one notification, so each listener hears them back
    // to back.
    auto refuse = [&](const std::string& why) {
        notifyLater([id, why](SecondSdkListener& l) {
            l.onError("Placement '" + id + "' not shown: " + why);
            l.onPlacementFinished(id, ShowResult::Failed);
        });
    };
    if (!initialized_) return refuse("not initialized.");
    if (slot->state != State::Ready) return refuse("not ready.");
    // Checked here because openCard's result is not looked at below; past this line the slot is
    // marked as showing.
    if (core_->cardShowing()) return refuse("another ad is on screen.");

    SimulationCore::Card card;
    card.network = AdNetwork::Second;
    card.format = formatOf(slot->placement);
    card.unit = id;
    // The core calls this with its mutex held, so it must not lock again. The finish is queued
    // before the reload starts: for a card closed at second 8 with a latency of 1, the finish is
    // due at 8 and the load result at 9. Even with no latency, queueing order keeps the finish
    // first.
    card.onClose = [this, id](bool completed) {
        Slot* shown = find(id);
        if (!shown) return;
        const ShowResult result = completed ? ShowResult::Finished : ShowResult::Skipped;
        notifyLater([id, result](SecondSdkListener& l) { l.onPlacementFinished(id, result); });
        startLoad(*shown);
    };
    core_->openCard(std::move(card));
    slot->state = State::Showing;
    notifyLater([id](SecondSdkListener& l) { l.onPlacementStarted(id); });
}

void SecondSdk::setPlacements(std::vector<Placement> placements) {
    std::lock_guard lock(core_->mutex());
    // Loads, retries and cards under way refer to slots by id, so the set is frozen once they can
    // exist.
    if (initialized_) {
        Log::warning("adsdk: second network placements cannot change after initialize");
        return;
    }
    slots_.clear();
    for (auto& placement : placements)
        slots_.push_back({std::move(placement)});
}

SecondSdk::Slot* SecondSdk::find(std::string_view placementId) {
    // The pointer aims into the vector, so it is good only under the lock and until the placements
    // are replaced. With duplicate ids the first slot wins.
    auto it = std::find_if(slots_.begin(), slots_.end(),
                           [&](const Slot& s) { return s.placement.id == placementId; });
    return it == slots_.end() ? nullptr : &*it;
}

const SecondSdk::Slot* SecondSdk::find(std::string_view placementId) const {
    return const_cast<SecondSdk*>(this)->find(placementId);
}

void SecondSdk::startLoad(Slot& slot) {
    if (!core_->alive()) return;
    // Marks this load as the slot's latest. A result queued as generation 1 finds 2 in the slot if
    // another load has started since, and is dropped.
    const std::uint64_t generation = ++slot.generation;
    slot.state = State::Loading;
    const std::string id = slot.placement.id;
    core_->record(AdNetwork::Second, formatOf(slot.placement), id, kEventRequest);
    // Drawn at request time, so a fill rate changed during the latency does not alter a load
    // already under way.
    const bool filled = core_->decideFill(AdNetwork::Second);
    core_->schedule(core_->latency(), Lane::Main, [this, id, generation, filled] {
        {
            std::lock_guard lock(core_->mutex());
            Slot* loaded = find(id);
            if (!loaded || loaded->generation != generation) return;
            core_->record(AdNetwork::Second, formatOf(loaded->placement), id,
                          filled ? kEventLoaded : kEventFailed);
            // Set before the notification, so a listener that asks isReady from onPlacementReady
            // gets true.
            loaded->state = filled ? State::Ready : State::Failed;
            if (!filled) scheduleRetry(*loaded);
        }
        // The lock must be released by here, because notifyNow takes it itself and the mutex is
        // not recursive.
        if (filled)
            notifyNow([&id](SecondSdkListener& l) { l.onPlacementReady(id); });
        else
            notifyNow([&id](SecondSdkListener& l) {
                l.onError("Placement '" + id + "' failed to load: no fill.");
            });
    });
}

void SecondSdk::scheduleRetry(Slot& slot) {
    const std::uint64_t generation = slot.generation;
    // With a latency of 1, a request at second 0 fails at 1, is repeated at 11 and has its next
    // result at 12. The generation and state checks drop the retry if the slot has moved on
    // meanwhile.
    core_->schedule(kRetrySeconds, Lane::Main, [this, id = slot.placement.id, generation] {
        std::lock_guard lock(core_->mutex());
        Slot* failed = find(id);
        if (failed && failed->generation == generation && failed->state == State::Failed)
            startLoad(*failed);
    });
}

void SecondSdk::notifyLater(std::function<void(SecondSdkListener&)> notify) {
    // Callers hold the core lock, which listeners must not run under; a zero delay leaves the call
    // to the next delivery.
    core_->schedule(0.0, Lane::Main, [this, notify = std::move(notify)] { notifyNow(notify); });
}

void SecondSdk::notifyNow(const std::function<void(SecondSdkListener&)>& notify) {
    std::vector<SecondSdkListener*> listeners;
    {
        std::lock_guard lock(core_->mutex());
        // Iterating over a copy lets listeners add or remove others during the round. One added
        // meanwhile first hears the next notification.
        listeners = listeners_;
    }
    for (SecondSdkListener* listener : listeners) {
        {
            // A listener removed by an earlier one in this round is skipped.
            std::lock_guard lock(core_->mutex());
            if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
                continue;
        }
        notify(*listener);
    }
}

} // namespace eng::adsdk
