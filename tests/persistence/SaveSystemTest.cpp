/*
 * Drives the progression store through real starts over a temporary save folder, then checks the
 * record in memory, the file on disk and the log against each other. Spawn builds a store and runs
 * one frame, in which it loads or creates its save; Restart first resets the store's static state,
 * as a new run of the game would. Files, readers and random seeds must therefore be in place
 * before either call. The later tests start from such a store and call its progress, score, theme
 * and coin functions directly.
 */
#include "persistence/SaveSystem.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <iostream>
#include <set>

#include "PeakMemory.h"
#include "SaveFixtures.h"
#include "SaveSystemScene.h"
#include "StreamBytes.h"
#include "core/GameSettings.h"
#include "core/MasterManager.h"
#include "persistence/PlayerInventory.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveManager.h"
#include "platform/Errors.h"
#include "platform/FifoWatch.h"
#include "platform/FileStorage.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Scene.h"

namespace fs = std::filesystem;
using namespace Mellop::Core;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Core::Save::SongSaveData;
using Mellop::Core::Testing::SaveSystemTest;
using Mellop::Platform::ArgumentOutOfRangeError;
using Mellop::Platform::IndexOutOfRangeError;
using Mellop::Platform::LogCapture;

// With no file present, the start has to build a record, write it and then apply the settings, and
// the checks follow that order.
TEST_F(SaveSystemTest, FirstStartBuildsWritesAndSettlesANewSave) {
    // The draw of song and theme happens inside Spawn, so the seed has to be set first.
    Mellop::Platform::Random::Seed(11);
    LogCapture log;
    SaveSystem& store = Spawn();
    EXPECT_EQ(log.Count("Save Doesn't exist"), 1);
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 0);
    EXPECT_TRUE(store.initiated());
    EXPECT_EQ(SaveSystem::instance(), &store);

    const PlayerSaveData& d = store.saveData;
    ASSERT_TRUE(d.songSaveData.has_value());
    ASSERT_EQ(d.songSaveData->size(), 5u);
    int owned = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        const SongSaveData& s = (*d.songSaveData)[i];
        EXPECT_EQ(s.name, Track(static_cast<int>(i)).assetName);
        EXPECT_EQ(s.songName, Track(static_cast<int>(i)).songName);
        if (s.unlocked) {
            ++owned;
            // Only the first three of the five songs can be the free one, and the one unlocked
            // must also be the one selected.
            EXPECT_LT(i, 3u);
            EXPECT_EQ(d.selectedSong, s.name);
        }
    }
    EXPECT_EQ(owned, 1);
    ASSERT_TRUE(d.unlockedThemeList.has_value());
    ASSERT_EQ(d.unlockedThemeList->size(), 2u);
    // selectedTheme is an index into the registry, while the unlocked list holds names; the drawn
    // theme comes first and the starter theme second.
    EXPECT_EQ((*d.unlockedThemeList)[0],
              registry_.gameData.themes[static_cast<std::size_t>(d.selectedTheme)].assetName);
    EXPECT_TRUE(registry_.gameData.themes[static_cast<std::size_t>(d.selectedTheme)].canBeFirstTheme);
    EXPECT_EQ((*d.unlockedThemeList)[1], "Catchable20");
    EXPECT_EQ(d.coins, 0);
    EXPECT_TRUE(store.VibrationEnabled());
    EXPECT_EQ(store.SelectedSong(), *d.selectedSong);
    EXPECT_EQ(store.LatencyCompensation(), 0.0f);

    // The settings' drag sensitivity went into the record, which reaches the file at the next save.
    EXPECT_EQ(d.touchMultiplier, 4.0f);
    const auto onDisk = SaveManager::Load();
    ASSERT_TRUE(onDisk.has_value());
    EXPECT_EQ(onDisk->touchMultiplier, -1.0f);
    // Apart from the sensitivity, the file must match memory in full, so -1, the value before the
    // settings were applied, is put into a copy for the comparison.
    PlayerSaveData expected = d;
    expected.touchMultiplier = -1.0f;
    EXPECT_EQ(*onDisk, expected);
}

