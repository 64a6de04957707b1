/*
 * Hands an address to the operating system and turns SDL's zero-for-success result into true.
 */
#include "platform/SystemBrowser.h"

#include <SDL.h>

#include "platform/Log.h"

namespace Mellop::Platform {

bool SystemBrowser::Open(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Info("Could not open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace Mellop::Platform
