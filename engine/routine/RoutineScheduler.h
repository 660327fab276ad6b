#pragma once
#include "engine/routine/Routine.h"

#include <coroutine>
#include <cstdint>
#include <vector>

namespace furrow {

// Runs the routines of one world. The owner pointer groups routines so that
// a component's routines can be stopped together.
class RoutineScheduler {
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    // Runs the routine up to its first wait. Returns a null id when it ended
    // without waiting.
    RoutineId Start(const void* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const void* owner);
    void StopEverything();
    bool IsRunning(RoutineId id) const;
    std::size_t Count() const;

    // Starts a frame with its clocks. Waits begun from now on, also between
    // frames (a scene load, start-up), count from this frame.
    void BeginFrame(double gameTime, double realTime);
    // Resumes frame and seconds waits that are over.
    void TickFrame();
    // Resumes routines waiting for the fixed step that just ran.
    void TickFixed();

private:
    enum class Wait : std::uint8_t { None, Frames, GameTime, RealTime, Fixed };
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        std::coroutine_handle<> top;  // the started routine
        std::coroutine_handle<> leaf; // the innermost routine, the one to resume
        Wait wait = Wait::None;
        double until = 0;        // game or real time
        std::uint64_t frame = 0; // frame wait: resume once frame_ >= this
        bool stopped = false;
        bool resuming = false; // on the call stack now
    };

    friend struct NextFrame;
    friend struct WaitFrames;
    friend struct WaitSeconds;
    friend struct WaitRealSeconds;
    friend struct WaitFixedStep;
    friend class Routine;
    friend struct Routine::promise_type::FinalAwaiter;

    static RoutineScheduler* running_; // scheduler resuming a routine now
    static Entry* RunningEntry();
    // False when the routine ended (or was stopped) in this resume.
    bool Resume(std::size_t index);
    void Destroy(Entry& e);
    void Compact();

    std::vector<Entry> entries_;
    std::uint64_t nextId_ = 1;
    std::uint64_t frame_ = 0;
    std::uint64_t fixedTicks_ = 0;
    double gameTime_ = 0, realTime_ = 0;
    std::size_t runningIndex_ = SIZE_MAX;
    bool dirty_ = false;
    int depth_ = 0;
};

} // namespace furrow