// Calls GetNewSaveFile again on a running store, which replaces the record in memory, so one store
// serves for all the draws.
TEST_F(SaveSystemTest, NewSavesDrawOneOfTheFirstThreeSongsAndAFirstTheme) {
    SaveSystem& store = Spawn();
    std::set<std::string> songs;
    std::set<std::string> themes;
    // The seeds are fixed, so the sets come out the same on each run. Two hundred draws leave
    // ample room for all three songs and all three themes to turn up, and any other result would
    // make the sets differ.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        Mellop::Platform::Random::Seed(seed);
        store.GetNewSaveFile();
        songs.insert(*store.saveData.selectedSong);
        themes.insert(store.saveData.unlockedThemeList->front());
        ASSERT_EQ(store.saveData.unlockedThemeList->back(), "Catchable20");
    }
    EXPECT_EQ(songs, (std::set<std::string>{"song0", "song1", "song2"}));
    EXPECT_EQ(themes, (std::set<std::string>{"frog", "Catchable20", "space"}));

    // With the starter theme the only first theme, it is there twice.
    for (GameTheme& t : registry_.gameData.themes) {
        t.canBeFirstTheme = t.assetName == "Catchable20";
    }
    store.GetNewSaveFile();
    EXPECT_EQ(*store.saveData.unlockedThemeList, (std::vector<std::string>{"Catchable20", "Catchable20"}));
    // "Catchable20" is third in the registry, hence index 2.
    EXPECT_EQ(store.saveData.selectedTheme, 2);
}

// The store starts with full content, since its own start builds a save too; the content is cut
// down only afterwards.
TEST_F(SaveSystemTest, TooLittleContentForANewSaveFailsEveryTime) {
    SaveSystem& store = Spawn();
    for (GameTheme& t : registry_.gameData.themes) {
        t.canBeFirstTheme = false;
    }
    EXPECT_THROW(store.GetNewSaveFile(), IndexOutOfRangeError);
    // A first theme is allowed again, so from here on only the shortage of songs can cause the
    // error.
    registry_.gameData.themes[1].canBeFirstTheme = true;
    registry_.gameData.tracks.resize(2);
    // With two songs left, a draw of the first or second would still find one. Failing for all
    // twenty seeds shows that the error doesn't depend on the draw.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Mellop::Platform::Random::Seed(seed);
        EXPECT_THROW(store.GetNewSaveFile(), IndexOutOfRangeError);
    }
}

// The file is written before the store exists, so its start takes the loading path. The save knows
// one song of the content and one that is gone.
TEST_F(SaveSystemTest, AnExistingSaveIsLoadedAndItsSettingsApplied) {
    PlayerSaveData saved = Mellop::Test::FullRecord();
    saved.touchMultiplier = 2.5f;
    saved.songSaveData =
        std::vector{Mellop::Test::Song("song1", "Old Title"), Mellop::Test::Song("gone", "Gone")};
    ASSERT_TRUE(SaveManager::Save(saved));
    LogCapture log;
    SaveSystem& store = Spawn();
    EXPECT_EQ(log.Count("Save Doesn't exist"), 0);
    EXPECT_EQ(settings_->touchMultiplier, 2.5f);
    EXPECT_EQ(store.saveData.touchMultiplier, 2.5f);
    // Titles follow the content; entries without a song stay; a song of the content that the
    // save predates gets a locked entry of its own (said once in the log), so that it can be
    // bought and played.
    PlayerSaveData expected = saved;
    (*expected.songSaveData)[0].songName = "Song 1";
    // Missing songs are appended in registry order, which makes the expected list song1, gone,
    // song0, song2, song3, song4.
    std::vector<std::string> added;
    for (const TrackData& track : registry_.gameData.tracks) {
        if (track.assetName != "song1") {
            expected.songSaveData->emplace_back(track);
            added.push_back("The save has no record of " + track.assetName + "; it is added, locked");
        }
    }
    // Guards the comparison below, which would also hold if nothing had been added and nothing
    // logged.
    ASSERT_FALSE(added.empty());
    std::vector<std::string> logged;
    for (const auto& line : log.Lines()) {
        logged.push_back(line.text);
    }
    // Compares the whole log, so an extra line of any kind fails here too.
    EXPECT_EQ(logged, added);
    EXPECT_FALSE(store.SongUnlocked(expected.songSaveData->back().name));
    EXPECT_EQ(store.saveData, expected);
    // The file already has the added songs but still the old title, which pins down the order at
    // start: add entries, save, then refresh titles.
    PlayerSaveData written = expected;
    written.songSaveData->front().songName = "Old Title";
    EXPECT_EQ(SaveManager::Load(), written);  // written at start, before the titles were refreshed
}

