#include "MusicCue.h"

#include "platform/core/Engine.h"

namespace menus {

void MusicCue::onStart() {
    startedAt_ = engine().time().time;
}

void MusicCue::onUpdate() {
    if (engine().time().time - startedAt_ < kDelaySeconds) return;
    if (clipReady && !clipReady()) return;
    setEnabled(false);
    eng::AudioSource* source = music.get();
    if (!source) return;
    if (clip) source->setClip(clip());
    source->play();
}

} // namespace menus
