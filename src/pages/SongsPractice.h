#pragma once
// The songs page's practice: under the page, "Practise round N" for the highlighted song on its
// selected difficulty, with − and + to pick N from 1 to the furthest round the player has reached
// there (PracticeMode::RoundsReached; it starts at the furthest). Hidden for a song not owned or
// never reached. Leaving the practice comes back to the page.
#include "platform/Component.h"

namespace Mellop::Platform {
class GameObject;
class TextLabel;
}  // namespace Mellop::Platform

namespace Mellop::Core {

class AudioReferences;
class Haptics;
class PlayerProgress;
class PracticeMode;
class SongsPageManager;
class SpriteSource;
class UiScreen;
struct TrackData;

struct SongsPracticeNeeds {
    UiScreen& songsScreen;
    SpriteSource& sprites;
    const SongsPageManager& page;
    const PlayerProgress& progress;
    PracticeMode& practice;
    const AudioReferences* sounds = nullptr;
    Haptics* haptics = nullptr;
};

class SongsPractice : public Platform::Component {
public:
    static constexpr const char* ButtonName = "songsPracticeButton";
    static constexpr const char* LessName = "songsPracticeLessButton";
    static constexpr const char* MoreName = "songsPracticeMoreButton";

    static SongsPractice& Build(const SongsPracticeNeeds& needs);

    // Wired by Build.
    const SongsPageManager* page = nullptr;
    const PlayerProgress* progress = nullptr;
    PracticeMode* practice = nullptr;
    Platform::GameObject* row = nullptr;  // the three buttons, shown when a round can be practised
    Platform::TextLabel* caption = nullptr;

    // The round offered (1 the first) and how many can be.
    int round() const { return round_; }
    int reached() const { return reached_; }
    void Less();
    void More();
    void Press();

    void Update() override;

private:
    void Show();
    const TrackData* song_ = nullptr;
    int difficulty_ = -1;
    int reached_ = 0;
    int round_ = 0;
    int shownRound_ = -1;
};

}  // namespace Mellop::Core
