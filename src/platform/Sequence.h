#pragma once
// A resumable routine of a component: a C++20 coroutine that waits between its steps.
//
//     Sequence ShowSequence() {
//         panel.SetActive(true);
//         co_await WaitForSeconds{0.5f};       // game time: stands still while paused
//         co_await WaitForSecondsRealtime{1};  // real time
//         co_await NextFrame{};
//         co_await EndOfFrame{};               // after this frame is drawn
//         co_await WaitUntil{[this] { return ready; }};
//         co_await other;                      // until another sequence (a SequenceHandle) ends
//         co_await SubSequence();              // starts it (same owner) and waits for its end
//     }
//
// Started with Component::StartSequence, it runs up to its first wait at once, inside that call.
// Every wait resumes in a later frame than the one it began in, except EndOfFrame, which resumes
// after the current frame is drawn. An exception thrown inside a sequence propagates out of the
// call that resumed it (a programming error fails loudly).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace Mellop::Platform {

class Component;
class SequenceRunner;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Names one started sequence; 0 means none. Stale handles are harmless.
struct SequenceHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const SequenceHandle&) const = default;
};

// What a suspended sequence waits for; read by the runner.
struct SequenceWait {
    enum class Kind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, Sequence };
    Kind kind = Kind::None;
    double until = 0.0;      // GameTime, RealTime: the clock value to reach
    std::int64_t frame = 0;  // the frame the wait began in (EndOfFrame: the frame to resume in)
    std::function<bool()> condition;
    SequenceHandle other;
};

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    template <typename Wait>
    struct Awaiter {
        promise_type& promise;
        Wait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) { promise.Suspend(std::move(wait)); }
        void await_resume() const noexcept {}
    };

    struct promise_type {
        SequenceRunner* runner = nullptr;
        Component* owner = nullptr;
        SequenceWait wait;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { throw; }

        Awaiter<WaitForSeconds> await_transform(WaitForSeconds w) { return {*this, w}; }
        Awaiter<WaitForSecondsRealtime> await_transform(WaitForSecondsRealtime w) { return {*this, w}; }
        Awaiter<NextFrame> await_transform(NextFrame w) { return {*this, w}; }
        Awaiter<EndOfFrame> await_transform(EndOfFrame w) { return {*this, w}; }
        Awaiter<WaitUntil> await_transform(WaitUntil w) { return {*this, std::move(w)}; }
        Awaiter<SequenceHandle> await_transform(SequenceHandle h) { return {*this, h}; }
        Awaiter<SequenceHandle> await_transform(Sequence&& nested);

        void Suspend(WaitForSeconds w);
        void Suspend(WaitForSecondsRealtime w);
        void Suspend(NextFrame w);
        void Suspend(EndOfFrame w);
        void Suspend(WaitUntil w);
        void Suspend(SequenceHandle h);
    };

    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    // Hands the coroutine to the runner that will own it.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace Mellop::Platform
