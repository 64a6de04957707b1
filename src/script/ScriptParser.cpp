#include "script/ScriptParser.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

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

    // A number argument of at least `low` (above it when `aboveLow`).
    bool ReadNumber(std::size_t index, double low, bool aboveLow, double& out) {
        const std::optional<double> value = Number(text(index));
        if (!value) {
            error_ = "\"" + text(index) + "\" is not a number (" + std::string(form_) + ")";
            return false;
        }
        if (*value < low || (aboveLow && *value == low)) {
            error_ = "\"" + text(index) + "\" must be " + (aboveLow ? "above " : "at least ") +
                     std::to_string(static_cast<int>(low)) + " (" + std::string(form_) + ")";
            return false;
        }
        out = *value;
        return true;
    }
    // A whole number of at least 0; `what` names it in the message.
    bool ReadWhole(std::size_t index, const char* what, std::int64_t& out) {
        double n = 0.0;
        if (!ReadNumber(index, 0.0, false, n)) {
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
        constexpr double anywhere = -std::numeric_limits<double>::infinity();
        if (!ReadNumber(index, anywhere, false, x) || !ReadNumber(index + 1, anywhere, false, y)) {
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
        return true;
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
    return in.Count(1) && in.ReadNumber(1, 0.0, c.kind == Kind::Hitch, c.seconds);
}
bool ReadFrames(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadWhole(1, " of frames", c.frames);
}
bool ReadEvent(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadWhole(1, "", c.frames);
}
bool ReadFps(LineArguments& in, ScriptCommand& c) {
    return in.Count(1) && in.ReadNumber(1, 0.0, true, c.framesPerSecond);
}
bool ReadPointAt(LineArguments& in, ScriptCommand& c) {
    return in.Count(2) && in.ReadPoint(1, c.at);
}
bool ReadDrag(LineArguments& in, ScriptCommand& c) {
    return in.Count(5) && in.ReadPoint(1, c.at) && in.ReadPoint(3, c.to) &&
           in.ReadNumber(5, 0.0, false, c.seconds);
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
bool ReadKey(LineArguments& in, ScriptCommand& c) {
    std::string given;
    if (!in.Count(1) || !in.ReadName(given)) {
        return false;
    }
    const std::optional<std::string> key = Platform::KeyName::Canonical(given);
    if (!key) {
        return in.Fail("no key is called \"" + given + "\"");
    }
    c.name = *key;
    return true;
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
    return in.count() < 3 || in.ReadNumber(3, 0.0, true, c.seconds);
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
    {"focus", "focus lost|gained", Kind::Focus, ReadFocus},
    {"quit", "quit", Kind::Quit, ReadNothing},
    {"bot", "bot perfect|miss:P|idle|off", Kind::Bot, ReadBot},
    {"shot", "shot NAME", Kind::Shot, ReadShot},
    {"theme", "theme NAME", Kind::Theme, ReadName},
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
