// Streams made to break a reader: lengths and counts far beyond the input, runs past their
// array, nesting without end, ids that clash or dangle. Each is refused with a DecodeError
// that says what was wrong, without a crash, a hang or a huge allocation.
#include <gtest/gtest.h>

#include <iostream>
#include <limits>

#include "PeakMemory.h"
#include "StreamBytes.h"
#include "persistence/NrbfReader.h"

using Mellop::Core::Nrbf::DecodeError;
using Mellop::Core::Nrbf::Reader;
using Mellop::Test::StreamBytes;

namespace {

StreamBytes Header() {
    StreamBytes b;
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    return b;
}

// A root of class "R" (a system class, so no library) with one member of the given kind.
StreamBytes Root(int binaryType, int extra = -1) {
    StreamBytes b = Header();
    b.U8(4).I32(1).Text("R").I32(1).Text("m").U8(binaryType);
    if (extra >= 0) {
        b.U8(extra);
    }
    return b;
}

StreamBytes RootWithObjectMember() {
    return Root(2);
}

struct Case {
    const char* name;
    StreamBytes bytes;
    const char* expected;  // part of the error message
};

std::vector<Case> Cases() {
    std::vector<Case> cases;
    cases.push_back({"empty input", StreamBytes{}, "ends early"});
    cases.push_back({"not a header", StreamBytes{}.U8(5).I32(1), "does not start with a header"});
    cases.push_back(
        {"version 2.0", StreamBytes{}.U8(0).I32(1).I32(-1).I32(2).I32(0), "unsupported stream version"});
    cases.push_back({"header only", Header(), "ends early"});
    cases.push_back({"string longer than the input",
                     Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07),
                     "runs past the end"});
    cases.push_back({"string length over 31 bits",
                     Header().U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x08),
                     "does not fit in 31 bits"});
    cases.push_back({"string that is not UTF-8", Header().U8(6).I32(1).Text("\xC3\x28"), "not valid UTF-8"});
    cases.push_back({"overlong UTF-8", Header().U8(6).I32(1).Text("\xC0\xAF"), "not valid UTF-8"});
    cases.push_back({"member count of two billion", Header().U8(4).I32(1).Text("R").I32(2000000000).Text("m"),
                     "member count"});
    cases.push_back({"negative member count", Header().U8(4).I32(1).Text("R").I32(-1), "member count"});
    cases.push_back({"primitive array of two billion", Header().U8(15).I32(2).I32(2000000000).U8(8).I32(5),
                     "array length"});
    cases.push_back({"negative array length", Header().U8(16).I32(2).I32(-4), "negative length"});
    cases.push_back({"array of rank 33", Header().U8(7).I32(2).U8(2).I32(33), "rank"});
    cases.push_back({"single array of rank 2", Header().U8(7).I32(2).U8(0).I32(2).I32(1).I32(1), "rank"});
    cases.push_back({"dimensions whose product overflows",
                     Header().U8(7).I32(2).U8(2).I32(3).I32(65536).I32(65536).I32(2).U8(2),
                     "more than 2^31 - 1"});
    cases.push_back({"unknown array type", Header().U8(7).I32(2).U8(6), "unknown array type"});
    cases.push_back({"null run past the end of its array",
                     Header().U8(16).I32(2).I32(4).U8(14).I32(0x7FFFFFFF), "null run goes past"});
    cases.push_back(
        {"short null run past the end", Header().U8(16).I32(2).I32(4).U8(13).U8(5), "null run goes past"});
    cases.push_back({"null run of zero", Header().U8(16).I32(2).I32(4).U8(13).U8(0), "null run of 0"});
    cases.push_back({"null run as a member value", RootWithObjectMember().U8(13).U8(2), "outside an array"});
    cases.push_back({"unknown member type", Root(8), "unknown member type"});
    cases.push_back({"primitive type 4", Root(0, 4), "unknown primitive type"});
    cases.push_back({"primitive type Null", Root(0, 17), "unknown primitive type"});
    cases.push_back({"primitive type String", Root(0, 18), "unknown primitive type"});
    cases.push_back(
        {"typed member of type String", RootWithObjectMember().U8(8).U8(18), "unknown primitive type"});
    cases.push_back({"a Boolean of 2", Root(0, 1).U8(2), "neither 0 nor 1"});
    cases.push_back({"ClassWithId naming nothing", Header().U8(1).I32(1).I32(7), "no earlier class record"});
    cases.push_back({"object id 0", Header().U8(6).I32(0).Text("x"), "id 0"});
    cases.push_back(
        {"one id twice", Header().U8(6).I32(2).Text("x").U8(6).I32(2).Text("y"), "appears twice"});
    cases.push_back(
        {"one library id twice", Header().U8(12).I32(2).Text("L").U8(12).I32(2).Text("M"), "declared twice"});
    cases.push_back({"a reference to nothing", RootWithObjectMember().U8(9).I32(42).U8(11), "never defines"});
    cases.push_back(
        {"a library never declared", Header().U8(5).I32(1).Text("R").I32(0).I32(9).U8(11), "never declared"});
    cases.push_back({"no root", Header().U8(6).I32(2).Text("x").U8(11), "root object 1 is missing"});
    cases.push_back({"bytes after the end", Root(0, 8).I32(3).U8(11).U8(0), "bytes follow the message end"});
    cases.push_back({"a method call", Header().U8(21), "cannot stand at the top level"});
    cases.push_back(
        {"a primitive at the top level", Header().U8(8).U8(8).I32(1), "cannot stand at the top level"});
    cases.push_back({"a header as a value", RootWithObjectMember().U8(0), "cannot stand for a value"});
    cases.push_back({"no message end", Root(0, 8).I32(3), "ends early"});

    // Records in place inside records, far deeper than any save: refused at the nesting limit,
    // long before the reader's own stack would matter.
    StreamBytes deep = RootWithObjectMember();
    for (int i = 2; i < 100000; ++i) {
        deep.U8(1).I32(i).I32(1);  // ClassWithId reusing the root's member list, in place
    }
    cases.push_back({"records nested a hundred thousand deep", deep, "nest more than 64 deep"});
    return cases;
}

}  // namespace

