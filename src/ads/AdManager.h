#pragma once
// The one place through which the game asks for an ad. Each operation names the network it
// tries first; that network's controller is asked once whether it has an ad ready, and if it
// has not, the other network's show operation gets the request and decides for itself. Nothing
// is queued or retried, and the caller never learns whether an ad was shown.
//
// The first facade created lives for the whole run of the app, with the two network
// controllers that share its scene object; a later copy takes its whole object with it.

#include "levelplay/AdFacade.h"

class AdManager : public AdFacade {
    ENG_COMPONENT(AdManager, AdFacade)
  public:
    static void bindMethods(eng::MethodBinder<AdManager>& m);

    /// Primary interstitial if loaded, otherwise the second network's video if ready.
    void Interstitial_Google_First() override;
    /// Second network's video if ready, otherwise the primary interstitial (which re-requests).
    void Interstitial_Pallo_First() override;
    /// Primary rewarded ad if loaded, otherwise the second network's rewarded video if ready.
    void RewardedAd_Google_First();
    /// Second network's rewarded video if ready, otherwise the primary rewarded ad.
    void RewardedAd_Pallo_First();
    /// Puts a standard 320 x 50 primary banner at the top of the screen, replacing any other.
    void Google_Show_Banner();
    /// Destroys the primary banner, if there is one.
    void Google_Hide_Banner();

    /// Registers the first facade and keeps its object across loads; a later copy goes.
    void onCreate() override;
};
