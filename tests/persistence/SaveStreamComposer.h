#pragma once
// Test helper: lays out a save stream record by record in one of the many arrangements the
// binary stream format allows (and that other writers, the .NET runtime among them, produce),
// without going through the game's writer.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "StreamBytes.h"
#include "persistence/PlayerSaveData.h"

namespace Mellop::Test {

struct Arrangement {
    enum class Nulls { Single, Run256, Run32 };
    enum class ThemeArray { SingleString, SingleObject, BinaryOfStrings };
    enum class SongArray { BinaryOfClass, SingleObject, BinaryOfObjects };

    std::string library = "Mellop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::int32_t libraryId = 2;
    bool typed = true;                 // class records carry member types
    bool reversed = false;             // top-level records in reverse order, the root last
    bool repeatsAsClassWithId = true;  // later records of a class refer to the first one's member list
    bool negativeValueIds = true;      // in-place difficulty records under negative ids
    bool extraMembers = false;         // members the game does not know, in the root and the songs
    bool permuted = false;             // members declared in reverse order
    bool sharedString = false;         // selectedSong and the first song's name: one top-level string
    bool stringsAtTopLevel = false;    // theme names as top-level records, referenced from the array
    bool staleBeyondSize = false;      // slots past _size hold old entries rather than nulls
    bool libraryInPlace = false;       // the difficulty's class from a second library, declared in place
    int spare = 2;                     // spare capacity of each list
    int idStride = 1;                  // ids spread out and offset, as another writer may hand them out
    Nulls nulls = Nulls::Run256;
    ThemeArray themeArray = ThemeArray::SingleString;
    SongArray songArray = SongArray::BinaryOfClass;
};

class SaveStreamComposer {
public:
    SaveStreamComposer(const Arrangement& a, const Core::Save::PlayerSaveData& d) : a_(a), d_(d) {}

    std::vector<std::uint8_t> Compose();

private:
    struct Member {
        std::string name;
        int binaryType = 0;  // 0 primitive, 1 string, 2 object, 3 system class, 4 class, 6 string array
        int primitive = 0;
        std::string className;
        std::int32_t libraryId = 0;
        StreamBytes raw;                        // primitive: its bytes
        std::function<void(StreamBytes&)> put;  // otherwise: writes the value's record(s)
    };

    std::int32_t Id(int n) const { return n * a_.idStride + (a_.idStride > 1 ? 1000 : 0); }
    std::int32_t NextId() { return Id(next_++); }

    static Member Int(std::string name, std::int32_t v);
    static Member Bool(std::string name, bool v);
    static Member Float(std::string name, float v);
    Member Str(std::string name, const std::optional<std::string>& v);
    static Member Ref(std::string name, int binaryType, std::string className, std::int32_t library,
                      std::int32_t id);

    void ClassRecord(StreamBytes& b, const std::string& className, bool system, std::int32_t library,
                     std::int32_t id, std::vector<Member> members, bool extra);
    void Nulls(StreamBytes& b, int count) const;
    void Root(StreamBytes& b);
    void List(StreamBytes& b, std::int32_t id, std::int32_t arrayId, bool songs, int size);
    void ThemeArray(StreamBytes& b);
    void SongArray(StreamBytes& b);
    void Song(StreamBytes& b, std::size_t index);

    const Arrangement& a_;
    const Core::Save::PlayerSaveData& d_;
    int next_ = 300;
    std::map<std::string, std::int32_t> declared_;  // class -> id of the record that declared it
    bool secondLibraryDeclared_ = false;
};

}  // namespace Mellop::Test