TEST_F(SaveSystemTest, AnUndecodableSaveIsSetAsideAndANewOneBuilt) {
    // The files below are written directly, without SaveManager, so their folder has to be made
    // here.
    fs::create_directories(fs::path(SaveManager::GetFullPath()).parent_path());
    std::vector<std::uint8_t> half = SaveFile::Encode(Mellop::Test::FullRecord());
    half.resize(half.size() / 2);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } files[] = {
        {"a save cut in half", half},
        // Crafted to ask for a gigabyte: each null record would become an array slot.
        {"16 MB of null records", Mellop::Test::NullRecordStream(std::size_t{16} << 20).bytes},
        {"null records as large as a save may be",
         Mellop::Test::NullRecordStream(SaveFile::maxFileBytes).bytes},
    };
    for (const auto& f : files) {
        // The stream is a temporary and closes at the end of this statement, so the bytes are in
        // the file before the store starts.
        std::ofstream(SaveManager::GetFullPath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()),
                   static_cast<std::streamsize>(f.bytes.size()));
        LogCapture log;
        // Measuring begins after the test's own buffers are allocated, so the growth covers the
        // log and the start, not the crafted files.
        const Mellop::Test::PeakMemory memory;
        SaveSystem& store = Restart();
        if (memory.available()) {
            // The limit is 50 MiB, well under the gigabyte the null records would need if they
            // were expanded.
            EXPECT_LT(memory.GrowthKiB(), 50 * 1024) << f.name;
            std::cout << "[ info     ] " << f.name << ": refused with " << memory.GrowthKiB()
                      << " kB more memory at peak\n";
        }
        EXPECT_EQ(log.Count("Failed To Load File"), 1) << f.name;
        EXPECT_TRUE(store.initiated()) << f.name;
        // The suffix comes from the fixed clock in Spawn; tm_mon counts from 0, so its 5 appears
        // as 06.
        const fs::path aside = SaveManager::GetFullPath() + ".unreadable-20250607-080910";
        ASSERT_TRUE(fs::exists(aside)) << f.name;
        // The same size as the crafted file shows that the old bytes were kept, not a shortened
        // copy or the new save.
        EXPECT_EQ(fs::file_size(aside), f.bytes.size()) << f.name;
        // The player is told once at start, and where the old file went.
        EXPECT_EQ(store.saveProblem(), SaveSystem::setAsideSaveProblem) << f.name;
        EXPECT_EQ(store.Problem().file, aside.filename().string()) << f.name;
        EXPECT_FALSE(store.Problem().standing) << f.name;
        ASSERT_TRUE(store.saveData.songSaveData.has_value()) << f.name;
        EXPECT_EQ(store.saveData.songSaveData->size(), 5u) << f.name;
        // A readable file under the normal name means the new save was written after the old one
        // was moved away.
        EXPECT_TRUE(SaveManager::Load().has_value()) << f.name;
        // The fixed clock gives each round the same name, so a file left here would let the next
        // round's existence check pass without anything being set aside.
        fs::remove(aside);
    }
}

