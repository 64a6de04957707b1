#pragma once
// The enumerations of the .NET binary serialisation stream ([MS-NRBF]) that the save file is
// written in. The numeric values are the bytes the stream carries; they never change.
#include <cstdint>
#include <string_view>

namespace Mellop::Core::Nrbf {

// The first byte of every record.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

// How a member (or an array's elements) is declared.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// The primitive value types. 4 is unused by the standard; Null and String are only legal in
// remoting messages, which a save file never holds.
enum class PrimitiveType : std::uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryArrayType : std::uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

std::string_view Name(RecordType type);
std::string_view Name(BinaryType type);
std::string_view Name(PrimitiveType type);
std::string_view Name(BinaryArrayType type);

// Whether a primitive type may stand in a member, an array or a typed member record.
bool IsValuePrimitive(PrimitiveType type);
// The fixed size in bytes of a primitive's encoding, or 0 for the variable ones (Char, Decimal).
int FixedSize(PrimitiveType type);
// Whether the array type carries lower bounds.
bool HasLowerBounds(BinaryArrayType type);

}  // namespace Mellop::Core::Nrbf
