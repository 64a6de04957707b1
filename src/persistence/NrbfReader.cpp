/*
 * Decodes one stream in a single forward pass and checks its links only once the end is reached.
 * ReadAt builds a Decoder, whose Run takes the header and then hands each record to a method
 * chosen by its type byte. ReadClass and ReadArray get their non-primitive contents from
 * ReadValueRecord, which calls back into them for records written in place, so nesting in the
 * input becomes recursion here. Values hold object ids rather than pointers, which lets a
 * reference come before its object. These methods share the cursor, the allocation count, the
 * growing graph and a table of declared class layouts.
 */
#include "persistence/NrbfReader.h"

#include <algorithm>
#include <limits>
#include <new>

#include "persistence/NrbfAllocation.h"
#include "persistence/NrbfCursor.h"

namespace Mellop::Core::Nrbf {
namespace {

// The highest rank the runtime allows an array.
constexpr std::int32_t maxRank = 32;

// Holds the state of a single decoding. Run moves the graph out at the end, so a Decoder serves
// one stream and is not run again.
class Decoder {
public:
    // The subtractions need start <= bytes.size(), or they would wrap round to a huge size; ReadAt
    // checks that before it builds a Decoder.
    Decoder(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t allocationCap)
        : in_(bytes, start),
          start_(start),
          memory_(in_, Reader::AllocationLimit(bytes.size() - start, allocationCap), bytes.size() - start) {}

    // After a successful Run this is the offset just past the message end, which ReadAt gives its
    // caller.
    std::size_t Offset() const { return in_.Offset(); }

    Graph Run() {
        ReadHeader();
        for (;;) {
            // The offset is taken before the type byte is read, so that an error about the type
            // points at that byte. The methods called below start after it and step back by one to
            // name the same place.
            const std::size_t at = in_.Offset();
            const auto type = static_cast<RecordType>(in_.U8());
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ReadLibrary();
            } else if (IsClass(type)) {
                ReadClass(type, 0, false);
            } else if (type == RecordType::BinaryObjectString) {
                ReadString(false);
            } else if (IsArray(type)) {
                ReadArray(type, 0, false);
            } else {
                Cursor::FailAt(at, "record type " + std::to_string(static_cast<int>(type)) +
                                       " cannot stand at the top level");
            }
        }
        // Waits for the message end because a root, a referenced object or a library may be
        // defined by the very last record.
        Validate();
        return std::move(g_);
    }

private:
    static bool IsClass(RecordType t) {
        // Relies on the five class record types having adjacent values, 1 to 5. The array types
        // are not adjacent to BinaryArray, so IsArray lists them.
        return t >= RecordType::ClassWithId && t <= RecordType::ClassWithMembersAndTypes;
    }
    static bool IsArray(RecordType t) {
        return t == RecordType::BinaryArray || t == RecordType::ArraySinglePrimitive ||
               t == RecordType::ArraySingleObject || t == RecordType::ArraySingleString;
    }

    void ReadHeader() {
        if (static_cast<RecordType>(in_.U8()) != RecordType::SerializedStreamHeader) {
            Cursor::FailAt(start_, "the stream does not start with a header record");
        }
        // The root id is only stored at this point, since its object has not been read yet;
        // Validate checks that it turned up.
        g_.rootId = in_.I32();
        g_.headerId = in_.I32();
        const std::int32_t major = in_.I32();
        const std::int32_t minor = in_.I32();
        if (major != 1 || minor != 0) {
            in_.Fail("unsupported stream version " + std::to_string(major) + "." + std::to_string(minor));
        }
    }

    void ReadLibrary() {
        const std::size_t at = in_.Offset();
        const std::int32_t id = in_.I32();
        std::string name = in_.LengthPrefixedString();
        // The map node and the name are charged before the library enters the graph, so a stream
        // over its limit stops before the table grows.
        memory_.ChargeNode(g_.libraries);
        memory_.Charge(name);
        if (!g_.libraries.emplace(id, std::move(name)).second) {
            Cursor::FailAt(at, "library id " + std::to_string(id) + " is declared twice");
        }
    }