namespace {

// Refuses as the system does a save that this user may not read, or a disk failing under it.
class RefusingReader : public Mellop::Platform::FileReader {
public:
    // atOpen picks the call that fails: opening, as with missing permission, or the first read of
    // a file that did open, as with a bad disk.
    RefusingReader(int error, bool atOpen) : error_(error), atOpen_(atOpen) {}

protected:
    int Open(const fs::path& file) const override {
        if (atOpen_) {
            // Follows the system's convention of -1 with the cause in errno, which the caller must
            // read before another call changes it.
            errno = error_;
            return -1;
        }
        return FileReader::Open(file);
    }
    ssize_t ReadSome(int fd, std::uint8_t* into, std::size_t size) const override {
        if (!atOpen_) {
            errno = error_;
            return -1;
        }
        return FileReader::ReadSome(fd, into, size);
    }

private:
    int error_;
    bool atOpen_;
};

// Gives the raw bytes for comparison; a file that can't be opened gives an empty string, not an
// error.
std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// Unlike a save that can't be decoded, one that can't be read may still be intact, so it must be
// neither moved nor overwritten during the run.
TEST_F(SaveSystemTest, ASaveTheSystemCannotReadIsKeptAndTheGameGoesOnSayingSo) {
    const PlayerSaveData saved = Mellop::Test::FullRecord();
    const struct {
        const char* name;
        RefusingReader reader;
        const char* reason;  // the system's words in the log
    } refusals[] = {
        {"no permission", RefusingReader(EACCES, true), "Permission denied"},
        {"an I/O error", RefusingReader(EIO, false), "Input/output error"},
    };
    for (const auto& r : refusals) {
        // Written afresh each round, before the refusing reader is in place, so that both cases
        // start from the same good file.
        ASSERT_TRUE(SaveManager::Save(saved));
        const std::string before = Contents(SaveManager::GetFullPath());
        replacer_ = nullptr;
        reader_ = &r.reader;
        LogCapture log;
        SaveSystem& store = Restart();
        EXPECT_TRUE(store.initiated()) << r.name;
        EXPECT_EQ(log.Count("Failed To Load File"), 1) << r.name;
        EXPECT_EQ(log.Count(r.reason), 1) << r.name;
        EXPECT_EQ(store.saveProblem(), SaveSystem::unreadableSaveProblem) << r.name;
        // The run plays on a new save, which never reaches the file.
        ASSERT_TRUE(store.saveData.songSaveData.has_value()) << r.name;
        EXPECT_EQ(store.saveData.songSaveData->size(), 5u) << r.name;
        // The change makes the record differ from the file, so a save that did go through would
        // show in the comparison below.
        store.saveData.coins = 10;
        EXPECT_FALSE(store.Save()) << r.name;
        EXPECT_EQ(Contents(SaveManager::GetFullPath()), before) << r.name;
        // Listing the whole folder catches a copy set aside under any name as well as a temporary
        // file left by a refused save.
        std::vector<std::string> files;
        for (const fs::directory_entry& e :
             fs::directory_iterator(fs::path(SaveManager::GetFullPath()).parent_path())) {
            files.push_back(e.path().filename().string());
        }
        EXPECT_EQ(files, std::vector<std::string>{"mellopData.qorb"}) << r.name << ": nothing set aside";

        // Once the system lets the game read it again, the progress is all there.
        reader_ = nullptr;
        // A restart is needed because the refusal lasts for the run: the store that met it keeps
        // its new record and goes on refusing to save.
        SaveSystem& next = Restart();
        EXPECT_EQ(next.saveData.coins, saved.coins) << r.name;
        EXPECT_EQ(next.saveProblem(), "") << r.name;
    }
}

TEST_F(SaveSystemTest, ASaveWithBytesAfterItsEndIsReadAndWrittenCleanAtTheNextSave) {
    // A writer that does not truncate leaves the end of the longer file it wrote over.
    const PlayerSaveData saved = Mellop::Test::FullRecord();
    std::vector<std::uint8_t> bytes = SaveFile::Encode(saved);
    // The added bytes follow a complete save, so the record can be decoded in full and only the
    // tail is surplus.
    bytes.insert(bytes.end(), 200, 0x2A);
    fs::create_directories(fs::path(SaveManager::GetFullPath()).parent_path());
    std::ofstream(SaveManager::GetFullPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    LogCapture log;
    SaveSystem& store = Restart();
    EXPECT_EQ(store.saveData.coins, saved.coins);
    EXPECT_EQ(store.saveProblem(), "");
    // The surplus is logged, but not as an error, and the player is told nothing.
    EXPECT_EQ(log.Count(Mellop::Platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count("has 200 bytes after its end"), 1);
    EXPECT_EQ(log.Count("Failed To Load File"), 0);
    // Written clean at the start's save, and nothing set aside.
    const std::string clean = Contents(SaveManager::GetFullPath());
    std::string error;
    EXPECT_TRUE(
        SaveFile::TryDecode({reinterpret_cast<const std::uint8_t*>(clean.data()), clean.size()}, error))
        << error;
    std::vector<std::string> files;
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(SaveManager::GetFullPath()).parent_path())) {
        files.push_back(e.path().filename().string());
    }
    EXPECT_EQ(files, std::vector<std::string>{"mellopData.qorb"});
    // The second start reads the rewritten file, so the progress has to survive the cleaning as
    // well as the first load.
    EXPECT_EQ(Restart().saveData.coins, saved.coins);
}

// Opening a FIFO for reading normally blocks until a writer appears, so a plain open would hang
// the game at start.
TEST_F(SaveSystemTest, AFifoInPlaceOfTheSaveIsRefusedAtOnceAndTheGameGoesOnWithoutWritingIt) {
    const fs::path save = SaveManager::GetFullPath();
    fs::create_directories(save.parent_path());
    const Mellop::Test::FifoWatch fifo(save);
    ASSERT_TRUE(fifo.made());
    LogCapture log;
    SaveSystem& store = Restart();
    // False means the load finished without the watch having to step in; without it, a blocking
    // open would hang the test run and not fail it.
    EXPECT_FALSE(fifo.rescued()) << "the FIFO was waited on";
    EXPECT_TRUE(store.initiated());
    EXPECT_EQ(log.Count("Failed To Load File"), 1);
    EXPECT_EQ(log.Count("cannot read " + save.string() + ": not a regular file (a FIFO)"), 1);
    EXPECT_EQ(store.saveProblem(), SaveSystem::unreadableSaveProblem);
    EXPECT_FALSE(store.Save());
    // Still a FIFO after a refused save, so it was neither replaced by a regular file nor moved
    // aside.
    EXPECT_TRUE(fs::is_fifo(save)) << "left as it is";
}

// The first store keeps the place, whatever is spawned later, until Init gives it up.
TEST_F(SaveSystemTest, ASecondStoreRemovesItself) {
    SaveSystem& first = Spawn();
    Spawn();  // its start finds the place taken and destroys its object at the end of the frame
    EXPECT_EQ(SaveSystem::instance(), &first);
    // The one object left is the first store's, so the frame run by Spawn has already removed the
    // second.
    EXPECT_EQ(scene_.ObjectCount(), 1u);
    SaveSystem::Init();
    EXPECT_EQ(SaveSystem::instance(), nullptr);
    // Init clears the static state but leaves the object in the scene, which is why first can
    // still be asked.
    EXPECT_FALSE(first.initiated());
}

TEST_F(SaveSystemTest, CompletionAndPerfectionSetTheirFlagsAndOpenTheNextDifficulty) {
    SaveSystem& store = Spawn();
    using D = TrackDifficulty;
    using Flags = std::set<std::string>;
    // Turns the flags into a set of names, so a comparison catches a flag set by mistake as well
    // as one left out, and a failure prints the names.
    const auto setFlags = [](const SongSaveData& s) {
        const std::pair<const char*, bool> all[] = {
            {"unlockedHard", s.unlockedHard},
            {"unlockedComedy", s.unlockedComedy},
            {"hasCompletedEasy", s.hasCompletedEasy},
            {"hasCompleted", s.hasCompleted},
            {"hasPerfected", s.hasPerfected},
            {"hasPerfectedEasy", s.hasPerfectedEasy},
            {"hasCompletedHard", s.hasCompletedHard},
            {"hasPerfectedHard", s.hasPerfectedHard},
            {"hasCompletedComedy", s.hasCompletedComedy},
            {"hasPerfectedComedy", s.hasPerfectedComedy},
        };
        Flags out;
        for (const auto& [name, on] : all) {
            if (on) {
                out.insert(name);
            }
        }
        return out;
    };
    // The two columns differ on purpose: perfecting a song sets no completion flag, while
    // completing one on any difficulty also sets hasCompleted. Normal opens Hard and Hard opens
    // Comedy in both columns; Easy opens nothing.
    const struct {
        D difficulty;
        Flags completed;
        Flags perfected;
    } table[] = {
        {D::Easy, {"hasCompletedEasy", "hasCompleted"}, {"hasPerfectedEasy"}},
        {D::Normal, {"hasCompleted", "unlockedHard"}, {"hasPerfected", "unlockedHard"}},
        {D::Hard,
         {"hasCompletedHard", "unlockedComedy", "hasCompleted"},
         {"hasPerfectedHard", "unlockedComedy"}},
        {D::Comedy, {"hasCompletedComedy", "hasCompleted"}, {"hasPerfectedComedy"}},
    };
    for (const auto& row : table) {
        // A new save clears the flags of the previous step, so each set shows the effect of one
        // call. Track 3 is outside the first three songs and is never the one unlocked at random.
        store.GetNewSaveFile();
        LogCapture log;
        store.MarkSongCompleted(row.difficulty, Track(3));
        EXPECT_EQ(setFlags(*store.GetSongData("song3")), row.completed) << static_cast<int>(row.difficulty);
        EXPECT_EQ(log.Count("Mark complete song3"), 1);

        store.GetNewSaveFile();
        store.MarkSongPerfected(row.difficulty, Track(3));
        EXPECT_EQ(setFlags(*store.GetSongData("song3")), row.perfected) << static_cast<int>(row.difficulty);
        // Still 1, from the completion above, as the capture spans both calls of this row.
        EXPECT_EQ(log.Count("Mark complete"), 1);  // perfection logs nothing
    }
    // Easy completion reads as completed on Normal too, but Hard stays shut.
    store.GetNewSaveFile();
    store.MarkSongCompleted(D::Easy, Track(3));
    // Easy sets hasCompleted, which is the flag Normal is judged by, but it leaves unlockedHard
    // alone.
    const auto normal = store.GetSongData("song3")->GetDifficultyData(D::Normal);
    EXPECT_TRUE(normal.completed);
    EXPECT_FALSE(store.GetSongData("song3")->GetDifficultyData(D::Hard).unlocked);

    // A song without an entry changes nothing.
    TrackData stranger;
    stranger.assetName = "stranger";
    // A copy of the whole record, so the comparison also notices an entry wrongly added for the
    // unknown song.
    const PlayerSaveData before = store.saveData;
    store.MarkSongCompleted(D::Normal, stranger);
    store.MarkSongPerfected(D::Normal, stranger);
    EXPECT_EQ(store.saveData, before);
}

TEST_F(SaveSystemTest, BestScoresAndTheSelectedDifficultyOfTheCurrentSong) {
    SaveSystem& store = Spawn();
    EXPECT_EQ(SaveSystem::GetCurrentTrackHighScore(), 0);  // no current song
    // With no current song this has nowhere to store the score and must simply return.
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Hard, 5);
    music_.song = &Track(1);

    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Hard, 500);
    // The setter doesn't compare with the old best, so callers that want to keep the higher score
    // have to check first.
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Hard, 300);  // lower, still stored
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Easy, 70);
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Normal, 80);
    SaveSystem::SetCurrentTrackHighScore(TrackDifficulty::Comedy, 90);
    const SongSaveData& s = *store.GetSongData("song1");
    EXPECT_EQ(s.bestHard, 300);
    EXPECT_EQ(s.bestEasy, 70);
    EXPECT_EQ(s.best, 80);
    EXPECT_EQ(s.bestComedy, 90);
    // The getter takes no difficulty: it follows the entry's selected one, so the score changes
    // from 70 to 90 below once Comedy is selected.
    EXPECT_EQ(SaveSystem::GetCurrentTrackHighScore(), 70);  // at the entry's own selected: Easy

    int fired = 0;
    store.OnSongDataUpdated().Add([&] { ++fired; });
    store.GetSongData("song1")->unlockedComedy = true;
    store.SetSelectedDifficultyForSong("song1", TrackDifficulty::Comedy);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(store.CurrentSongSelectedDifficulty(), TrackDifficulty::Comedy);
    EXPECT_EQ(SaveSystem::GetCurrentTrackHighScore(), 90);
    store.SetSelectedDifficultyForSong("Song1", TrackDifficulty::Hard);  // names match exactly
    // An unknown name raises no event, so the count stays at the one from the valid selection.
    EXPECT_EQ(fired, 1);

    music_.song = nullptr;
    // No current song gives an empty result, which callers can tell apart from Easy.
    EXPECT_EQ(store.CurrentSongSelectedDifficulty(), std::nullopt);
}

