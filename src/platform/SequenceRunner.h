#pragma once
// Owns every running sequence of a scene and resumes them at their points in the frame.
//
// Invariants: entries are kept in order of their ids (ids only grow), so a handle is found by
// binary search; a sequence is never destroyed while it is executing (a stop requested from inside
// it, or from a sequence it started, takes effect once it suspends). Steady-state frames do not
// allocate: resuming walks a vector that only grows when a sequence starts.
#include <cstdint>
#include <vector>

#include "platform/Sequence.h"

namespace Mellop::Platform {

class Time;

class SequenceRunner {
public:
    explicit SequenceRunner(const Time& time) : time_(time) {}
    SequenceRunner(const SequenceRunner&) = delete;
    SequenceRunner& operator=(const SequenceRunner&) = delete;
    ~SequenceRunner();

    // Runs the sequence to its first wait; returns its handle (an empty one when it ended at once).
    SequenceHandle Start(Component* owner, Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopAll(const Component* owner);
    void StopEverything();
    bool IsRunning(SequenceHandle handle) const;
    std::size_t RunningCount() const;

    // Frame phase: resumes game-time, real-time, next-frame, condition and sequence waits.
    void ResumeFramePass();
    // After drawing: resumes end-of-frame waits.
    void ResumeEndOfFramePass();

    const Time& time() const { return time_; }
    bool InEndOfFramePass() const { return inEndOfFramePass_; }

private:
    class PassGuard;
    struct Entry {
        std::uint64_t id;
        Sequence::Handle handle;
        Component* owner;
        bool running = false;
        bool stopRequested = false;
        bool finished = false;
    };

    Entry* Find(std::uint64_t id);
    const Entry* Find(std::uint64_t id) const;
    bool IsDue(const Entry& e, bool endOfFrame) const;
    void Resume(std::size_t index);
    void Finish(Entry& e);
    void Compact();

    const Time& time_;
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
    int passDepth_ = 0;
    bool inEndOfFramePass_ = false;
};

}  // namespace Mellop::Platform
