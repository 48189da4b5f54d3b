#pragma once
// Tasks posted to the browser's event loop, run one per task in the order they were posted,
// each after the code that posted it has returned to the browser. The primary ad network's
// callbacks come this way in the browser, never on the stack of a frame.

#include "platform/adsdk/CallbackLane.h"

#include <functional>
#include <memory>

namespace app {

/// Queues `task` as a task of its own on the page's event loop.
void postTask(std::function<void()> task);
/// Tasks posted and not yet run.
std::size_t pendingTasks();
/// Drops every task not yet run (the run they belong to is gone).
void dropTasks();

/// The ad simulation's callback lane in the browser: every callback is a posted task; those
/// still waiting when the lane goes are dropped.
class PostedTaskLane : public eng::adsdk::CallbackLane {
  public:
    PostedTaskLane();
    ~PostedTaskLane() override;
    void run(std::function<void()> job) override;
    bool insideJob() const override { return state_->inside; }
    std::thread::id threadId() const override { return std::this_thread::get_id(); }

  private:
    struct State {
        bool inside = false;
    };
    std::shared_ptr<State> state_;
};

} // namespace app
