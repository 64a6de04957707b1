/*
 * Manages the coroutine's ownership until a runner takes it, and turns what a sequence awaits into
 * the SequenceWait that the runner reads. The Suspend overloads read the clocks through runner, so
 * runner and owner must be set before the first resume; SequenceRunner::Start does that.
 */
#include "platform/Sequence.h"

#include "platform/SequenceRunner.h"
#include "platform/Time.h"

namespace Mellop::Platform {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        if (handle_) {
            // The coroutine held so far is destroyed first, as nothing else would free it.
            handle_.destroy();
        }
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Sequence::~Sequence() {
    if (handle_) {
        handle_.destroy();
    }
}

Sequence::Awaiter<SequenceHandle> Sequence::promise_type::await_transform(Sequence&& nested) {
    // The nested sequence runs to its first wait before the outer one suspends. If it ended at
    // once, the handle is empty and the outer wait is already over.
    return {*this, runner->Start(owner, std::move(nested))};
}

void Sequence::promise_type::Suspend(WaitForSeconds w) {
    // Clears what the previous wait left, such as its condition.
    wait = {};
    wait.kind = SequenceWait::Kind::GameTime;
    // At game time 10, a wait of 0.5 s is due at 10.5.
    wait.until = runner->time().time() + w.seconds;
    wait.frame = runner->time().frameCount();
}

void Sequence::promise_type::Suspend(WaitForSecondsRealtime w) {
    wait = {};
    wait.kind = SequenceWait::Kind::RealTime;
    wait.until = runner->time().unscaledTime() + w.seconds;
    wait.frame = runner->time().frameCount();
}

void Sequence::promise_type::Suspend(NextFrame) {
    wait = {};
    wait.kind = SequenceWait::Kind::NextFrame;
    wait.frame = runner->time().frameCount();
}

void Sequence::promise_type::Suspend(EndOfFrame) {
    wait = {};
    wait.kind = SequenceWait::Kind::EndOfFrame;
    // Asked for during this frame's end-of-frame pass, it means the end of the next frame.
    wait.frame = runner->time().frameCount() + (runner->InEndOfFramePass() ? 1 : 0);
}

void Sequence::promise_type::Suspend(WaitUntil w) {
    wait = {};
    wait.kind = SequenceWait::Kind::Until;
    wait.condition = std::move(w.condition);
    wait.frame = runner->time().frameCount();
}

void Sequence::promise_type::Suspend(SequenceHandle h) {
    wait = {};
    wait.kind = SequenceWait::Kind::Sequence;
    wait.other = h;
    wait.frame = runner->time().frameCount();
}

}  // namespace Mellop::Platform
