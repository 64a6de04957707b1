#pragma once
// The in-round HUD on the gameplay screen: the energy bar at the left edge, the running and the
// best score at the top, the perfect badge at the right, the round's caption and the song's
// progress bar across the middle of the top; the round's captions in the world (the level-up and
// perfect-round templates of the session) and the interface's scale pop (GlobalAnimations). Its
// elements slide with the gameplay screen. It hands its parts on for a script's state.
#include "platform/Template.h"

namespace Mellop::Platform {
class GameObject;
class Scene;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class GameSession;
class GameSettings;
class GlobalAnimations;
class Haptics;
class LevelDisplay;
class MasterManager;
class MusicClock;
class PerfectDisplay;
class PhraseStage;
class ProgressBar;
class ScoreBar;
class ScoreDisplay;
class SpriteSource;
class TemplateCatalogue;
class UiScreen;

// What the HUD needs of the parts built before it: references are required, pointers optional
// (null: none, and what happens then).
struct HudNeeds {
    Platform::Scene& scene;
    const MasterManager& registry;  // the captions' sounds and the perfect badge's pop
    SpriteSource& sprites;
    // The round rules the elements show and follow, and the music's clock for the round's caption
    // and the song's progress.
    GameSession& session;
    GameSettings& settings;
    GameManager& manager;
    MusicClock& clock;
    // The screens' gameplay screen, which the elements join.
    UiScreen& gameplayCanvas;
    // The effects the session spawns by name; it takes the round's captions in the world.
    TemplateCatalogue& catalogue;
    Haptics* haptics = nullptr;  // the screen parts' touch feel; none: no vibration
};

// What the HUD hands on to the features built after it.
struct HudParts {
    ScoreBar* scoreBar = nullptr;
    ScoreDisplay* scoreDisplay = nullptr;
    ScoreDisplay* bestDisplay = nullptr;
    // The figure beside the score that says how far the game is ahead of the best run's ghost
    // (hidden until a ghost is followed) and its object.
    Platform::TextLabel* ghostFigure = nullptr;
    Platform::GameObject* ghostFigureObject = nullptr;
    PerfectDisplay* perfectDisplay = nullptr;
    LevelDisplay* levelDisplay = nullptr;
    ProgressBar* progressBar = nullptr;
    GlobalAnimations* animations = nullptr;
    // Shows the win and lose phrases over the catcher, one at a time; the playfield wires the
    // catcher's face and the visible world into it.
    PhraseStage* phraseStage = nullptr;
    // The words that pop over a caught and a dropped catchable.
    Platform::Template winPhrase;
    Platform::Template losePhrase;
};

class HudAssembly {
public:
    static constexpr const char* ObjectName = "Global Animations";

    static HudParts Build(const HudNeeds& needs);
};

}  // namespace Mellop::Core
