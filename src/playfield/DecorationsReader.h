#pragma once
// Reads what dances to the music beside the catcher and the dividers from the content
// (config/Decorations.json, laid out as content/README.md says) into the decorations record.
#include "content/ContentLoader.h"
#include "playfield/Decorations.h"

namespace Mellop::Core {

class DecorationsReader {
public:
    static constexpr const char* File = "config/Decorations.json";

    // Fills `decorations` from the file; a missing file leaves nothing dancing (and is a problem of
    // the loader's).
    static void Load(ContentLoader& loader, Decorations& decorations);
};

}  // namespace Mellop::Core
