#include "MusicCue.h"

#include "content/assets/Sounds.h"
#include "platform/core/Engine.h"

namespace content {

void MusicCue::onStart() {
    startedAt_ = engine().time().time;
}

void MusicCue::onUpdate() {
    if (engine().time().time - startedAt_ < kDelaySeconds) return;
    setEnabled(false);
    eng::AudioSource* source = music.get();
    if (!source) return;
    source->setClip(Sounds::get().music);
    source->play();
}

} // namespace content
