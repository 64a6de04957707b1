/*
 * Builds a JSON object from a save record, one entry per member. Dump writes the root members and
 * calls Song for each song; both wrap values through Member, so a script finds the same shape at
 * either level. ordered_json keeps entries as they were first assigned, so the order of the
 * statements in Dump and Song is the order of the output.
 */
#include "SaveJson.h"

#include <charconv>
#include <cstdlib>

namespace Mellop::Tools {

using Core::Save::PlayerSaveData;
using Core::Save::SongSaveData;
using nlohmann::ordered_json;

namespace {

const char* DifficultyName(Core::TrackDifficulty d) {
    switch (d) {
        case Core::TrackDifficulty::Easy:
            return "Easy";
        case Core::TrackDifficulty::Normal:
            return "Normal";
        case Core::TrackDifficulty::Hard:
            return "Hard";
        case Core::TrackDifficulty::Comedy:
            return "Comedy";
    }
    // Reached when the stored value is none of the four enumerators, so such a record still dumps
    // as text.
    return "?";
}

// The braces hold two pairs that each begin with a string, which the library takes as an object
// rather than an array.
ordered_json Member(const char* type, ordered_json value) {
    return {{"type", type}, {"value", std::move(value)}};
}

// The shortest decimal text that reads back as the same float, so 0.1f shows as 0.1.
ordered_json Number(float f) {
    char text[32];
    // to_chars writes no terminator, and strtod needs one. The shortest form of a float, such as
    // -1.17549435e-38, leaves ample room for it in 32 characters.
    const auto end = std::to_chars(text, text + sizeof text, f).ptr;
    *end = '\0';
    // JSON numbers are held as doubles. Widening 0.1f directly would show 0.10000000149011612; the
    // text "0.1" gives the double nearest 0.1, which prints as 0.1.
    return std::strtod(text, nullptr);
}

ordered_json Text(const std::optional<std::string>& s) {
    return s ? ordered_json(*s) : ordered_json(nullptr);
}

ordered_json Song(const SongSaveData& s) {
    ordered_json j;
    j["name"] = Member("String", s.name);
    j["songName"] = Member("String", s.songName);
    j["unlocked"] = Member("Boolean", s.unlocked);
    j["unlockedHard"] = Member("Boolean", s.unlockedHard);
    j["unlockedComedy"] = Member("Boolean", s.unlockedComedy);
    j["hasCompletedEasy"] = Member("Boolean", s.hasCompletedEasy);
    j["hasCompleted"] = Member("Boolean", s.hasCompleted);
    j["hasPerfected"] = Member("Boolean", s.hasPerfected);
    j["hasPerfectedEasy"] = Member("Boolean", s.hasPerfectedEasy);
    j["hasCompletedHard"] = Member("Boolean", s.hasCompletedHard);
    j["hasPerfectedHard"] = Member("Boolean", s.hasPerfectedHard);
    j["hasCompletedComedy"] = Member("Boolean", s.hasCompletedComedy);
    j["hasPerfectedComedy"] = Member("Boolean", s.hasPerfectedComedy);
    j["plays"] = Member("Int32", s.plays);
    j["best"] = Member("Int32", s.best);
    j["bestEasy"] = Member("Int32", s.bestEasy);
    j["bestHard"] = Member("Int32", s.bestHard);
    j["bestComedy"] = Member("Int32", s.bestComedy);
    j["selected"] = Member("TrackDifficulty", DifficultyName(s.selected));
    return j;
}

}  // namespace

ordered_json SaveJson::Dump(const PlayerSaveData& d) {
    ordered_json j;
    j["coins"] = Member("Int32", d.coins);
    // An absent list becomes null and an empty one [], so the two stay distinct.
    j["unlockedThemeList"] =
        Member("List<String>", d.unlockedThemeList ? ordered_json(*d.unlockedThemeList) : nullptr);
    j["selectedTheme"] = Member("Int32", d.selectedTheme);
    j["plays"] = Member("Int32", d.plays);
    j["shownRating"] = Member("Boolean", d.shownRating);
    j["latencyCompensation"] = Member("Single", Number(d.latencyCompensation));
    j["touchMultiplier"] = Member("Single", Number(d.touchMultiplier));
    j["vibrationEnabled"] = Member("Boolean", d.vibrationEnabled);
    j["seenSongOffer"] = Member("Boolean", d.seenSongOffer);
    j["receivedEasterGift"] = Member("Boolean", d.receivedEasterGift);
    j["selectedIcon"] = Member("String", Text(d.selectedIcon));
    j["selectedSong"] = Member("String", Text(d.selectedSong));
    j["day"] = Member("Int32", d.day);
    // Stays null when the record has no song list; a list without songs becomes an empty array.
    ordered_json songs = nullptr;
    if (d.songSaveData) {
        songs = ordered_json::array();
        for (const SongSaveData& s : *d.songSaveData) {
            songs.push_back(Song(s));
        }
    }
    j["songSaveData"] = Member("List<SongSaveData>", std::move(songs));
    return j;
}

}  // namespace Mellop::Tools
