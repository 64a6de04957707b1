#pragma once
// The big caption in the world at each new round ("Round 2", "Last Round", "Song Complete") and,
// after a perfect round, the streak ("Streak x 2", gold while the whole song is still perfect)
// with its bonus ("+20" beside the perfect badge). The level-up template shows the caption
// (levelOnly); the perfect template the streak and bonus only, with the perfect and cheer sounds,
// and nothing at all when the round is not perfect.
//
// Its show: it pops in from StartScale over PopTime, holds, and fades over the last FadeTime of
// Lifetime seconds of game time; AnimationComplete then destroys it.
//
// The two templates share one layout about the place they are spawned at: the round's caption on
// the top line, the streak under it and the badge with the bonus under that, so that a round's
// caption and a streak that show together (at the end of a perfect round, and of the song) stack
// as one block; the one that comes second takes the lean of the one showing (the stage knows it).
#include <string>

#include "platform/Component.h"
#include "platform/Sprite.h"
#include "platform/Template.h"

namespace Mellop::Platform {
class SpriteRenderer;
}

namespace Mellop::Core {

class AudioReferences;
class GameSession;
class MusicClock;
class PhraseStage;
class ShadowedText;

class WorldLevelText : public Platform::Component {
public:
    static constexpr const char* LevelUpName = "LevelUpText";
    static constexpr const char* PerfectLevelUpName = "PerfectLevelUpText";
    static constexpr const char* StreakTerm = "Streak";
    static constexpr float Lifetime = 2.0f;  // as long as the session keeps its round texts
    static constexpr float PopTime = 0.15f;
    static constexpr float StartScale = 0.3f;
    static constexpr float FadeTime = 0.4f;
    static constexpr int SortingOrder = 44;  // over the phrases and the rising points

    // What a copy reads when it is made.
    struct Wiring {
        GameSession* session = nullptr;
        MusicClock* music = nullptr;
        const AudioReferences* sounds = nullptr;  // none: silent
        PhraseStage* stage = nullptr;             // told of the streak shown; none: nobody
        Platform::Sprite perfectSongSprite;
        Platform::Sprite perfectRoundSprite;
    };

    ShadowedText* text = nullptr;
    ShadowedText* bonusText = nullptr;
    ShadowedText* streakText = nullptr;
    ShadowedText* perfectStreakText = nullptr;
    Platform::SpriteRenderer* bonusP = nullptr;
    bool levelOnly = true;
    Platform::Sprite perfectSongSprite;
    Platform::Sprite perfectRoundSprite;
    Wiring wiring;
    float elapsedTime = 0.0f;

    static Platform::Template MakeTemplate(bool levelOnly, const Wiring& wiring);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void AnimationComplete();

private:
    void Apply();
};

}  // namespace Mellop::Core
