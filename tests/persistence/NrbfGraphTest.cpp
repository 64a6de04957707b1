// Streams of classes that are not the game's: every primitive type, primitive, rectangular,
// jagged and string arrays, values in place. The reader takes them all, the printout shows them
// (golden file), and the writer's output is a fixed point of reading and writing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "BuildTree.h"
#include "StreamBytes.h"
#include "persistence/NrbfGraphPrinter.h"
#include "persistence/NrbfReader.h"
#include "persistence/NrbfWriter.h"

using namespace Mellop::Core::Nrbf;
using Mellop::Test::StreamBytes;

namespace {

// Builds the stream by hand: header, library, the class with its member names, types and values,
// then the objects its references point to, and the end mark. Primitive values carry no tag of
// their own, so their order and width must match the member table exactly; one byte too many
// shifts everything after it.
StreamBytes AllTypes() {
    StreamBytes b;
    // The first id names the root object, 1, which is the id given to the class below.
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    // Library 3 is named again by the type of the point member, by the class itself and by the
    // nested point.
    b.U8(12).I32(3).Text("Demo, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // Adding a row changes the count, names and types written below, but its value must be added
    // by hand at the same place in the order. Kinds 0 and 7 need a primitive type as well:
    // "shorts" has 7 twice, once for a primitive array and once for Int16 elements.
    const struct {
        const char* name;
        int binaryType;
        int info;  // primitive type, or -1
    } members[] = {
        {"b", 0, 1},      {"u8", 0, 2},     {"c", 0, 3},      {"dec", 0, 5},   {"d", 0, 6},
        {"i16", 0, 7},    {"i32", 0, 8},    {"i64", 0, 9},    {"s8", 0, 10},   {"f", 0, 11},
        {"ts", 0, 12},    {"dt", 0, 13},    {"u16", 0, 14},   {"u32", 0, 15},  {"u64", 0, 16},
        {"text", 1, -1},  {"any", 2, -1},   {"shorts", 7, 7}, {"grid", 2, -1}, {"jagged", 5, -1},
        {"names", 6, -1}, {"point", 4, -1},
    };
    b.U8(5).I32(1).Text("Demo.AllTypes").I32(static_cast<std::int32_t>(std::size(members)));
    // The format stores columns, not rows: first all names, then all kinds, then the extra type
    // information.
    for (const auto& m : members) {
        b.Text(m.name);
    }
    for (const auto& m : members) {
        b.U8(m.binaryType);
    }
    for (const auto& m : members) {
        // A class type adds its name and library, a primitive its type code. The other kinds add
        // nothing, not even a filler, so the reader has to skip them here.
        if (m.binaryType == 4) {
            b.Text("Demo.Point").I32(3);
        } else if (m.info >= 0) {
            b.U8(m.info);
        }
    }
    b.I32(3);
    b.U8(1).U8(200);           // Boolean, Byte
    b.U8(0xC3).U8(0xA9);       // Char: é in UTF-8
    b.Text("-3.14");           // Decimal as text
    // The low half goes first: together the two words are 0x4004000000000000, which is 2.5.
    b.I32(0).I32(0x40040000);  // Double 2.5
    b.U8(0xFE).U8(0xFF);       // Int16 -2
    b.I32(-123456);            // Int32
    b.I32(-1).I32(-1);         // Int64 -1
    b.U8(0x80);                // SByte -128
    b.F32(0.1f);               // Single
    // A tick is 100 nanoseconds, so 600000000 ticks are 60 seconds.
    b.I32(600000000).I32(0);   // TimeSpan: one minute in ticks
    b.I32(0).I32(0x48D5A4B0);  // DateTime, raw
    b.U8(0xFF).U8(0xFF);       // UInt16 65535
    b.I32(-1);                 // UInt32 4294967295
    b.I32(-1).I32(-1);         // UInt64 max
    // The tab and the quotes put characters into the printout that need care there.
    b.U8(6).I32(9).Text("tab\there \"quoted\"");
    // The member is declared as object, so the value brings its own type: the first 8 marks a
    // typed primitive, the second says Int32.
    b.U8(8).U8(8).I32(99);  // an Int32 in an object member
    // Four references, for shorts, grid, jagged and names, to objects that come later in the
    // stream. The reader can resolve them only after it has read those.
    b.U8(9).I32(2).U8(9).I32(3).U8(9).I32(4).U8(9).I32(5);
    // The point is written in place of a reference, under a negative id, with x = 4 and y = -7 as
    // its last two numbers.
    b.U8(5)
        .I32(-6)
        .Text("Demo.Point")
        .I32(2)
        .Text("x")
        .Text("y")
        .U8(0)
        .U8(0)
        .U8(8)
        .U8(8)
        .I32(3)
        .I32(4)
        .I32(-7);
    // Three Int16 values, low byte first: 1, -2 and 32767.
    b.U8(15).I32(2).I32(3).U8(7).U8(1).U8(0).U8(0xFE).U8(0xFF).U8(0xFF).U8(0x7F);
    // A rectangular array of 2 by 3 Int32 values whose indexes start at 1 and 0, so the loop below
    // must supply exactly six values.
    b.U8(7).I32(3).U8(5).I32(2).I32(2).I32(3).I32(1).I32(0).U8(0).U8(8);
    for (int i = 1; i <= 6; ++i) {
        b.I32(i * 10);
    }
    // A jagged array of two Int32 arrays: the first follows in place with the single value 5, the
    // second is null.
    b.U8(7).I32(4).U8(1).I32(1).I32(2).U8(7).U8(8);
    b.U8(15).I32(7).I32(1).U8(8).I32(5).U8(10);
    // Three strings: "a" in place, a reference to string 8, which appears only after this array,
    // and a null.
    b.U8(17).I32(5).I32(3).U8(6).I32(10).Text("a").U8(9).I32(8).U8(10);
    b.U8(6).I32(8).Text("b");
    b.U8(11);
    return b;
}

// Points into the source tree, so an update run rewrites the golden file kept with the tests.
std::filesystem::path Golden(const std::string& name) {
    return Mellop::BuildTree::SourceDir() / "tests" / "persistence" / "golden" / name;
}

}  // namespace

TEST(NrbfGraph, EveryPrimitiveAndArrayKindReadsBack) {
    const Graph g = Reader::Read(AllTypes().bytes);
    const Object& root = *g.Root();
    // std::get throws when the variant holds another type, so the checks below cover the type as
    // well as the value. Signed integers are widened to 64 bits with their sign: the bytes FE FF
    // must give -2, not 65534.
    const auto value = [&](const char* name) { return g.Member(root, name)->primitive.value; };
    EXPECT_EQ(std::get<bool>(value("b")), true);
    EXPECT_EQ(std::get<std::uint64_t>(value("u8")), 200u);
    EXPECT_EQ(std::get<std::string>(value("c")), "\xC3\xA9");
    EXPECT_EQ(std::get<std::string>(value("dec")), "-3.14");
    EXPECT_EQ(std::get<double>(value("d")), 2.5);
    EXPECT_EQ(std::get<std::int64_t>(value("i16")), -2);
    EXPECT_EQ(std::get<std::int64_t>(value("i32")), -123456);
    EXPECT_EQ(std::get<std::int64_t>(value("i64")), -1);
    EXPECT_EQ(std::get<std::int64_t>(value("s8")), -128);
    EXPECT_EQ(std::get<float>(value("f")), 0.1f);
    EXPECT_EQ(std::get<std::int64_t>(value("ts")), 600000000);
    EXPECT_EQ(std::get<std::uint64_t>(value("u16")), 65535u);
    EXPECT_EQ(std::get<std::uint64_t>(value("u32")), 4294967295u);
    EXPECT_EQ(std::get<std::uint64_t>(value("u64")), 18446744073709551615u);
    // The typed value in the object member reads like a plain primitive member.
    EXPECT_EQ(std::get<std::int64_t>(value("any")), 99);
    const Object& grid = *g.Find(3);
    // The length is the total over both dimensions, 2 * 3 = 6; the lower bounds do not change it.
    EXPECT_EQ(grid.length, 6);
    EXPECT_EQ(grid.shape.lowerBounds, (std::vector<std::int32_t>{1, 0}));
    const Object& point = *g.Find(-6);
    EXPECT_TRUE(point.nested);
    EXPECT_EQ(std::get<std::int64_t>(g.Member(point, "y")->primitive.value), -7);
    EXPECT_EQ(g.Find(8)->text, "b");
}

TEST(NrbfGraph, ThePrintoutShowsEveryRecord) {
    const std::string printed = GraphPrinter::Print(Reader::Read(AllTypes().bytes));
    // An update run writes the file first and then compares the printout with itself, so it says
    // nothing about whether the new text is right.
    if (std::getenv("MELLOP_UPDATE_GOLDEN") != nullptr) {
        std::ofstream(Golden("all-types.graph.txt")) << printed;
    }
    std::ifstream in(Golden("all-types.graph.txt"));
    ASSERT_TRUE(in) << "missing golden file; run with MELLOP_UPDATE_GOLDEN=1 to write it";
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(printed, golden.str());
}

TEST(NrbfGraph, TheWritersOutputIsAFixedPointOfReadingAndWriting) {
    // The first output is not compared with the input, since the writer may number objects
    // differently. Only writing its own output again must give the same bytes.
    const std::vector<std::uint8_t> once = Writer::Write(Reader::Read(AllTypes().bytes));
    const std::vector<std::uint8_t> twice = Writer::Write(Reader::Read(once));
    EXPECT_EQ(once, twice);
    // And the rewritten stream says the same: same values, whatever the ids.
    const Graph g = Reader::Read(once);
    EXPECT_EQ(std::get<std::int64_t>(g.Member(*g.Root(), "i32")->primitive.value), -123456);
}

// Streams whose root is not a class: what the runtime writes for an array or a string on its own.
std::vector<std::pair<const char*, StreamBytes>> OtherRoots() {
    StreamBytes header;
    // Shared by the four streams, each of which extends its own copy; the root therefore has id 1
    // in all of them.
    header.U8(0).I32(1).I32(-1).I32(1).I32(0);
    std::vector<std::pair<const char*, StreamBytes>> roots;
    roots.emplace_back("an Int32 array",
                       StreamBytes(header).U8(15).I32(1).I32(3).U8(8).I32(7).I32(8).I32(9).U8(11));
    // Holds "a", a null and a reference back to the first string, so one object fills two places.
    roots.emplace_back(
        "a string array",
        StreamBytes(header).U8(17).I32(1).I32(3).U8(6).I32(2).Text("a").U8(10).U8(9).I32(2).U8(11));
    // The first element refers to a class that comes after the array. The second is a null in its
    // counted form, here with a count of 1. A system class names no library, so its value 4
    // follows the types directly.
    roots.emplace_back("an object array holding a class", StreamBytes(header)
                                                              .U8(16)
                                                              .I32(1)
                                                              .I32(2)
                                                              .U8(9)
                                                              .I32(2)
                                                              .U8(13)
                                                              .U8(1)
                                                              .U8(4)
                                                              .I32(2)
                                                              .Text("System.Version")
                                                              .I32(1)
                                                              .Text("_Major")
                                                              .U8(0)
                                                              .U8(8)
                                                              .I32(4)
                                                              .U8(11));
    // Must stay last and at index 3, as the tests below pick it by position.
    roots.emplace_back("a string", StreamBytes(header).U8(6).I32(1).Text("just text").U8(11));
    return roots;
}

TEST(NrbfGraph, AnArrayOrAStringMayBeTheRoot) {
    for (const auto& [name, stream] : OtherRoots()) {
        const Graph g = Reader::Read(stream.bytes);
        ASSERT_NE(g.Root(), nullptr) << name;
        EXPECT_NE(g.Root()->kind, Object::Kind::Class) << name;
        EXPECT_NE(GraphPrinter::Print(g).find("#1 "), std::string::npos) << name;
        const std::vector<std::uint8_t> once = Writer::Write(g);
        EXPECT_EQ(Writer::Write(Reader::Read(once)), once) << name;
        // Stricter than the check on the large stream: here the printout must be the same before
        // and after rewriting.
        EXPECT_EQ(GraphPrinter::Print(Reader::Read(once)), GraphPrinter::Print(g)) << name;
    }
    const Graph text = Reader::Read(OtherRoots().back().second.bytes);
    EXPECT_EQ(text.Root()->text, "just text");
}

TEST(NrbfGraph, StreamsOneAfterAnotherAreReadOneAtATime) {
    const std::vector<std::pair<const char*, StreamBytes>> roots = OtherRoots();
    StreamBytes file = AllTypes();
    // The length of the first stream is also the offset at which the second begins.
    const std::size_t second = file.bytes.size();
    file.Add(roots[0].second).Add(roots[3].second);
    EXPECT_THROW(Reader::Read(file.bytes), DecodeError);  // one stream and no more, when asked for one
    std::size_t end = 0;
    EXPECT_EQ(Reader::ReadAt(file.bytes, 0, end).Root()->kind, Object::Kind::Class);
    EXPECT_EQ(end, second);
    // The previous end goes in as the start and comes back moved past this stream, so the calls
    // walk through the input.
    EXPECT_EQ(Reader::ReadAt(file.bytes, end, end).Root()->kind, Object::Kind::Array);
    EXPECT_EQ(Reader::ReadAt(file.bytes, end, end).Root()->text, "just text");
    EXPECT_EQ(end, file.bytes.size());
    // A fault in a later stream is told at its offset in the whole input.
    file.bytes.pop_back();
    // Caught by hand because the offset in the exception matters, not just that one is thrown.
    try {
        Reader::ReadAt(file.bytes, second + roots[0].second.bytes.size(), end);
        ADD_FAILURE() << "a stream without its message end was taken";
    } catch (const DecodeError& e) {
        // The removed byte was the end mark, so reading fails where the input stops. Counted from
        // the start of the third stream the offset would be smaller by the two streams before it.
        EXPECT_EQ(e.Offset(), file.bytes.size());
    }
}
