#pragma once
// Tells the player once that their saved progress could not be read: the words show in a band on
// the home screen from start-up until the player first starts a game, and never again in the run.
// The words are a term of the translation tables, asked of `problem` until the store has read the
// save (null before): empty then means all is well, and the notice asks no more.
#include <functional>
#include <string>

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
    std::function<const std::string*()> problem;
    const GameplayScreen* screens = nullptr;
    Platform::GameObject* band = nullptr;
    Platform::TextLabel* label = nullptr;

    void Awake() override;
    void Update() override;
    // Whether the notice shows now.
    bool showing() const { return state_ == State::Showing; }

private:
    enum class State { Waiting, Showing, Done };
    State state_ = State::Waiting;
};

}  // namespace Mellop::Core
