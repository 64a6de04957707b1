// Well-formed streams that are not saves of this game, or saves with a value no record can
// hold: refused whole, with the member at fault named, rather than loaded in part.
#include <gtest/gtest.h>

#include <cmath>

#include "SaveFixtures.h"
#include "persistence/NrbfWriter.h"
#include "persistence/SaveFile.h"
#include "persistence/SaveGraph.h"
#include "platform/Log.h"

using Mellop::Core::SaveFile;
using Mellop::Core::SaveGraph;
using Mellop::Core::Save::PlayerSaveData;
using Mellop::Platform::LogCapture;
using Mellop::Platform::LogLevel;
using namespace Mellop::Core::Nrbf;

namespace {

// The graph keeps its objects by id, and at() throws if the root's id is not among them.
Object& Root(Graph& g) {
    return g.objects.at(g.rootId);
}

// Names are kept in the layout and values in the object, in the same order, so the index of a name
// is the index of its value. The result refers into the object, so callers can overwrite the
// member in place. A name that the layout does not have throws, which exposes a mistyped case.
Value& MemberOf(Graph& g, Object& o, const std::string& name) {
    const ClassLayout& layout = g.layouts[o.layout];
    for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
        if (layout.memberNames[i] == name) {
            return o.members[i];
        }
    }
    throw std::logic_error("no member " + name);
}

// Follows a reference. The value must hold the id of an object in the graph, or at() throws.
Object& Target(Graph& g, Value& v) {
    return g.objects.at(v.objectId);
}

// Walks from the root to the list object, to the array in its _items and then to slot 0, which is
// "ode-to-joy" in FullRecord.
Object& FirstSong(Graph& g) {
    Object& list = Target(g, MemberOf(g, Root(g), "songSaveData"));
    Object& array = Target(g, MemberOf(g, list, "_items"));
    return Target(g, array.slots[0].value);
}

// Objects name their layout by index, so editing it in place would change each object that uses
// the same one. The change goes into a copy added at the end, and only this object is pointed at
// it. Earlier indexes stay valid.
void ChangeLayoutOf(Graph& g, Object& o, const std::function<void(ClassLayout&)>& change) {
    ClassLayout copy = g.layouts[o.layout];
    change(copy);
    g.layouts.push_back(copy);
    o.layout = g.layouts.size() - 1;
}

// One way to spoil a good graph. The damage is done in place, and expected is a fragment of the
// error message, not the whole of it.
struct Case {
    const char* name;
    std::function<void(Graph&)> damage;
    const char* expected;
};

}  // namespace

