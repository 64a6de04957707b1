#pragma once
// A listener list: the game's events (OnCatch, OnGameOver, OnCoinsUpdated, ...).
//
// Listeners run synchronously, in the order they subscribed. Adding or removing a listener while
// the event is being raised is safe and takes effect from the next raise: a listener added during
// a raise is not called by it, and one removed during a raise is still called by it.
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace Mellop::Platform {

// Identifies one subscription; 0 is never handed out, so it can mean "not subscribed".
using ListenerId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener) {
        const ListenerId id = ++lastId_;
        entries_.push_back(Entry{id, std::move(listener), false});
        return id;
    }

    // Removing an id that is not subscribed (or 0) does nothing.
    void Remove(ListenerId id) {
        for (Entry& e : entries_) {
            if (e.id == id) {
                e.removed = true;
            }
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    void Raise(Args... args) {
        ++raising_;
        // Only the listeners present when the raise began; a deque keeps them in place while
        // listeners add more behind them.
        const std::size_t count = entries_.size();
        for (std::size_t i = 0; i < count; ++i) {
            entries_[i].listener(args...);
        }
        if (--raising_ == 0) {
            Compact();
        }
    }

    void Clear() {
        for (Entry& e : entries_) {
            e.removed = true;
        }
        if (raising_ == 0) {
            Compact();
        }
    }

    // Listeners that will be called by the next raise.
    std::size_t Count() const {
        std::size_t n = 0;
        for (const Entry& e : entries_) {
            n += e.removed ? 0 : 1;
        }
        return n;
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
        bool removed;
    };

    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }

    std::deque<Entry> entries_;
    ListenerId lastId_ = 0;
    int raising_ = 0;
};

}  // namespace Mellop::Platform