    // Reads whatever follows a type code: a primitive code, a class name, or a class name and
    // library id. It must consume exactly those bytes, since the next field starts right after
    // them.
    MemberType ReadAdditionalInfo(BinaryType binaryType) {
        MemberType t;
        t.binaryType = binaryType;
        switch (binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                t.primitive = in_.PrimitiveTypeCode();
                break;
            case BinaryType::SystemClass:
                t.className = in_.LengthPrefixedString();
                memory_.Charge(t.className);
                break;
            case BinaryType::Class:
                t.className = in_.LengthPrefixedString();
                memory_.Charge(t.className);
                t.libraryId = in_.I32();
                break;
            default:
                // The remaining kinds (String, Object, ObjectArray, StringArray) are complete in
                // their one-byte code, so nothing is read for them.
                break;
        }
        return t;
    }

    // A primitive value; a Decimal's text is charged (a Char is a few bytes in place).
    Primitive ReadPrimitive(PrimitiveType type) {
        Primitive p = in_.PrimitiveValue(type);
        if (type == PrimitiveType::Decimal) {
            memory_.Charge(std::get<std::string>(p.value));
        }
        return p;
    }

    // Registers an object under its id before its contents are read, so g_.order lists a container
    // ahead of the records nested in it. Callers keep the returned reference while nested records
    // add further objects, so the map must not move its entries. Id 0 and repeated ids are
    // refused; negative ids are accepted.
    Object& NewObject(std::int32_t id, Object::Kind kind, RecordType record, bool nested, std::size_t at) {
        if (id == 0) {
            Cursor::FailAt(at, "an object has id 0");
        }
        memory_.ChargeNode(g_.objects);
        memory_.Append(g_.order, id);
        auto [it, added] = g_.objects.try_emplace(id);
        if (!added) {
            Cursor::FailAt(at, "object id " + std::to_string(id) + " appears twice");
        }
        Object& o = it->second;
        o.id = id;
        o.kind = kind;
        o.record = record;
        o.nested = nested;
        return o;
    }

    // A count read from the stream that is about to size something of at least `unit` bytes
    // per entry; refused unless that many bytes remain.
    std::int32_t Count(std::int32_t n, std::size_t unit, const char* what, std::size_t at) const {
        // The product is taken in 64 bits, where a 31-bit count times a small unit cannot
        // overflow. For example, 10 entries of 4 bytes need 40 bytes, so with 39 remaining the
        // count is refused.
        if (n < 0 || static_cast<std::uint64_t>(n) * unit > in_.Remaining()) {
            Cursor::FailAt(
                at, std::string(what) + " " + std::to_string(n) + " does not fit in the rest of the stream");
        }
        return n;
    }

    std::int32_t ReadString(bool nested) {
        // The caller has already consumed the type byte, so one back is where this record starts.
        const std::size_t at = in_.Offset() - 1;
        const std::int32_t id = in_.I32();
        std::string text = in_.LengthPrefixedString();
        memory_.Charge(text);
        NewObject(id, Object::Kind::String, RecordType::BinaryObjectString, nested, at).text =
            std::move(text);
        return id;
    }

