/*
 * Turns the save record into an object graph for the NRBF writer and turns a decoded graph back
 * into the record. ToGraph goes bottom up: it registers the class layouts with Builder, creates
 * strings, songs, arrays and lists, and finally the root that refers to them. FromGraph goes top
 * down: it starts at the root and follows references through Reading, which throws SaveFormatError
 * at the first mismatch of kind, class or type. Both directions share the song tables and class
 * names, so a change there alters writing and reading together.
 */
#include "persistence/SaveGraph.h"

#include <cmath>
#include <cstdio>
#include <functional>

#include "platform/Log.h"

namespace Mellop::Core {

using Nrbf::ArraySlot;
using Nrbf::BinaryType;
using Nrbf::ClassLayout;
using Nrbf::Graph;
using Nrbf::MemberType;
using Nrbf::Object;
using Nrbf::Primitive;
using Nrbf::PrimitiveType;
using Nrbf::Value;
using Save::PlayerSaveData;
using Save::SongSaveData;

namespace {

// The id under which a built graph keeps the game's library (the writer renumbers it).
constexpr std::int32_t gameLibrary = 2;

const MemberType int32Type = MemberType::OfPrimitive(PrimitiveType::Int32);
const MemberType boolType = MemberType::OfPrimitive(PrimitiveType::Boolean);
const MemberType singleType = MemberType::OfPrimitive(PrimitiveType::Single);
const MemberType stringType = MemberType::OfString();

// The eleven flags of a song, in file order.
constexpr bool SongSaveData::*songFlags[] = {
    &SongSaveData::unlocked,           &SongSaveData::unlockedHard,       &SongSaveData::unlockedComedy,
    &SongSaveData::hasCompletedEasy,   &SongSaveData::hasCompleted,       &SongSaveData::hasPerfected,
    &SongSaveData::hasPerfectedEasy,   &SongSaveData::hasCompletedHard,   &SongSaveData::hasPerfectedHard,
    &SongSaveData::hasCompletedComedy, &SongSaveData::hasPerfectedComedy,
};
// Paired with songFlags by index, both when ToGraph writes and when Song reads. The two arrays
// must change together; a swap in one alone would put a flag's value under another flag's name.
constexpr const char* songFlagNames[] = {
    "unlocked",         "unlockedHard",       "unlockedComedy",     "hasCompletedEasy",
    "hasCompleted",     "hasPerfected",       "hasPerfectedEasy",   "hasCompletedHard",
    "hasPerfectedHard", "hasCompletedComedy", "hasPerfectedComedy",
};
// The five numbers of a song, in file order.
constexpr std::int32_t SongSaveData::*songNumbers[] = {
    &SongSaveData::plays,    &SongSaveData::best,       &SongSaveData::bestEasy,
    &SongSaveData::bestHard, &SongSaveData::bestComedy,
};
constexpr const char* songNumberNames[] = {"plays", "best", "bestEasy", "bestHard", "bestComedy"};

// Builds a graph object by object; ids are handed out in creation order.
class Builder {
public:
    // Reserves id 1 for the root before anything else exists, though the root is created last,
    // once its children have ids to refer to. Libraries and objects sit in separate tables, so
    // library 2 and object 2 do not collide here.
    Builder() {
        graph_.libraries[gameLibrary] = std::string(SaveGraph::libraryName);
        graph_.rootId = Reserve();
    }

    // Returns the layout's index in the graph, which stays valid because layouts are only
    // appended. The order of `members` is the order in which Class must later be given the values.
    std::size_t Layout(std::string name, bool inGameLibrary,
                       std::vector<std::pair<std::string, MemberType>> members) {
        ClassLayout layout;
        layout.name = std::move(name);
        if (inGameLibrary) {
            layout.libraryId = gameLibrary;
        }
        std::vector<MemberType> types;
        for (auto& [memberName, type] : members) {
            layout.memberNames.push_back(memberName);
            types.push_back(type);
        }
        layout.memberTypes = std::move(types);
        graph_.layouts.push_back(std::move(layout));
        return graph_.layouts.size() - 1;
    }

    std::int32_t Reserve() { return nextId_++; }

