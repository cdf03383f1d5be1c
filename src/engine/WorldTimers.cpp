/*
 * Holds work the world must do later: delayed operation calls, timed object destruction and
 * suspended coroutines. ScheduleCall and StartRoutine append entries, and RunDelayedCalls and
 * ResumeRoutines go through them against clock_. An entry keeps its component by weak pointer, so
 * pending work never prolongs its life, while the raw pointer beside it serves for comparison
 * only. Stopping a routine just sets a flag; ResumeRoutines erases flagged entries once its loop
 * is over.
 */
#include <algorithm>

#include "engine/Describer.h"
#include "engine/Trace.h"
#include "engine/World.h"

// Delayed calls and waiting routines of the world: what they wait for, when they run and when
// they are dropped. The rules for routines are written once, in Routine.h.

namespace engine {

// ---- delayed calls ------------------------------------------------------------------------

bool World::ScheduleCall(Component& component, const std::string& operation, double delay) {
    if (component.IsDestroyed()) {
        return false;
    }
    // The name is looked up now, not when the call falls due, so a misspelling shows at once.
    const Operation* op = component.Descriptor().FindOperation(operation);
    if (!op) {
        log_.Error("delayed call of unknown operation " + std::string(component.TypeName()) + "." +
                   operation + " on " + component.gameObject().Path() + " refused");
        return false;
    }
    // A negative delay counts as zero: asked for at time 2.0 with delay -1, the call is due at
    // 2.0. The order number separates calls that share a due time.
    calls_.push_back({component.weak_from_this(), &component, op,
                      clock_.time() + std::max(0.0, delay), nextCallOrder_++});
    return true;
}

void World::CancelCalls(const Component& component, const std::string* operation) {
    const Operation* op = operation ? component.Descriptor().FindOperation(*operation) : nullptr;
    if (operation && !op) {
        return;  // nothing of that name can have been scheduled
    }
    // A null operation drops every pending call of the component. Otherwise operations are
    // compared by address, which relies on FindOperation giving the same pointer that ScheduleCall
    // stored.
    std::erase_if(calls_, [&](const DelayedCall& call) {
        return call.raw == &component && (!op || call.operation == op);
    });
}

bool World::HasCall(const Component& component, const std::string& operation) const {
    const Operation* op = component.Descriptor().FindOperation(operation);
    // A call leaves calls_ before it runs, so an operation asking about itself gets false unless
    // it was scheduled again.
    return op && std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& call) {
               return call.raw == &component && call.operation == op;
           });
}

void World::RunDelayedCalls() {
    // Due calls run in order of their time, then of asking; calls made meanwhile wait for the
    // next frame even when they are due at once.
    const double now = clock_.time() + Clock::kTimeEpsilon;
    std::vector<DelayedCall> due;
    // Due calls move to their own list first, because an operation may schedule another and grow
    // calls_ while the loop below is still running.
    std::erase_if(calls_, [&](DelayedCall& call) {
        if (call.due <= now) {
            due.push_back(std::move(call));
            return true;
        }
        return false;
    });
    std::stable_sort(due.begin(), due.end(), [](const DelayedCall& a, const DelayedCall& b) {
        // Calls due at 1.5 (order 7), 1.5 (order 4) and 1.2 (order 9) run as 9, 4, 7.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const DelayedCall& call : due) {
        auto target = call.target.lock();
        // Tested just before each call, since an earlier one in this batch may have destroyed the
        // target. The locked pointer then keeps the component alive until its operation returns.
        if (!target || target->IsDestroyed()) {
            continue;
        }
        try {
            call.operation->Invoke(*target, "");
        } catch (const FieldError& e) {
            log_.Error(std::string("delayed call of ") + target->TypeName() + "." +
                       call.operation->name() + " on " + target->gameObject().Path() +
                       " needs an argument: " + e.what());
        }
    }
    // Timed destruction follows the calls, so a call due at the same moment still finds its
    // object. An entry whose object is already gone is simply dropped.
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= now) {
            if (auto target = it->target.lock()) {
                Destroy(*target);
            }
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
}

// ---- waiting routines ---------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& component, Routine routine) {
    if (routine.Done()) {
        return {};
    }
    if (component.IsDestroyed() || !component.gameObject().activeInHierarchy()) {
        log_.Error(std::string("cannot start a routine on inactive ") + component.TypeName() +
                   " of " + component.gameObject().Path());
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = component.weak_from_this();
    entry->raw = &component;
    entry->routine = std::move(routine);
    // The clock must be in place before Resume below, which runs the routine's code for the first
    // time.
    entry->routine.handle().promise().clock = &clock_;
    // The reference outlives growth of routines_, because the vector holds pointers: a routine
    // that starts another moves the pointers, not the entries.
    RoutineEntry& ref = *entry;
    routines_.push_back(std::move(entry));
    Resume(ref);
    return {ref.id};
}

void World::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_) {
        if (r->id == handle.id) {
            // Only flagged, not erased: the routine may be stopping itself, and erasing would
            // destroy the coroutine while it runs and shift the indices ResumeRoutines is using.
            r->stopped = true;
        }
    }
}

void World::StopRoutines(const Component& component) {
    for (auto& r : routines_) {
        if (r->raw == &component) {
            r->stopped = true;
        }
    }
}

void World::Resume(RoutineEntry& entry) {
    auto handle = entry.routine.handle();
    handle.resume();
    entry.suspendedFrame = clock_.frameCount();
    if (handle.promise().error) {
        ReportRoutineError(entry);
    }
    if (handle.done()) {
        entry.stopped = true;
    }
}

void World::ReportRoutineError(RoutineEntry& entry) {
    std::string what = "unknown error";
    try {
        // Rethrowing is how the stored exception's message is reached; anything not derived from
        // std::exception keeps the default text.
        std::rethrow_exception(entry.routine.handle().promise().error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    auto owner = entry.owner.lock();
    log_.Error("a routine of " + std::string(owner ? owner->TypeName() : "a component") +
               " failed: " + what);
    entry.stopped = true;
}

void World::ResumeRoutines() {
    // Index loop: routines started while resuming are appended and wait for the next frame.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry& entry = *routines_[i];
        // A routine that last ran in frame 12 is passed over until frame 13, even if it was
        // started earlier in this same frame.
        if (entry.stopped || entry.suspendedFrame >= clock_.frameCount()) {
            continue;
        }
        auto owner = entry.owner.lock();
        // An inactive owner ends the routine for good; activating the object again does not
        // continue it.
        if (!owner || owner->IsDestroyed() || !owner->gameObject().activeInHierarchy()) {
            entry.stopped = true;
            continue;
        }
        const RoutineWait& wait = entry.routine.handle().promise().wait;
        bool ready = false;
        switch (wait.kind) {
            case RoutineWait::Kind::NextFrame:
                ready = true;
                break;
            case RoutineWait::Kind::GameTime:
                ready = clock_.time() + Clock::kTimeEpsilon >= wait.until;
                break;
            case RoutineWait::Kind::RealTime:
                ready = clock_.realtimeSinceStartup() + Clock::kTimeEpsilon >= wait.until;
                break;
            case RoutineWait::Kind::Condition:
                // An empty condition counts as met, so such a wait lasts only until the next
                // frame.
                ready = !wait.condition || wait.condition();
                break;
        }
        if (ready) {
            Resume(entry);
        }
    }
    std::erase_if(routines_, [](const auto& r) { return r->stopped; });
}

}  // namespace engine
