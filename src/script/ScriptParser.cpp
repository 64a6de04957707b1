#include "script/ScriptParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/ControlState.h"
#include "platform/JsonMatch.h"
#include "platform/KeyName.h"
#include "platform/ScriptWords.h"

namespace Mellop::Core {
namespace {

using Kind = ScriptCommand::Kind;

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string Figure(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// The range a number argument must lie in: from `low` (or above it, when `aboveLow`) to `high`.
// README.md lists each command's.
struct Range {
    double low = 0.0;
    double high = 0.0;
    bool aboveLow = false;
    bool Holds(double value) const { return (aboveLow ? value > low : value >= low) && value <= high; }
    std::string Describe() const {
        return (aboveLow ? "above " : "at least ") + Figure(low) + " and at most " + Figure(high);
    }
};

// An hour of game time: more than a whole song with its menus takes, and short enough that a
// script with a slip of the finger (`wait 1e9`) still ends.
constexpr double MostSeconds = 3600.0;
constexpr Range AnyLength{0.0, MostSeconds};
constexpr Range UntilLimit{0.0, MostSeconds, true};
// The pulled sound output mixes the whole of a long frame at once: a minute is about 23 MB of
// samples.
constexpr Range HitchLength{0.0, 60.0, true};
// Frame rates a display or a stalled machine gives: from one frame a second to a thousand.
constexpr Range FrameRate{1.0, 1000.0};
// An hour at the highest frame rate a player's display runs (144), and more.
constexpr Range FrameCount{0.0, 1000000.0};
// What the remote configuration's event number holds (a 32-bit int on the wire).
constexpr Range EventNumber{0.0, static_cast<double>(std::numeric_limits<std::int32_t>::max())};
// Reference pixels: the 1080 x 1920 view and as much again beyond each of its edges (a finger
// dragged off the screen).
constexpr Range AcrossTheView{-1080.0, 2160.0};
// A stick's travel, one end to the other.
constexpr Range StickTravel{-1.0, 1.0};
constexpr Range DownTheView{-1920.0, 3840.0};
// How deep a VALUE's arrays and objects may nest: the state is a few levels deep, and a failure
// message writes the value out level by level.
constexpr int MostValueDepth = 100;

// How deep the arrays and objects of a value nest (a number, a string: 0).
int Depth(const nlohmann::json& value) {
    int deepest = 0;
    std::vector<std::pair<const nlohmann::json*, int>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        if (at->is_structured()) {
            deepest = std::max(deepest, depth + 1);
            for (const nlohmann::json& member : *at) {
                open.emplace_back(&member, depth + 1);
            }
        }
    }
    return deepest;
}

// The arguments of one line, read with the command's form at hand for the messages. Every read
// that fails leaves its message in `error` and returns false.
class LineArguments {
public:
    LineArguments(const std::vector<Platform::ScriptWords::Word>& words, std::string_view form,
                  std::string& error)
        : words_(words), form_(form), error_(error) {}

    std::size_t count() const { return words_.size() - 1; }
    const std::string& text(std::size_t index) const { return words_[index].text; }

    // Says what is wrong, with the command's form.
    bool Fail(const std::string& why) {
        error_ = why + " (" + std::string(form_) + ")";
        return false;
    }
    bool Count(std::size_t wanted) { return count() == wanted || Fail("wrong number of arguments"); }
    bool CountBetween(std::size_t least, std::size_t most) {
        return (count() >= least && count() <= most) || Fail("wrong number of arguments");
    }

