#pragma once
// A label in the menus that shows the loaded song: its title (Name) or its selected difficulty in
// brackets (Difficulty), kept up to date on every song change and every change of a song's
// selected difficulty. A song without a save record leaves the difficulty label as it was.
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Sequence.h"

namespace Mellop::Platform {
class TextLabel;
}

namespace Mellop::Core {

class GameManager;
class MusicManager;
class PlayerProgress;

class SongNameDisplay : public Platform::Component {
public:
    enum class DisplayType { Name = 0, Difficulty = 1 };

    DisplayType displayType = DisplayType::Name;
    Platform::TextLabel* txt = nullptr;

    // Wired when it is built.
    GameManager* manager = nullptr;
    const MusicManager* music = nullptr;
    PlayerProgress* progress = nullptr;

    // A displayType outside the two throws Platform::ArgumentOutOfRangeError.
    void OnSongChange();

    void Start() override;
    void OnDestroy() override;

private:
    Platform::Sequence SubscribeWhenLoaded();

    Platform::ListenerId songListener_ = 0;
    Platform::ListenerId dataListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace Mellop::Core
