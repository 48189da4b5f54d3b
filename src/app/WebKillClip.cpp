// The kill as a clip in the browser: while the kill camera films its slow motion, the page
// records each drawn frame of the canvas (MediaRecorder, one frame asked for per frame drawn);
// when it ends, the page offers SAVE CLIP: the WebM through the share sheet where there is
// one, as a download otherwise.

#include "WebHost.h"
#include "platform/core/Engine.h"
#include "platform/kit/ActionCamera.h"
#include "platform/scene/Camera.h"

#include <emscripten.h>

namespace app {

void WebHost::filmKillCam() {
    const eng::ActionCamera* action = eng::ActionCamera::find(engine_);
    const eng::Camera* chase = action ? action->ownCamera() : nullptr;
    const float scale = engine_.time().timeScale;
    const bool live = chase && chase->enabled() && scale > 0.0f && scale < 1.0f;
    if (live && !filming_) EM_ASM({ Module.longshotHost.clipStart(); });
    if (live) EM_ASM({ Module.longshotHost.clipFrame(); });
    if (!live && filming_) EM_ASM({ Module.longshotHost.clipEnd(); });
    filming_ = live;
}

} // namespace app
