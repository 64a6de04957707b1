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

// How each command is written, for the messages.
struct Usage {
    std::string_view command;
    std::string_view form;
};
constexpr Usage Usages[] = {
    {"wait", "wait S"},
    {"frames", "frames N"},
    {"fps", "fps F"},
    {"hitch", "hitch S"},
    {"down", "down X Y"},
    {"move", "move X Y"},
    {"up", "up"},
    {"tap", "tap X Y"},
    {"drag", "drag X1 Y1 X2 Y2 S"},
    {"press", "press NAME"},
    {"key", "key NAME"},
    {"focus", "focus lost|gained"},
    {"quit", "quit"},
    {"bot", "bot perfect|miss:P|idle|off"},
    {"shot", "shot NAME"},
    {"theme", "theme NAME"},
    {"event", "event N"},
    {"state", "state"},
    {"until", "until KEY VALUE [S]"},
    {"expect", "expect KEY VALUE"},
};

std::string_view FormOf(std::string_view command) {
    for (const Usage& u : Usages) {
        if (u.command == command) {
            return u.form;
        }
    }
    return {};
}

std::optional<double> Number(std::string_view text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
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
    const std::string_view form = FormOf(verb);
    if (form.empty()) {
        error = "unknown command \"" + verb + "\"";
        return std::nullopt;
    }
    const std::size_t args = words.size() - 1;
    auto fail = [&](const std::string& why) {
        error = why + " (" + std::string(form) + ")";
        return std::nullopt;
    };
    auto wrongCount = [&] { return fail("wrong number of arguments"); };
    // A number argument of at least `low` (above it when `aboveLow`).
    auto number = [&](std::size_t index, double low, bool aboveLow, double& out) {
        const std::optional<double> value = Number(words[index].text);
        if (!value) {
            error = "\"" + words[index].text + "\" is not a number (" + std::string(form) + ")";
            return false;
        }
        if (*value < low || (aboveLow && *value == low)) {
            error = "\"" + words[index].text + "\" must be " + (aboveLow ? "above " : "at least ") +
                    std::to_string(static_cast<int>(low)) + " (" + std::string(form) + ")";
            return false;
        }
        out = *value;
        return true;
    };
    auto point = [&](std::size_t index, Platform::Vector2& out) {
        double x = 0.0;
        double y = 0.0;
        constexpr double anywhere = -std::numeric_limits<double>::infinity();
        if (!number(index, anywhere, false, x) || !number(index + 1, anywhere, false, y)) {
            return false;
        }
        out = {static_cast<float>(x), static_cast<float>(y)};
        return true;
    };
    // The rest of the line as one name: a quoted string, or the words joined by spaces.
    auto name = [&](std::string& out) {
        if (args == 1 && words[1].quoted) {
            const nlohmann::json decoded = nlohmann::json::parse(words[1].text, nullptr, false);
            if (!decoded.is_string()) {
                error = "bad string " + words[1].text;
                return false;
            }
            out = decoded.get<std::string>();
        } else {
            for (std::size_t i = 1; i < words.size(); ++i) {
                out += (i > 1 ? " " : "") + words[i].text;
            }
        }
        return !out.empty();
    };
    auto value = [&](const Platform::ScriptWords::Word& word, nlohmann::json& out) {
        out = word.quoted ? nlohmann::json::parse(word.text, nullptr, false)
                          : Platform::JsonMatch::ParseValue(word.text);
        if (word.quoted && !out.is_string()) {
            error = "bad string " + word.text;
            return false;
        }
        return true;
    };

    ScriptCommand c;
    double n = 0.0;
    if (verb == "wait" || verb == "hitch") {
        c.kind = verb == "wait" ? Kind::Wait : Kind::Hitch;
        if (args != 1) {
            return wrongCount();
        }
        if (!number(1, 0.0, c.kind == Kind::Hitch, c.seconds)) {
            return std::nullopt;
        }
    } else if (verb == "frames") {
        c.kind = Kind::Frames;
        if (args != 1) {
            return wrongCount();
        }
        if (!number(1, 0.0, false, n)) {
            return std::nullopt;
        }
        if (n != std::floor(n)) {
            return fail("\"" + words[1].text + "\" is not a whole number of frames");
        }
        c.frames = static_cast<std::int64_t>(n);
    } else if (verb == "event") {
        c.kind = Kind::Event;
        if (args != 1) {
            return wrongCount();
        }
        if (!number(1, 0.0, false, n)) {
            return std::nullopt;
        }
        if (n != std::floor(n)) {
            return fail("\"" + words[1].text + "\" is not a whole number");
        }
        c.frames = static_cast<std::int64_t>(n);
    } else if (verb == "fps") {
        c.kind = Kind::Fps;
        if (args != 1) {
            return wrongCount();
        }
        if (!number(1, 0.0, true, c.framesPerSecond)) {
            return std::nullopt;
        }
    } else if (verb == "down" || verb == "move" || verb == "tap") {
        c.kind = verb == "down" ? Kind::Down : verb == "move" ? Kind::Move : Kind::Tap;
        if (args != 2) {
            return wrongCount();
        }
        if (!point(1, c.at)) {
            return std::nullopt;
        }
    } else if (verb == "drag") {
        c.kind = Kind::Drag;
        if (args != 5) {
            return wrongCount();
        }
        if (!point(1, c.at) || !point(3, c.to) || !number(5, 0.0, false, c.seconds)) {
            return std::nullopt;
        }
    } else if (verb == "up" || verb == "quit" || verb == "state") {
        c.kind = verb == "up" ? Kind::Up : verb == "quit" ? Kind::Quit : Kind::State;
        if (args != 0) {
            return wrongCount();
        }
    } else if (verb == "press" || verb == "shot" || verb == "theme") {
        c.kind = verb == "press" ? Kind::Press : verb == "shot" ? Kind::Shot : Kind::Theme;
        if (args == 0) {
            return wrongCount();
        }
        if (!name(c.name)) {
            return error.empty() ? wrongCount() : std::nullopt;
        }
        if (c.kind == Kind::Shot && c.name.find_first_of("/\\") != std::string::npos) {
            return fail("a shot's name is a file name, without folders");
        }
    } else if (verb == "key") {
        c.kind = Kind::Key;
        if (args != 1) {
            return wrongCount();
        }
        std::string given;
        if (!name(given)) {
            return error.empty() ? wrongCount() : std::nullopt;
        }
        const std::optional<std::string> key = Platform::KeyName::Canonical(given);
        if (!key) {
            return fail("no key is called \"" + given + "\"");
        }
        c.name = *key;
    } else if (verb == "focus") {
        c.kind = Kind::Focus;
        if (args != 1) {
            return wrongCount();
        }
        if (words[1].text != "lost" && words[1].text != "gained") {
            return fail("\"" + words[1].text + "\" is neither lost nor gained");
        }
        c.focused = words[1].text == "gained";
    } else if (verb == "bot") {
        c.kind = Kind::Bot;
        if (args != 1) {
            return wrongCount();
        }
        if (words[1].text != "off") {
            c.bot = AutoplayStyle::Parse(words[1].text);
            if (!c.bot) {
                return fail("no bot style \"" + words[1].text + "\"");
            }
        }
    } else {
        c.kind = verb == "until" ? Kind::Until : Kind::Expect;
        const std::size_t most = c.kind == Kind::Until ? 3 : 2;
        if (args < 2 || args > most) {
            return wrongCount();
        }
        c.key = words[1].text;
        if (!value(words[2], c.value)) {
            return std::nullopt;
        }
        c.seconds = ScriptCommand::DefaultUntilSeconds;
        if (args == 3 && !number(3, 0.0, true, c.seconds)) {
            return std::nullopt;
        }
    }
    return c;
}

}  // namespace Mellop::Core
