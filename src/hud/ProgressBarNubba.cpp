/*
 * Recolours one marker's image, skipping repeats because the bar calls it each frame of play.
 */
#include "hud/ProgressBarNubba.h"

#include "platform/Image.h"

namespace Mellop::Core {

void ProgressBarNubba::SetComplete(bool complete) {
    // isCompleted starts true, so a fresh marker's first SetComplete(false) gets through and dims
    // it.
    if (complete == isCompleted) {
        return;
    }
    isCompleted = complete;
    nubbaImage->SetColor({1.0f, 1.0f, 1.0f, complete ? 1.0f : UnlitAlpha});
}

}  // namespace Mellop::Core
