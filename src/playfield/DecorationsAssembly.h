#pragma once
// The decorations that move to the music beside the catcher's sway and the dividers, as the
// content's config/Decorations.json says: the catcher's face bobs on every beat, the coins spin,
// and each theme shows its scenery pieces over its background, swaying, pulsing, bobbing or
// spinning.
//
// A step of its own after the playfield rather than a part of it: it reaches into three parts the
// playfield has made (the catcher's tree, the pool's catchable template, the theme backdrop) and
// moves none of their rules, so the playfield's own steps, and the tests that build only some of
// them, stay as they are.
//
// The face bob goes on a holder put between each face and its parent, where the face stood: the
// catcher places the face itself every frame (it shifts with the lean), and the bob rides on top
// of that instead of fighting it.
#include "app/Gameplay.h"
#include "playfield/Decorations.h"

namespace Mellop::Core {

class DecorationsAssembly {
public:
    static constexpr const char* ObjectName = "Backdrop Decorations";
    static constexpr const char* FaceBobName = "Face Bob";
    static constexpr const char* CameraFaceBobName = "Camera Face Bob";

    // Needs the shared content, the round rules, the music and the playfield. With
    // `tuneFromContent` the record comes from the content (its problems join the content's);
    // without, nothing is decorated.
    static void Build(Gameplay& g);
    // The same with a record of the caller's.
    static void Build(Gameplay& g, const Decorations& record);
};

}  // namespace Mellop::Core
