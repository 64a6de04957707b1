#pragma once
// Changes one member of a save record from a KEY=VALUE assignment, as the save tool's `edit`
// command takes them:
//
//   coins=500  selectedTheme=2  plays=0  day=-1                 32-bit integers
//   shownRating=true  vibrationEnabled=false ...                true or false
//   latencyCompensation=0.05  touchMultiplier=-1                finite numbers
//   selectedSong=ode-to-joy  selectedIcon=null  selectedSong=   text; "null" makes it absent
//   unlockedThemeList=frog,Catchable20  unlockedThemeList=null  comma-separated names
//   songSaveData[ode-to-joy].best=900  songSaveData[ode-to-joy].selected=Hard
//                                                               a member of the song of that name
#include <string>
#include <string_view>

#include "persistence/PlayerSaveData.h"

namespace Mellop::Tools {

class SaveEdit {
public:
    // False with the reason in `error` when the assignment is malformed or names no member.
    static bool Apply(Core::Save::PlayerSaveData& data, std::string_view assignment, std::string& error);

    // Every key Apply takes, with the values it takes, as lines for a help text (each indented by
    // two spaces and ending in a newline).
    static std::string KeysHelp();
};

}  // namespace Mellop::Tools