TEST_F(SaveSystemTest, DifficultiesOutsideTheFourFailNamingTheParameter) {
    SaveSystem& store = Spawn();
    // The high score call does nothing without a current song, so one is set for it to get as far
    // as the difficulty.
    music_.song = &Track(0);
    // 4 and -1 lie just outside the four difficulties, one on each side, so a check of only one
    // bound would let one of them through.
    const auto bad = static_cast<TrackDifficulty>(4);
    const auto negative = static_cast<TrackDifficulty>(-1);
    // Each case holds the call with the parameter name and value the error must carry; the last
    // function names its parameter differently from the others.
    const struct {
        std::function<void()> call;
        const char* parameter;
        long long value;
    } cases[] = {
        {[&] { SaveSystem::SetCurrentTrackHighScore(bad, 1); }, "difficulty", 4},
        {[&] { store.MarkSongCompleted(negative, Track(0)); }, "difficulty", -1},
        {[&] { store.MarkSongPerfected(bad, Track(0)); }, "difficulty", 4},
        {[&] { store.SetSelectedDifficultyForSong("song0", bad); }, "trackDifficulty", 4},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only if the call returned normally. An error of another type isn't caught
            // here and fails the test by itself.
            ADD_FAILURE() << "no error for " << c.parameter;
        } catch (const ArgumentOutOfRangeError& e) {
            EXPECT_EQ(e.Parameter(), c.parameter);
            EXPECT_EQ(e.Value(), c.value);
        }
    }
}

