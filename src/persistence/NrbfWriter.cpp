/*
 * Encodes a graph as one stream, giving objects new ids in the order they are met. Run writes the
 * header, then works through a queue that starts with the root; WriteValue writes strings and
 * nested class objects in place, and puts other objects on the queue behind a reference. Strings
 * are shared by text, libraries by name and class declarations by signature, so each is written
 * once and referred to afterwards. A library declaration is a record of its own, so it has to be
 * written before the record that uses it begins. A graph that contradicts itself ends in
 * std::invalid_argument, and the bytes written so far are dropped.
 */
#include "persistence/NrbfWriter.h"

#include <bit>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

namespace Mellop::Core::Nrbf {
namespace {

// Keeps a reference to the graph, which must outlive it. The output is moved out by Run and the id
// tables are never reset, so one Encoder writes one stream.
class Encoder {
public:
    explicit Encoder(const Graph& graph) : g_(graph) {}

    std::vector<std::uint8_t> Run() {
        const Object* root = g_.Root();
        if (root == nullptr) {
            throw std::invalid_argument("the graph's root is missing");
        }
        // The root is numbered first and so gets id 1. Having it in ids_ from the start also makes
        // any link back to it come out as a reference.
        ids_[root->id] = nextId_++;
        Byte(RecordType::SerializedStreamHeader);
        I32(ids_[root->id]);
        // The header id is -1, followed by version 1.0, the one version that the reader accepts.
        I32(-1);
        I32(1);
        I32(0);
        if (root->kind == Object::Kind::String) {
            // A string is its own record; nothing follows it.
            strings_[root->text] = ids_[root->id];
            Byte(RecordType::BinaryObjectString);
            I32(ids_[root->id]);
            Text(root->text);
        } else {
            queue_.push_back(root->id);
        }
        while (!queue_.empty()) {
            // The reference points into the graph, not into the queue, so it remains valid after
            // pop_front. Writing this object may push more ids, which the loop then reaches.
            const Object& o = Get(queue_.front());
            queue_.pop_front();
            // Strings are never queued, as WriteValue writes them where they are met, so what is
            // not a class here is an array.
            if (o.kind == Object::Kind::Class) {
                WriteClass(o, ids_.at(o.id));
            } else {
                WriteArray(o, ids_.at(o.id));
            }
        }
        Byte(RecordType::MessageEnd);
        return std::move(out_);
    }

private:
    const Object& Get(std::int32_t id) const {
        const Object* o = g_.Find(id);
        if (o == nullptr) {
            throw std::invalid_argument("the graph refers to object " + std::to_string(id) +
                                        ", which it lacks");
        }
        return *o;
    }

