/*
 * Carries the primary network's full-screen formats through load, show and close. requestLoad
 * fixes the result and queues a job that sets the state; tryShow accepts only a loaded ad and
 * opens the card. Both end in the deliver methods, which subclasses turn into their own events.
 * The core's mutex guards the state and is released before a deliver method runs.
 */
#include "FullScreenAd.h"

#include "SimulationCore.h"

namespace eng::adsdk {

FullScreenAd::FullScreenAd(std::shared_ptr<SimulationCore> core, std::string_view format,
                           std::string unit)
    : core_(std::move(core)), format_(format), unit_(std::move(unit)) {}

bool FullScreenAd::isLoaded() const {
    std::lock_guard lock(core_->mutex());
    return state_ == State::Loaded && !destroyed_;
}

void FullScreenAd::destroy() {
    std::lock_guard lock(core_->mutex());
    // Only sets a flag: queued jobs test it when they run and drop out. A card already on screen
    // is not closed here.
    destroyed_ = true;
}

bool FullScreenAd::isDestroyed() const {
    std::lock_guard lock(core_->mutex());
    return destroyed_;
}

void FullScreenAd::requestLoad(const AdRequest& /*request*/, bool sdkHoldsAd) {
    std::lock_guard lock(core_->mutex());
    if (!core_->alive() || destroyed_) return;
    const std::uint64_t generation = ++generation_;
    // Loading again makes a loaded ad unavailable until the new result arrives.
    state_ = State::Loading;
    core_->record(AdNetwork::Primary, format_, unit_, kEventRequest);
    std::optional<AdError> error;
    if (unit_.empty())
        error = AdError{AdErrorCode::InvalidUnit, "The ad unit id is empty."};
    else if (!core_->decideFill(AdNetwork::Primary))
        error = AdError{AdErrorCode::NoFill, "No ad was available for this request."};

    // With sdkHoldsAd the job owns the ad, which may have no other owner until its callback hands
    // it over. Otherwise strong is null and an ad released by the host just loses its result.
    std::shared_ptr<FullScreenAd> strong = sdkHoldsAd ? shared_from_this() : nullptr;
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    core_->schedule(core_->latency(), Lane::Worker, [strong, weak, generation, error] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->core_->mutex());
            // A newer load has raised generation_, so an older job must not overwrite its state.
            if (self->destroyed_ || self->generation_ != generation) return;
            self->state_ = error ? State::Failed : State::Loaded;
            self->core_->record(AdNetwork::Primary, self->format_, self->unit_,
                                error ? kEventFailed : kEventLoaded);
        }
        if (error)
            self->deliverLoadFailed(*error);
        else
            self->deliverLoaded();
    });
}

std::optional<AdError> FullScreenAd::tryShow() {
    std::lock_guard lock(core_->mutex());
    if (!core_->alive()) return AdError{AdErrorCode::NotReady, "The ad network has shut down."};
    if (destroyed_) return AdError{AdErrorCode::NotReady, "The ad was destroyed."};
    // Tested before the general loaded check, which would otherwise report a shown ad as NotReady.
    if (state_ == State::Shown)
        return AdError{AdErrorCode::AlreadyShown, "The ad was already shown."};
    if (state_ != State::Loaded) return AdError{AdErrorCode::NotReady, "The ad is not loaded."};
    if (core_->cardShowing())
        return AdError{AdErrorCode::AnotherAdShowing, "Another full-screen ad is on screen."};

    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    SimulationCore::Card card;
    card.network = AdNetwork::Primary;
    card.format = format_;
    card.unit = unit_;
    card.onClose = [weak](bool completed) {
        // Runs under the core lock from closeDueCard: only queues.
        if (auto self = weak.lock()) {
            // The raw pointer does not outlive the ad, because raiseSoon's job locks its weak
            // pointer before calling this.
            FullScreenAd* ad = self.get();
            ad->raiseSoon([ad, completed] { ad->deliverClosed(completed); });
        }
    };
    core_->openCard(std::move(card));
    // Set under the same lock as the checks above, so two threads calling show cannot both pass
    // them.
    state_ = State::Shown;
    raiseSoon([this] { deliverOpened(); });
    return std::nullopt;
}

// The caller holds the core's mutex, as both tryShow and the card's close callback do.
void FullScreenAd::raiseSoon(std::function<void()> raise) {
    std::weak_ptr<FullScreenAd> weak = weak_from_this();
    core_->schedule(0.0, Lane::Worker, [weak, raise = std::move(raise)] {
        auto self = weak.lock();
        if (!self) return;
        {
            std::lock_guard lock(self->core_->mutex());
            if (self->destroyed_) return;
        }
        raise();
    });
}

} // namespace eng::adsdk
