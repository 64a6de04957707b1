#pragma once
// The best run's ghost: while a song and difficulty that has a best replay is played, that run's
// catcher is drawn see-through where it was at the same moment of its game, and the HUD's figure
// beside the score says how far the game is ahead of it (+12) or behind it (-30). Moments are game
// seconds since the game's first frame on both sides (GhostTrace), so the frame rates of the two
// games need not match. The best replay is looked up when a game starts; none, the setting off or
// the shelf missing: no ghost. It only reads the game.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "persistence/GhostTrace.h"

namespace Mellop::Platform {
class GameObject;
class Scene;
class SpriteRenderer;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class Catcher;
class GameManager;
class GameSession;
class GhostSetting;
class MusicManager;
class PracticeRun;
class ReplayShelf;

// What the ghost reads; the scene, the round rules, the session, the music and the catcher are
// required, and all must outlive it.
struct GhostRunNeeds {
    Platform::Scene* scene = nullptr;
    GameManager* manager = nullptr;
    GameSession* session = nullptr;
    MusicManager* music = nullptr;
    Catcher* catcher = nullptr;
    ReplayShelf* shelf = nullptr;           // none: no best runs, no ghost
    const GhostSetting* setting = nullptr;  // none: shown
    const PracticeRun* practice = nullptr;  // a practice run has no ghost; none: every game may
    // The HUD's figure and the object that shows it; none: no figure.
    Platform::TextLabel* figure = nullptr;
    Platform::GameObject* figureObject = nullptr;
};

class GhostRun {
public:
    // How see-through the ghost's catcher is (0 invisible, 1 solid): clearly there, clearly not the
    // player's.
    static constexpr float Alpha = 0.35f;

    // Throws std::invalid_argument when a required need is missing.
    explicit GhostRun(GhostRunNeeds needs);
    ~GhostRun();
    GhostRun(const GhostRun&) = delete;
    GhostRun& operator=(const GhostRun&) = delete;

    // No ghost until Resume: a replay being watched has none.
    void Suspend();
    void Resume() { suspended_ = false; }

    bool shown() const { return shown_; }
    // The ghost's catcher x (world units) and the game's score less the ghost's, while shown.
    float catcherX() const { return moment_.catcherX; }
    int difference() const { return difference_; }
    int ghostScore() const { return moment_.score; }

    // "+12", "-30", "±0".
    static std::string Figure(int difference);

private:
    void BuildLook();
    void Dress();
    void Start();
    void Follow();
    void Hide();

    GhostRunNeeds needs_;
    Platform::Scene& scene_;
    Platform::GameObject* look_ = nullptr;  // the see-through catcher
    // The catcher's parts and their see-through copies.
    std::vector<std::pair<const Platform::SpriteRenderer*, Platform::SpriteRenderer*>> copies_;
    GhostTrace trace_;
    GhostTrace::Moment moment_;
    double seconds_ = 0.0;  // game seconds since the game's first frame
    int difference_ = 0;
    bool pending_ = false;  // a game was asked for: follow from the next frame on
    bool following_ = false;
    bool shown_ = false;
    bool suspended_ = false;
    std::uint64_t newGame_ = 0, gameOver_ = 0, trackEnd_ = 0, latched_ = 0, late_ = 0;
};

}  // namespace Mellop::Core
