#pragma once
// The decoded object graph of one [MS-NRBF] stream, whatever its classes.
//
// Every object of the stream (class instance, string, array) is kept once, by its object id,
// whether the stream wrote it in place inside another record or as a record of its own; member
// values and array elements point at objects by id. The graph is what the reader produces and
// what the writer consumes (the writer renumbers the ids in its own order, so a graph built by
// hand may use any distinct ids). Invariant of a graph from the reader: every id a value points
// at exists in `objects`, every library id a class names exists in `libraries`, and the root
// exists (a class, an array or a string).
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "persistence/NrbfTypes.h"

namespace Mellop::Core::Nrbf {

// One primitive value with its type. Booleans hold bool; the signed integers, TimeSpan and
// DateTime (its raw 64 bits) hold int64; the unsigned integers hold uint64; Single holds float;
// Double holds double; Char and Decimal hold their text.
struct Primitive {
    PrimitiveType type = PrimitiveType::Int32;
    std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string> value = std::int64_t{0};

    static Primitive Int32(std::int32_t v) { return {PrimitiveType::Int32, std::int64_t{v}}; }
    static Primitive Boolean(bool v) { return {PrimitiveType::Boolean, v}; }
    static Primitive Single(float v) { return {PrimitiveType::Single, v}; }

    bool operator==(const Primitive&) const = default;
};

// How a member or an array's elements are declared. `primitive` is set for Primitive and
// PrimitiveArray; `className` for SystemClass and Class; `libraryId` for Class only.
struct MemberType {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;
    std::string className;
    std::int32_t libraryId = 0;

    static MemberType OfPrimitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, 0}; }
    static MemberType OfString() { return {BinaryType::String, PrimitiveType::None, {}, 0}; }
    static MemberType OfSystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), 0};
    }
    static MemberType OfClass(std::string name, std::int32_t library) {
        return {BinaryType::Class, PrimitiveType::None, std::move(name), library};
    }

    bool operator==(const MemberType&) const = default;
};

// The member list of a class as a stream declares it. A record without member types
// (ClassWithMembers, SystemClassWithMembers) leaves `memberTypes` empty.
struct ClassLayout {
    std::string name;
    std::optional<std::int32_t> libraryId;  // none: a system class (from the runtime's own library)
    std::vector<std::string> memberNames;
    std::optional<std::vector<MemberType>> memberTypes;

    bool operator==(const ClassLayout&) const = default;
};

// A member value or an array element: null, a primitive in place, or a pointer to an object.
struct Value {
    enum class Kind { Null, Primitive, Object };
    Kind kind = Kind::Null;
    Primitive primitive;
    std::int32_t objectId = 0;
    // The object's record stood right here in the stream (a string or value written in place),
    // rather than a reference to it; kept so that a printout can show the stream as it was.
    bool inPlace = false;

    static Value Null() { return {}; }
    static Value Of(Primitive p) { return {Kind::Primitive, std::move(p), 0, false}; }
    static Value Ref(std::int32_t id) { return {Kind::Object, {}, id, false}; }
};

// A run of array slots: one value, or `count` consecutive nulls (a null run), so that a few
// bytes claiming a huge empty array never make a huge allocation.
struct ArraySlot {
    Value value;
    std::int32_t count = 1;  // > 1 only for a run of nulls
};

struct ArrayShape {
    BinaryArrayType arrayType = BinaryArrayType::Single;
    std::vector<std::int32_t> lengths;      // one per dimension
    std::vector<std::int32_t> lowerBounds;  // one per dimension, all 0 unless an offset array
    MemberType elementType;
};

struct Object {
    enum class Kind { String, Class, Array };
    std::int32_t id = 0;
    Kind kind = Kind::Class;
    RecordType record = RecordType::ClassWithMembersAndTypes;  // the record it was read from
    // Written in place inside another record (a value such as an enumeration); the writer writes
    // such class objects in place again, under a negative id.
    bool nested = false;

    std::string text;  // String

    std::size_t layout = 0;       // Class: index into Graph::layouts
    std::int32_t metadataId = 0;  // Class read from a ClassWithId record: the id it named
    std::vector<Value> members;   // Class: one per layout member, in layout order

    ArrayShape shape;              // Array
    std::int64_t length = 0;       // Array: number of slots (product of the lengths)
    std::vector<ArraySlot> slots;  // Array: covers exactly `length` slots

    // Calls `visit` on each of the first `count` elements of an array, null runs expanded, until
    // it returns false. False when the array holds fewer elements or `visit` stopped it.
    bool VisitElements(std::int64_t count, const std::function<bool(const Value&)>& visit) const;
};

struct Graph {
    std::int32_t rootId = 1;
    std::int32_t headerId = -1;
    std::map<std::int32_t, std::string> libraries;
    std::vector<ClassLayout> layouts;
    std::map<std::int32_t, Object> objects;
    // Object ids in the order their records appeared (top-level and in place alike).
    std::vector<std::int32_t> order;

    const Object* Find(std::int32_t id) const;
    const Object* Root() const { return Find(rootId); }
    const ClassLayout& LayoutOf(const Object& o) const { return layouts.at(o.layout); }
    // The value of a class object's member by name (the first of that name), or none.
    const Value* Member(const Object& o, std::string_view name) const;
};

}  // namespace Mellop::Core::Nrbf
