#pragma once
// Lets callbacks that the primary SDK raises on its worker thread find out whether the component
// they were made for still lives. The component cuts the line when it goes; a callback that
// comes later does nothing.

#include <memory>
#include <mutex>
#include <utility>

template <class T> class Lifeline {
  public:
    explicit Lifeline(T* owner) : state_(std::make_shared<State>(owner)) {}
    ~Lifeline() { cut(); }
    Lifeline(const Lifeline&) = delete;
    Lifeline& operator=(const Lifeline&) = delete;

    /// From now on every guarded callback does nothing; waits for one that is running.
    void cut() {
        std::lock_guard lock(state_->mutex);
        state_->owner = nullptr;
    }

    /// Wraps fn(T&, args...) so that it runs only while the owner lives; callable from any thread.
    template <class F> auto guard(F fn) const {
        return [state = state_, fn = std::move(fn)](auto&&... args) {
            std::lock_guard lock(state->mutex);
            if (state->owner) fn(*state->owner, std::forward<decltype(args)>(args)...);
        };
    }

  private:
    struct State {
        explicit State(T* o) : owner(o) {}
        std::mutex mutex;
        T* owner;
    };
    std::shared_ptr<State> state_;
};
