#pragma once
// Places the fixed parts of the playfield when the gameplay scene is built: the two floor
// dividers at the ends of the floor line (the right one mirrored), the catcher on the floor line
// at its centre, the invisible floor and the two invisible walls. It also applies the playfield's
// physics settings, before any of these bodies exist.
//
// It must be created after the game area and the game manager (it reads the floor points and the
// theme in force). The dividers show the divider art of the theme in force and follow theme
// changes; given the beat phases, they dance to the music, as mirror images of each other.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/SingleInstance.h"
#include "platform/Template.h"
#include "playfield/ComponentTemplate.h"
#include "playfield/FloorPhysics.h"
#include "playfield/WallPhysics.h"

namespace Mellop::Platform {
class GameObject;
class SpriteRenderer;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class GameArea;
class GameManager;
class MusicBeatT;
class SpriteSource;

class SceneBuilder : public Platform::Component, public Platform::SingleInstance<SceneBuilder> {
public:
    // Sorting order of the dividers: over the backdrop, under the catcher and the catchables.
    static constexpr int DividerSortingOrder = 5;
    // Local scale of the left divider; the right one is mirrored from it.
    static constexpr float DividerScale = 1.0f;
    // The dividers' dance: a lean of this many degrees and a growth to this factor at the peak of
    // every two-beat interval, small enough that the floor ends stay where they are.
    static constexpr float DividerDanceRotation = 6.0f;
    static constexpr float DividerDanceScale = 1.06f;

    // Wired when the scene is built.
    GameManager* gameManager = nullptr;
    const GameArea* gameArea = nullptr;
    SpriteSource* sprites = nullptr;
    const MusicBeatT* beat = nullptr;    // none: the dividers stand still
    ComponentTemplate<Catcher> catcher;  // the template manager's catcher; none: no catcher
    ComponentTemplate<FloorPhysics> floorPhysics;
    ComponentTemplate<WallPhysics> wallPhysics;

    // What it placed.
    Platform::SpriteRenderer* leftDivider = nullptr;
    Platform::SpriteRenderer* rightDivider = nullptr;
    Catcher* spawnedCatcher = nullptr;
    FloorPhysics* floor = nullptr;
    WallPhysics* leftWall = nullptr;
    WallPhysics* rightWall = nullptr;

    void Awake() override;
    void OnDestroy() override;

private:
    // A divider at a floor end, with its local scale (and dance) set before it wakes; danceDir is the
    // side its first lean goes to.
    Platform::SpriteRenderer& SpawnDivider(const char* name, Platform::Vector3 position,
                                           Platform::Vector3 scale, int danceDir);
    void ShowThemeDividers();

    Platform::ListenerId themeListener_ = 0;
};

}  // namespace Mellop::Core
