#pragma once
// The game's own version, as a replay records which program played it. Raised with each release
// whose rules could play a recorded game differently.
#include <string_view>

namespace Mellop::Core {

inline constexpr std::string_view GameVersion = "1.0";

}  // namespace Mellop::Core
