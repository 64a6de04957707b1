/*
 * Writes a save as raw serialized bytes from a PlayerSaveData, in the layout an Arrangement
 * selects. Compose queues one closure for each top-level record, may reverse the queue, then runs
 * it into a single buffer between the header and the end marker. Records refer to each other
 * through fixed numbers passed through Id, so a reference can be written before its target. Values
 * written in place take ids from NextId, which starts at 300. The counter, the declared classes
 * and the second library's flag carry over between calls, so a stream needs a fresh composer.
 */
#include "SaveStreamComposer.h"

#include <algorithm>

#include "persistence/NrbfTypes.h"

namespace Mellop::Test {
namespace {

using Core::Nrbf::PrimitiveType;
using Core::Nrbf::RecordType;

// The primitive type bytes of the members the save declares.
constexpr int PBoolean = static_cast<int>(PrimitiveType::Boolean);
constexpr int PInt32 = static_cast<int>(PrimitiveType::Int32);
constexpr int PSingle = static_cast<int>(PrimitiveType::Single);

// Library ids are written as they are, not through Id. With a stride of 1, 99 falls between the
// shared string at 19 and the theme strings from 100, so it meets no object id.
constexpr std::int32_t secondLibrary = 99;
const char* const secondLibraryName = "Mellop.Music, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";

// Root uses this name as the member's type and List as the class of the record it points to, so
// both must come from here to stay equal.
std::string StringList() {
    return "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
           "PublicKeyToken=b77a5c561934e089]]";
}

}  // namespace

// Int, Bool and Float fill raw and leave put empty. ClassRecord tells the two kinds apart by
// binaryType 0 and never calls put on a primitive.
SaveStreamComposer::Member SaveStreamComposer::Int(std::string name, std::int32_t v) {
    Member m{std::move(name), 0, PInt32, {}, 0, {}, {}};
    m.raw.I32(v);
    return m;
}

SaveStreamComposer::Member SaveStreamComposer::Bool(std::string name, bool v) {
    Member m{std::move(name), 0, PBoolean, {}, 0, {}, {}};
    m.raw.U8(v ? 1 : 0);
    return m;
}

SaveStreamComposer::Member SaveStreamComposer::Float(std::string name, float v) {
    Member m{std::move(name), 0, PSingle, {}, 0, {}, {}};
    m.raw.F32(v);
    return m;
}

// The id is drawn when put runs, not when the member is built, so ids follow the order of writing
// even if members or records are reversed. The closure keeps its own copy of the text and a
// pointer to this composer. A missing string becomes a null record and uses up no id.
SaveStreamComposer::Member SaveStreamComposer::Str(std::string name, const std::optional<std::string>& v) {
    Member m{std::move(name), 1, 0, {}, 0, {}, {}};
    m.put = [this, v](StreamBytes& b) {
        if (!v) {
            b.U8(RecordType::ObjectNull);
        } else {
            b.U8(RecordType::BinaryObjectString).I32(NextId()).Text(*v);
        }
    };
    return m;
}

// binaryType decides what a typed declaration says about the target: 3 writes className, 4 writes
// className and library, and 1 and 6 write neither, which is why callers pass those two an empty
// name.
SaveStreamComposer::Member SaveStreamComposer::Ref(std::string name, int binaryType, std::string className,
                                                   std::int32_t library, std::int32_t id) {
    Member m{std::move(name), binaryType, 0, std::move(className), library, {}, {}};
    m.put = [id](StreamBytes& b) { b.U8(RecordType::MemberReference).I32(id); };
    return m;
}

// The first record of a class declares its name, members and library; later ones may only point
// back to that record's id. Such a repeat carries no member names, so every call for one class
// must pass the same members in the same order.
void SaveStreamComposer::ClassRecord(StreamBytes& b, const std::string& className, bool system,
                                     std::int32_t library, std::int32_t id, std::vector<Member> members,
                                     bool extra) {
    if (extra) {
        // Added before the reversal below, so the unknown members move with the known ones. The
        // first goes in second place, which needs at least one member in the list; the note goes
        // last, or first once permuted.
        members.insert(members.begin() + 1, Int("legacyStars", 5));
        Member note = Str("legacyNote", std::string("from an older build"));
        members.push_back(std::move(note));
    }
    if (a_.permuted) {
        // Names, types and values are all written from this one list, so a single reversal keeps
        // them matched.
        std::reverse(members.begin(), members.end());
    }
    const auto known = declared_.find(className);
    if (known != declared_.end() && a_.repeatsAsClassWithId) {
        b.U8(RecordType::ClassWithId).I32(id).I32(known->second);
    } else {
        // When repeats are written out in full, emplace leaves the first id in place and the class
        // is simply declared again.
        declared_.emplace(className, id);
        if (a_.typed) {
            b.U8(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        } else {
            b.U8(system ? RecordType::SystemClassWithMembers : RecordType::ClassWithMembers);
        }
        b.I32(id).Text(className).I32(static_cast<std::int32_t>(members.size()));
        for (const Member& m : members) {
            b.Text(m.name);
        }
        // The type bytes of all members come first, then the details of those that have any. For
        // the list of strings that is 6, 0, 0, followed by the Int32 code twice, as a string array
        // has no details.
        if (a_.typed) {
            for (const Member& m : members) {
                b.U8(m.binaryType);
            }
            for (const Member& m : members) {
                if (m.binaryType == 0) {
                    b.U8(m.primitive);
                } else if (m.binaryType == 3) {
                    b.Text(m.className);
                } else if (m.binaryType == 4) {
                    b.Text(m.className).I32(m.libraryId);
                }
            }
        }
        // A system class has no library id after its declaration; for other classes the id must
        // match a library record already in the stream.
        if (!system) {
            b.I32(library);
        }
    }
    for (Member& m : members) {
        if (m.binaryType == 0) {
            // Without declared types a reader can't know how wide a bare primitive is, so each
            // value gets a record of its own that names its type.
            if (!a_.typed) {
                b.U8(RecordType::MemberPrimitiveTyped).U8(m.primitive);
            }
            b.Add(m.raw);
        } else {
            // May write more than one record, and for a song's difficulty it comes back into
            // ClassRecord for the nested value.
            m.put(b);
        }
    }
}

// Fills count array slots, by single records or by runs. The slots covered must add up to count
// exactly, since the array's declared length includes them.
void SaveStreamComposer::Nulls(StreamBytes& b, int count) const {
    if (count <= 0) {
        return;
    }
    switch (a_.nulls) {
        case Arrangement::Nulls::Single:
            for (int i = 0; i < count; ++i) {
                b.U8(RecordType::ObjectNull);
            }
            break;
        case Arrangement::Nulls::Run256:
            // A short run counts at most 255; longer gaps take several runs in a row.
            for (int left = count; left > 0; left -= 255) {
                // A count of 256 gives one run of 255 and then a single null record for the slot
                // left over.
                const int n = std::min(left, 255);
                if (n == 1) {
                    b.U8(RecordType::ObjectNull);
                } else {
                    b.U8(RecordType::ObjectNullMultiple256).U8(n);
                }
            }
            break;
        case Arrangement::Nulls::Run32:
            b.U8(RecordType::ObjectNullMultiple).I32(count);
            break;
    }
}

// The lists are only referred to here, as ids 3 and 5; List writes their records. The order of the
// pushes is the declared member order unless the arrangement permutes it.
void SaveStreamComposer::Root(StreamBytes& b) {
    const std::string songList =
        "System.Collections.Generic.List`1[[Mellop.Core.Save.SongSaveData, " + a_.library + "]]";
    std::vector<Member> m;
    m.push_back(Int("coins", d_.coins));
    m.push_back(Ref("unlockedThemeList", 3, StringList(), 0, Id(3)));
    m.push_back(Int("selectedTheme", d_.selectedTheme));
    m.push_back(Int("plays", d_.plays));
    m.push_back(Bool("shownRating", d_.shownRating));
    m.push_back(Float("latencyCompensation", d_.latencyCompensation));
    m.push_back(Float("touchMultiplier", d_.touchMultiplier));
    m.push_back(Bool("vibrationEnabled", d_.vibrationEnabled));
    m.push_back(Bool("seenSongOffer", d_.seenSongOffer));
    m.push_back(Bool("receivedEasterGift", d_.receivedEasterGift));
    m.push_back(Str("selectedIcon", d_.selectedIcon));
    // Id 19 holds the name of the first song, so this arrangement fits only a save with at least
    // one song, and selectedSong reads back unchanged only if it equals that name.
    if (a_.sharedString) {
        m.push_back(Ref("selectedSong", 1, {}, 0, Id(19)));
    } else {
        m.push_back(Str("selectedSong", d_.selectedSong));
    }
    m.push_back(Int("day", d_.day));
    m.push_back(Ref("songSaveData", 3, songList, 0, Id(5)));
    ClassRecord(b, "Mellop.Core.Save.PlayerSaveData", false, a_.libraryId, Id(1), std::move(m),
                a_.extraMembers);
}

// Writes the list object, whose _items points at an array record written separately. size counts
// the live entries alone, while the array may be longer by a stale slot and the spare ones.
void SaveStreamComposer::List(StreamBytes& b, std::int32_t id, std::int32_t arrayId, bool songs, int size) {
    const std::string className =
        songs ? "System.Collections.Generic.List`1[[Mellop.Core.Save.SongSaveData, " + a_.library + "]]"
              : StringList();
    std::vector<Member> m;
    if (songs) {
        m.push_back(Ref("_items", 4, "Mellop.Core.Save.SongSaveData[]", a_.libraryId, arrayId));
    } else {
        m.push_back(Ref("_items", 6, {}, 0, arrayId));
    }
    m.push_back(Int("_size", size));
    m.push_back(Int("_version", size + 3));
    // The extra members are left out here whatever the arrangement says: they belong to the game's
    // own classes.
    ClassRecord(b, className, true, 0, id, std::move(m), false);
}

void SaveStreamComposer::ThemeArray(StreamBytes& b) {
    const std::vector<std::string>& names = *d_.unlockedThemeList;
    const int stale = a_.staleBeyondSize ? 1 : 0;
    // Must equal the slots written below. Two themes with a stale slot and a spare of 2 declare 5:
    // two names, one old entry and two nulls.
    const auto length = static_cast<std::int32_t>(names.size()) + stale + a_.spare;
    switch (a_.themeArray) {
        case Arrangement::ThemeArray::SingleString:
            b.U8(RecordType::ArraySingleString).I32(Id(6)).I32(length);
            break;
        case Arrangement::ThemeArray::SingleObject:
            b.U8(RecordType::ArraySingleObject).I32(Id(6)).I32(length);
            break;
        case Arrangement::ThemeArray::BinaryOfStrings:
            // The last byte is the element type, numbered as in Member::binaryType, so 1 means
            // string. The other two forms carry no element type.
            b.U8(RecordType::BinaryArray).I32(Id(6)).U8(0).I32(1).I32(length).U8(1);
            break;
    }
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Either way entry i has id 100 + i. Here the array only points to it, and Compose queues
        // the string record itself.
        if (a_.stringsAtTopLevel) {
            b.U8(RecordType::MemberReference).I32(Id(100 + static_cast<int>(i)));
        } else {
            b.U8(RecordType::BinaryObjectString).I32(Id(100 + static_cast<int>(i))).Text(names[i]);
        }
    }
    // This entry lies past _size, so a reader that goes by the array's length instead would show a
    // theme the player doesn't own.
    if (stale) {
        b.U8(RecordType::BinaryObjectString).I32(NextId()).Text("a-removed-theme");
    }
    Nulls(b, a_.spare);
}

void SaveStreamComposer::SongArray(StreamBytes& b) {
    const auto count = static_cast<int>(d_.songSaveData->size());
    const int stale = a_.staleBeyondSize ? 1 : 0;
    const std::int32_t length = count + stale + a_.spare;
    switch (a_.songArray) {
        case Arrangement::SongArray::BinaryOfClass:
            // Element type 4 must be followed by the class name and its library, which the next
            // line writes. Type 2, plain objects, has nothing after it.
            b.U8(RecordType::BinaryArray).I32(Id(7)).U8(0).I32(1).I32(length).U8(4);
            b.Text("Mellop.Core.Save.SongSaveData").I32(a_.libraryId);
            break;
        case Arrangement::SongArray::SingleObject:
            b.U8(RecordType::ArraySingleObject).I32(Id(7)).I32(length);
            break;
        case Arrangement::SongArray::BinaryOfObjects:
            b.U8(RecordType::BinaryArray).I32(Id(7)).U8(0).I32(1).I32(length).U8(2);
            break;
    }
    for (int i = 0; i < count; ++i) {
        b.U8(RecordType::MemberReference).I32(Id(200 + i));
    }
    // The old entry points to the first song again, so it needs a save with at least one song.
    if (stale) {
        b.U8(RecordType::MemberReference).I32(Id(200));
    }
    Nulls(b, a_.spare);
}

// Id 200 + index is what SongArray refers to, so the song records can stand in any order.
void SaveStreamComposer::Song(StreamBytes& b, std::size_t index) {
    const Core::Save::SongSaveData& s = (*d_.songSaveData)[index];
    const std::int32_t difficultyLibrary = a_.libraryInPlace ? secondLibrary : a_.libraryId;
    std::vector<Member> m;
    if (a_.sharedString && index == 0) {
        m.push_back(Ref("name", 1, {}, 0, Id(19)));
    } else {
        m.push_back(Str("name", s.name));
    }
    m.push_back(Str("songName", s.songName));
    const std::pair<const char*, bool> flags[] = {
        {"unlocked", s.unlocked},
        {"unlockedHard", s.unlockedHard},
        {"unlockedComedy", s.unlockedComedy},
        {"hasCompletedEasy", s.hasCompletedEasy},
        {"hasCompleted", s.hasCompleted},
        {"hasPerfected", s.hasPerfected},
        {"hasPerfectedEasy", s.hasPerfectedEasy},
        {"hasCompletedHard", s.hasCompletedHard},
        {"hasPerfectedHard", s.hasPerfectedHard},
        {"hasCompletedComedy", s.hasCompletedComedy},
        {"hasPerfectedComedy", s.hasPerfectedComedy},
    };
    for (const auto& [name, v] : flags) {
        m.push_back(Bool(name, v));
    }
    m.push_back(Int("plays", s.plays));
    m.push_back(Int("best", s.best));
    m.push_back(Int("bestEasy", s.bestEasy));
    m.push_back(Int("bestHard", s.bestHard));
    m.push_back(Int("bestComedy", s.bestComedy));
    // The enum is written as a class record of its own with a single value__ member, so it is
    // built by hand: Ref could only point to a record elsewhere.
    Member selected{"selected", 4, 0, "Mellop.Core.TrackDifficulty", difficultyLibrary, {}, {}};
    selected.put = [this, s, difficultyLibrary](StreamBytes& out) {
        // Checked while writing, so the library record lands in front of the first difficulty
        // written, which is the last song's when the records are reversed. Later songs only use
        // its id.
        if (a_.libraryInPlace && !secondLibraryDeclared_) {
            out.U8(RecordType::BinaryLibrary).I32(secondLibrary).Text(secondLibraryName);
            secondLibraryDeclared_ = true;
        }
        // With the default arrangement and all strings set, the root takes 300 and 301, the first
        // song's names 302 and 303, and its difficulty -304.
        const std::int32_t id = a_.negativeValueIds ? -NextId() : NextId();
        ClassRecord(out, "Mellop.Core.TrackDifficulty", false, difficultyLibrary, id,
                    {Int("value__", static_cast<std::int32_t>(s.selected))}, false);
    };
    m.push_back(std::move(selected));
    ClassRecord(b, "Mellop.Core.Save.SongSaveData", false, a_.libraryId, Id(200 + static_cast<int>(index)),
                std::move(m), a_.extraMembers);
}

// Both lists must hold a value, even if empty. Closures put off the writing until the order is
// settled, so class declarations and running ids fit the final order.
std::vector<std::uint8_t> SaveStreamComposer::Compose() {
    std::vector<std::function<void(StreamBytes&)>> records;
    records.emplace_back([this](StreamBytes& b) { Root(b); });
    records.emplace_back([this](StreamBytes& b) {
        List(b, Id(3), Id(6), false, static_cast<int>(d_.unlockedThemeList->size()));
    });
    records.emplace_back(
        [this](StreamBytes& b) { List(b, Id(5), Id(7), true, static_cast<int>(d_.songSaveData->size())); });
    records.emplace_back([this](StreamBytes& b) { ThemeArray(b); });
    records.emplace_back([this](StreamBytes& b) { SongArray(b); });
    for (std::size_t i = 0; i < d_.songSaveData->size(); ++i) {
        records.emplace_back([this, i](StreamBytes& b) { Song(b, i); });
    }
    if (a_.stringsAtTopLevel) {
        for (std::size_t i = 0; i < d_.unlockedThemeList->size(); ++i) {
            records.emplace_back([this, i](StreamBytes& b) {
                b.U8(RecordType::BinaryObjectString)
                    .I32(Id(100 + static_cast<int>(i)))
                    .Text((*d_.unlockedThemeList)[i]);
            });
        }
    }
    if (a_.sharedString) {
        records.emplace_back([this](StreamBytes& b) {
            b.U8(RecordType::BinaryObjectString).I32(Id(19)).Text((*d_.songSaveData)[0].name);
        });
    }
    if (a_.reversed) {
        std::reverse(records.begin(), records.end());
    }
    StreamBytes b;
    // The header names the root by id, so a reader can find it even when it is the last record.
    b.U8(0).I32(Id(1)).I32(-1).I32(1).I32(0);
    // Kept out of the queue so that a reversal can't move the library behind the classes that name
    // it.
    b.U8(RecordType::BinaryLibrary).I32(a_.libraryId).Text(a_.library);
    for (auto& record : records) {
        record(b);
    }
    b.U8(RecordType::MessageEnd);
    return b.bytes;
}

}  // namespace Mellop::Test
