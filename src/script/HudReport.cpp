/*
 * Takes a JSON snapshot of the gameplay HUD from the widgets Gameplay points at. The score bar and
 * the two score displays are required; the caption, perfect display, progress bar and phrase stage
 * are optional, and the keys of an absent one are left out rather than set to null. Captions and
 * scores are read from the text objects themselves, so a script compares the displayed wording and
 * not the values behind it.
 */
#include "script/HudReport.h"

#include "app/Gameplay.h"
#include "hud/LevelDisplay.h"
#include "hud/PerfectDisplay.h"
#include "hud/PhraseStage.h"
#include "hud/ProgressBar.h"
#include "hud/ProgressBarNubba.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "hud/ShadowedText.h"
#include "hud/VisualPhrase.h"
#include "hud/WorldLevelText.h"
#include "platform/Image.h"
#include "platform/TextLabel.h"
#include "platform/TextRenderer.h"

namespace Mellop::Core {

nlohmann::json HudReport::Read(const Gameplay& game) {
    // One missing required widget turns the whole answer into JSON null, which a script can tell
    // from an object with some keys absent.
    if (game.hud.scoreBar == nullptr || game.hud.scoreDisplay == nullptr || game.hud.bestDisplay == nullptr) {
        return nullptr;
    }
    nlohmann::json hud;
    hud["score"] = game.hud.scoreDisplay->scoreText->text();
    hud["best"] = game.hud.bestDisplay->scoreText->text();
    const ScoreBar& bar = *game.hud.scoreBar;
    hud["bar"] = {{"fill", bar.Fill()},
                  {"look", ScoreBar::StateName(bar.barState)},
                  {"face", bar.faceImage->sprite.name()}};
    if (const LevelDisplay* level = game.hud.levelDisplay) {
        hud["caption"] = level->levelText->text();
    }
    if (const PerfectDisplay* perfect = game.hud.perfectDisplay) {
        hud["perfect"] = {
            {"badge", perfect->iconShown()},
            {"look", perfect->perfectIcon->sprite == perfect->perfectSongSprite ? "song" : "round"},
            {"text", perfect->textShown()}};
    }
    if (const ProgressBar* progress = game.hud.progressBar) {
        hud["progress"] = progress->progress;
        // Created as an array up front, so a bar without markers reports [] and not null.
        nlohmann::json lit = nlohmann::json::array();
        for (const ProgressBarNubba* nubba : progress->nubbas) {
            lit.push_back(nubba->isCompleted);
        }
        hud["markers"] = lit;
    }
    if (const PhraseStage* stage = game.hud.phraseStage) {
        const VisualPhrase* phrase = stage->showing();
        hud["phrases"] = phrase != nullptr ? 1 : 0;
        hud["phrase"] = phrase != nullptr ? nlohmann::json(phrase->words()) : nlohmann::json(nullptr);
        const WorldLevelText* streak = stage->streak();
        // Both keys are set to null first so that they exist whenever there is a stage; streakLook
        // is added only while a streak shows.
        hud["streak"] = nullptr;
        hud["bonus"] = nullptr;
        if (streak != nullptr) {
            // The active state of the perfect text's object picks which of the two texts is read,
            // and the same pointer then decides the look below.
            const ShadowedText* line = streak->perfectStreakText->gameObject().activeSelf()
                                           ? streak->perfectStreakText
                                           : streak->streakText;
            hud["streak"] = line->text->text;
            hud["streakLook"] = line == streak->perfectStreakText ? "song" : "round";
            hud["bonus"] = streak->bonusText->text->text;
        }
    }
    return hud;
}

}  // namespace Mellop::Core
