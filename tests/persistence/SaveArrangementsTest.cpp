// Saves laid out in the other arrangements the stream format allows, including the shapes the
// .NET runtime writes, all read back as the same record.
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "SaveStreamComposer.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveFile.h"

using Mellop::Core::SaveFile;
using Mellop::Core::TrackDifficulty;
using Mellop::Core::Nrbf::Reader;
using Mellop::Core::Nrbf::Writer;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Test::Arrangement;
using Mellop::Test::SaveStreamComposer;

namespace {

// The record that every arrangement has to reproduce. vibrationEnabled is false here because a
// fresh record has it true, so a reader that skipped the member would not pass unnoticed. Members
// not set below, such as selectedIcon, keep their defaults and are compared as well.
PlayerSaveData Record() {
    PlayerSaveData d;
    d.coins = 1234;
    d.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20"};
    d.selectedTheme = 2;
    d.plays = 17;
    d.shownRating = true;
    d.latencyCompensation = 0.125f;
    d.touchMultiplier = 2.5f;
    d.vibrationEnabled = false;
    d.seenSongOffer = true;
    // Must stay equal to the first song's name below: the shared-string cases need two members
    // with the same text, so that one string object can serve both.
    d.selectedSong = "ode-to-joy";
    d.day = 14;
    auto ode = Mellop::Test::Song("ode-to-joy", "Ode to Joy");
    ode.unlocked = true;
    ode.best = 900;
    ode.selected = TrackDifficulty::Hard;
    auto bells = Mellop::Test::Song("jingle-bells", "Jingle Bells");
    bells.unlockedHard = true;
    bells.hasPerfectedComedy = true;
    bells.bestHard = 77;
    bells.selected = TrackDifficulty::Comedy;
    // Three songs, so that class records repeat and list order counts. The last has an empty
    // songName, which puts a string of length zero into the stream.
    d.songSaveData = std::vector{ode, bells, Mellop::Test::Song("moonlight", "")};
    return d;
}

// One arrangement, given as its difference from a default Arrangement, so a case lists just the
// settings it is about.
struct Case {
    const char* name;
    std::function<void(Arrangement&)> arrange;
};

// Starts from a fresh Arrangement on each call, so no setting carries over from one case to the
// next.
Arrangement Make(const Case& c) {
    Arrangement a;
    c.arrange(a);
    return a;
}

}  // namespace

TEST(SaveArrangements, EveryArrangementReadsBackAsTheSameRecord) {
    using A = Arrangement;
    // The empty lambda of the first case tests the defaults themselves. A short null run holds its
    // count in one byte, at most 255, so 300 spare slots need at least two such records (255 + 45,
    // for example), while a single 32-bit run covers them all.
    const Case cases[] = {
        {"as the game writes it", [](A&) {}},
        {"objects in reverse order, every reference pointing ahead", [](A& a) { a.reversed = true; }},
        {"one string object shared by two members, defined last", [](A& a) { a.sharedString = true; }},
        {"shared string and reverse order together", [](A& a) { a.sharedString = a.reversed = true; }},
        {"array strings as top-level records", [](A& a) { a.stringsAtTopLevel = true; }},
        {"single null records for spare slots", [](A& a) { a.nulls = A::Nulls::Single; }},
        {"32-bit null runs", [](A& a) { a.nulls = A::Nulls::Run32; }},
        {"no spare capacity", [](A& a) { a.spare = 0; }},
        {"much spare capacity, in several short null runs", [](A& a) { a.spare = 300; }},
        {"a 32-bit null run of 300", [](A& a) { a.spare = 300, a.nulls = A::Nulls::Run32; }},
        {"arrays longer than _size with old entries past it", [](A& a) { a.staleBeyondSize = true; }},
        {"class records without member types", [](A& a) { a.typed = false; }},
        {"untyped records in reverse order", [](A& a) { a.typed = false, a.reversed = true; }},
        {"every record declaring its members again", [](A& a) { a.repeatsAsClassWithId = false; }},
        {"members the game does not know", [](A& a) { a.extraMembers = true; }},
        {"unknown members, untyped", [](A& a) { a.extraMembers = true, a.typed = false; }},
        {"members declared in another order", [](A& a) { a.permuted = true; }},
        {"another library name and id",
         [](A& a) {
             // The expected record stays the same, so decoding must depend neither on this
             // assembly name nor on a particular library id.
             a.library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
             a.libraryId = 7;
         }},
        {"difficulty class from a second library declared in place", [](A& a) { a.libraryInPlace = true; }},
        {"difficulty records under positive ids", [](A& a) { a.negativeValueIds = false; }},
        {"ids spread out and offset", [](A& a) { a.idStride = 7; }},
        {"theme names in an object array", [](A& a) { a.themeArray = A::ThemeArray::SingleObject; }},
        {"theme names in a general array of strings",
         [](A& a) { a.themeArray = A::ThemeArray::BinaryOfStrings; }},
        {"songs in an object array", [](A& a) { a.songArray = A::SongArray::SingleObject; }},
        {"songs in a general array of objects", [](A& a) { a.songArray = A::SongArray::BinaryOfObjects; }},
        {"everything at once",
         [](A& a) {
             // Combines settings that the cases above mostly try alone, to catch those that work
             // singly but clash. Settings not assigned here, such as spare and negativeValueIds,
             // keep their defaults.
             a.reversed = a.sharedString = a.stringsAtTopLevel = a.staleBeyondSize = true;
             a.extraMembers = a.permuted = a.libraryInPlace = true;
             a.typed = false;
             a.repeatsAsClassWithId = false;
             a.idStride = 3;
             a.nulls = A::Nulls::Single;
             a.themeArray = A::ThemeArray::SingleObject;
             a.songArray = A::SongArray::SingleObject;
             a.library = "Game, Version=2.0.0.0, Culture=neutral, PublicKeyToken=null";
             a.libraryId = 40;
         }},
    };
    const PlayerSaveData expected = Record();
    for (const Case& c : cases) {
        const Arrangement a = Make(c);
        const std::vector<std::uint8_t> bytes = SaveStreamComposer(a, expected).Compose();
        std::string error;
        const auto d = SaveFile::TryDecode(bytes, error);
        // Has to be an ASSERT, since the next line dereferences d; it ends the whole test at the
        // first arrangement that fails to decode. A mere difference in content is reported and the
        // loop goes on.
        ASSERT_TRUE(d.has_value()) << c.name << ": " << error;
        EXPECT_EQ(*d, expected) << c.name;
        // Rewritten in the game's own arrangement, the stream still says the same, and a second
        // rewrite changes nothing.
        const std::vector<std::uint8_t> rewritten = Writer::Write(Reader::Read(bytes));
        // Compares an optional with a record: a failed decode gives an empty optional, which
        // equals no record, so no separate has_value check is needed.
        EXPECT_EQ(SaveFile::TryDecode(rewritten, error), expected) << c.name << ": " << error;
        EXPECT_EQ(Writer::Write(Reader::Read(rewritten)), rewritten) << c.name;
    }
}
