#pragma once
// The catcher's object tree, as a template the scene builder spawns at the middle of the floor:
//
//   Catcher (root, on the floor line): Catcher
//     Shadow                       art/shadow.svg on the floor, under the body
//     Body (rest point on the catch line): the theme's catcherBody
//       Back                       the theme's back bit, behind the body
//       CameraFace                 art/catcher/camera-face.svg (camera themes, instead of the bowl)
//       Bowl: Filler               bowl back, six mini catchables, bowl front
//         Face                     the expression face (belongs to the bowl: hidden with it)
//       CatchParticles             on the rim: where caught things sparkle
//       DinkLeft, DinkRight        the two ends of the rim
//
// The theme's sprites are set by the catcher itself when the theme changes; the shared art (faces,
// bowl, shadow) is resolved here. Positions are world units from the body's pivot, after the art.
#include "platform/AnimationCurve.h"
#include "platform/Template.h"
#include "platform/Vector2.h"
#include "playfield/ComponentTemplate.h"

namespace Mellop::Core {

class Catcher;
class CatcherFollower;
class ClipSource;
class GameManager;
class GameSession;
class GameSettings;
class GameplayScreen;
class MusicBeatT;
class ParticlePresets;
class PlayfieldBounds;
class SpriteSource;
class TouchManager;
class KeyControls;

// Everything the catcher reaches beyond its own tree. The required ones are those Catcher requires.
struct CatcherWiring {
    GameManager* gameManager = nullptr;
    GameSession* session = nullptr;
    const GameSettings* settings = nullptr;
    TouchManager* touchManager = nullptr;
    KeyControls* keys = nullptr;  // none: the finger alone steers
    const MusicBeatT* beat = nullptr;
    const PlayfieldBounds* area = nullptr;
    GameplayScreen* screens = nullptr;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;
    CatcherFollower* highScore = nullptr;
    // The catch sparkle, the dinks' sparks and the flip dust (none, or a burst it lacks: not shown).
    const ParticlePresets* particles = nullptr;
    // The sway over the beat phase and the squash over the catch time; the content may author
    // others (an empty curve: no sway, no squash).
    Platform::AnimationCurve danceCurve = DefaultDanceCurve();
    Platform::AnimationCurve catchCurve = DefaultCatchCurve();

    // A smooth bump to 1 half way through the phase, which is where the beat falls.
    static Platform::AnimationCurve DefaultDanceCurve();
    // A dip of 0.08 units early in the 0.1 s after a catch, and back.
    static Platform::AnimationCurve DefaultCatchCurve();
};

class CatcherTemplate {
public:
    static constexpr const char* Name = "Catcher";

    // Drawing order of the catcher's parts (higher draws over lower).
    static constexpr int ShadowOrder = 2;
    static constexpr int BackOrder = 20;
    static constexpr int BodyOrder = 21;
    static constexpr int FaceOrder = 22;
    static constexpr int BowlBackOrder = 23;
    static constexpr int MiniOrder = 24;
    static constexpr int BowlFrontOrder = 25;
    static constexpr int ParticleOrder = 30;

    // The face's shift with the lean, authored for the art: its faces sit on the body in world
    // units, and the catcher's default (0.45, -0.2) would carry the face 0.9 units sideways at
    // full lean, past the edge of a 1.4-wide body. This keeps it within a fifth of a unit.
    static constexpr Platform::Vector2 FaceMoveAmount{0.09f, -0.04f};

    // The spawner keeps the Catcher of its copy.
    static ComponentTemplate<Catcher> Make(const CatcherWiring& wiring);
};

}  // namespace Mellop::Core