TEST_F(SaveSystemTest, ThemesAndSongsOwned) {
    SaveSystem& store = Spawn();
    // Replaces the random start with one known theme, so the steps below don't depend on the draw.
    store.saveData.unlockedThemeList = std::vector<std::string>{"frog"};
    EXPECT_TRUE(store.ThemeUnlocked("frog"));
    EXPECT_FALSE(store.ThemeUnlocked("Frog"));
    EXPECT_FALSE(store.GotAllThemes());
    for (const GameTheme& t : registry_.gameData.themes) {
        // Each theme is unlocked twice, and "frog" is owned beforehand, so a list without a
        // duplicate check would hold eleven names, not five.
        store.UnlockTheme(t);
        store.UnlockTheme(t);
    }
    EXPECT_EQ(store.saveData.unlockedThemeList->size(), 5u);  // no duplicates
    EXPECT_TRUE(store.GotAllThemes());
    registry_.gameData.themes.clear();
    // With no themes in the content there is none left to own, so the answer is true although the
    // list still has names.
    EXPECT_TRUE(store.GotAllThemes());

    // Songs are judged by the save's entries and not by the registry, so an empty list already
    // counts as owning them all.
    store.saveData.songSaveData = std::vector<SongSaveData>{};
    EXPECT_TRUE(store.GotAllSongs());
    store.saveData.songSaveData =
        std::vector{Mellop::Test::Song("song0", ""), Mellop::Test::Song("song1", "")};
    (*store.saveData.songSaveData)[0].unlocked = true;
    EXPECT_FALSE(store.GotAllSongs());
    (*store.saveData.songSaveData)[1].unlocked = true;
    EXPECT_TRUE(store.GotAllSongs());  // even though the content has songs without an entry
}

