#include "CallbackWorker.h"

namespace eng::adsdk {

CallbackWorker::CallbackWorker() : thread_([this] { loop(); }) {}

CallbackWorker::~CallbackWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CallbackWorker::run(std::function<void()> job) {
    std::unique_lock lock(mutex_);
    job_ = &job;
    done_ = false;
    wake_.notify_all();
    wake_.wait(lock, [this] { return done_; });
    job_ = nullptr;
}

void CallbackWorker::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // Testing done_ stops a finished job from running again before run clears job_.
        wake_.wait(lock, [this] { return stop_ || (job_ && !done_); });
        if (stop_) return;
        const auto* job = job_;
        lock.unlock();
        (*job)();
        lock.lock();
        done_ = true;
        wake_.notify_all();
    }
}

} // namespace eng::adsdk
