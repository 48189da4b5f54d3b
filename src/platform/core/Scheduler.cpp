#include "Scheduler.h"

#include "Component.h"
#include "Log.h"
#include "Time.h"

#include <algorithm>

namespace eng {
std::uint32_t Scheduler::allocEntry() {
    if (!freeEntries_.empty()) {
        std::uint32_t i = freeEntries_.back();
        freeEntries_.pop_back();
        return i;
    }
    entries_.emplace_back();
    return static_cast<std::uint32_t>(entries_.size() - 1);
}

void Scheduler::push(std::uint32_t index) {
    heap_.push_back(index);
    // The standard heap keeps its greatest element in front, so comparing by "later" puts the
    // earliest call there. Equal due times fall back to seq, which runs them in the order they
    // were queued. pop() must use the same ordering.
    auto later = [this](std::uint32_t a, std::uint32_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due > y.due : x.seq > y.seq;
    };
    std::push_heap(heap_.begin(), heap_.end(), later);
}

std::uint32_t Scheduler::pop() {
    auto later = [this](std::uint32_t a, std::uint32_t b) {
        const Entry& x = entries_[a];
        const Entry& y = entries_[b];
        return x.due != y.due ? x.due > y.due : x.seq > y.seq;
    };
    std::pop_heap(heap_.begin(), heap_.end(), later);
    std::uint32_t i = heap_.back();
    heap_.pop_back();
    return i;
}

void Scheduler::invoke(Component& target, const std::string& method, double due, float repeat) {
    std::uint32_t i = allocEntry();
    Entry& e = entries_[i];
    e = Entry{};
    e.due = due;
    e.seq = seq_++;
    e.owner = target.id();
    // Remembering the epoch lets valid() tell calls made before a cancelInvoke() from those made
    // after it.
    e.epoch = epochOf(target.id());
    e.repeat = repeat;
    e.method = method;
    push(i);
}

void Scheduler::schedule(ObjectId owner, double due, std::function<void()> action) {
    std::uint32_t i = allocEntry();
    Entry& e = entries_[i];
    e = Entry{};
    e.due = due;
    e.seq = seq_++;
    e.owner = owner;
    e.epoch = epochOf(owner);
    e.action = std::move(action);
    push(i);
}

bool Scheduler::valid(const Entry& e) const {
    return !e.cancelled && ObjectRegistry::get(e.owner) && epochOf(e.owner) == e.epoch;
}

void Scheduler::cancel(Component& target, const std::string* method) {
    if (!method) {
        target.cancelInvoke(); // bumps the epoch: every pending call goes stale at once
        return;
    }
    // Entries are only marked, because removing them would break the heap order; runDue discards
    // them once due. Those carrying an action have no method name to match and are passed over.
    for (std::uint32_t i : heap_) {
        Entry& e = entries_[i];
        if (e.owner == target.id() && !e.action && e.method == *method) e.cancelled = true;
    }
}

bool Scheduler::pending(const Component& target, const std::string& method) const {
    for (std::uint32_t i : heap_) {
        const Entry& e = entries_[i];
        if (e.owner == target.id() && !e.action && e.method == method && valid(e)) return true;
    }
    return false;
}

void Scheduler::runDue(double now) {
    // A call that queues another with a due time at or before now has it run in this same pass.
    while (!heap_.empty() && entries_[heap_.front()].due <= now) {
        std::uint32_t i = pop();
        if (!valid(entries_[i])) {
            entries_[i] = Entry{};
            freeEntries_.push_back(i);
            continue;
        }
        // Copy what the call needs: the call may schedule more and grow entries_.
        ObjectId owner = entries_[i].owner;
        std::string method = entries_[i].method;
        auto action = std::move(entries_[i].action);
        float repeat = entries_[i].repeat;
        if (repeat > 0.0f) {
            // The next time counts from the due time, not from now, so late passes catch up: due
            // 1.0, repeat 0.5 and now 2.2 give calls for 1.0, 1.5 and 2.0, leaving 2.5 queued.
            // Queuing before the call lets the method cancel its own repetition.
            entries_[i].due += repeat;
            entries_[i].seq = seq_++;
            push(i);
        } else {
            entries_[i] = Entry{};
            freeEntries_.push_back(i);
        }
        if (action) {
            action();
        } else if (auto* c = static_cast<Component*>(ObjectRegistry::get(owner))) {
            c->call(method);
        }
    }
}

void Scheduler::startRoutine(Component& owner, Routine routine, const Time& time) {
    // The first stretch runs right here, inside the caller, up to the first wait.
    if (!routine.resume()) return; // ran to its end without waiting
    RoutineSlot slot{owner.id(), std::move(routine)};
    arm(slot, time);
    routines_.push_back(std::move(slot));
}

void Scheduler::stopRoutines(const Component& owner) {
    // Only mark: this may run from inside a routine while runRoutines walks the list.
    for (RoutineSlot& s : routines_)
        if (s.owner == owner.id()) s.owner = {};
}

void Scheduler::arm(RoutineSlot& slot, const Time& time) {
    const RoutineWait& w = slot.routine.wait();
    switch (w.kind) {
    case WaitKind::RealSeconds:
        slot.deadline = time.realTime + w.amount;
        break;
    case WaitKind::ScaledSeconds:
        slot.deadline = time.time + w.amount;
        break;
    case WaitKind::Frames:
    case WaitKind::None:
        // At least one frame passes: at frame 10, an amount of 0 gives frame 11 and an amount of 3
        // gives frame 13.
        slot.frame = time.frameCount + static_cast<std::uint64_t>(std::max(1.0, w.amount));
        break;
    case WaitKind::Until:
        break;
    }
}

bool Scheduler::ready(const RoutineSlot& slot, const Time& time) const {
    const RoutineWait& w = slot.routine.wait();
    switch (w.kind) {
    case WaitKind::RealSeconds:
        // The small tolerance keeps rounding in the summed clock from delaying a wait by a frame.
        return time.realTime + 1e-9 >= slot.deadline;
    case WaitKind::ScaledSeconds:
        return time.time + 1e-9 >= slot.deadline;
    case WaitKind::Until:
        // An empty condition counts as met, since calling an empty std::function throws.
        return !w.condition || w.condition();
    default:
        return time.frameCount >= slot.frame;
    }
}

void Scheduler::runRoutines(const Time& time) {
    // Routines started while this pass runs wait for the next pass.
    std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count && i < routines_.size(); ++i) {
        RoutineSlot& slot = routines_[i];
        if (!ObjectRegistry::get(slot.owner) || slot.routine.done()) continue;
        if (!ready(slot, time)) continue;
        Routine running = std::move(slot.routine); // the slot may move while it runs
        ObjectId owner = slot.owner;
        bool goesOn = running.resume();
        // The slot is looked up again by index, as a routine started meanwhile may have
        // reallocated the list. If the owner was cleared by stopRoutines or is gone, the routine
        // is not put back and is destroyed when running leaves scope.
        if (goesOn && routines_[i].owner == owner && ObjectRegistry::get(owner)) {
            RoutineSlot& again = routines_[i];
            again.routine = std::move(running);
            arm(again, time);
        }
    }
    // Erasing waits until the walk is over so that indices stay valid. Slots whose routine was
    // moved out and not returned count as done.
    std::erase_if(routines_, [](const RoutineSlot& s) {
        return s.routine.done() || !ObjectRegistry::get(s.owner);
    });
}

std::uint32_t Scheduler::epochOf(ObjectId owner) {
    auto* c = dynamic_cast<Component*>(ObjectRegistry::get(owner));
    return c ? c->invokeEpoch() : 0u;
}

} // namespace eng
