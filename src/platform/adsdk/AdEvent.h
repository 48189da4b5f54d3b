#pragma once
// An SDK event: handlers subscribe from any thread; the SDK raises it on its callback thread.

#include <functional>
#include <mutex>
#include <vector>

namespace eng::adsdk {

template <class... Args> class AdEvent {
  public:
    using Handler = std::function<void(Args...)>;

    /// Adds a handler; handlers run in the order they were added.
    void subscribe(Handler handler) {
        std::lock_guard lock(mutex_);
        handlers_.push_back(std::move(handler));
    }
    /// Removes every handler.
    void clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    /// Number of handlers.
    std::size_t handlerCount() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    /// Calls every handler; a handler may subscribe more without deadlock.
    void raise(Args... args) const {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers = handlers_;
        }
        for (auto& handler : handlers)
            handler(args...);
    }

  private:
    mutable std::mutex mutex_;
    std::vector<Handler> handlers_;
};

} // namespace eng::adsdk
