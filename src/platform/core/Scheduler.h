#pragma once
// Delayed and repeating calls by name on the scaled clock, delayed actions, and timed routines.
// Calls keep running while their component is disabled or its object inactive; they end with
// the component's destruction or a cancel.

#include "Handle.h"
#include "Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
struct Time;

class Scheduler {
  public:
    /// Calls `method` on `target` at scaled time `due`, then every `repeat` seconds if > 0.
    void invoke(Component& target, const std::string& method, double due, float repeat);
    /// Runs `action` at scaled time `due` while `owner` lives.
    void schedule(ObjectId owner, double due, std::function<void()> action);
    /// Drops every pending call of `target` (all of them, or those of one method).
    void cancel(Component& target, const std::string* method = nullptr);
    /// True when a call of `method` on `target` is pending.
    bool pending(const Component& target, const std::string& method) const;
    /// Starts a routine of `owner`; it runs at once up to its first wait.
    void startRoutine(Component& owner, Routine routine, const Time& time);
    /// Ends every routine of `owner`.
    void stopRoutines(const Component& owner);

    /// Runs the delayed calls due by scaled time `now`, in due order.
    void runDue(double now);
    /// Resumes the routines whose wait is over.
    void runRoutines(const Time& time);
    /// Pending delayed calls and actions (benchmarks and tests read it).
    std::size_t pendingCount() const { return heap_.size(); }
    /// Live routines.
    std::size_t routineCount() const { return routines_.size(); }

  private:
    struct Entry {
        double due = 0.0;
        std::uint64_t seq = 0;
        ObjectId owner;
        std::uint32_t epoch = 0;
        float repeat = 0.0f;
        bool cancelled = false;
        std::string method;           // empty for actions
        std::function<void()> action; // set for actions
    };
    struct RoutineSlot {
        ObjectId owner;
        Routine routine;
        double deadline = 0.0;
        std::uint64_t frame = 0;
    };

    static std::uint32_t epochOf(ObjectId owner);
    std::uint32_t allocEntry();
    void push(std::uint32_t index);
    std::uint32_t pop();
    bool valid(const Entry& e) const;
    void arm(RoutineSlot& slot, const Time& time);
    bool ready(const RoutineSlot& slot, const Time& time) const;

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> freeEntries_;
    std::vector<std::uint32_t> heap_; // min-heap of entry indices by (due, seq)
    std::uint64_t seq_ = 0;
    std::vector<RoutineSlot> routines_;
};

} // namespace eng
