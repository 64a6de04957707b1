#pragma once
// The start-up that the desktop window and a scripted run share before they build the gameplay
// scene, so that a script starts the game as the window does: the log file in the persistent data
// directory, the translation tables, and the language.
#include <string>

namespace Mellop::Core {

class DesktopStartUp {
public:
    static constexpr const char* LogFileName = "mellop.log";

    // The language is the system's; or, when `language` is given ("de", "pt_BR"), the one a system
    // preferring it would get (English when the game has no table for it).
    static void Run(const std::string& language = {});
};

}  // namespace Mellop::Core
