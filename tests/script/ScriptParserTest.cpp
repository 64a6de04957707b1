// Reading a test script: what each line becomes, and which lines are refused before anything runs.
#include "script/ScriptParser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

using Mellop::Core::ScriptCommand;
using Mellop::Core::ScriptParser;
using Kind = ScriptCommand::Kind;

// Parses one line that is expected to hold exactly one good command. It uses EXPECT because ASSERT
// cannot be used in a function that returns a value, so an empty result has to fall back to a
// default command instead of reading the front of an empty vector.
ScriptCommand One(const std::string& line) {
    const ScriptParser::Result r = ScriptParser::Parse(line);
    EXPECT_FALSE(r.error.has_value()) << line << ": " << (r.error ? r.error->Describe() : "");
    EXPECT_EQ(r.commands.size(), 1u) << line;
    return r.commands.empty() ? ScriptCommand{} : r.commands.front();
}

TEST(ScriptParser, ReadsEveryCommandWithItsArguments) {
    EXPECT_EQ(One("wait 1.5").seconds, 1.5);
    EXPECT_EQ(One("wait 0").kind, Kind::Wait);
    EXPECT_EQ(One("frames 12").frames, 12);
    EXPECT_EQ(One("fps 144").framesPerSecond, 144.0);
    EXPECT_EQ(One("hitch 0.25").seconds, 0.25);
    const ScriptCommand down = One("down 540 1500.5");
    EXPECT_EQ(down.kind, Kind::Down);
    EXPECT_EQ(down.at.x, 540.0f);
    EXPECT_EQ(down.at.y, 1500.5f);
    EXPECT_EQ(One("move -20 30").at.x, -20.0f);
    EXPECT_EQ(One("up").kind, Kind::Up);
    EXPECT_EQ(One("tap 1 2").kind, Kind::Tap);
    const ScriptCommand drag = One("drag 540 1500 200 1400 0.5");
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.to.x, 200.0f);
    EXPECT_EQ(drag.to.y, 1400.0f);
    EXPECT_EQ(drag.seconds, 0.5);
    // The name after press may hold spaces without quotes. Quotes matter where spacing must
    // survive: both spaces in "Play  Button" are kept.
    EXPECT_EQ(One("press Tap Area").name, "Tap Area");
    EXPECT_EQ(One("press \"Play  Button\"").name, "Play  Button");
    // Key names are matched whatever their case and stored in one spelling, so space becomes Space
    // and f11 becomes F11.
    EXPECT_EQ(One("key space").name, "Space");
    EXPECT_EQ(One("key Return").name, "Return");
    EXPECT_EQ(One("key f11").name, "F11");
    EXPECT_TRUE(One("focus gained").focused);
    EXPECT_FALSE(One("focus lost").focused);
    EXPECT_EQ(One("quit").kind, Kind::Quit);
    // Turning the bot off is a command with an empty style, not an error. The ASSERT below guards
    // the dereference that follows it.
    EXPECT_FALSE(One("bot off").bot.has_value());
    ASSERT_TRUE(One("bot miss:0.25").bot.has_value());
    EXPECT_EQ(One("bot miss:0.25").bot->missChance, 0.25f);
    EXPECT_EQ(One("shot start-screen").name, "start-screen");
    EXPECT_EQ(One("state").kind, Kind::State);
}

TEST(ScriptParser, ReadsValuesAsJsonOrBareWords) {
    const ScriptCommand until = One("until screen Home");
    EXPECT_EQ(until.kind, Kind::Until);
    EXPECT_EQ(until.key, "screen");
    EXPECT_EQ(until.value, "Home");
    EXPECT_EQ(until.seconds, ScriptCommand::DefaultUntilSeconds);
    // A number after the value is the time limit, so 5 is the value and 12.5 the seconds. The
    // value stays a JSON number and is not turned into text.
    EXPECT_EQ(One("until score 5 12.5").seconds, 12.5);
    EXPECT_EQ(One("until score 5 12.5").value, 5);
    EXPECT_EQ(One("expect paused false").value, false);
    EXPECT_TRUE(One("expect song null").value.is_null());
    EXPECT_EQ(One("expect texts \"Tap to play\"").value, "Tap to play");
    // With the C++ escapes removed, the script says "say \"hi\" # not a comment". A # inside
    // quotes belongs to the value, and escaped quotes do not end it.
    EXPECT_EQ(One("expect texts \"say \\\"hi\\\" # not a comment\"").value, "say \"hi\" # not a comment");
    // The space after the comma does not split the array into two arguments.
    EXPECT_EQ(One("expect catchables [540, 100]").value, nlohmann::json::parse("[540, 100]"));
    EXPECT_EQ(One("expect endScreen.stars 3").key, "endScreen.stars");
}

