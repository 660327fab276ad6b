/*
 * Keeps started coroutines in entries_ and resumes each one when its wait is over. Start runs a
 * routine to its first wait; the awaiters find the current entry through running_ and
 * runningIndex_ and write into it what to wait for, and TickFrame and TickFixed test that and call
 * Resume. BeginFrame has to come before TickFrame, since frame and time waits are measured against
 * the values it sets. Ended entries get id 0 and stay in place until Compact can erase them
 * without disturbing a loop or a running resume.
 */
#include "engine/routine/RoutineScheduler.h"

#include "engine/data/Log.h"

#include <algorithm>
#include <string>

namespace furrow {

RoutineScheduler* RoutineScheduler::running_ = nullptr;

RoutineScheduler::~RoutineScheduler() { StopEverything(); }

// The pointer leads into entries_, so it is good only until the next push_back; callers use it at
// once and don't keep it. Null means no routine is being resumed, and the awaiters then record
// nothing.
RoutineScheduler::Entry* RoutineScheduler::RunningEntry() {
    if (!running_ || running_->runningIndex_ >= running_->entries_.size()) return nullptr;
    return &running_->entries_[running_->runningIndex_];
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    auto* e = RoutineScheduler::RunningEntry();
    // An exception goes no further than the log. Awaiting parents are not resumed; marking the
    // entry stopped makes Resume destroy the whole chain from its top.
    if (p.error) {
        try {
            std::rethrow_exception(p.error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("routine failed with an unknown exception");
        }
        if (e) e->stopped = true;
        return std::noop_coroutine();
    }
    if (p.continuation) {
        // The leaf moves back to the parent before control does, or the parent's next wait would
        // end by resuming the finished child.
        if (e) e->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    h_.promise().continuation = parent;
    // The child becomes the handle to resume, while its frame stays owned by the awaited Routine
    // object.
    if (auto* e = RoutineScheduler::RunningEntry()) e->leaf = h_;
    return h_;
}

void NextFrame::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* e = RoutineScheduler::RunningEntry()) {
        e->wait = RoutineScheduler::Wait::Frames;
        // A wait begun in frame 10 stores 11, so the same frame's tick can't resume the routine
        // again.
        e->frame = RoutineScheduler::running_->frame_ + 1;
    }
}

void WaitFrames::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* e = RoutineScheduler::RunningEntry()) {
        e->wait = RoutineScheduler::Wait::Frames;
        // await_ready lets zero and negative counts pass without suspending, so the cast sees only
        // positive numbers.
        e->frame = RoutineScheduler::running_->frame_ + static_cast<std::uint64_t>(frames);
    }
}

void WaitSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* e = RoutineScheduler::RunningEntry()) {
        e->wait = RoutineScheduler::Wait::GameTime;
        e->until = RoutineScheduler::running_->gameTime_ + seconds;
        // Even a wait of zero seconds, whose time is already reached, lasts until the next frame.
        e->frame = RoutineScheduler::running_->frame_ + 1;
    }
}

void WaitRealSeconds::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* e = RoutineScheduler::RunningEntry()) {
        e->wait = RoutineScheduler::Wait::RealTime;
        e->until = RoutineScheduler::running_->realTime_ + seconds;
        e->frame = RoutineScheduler::running_->frame_ + 1;
    }
}

void WaitFixedStep::await_suspend(std::coroutine_handle<>) const noexcept {
    if (auto* e = RoutineScheduler::RunningEntry()) {
        e->wait = RoutineScheduler::Wait::Fixed;
        // Stores the current tick count. A wait begun at count 4 is over when TickFixed raises it
        // to 5; one begun during tick 5 stores 5 and goes on to tick 6.
        e->frame = RoutineScheduler::running_->fixedTicks_;
    }
}

RoutineId RoutineScheduler::Start(const void* owner, Routine routine) {
    // From here the scheduler owns the coroutine frame and Destroy frees it. An empty routine
    // gives a null id.
    auto h = routine.release();
    if (!h) return {};
    Entry e;
    e.id = nextId_++;
    e.owner = owner;
    e.top = h;
    e.leaf = h;
    entries_.push_back(e);
    std::uint64_t id = e.id;
    return Resume(entries_.size() - 1) ? RoutineId{id} : RoutineId{};
}

