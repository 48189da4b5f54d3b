#include "WebTasks.h"

#include <deque>
#include <emscripten.h>

namespace app {
namespace {

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

} // namespace

void postTask(std::function<void()> task) {
    queue().push_back(std::move(task));
    EM_ASM({ Module.longshotHost.post(); });
}

std::size_t pendingTasks() {
    return queue().size();
}

void dropTasks() {
    queue().clear();
}

PostedTaskLane::PostedTaskLane() : state_(std::make_shared<State>()) {}

PostedTaskLane::~PostedTaskLane() = default;

void PostedTaskLane::run(std::function<void()> job) {
    std::weak_ptr<State> alive = state_;
    postTask([alive, job = std::move(job)] {
        auto state = alive.lock();
        if (!state) return;
        state->inside = true;
        job();
        state->inside = false;
    });
}

} // namespace app

extern "C" EMSCRIPTEN_KEEPALIVE void longshot_run_task() {
    auto& tasks = app::queue();
    if (tasks.empty()) return;
    std::function<void()> task = std::move(tasks.front());
    tasks.pop_front();
    task();
}