TEST_F(SaveSystemTest, ClearDataWritesANewSaveAndReadsItBack) {
    SaveSystem& store = Spawn();
    store.saveData.coins = 5000;
    // Puts the 5000 coins on disk first, so the load at the end would find them if ClearData
    // changed only the record in memory.
    ASSERT_TRUE(store.Save());
    store.ClearData();
    EXPECT_EQ(store.saveData.coins, 0);
    // Here the whole records are equal, unlike after a first start, where the sensitivity in
    // memory is ahead of the file.
    EXPECT_EQ(SaveManager::Load(), store.saveData);
}

TEST_F(SaveSystemTest, TheCoinBalanceIsTheRecordsCoins) {
    // This inventory is never handed to a store, so whatever it reports must come from the store
    // that is running. Before there is one, reading gives 0 but changing the balance throws.
    PlayerInventory inventory;
    EXPECT_EQ(inventory.Coins(), 0);
    EXPECT_THROW(inventory.IncrementCoins(1), std::logic_error);
    SaveSystem& store = Spawn();
    store.saveData.coins = 1000;
    int fired = 0;
    inventory.OnCoinsUpdated.Add([&] { ++fired; });
    // Spending is a negative increment: 1000 - 300 leaves 700, in the inventory and in the record
    // alike, with one event for the change.
    inventory.IncrementCoins(-300);
    EXPECT_EQ(inventory.Coins(), 700);
    EXPECT_EQ(store.saveData.coins, 700);
    EXPECT_EQ(fired, 1);
    // 700 plus the largest 32-bit value doesn't fit, and a wrapped sum would leave the player with
    // a negative balance.
    inventory.IncrementCoins(2147483647);
    EXPECT_EQ(inventory.Coins(), 2147483647);  // stops at the top rather than wrap
}
