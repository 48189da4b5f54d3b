#pragma once
// The two services every screen carries its own copy of, so that the game can start in any
// scene: the audio service and the ad facade. A copy loaded after the first removes itself.

namespace eng {
class Scene;
}

class AdManager;
class SoundManager;

namespace content {

/// When the audio service's music starts.
enum class MusicStart {
    /// With the scene's first step.
    WithTheScene,
    /// A moment later (MusicCue): the first screen of the game need not wait for it.
    Shortly,
};

/// The audio service object "SoundManager": the music source (the game's music, looping) and
/// the effects source.
SoundManager& addAudioService(eng::Scene& scene, MusicStart start = MusicStart::WithTheScene);
/// The ad facade object "AdManager" with both network controllers beside it, on the test
/// units with their log lines and app-open ads switched on.
AdManager& addAdFacade(eng::Scene& scene);

} // namespace content
