#pragma once
// The two services every screen carries its own copy of, so that the game can start in any
// scene: the audio service and the ad facade. A copy loaded after the first removes itself.

namespace eng {
class Scene;
}

class AdManager;
class SoundManager;

namespace content {

/// The audio service object "SoundManager": the music source (the game's music, looping,
/// playing from its first step) and the effects source.
SoundManager& addAudioService(eng::Scene& scene);
/// The ad facade object "AdManager" with both network controllers beside it, on the test
/// units with their log lines and app-open ads switched on.
AdManager& addAdFacade(eng::Scene& scene);

} // namespace content
