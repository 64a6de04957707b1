/*
 * Picks the flag of the running platform once, at Start, and only ever hides.
 */
#include "playfield/PlatformSpecific.h"

#include "platform/GameObject.h"

namespace Mellop::Core {

void PlatformSpecific::Start() {
    const bool shown = runningOnIos ? showOnIos : showOnAndroid;
    if (!shown) {
        gameObject().SetActive(false);
    }
}

}  // namespace Mellop::Core