    // Gets a layout, either from an earlier record or by reading a new one, then reads one value
    // per member name in that layout's order. The object is registered between the two steps, and
    // its members are attached at the end.
    std::int32_t ReadClass(RecordType type, int depth, bool nested) {
        const std::size_t at = in_.Offset() - 1;
        const std::int32_t id = in_.I32();
        std::size_t layoutIndex = 0;
        std::int32_t metadataId = 0;
        if (type == RecordType::ClassWithId) {
            metadataId = in_.I32();
            // Only records that declared a member list are in metadata_. A ClassWithId must
            // therefore name the declaring record itself, not another ClassWithId that used the
            // same layout.
            const auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) {
                Cursor::FailAt(at, "ClassWithId names metadata id " + std::to_string(metadataId) +
                                       ", which no earlier class record declares");
            }
            layoutIndex = it->second;
        } else {
            layoutIndex = ReadLayout(type, at);
        }
        Object& o = NewObject(id, Object::Kind::Class, type, nested, at);
        o.layout = layoutIndex;
        o.metadataId = metadataId;
        // The layout is registered before any member is read, because a member may hold another
        // object of the same class. If record 7 declares a class and its first member is a
        // ClassWithId naming 7, the lookup has to succeed while record 7 is still being read.
        if (type != RecordType::ClassWithId) {
            memory_.ChargeNode(metadata_);
            metadata_[id] = layoutIndex;
        }
        // For a ClassWithId the count comes from an earlier record, so it was never compared with
        // the bytes left here. Without the check below, a nine-byte record could reserve room for
        // a long member list again and again.
        const std::size_t count = g_.layouts[layoutIndex].memberNames.size();
        // Every member value takes at least one byte.
        Count(static_cast<std::int32_t>(count), 1, "member count", at);
        std::vector<Value> members;
        memory_.Reserve(members, count);
        for (std::size_t i = 0; i < count; ++i) {
            // Looked up afresh for each member: reading a member may add layouts and move the table.
            const std::optional<std::vector<MemberType>>& types = g_.layouts[layoutIndex].memberTypes;
            // A member declared primitive is a bare value with no record type byte in front.
            // Anything else, including every member of a class without member types, is a full
            // record.
            if (types && (*types)[i].binaryType == BinaryType::Primitive) {
                const PrimitiveType primitive = (*types)[i].primitive;
                members.push_back(Value::Of(ReadPrimitive(primitive)));
            } else {
                // Passing nullptr makes a null run an error here: a run fills several array
                // elements, but a member is just one value.
                members.push_back(ReadValueRecord(depth + 1, nullptr));
            }
        }
        o.members = std::move(members);
        return id;
    }

    // Reads the class name, the member names, the optional types and the optional library id, in
    // stream order. It returns an index rather than a pointer because g_.layouts can move when it
    // grows.
    std::size_t ReadLayout(RecordType type, std::size_t at) {
        ClassLayout layout;
        layout.name = in_.LengthPrefixedString();
        memory_.Charge(layout.name);
        // A member name takes at least its one length byte.
        const std::int32_t count = Count(in_.I32(), 1, "member count", at);
        memory_.Reserve(layout.memberNames, static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            layout.memberNames.push_back(in_.LengthPrefixedString());
            memory_.Charge(layout.memberNames.back());
        }
        if (type == RecordType::SystemClassWithMembersAndTypes ||
            type == RecordType::ClassWithMembersAndTypes) {
            // Checked a second time because the names have used up bytes since the first check,
            // and each member still needs a one-byte type code.
            Count(count, 1, "member count", at);
            std::vector<BinaryType> kinds;
            memory_.Reserve(kinds, static_cast<std::size_t>(count));
            // All type codes come first and all the additional information after them, so two
            // loops are needed. With a primitive and a system class member the stream holds both
            // codes, then the primitive's type, then the class name.
            for (std::int32_t i = 0; i < count; ++i) {
                kinds.push_back(in_.BinaryTypeCode());
            }
            std::vector<MemberType> types;
            memory_.Reserve(types, kinds.size());
            for (BinaryType kind : kinds) {
                types.push_back(ReadAdditionalInfo(kind));
            }
            layout.memberTypes = std::move(types);
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            layout.libraryId = in_.I32();
        }
        memory_.Append(g_.layouts, std::move(layout));
        return g_.layouts.size() - 1;
    }