    // A number argument within its range.
    bool ReadNumber(std::size_t index, const Range& range, double& out) {
        const std::optional<double> value = Number(text(index));
        if (!value) {
            return Fail("\"" + text(index) + "\" is not a number");
        }
        if (!range.Holds(*value)) {
            return Fail("\"" + text(index) + "\" must be " + range.Describe());
        }
        out = *value;
        return true;
    }
    // A whole number within its range; `what` names it in the message.
    bool ReadWhole(std::size_t index, const char* what, const Range& range, std::int64_t& out) {
        double n = 0.0;
        if (!ReadNumber(index, range, n)) {
            return false;
        }
        if (n != std::floor(n)) {
            return Fail("\"" + text(index) + "\" is not a whole number" + what);
        }
        out = static_cast<std::int64_t>(n);
        return true;
    }
    bool ReadPoint(std::size_t index, Platform::Vector2& out) {
        double x = 0.0;
        double y = 0.0;
        if (!ReadNumber(index, AcrossTheView, x) || !ReadNumber(index + 1, DownTheView, y)) {
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    }
    // The rest of the line as one name: a quoted string, or the words joined by spaces; at least
    // one word.
    bool ReadName(std::string& out) {
        if (count() == 0) {
            return Fail("wrong number of arguments");
        }
        if (count() == 1 && words_[1].quoted) {
            const nlohmann::json decoded = nlohmann::json::parse(words_[1].text, nullptr, false);
            if (!decoded.is_string()) {
                error_ = "bad string " + words_[1].text;
                return false;
            }
            out = decoded.get<std::string>();
        } else {
            for (std::size_t i = 1; i < words_.size(); ++i) {
                out += (i > 1 ? " " : "") + words_[i].text;
            }
        }
        return !out.empty() || Fail("wrong number of arguments");
    }
    bool ReadValue(std::size_t index, nlohmann::json& out) {
        const Platform::ScriptWords::Word& word = words_[index];
        out = word.quoted ? nlohmann::json::parse(word.text, nullptr, false)
                          : Platform::JsonMatch::ParseValue(word.text);
        if (word.quoted && !out.is_string()) {
            error_ = "bad string " + word.text;
            return false;
        }
        return Depth(out) <= MostValueDepth ||
               Fail("the value nests deeper than " + std::to_string(MostValueDepth) + " levels");
    }

private:
    const std::vector<Platform::ScriptWords::Word>& words_;
    std::string_view form_;
    std::string& error_;
};

// Each command's reader: fills the command from the arguments, false (with the message) when they
// are wrong.
using Reader = bool (*)(LineArguments& in, ScriptCommand& c);

bool ReadSeconds(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadNumber(1, c.kind == Kind::Hitch ? HitchLength : AnyLength, c.seconds);
}
bool ReadFrames(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadWhole(1, " of frames", FrameCount, c.frames);
}
bool ReadEvent(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadWhole(1, "", EventNumber, c.frames);
}
bool ReadFps(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadNumber(1, FrameRate, c.framesPerSecond);
}
bool ReadPointAt(LineArguments& in, ScriptCommand& c) {
    return in.Count(2) && in.ReadPoint(1, c.at);
}
bool ReadDrag(LineArguments& in, ScriptCommand& c) {
    return in.Count(5) && in.ReadPoint(1, c.at) && in.ReadPoint(3, c.to) &&
           in.ReadNumber(5, AnyLength, c.seconds);
}
bool ReadNothing(LineArguments& in, ScriptCommand&) {
    return in.Count(0);
}
bool ReadName(LineArguments& in, ScriptCommand& c) {
    return in.ReadName(c.name);
}
bool ReadShot(LineArguments& in, ScriptCommand& c) {
    if (!in.ReadName(c.name)) {
        return false;
    }
    return c.name.find_first_of("/\\") == std::string::npos ||
           in.Fail("a shot's name is a file name, without folders");
}
// A key held over frames: its name is the rest of the line ("hold Left Shift").
bool ReadHeldKey(LineArguments& in, ScriptCommand& c) {
    std::string given;
    if (!in.ReadName(given)) {
        return false;
    }
    const std::optional<std::string> key = Platform::KeyName::Canonical(given);
    if (!key) {
        return in.Fail("no key is called \"" + given + "\"");
    }
    c.name = *key;
    return true;
}
// A key for one frame: one word.
bool ReadKey(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && ReadHeldKey(in, c);
}
bool ReadPad(LineArguments& in, ScriptCommand& c) {
    using Action = ScriptCommand::PadAction;
    if (in.count() == 0) {
        return in.Fail("wrong number of arguments");
    }
    const std::string& action = in.text(1);
    if (action == "attach" || action == "detach") {
        c.pad = action == "attach" ? Action::Attach : Action::Detach;
        return in.Count(1);
    }
    if (action == "axis") {
        c.pad = Action::Axis;
        if (!in.Count(3)) {
            return false;
        }
        if (in.text(2) != "leftx") {
            return in.Fail("no axis \"" + in.text(2) + "\"");
        }
        return in.ReadNumber(3, StickTravel, c.amount);
    }
    if (action == "button") {
        c.pad = Action::Button;
        if (!in.Count(3)) {
            return false;
        }
        if (Platform::PadButtonNamed(in.text(2)) == Platform::PadButton::Count) {
            return in.Fail("no button \"" + in.text(2) + "\"");
        }
        if (in.text(3) != "down" && in.text(3) != "up") {
            return in.Fail("\"" + in.text(3) + "\" is neither down nor up");
        }
        c.name = in.text(2);
        c.amount = in.text(3) == "down" ? 1.0 : 0.0;
        return true;
    }
    return in.Fail("no pad action \"" + action + "\"");
}
bool ReadFocus(LineArguments& in, ScriptCommand& c) {
    if (!in.Count(1)) {
        return false;
    }
    if (in.text(1) != "lost" && in.text(1) != "gained") {
        return in.Fail("\"" + in.text(1) + "\" is neither lost nor gained");
    }
    c.focused = in.text(1) == "gained";
    return true;
}
bool ReadBot(LineArguments& in, ScriptCommand& c) {
    if (!in.Count(1)) {
        return false;
    }
    if (in.text(1) == "off") {
        return true;
    }
    c.bot = AutoplayStyle::Parse(in.text(1));
    return c.bot.has_value() || in.Fail("no bot style \"" + in.text(1) + "\"");
}
bool ReadCheck(LineArguments& in, ScriptCommand& c) {
    const std::size_t most = c.kind == Kind::Until ? 3 : 2;
    if (!in.CountBetween(2, most)) {
        return false;
    }
    c.key = in.text(1);
    if (!in.ReadValue(2, c.value)) {
        return false;
    }
    c.seconds = ScriptCommand::DefaultUntilSeconds;
    return in.count() < 3 || in.ReadNumber(3, UntilLimit, c.seconds);
}

// How each command is written (for the messages), what it is and how its arguments are read.
struct Usage {
    std::string_view command;
    std::string_view form;
    Kind kind;
    Reader read;
};
constexpr Usage Usages[] = {
    {"wait", "wait S", Kind::Wait, ReadSeconds},
    {"frames", "frames N", Kind::Frames, ReadFrames},
    {"fps", "fps F", Kind::Fps, ReadFps},
    {"hitch", "hitch S", Kind::Hitch, ReadSeconds},
    {"down", "down X Y", Kind::Down, ReadPointAt},
    {"move", "move X Y", Kind::Move, ReadPointAt},
    {"up", "up", Kind::Up, ReadNothing},
    {"tap", "tap X Y", Kind::Tap, ReadPointAt},
    {"drag", "drag X1 Y1 X2 Y2 S", Kind::Drag, ReadDrag},
    {"press", "press NAME", Kind::Press, ReadName},
    {"key", "key NAME", Kind::Key, ReadKey},
    {"hold", "hold KEY", Kind::Hold, ReadHeldKey},
    {"release", "release KEY", Kind::Release, ReadHeldKey},
    {"pad", "pad attach|detach|axis leftx V|button NAME down|up", Kind::Pad, ReadPad},
    {"focus", "focus lost|gained", Kind::Focus, ReadFocus},
    {"quit", "quit", Kind::Quit, ReadNothing},
    {"bot", "bot perfect|keys|miss:P|idle|off", Kind::Bot, ReadBot},
    {"shot", "shot NAME", Kind::Shot, ReadShot},
    {"theme", "theme NAME", Kind::Theme, ReadName},
    {"replay", "replay FILE", Kind::Replay, ReadName},
    {"event", "event N", Kind::Event, ReadEvent},
    {"state", "state", Kind::State, ReadNothing},
    {"until", "until KEY VALUE [S]", Kind::Until, ReadCheck},
    {"expect", "expect KEY VALUE", Kind::Expect, ReadCheck},
};

const Usage* UsageOf(std::string_view command) {
    for (const Usage& u : Usages) {
        if (u.command == command) {
            return &u;
        }
    }
    return nullptr;
}

}  // namespace

std::string ScriptParser::Error::Describe() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + message : message;
}

ScriptParser::Result ScriptParser::ParseFile(const std::filesystem::path& file) {
    std::error_code ignored;
    if (std::filesystem::exists(file, ignored) && !std::filesystem::is_regular_file(file, ignored)) {
        // A folder opens and reads as nothing, a pipe may never end: a script is a file.
        Result result;
        result.error = Error{0, file.string() + ": not a file, cannot read the script"};
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Result result;
        result.error = Error{0, file.string() + ": cannot read the script"};
        return result;
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

ScriptParser::Result ScriptParser::Parse(std::string_view text) {
    // Editors on some systems begin a UTF-8 file with a byte-order mark: it is no part of line 1.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, ByteOrderMark.size()) == ByteOrderMark) {
        text.remove_prefix(ByteOrderMark.size());
    }
    Result result;
    int line = 0;
    std::size_t begin = 0;
    while (begin < text.size()) {
        ++line;
        const std::size_t newline = std::min(text.find('\n', begin), text.size());
        const std::string_view lineText = text.substr(begin, newline - begin);
        begin = newline + 1;
        std::string error;
        const std::vector<Platform::ScriptWords::Word> words = Platform::ScriptWords::Split(lineText, error);
        if (error.empty() && words.empty()) {
            continue;
        }
        std::optional<ScriptCommand> command;
        if (error.empty()) {
            command = ParseLine(words, error);
        }
        if (!command) {
            result.error = Error{line, error};
            result.commands.clear();
            return result;
        }
        command->line = line;
        result.commands.push_back(std::move(*command));
    }
    return result;
}

std::optional<ScriptCommand> ScriptParser::ParseLine(const std::vector<Platform::ScriptWords::Word>& words,
                                                     std::string& error) {
    const std::string& verb = words.front().text;
    const Usage* usage = UsageOf(verb);
    if (usage == nullptr) {
        error = "unknown command \"" + verb + "\"";
        return std::nullopt;
    }
    LineArguments in(words, usage->form, error);
    ScriptCommand c;
    c.kind = usage->kind;
    if (!usage->read(in, c)) {
        return std::nullopt;
    }
    return c;
}

}  // namespace Mellop::Core
