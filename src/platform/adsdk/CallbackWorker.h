#pragma once
// The primary network's callback thread. The main thread hands it one job at a time and waits
// until the job has run, so callbacks come from another thread yet fall at fixed points of
// the frame.

#include "CallbackLane.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace eng::adsdk {

class CallbackWorker : public CallbackLane {
  public:
    CallbackWorker();
    ~CallbackWorker() override;
    CallbackWorker(const CallbackWorker&) = delete;
    CallbackWorker& operator=(const CallbackWorker&) = delete;

    /// Runs `job` on the worker thread and returns once it has finished.
    void run(std::function<void()> job) override;
    bool insideJob() const override { return std::this_thread::get_id() == id(); }
    std::thread::id threadId() const override { return id(); }
    /// The worker thread's id.
    std::thread::id id() const { return thread_.get_id(); }

  private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    const std::function<void()>* job_ = nullptr;
    bool done_ = false;
    bool stop_ = false;
    std::thread thread_;
};

} // namespace eng::adsdk
