// The exact bytes of a small save, laid out record by record as the binary stream format defines
// them, so that the file the game writes stays the file that every build and every other reader
// of this format expects.
#include <gtest/gtest.h>

#include "SaveFixtures.h"
#include "StreamBytes.h"
#include "persistence/SaveFile.h"

using Mellop::Core::SaveFile;
using Mellop::Core::TrackDifficulty;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Test::StreamBytes;

namespace {

// Record types, member types and primitive types as the format numbers them.
enum : int {
    Header = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ArraySingleString = 17,
};
enum : int { TPrimitive = 0, TString = 1, TSystemClass = 3, TClass = 4, TStringArray = 6 };
enum : int { PBoolean = 1, PInt32 = 8, PSingle = 11 };

const char* const library = "Mellop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const char* const stringList =
    "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";
const char* const songList =
    "System.Collections.Generic.List`1[[Mellop.Core.Save.SongSaveData, Mellop, Version=0.0.0.0, "
    "Culture=neutral, PublicKeyToken=null]]";

PlayerSaveData SmallRecord() {
    PlayerSaveData d;
    d.coins = 7;
    d.unlockedThemeList = std::vector<std::string>{"frog", "Catchable20"};
    d.selectedTheme = 1;
    d.plays = 2;
    d.latencyCompensation = 0.25f;
    d.selectedSong = "ode";
    auto ode = Mellop::Test::Song("ode", "Ode");
    ode.unlocked = true;
    ode.best = 50;
    ode.selected = TrackDifficulty::Normal;
    d.songSaveData = std::vector{ode, Mellop::Test::Song("bells", "Bells")};
    return d;
}

StreamBytes Expected() {
    StreamBytes b;
    b.U8(Header).I32(1).I32(-1).I32(1).I32(0);
    b.U8(BinaryLibrary).I32(2).Text(library);

    // Root #1: member names, member types, additional type information, library, then values.
    b.U8(ClassWithMembersAndTypes).I32(1).Text("Mellop.Core.Save.PlayerSaveData").I32(14);
    for (const char* name : {"coins", "unlockedThemeList", "selectedTheme", "plays", "shownRating",
                             "latencyCompensation", "touchMultiplier", "vibrationEnabled", "seenSongOffer",
                             "receivedEasterGift", "selectedIcon", "selectedSong", "day", "songSaveData"}) {
        b.Text(name);
    }
    for (int t : {TPrimitive, TSystemClass, TPrimitive, TPrimitive, TPrimitive, TPrimitive, TPrimitive,
                  TPrimitive, TPrimitive, TPrimitive, TString, TString, TPrimitive, TSystemClass}) {
        b.U8(t);
    }
    b.U8(PInt32).Text(stringList).U8(PInt32).U8(PInt32).U8(PBoolean).U8(PSingle).U8(PSingle);
    b.U8(PBoolean).U8(PBoolean).U8(PBoolean).U8(PInt32).Text(songList);
    b.I32(2);
    b.I32(7);                                     // coins
    b.U8(MemberReference).I32(3);                 // unlockedThemeList -> #3
    b.I32(1).I32(2).U8(0).F32(0.25f).F32(-1.0f);  // selectedTheme, plays, shownRating, latency, touch
    b.U8(1).U8(0).U8(0);                          // vibrationEnabled, seenSongOffer, receivedEasterGift
    b.U8(ObjectNull);                             // selectedIcon absent
    b.U8(BinaryObjectString).I32(4).Text("ode");  // selectedSong
    b.I32(-1);                                    // day
    b.U8(MemberReference).I32(5);                 // songSaveData -> #5

    // The two lists, in the order they were referenced.
    b.U8(SystemClassWithMembersAndTypes)
        .I32(3)
        .Text(stringList)
        .I32(3)
        .Text("_items")
        .Text("_size")
        .Text("_version");
    b.U8(TStringArray).U8(TPrimitive).U8(TPrimitive).U8(PInt32).U8(PInt32);
    b.U8(MemberReference).I32(6).I32(2).I32(2);
    b.U8(SystemClassWithMembersAndTypes)
        .I32(5)
        .Text(songList)
        .I32(3)
        .Text("_items")
        .Text("_size")
        .Text("_version");
    b.U8(TClass)
        .U8(TPrimitive)
        .U8(TPrimitive)
        .Text("Mellop.Core.Save.SongSaveData[]")
        .I32(2)
        .U8(PInt32)
        .U8(PInt32);
    b.U8(MemberReference).I32(7).I32(2).I32(2);

    // Their arrays: four slots each (the list's capacity), the two spare ones as one null run.
    b.U8(ArraySingleString).I32(6).I32(4);
    b.U8(BinaryObjectString).I32(8).Text("frog");
    b.U8(BinaryObjectString).I32(9).Text("Catchable20");
    b.U8(ObjectNullMultiple256).U8(2);
    b.U8(BinaryArray).I32(7).U8(0).I32(1).I32(4).U8(TClass).Text("Mellop.Core.Save.SongSaveData").I32(2);
    b.U8(MemberReference).I32(10).U8(MemberReference).I32(11).U8(ObjectNullMultiple256).U8(2);

    // First song #10 declares the class; its name is the string #4 met before.
    b.U8(ClassWithMembersAndTypes).I32(10).Text("Mellop.Core.Save.SongSaveData").I32(19);
    for (const char* name :
         {"name", "songName", "unlocked", "unlockedHard", "unlockedComedy", "hasCompletedEasy",
          "hasCompleted", "hasPerfected", "hasPerfectedEasy", "hasCompletedHard", "hasPerfectedHard",
          "hasCompletedComedy", "hasPerfectedComedy", "plays", "best", "bestEasy", "bestHard", "bestComedy",
          "selected"}) {
        b.Text(name);
    }
    b.U8(TString).U8(TString);
    for (int i = 0; i < 16; ++i) {
        b.U8(TPrimitive);
    }
    b.U8(TClass);
    for (int i = 0; i < 11; ++i) {
        b.U8(PBoolean);
    }
    for (int i = 0; i < 5; ++i) {
        b.U8(PInt32);
    }
    b.Text("Mellop.Core.TrackDifficulty").I32(2);
    b.I32(2);
    b.U8(MemberReference).I32(4);
    b.U8(BinaryObjectString).I32(12).Text("Ode");
    b.U8(1);
    for (int i = 0; i < 10; ++i) {
        b.U8(0);
    }
    b.I32(0).I32(50).I32(0).I32(0).I32(0);
    // The difficulty, in place under the negated next id.
    b.U8(ClassWithMembersAndTypes).I32(-13).Text("Mellop.Core.TrackDifficulty").I32(1).Text("value__");
    b.U8(TPrimitive).U8(PInt32).I32(2).I32(1);

    // Second song #11 and its difficulty refer to the declarations of the first.
    b.U8(ClassWithId).I32(11).I32(10);
    b.U8(BinaryObjectString).I32(14).Text("bells");
    b.U8(BinaryObjectString).I32(15).Text("Bells");
    for (int i = 0; i < 11; ++i) {
        b.U8(0);
    }
    b.I32(0).I32(0).I32(0).I32(0).I32(0);
    b.U8(ClassWithId).I32(-16).I32(-13).I32(0);

    b.U8(MessageEnd);
    return b;
}

}  // namespace

TEST(SaveBytes, ASmallRecordIsWrittenExactlyAsLaidOutByHand) {
    const std::vector<std::uint8_t> expected = Expected().bytes;
    const std::vector<std::uint8_t> actual = SaveFile::Encode(SmallRecord());
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i]) << "first difference at byte " << i;
    }
}

TEST(SaveBytes, TheHandLaidBytesReadBackAsTheRecord) {
    std::string error;
    const auto d = SaveFile::TryDecode(Expected().bytes, error);
    ASSERT_TRUE(d.has_value()) << error;
    EXPECT_EQ(*d, SmallRecord());
}
