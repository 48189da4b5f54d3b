/*
 * Chooses between the two network controllers through their static Instance handles. The handles
 * are read afresh on every call, so a controller that is absent is passed over, and if both are
 * absent the call does nothing. Readiness is checked only for the network tried first.
 */
#include "AdManager.h"

#include "GoogleAdMobController.h"
#include "PalloAds.h"
#include "platform/core/Engine.h"

// The strings are keys separate from the C++ names, so renaming a method must leave its string
// alone wherever something calls it by name.
void AdManager::bindMethods(eng::MethodBinder<AdManager>& m) {
    m.bind("Interstitial_Google_First", &AdManager::Interstitial_Google_First);
    m.bind("Interstitial_Pallo_First", &AdManager::Interstitial_Pallo_First);
    m.bind("RewardedAd_Google_First", &AdManager::RewardedAd_Google_First);
    m.bind("RewardedAd_Pallo_First", &AdManager::RewardedAd_Pallo_First);
    m.bind("Google_Show_Banner", &AdManager::Google_Show_Banner);
    m.bind("Google_Hide_Banner", &AdManager::Google_Hide_Banner);
}

void AdManager::onCreate() {
    if (instance) {
        // Inactive at once, so that the copy's controllers never start their networks.
        gameObject().setActive(false);
        engine().destroy(gameObject());
        return;
    }
    // Reached only by the first facade, because a copy returns above and so never replaces the
    // registered one.
    instance = this;
    engine().dontDestroyOnLoad(gameObject());
}

void AdManager::Interstitial_Google_First() {
    GoogleAdMobController* primary = GoogleAdMobController::Instance.get();
    if (primary && primary->IsLoadedInterstitialAd()) {
        primary->ShowInterstitialAd();
        return;
    }
    if (PalloAds* second = PalloAds::Instance.get()) second->ShowVideoAd();
}

void AdManager::Interstitial_Pallo_First() {
    PalloAds* second = PalloAds::Instance.get();
    if (second && second->isloadedVideoAd()) {
        second->ShowVideoAd();
        return;
    }
    // ShowInterstitialAd starts a new load when nothing is ready, so even a fruitless call here
    // prepares an ad for later.
    if (GoogleAdMobController* primary = GoogleAdMobController::Instance.get())
        primary->ShowInterstitialAd();
}

void AdManager::RewardedAd_Google_First() {
    GoogleAdMobController* primary = GoogleAdMobController::Instance.get();
    if (primary && primary->IsLoadedRewardedAd()) {
        primary->ShowRewardedAd();
        return;
    }
    if (PalloAds* second = PalloAds::Instance.get()) second->ShowRewardedAd();
}

void AdManager::RewardedAd_Pallo_First() {
    PalloAds* second = PalloAds::Instance.get();
    if (second && second->isloadedRewardedAd()) {
        second->ShowRewardedAd();
        return;
    }
    if (GoogleAdMobController* primary = GoogleAdMobController::Instance.get())
        primary->ShowRewardedAd();
}

void AdManager::Google_Show_Banner() {
    // RequestBannerAd destroys the previous view itself, so no hide call is needed before showing
    // again.
    if (GoogleAdMobController* primary = GoogleAdMobController::Instance.get())
        primary->RequestBannerAd(eng::adsdk::AdSize::banner(), eng::adsdk::AdPosition::Top);
}

void AdManager::Google_Hide_Banner() {
    if (GoogleAdMobController* primary = GoogleAdMobController::Instance.get())
        primary->DestroyBannerAd();
}
