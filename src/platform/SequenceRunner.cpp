/*
 * Start stores a coroutine and runs it to its first wait; from then on the two passes ask IsDue
 * about the live entries and hand the due ones to Resume, which finishes those that ended or were
 * asked to stop. Finishing destroys the coroutine but leaves its entry, so indices hold while
 * passes and nested starts are under way; the outermost PassGuard removes finished entries. A
 * resumed sequence may call back into the runner and make entries_ grow, so entries are fetched
 * again after a resume.
 */
#include "platform/SequenceRunner.h"

#include <algorithm>

#include "platform/Time.h"

namespace Mellop::Platform {
namespace {

// Frame times are floats summed in doubles; this keeps a 1 s wait from slipping a frame on rounding.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

// Counts nested passes so that nothing compacts the entries while a pass walks them, even when a
// sequence throws.
class SequenceRunner::PassGuard {
public:
    explicit PassGuard(SequenceRunner& r) : runner_(r) { ++runner_.passDepth_; }
    ~PassGuard() {
        if (--runner_.passDepth_ == 0) {
            runner_.Compact();
        }
    }
    PassGuard(const PassGuard&) = delete;
    PassGuard& operator=(const PassGuard&) = delete;

private:
    SequenceRunner& runner_;
};

SequenceRunner::~SequenceRunner() {
    StopEverything();
}

SequenceHandle SequenceRunner::Start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) {
        return {};
    }
    h.promise().runner = this;
    h.promise().owner = owner;
    // Counting starts at 1, since 0 means no sequence. Adding growing ids at the back keeps
    // entries_ sorted for Find.
    const std::uint64_t id = ++lastId_;
    entries_.push_back(Entry{id, h, owner});
    bool alive = false;
    {
        // Keeps the entry, even a finished one, until its state is read below; leaving this scope
        // may remove it.
        PassGuard guard(*this);
        Resume(entries_.size() - 1);
        const Entry* e = Find(id);
        alive = e && !e->finished;
    }
    return alive ? SequenceHandle{id} : SequenceHandle{};
}

void SequenceRunner::Stop(SequenceHandle handle) {
    Entry* e = Find(handle.id);
    if (!e || e->finished) {
        return;
    }
    if (e->running) {
        // A coroutine cannot be destroyed while it executes, so Resume finishes it when control
        // comes back.
        e->stopRequested = true;
    } else {
        // Outside a pass the finished entry stays in entries_ until the next guard ends.
        Finish(*e);
    }
}

void SequenceRunner::StopAll(const Component* owner) {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].owner == owner) {
            Stop(SequenceHandle{entries_[i].id});
        }
    }
}

void SequenceRunner::StopEverything() {
    for (Entry& e : entries_) {
        if (!e.finished && e.handle) {
            e.handle.destroy();
            e.finished = true;
        }
    }
    entries_.clear();
}

bool SequenceRunner::IsRunning(SequenceHandle handle) const {
    const Entry* e = Find(handle.id);
    // A sequence asked to stop no longer counts as running here, though RunningCount includes it
    // until it is finished.
    return e && !e->finished && !e->stopRequested;
}

std::size_t SequenceRunner::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.finished; }));
}

SequenceRunner::Entry* SequenceRunner::Find(std::uint64_t id) {
    return const_cast<Entry*>(std::as_const(*this).Find(id));
}

const SequenceRunner::Entry* SequenceRunner::Find(std::uint64_t id) const {
    if (id == 0) {
        return nullptr;
    }
    // Finds the first id not below the one sought: among 3, 5 and 9, looking for 7 lands on 9,
    // which does not match and gives null.
    auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                               [](const Entry& e, std::uint64_t v) { return e.id < v; });
    return it != entries_.end() && it->id == id ? &*it : nullptr;
}

bool SequenceRunner::IsDue(const Entry& e, bool endOfFrame) const {
    const SequenceWait& w = e.handle.promise().wait;
    const std::int64_t frame = time_.frameCount();
    // Each pass sees only its own kinds of wait; the end-of-frame pass accepts the very frame the
    // wait names.
    if (endOfFrame) {
        return w.kind == SequenceWait::Kind::EndOfFrame && frame >= w.frame;
    }
    switch (w.kind) {
        case SequenceWait::Kind::GameTime:
            // A wait begun in frame 20 is due in frame 21 at the earliest, even for zero seconds.
            // The epsilon lets a clock at 0.999995 satisfy a wait until 1.
            return frame > w.frame && time_.time() + kTimeEpsilon >= w.until;
        case SequenceWait::Kind::RealTime:
            return frame > w.frame && time_.unscaledTime() + kTimeEpsilon >= w.until;
        case SequenceWait::Kind::NextFrame:
            return frame > w.frame;
        case SequenceWait::Kind::Until:
            // The condition is not called in the frame the wait began; an empty one counts as met.
            return frame > w.frame && (!w.condition || w.condition());
        case SequenceWait::Kind::Sequence:
            // An empty or stale handle is not running, so such a wait is over at the next check.
            return !IsRunning(w.other);
        case SequenceWait::Kind::EndOfFrame:
        case SequenceWait::Kind::None:
            return false;
    }
    return false;
}

void SequenceRunner::Resume(std::size_t index) {
    Sequence::Handle h = entries_[index].handle;
    entries_[index].running = true;
    try {
        h.resume();
    } catch (...) {
        entries_[index].running = false;
        // The exception has ended the coroutine, so it is destroyed and marked finished before the
        // caller sees the throw.
        Finish(entries_[index]);
        throw;
    }
    // The vector may have grown while it ran; indices stay valid because nothing compacts mid-pass.
    Entry& e = entries_[index];
    e.running = false;
    // The final suspend keeps an ended coroutine's frame alive, so done() can be asked here and
    // Finish must free it.
    if (h.done() || e.stopRequested) {
        Finish(e);
    }
}

void SequenceRunner::Finish(Entry& e) {
    if (e.finished) {
        return;
    }
    // Marked finished and stripped of its handle before the destroy, so that destructors of the
    // coroutine's locals that call Stop find nothing left to do.
    e.finished = true;
    Sequence::Handle h = std::exchange(e.handle, {});
    if (h) {
        h.destroy();
    }
}

void SequenceRunner::ResumeFramePass() {
    PassGuard guard(*this);
    // Sequences started during the pass have already run to their first wait; the fixed count
    // leaves them for a later pass.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.finished && !e.stopRequested && IsDue(e, false)) {
            Resume(i);
        }
    }
}

void SequenceRunner::ResumeEndOfFramePass() {
    PassGuard guard(*this);
    // Resets the flag even when a sequence throws; otherwise later EndOfFrame waits would be put
    // off by a frame.
    struct EndFlag {
        bool& flag;
        ~EndFlag() { flag = false; }
    } endFlag{inEndOfFramePass_};
    inEndOfFramePass_ = true;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries_[i];
        if (!e.finished && !e.stopRequested && IsDue(e, true)) {
            Resume(i);
        }
    }
}

void SequenceRunner::Compact() {
    // Runs at pass depth 0 only, as it shifts indices. The order of the remaining entries is kept,
    // which Find relies on.
    std::erase_if(entries_, [](const Entry& e) { return e.finished; });
}

}  // namespace Mellop::Platform
