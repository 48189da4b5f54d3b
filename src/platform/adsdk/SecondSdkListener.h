#pragma once
// Notifications of the second ad network, raised on the main thread.

#include "AdTypes.h"

#include <string>

namespace eng::adsdk {

class SecondSdkListener {
  public:
    virtual ~SecondSdkListener() = default;
    /// A placement has an ad ready to show.
    virtual void onPlacementReady(const std::string& placementId) = 0;
    /// Something went wrong: a failed load, an unknown placement, a refused show.
    virtual void onError(const std::string& message) = 0;
    /// A placement's ad is on screen.
    virtual void onPlacementStarted(const std::string& placementId) = 0;
    /// A placement's ad is over, with how it ended.
    virtual void onPlacementFinished(const std::string& placementId, ShowResult result) = 0;
};

} // namespace eng::adsdk