TEST(NrbfHostileInput, EveryBrokenStreamIsRefusedWithItsReason) {
    for (const Case& c : Cases()) {
        try {
            Reader::Read(c.bytes.bytes);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.name << ": " << e.what();
            EXPECT_LE(e.Offset(), c.bytes.bytes.size()) << c.name;
        }
    }
}

TEST(NrbfHostileInput, AHugeArrayOfNullsCostsNothing) {
    // Two billion slots in five bytes are legal; they are kept as one run, not as slots.
    StreamBytes b = RootWithObjectMember();
    b.U8(9).I32(2);
    b.U8(16).I32(2).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF);
    b.U8(11);
    const auto g = Reader::Read(b.bytes);
    const auto* array = g.Find(2);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->length, 0x7FFFFFFF);
    ASSERT_EQ(array->slots.size(), 1u);
    EXPECT_EQ(array->slots[0].count, 0x7FFFFFFF);
}

// Well-formed streams whose few bytes each become far more memory: a null record or a Boolean an
// array slot, an empty name a string object, a member name a string.
std::vector<Case> MemoryBombs(int count) {
    std::vector<Case> cases;
    StreamBytes bools = Header().U8(2).I32(1).Text("R").I32(0).U8(15).I32(2).I32(count).U8(1);
    bools.bytes.resize(bools.bytes.size() + static_cast<std::size_t>(count), 1);
    cases.push_back({"Booleans in a primitive array", bools.U8(11), ""});
    StreamBytes names = Header().U8(2).I32(1).Text("R").I32(count);
    for (int i = 0; i < count; ++i) {
        names.Text("");
    }
    for (int i = 0; i < count; ++i) {
        names.U8(10);
    }
    cases.push_back({"a class of empty member names", names.U8(11), ""});
    StreamBytes strings = Header().U8(2).I32(1).Text("R").I32(0);
    for (int i = 0; i < count; ++i) {
        strings.U8(6).I32(i + 2).Text("");
    }
    cases.push_back({"empty strings", strings.U8(11), ""});
    return cases;
}

TEST(NrbfHostileInput, WhatDecodingMayAllocateIsBoundedByTheInputAndACap) {
    constexpr std::size_t cap = 1 << 20;
    constexpr int count = 50000;
    std::vector<Case> cases = MemoryBombs(count);
    cases.push_back({"null records in an object array", Mellop::Test::NullRecordStream(count), ""});
    for (const Case& c : cases) {
        try {
            Reader::Read(c.bytes.bytes, cap);
            ADD_FAILURE() << c.name << ": accepted";
        } catch (const DecodeError& e) {
            EXPECT_NE(std::string(e.what()).find("bytes of memory"), std::string::npos)
                << c.name << ": " << e.what();
        }
        // Without the cap the stream decodes: no byte of it becomes more than the reader allows
        // for a byte of input.
        EXPECT_NO_THROW(Reader::Read(c.bytes.bytes, std::numeric_limits<std::size_t>::max())) << c.name;
    }
    EXPECT_EQ(Reader::AllocationLimit(1000, cap), 1000 * Reader::allocationPerInputByte);
    EXPECT_EQ(Reader::AllocationLimit(std::size_t{16} << 20, cap), cap);
}

TEST(NrbfHostileInput, SixteenMegabytesOfNullRecordsAreRefusedWithinTheCap) {
    // Each one-byte record would be an array slot: 1.2 GB for the whole stream without a bound.
    const std::vector<std::uint8_t> bytes = Mellop::Test::NullRecordStream(std::size_t{16} << 20).bytes;
    const Mellop::Test::PeakMemory memory;
    EXPECT_THROW(Reader::Read(bytes), DecodeError);
    if (memory.available()) {
        EXPECT_LT(memory.GrowthKiB(), 50 * 1024);
        std::cout << "[ info     ] 16 MB of null records refused with " << memory.GrowthKiB()
                  << " kB more memory at peak\n";
    }
}
