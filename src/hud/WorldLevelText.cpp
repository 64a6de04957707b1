/*
 * Shows a short-lived caption in one of two kinds, chosen by levelOnly: the level's words, or the
 * streak, bonus and badge of a perfect round. The template creates the parts for both kinds; Awake
 * hides what is not needed, fills in the rest and hands the caption to the stage if there is one.
 * Start matches its lean to a caption already showing, Update ages it until it destroys itself,
 * and OnDestroy reports it gone to the stage.
 */
#include "hud/WorldLevelText.h"

#include <algorithm>
#include <stdexcept>

#include "audio/AudioController.h"
#include "core/AudioReferences.h"
#include "core/GameData.h"
#include "core/GameSession.h"
#include "core/MasterManager.h"
#include "hud/LevelDisplay.h"
#include "hud/PhraseStage.h"
#include "hud/ShadowedText.h"
#include "platform/Errors.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/NumberFormat.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

namespace Mellop::Core {
namespace {

using Platform::Color;
using Platform::GameObject;
using Platform::Vector3;

// World units (the em height) and places under the caption's centre.
// The caption's size lets the longest one ("Song Complete", "Lied geschafft"), at the steepest
// lean, keep right of the energy bar and inside the view's right edge.
constexpr float CaptionFont = 0.5f;
constexpr float StreakFont = 0.5f;
constexpr float BonusFont = 0.46f;
// The streak and its bonus stand under where a round caption stands, each line a little more than
// half of each words' height (1.25 ems) under the one over it: the caption's half (0.31) and the
// streak's (0.31) over 0.72, the streak's and the bonus's (0.29) over 0.6. The badge stands left of
// the bonus with a gap between them ("+40" is 0.9 wide).
constexpr Vector3 StreakPlace{0.0f, -0.72f, 0.0f};
// A bonus 0.9 wide centred on 0.32 starts at -0.13, and a badge 0.55 wide centred on -0.6 ends at
// -0.325, so the gap is about 0.2. Moving or resizing either one changes it.
constexpr Vector3 BonusPlace{0.32f, -1.34f, 0.0f};
constexpr Vector3 BadgePlace{-0.6f, -1.34f, 0.0f};
constexpr Platform::Vector2 BadgeSize{0.55f, 0.55f};
constexpr Color CaptionColor = Color::White();
constexpr Color StreakColor = Color::FromBytes(255, 244, 214);
constexpr Color PerfectStreakColor = Color::FromBytes(255, 214, 64);
constexpr Color BonusColor = Color::FromBytes(255, 214, 64);

// Relies on CreateChild running the builder before it returns, since made is null until then.
ShadowedText& Line(GameObject& parent, const char* name, Vector3 at, float font, Color color) {
    ShadowedText* made = nullptr;
    parent.CreateChild(
        name,
        [&](GameObject& c) { made = &ShadowedText::AddTo(c, "", font, color, WorldLevelText::SortingOrder); },
        at);
    return *made;
}

void Show(ShadowedText* line, bool shown) {
    line->gameObject().SetActive(shown);
}

}  // namespace

// The builder holds its own copies of levelOnly and wiring, because it can run long after this
// call has returned. What the wiring points to must still exist by then.
Platform::Template WorldLevelText::MakeTemplate(bool levelOnly, const Wiring& wiring) {
    return {levelOnly ? LevelUpName : PerfectLevelUpName, [levelOnly, wiring](GameObject& object) {
                auto& words = object.AddComponent<WorldLevelText>();
                words.levelOnly = levelOnly;
                words.wiring = wiring;
                words.perfectSongSprite = wiring.perfectSongSprite;
                words.perfectRoundSprite = wiring.perfectRoundSprite;
                words.text = &Line(object, "Text", {}, CaptionFont, CaptionColor);
                words.streakText = &Line(object, "StreakText", StreakPlace, StreakFont, StreakColor);
                words.perfectStreakText =
                    &Line(object, "PerfectStreakText", StreakPlace, StreakFont, PerfectStreakColor);
                words.bonusText = &Line(object, "BonusText", BonusPlace, BonusFont, BonusColor);
                object.CreateChild(
                    "BonusP",
                    [&](GameObject& c) {
                        words.bonusP = &c.AddComponent<Platform::SpriteRenderer>();
                        words.bonusP->size = BadgeSize;
                        words.bonusP->sortingOrder = SortingOrder;
                    },
                    BadgePlace);
            }};
}

void WorldLevelText::Awake() {
    if (wiring.session == nullptr || wiring.music == nullptr) {
        throw std::logic_error("WorldLevelText needs the session and the music");
    }
    const GameSession& session = *wiring.session;
    if (levelOnly) {
        text->SetText(LevelDisplay::Caption(session, *wiring.music));
    } else {
        Show(text, false);
    }
    // Hidden before the return below, so that a level caption or a round that was not perfect
    // shows none of these parts.
    Show(perfectStreakText, false);
    Show(streakText, false);
    Show(bonusText, false);
    bonusP->gameObject().SetActive(false);
    // Sets the starting scale now, so the words are not seen at full size before their pop.
    Apply();
    if (levelOnly && wiring.stage != nullptr) {
        wiring.stage->ShowCaption(*this);
    }
    // A streak caption for a round that was not perfect stays blank: it lives out its time unseen
    // and is never put on the stage.
    if (levelOnly || !session.perfectRound()) {
        return;
    }
    // Sounds are optional, and an empty list is passed over because there is no clip to pick from
    // it.
    if (wiring.sounds != nullptr) {
        if (!wiring.sounds->perfectSounds.empty()) {
            AudioController::PlayClip(wiring.sounds->GetPerfectSound());
        }
        if (!wiring.sounds->cheerSounds.empty()) {
            AudioController::PlayClip(wiring.sounds->GetCheerSound());
        }
    }
    // Both lines stand at StreakPlace, so only one of them may be shown; a perfect song takes the
    // golden one.
    ShadowedText* streak = session.perfectSong ? perfectStreakText : streakText;
    Show(streak, true);
    // The count shown is one above the stored one: a perfectRoundCount of 0 reads "x 1" and earns
    // the first bonus in the table.
    streak->SetText(Platform::Localization::Get(StreakTerm) + " x " +
                    std::to_string(session.perfectRoundCount + 1));
    bonusP->sprite = session.perfectSong ? perfectSongSprite : perfectRoundSprite;
    const std::vector<int>& bonuses = MasterManager::GameData().perfectBonus;
    // Long streaks keep the last bonus: with four entries, a count of 6 gives index 3. The table
    // needs at least one entry, as an empty one would give -1.
    const int index = std::min(session.perfectRoundCount, static_cast<int>(bonuses.size()) - 1);
    std::string bonus = "+";
    bonus += Platform::NumberFormat::N0(Platform::At(bonuses, index, "GameData.perfectBonus"));
    bonusText->SetText(std::move(bonus));
    Show(bonusText, true);
    bonusP->gameObject().SetActive(true);
    if (wiring.stage != nullptr) {
        wiring.stage->ShowCaption(*this);
        wiring.stage->ShowStreak(*this);
    }
}

void WorldLevelText::Start() {
    // Spawned with a lean of its own; beside a caption that already shows, it leans with it.
    const WorldLevelText* lead = wiring.stage != nullptr ? wiring.stage->leadCaption() : nullptr;
    // The lead may be this very caption, which then keeps the lean it was spawned with.
    if (lead != nullptr && lead != this) {
        transform().SetLocalRotation(lead->transform().localRotation());
    }
}

// Runs for blank captions too, so the stage hears of some here that it was never given.
void WorldLevelText::OnDestroy() {
    if (wiring.stage != nullptr) {
        wiring.stage->Gone(*this);
    }
}

void WorldLevelText::Update() {
    elapsedTime += time().deltaTime();
    Apply();
    // Tested after Apply, so the alpha has already reached 0 when the object goes.
    if (elapsedTime >= Lifetime) {
        AnimationComplete();
    }
}

void WorldLevelText::AnimationComplete() {
    scene().Destroy(gameObject());
}

void WorldLevelText::Apply() {
    const float s = ShadowedText::PopScale(elapsedTime, PopTime, StartScale);
    transform().SetLocalScale({s, s, 1.0f});
    // Stays at 1 until less than FadeTime is left, then falls evenly to 0 at Lifetime. Hidden
    // lines are given it as well, which saves asking which kind this is.
    const float alpha = std::clamp((Lifetime - elapsedTime) / FadeTime, 0.0f, 1.0f);
    for (ShadowedText* line : {text, streakText, perfectStreakText, bonusText}) {
        line->SetAlpha(alpha);
    }
    bonusP->tint = Color{1.0f, 1.0f, 1.0f, alpha};
}

}  // namespace Mellop::Core