    void U8(std::uint8_t b) { out_.push_back(b); }
    void Byte(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
    // Writes the low `size` bytes, lowest first, whatever the byte order of the machine. 300 in
    // four bytes becomes 2C 01 00 00.
    void Unsigned(std::uint64_t v, int size) {
        for (int i = 0; i < size; ++i) {
            U8(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    // Going through the unsigned type keeps the two's complement bits, so -1 becomes FF FF FF FF.
    void I32(std::int32_t v) { Unsigned(static_cast<std::uint32_t>(v), 4); }
    // Writes the length in bytes, seven bits at a time from the low end, with the high bit set
    // while more follow. A length of 300 gives AC 02. The loop tests at its end so that an empty
    // string still gets its single 0 byte.
    void Text(const std::string& s) {
        auto length = static_cast<std::uint32_t>(s.size());
        do {
            const auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            U8(length != 0 ? (low | 0x80) : low);
        } while (length != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Writes a value without its type, so the reader must already know it from the member types,
    // the array header or a code written just before. If the stored alternative does not fit
    // p.type, std::get throws.
    void Raw(const Primitive& p) {
        switch (p.type) {
            case PrimitiveType::Boolean:
                U8(std::get<bool>(p.value) ? 1 : 0);
                break;
            case PrimitiveType::Byte:
            case PrimitiveType::UInt16:
            case PrimitiveType::UInt32:
            case PrimitiveType::UInt64:
                Unsigned(std::get<std::uint64_t>(p.value), FixedSize(p.type));
                break;
            case PrimitiveType::SByte:
            case PrimitiveType::Int16:
            case PrimitiveType::Int32:
            case PrimitiveType::Int64:
            case PrimitiveType::TimeSpan:
            case PrimitiveType::DateTime:
                // Widening extends the sign and Unsigned then keeps only the low bytes, so an
                // Int16 of -2 is written as FE FF.
                Unsigned(static_cast<std::uint64_t>(std::get<std::int64_t>(p.value)), FixedSize(p.type));
                break;
            case PrimitiveType::Single:
                // Copies the exact bit pattern, so negative zero and NaN bits are kept.
                Unsigned(std::bit_cast<std::uint32_t>(std::get<float>(p.value)), 4);
                break;
            case PrimitiveType::Double:
                Unsigned(std::bit_cast<std::uint64_t>(std::get<double>(p.value)), 8);
                break;
            case PrimitiveType::Char: {
                const std::string& c = std::get<std::string>(p.value);
                // A Char is its bare encoded bytes with no length in front, unlike a Decimal,
                // which is length-prefixed text.
                out_.insert(out_.end(), c.begin(), c.end());
                break;
            }
            case PrimitiveType::Decimal:
                Text(std::get<std::string>(p.value));
                break;
            default:
                throw std::invalid_argument("primitive type " + std::string(Name(p.type)) + " has no value");
        }
    }

    // The stream id of a library, declaring it first if no record has needed it yet.
    std::int32_t Library(std::int32_t graphId) {
        const auto name = g_.libraries.find(graphId);
        if (name == g_.libraries.end()) {
            throw std::invalid_argument("the graph uses library " + std::to_string(graphId) +
                                        ", which it lacks");
        }
        // Looked up by name, so two graph ids with the same library name share one declaration and
        // one stream id.
        const auto known = libraries_.find(name->second);
        if (known != libraries_.end()) {
            return known->second;
        }
        const std::int32_t id = nextId_++;
        libraries_[name->second] = id;
        // This puts a whole record at the current end of the output. Calls made in the middle of
        // another record must therefore find the library already known, which is why WriteClass
        // and WriteArray declare their libraries first.
        Byte(RecordType::BinaryLibrary);
        I32(id);
        Text(name->second);
        return id;
    }

    // Called before a record begins, for the side effect of declaring the library; the id is
    // looked up again when the type is written.
    void DeclareLibraries(const MemberType& t) {
        if (t.binaryType == BinaryType::Class) {
            Library(t.libraryId);
        }
    }

    void WriteAdditionalInfo(const MemberType& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case BinaryType::SystemClass:
                Text(t.className);
                break;
            case BinaryType::Class:
                Text(t.className);
                // Already declared by this point, so the call only looks up the id and writes no
                // record.
                I32(Library(t.libraryId));
                break;
            default:
                break;
        }
    }

    // What makes two layouts the same class declaration in the stream.
    std::string Signature(const ClassLayout& layout) const {
        std::string key = layout.name;
        key += '\0';
        // Uses the library's name rather than its graph id, so declarations that differ only in
        // that id still match. The lookup cannot miss, because WriteClass has passed the same ids
        // through Library first.
        key += layout.libraryId ? g_.libraries.at(*layout.libraryId) : std::string("\x01system");
        for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
            key += '\0';
            key += layout.memberNames[i];
            if (layout.memberTypes) {
                // Indexing by member name position relies on WriteClass having checked that there
                // are as many types as names.
                const MemberType& t = (*layout.memberTypes)[i];
                key += '\x01';
                key += static_cast<char>(t.binaryType);
                key += static_cast<char>(t.primitive);
                key += t.className;
                if (t.binaryType == BinaryType::Class) {
                    key += '\x02' + g_.libraries.at(t.libraryId);
                }
            }
        }
        // For a class without members the loop adds nothing, so this mark alone separates a typed
        // declaration from an untyped one.
        key += layout.memberTypes ? '\x03' : '\x04';  // typed or not
        return key;
    }

    // The id of the record that declared this layout's class, or of one with the same signature
    // (a graph may hold the same class declaration twice); none before the first record.
    std::optional<std::int32_t> DeclaredAs(std::size_t layoutIndex, const ClassLayout& layout) {
        // The index is tried first because it avoids building the signature again for each further
        // object of a layout.
        if (const auto known = declaredLayouts_.find(layoutIndex); known != declaredLayouts_.end()) {
            return known->second;
        }
        if (const auto same = metadata_.find(Signature(layout)); same != metadata_.end()) {
            // Remembers the match, so the next object with this layout index is found by the quick
            // lookup.
            declaredLayouts_[layoutIndex] = same->second;
            return same->second;
        }
        return std::nullopt;
    }

    // Checks the object against its layout and declares its libraries before it writes the first
    // byte of the record. It then writes either a short ClassWithId or a full declaration,
    // followed by the member values in layout order.
    void WriteClass(const Object& o, std::int32_t streamId) {
        const ClassLayout& layout = g_.LayoutOf(o);
        if (layout.memberTypes && layout.memberTypes->size() != layout.memberNames.size()) {
            throw std::invalid_argument("class " + layout.name +
                                        " has member types that do not match its names");
        }
        if (o.members.size() != layout.memberNames.size()) {
            throw std::invalid_argument("an object of class " + layout.name +
                                        " has the wrong number of members");
        }
        if (layout.libraryId) {
            Library(*layout.libraryId);
        }
        if (layout.memberTypes) {
            for (const MemberType& t : *layout.memberTypes) {
                DeclareLibraries(t);
            }
        }
        const std::optional<std::int32_t> declared = DeclaredAs(o.layout, layout);
        if (declared) {
            Byte(RecordType::ClassWithId);
            I32(streamId);
            I32(*declared);
        } else {
            // Registered before the members are written, so that a member of the same class,
            // written in place inside this object, already comes out as a ClassWithId. The reader
            // registers its layouts at the same point.
            metadata_[Signature(layout)] = streamId;
            declaredLayouts_[o.layout] = streamId;
            const bool system = !layout.libraryId;
            if (layout.memberTypes) {
                Byte(system ? RecordType::SystemClassWithMembersAndTypes
                            : RecordType::ClassWithMembersAndTypes);
            } else {
                Byte(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
            }
            I32(streamId);
            Text(layout.name);
            I32(static_cast<std::int32_t>(layout.memberNames.size()));
            for (const std::string& name : layout.memberNames) {
                Text(name);
            }
            if (layout.memberTypes) {
                // All type codes are written before any additional information, in the order in
                // which ReadLayout takes them.
                for (const MemberType& t : *layout.memberTypes) {
                    U8(static_cast<std::uint8_t>(t.binaryType));
                }
                for (const MemberType& t : *layout.memberTypes) {
                    WriteAdditionalInfo(t);
                }
            }
            if (!system) {
                // The library id closes the declaration and comes after the types; system classes
                // have none.
                I32(Library(*layout.libraryId));
            }
        }
        for (std::size_t i = 0; i < o.members.size(); ++i) {
            const Value& v = o.members[i];
            if (layout.memberTypes && (*layout.memberTypes)[i].binaryType == BinaryType::Primitive) {
                // A declared primitive goes out without a type byte, so a mismatch would shift
                // everything after it: an Int64 in an Int32 member would leave four bytes too
                // many.
                if (v.kind != Value::Kind::Primitive ||
                    v.primitive.type != (*layout.memberTypes)[i].primitive) {
                    throw std::invalid_argument("member " + layout.memberNames[i] + " of " + layout.name +
                                                " needs a primitive of its declared type");
                }
                Raw(v.primitive);
            } else {
                WriteValue(v);
            }
        }
    }

    // Writes one value as a record. A null, a primitive or a string stands on its own; another
    // object is either written in place or replaced by a reference.
    void WriteValue(const Value& v) {
        switch (v.kind) {
            case Value::Kind::Null:
                Byte(RecordType::ObjectNull);
                return;
            case Value::Kind::Primitive:
                Byte(RecordType::MemberPrimitiveTyped);
                U8(static_cast<std::uint8_t>(v.primitive.type));
                Raw(v.primitive);
                return;
            case Value::Kind::Object:
                break;
        }
        const Object& o = Get(v.objectId);
        // Strings are matched by text, so two graph objects with equal text become one record and
        // a reference. The first use is written in place whether or not the graph marks it as
        // nested.
        if (o.kind == Object::Kind::String) {
            const auto known = strings_.find(o.text);
            if (known != strings_.end()) {
                Reference(known->second);
                return;
            }
            const std::int32_t id = nextId_++;
            strings_[o.text] = id;
            Byte(RecordType::BinaryObjectString);
            I32(id);
            Text(o.text);
            return;
        }
        // Comes before the in-place branch so that an object is written once and cycles end. An
        // object that contains itself is already in ids_ when its own member is reached, and gets
        // a reference.
        const auto met = ids_.find(o.id);
        if (met != ids_.end()) {
            Reference(met->second);
            return;
        }
        // Only class objects are written in place; an array goes through the queue even if it was
        // nested when read.
        if (o.kind == Object::Kind::Class && o.nested) {
            // Objects in place take negative ids from the same counter, so no magnitude is used
            // twice: after 4 the next may be -5, then 6. The id is stored before WriteClass, whose
            // members may refer back to it.
            const std::int32_t id = -(nextId_++);
            ids_[o.id] = id;
            WriteClass(o, id);
            return;
        }
        const std::int32_t id = nextId_++;
        ids_[o.id] = id;
        // The reference precedes the object's record, which is written when the queue reaches it,
        // so a reader has to accept references to ids it has not seen.
        queue_.push_back(o.id);
        Reference(id);
    }

    void Reference(std::int32_t id) {
        Byte(RecordType::MemberReference);
        I32(id);
    }

    void WriteArray(const Object& o, std::int32_t streamId) {
        const ArrayShape& shape = o.shape;
        // True for a one-dimensional, zero-based array whose shape agrees with its length. The
        // short records have no room for anything else, so other shapes are refused for them.
        const bool single = shape.arrayType == BinaryArrayType::Single && shape.lengths.size() == 1 &&
                            shape.lowerBounds.size() == 1 && shape.lowerBounds[0] == 0 &&
                            shape.lengths[0] == o.length;
        const bool primitive = shape.elementType.binaryType == BinaryType::Primitive;
        // The record type kept in the object chooses the header. The three short forms carry only
        // a length, plus a primitive code for primitive arrays; other values lead to the general
        // form.
        switch (o.record) {
            case RecordType::ArraySingleString:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySinglePrimitive:
                if (!single) {
                    throw std::invalid_argument("a single-dimension array record needs a zero-based array");
                }
                Byte(o.record);
                I32(streamId);
                I32(static_cast<std::int32_t>(o.length));
                if (o.record == RecordType::ArraySinglePrimitive) {
                    if (!primitive) {
                        throw std::invalid_argument(
                            "a primitive array record needs a primitive element type");
                    }
                    U8(static_cast<std::uint8_t>(shape.elementType.primitive));
                }
                break;
            default:
                // Has to come before the type byte, or a library record would land inside the
                // array header.
                DeclareLibraries(shape.elementType);
                Byte(RecordType::BinaryArray);
                I32(streamId);
                U8(static_cast<std::uint8_t>(shape.arrayType));
                I32(static_cast<std::int32_t>(shape.lengths.size()));
                for (std::int32_t n : shape.lengths) {
                    I32(n);
                }
                if (HasLowerBounds(shape.arrayType)) {
                    for (std::int32_t b : shape.lowerBounds) {
                        I32(b);
                    }
                }
                U8(static_cast<std::uint8_t>(shape.elementType.binaryType));
                WriteAdditionalInfo(shape.elementType);
                break;
        }
        // Nulls are held back and counted until another value or the end, so neighbouring runs
        // merge. Slots of 1 null, 2 nulls and a reference give one run of 3, then the reference,
        // and covered ends at 4.
        std::int64_t covered = 0;
        std::int64_t nulls = 0;
        for (const ArraySlot& slot : o.slots) {
            covered += slot.count;
            if (primitive) {
                // Primitive elements are written bare, so each slot must hold exactly one value of
                // the declared type; runs cannot be expressed.
                if (slot.count != 1 || slot.value.kind != Value::Kind::Primitive ||
                    slot.value.primitive.type != shape.elementType.primitive) {
                    throw std::invalid_argument("a primitive array holds a value of another type");
                }
                Raw(slot.value.primitive);
            } else if (slot.value.kind == Value::Kind::Null) {
                nulls += slot.count;
            } else {
                FlushNulls(nulls);
                nulls = 0;
                WriteValue(slot.value);
            }
        }
        // Writes the nulls at the end of the array, which no later value would flush.
        FlushNulls(nulls);
        // The header already promised o.length elements, and a reader would take the following
        // records as elements if there were fewer.
        if (covered != o.length) {
            throw std::invalid_argument("an array's slots do not cover its length");
        }
    }

    // Chooses the shortest record: one byte for a single null, two for 2 to 255, five from 256 up.
    // A count of 0 writes nothing, so callers need not test for it.
    void FlushNulls(std::int64_t count) {
        // Null runs of 256 and more need the 32-bit count.
        constexpr std::int64_t shortRunLimit = 256;
        if (count == 1) {
            Byte(RecordType::ObjectNull);
        } else if (count > 1 && count < shortRunLimit) {
            Byte(RecordType::ObjectNullMultiple256);
            U8(static_cast<std::uint8_t>(count));
        } else if (count >= shortRunLimit) {
            Byte(RecordType::ObjectNullMultiple);
            I32(static_cast<std::int32_t>(count));
        }
    }

    const Graph& g_;
    std::vector<std::uint8_t> out_;
    // Shared by objects, strings and libraries, so their ids never collide. It starts at 1 because
    // the reader refuses an object with id 0.
    std::int32_t nextId_ = 1;
    std::map<std::int32_t, std::int32_t> ids_;             // graph object id -> stream id, once met
    std::map<std::string, std::int32_t> strings_;          // text -> stream id of its string record
    std::map<std::string, std::int32_t> libraries_;        // library name -> stream id, once declared
    std::map<std::string, std::int32_t> metadata_;         // class signature -> id of its declaring record
    std::map<std::size_t, std::int32_t> declaredLayouts_;  // layout index -> id of its declaring record
    std::deque<std::int32_t> queue_;                       // graph ids waiting for their top-level record
};

}  // namespace

// Uses a new Encoder for each call, so numbering starts again at 1 and nothing carries over
// between streams.
std::vector<std::uint8_t> Writer::Write(const Graph& graph) {
    return Encoder(graph).Run();
}

}  // namespace Mellop::Core::Nrbf