    // Id 0 means take the next free one; ids start at 1, so 0 is never a real id. `members`
    // carries no names, so its order must be that of the layout.
    std::int32_t Class(std::size_t layout, std::vector<Value> members, bool nested = false,
                       std::int32_t id = 0) {
        Object o;
        o.id = id != 0 ? id : Reserve();
        o.kind = Object::Kind::Class;
        o.record = Nrbf::RecordType::ClassWithMembersAndTypes;
        o.layout = layout;
        o.members = std::move(members);
        o.nested = nested;
        return Add(std::move(o));
    }

    Value String(const std::string& text) {
        Object o;
        o.id = Reserve();
        o.kind = Object::Kind::String;
        o.record = Nrbf::RecordType::BinaryObjectString;
        o.text = text;
        return Value::Ref(Add(std::move(o)));
    }

    Value OptionalString(const std::optional<std::string>& text) {
        return text ? String(*text) : Value::Null();
    }

    // A list's backing array: `values` followed by null slots up to the list's capacity.
    std::int32_t Array(Nrbf::RecordType record, MemberType elementType, std::vector<Value> values) {
        Object o;
        o.id = Reserve();
        o.kind = Object::Kind::Array;
        o.record = record;
        // The declared length is the list's capacity, not the number of values. Five values give
        // capacity 8: five slots of one element, then one null slot standing for the remaining 3.
        // The slots must cover the length exactly, or the writer throws. With no values the
        // capacity is 0 and no slot is added.
        const std::int32_t capacity = SaveGraph::ListCapacity(values.size());
        o.shape.lengths = {capacity};
        o.shape.lowerBounds = {0};
        o.shape.elementType = std::move(elementType);
        o.length = capacity;
        for (Value& v : values) {
            o.slots.push_back({std::move(v), 1});
        }
        const auto spare = capacity - static_cast<std::int32_t>(o.slots.size());
        if (spare > 0) {
            o.slots.push_back({Value::Null(), spare});
        }
        return Add(std::move(o));
    }

    Graph Take() { return std::move(graph_); }

private:
    std::int32_t Add(Object o) {
        const std::int32_t id = o.id;
        graph_.objects.emplace(id, std::move(o));
        return id;
    }

    Graph graph_;
    std::int32_t nextId_ = 1;
};

Value Int32(std::int32_t v) {
    return Value::Of(Primitive::Int32(v));
}
Value Bool(bool v) {
    return Value::Of(Primitive::Boolean(v));
}
// A float member's value, or its value on construction when it is not a number (NaN or an
// infinity, valid in the format but nothing a sensitivity or a latency can be), with one logged
// error saying which member and what became of it.
float NumberOrDefault(float v, float fallback, std::string_view member, const char* what) {
    if (std::isfinite(v)) {
        return v;
    }
    // The member name is a string_view, which need not end in a null character, so its length is
    // passed as the precision. snprintf cuts a longer line to the buffer instead of writing past
    // it.
    char line[160];
    std::snprintf(line, sizeof line, "%.*s is %g, not a number: %s %g", static_cast<int>(member.size()),
                  member.data(), static_cast<double>(v), what, static_cast<double>(fallback));
    Platform::Log::Error(line);
    return fallback;
}

float Written(float v, float fallback, std::string_view member) {
    return NumberOrDefault(v, fallback, member, "written as");
}

Value Single(float v) {
    return Value::Of(Primitive::Single(v));
}

// Reads the records out of a graph, failing with a message that names the member at fault.
class Reading {
public:
    // Keeps a reference, and the objects, members and primitives handed out point into the same
    // graph, so the graph must outlive them all.
    explicit Reading(const Graph& graph) : g_(graph) {}

    [[noreturn]] static void Fail(const std::string& what) { throw SaveFormatError(what); }

    // Anything but a reference to a class object, null and primitives included, fails. The class
    // name must match in full, unlike the prefix test in List.
    const Object& ClassObject(const Value& v, std::string_view className, const std::string& what) const {
        const Object* o = v.kind == Value::Kind::Object ? g_.Find(v.objectId) : nullptr;
        if (o == nullptr || o->kind != Object::Kind::Class) {
            Fail(what + " is not an object of class " + std::string(className));
        }
        if (g_.LayoutOf(*o).name != className) {
            Fail(what + " is of class " + g_.LayoutOf(*o).name + ", not " + std::string(className));
        }
        return *o;
    }

    const Value& Member(const Object& o, std::string_view name) const {
        const Value* v = g_.Member(o, name);
        if (v == nullptr) {
            Fail(g_.LayoutOf(o).name + " lacks the member " + std::string(name));
        }
        return *v;
    }

