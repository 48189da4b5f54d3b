#pragma once
// Where the primary network raises its callbacks. The simulation's own lane is a worker thread
// that runs each job while the caller waits; a host without threads (the browser) gives a lane
// that posts each job as a task of its event loop instead.

#include <functional>
#include <thread>

namespace eng::adsdk {

class CallbackLane {
  public:
    virtual ~CallbackLane() = default;
    /// Raises one callback: at once on another thread, or later as a posted task. Main thread.
    virtual void run(std::function<void()> job) = 0;
    /// True while the calling code runs inside one of this lane's jobs.
    virtual bool insideJob() const = 0;
    /// The thread that runs the jobs.
    virtual std::thread::id threadId() const = 0;
};

} // namespace eng::adsdk
