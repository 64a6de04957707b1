#pragma once
// Opens an address in the system's web browser (SDL_OpenURL); the program goes on running behind
// it. A failure is logged once per call and otherwise ignored.
#include <string>

namespace Mellop::Platform {

class SystemBrowser {
public:
    static bool Open(const std::string& address);
};

}  // namespace Mellop::Platform
