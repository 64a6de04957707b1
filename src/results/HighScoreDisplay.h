#pragma once
// The best result of the loaded song on the home screen: its title in capitals, the selected
// difficulty ("- Casual -"), the best score, five stars and the completed or perfect badge. It
// stands in the playfield beside the catcher and trails it with a soft lag (closing the share
// 10 x frame time of the gap each frame, all of it on a frame of 0.1 s or longer), following half
// of the body's sideways sway and leaning against half of its tilt. Shown only on the home screen,
// and only once the player has scored on that song and difficulty. However far aside the catcher
// stands, the card keeps halfWidth (world units either side of its centre) inside the visible world
// of `area`, so that it stays whole in view.
#include <vector>

#include "platform/Component.h"
#include "platform/SingleInstance.h"
#include "platform/Sprite.h"
#include "platform/Vector3.h"
#include "playfield/CatcherFollower.h"

namespace Mellop::Platform {
class GameObject;
class SpriteRenderer;
class TextRenderer;
class Transform;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class GameManager;
class MusicManager;
class PlayfieldArea;
class SaveSystem;
class UiManager;

class HighScoreDisplay : public Platform::Component,
                         public CatcherFollower,
                         public Platform::SingleInstance<HighScoreDisplay> {
public:
    // Wired when the scene is built; the store, the music, the screens and the manager are required.
    SaveSystem* store = nullptr;
    const MusicManager* music = nullptr;
    UiManager* screens = nullptr;
    GameManager* manager = nullptr;

    Platform::GameObject* container = nullptr;
    Platform::SpriteRenderer* plate = nullptr;  // the card's own, under its words and stars
    Platform::SpriteRenderer* perfectSpriteRenderer = nullptr;
    Platform::Sprite completedSprite, perfectSprite;
    Platform::TextRenderer* scoreText = nullptr;
    Platform::TextRenderer* trackNameText = nullptr;
    Platform::TextRenderer* difficultyText = nullptr;
    Platform::Vector3 offset{0.0f, 0.0f, 0.0f};  // world units from the trailed point
    Platform::Sprite emptyStar, fullStar;
    std::vector<Platform::SpriteRenderer*> stars;
    float moveAmount = 0.5f;
    float rotateAmount = 0.5f;
    const PlayfieldArea* area = nullptr;  // none: the card trails the catcher anywhere
    float halfWidth = 0.0f;

    void SetFollower(Platform::Transform& _follower, Platform::Transform& _followerBody) override;
    void OnHomeScreenShow(bool onHome);
    void OnSongChange();

    bool showing() const { return showing_; }
    // The display shows now (the home screen, a best above 0).
    bool shown() const;
    // The stars it shows as full.
    int starsShown() const { return starsShown_; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    Platform::Sequence WaitForStore();

    Platform::Transform* follower_ = nullptr;
    Platform::Transform* followerBody_ = nullptr;
    Platform::Vector3 pos_{};
    float rotationZ_ = 0.0f;
    bool showing_ = false;
    int starsShown_ = 0;
};

}  // namespace Mellop::Core
