#pragma once
// Maps the save records to and from the object graph of the save file.
//
// The graph has a fixed shape: a PlayerSaveData root with its 14 members; each list a runtime
// List`1 object with `_items`, `_size` and `_version`, the theme names in a string array and the
// songs in a class array, with the list's spare capacity as null slots; each song a
// SongSaveData object with its 19 members; each song's difficulty a TrackDifficulty value with
// one member `value__`, in place inside its song. All classes but the lists come from the game's
// library, `libraryName`.
//
// Reading matches members by name and drops members it does not know, takes any library name,
// and is strict about everything else: a missing member, a member of another type, a list entry
// that is null or of another class or a difficulty outside 0 to 3 makes the graph unreadable
// (SaveFormatError), rather than load half a save. The one exception is a float member that is
// not a number (NaN or an infinity): the format allows it and a single odd setting is no reason
// to lose a player's progress, so it reads as the member's value on construction, and a record
// holding one writes that value instead; either way with one logged error.
#include <stdexcept>
#include <string>
#include <string_view>

#include "persistence/NrbfGraph.h"
#include "persistence/PlayerSaveData.h"

namespace Mellop::Core {

class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SaveGraph {
public:
    static Nrbf::Graph ToGraph(const Save::PlayerSaveData& data);
    // Throws SaveFormatError when the graph is not a save of this shape.
    static Save::PlayerSaveData FromGraph(const Nrbf::Graph& graph);

    // The game's library as the file names it. Its simple name never changes, so that every
    // build reads the files of every other.
    static constexpr std::string_view librarySimpleName = "Mellop";
    static constexpr std::string_view libraryName =
        "Mellop, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    static constexpr std::string_view playerClass = "Mellop.Core.Save.PlayerSaveData";
    static constexpr std::string_view songClass = "Mellop.Core.Save.SongSaveData";
    static constexpr std::string_view difficultyClass = "Mellop.Core.TrackDifficulty";
    static constexpr std::string_view stringListClass =
        "System.Collections.Generic.List`1[[System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
        "PublicKeyToken=b77a5c561934e089]]";
    // The song list's class name: the generic list of songClass in libraryName.
    static std::string SongListClass();

    // The length of the array behind a list that was filled one entry at a time: the runtime's
    // list starts with no array, takes 4 slots at the first entry and doubles when full.
    static std::int32_t ListCapacity(std::size_t count);
};

}  // namespace Mellop::Core
