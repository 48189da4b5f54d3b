// Watching a replay in a drawn page: the page's animation frames draw and make recorded frames
// due at the view's speed; the frames themselves run one after another as posted tasks, the way
// a headless page runs them, as many as are due, or all the way to a seek's frame undrawn.

#include "ReplayPlayer.h"
#include "RunSummary.h"
#include "WebHost.h"
#include "WebTasks.h"
#include "levelplay/GameManager.h"
#include "platform/adsdk/AdSimulation.h"
#include "platform/core/Engine.h"
#include "render/Renderer.h"

#include <algorithm>
#include <emscripten.h>
#include <nlohmann/json.hpp>

namespace app {
namespace {

constexpr const char* kPausedBadge = "REPLAY - PAUSED";
constexpr const char* kSeekingBadge = "REPLAY - SEEKING";

} // namespace

std::string WebHost::summaryNow() {
    return runSummaryJson(engine_, frames_, hostSeconds_);
}

void WebHost::fastForwardTo(long frame) {
    target_ = std::min(frame, player_ ? player_->frameCount() : 0L);
    budget_ = 0.0;
    if (!stepping_ && stepDue()) {
        stepping_ = true;
        postTask([this] { viewStep(); });
    }
}

void WebHost::viewTick() {
    if (replayEnding_) {
        finish();
        return;
    }
    const bool seeking = target_ > frames_;
    if (!seeking && !view_->paused)
        budget_ = std::min(budget_ + view_->speed, 2.0 * ReplayView::kMaxSpeed);
    if (!stepping_ && stepDue()) {
        stepping_ = true;
        postTask([this] { viewStep(); });
    }
    if (renderer_)
        renderer_->setBadge(seeking ? kSeekingBadge : view_->paused ? kPausedBadge : kReplayBadge);
    if (!seeking) {
        updateCanvasSize();
        draw(false);
    }
    publishView();
}

bool WebHost::stepDue() const {
    if (finished_ || player_->finished()) return false;
    return frames_ < target_ || budget_ >= 1.0;
}

void WebHost::viewStep() {
    if (finished_) return;
    if (!stepDue()) {
        stepping_ = false;
        // The first pass has run to the end: the replay starts again for watching.
        if (player_->finished() && !view_->scanned) {
            view_->scanned = true;
            view_->frameCount = frames_;
            EM_ASM({ Module.longshotHost.replaySeek(0); });
        } else if (player_->finished() && target_ < 0) {
            finish();
        }
        if (frames_ >= target_) target_ = -1;
        return;
    }
    if (frames_ >= target_) budget_ -= 1.0;
    const float dt = player_->beginFrame().dt;
    ++openFrames_;
    if (!ads_.deliverDue(hostSeconds_)) {
        settle();
        stepping_ = false;
        return;
    }
    postTask([this, dt] { viewRest(dt); });
}

void WebHost::viewRest(float dt) {
    if (finished_) return;
    ads_.runPosted();
    runGameFrame(dt, hostSeconds_);
    ++frames_;
    hostSeconds_ = player_->hostTime();
    noteKills();
    frameDone();
    postTask([this] { viewStep(); });
}

void WebHost::noteKills() {
    const GameManager* gm = GameManager::Instance.get();
    const int kills = gm ? gm->enemyKillCounter : 0;
    if (kills > lastKills_ && !view_->scanned) view_->kills.push_back(frames_);
    lastKills_ = kills;
}

void WebHost::publishView() {
    const std::string kills = nlohmann::json(view_->kills).dump();
    EM_ASM({ Module.longshotHost.replayView($0, $1, $2, $3, $4, $5, UTF8ToString($6)); },
           static_cast<double>(frames_), static_cast<double>(player_->frameCount()),
           player_->header().fps, view_->paused ? 1 : 0, view_->speed,
           (target_ > frames_ || !view_->scanned) ? 1 : 0, kills.c_str());
}

} // namespace app
