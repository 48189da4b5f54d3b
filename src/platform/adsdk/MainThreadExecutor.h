#pragma once
// Actions posted from any thread run on the main thread during the next game frame, in the
// order they were posted.

#include <functional>
#include <mutex>
#include <vector>

namespace eng::adsdk {

class MainThreadExecutor {
  public:
    /// Queues an action for the next frame; safe from any thread.
    void post(std::function<void()> action);
    /// Runs, on the calling (main) thread, every action posted before this call; actions they
    /// post wait for the next call.
    void runPending();
    /// Actions waiting to run.
    std::size_t pendingCount() const;
    /// Drops every waiting action.
    void clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

} // namespace eng::adsdk