TEST(ScriptParser, SkipsCommentsAndBlankLinesAndKeepsLineNumbers) {
    const ScriptParser::Result r =
        ScriptParser::Parse("# a script\n\n   \nwait 1 # one second\r\n\tstate\n# end");
    ASSERT_FALSE(r.error.has_value());
    ASSERT_EQ(r.commands.size(), 2u);
    EXPECT_EQ(r.commands[0].line, 4);
    EXPECT_EQ(r.commands[0].seconds, 1.0);
    EXPECT_EQ(r.commands[1].line, 5);
    EXPECT_EQ(r.commands[1].kind, Kind::State);
}

struct BadLine {
    const char* line;
    const char* why;  // part of the message
};

// GoogleTest finds this overload by the argument's type and prints the script line in a failure,
// where it would otherwise dump the struct's bytes.
void PrintTo(const BadLine& bad, std::ostream* os) {
    *os << bad.line;
}

class ScriptParserBadLines : public testing::TestWithParam<BadLine> {};

// Puts the bad line third, after a command and a comment and before a good command. The reported
// number must therefore count the comment, and the good lines around it must not come back as
// commands.
TEST_P(ScriptParserBadLines, NameTheLineAndWhy) {
    const BadLine& bad = GetParam();
    const ScriptParser::Result r =
        ScriptParser::Parse(std::string("wait 1\n# fine so far\n") + bad.line + "\nstate\n");
    ASSERT_TRUE(r.error.has_value()) << bad.line;
    EXPECT_EQ(r.error->line, 3);
    const std::string message = r.error->Describe();
    // Searching backwards from position 0 can only match at the very start, so this checks that
    // the message begins with the line number.
    EXPECT_EQ(message.rfind("line 3: ", 0), 0u) << message;
    EXPECT_NE(message.find(bad.why), std::string::npos) << message;
    EXPECT_TRUE(r.commands.empty());
}

// Each message is matched by a part, so several rows give just the words that tell one refusal
// from another. "Wait 1" is refused because command names, unlike key names, must match in case.
// The limits differ too: wait takes 0, while hitch and the time limit of until must be above it.
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptParserBadLines,
    testing::Values(
        BadLine{"jump 3", "unknown command \"jump\""}, BadLine{"Wait 1", "unknown command"},
        BadLine{"wait", "wrong number of arguments (wait S)"}, BadLine{"wait 1 2", "wrong number"},
        BadLine{"wait x", "\"x\" is not a number"}, BadLine{"wait 1s", "\"1s\" is not a number"},
        BadLine{"wait -1", "must be at least 0"}, BadLine{"wait inf", "not a number"},
        BadLine{"wait nan", "not a number"}, BadLine{"frames 2.5", "not a whole number"},
        BadLine{"fps 0", "must be at least 1"}, BadLine{"hitch 0", "must be above 0"},
        BadLine{"tap 540", "wrong number of arguments (tap X Y)"},
        BadLine{"down 540 y", "\"y\" is not a number"}, BadLine{"drag 1 2 3 4", "(drag X1 Y1 X2 Y2 S)"},
        BadLine{"drag 1 2 3 4 -1", "at least 0"}, BadLine{"up now", "wrong number"},
        BadLine{"press", "wrong number"}, BadLine{"key Spacebar", "no key is called \"Spacebar\""},
        BadLine{"key", "wrong number"}, BadLine{"focus away", "neither lost nor gained"},
        BadLine{"bot lazy", "no bot style"}, BadLine{"bot miss:1.5", "no bot style"},
        BadLine{"shot ../up", "without folders"}, BadLine{"state now", "wrong number"},
        BadLine{"until screen", "(until KEY VALUE [S])"}, BadLine{"until score 5 x", "\"x\" is not a number"},
        BadLine{"until score 5 0", "above 0"}, BadLine{"expect score 5 6", "wrong number"},
        BadLine{"expect texts \"open", "not closed"}, BadLine{"expect catchables [1, 2", "not closed"},
        BadLine{"expect texts \"bad \\q\"", "bad string"}));

TEST(ScriptParser, AMissingFileNamesTheFile) {
    const std::filesystem::path missing = std::filesystem::temp_directory_path() / "no-such-script.mellop";
    const ScriptParser::Result r = ScriptParser::ParseFile(missing);
    ASSERT_TRUE(r.error.has_value());
    EXPECT_EQ(r.error->line, 0);
    EXPECT_NE(r.error->Describe().find(missing.string()), std::string::npos);
}

}  // namespace