    // Reads the shape first, from either the general record or one of the three short ones, then
    // the elements into slots. A slot holds one value or a whole run of nulls, so there can be far
    // fewer slots than elements.
    std::int32_t ReadArray(RecordType type, int depth, bool nested) {
        const std::size_t at = in_.Offset() - 1;
        const std::int32_t id = in_.I32();
        ArrayShape shape;
        std::int64_t length = 0;
        if (type == RecordType::BinaryArray) {
            const std::uint8_t arrayType = in_.U8();
            if (arrayType > static_cast<std::uint8_t>(BinaryArrayType::RectangularOffset)) {
                Cursor::FailAt(in_.Offset() - 1, "unknown array type " + std::to_string(arrayType));
            }
            shape.arrayType = static_cast<BinaryArrayType>(arrayType);
            const std::int32_t rank = in_.I32();
            const bool rectangular = shape.arrayType == BinaryArrayType::Rectangular ||
                                     shape.arrayType == BinaryArrayType::RectangularOffset;
            // Single and jagged arrays have exactly one dimension, since a jagged array is a
            // one-dimensional array of arrays. Rectangular ones may have 1 to 32.
            if (rank < 1 || rank > maxRank || (!rectangular && rank != 1)) {
                Cursor::FailAt(at, "an array of type " + std::string(Name(shape.arrayType)) + " has rank " +
                                       std::to_string(rank));
            }
            // The running product starts at 1: lengths 3 and 4 give 12 elements, and a zero length
            // makes the product 0.
            length = 1;
            for (std::int32_t i = 0; i < rank; ++i) {
                const std::int32_t n = in_.I32();
                if (n < 0) {
                    Cursor::FailAt(at, "an array has a negative length");
                }
                memory_.Append(shape.lengths, n);
                length *= n;  // at most 32 factors below 2^31 each, checked one by one
                if (length > std::numeric_limits<std::int32_t>::max()) {
                    Cursor::FailAt(at, "an array has more than 2^31 - 1 elements");
                }
            }
            for (std::int32_t i = 0; i < rank; ++i) {
                // Zeros are stored for kinds that carry no bounds, so lowerBounds has as many
                // entries as lengths in either case. The writer looks at both when it checks for a
                // plain zero-based array.
                memory_.Append(shape.lowerBounds, HasLowerBounds(shape.arrayType) ? in_.I32() : 0);
            }
            shape.elementType = ReadAdditionalInfo(in_.BinaryTypeCode());
        } else {
            const std::int32_t n = in_.I32();
            if (n < 0) {
                Cursor::FailAt(at, "an array has a negative length");
            }
            length = n;
            // The short records imply one dimension starting at 0, so the shape is filled in to
            // look like that of a general record.
            shape.lengths = {n};
            shape.lowerBounds = {0};
            if (type == RecordType::ArraySinglePrimitive) {
                shape.elementType = MemberType::OfPrimitive(in_.PrimitiveTypeCode());
            } else if (type == RecordType::ArraySingleString) {
                shape.elementType = MemberType::OfString();
            }
        }
        Object& o = NewObject(id, Object::Kind::Array, type, nested, at);
        // Copied rather than moved, because the element type in shape is still needed below.
        o.shape = shape;
        o.length = length;
        std::vector<ArraySlot> slots;
        if (shape.elementType.binaryType == BinaryType::Primitive) {
            const PrimitiveType p = shape.elementType.primitive;
            // Char and Decimal have no fixed size, but each takes at least one byte, so 1 is the
            // lower bound used for them. For 1000 Doubles the check asks for 8000 remaining bytes.
            const int size = FixedSize(p) > 0 ? FixedSize(p) : 1;
            Count(static_cast<std::int32_t>(length), static_cast<std::size_t>(size), "array length", at);
            memory_.Reserve(slots, static_cast<std::size_t>(length));
            for (std::int64_t i = 0; i < length; ++i) {
                slots.push_back({Value::Of(ReadPrimitive(p)), 1});
            }
        } else {
            // Each element record takes at least one byte and covers at least one slot, so this
            // ends within the input whatever the declared length.
            std::int64_t filled = 0;
            while (filled < length) {
                // Must start at 0 for each record, because ReadValueRecord sets it for null runs
                // and otherwise leaves it alone. With length 5, a string, a run of 3 nulls and a
                // reference take filled through 1, 4 and 5, using three slots.
                std::int32_t run = 0;
                Value v = ReadValueRecord(depth + 1, &run);
                if (run > 0) {
                    if (run > length - filled) {
                        in_.Fail("a null run goes past the end of its array");
                    }
                    memory_.Append(slots, ArraySlot{Value::Null(), run});
                    filled += run;
                } else {
                    // A lone ObjectNull also comes through here, with run still 0, and takes one
                    // slot of count 1.
                    memory_.Append(slots, ArraySlot{std::move(v), 1});
                    ++filled;
                }
            }
        }
        o.slots = std::move(slots);
        return id;
    }

