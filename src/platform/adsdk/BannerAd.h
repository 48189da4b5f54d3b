#pragma once
// A primary-network banner: created for a unit, a size and a position, on screen once loaded
// until destroyed. Tapping it opens its landing card full screen.

#include "AdEvent.h"
#include "AdTypes.h"

#include <memory>
#include <string>

namespace eng::adsdk {

class SimulationCore;

class BannerAd : public std::enable_shared_from_this<BannerAd> {
  public:
    /// Made by PrimarySdk::createBanner.
    BannerAd(std::shared_ptr<SimulationCore> core, std::string unit, AdSize size,
             AdPosition position);
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    AdEvent<> onLoaded;
    AdEvent<const AdError&> onFailedToLoad;
    AdEvent<> onOpening;
    AdEvent<> onClosed;

    /// Starts a load; once loaded the banner is on screen. Ignored after destroy.
    void load(const AdRequest& request);
    /// Takes the banner off the screen for good; a second call does nothing.
    void destroy();
    /// True while the banner is on screen.
    bool isVisible() const;
    /// True once destroyed.
    bool isDestroyed() const;
    /// The unit, size and position the banner was created for.
    const std::string& unitId() const { return unit_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    /// The user taps the banner: its landing card opens full screen. False when it cannot open.
    bool tap();

  private:
    const std::shared_ptr<SimulationCore> core_;
    const std::uint64_t id_;
    const std::string unit_;
    const AdSize size_;
    const AdPosition position_;
    bool visible_ = false;
    bool destroyed_ = false;
    std::uint64_t generation_ = 0;
};

} // namespace eng::adsdk
