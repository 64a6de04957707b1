/*
 * Turns one KEY=VALUE text into a change of one member of a save record held in memory. Apply cuts
 * the text at its first '=', and the key decides the way on: the theme list is set on the spot, a
 * songSaveData[NAME] key first finds its song, and the rest goes to the root record. Tables pair
 * each name with a pointer to member, whose type picks the parser. KeysHelp prints the same
 * tables, so a row added there becomes editable and listed at once.
 */
#include "SaveEdit.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <variant>

namespace Mellop::Tools {

using Core::Save::PlayerSaveData;
using Core::Save::SongSaveData;

namespace {

// from_chars takes no leading space or '+', and reports a number past 32 bits as an error: -1
// passes, 2147483648 fails. Comparing `end` with the end of the text turns away a number with
// something after it, such as 12x.
bool ParseInt(std::string_view text, std::int32_t& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseBool(std::string_view text, bool& out) {
    if (text == "true" || text == "false") {
        out = text == "true";
        return true;
    }
    return false;
}

bool ParseFloat(std::string_view text, float& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars also reads inf and nan as floats, so without isfinite those words would count as
    // values.
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

// Takes the name or its number: Hard and 2 both give the enumerator of value 2. A name's place in
// the array is its enum value, so a difficulty added to the enum needs its name at the matching
// place.
bool ParseDifficulty(std::string_view text, Core::TrackDifficulty& out) {
    constexpr const char* names[] = {"Easy", "Normal", "Hard", "Comedy"};
    for (int i = 0; i < Core::trackDifficultyCount; ++i) {
        if (text == names[i] || text == std::to_string(i)) {
            out = static_cast<Core::TrackDifficulty>(i);
            return true;
        }
    }
    return false;
}

// The type of the member pointer selects the alternative, so the tables need no type tag.
// fieldValues is indexed by the same order; change both together.
template <typename Record>
using Field = std::variant<std::int32_t Record::*, bool Record::*, float Record::*, std::string Record::*,
                           std::optional<std::string> Record::*, Core::TrackDifficulty Record::*>;

template <typename Record>
struct Named {
    const char* name;
    Field<Record> field;
};

// Keys are matched exactly, case included. unlockedThemeList and songSaveData are not here because
// Field has no kind for lists; Apply takes them itself.
const Named<PlayerSaveData> rootFields[] = {
    {"coins", &PlayerSaveData::coins},
    {"selectedTheme", &PlayerSaveData::selectedTheme},
    {"plays", &PlayerSaveData::plays},
    {"shownRating", &PlayerSaveData::shownRating},
    {"latencyCompensation", &PlayerSaveData::latencyCompensation},
    {"touchMultiplier", &PlayerSaveData::touchMultiplier},
    {"vibrationEnabled", &PlayerSaveData::vibrationEnabled},
    {"seenSongOffer", &PlayerSaveData::seenSongOffer},
    {"receivedEasterGift", &PlayerSaveData::receivedEasterGift},
    {"selectedIcon", &PlayerSaveData::selectedIcon},
    {"selectedSong", &PlayerSaveData::selectedSong},
    {"day", &PlayerSaveData::day},
};

const Named<SongSaveData> songFields[] = {
    {"name", &SongSaveData::name},
    {"songName", &SongSaveData::songName},
    {"unlocked", &SongSaveData::unlocked},
    {"unlockedHard", &SongSaveData::unlockedHard},
    {"unlockedComedy", &SongSaveData::unlockedComedy},
    {"hasCompletedEasy", &SongSaveData::hasCompletedEasy},
    {"hasCompleted", &SongSaveData::hasCompleted},
    {"hasPerfected", &SongSaveData::hasPerfected},
    {"hasPerfectedEasy", &SongSaveData::hasPerfectedEasy},
    {"hasCompletedHard", &SongSaveData::hasCompletedHard},
    {"hasPerfectedHard", &SongSaveData::hasPerfectedHard},
    {"hasCompletedComedy", &SongSaveData::hasCompletedComedy},
    {"hasPerfectedComedy", &SongSaveData::hasPerfectedComedy},
    {"plays", &SongSaveData::plays},
    {"best", &SongSaveData::best},
    {"bestEasy", &SongSaveData::bestEasy},
    {"bestHard", &SongSaveData::bestHard},
    {"bestComedy", &SongSaveData::bestComedy},
    {"selected", &SongSaveData::selected},
};

// Sets one field from text; false with a reason when the text is not a value of its type.
template <typename Record>
bool Set(Record& r, const Field<Record>& field, std::string_view value, std::string& error) {
    // One overload per alternative of Field; a kind added there does not compile until it has one
    // here. Fail sets the reason and returns false, so `parsed || Fail(...)` is false only with
    // the error filled in.
    struct Visitor {
        Record& r;
        std::string_view value;
        std::string& error;
        bool operator()(std::int32_t Record::*f) const {
            return ParseInt(value, r.*f) || Fail("a 32-bit integer");
        }
        bool operator()(bool Record::*f) const { return ParseBool(value, r.*f) || Fail("true or false"); }
        bool operator()(float Record::*f) const { return ParseFloat(value, r.*f) || Fail("a finite number"); }
        bool operator()(std::string Record::*f) const {
            r.*f = std::string(value);
            return true;
        }
        bool operator()(std::optional<std::string> Record::*f) const {
            // Empty text is stored as an empty string, not as absent. A plain string member has no
            // absent state and takes "null" as four letters.
            r.*f = value == "null" ? std::nullopt : std::optional<std::string>(std::string(value));
            return true;
        }
        bool operator()(Core::TrackDifficulty Record::*f) const {
            return ParseDifficulty(value, r.*f) || Fail("Easy, Normal, Hard or Comedy");
        }
        bool Fail(const char* wanted) const {
            error = "\"" + std::string(value) + "\" is not " + wanted;
            return false;
        }
    };
    return std::visit(Visitor{r, value, error}, field);
}

template <typename Record, std::size_t N>
bool SetNamed(Record& r, const Named<Record> (&fields)[N], std::string_view key, std::string_view value,
              std::string& error) {
    for (const Named<Record>& f : fields) {
        if (key == f.name) {
            return Set(r, f.field, value, error);
        }
    }
    error = "no member " + std::string(key);
    return false;
}

// What a field of each kind takes, in the order of Field's alternatives.
constexpr const char* fieldValues[] = {
    "a 32-bit integer",       "true or false",
    "a finite number",        "text",
    "text, or null for none", "Easy, Normal, Hard or Comedy (or 0 to 3)",
};

// One line per kind of field: what it takes, then the names, wrapped with a deeper indent.
template <typename Record, std::size_t N>
std::string FieldLines(const Named<Record> (&fields)[N], const std::string& indent) {
    constexpr std::size_t width = 100;
    std::string lines;
    for (std::size_t kind = 0; kind < std::size(fieldValues); ++kind) {
        std::string line = indent + fieldValues[kind] + ":";
        bool any = false;
        for (const Named<Record>& f : fields) {
            if (f.field.index() != kind) {
                continue;
            }
            const std::string name = std::string(any ? "," : "") + " " + f.name;
            // `name` already holds its comma and space, so the limit counts them. On a wrap the
            // comma stays at the end of the old line and the name opens the new one without it.
            if (line.size() + name.size() > width) {
                lines += line + (any ? ",\n" : "\n");
                line = indent + "   " + f.name;
            } else {
                line += name;
            }
            any = true;
        }
        if (any) {
            lines += line + "\n";
        }
    }
    return lines;
}

// Empty text is a list with no names, not one empty name. Names are not trimmed, and "a,,b" gives
// an empty one in the middle.
std::vector<std::string> SplitNames(std::string_view text) {
    std::vector<std::string> names;
    if (text.empty()) {
        return names;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        // For the last name `comma` is npos, and substr cuts the oversized count at the end of the
        // text. "frog,Catchable20" gives 4 characters from 0, then the rest from 5.
        names.emplace_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return names;
        }
        start = comma + 1;
    }
}

}  // namespace

bool SaveEdit::Apply(PlayerSaveData& data, std::string_view assignment, std::string& error) {
    const std::size_t eq = assignment.find('=');
    if (eq == std::string_view::npos) {
        error = "\"" + std::string(assignment) + "\" is not KEY=VALUE";
        return false;
    }
    const std::string_view key = assignment.substr(0, eq);
    const std::string_view value = assignment.substr(eq + 1);
    if (key == "unlockedThemeList") {
        // null removes the list, while an empty value leaves one with no names.
        if (value == "null") {
            data.unlockedThemeList.reset();
        } else {
            data.unlockedThemeList = SplitNames(value);
        }
        return true;
    }
    constexpr std::string_view songPrefix = "songSaveData[";
    if (key.starts_with(songPrefix)) {
        // In songSaveData[ode-to-joy].best the prefix is 13 characters and "]." is found at 23, so
        // the name is characters 13 to 22 and the member starts at 25.
        const std::size_t close = key.find("].", songPrefix.size());
        if (close == std::string_view::npos) {
            error = "a song member is written songSaveData[NAME].MEMBER";
            return false;
        }
        const std::string_view name = key.substr(songPrefix.size(), close - songPrefix.size());
        if (data.songSaveData) {
            for (SongSaveData& s : *data.songSaveData) {
                // Only the first song of that name is changed. After its name member is set, later
                // assignments must use the new name.
                if (s.name == name) {
                    return SetNamed(s, songFields, key.substr(close + 2), value, error);
                }
            }
        }
        error = "no song named " + std::string(name);
        return false;
    }
    return SetNamed(data, rootFields, key, value, error);
}

// The keys that Apply handles outside the tables are written by hand here and must be kept in step
// with it.
std::string SaveEdit::KeysHelp() {
    return FieldLines(rootFields, "  ") +
           "  names separated by commas, or null for none: unlockedThemeList\n"
           "  songSaveData[NAME].MEMBER: a member of the song whose name is NAME, where MEMBER is\n" +
           FieldLines(songFields, "    ");
}

}  // namespace Mellop::Tools