    // A record standing for one member value or array element. Null runs are accepted only
    // where `run` is given (inside arrays); their length goes there.
    Value ReadValueRecord(int depth, std::int32_t* run) {
        // Bounds the recursion, and with it the stack. Top-level records are depth 0 and their
        // contents depth 1, so a value at depth 64 is accepted, while anything inside it would be
        // at 65 and is refused, even a null.
        if (depth > Reader::maxNesting) {
            in_.Fail("records nest more than " + std::to_string(Reader::maxNesting) + " deep");
        }
        for (;;) {
            const std::size_t at = in_.Offset();
            const auto type = static_cast<RecordType>(in_.U8());
            switch (type) {
                case RecordType::BinaryLibrary:
                    ReadLibrary();
                    // A library record may stand in front of the value but is not one itself, so
                    // the loop goes on to the next record.
                    continue;
                case RecordType::ObjectNull:
                    return Value::Null();
                case RecordType::ObjectNullMultiple256:
                case RecordType::ObjectNullMultiple: {
                    if (run == nullptr) {
                        Cursor::FailAt(at, "a null run stands outside an array");
                    }
                    const std::int32_t n = type == RecordType::ObjectNullMultiple256 ? in_.U8() : in_.I32();
                    // A run of 0 must be refused: ReadArray takes 0 to mean "not a run" and would
                    // count it as one null element.
                    if (n < 1) {
                        Cursor::FailAt(at, "a null run of " + std::to_string(n));
                    }
                    *run = n;
                    return Value::Null();
                }
                case RecordType::MemberReference:
                    return Value::Ref(in_.I32());
                case RecordType::MemberPrimitiveTyped:
                    return Value::Of(ReadPrimitive(in_.PrimitiveTypeCode()));
                case RecordType::BinaryObjectString:
                    return InPlace(ReadString(true));
                case RecordType::ClassWithId:
                case RecordType::SystemClassWithMembers:
                case RecordType::ClassWithMembers:
                case RecordType::SystemClassWithMembersAndTypes:
                case RecordType::ClassWithMembersAndTypes:
                    return InPlace(ReadClass(type, depth, true));
                case RecordType::BinaryArray:
                case RecordType::ArraySinglePrimitive:
                case RecordType::ArraySingleObject:
                case RecordType::ArraySingleString:
                    return InPlace(ReadArray(type, depth, true));
                default:
                    Cursor::FailAt(at, "record type " + std::to_string(static_cast<int>(type)) +
                                           " cannot stand for a value");
            }
        }
    }

    // The object itself lives in g_.objects like any other. The flag only records that its record
    // stood at this spot, so that a printout can show it there.
    static Value InPlace(std::int32_t id) {
        Value v = Value::Ref(id);
        v.inPlace = true;
        return v;
    }

