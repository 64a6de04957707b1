/*
 * Builds save records with known values for the persistence tests and offers a folder that lives
 * as long as one object. FullRecord fills a PlayerSaveData and uses Song for its list entries.
 * Tests compare against the result or damage a graph made from it, so the list sizes and the song
 * order matter to them. TempDir is independent of the records and ties a folder on disk to its own
 * lifetime.
 */
#pragma once
// Sample save records shared by the persistence tests.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "persistence/PlayerSaveData.h"

namespace Mellop::Test {

inline Core::Save::SongSaveData Song(std::string name, std::string songName) {
    Core::Save::SongSaveData s;
    s.name = std::move(name);
    s.songName = std::move(songName);
    return s;
}

// A save with every member away from its default, several songs and both kinds of string.
inline Core::Save::PlayerSaveData FullRecord() {
    using Core::TrackDifficulty;
    Core::Save::PlayerSaveData d;
    d.coins = 1234;
    // Three names: SaveShapeTest counts on an array of 4 behind them, whose last slot is null.
    d.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20", "space"};
    d.selectedTheme = 2;
    d.plays = 17;
    d.shownRating = true;
    d.latencyCompensation = 0.125f;
    d.touchMultiplier = 2.5f;
    d.vibrationEnabled = false;
    d.seenSongOffer = true;
    d.receivedEasterGift = true;
    // One string is absent and the next is present but empty, as the two must stay apart through a
    // save.
    d.selectedIcon = std::nullopt;
    d.selectedSong = "";
    d.day = 14;
    auto ode = Song("ode-to-joy", "Ode to Joy");
    ode.unlocked = true;
    ode.unlockedHard = true;
    ode.hasCompletedEasy = true;
    ode.hasCompleted = true;
    ode.hasPerfectedEasy = true;
    ode.best = 900;
    ode.bestEasy = 1200;
    ode.selected = TrackDifficulty::Hard;
    auto bells = Song("jingle-bells", "Jingle Bells");
    bells.unlocked = true;
    bells.unlockedHard = true;
    bells.unlockedComedy = true;
    bells.hasCompletedHard = true;
    bells.hasPerfectedHard = true;
    bells.hasCompletedComedy = true;
    bells.hasPerfectedComedy = true;
    bells.hasPerfected = true;
    bells.bestHard = -5;
    bells.bestComedy = 2147483647;
    bells.selected = TrackDifficulty::Comedy;
    auto moon = Song("moonlight", "");
    moon.plays = 3;
    d.songSaveData =
        std::vector{ode, bells, moon, Song("greensleeves", "Greensleeves"), Song("canon", "Canon in D")};
    return d;
}

// A fresh directory under the system's temporary directory, removed when the test ends.
class TempDir {
public:
    // The process id keeps parallel test processes apart. Two live objects with the same name in
    // one process would share a folder, and the second would empty it.
    explicit TempDir(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                ("mellop-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        // The error_code overload reports a failed removal instead of throwing, which inside a
        // destructor would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace Mellop::Test