    // The type must match exactly; a 16-bit integer is refused where Int32 is expected, not
    // widened. The test comes before the callers' std::get, so a wrong type surfaces as
    // SaveFormatError, which SaveFile::TryDecode catches.
    const Primitive& PrimitiveMember(const Object& o, std::string_view name, PrimitiveType type) const {
        const Value& v = Member(o, name);
        if (v.kind != Value::Kind::Primitive || v.primitive.type != type) {
            Fail("member " + std::string(name) + " of " + g_.LayoutOf(o).name + " is not a " +
                 std::string(Nrbf::Name(type)));
        }
        return v.primitive;
    }

    std::int32_t Int32Member(const Object& o, std::string_view name) const {
        return static_cast<std::int32_t>(
            std::get<std::int64_t>(PrimitiveMember(o, name, PrimitiveType::Int32).value));
    }

    bool BoolMember(const Object& o, std::string_view name) const {
        return std::get<bool>(PrimitiveMember(o, name, PrimitiveType::Boolean).value);
    }

    // A NaN or infinity does not fail the load: it is logged and replaced by `fallback`. A missing
    // member or another type still throws.
    float SingleMember(const Object& o, std::string_view name, float fallback) const {
        return NumberOrDefault(std::get<float>(PrimitiveMember(o, name, PrimitiveType::Single).value),
                               fallback, name, "read as");
    }

    std::optional<std::string> StringValue(const Value& v, const std::string& what) const {
        if (v.kind == Value::Kind::Null) {
            return std::nullopt;
        }
        const Object* o = v.kind == Value::Kind::Object ? g_.Find(v.objectId) : nullptr;
        if (o == nullptr || o->kind != Object::Kind::String) {
            Fail(what + " is not a string");
        }
        return o->text;
    }

    std::optional<std::string> StringMember(const Object& o, std::string_view name) const {
        return StringValue(Member(o, name), "member " + std::string(name));
    }

    // The first `_size` entries of a runtime list, each handed to `entry`; none for a null list.
    bool List(const Object& owner, std::string_view name,
              const std::function<void(const Value&)>& entry) const {
        const Value& v = Member(owner, name);
        // False tells the caller to leave its field absent. An empty list returns true without
        // calling `entry`, so the two stay apart.
        if (v.kind == Value::Kind::Null) {
            return false;
        }
        const std::string what = "list " + std::string(name);
        const Object* list = v.kind == Value::Kind::Object ? g_.Find(v.objectId) : nullptr;
        // Compares the generic class only, since the full name goes on with the element type. What
        // the elements are is checked by `entry`, one by one.
        if (list == nullptr || list->kind != Object::Kind::Class ||
            !g_.LayoutOf(*list).name.starts_with("System.Collections.Generic.List`1")) {
            Fail(what + " is not a list");
        }
        // `_size` counts the entries in use, and the array may be longer: three entries written by
        // ToGraph sit in an array of 4, whose last slot is spare. `_version` is not read.
        const std::int32_t size = Int32Member(*list, "_size");
        const Value& items = Member(*list, "_items");
        const Object* array = items.kind == Value::Kind::Object ? g_.Find(items.objectId) : nullptr;
        if (array == nullptr || array->kind != Object::Kind::Array || array->shape.lengths.size() != 1 ||
            array->shape.lowerBounds.at(0) != 0) {
            Fail(what + " has no single-dimension array behind it");
        }
        // A full array is allowed, so size may equal the length. Checking before the visit keeps a
        // damaged `_size` from asking for elements the array does not have.
        if (size < 0 || size > array->length) {
            Fail(what + " claims " + std::to_string(size) + " entries in an array of " +
                 std::to_string(array->length));
        }
        // Null slots past `_size` are spare and do no harm; a null before it is an error.
        // FromGraph relies on this when it dereferences the result of StringValue, which is empty
        // for null alone.
        array->VisitElements(size, [&](const Value& e) {
            if (e.kind == Value::Kind::Null) {
                Fail(what + " holds a null entry");
            }
            entry(e);
            return true;
        });
        return true;
    }