bool RoutineScheduler::Resume(std::size_t index) {
    RoutineScheduler* prevScheduler = running_;
    std::size_t prevIndex = runningIndex_;
    running_ = this;
    runningIndex_ = index;
    // Cleared so that a suspension that records no wait isn't judged by the previous one.
    entries_[index].wait = Wait::None;
    entries_[index].resuming = true;
    entries_[index].leaf.resume();
    running_ = prevScheduler;
    runningIndex_ = prevIndex;
    // Looked up again by index because the routine may have started others and made entries_
    // reallocate.
    Entry& e = entries_[index];
    e.resuming = false;
    // After a nested routine fails, the top one is suspended but not done, so the stopped flag is
    // what ends it.
    if (!e.top.done() && !e.stopped) return true;
    Destroy(e);
    return false;
}

void RoutineScheduler::Destroy(Entry& e) {
    if (!e.top) return;
    auto h = e.top;
    // The entry is emptied before the frame is destroyed: destructors of the routine's locals may
    // call back into the scheduler and must not find it again.
    e.top = {};
    e.leaf = {};
    e.id = 0;
    dirty_ = true;
    h.destroy();
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // Erasing shifts indexes, and a Resume in progress still needs its own. dirty_ stays set, so a
    // later call does the work.
    if (!dirty_ || runningIndex_ != SIZE_MAX) return;
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    dirty_ = false;
}

// Ids are counted up and not reused, so an id whose routine has ended matches no entry and nothing
// happens.
void RoutineScheduler::Stop(RoutineId id) {
    if (!id) return;
    for (auto& e : entries_) {
        if (e.id != id.value) continue;
        // A routine on the call stack is ended at its next wait.
        if (e.resuming)
            e.stopped = true;
        else
            Destroy(e);
        return;
    }
}

void RoutineScheduler::StopAll(const void* owner) {
    // A raised depth_ keeps Destroy from compacting, which would move entries under the loop
    // index.
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id == 0 || e.owner != owner) continue;
        if (e.resuming)
            e.stopped = true;
        else
            Destroy(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::StopEverything() {
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.id == 0) continue;
        if (e.resuming)
            e.stopped = true;
        else
            Destroy(e);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    if (!id) return false;
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.id == id.value && !e.stopped; });
}

std::size_t RoutineScheduler::Count() const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                  [](const Entry& e) { return e.id != 0 && !e.stopped; }));
}

void RoutineScheduler::BeginFrame(double gameTime, double realTime) {
    ++frame_;
    gameTime_ = gameTime;
    realTime_ = realTime;
}

// Clocks are sums of frame times, which fall a hair short of whole seconds
// (sixty frames of 1/60 s add up to 0.99999...); without slack every timed
// wait would last a frame more.
constexpr double kClockSlack = 1e-6;

void RoutineScheduler::TickFrame() {
    ++depth_;
    // Routines started during the loop have already run to their first wait, so this tick leaves
    // them out.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        // Resuming a coroutine that isn't suspended is undefined, so one already on the call stack
        // is passed over.
        if (e.id == 0 || e.stopped || e.resuming) continue;
        bool ready = false;
        switch (e.wait) {
        case Wait::Frames:
            ready = frame_ >= e.frame;
            break;
        case Wait::GameTime:
            ready = frame_ >= e.frame && gameTime_ + kClockSlack >= e.until;
            break;
        case Wait::RealTime:
            ready = frame_ >= e.frame && realTime_ + kClockSlack >= e.until;
            break;
        // Fixed waits are left to TickFixed; an entry with no recorded wait is never ready.
        default:
            break;
        }
        if (ready) Resume(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::TickFixed() {
    ++fixedTicks_;
    ++depth_;
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries_[i];
        if (e.id == 0 || e.stopped || e.resuming) continue;
        // Strictly less, because the counter was raised above: waits begun in this very tick hold
        // the new value and stay.
        if (e.wait == Wait::Fixed && e.frame < fixedTicks_) Resume(i);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

} // namespace furrow