    // What can only be checked once everything is read: forward references and library ids.
    void Validate() const {
        // These faults concern something absent from the whole stream, so the errors give the
        // position where reading ended.
        const std::size_t end = in_.Offset();
        const Object* root = g_.Root();
        if (root == nullptr) {
            Cursor::FailAt(end, "the root object " + std::to_string(g_.rootId) + " is missing");
        }
        // Nulls and primitives name no object and pass; only object values are looked up.
        const auto checkValue = [&](const Object& o, const Value& v) {
            if (v.kind == Value::Kind::Object && g_.Find(v.objectId) == nullptr) {
                Cursor::FailAt(end, "object " + std::to_string(o.id) + " refers to object " +
                                        std::to_string(v.objectId) + ", which the stream never defines");
            }
        };
        const auto checkLibrary = [&](std::int32_t library) {
            if (!g_.libraries.contains(library)) {
                Cursor::FailAt(end, "library id " + std::to_string(library) + " is used but never declared");
            }
        };
        const auto checkType = [&](const MemberType& t) {
            if (t.binaryType == BinaryType::Class) {
                checkLibrary(t.libraryId);
            }
        };
        // Layouts are checked once here, however many objects share them.
        for (const ClassLayout& layout : g_.layouts) {
            if (layout.libraryId) {
                checkLibrary(*layout.libraryId);
            }
            if (layout.memberTypes) {
                for (const MemberType& t : *layout.memberTypes) {
                    checkType(t);
                }
            }
        }
        for (const auto& [id, o] : g_.objects) {
            for (const Value& v : o.members) {
                checkValue(o, v);
            }
            for (const ArraySlot& s : o.slots) {
                checkValue(o, s.value);
            }
            // Only arrays have a shape that was read from the stream, so other kinds skip the
            // element type check.
            if (o.kind == Object::Kind::Array) {
                checkType(o.shape.elementType);
            }
        }
    }

    // The order of these fields matters: members are initialised as declared, and memory_ is built
    // from in_.
    Cursor in_;
    std::size_t start_;
    Allocation memory_;
    Graph g_;
    // Object id of each record that declared a member list -> its layout.
    std::map<std::int32_t, std::size_t> metadata_;
};

}  // namespace

Graph Reader::Read(std::span<const std::uint8_t> bytes, std::size_t allocationCap) {
    std::size_t end = 0;
    Graph graph = ReadAt(bytes, 0, end, allocationCap);
    // ReadAt accepts trailing bytes, so the rule that the input is exactly one stream is enforced
    // here.
    if (end != bytes.size()) {
        throw DecodeError("bytes follow the message end", end);
    }
    return graph;
}

Graph Reader::ReadAt(std::span<const std::uint8_t> bytes, std::size_t start, std::size_t& end,
                     std::size_t allocationCap) {
    if (start > bytes.size()) {
        throw DecodeError("a stream cannot start past the end of the input", bytes.size());
    }
    // Built outside the try block so that the handler can still ask it how far decoding got.
    Decoder decoder(bytes, start, allocationCap);
    try {
        Graph graph = decoder.Run();
        // Set only on success; when decoding throws, the caller's `end` keeps its old value.
        end = decoder.Offset();
        return graph;
    } catch (const std::bad_alloc&) {
        // The limit keeps decoding far below what a device has; a device that has even less is
        // refused like any stream it cannot hold.
        throw DecodeError("memory ran out while decoding", decoder.Offset());
    }
}

std::size_t Reader::AllocationLimit(std::size_t inputBytes, std::size_t cap) {
    // Compares by division so that the multiplication below cannot overflow. With a cap of
    // 16777216 the quotient is 104857: an input of 1000 bytes gets 160000, and one of 104858 bytes
    // or more gets the cap.
    if (inputBytes > cap / allocationPerInputByte) {
        return cap;
    }
    return inputBytes * allocationPerInputByte;
}

}  // namespace Mellop::Core::Nrbf
