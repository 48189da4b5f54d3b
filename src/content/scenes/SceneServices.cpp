#include "SceneServices.h"

#include "ads/AdManager.h"
#include "ads/GoogleAdMobController.h"
#include "ads/PalloAds.h"
#include "content/assets/Sounds.h"
#include "levelplay/SoundManager.h"
#include "menus/MusicCue.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"

namespace content {
namespace {
// The second network's test game; placements keep the controller's defaults.
constexpr const char* kPalloGameId = "4711";
// Enemy shots played from where the shooter stands keep full level within this many units.
constexpr float kPlacedEffectNearUnits = 15.0f;
} // namespace

SoundManager& addAudioService(eng::Scene& scene, MusicStart start) {
    eng::GameObject& o = scene.createObject("SoundManager");
    auto& bgm = o.addComponent<eng::AudioSource>();
    bgm.setLoop(true);
    bgm.setBus(eng::AudioBus::Music);
    if (start == MusicStart::WithTheScene) {
        bgm.setClip(Sounds::get().music);
        bgm.setPlayOnAwake(true);
    } else {
        bgm.setPlayOnAwake(false);
        auto& cue = o.addComponent<menus::MusicCue>();
        cue.music = &bgm;
        cue.clip = [] { return Sounds::get().music; };
        cue.clipReady = [] { return Sounds::ready(); };
    }
    auto& effects = o.addComponent<eng::AudioSource>();
    effects.setPlayOnAwake(false);
    effects.setMinDistance(kPlacedEffectNearUnits);
    auto& service = o.addComponent<SoundManager>();
    service.bgmAudioSource = &bgm;
    service.effectAudioSource = &effects;
    return service;
}

AdManager& addAdFacade(eng::Scene& scene) {
    eng::GameObject& o = scene.createObject("AdManager");
    auto& facade = o.addComponent<AdManager>();
    auto& primary = o.addComponent<GoogleAdMobController>();
    primary.test = true;
    primary.debug = true;
    primary.useAppOpenAd = true;
    auto& second = o.addComponent<PalloAds>();
    second.testMode = true;
    second.debug = true;
    second.gameId = kPalloGameId;
    return facade;
}

} // namespace content
