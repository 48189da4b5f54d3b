#pragma once
// The small steps every screen repeats, menus and gun shop alike: switching a scene reference
// on or off when the scene set it, the button click through the audio service, and the held
// scene load of the screen transition (started with its gate closed, opened when the fade to
// black has ended).

#include "levelplay/SoundManager.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Engine.h"

#include <memory>
#include <string>

namespace screens {

/// Activates or deactivates `object`; an unset reference skips the step.
inline void setActive(const eng::Handle<eng::GameObject>& object, bool active) {
    if (eng::GameObject* o = object.get()) o->setActive(active);
}

/// Plays `clip` once at full volume through the audio service; skipped without one.
inline void click(const eng::AudioClipPtr& clip) {
    if (SoundManager* sound = SoundManager::Instance.get()) sound->PlaySoundEffect(clip, 1.0f);
}

/// Starts loading `scene` in the background with its activation gate closed; nullptr (and the
/// engine's log line) when the build has no such scene.
inline std::shared_ptr<eng::AsyncLoad> loadHeld(eng::Engine& engine, const std::string& scene) {
    std::shared_ptr<eng::AsyncLoad> load = engine.scenes().loadAsync(scene);
    if (load) load->setAllowActivation(false);
    return load;
}

/// Opens the gate of a held load, so that its scene replaces the current one.
inline void openGate(const std::shared_ptr<eng::AsyncLoad>& load) {
    if (load) load->setAllowActivation(true);
}

} // namespace screens