TEST(SaveShape, StreamsThatAreNoSaveOfThisGameAreRefused) {
    const Case cases[] = {
        {"root of another class",
         [](Graph& g) { ChangeLayoutOf(g, Root(g), [](ClassLayout& l) { l.name = "Other.Root"; }); },
         "of class Other.Root"},
        {"a member missing",
         [](Graph& g) { ChangeLayoutOf(g, Root(g), [](ClassLayout& l) { l.memberNames[0] = "money"; }); },
         "lacks the member coins"},
        {"coins of another type",
         [](Graph& g) {
             // The declared type in the layout and the type stored with the value change together,
             // so that the stream agrees with itself and only the record's expectation is broken.
             // The coins are member 0.
             ChangeLayoutOf(g, Root(g),
                            [](ClassLayout& l) { (*l.memberTypes)[0].primitive = PrimitiveType::Int64; });
             MemberOf(g, Root(g), "coins").primitive.type = PrimitiveType::Int64;
         },
         "coins of Mellop.Core.Save.PlayerSaveData is not a Int32"},
        {"a string member holding a list",
         [](Graph& g) { MemberOf(g, Root(g), "selectedSong") = MemberOf(g, Root(g), "songSaveData"); },
         "selectedSong is not a string"},
        {"a list member holding a string",
         [](Graph& g) { MemberOf(g, Root(g), "songSaveData") = MemberOf(g, FirstSong(g), "name"); },
         "songSaveData is not a list"},
        {"_size beyond the array",
         [](Graph& g) {
             Object& list = Target(g, MemberOf(g, Root(g), "unlockedThemeList"));
             // Three themes lie in an array of 4, so 5 is the first count that no longer fits.
             MemberOf(g, list, "_size").primitive.value = std::int64_t{5};
         },
         "claims 5 entries in an array of 4"},
        {"negative _size",
         [](Graph& g) {
             Object& list = Target(g, MemberOf(g, Root(g), "songSaveData"));
             MemberOf(g, list, "_size").primitive.value = std::int64_t{-1};
         },
         "claims -1 entries"},
        {"a null inside _size",
         [](Graph& g) {
             Object& list = Target(g, MemberOf(g, Root(g), "unlockedThemeList"));
             // 4 does fit the array, but its last slot is spare and null, so the count now takes
             // in an entry that is not there.
             MemberOf(g, list, "_size").primitive.value = std::int64_t{4};
         },
         "holds a null entry"},
        {"a theme name that is a number",
         [](Graph& g) {
             Object& list = Target(g, MemberOf(g, Root(g), "unlockedThemeList"));
             Object& array = Target(g, MemberOf(g, list, "_items"));
             // A string array cannot hold a number, so the kind of record and the element type are
             // changed before the number goes into slot 0.
             array.record = RecordType::ArraySingleObject;
             array.shape.elementType = MemberType{};
             array.slots[0].value = Value::Of(Primitive::Int32(3));
         },
         "an unlocked theme is not a string"},
        {"a song entry of another class",
         [](Graph& g) {
             ChangeLayoutOf(g, FirstSong(g), [](ClassLayout& l) { l.name = "Mellop.Core.Save.Song"; });
         },
         "a song entry is of class Mellop.Core.Save.Song"},
        {"a difficulty outside the four",
         [](Graph& g) {
             Object& difficulty = Target(g, MemberOf(g, FirstSong(g), "selected"));
             // A difficulty is stored as an object with a single member that holds the number. 4
             // is a valid Int32 but none of the four difficulties.
             difficulty.members[0].primitive.value = std::int64_t{4};
         },
         "has the difficulty 4"},
        {"a difficulty that is a plain number",
         [](Graph& g) {
             // The selection is the last member, so back() is its declared type. It is changed
             // first, so that the plain number on the next line agrees with the layout.
             ChangeLayoutOf(g, FirstSong(g), [](ClassLayout& l) { l.memberTypes->back() = MemberType{}; });
             MemberOf(g, FirstSong(g), "selected") = Value::Of(Primitive::Int32(1));
         },
         "member selected is not an object of class Mellop.Core.TrackDifficulty"},
        {"the list's array missing",
         [](Graph& g) {
             Object& list = Target(g, MemberOf(g, Root(g), "songSaveData"));
             // The list object itself stays valid and keeps its _size. Only the reference to its
             // array becomes null.
             MemberOf(g, list, "_items") = Value::Null();
         },
         "no single-dimension array behind it"},
    };
    for (const Case& c : cases) {
        // A fresh graph for each case, so that one case's damage does not carry over to the next.
        Graph g = SaveGraph::ToGraph(Mellop::Test::FullRecord());
        c.damage(g);
        std::string error;
        // The damaged graph is written out and read back as bytes, so the refusal comes from the
        // same path that a file's contents take.
        EXPECT_FALSE(SaveFile::TryDecode(Writer::Write(g), error).has_value()) << c.name;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST(SaveShape, ANullSongNameReadsBackEmpty) {
    Graph g = SaveGraph::ToGraph(Mellop::Test::FullRecord());
    // This song had the name "Ode to Joy", so an empty result can only come from the null. Unlike
    // selectedSong, a song's name does not keep null and empty apart.
    MemberOf(g, FirstSong(g), "songName") = Value::Null();
    std::string error;
    const auto d = SaveFile::TryDecode(Writer::Write(g), error);
    ASSERT_TRUE(d.has_value()) << error;
    EXPECT_EQ((*d->songSaveData)[0].songName, "");
}

TEST(SaveShape, ANumberMemberThatIsNoNumberReadsAsItsDefaultAndIsNeverWritten) {
    // Valid values of the format, but no sensitivity or latency: each reads as the member's value
    // on construction, with one logged error, and the rest of the save is kept.
    const PlayerSaveData defaults;
    // The pointer to member lets one loop body set and compare either field. The member's name
    // finds the same field in the graph and in the log.
    const struct {
        const char* member;
        float value;
        float PlayerSaveData::*field;
    } cases[] = {
        {"touchMultiplier", std::nanf(""), &PlayerSaveData::touchMultiplier},
        {"touchMultiplier", -std::nanf(""), &PlayerSaveData::touchMultiplier},
        {"touchMultiplier", INFINITY, &PlayerSaveData::touchMultiplier},
        {"latencyCompensation", std::nanf(""), &PlayerSaveData::latencyCompensation},
        {"latencyCompensation", -INFINITY, &PlayerSaveData::latencyCompensation},
    };
    for (const auto& c : cases) {
        PlayerSaveData expected = Mellop::Test::FullRecord();
        // Only the field under test falls back to its default. The other values must come through
        // as they were. A NaN that slipped through would fail the comparison, as it does not even
        // equal itself.
        expected.*c.field = defaults.*c.field;
        Graph g = SaveGraph::ToGraph(Mellop::Test::FullRecord());
        // The value is put into the graph directly, because encoding a record that holds it would
        // already replace it.
        MemberOf(g, Root(g), c.member).primitive.value = c.value;
        LogCapture log;
        std::string error;
        EXPECT_EQ(SaveFile::TryDecode(Writer::Write(g), error), expected)
            << c.member << " " << c.value << error;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << c.member << " " << c.value;
        EXPECT_EQ(log.Count(c.member), 1) << c.member << " " << c.value;

        // A record holding one writes the default in its place.
        PlayerSaveData record = Mellop::Test::FullRecord();
        record.*c.field = c.value;
        LogCapture writing;
        // Both encodings run while the second capture is active, so the count of 1 below also
        // shows that the record with the default logs nothing for this member.
        EXPECT_EQ(SaveFile::Encode(record), SaveFile::Encode(expected)) << c.member << " " << c.value;
        EXPECT_EQ(writing.Count(c.member), 1) << c.member << " " << c.value;
    }
}
