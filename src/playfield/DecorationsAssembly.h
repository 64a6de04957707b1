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
#include "playfield/Decorations.h"

namespace Mellop::Platform {
class Scene;
}

namespace Mellop::Core {

class BackdropDecorations;
class Catcher;
class ContentProblems;
class FaceDancer;
class GameManager;
class MusicBeatT;
class MusicRounds;
class PooledCatchables;
class SpriteSource;

// What the decorations need of the parts built before them.
struct DecorationsNeeds {
    Platform::Scene& scene;
    // The theme in force, whose pieces are shown.
    GameManager& manager;
    SpriteSource& sprites;
    const MusicBeatT& beat;
    // The music's rounds, which the pulsing pieces wait for.
    const MusicRounds& rounds;
    // The catcher whose faces bob; none: no face bobs.
    Catcher* catcher = nullptr;
    // The ring whose coins spin, made later from its template; none: no coin spin.
    PooledCatchables* pool = nullptr;
};

// What the decorations hand on to the features built after them.
struct DecorationsParts {
    BackdropDecorations* backdrop = nullptr;
    // The bobs of the catcher's expression face and camera face; none without a face bob in the
    // record (or without a catcher, or a camera face).
    FaceDancer* faceBob = nullptr;
    FaceDancer* cameraFaceBob = nullptr;
};

class DecorationsAssembly {
public:
    static constexpr const char* ObjectName = "Backdrop Decorations";
    static constexpr const char* FaceBobName = "Face Bob";
    static constexpr const char* CameraFaceBobName = "Camera Face Bob";

    // The record as the content root's config/Decorations.json has it; what is wrong with it joins
    // `problems`.
    static Decorations ContentRecord(ContentProblems& problems);

    // The decorations of `record`; an empty record decorates nothing.
    static DecorationsParts Build(const DecorationsNeeds& needs, const Decorations& record);
};

}  // namespace Mellop::Core
