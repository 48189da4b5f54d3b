/*
 * Collects actions under a mutex and runs them in batches.
 */
#include "MainThreadExecutor.h"

namespace eng::adsdk {

void MainThreadExecutor::post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(action));
}

void MainThreadExecutor::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole batch releases the mutex before actions run, so an action can post
        // without deadlock.
        batch.swap(pending_);
    }
    for (auto& action : batch)
        action();
}

std::size_t MainThreadExecutor::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

void MainThreadExecutor::clear() {
    // Declared before the lock, so the dropped actions are destroyed after it is released.
    std::vector<std::function<void()>> dropped;
    std::lock_guard lock(mutex_);
    dropped.swap(pending_);
}

} // namespace eng::adsdk
