// How a script's expected value is read and compared with the game's state.
#include "platform/JsonMatch.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using Mellop::Platform::JsonMatch;
using nlohmann::json;

struct MatchCase {
    const char* actual;  // JSON
    const char* value;   // as written on a script line
    bool matches;
};

void PrintTo(const MatchCase& c, std::ostream* os) {
    *os << c.actual << " against " << c.value;
}

class JsonMatchRules : public testing::TestWithParam<MatchCase> {};

TEST_P(JsonMatchRules, ComparesAsTheScriptLanguageSays) {
    const MatchCase& c = GetParam();
    EXPECT_EQ(JsonMatch::Matches(json::parse(c.actual), JsonMatch::ParseValue(c.value)), c.matches)
        << c.actual << " against " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Table, JsonMatchRules,
    testing::Values(
        // Booleans match only booleans.
        MatchCase{"true", "true", true}, MatchCase{"false", "true", false}, MatchCase{"1", "true", false},
        MatchCase{"true", "1", false}, MatchCase{"\"true\"", "true", false}, MatchCase{"false", "0", false},
        // Numbers: within 1e-6 of the larger magnitude, never closer than 1e-6.
        MatchCase{"3", "3.0", true}, MatchCase{"0.30000001192092896", "0.3", true},
        MatchCase{"0", "0.0000009", true}, MatchCase{"0", "0.000002", false},
        MatchCase{"1000000000", "1000000900", true}, MatchCase{"1000000000", "1000002000", false},
        MatchCase{"-5", "5", false}, MatchCase{"\"5\"", "5", false}, MatchCase{"null", "0", false},
        // Strings match exactly; a bare word is a string, a quoted one may hold spaces.
        MatchCase{"\"Home\"", "Home", true}, MatchCase{"\"Home\"", "home", false},
        MatchCase{"\"Home\"", "\"Home\"", true}, MatchCase{"\"Tap to play\"", "\"Tap to play\"", true},
        MatchCase{"\"Home \"", "Home", false}, MatchCase{"\"null\"", "null", false},
        MatchCase{"null", "null", true}, MatchCase{"\"1e\"", "1e", true},
        // An array matches a value it contains, or an array equal to it.
        MatchCase{"[\"Tap to play\", \"Score\"]", "\"Score\"", true},
        MatchCase{"[\"Tap to play\"]", "Score", false}, MatchCase{"[]", "Score", false},
        MatchCase{"[[540, 100.5], [200, 300]]", "[200,300.0000001]", true},
        MatchCase{"[[540, 100.5]]", "[540]", false}, MatchCase{"[1, 2]", "[1,2]", true},
        MatchCase{"[1, 2]", "2", true}, MatchCase{"[[1, 2]]", "1", false},
        // Objects match objects with the same members.
        MatchCase{"{\"x\": 1, \"y\": 2}", "{\"y\":2,\"x\":1}", true},
        MatchCase{"{\"x\": 1, \"y\": 2}", "{\"x\":1}", false}));

TEST(JsonMatch, DottedPathsReachObjectMembersAndArrayElements) {
    const json state = json::parse(R"({"endScreen": {"stars": 3, "rows": [{"name": "Easy"}]},
                                        "catchables": [[540, 100]], "song": null})");
    ASSERT_NE(JsonMatch::Find(state, "endScreen.stars"), nullptr);
    EXPECT_EQ(*JsonMatch::Find(state, "endScreen.stars"), 3);
    EXPECT_EQ(*JsonMatch::Find(state, "endScreen.rows.0.name"), "Easy");
    EXPECT_EQ(*JsonMatch::Find(state, "catchables.0.1"), 100);
    ASSERT_NE(JsonMatch::Find(state, "song"), nullptr);
    EXPECT_TRUE(JsonMatch::Find(state, "song")->is_null());
    for (const char* nowhere : {"endScreen.moons", "endScreen.stars.x", "catchables.1", "catchables.-1",
                                "catchables.x", "endScreen.", "", "score"}) {
        EXPECT_EQ(JsonMatch::Find(state, nowhere), nullptr) << nowhere;
    }
}

}  // namespace
