#include "platform/Event.h"

#include <gtest/gtest.h>

#include <string>

using Mellop::Platform::Event;
using Mellop::Platform::ListenerId;

TEST(Event, ListenersRunInSubscriptionOrderWithTheArgument) {
    Event<int> e;
    std::string calls;
    e.Add([&](int v) { calls += "a" + std::to_string(v); });
    e.Add([&](int v) { calls += "b" + std::to_string(v); });
    e.Raise(3);
    EXPECT_EQ(calls, "a3b3");
}

TEST(Event, ChangesDuringARaiseTakeEffectFromTheNextRaise) {
    Event<> e;
    std::string calls;
    ListenerId second = 0;
    e.Add([&] {
        calls += "a";
        e.Remove(second);
        e.Add([&] { calls += "c"; });
    });
    second = e.Add([&] { calls += "b"; });
    e.Raise();
    EXPECT_EQ(calls, "ab");  // b removed during the raise still runs; c added during it does not
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, "ac");  // and the first listener added another c for next time
    EXPECT_EQ(e.Count(), 3u);
}

TEST(Event, RemovingAnUnknownIdDoesNothing) {
    Event<> e;
    int n = 0;
    const ListenerId id = e.Add([&] { ++n; });
    e.Remove(0);
    e.Remove(id + 100);
    e.Raise();
    e.Remove(id);
    e.Raise();
    EXPECT_EQ(n, 1);
}
