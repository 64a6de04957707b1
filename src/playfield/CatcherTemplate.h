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

namespace Mellop::Core {

class CatcherFollower;
class ClipSource;
class GameManager;
class GameSession;
class GameSettings;
class GameplayScreen;
class MusicBeatT;
class PlayfieldBounds;
class SpriteSource;
class TouchManager;

// Everything the catcher reaches beyond its own tree. The required ones are those Catcher requires.
struct CatcherWiring {
    GameManager* gameManager = nullptr;
    GameSession* session = nullptr;
    const GameSettings* settings = nullptr;
    TouchManager* touchManager = nullptr;
    const MusicBeatT* beat = nullptr;
    const PlayfieldBounds* area = nullptr;
    GameplayScreen* screens = nullptr;
    SpriteSource* sprites = nullptr;
    ClipSource* clips = nullptr;
    CatcherFollower* highScore = nullptr;
    // Authored curves (empty: no sway, no squash).
    Platform::AnimationCurve danceCurve;
    Platform::AnimationCurve catchCurve;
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

    static Platform::Template Make(const CatcherWiring& wiring);
};

}  // namespace Mellop::Core