    SongSaveData Song(const Value& v) const {
        const Object& o = ClassObject(v, SaveGraph::songClass, "a song entry");
        SongSaveData song;
        // A song record built from a song without a title holds null; it reads back as empty.
        song.name = StringMember(o, "name").value_or("");
        song.songName = StringMember(o, "songName").value_or("");
        for (std::size_t i = 0; i < std::size(songFlags); ++i) {
            song.*songFlags[i] = BoolMember(o, songFlagNames[i]);
        }
        for (std::size_t i = 0; i < std::size(songNumbers); ++i) {
            song.*songNumbers[i] = Int32Member(o, songNumberNames[i]);
        }
        const Object& difficulty =
            ClassObject(Member(o, "selected"), SaveGraph::difficultyClass, "member selected");
        const std::int32_t value = Int32Member(difficulty, "value__");
        // The number must lie between 0 and trackDifficultyCount - 1 before the cast, because
        // static_cast itself checks nothing and could yield a TrackDifficulty that names no
        // difficulty.
        if (value < 0 || value >= trackDifficultyCount) {
            Fail("song " + song.name + " has the difficulty " + std::to_string(value));
        }
        song.selected = static_cast<TrackDifficulty>(value);
        return song;
    }

private:
    const Graph& g_;
};

}  // namespace

std::string SaveGraph::SongListClass() {
    return "System.Collections.Generic.List`1[[" + std::string(songClass) + ", " + std::string(libraryName) +
           "]]";
}

// Doubles from 4 until the count fits, as the .NET list grows when entries are added one by one: 0
// entries give 0, 1 to 4 give 4, 5 give 8 and 10 give 16.
std::int32_t SaveGraph::ListCapacity(std::size_t count) {
    constexpr std::int32_t firstCapacity = 4;
    if (count == 0) {
        return 0;
    }
    std::int32_t capacity = firstCapacity;
    while (static_cast<std::size_t>(capacity) < count) {
        capacity *= 2;
    }
    return capacity;
}

Graph SaveGraph::ToGraph(const PlayerSaveData& data) {
    const PlayerSaveData defaults;
    Builder b;
    // This order is the order in the file and must match the values passed to the last b.Class
    // call below, position by position; a misplaced value would land under another member's name.
    const std::size_t player =
        b.Layout(std::string(playerClass), true,
                 {{"coins", int32Type},
                  {"unlockedThemeList", MemberType::OfSystemClass(std::string(stringListClass))},
                  {"selectedTheme", int32Type},
                  {"plays", int32Type},
                  {"shownRating", boolType},
                  {"latencyCompensation", singleType},
                  {"touchMultiplier", singleType},
                  {"vibrationEnabled", boolType},
                  {"seenSongOffer", boolType},
                  {"receivedEasterGift", boolType},
                  {"selectedIcon", stringType},
                  {"selectedSong", stringType},
                  {"day", int32Type},
                  {"songSaveData", MemberType::OfSystemClass(SongListClass())}});
    const std::size_t stringList =
        b.Layout(std::string(stringListClass), false,
                 {{"_items", {BinaryType::StringArray, PrimitiveType::None, {}, 0}},
                  {"_size", int32Type},
                  {"_version", int32Type}});
    const std::size_t songList =
        b.Layout(SongListClass(), false,
                 {{"_items", MemberType::OfClass(std::string(songClass) + "[]", gameLibrary)},
                  {"_size", int32Type},
                  {"_version", int32Type}});
    // Nineteen members in the end: two strings, eleven flags, five numbers and `selected`. The
    // loop over the songs below pushes its values in this same order.
    std::vector<std::pair<std::string, MemberType>> songMembers = {{"name", stringType},
                                                                   {"songName", stringType}};
    for (const char* flag : songFlagNames) {
        songMembers.emplace_back(flag, boolType);
    }
    for (const char* number : songNumberNames) {
        songMembers.emplace_back(number, int32Type);
    }
    songMembers.emplace_back("selected", MemberType::OfClass(std::string(difficultyClass), gameLibrary));
    const std::size_t song = b.Layout(std::string(songClass), true, std::move(songMembers));
    const std::size_t difficulty = b.Layout(std::string(difficultyClass), true, {{"value__", int32Type}});

    // The list's modification counter: one change per entry added.
    const auto list = [&](std::size_t layout, std::int32_t array, std::size_t count) {
        const auto size = static_cast<std::int32_t>(count);
        return Value::Ref(b.Class(layout, {Value::Ref(array), Int32(size), Int32(size)}));
    };

    // Stays null when the list is absent. A present but empty list becomes a list object over an
    // array of length 0, which FromGraph turns back into an empty vector.
    Value themes = Value::Null();
    if (data.unlockedThemeList) {
        std::vector<Value> names;
        for (const std::string& name : *data.unlockedThemeList) {
            names.push_back(b.String(name));
        }
        const std::int32_t array = b.Array(Nrbf::RecordType::ArraySingleString, stringType, std::move(names));
        themes = list(stringList, array, data.unlockedThemeList->size());
    }
    Value songs = Value::Null();
    if (data.songSaveData) {
        std::vector<Value> entries;
        for (const SongSaveData& s : *data.songSaveData) {
            std::vector<Value> members = {b.String(s.name), b.String(s.songName)};
            for (bool SongSaveData::*flag : songFlags) {
                members.push_back(Bool(s.*flag));
            }
            for (std::int32_t SongSaveData::*number : songNumbers) {
                members.push_back(Int32(s.*number));
            }
            // Marked nested so that the writer puts the value inside the song's record instead of
            // after it. Each song gets a difficulty object of its own.
            members.push_back(Value::Ref(
                b.Class(difficulty, {Int32(static_cast<std::int32_t>(s.selected))}, /*nested=*/true)));
            entries.push_back(Value::Ref(b.Class(song, std::move(members))));
        }
        const std::int32_t array =
            b.Array(Nrbf::RecordType::BinaryArray, MemberType::OfClass(std::string(songClass), gameLibrary),
                    std::move(entries));
        songs = list(songList, array, data.songSaveData->size());
    }
    // Created last, because its members refer to the lists built above. The closing 1 is the id
    // the Builder constructor reserved as rootId; under another id the graph's root would refer to
    // no such object.
    b.Class(
        player,
        {Int32(data.coins), themes, Int32(data.selectedTheme), Int32(data.plays), Bool(data.shownRating),
         Single(Written(data.latencyCompensation, defaults.latencyCompensation, "latencyCompensation")),
         Single(Written(data.touchMultiplier, defaults.touchMultiplier, "touchMultiplier")),
         Bool(data.vibrationEnabled), Bool(data.seenSongOffer), Bool(data.receivedEasterGift),
         b.OptionalString(data.selectedIcon), b.OptionalString(data.selectedSong), Int32(data.day), songs},
        false, 1);
    return b.Take();
}

PlayerSaveData SaveGraph::FromGraph(const Graph& graph) {
    const Reading r(graph);
    const Object* root = graph.Root();
    if (root == nullptr) {
        Reading::Fail("the graph has no root");
    }
    const Object& o = r.ClassObject(Value::Ref(root->id), playerClass, "the root");
    PlayerSaveData data;
    data.coins = r.Int32Member(o, "coins");
    std::vector<std::string> themes;
    // Entries gather in a local vector that is moved in only when the list exists. StringValue has
    // a value here because List refuses null entries.
    if (r.List(o, "unlockedThemeList",
               [&](const Value& v) { themes.push_back(*r.StringValue(v, "an unlocked theme")); })) {
        data.unlockedThemeList = std::move(themes);
    }
    data.selectedTheme = r.Int32Member(o, "selectedTheme");
    data.plays = r.Int32Member(o, "plays");
    data.shownRating = r.BoolMember(o, "shownRating");
    // The argument is read before the assignment, so the fallback is the constructed value: 0
    // here, and -1 for touchMultiplier, which stands for not yet set.
    data.latencyCompensation = r.SingleMember(o, "latencyCompensation", data.latencyCompensation);
    data.touchMultiplier = r.SingleMember(o, "touchMultiplier", data.touchMultiplier);
    data.vibrationEnabled = r.BoolMember(o, "vibrationEnabled");
    data.seenSongOffer = r.BoolMember(o, "seenSongOffer");
    data.receivedEasterGift = r.BoolMember(o, "receivedEasterGift");
    data.selectedIcon = r.StringMember(o, "selectedIcon");
    data.selectedSong = r.StringMember(o, "selectedSong");
    data.day = r.Int32Member(o, "day");
    std::vector<SongSaveData> songs;
    // A bad song throws out of List and ends the whole decoding, so no partly filled record is
    // returned.
    if (r.List(o, "songSaveData", [&](const Value& v) { songs.push_back(r.Song(v)); })) {
        data.songSaveData = std::move(songs);
    }
    return data;
}

}  // namespace Mellop::Core
