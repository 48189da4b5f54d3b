/*
 * Runs a banner from load to destroy on top of the shared simulation core. A load decides its
 * result at once but delivers it later as a worker job, which puts the banner on screen and then
 * raises the event. State is read and changed under the core's mutex, while events are raised
 * after it is released. Jobs hold the banner weakly and check it again when they run.
 */
#include "BannerAd.h"

#include "SimulationCore.h"

namespace eng::adsdk {

namespace {

// Called from the initializer list with core_ already set, so core_ must stay declared before id_.
std::uint64_t takeId(SimulationCore& core) {
    std::lock_guard lock(core.mutex());
    return core.nextId();
}

} // namespace

BannerAd::BannerAd(std::shared_ptr<SimulationCore> core, std::string unit, AdSize size,
                   AdPosition position)
    : core_(std::move(core)), id_(takeId(*core_)), unit_(std::move(unit)), size_(size),
      position_(position) {}

void BannerAd::load(const AdRequest& /*request*/) {
    std::lock_guard lock(core_->mutex());
    if (!core_->alive() || destroyed_) return;
    // Marks this load as the newest. After two quick loads the first job holds 1 while generation_
    // is 2, so it drops out without a record or an event.
    const std::uint64_t generation = ++generation_;
    core_->record(AdNetwork::Primary, kFormatBanner, unit_, kEventRequest);
    std::optional<AdError> error;
    if (unit_.empty())
        error = AdError{AdErrorCode::InvalidUnit, "The ad unit id is empty."};
    else if (!core_->decideFill(AdNetwork::Primary))
        error = AdError{AdErrorCode::NoFill, "No ad was available for this request."};

    std::weak_ptr<BannerAd> weak = weak_from_this();
    core_->schedule(core_->latency(), Lane::Worker, [weak, generation, error] {
        auto self = weak.lock();
        if (!self) return;
        {
            // This scope ends before the events are raised, so handlers do not run under the job's
            // lock.
            std::lock_guard lock(self->core_->mutex());
            if (self->destroyed_ || self->generation_ != generation) return;
            self->core_->record(AdNetwork::Primary, kFormatBanner, self->unit_,
                                error ? kEventFailed : kEventLoaded);
            // A failed refresh leaves a banner that was already showing on screen.
            if (!error) {
                self->visible_ = true;
                self->core_->showBanner(self->id_, weak,
                                        BannerState{self->unit_, self->size_, self->position_});
            }
        }
        if (error)
            self->onFailedToLoad.raise(*error);
        else
            self->onLoaded.raise();
    });
}

void BannerAd::destroy() {
    std::lock_guard lock(core_->mutex());
    if (destroyed_) return;
    destroyed_ = true;
    visible_ = false;
    if (core_->alive()) core_->hideBanner(id_);
}

bool BannerAd::isVisible() const {
    std::lock_guard lock(core_->mutex());
    return visible_ && core_->alive();
}

bool BannerAd::isDestroyed() const {
    std::lock_guard lock(core_->mutex());
    return destroyed_;
}

bool BannerAd::tap() {
    std::lock_guard lock(core_->mutex());
    if (!visible_ || destroyed_ || core_->cardShowing()) return false;
    std::weak_ptr<BannerAd> weak = weak_from_this();
    // Worker-lane callbacks that drop out once the banner is destroyed or gone.
    auto raiseLater = [](SimulationCore& core, std::weak_ptr<BannerAd> banner, bool opening) {
        // Even with no delay the event goes through the queue, so it is raised from a worker job
        // and not inside tap or the card's close.
        core.schedule(0.0, Lane::Worker, [banner, opening] {
            auto self = banner.lock();
            if (!self) return;
            {
                std::lock_guard lock(self->core_->mutex());
                if (self->destroyed_) return;
            }
            (opening ? self->onOpening : self->onClosed).raise();
        });
    };
    SimulationCore::Card card;
    card.network = AdNetwork::Primary;
    card.format = kFormatBanner;
    card.unit = unit_;
    // A raw pointer, because a shared one kept in the core's own card would make the core own
    // itself.
    SimulationCore* core = core_.get();
    card.onClose = [core, weak, raiseLater](bool) { raiseLater(*core, weak, false); };
    // Opening is queued only after the card is accepted, so a refused tap raises no events.
    if (!core_->openCard(std::move(card))) return false;
    raiseLater(*core_, weak, true);
    return true;
}

} // namespace eng::adsdk
