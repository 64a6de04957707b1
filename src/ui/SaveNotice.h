#pragma once
// Tells the player about their save in a band on the home screen. What the store tells at start
// (the saved progress could not be read, or was set aside) shows from start-up until the player
// first starts a game, and that notice never again in the run. That saves are not reaching the disk
// shows on Home for as long as it lasts, and goes when a save works again. The words are a term of
// the translation tables (with the file it names filled in), asked of `problem` each frame once
// the store has read the save (null before).
#include <functional>

#include "persistence/SaveProblem.h"
#include "platform/Component.h"

namespace Mellop::Platform {
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameplayScreen;

class SaveNotice : public Platform::Component {
public:
    // Wired when the screens are built; the band and the screens must outlive this.
    std::function<const SaveProblem*()> problem;
    const GameplayScreen* screens = nullptr;
    Platform::GameObject* band = nullptr;
    Platform::TextLabel* label = nullptr;

    void Awake() override;
    void Update() override;
    // Whether the notice shows now.
    bool showing() const { return !shown_.term.empty(); }

private:
    void Show(const SaveProblem& wanted);

    // What the band says now (empty: hidden), and the start's notice once told.
    SaveProblem shown_;
    SaveProblem told_;
};

}  // namespace Mellop::Core
