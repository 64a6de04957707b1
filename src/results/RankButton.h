#pragma once
// The small label on the menus with the player's place on the leaderboard of the loaded song at
// its selected difficulty: "#1,234", or "#???" while no rank is known. It refreshes when a game
// starts and whenever the ranks change (not when a song is chosen). Its text is laid out afresh on
// every refresh at its authored place: a longer or shorter rank never moves the label.
#include <string>

#include "platform/Component.h"
#include "platform/Vector2.h"

namespace Mellop::Platform {
class GameObject;
class RectTransform;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class CloudServices;
class GameManager;
class MusicManager;
class SaveSystem;

class RankButton : public Platform::Component {
public:
    static constexpr const char* UnknownRank = "#???";

    // Wired when the scene is built; the store, the music and the manager are required; without
    // the game services no rank is known.
    SaveSystem* store = nullptr;
    const MusicManager* music = nullptr;
    GameManager* manager = nullptr;
    CloudServices* cloud = nullptr;
    Platform::GameObject* buttonObject = nullptr;
    Platform::RectTransform* myRect = nullptr;
    Platform::TextLabel* rankText = nullptr;

    void RefreshButton();

    void Awake() override;
    void Start() override;

private:
    Platform::Vector2 place_{};
};

}  // namespace Mellop::Core
