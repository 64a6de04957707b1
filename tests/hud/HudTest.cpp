// The energy bar and the scores of the HUD on a small canvas of their own, driven frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "BuildTree.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/GameSettings.h"
#include "core/RoundFakes.h"
#include "hud/LevelDisplay.h"
#include "hud/PerfectDisplay.h"
#include "hud/ProgressBar.h"
#include "hud/ProgressBarNubba.h"
#include "hud/ScoreBar.h"
#include "hud/ScoreDisplay.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Image.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/TextLabel.h"

namespace Mellop::Core {
namespace {

using Platform::GameObject;
using Platform::RectLayout;
using Platform::Vector2;
using Testing::RoundScene;

// The anchor Part gives its pieces: the middle of the parent's bottom edge. The heights checked
// below are therefore measured up from the bottom, so 0 is the foot of the bar and not its centre.
constexpr Vector2 Bottom{0.5f, 0.0f};
// The face and the lines are placed by shares of this height, while the fills are 600 high when
// full. At an energy of 0.5 the middle line sits at 310 but the fill is only 300 high.
constexpr float BarHeight = 620.0f;

// The picture itself is blank. The tests tell sprites apart by the name given here, so names used
// within one display must differ.
Platform::Sprite Art(const char* name) {
    return Platform::Sprite::FromSvg(name,
                                     R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
}

// The round rules with their stand-ins, and a canvas for the HUD, at a frame time of its own.
struct HudScene {
    // The references and pointers are bound to objects inside rules. The start energy is written
    // straight to the session without raising OnEnergyChange, so setting it up does not count as a
    // change that pops the bar.
    explicit HudScene(float frameTime = 1.0f / 60.0f)
        : scene(rules.scene),
          driver(rules.driver),
          settings(rules.settings),
          session(rules.session),
          manager(rules.manager) {
        driver.SetFrameTime(frameTime);
        rules.StartUp();
        session->energy = settings->startEnergy;
        canvas = &scene.Create("Canvas", [](GameObject& o) { o.AddComponent<Platform::Canvas>(); });
    }

    // Builds one child with a rect and an image. The pivot decides how a piece grows when resized:
    // with Bottom as pivot a fill grows upwards from its foot, with a centred pivot it spreads
    // both ways. Pass nullptr for image when the test needs no access to the picture; the
    // component is added all the same. The return relies on CreateChild running the callback
    // before it comes back.
    Platform::RectTransform& Part(GameObject& parent, const char* name, Vector2 pivot, Vector2 size,
                                  Platform::Image** image) {
        Platform::RectTransform* rect = nullptr;
        parent.CreateChild(name, [&](GameObject& c) {
            rect = &c.AddComponent<Platform::RectTransform>(RectLayout::Point(Bottom, pivot, {}, size));
            auto& picture = c.AddComponent<Platform::Image>();
            if (image != nullptr) {
                *image = &picture;
            }
        });
        return *rect;
    }

    // Wires a complete bar by hand, its three fills sharing one size and place so that only the
    // shown one tells the band. The bar reads the session's energy as frames run, so a caller must
    // step the driver before checking anything.
    ScoreBar& Bar() {
        ScoreBar* made = nullptr;
        canvas->CreateChild("scoreBar", [&](GameObject& o) {
            o.AddComponent<Platform::RectTransform>(
                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {90.0f, BarHeight}));
            auto& bar = o.AddComponent<ScoreBar>();
            bar.gameSettings = settings;
            bar.session = session;
            bar._transform = o.rectTransform();
            bar.catchableRect = &Part(o, "BarCatchable", Bottom, {70.0f, 600.0f}, &bar.catchableImage);
            bar.glowRect = &Part(o, "BarGlow", Bottom, {70.0f, 600.0f}, &bar.glowImage);
            bar.redRect = &Part(o, "BarRed", Bottom, {70.0f, 600.0f}, &bar.redImage);
            bar.line1 = &Part(o, "Line1", {0.5f, 0.5f}, {90.0f, 10.0f}, nullptr);
            bar.line2 = &Part(o, "Line2", {0.5f, 0.5f}, {90.0f, 10.0f}, nullptr);
            bar.line3 = &Part(o, "Line3", {0.5f, 0.5f}, {90.0f, 10.0f}, nullptr);
            bar.faceRect = &Part(o, "Face", {0.5f, 0.5f}, {110.0f, 110.0f}, &bar.faceImage);
            bar.faceSprite = Art("face");
            bar.faceSadSprite = Art("sad");
            bar.faceStarSprite = Art("star");
            made = &bar;
        });
        return *made;
    }

    // Builds either the live score or the best score, which differ in isHighScoreDisplay. The
    // stored best is captured by value, because the display calls the getter after this method has
    // returned.
    ScoreDisplay& Score(bool best, int storedBest = 0) {
        ScoreDisplay* made = nullptr;
        canvas->CreateChild(best ? "best" : "score", [&](GameObject& o) {
            o.AddComponent<Platform::RectTransform>(
                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 100.0f}));
            auto& display = o.AddComponent<ScoreDisplay>();
            display.scalePopRect = o.rectTransform();
            display.isHighScoreDisplay = best;
            display.session = session;
            display.manager = manager;
            display.currentTrackHighScore = [storedBest] { return storedBest; };
            o.CreateChild(
                "Text", [&](GameObject& c) { display.scoreText = &c.AddComponent<Platform::TextLabel>(""); });
            made = &display;
        });
        return *made;
    }

    // The value is written before the event is raised, so a listener that reads the session sees
    // the new energy. Tests that only want the bar to settle somewhere write session->energy
    // directly and so leave the event out.
    void SetEnergy(float energy) {
        session->energy = energy;
        session->OnEnergyChange.Raise();
    }
    void SetScore(int score) {
        session->score = score;
        session->OnScoreChange.Raise();
    }

    // Must stay the first member. Members are initialised in the order they are declared, and the
    // references and pointers below are taken from this one; it is also destroyed after them.
    RoundScene rules;
    Platform::Scene& scene;
    Platform::HeadlessDriver& driver;
    GameSettings* settings;
    GameSession* session;
    GameManager* manager;
    GameObject* canvas = nullptr;
};

// Asks for the state in the hierarchy, so a piece also counts as hidden when one of its parents is
// switched off.
bool Shown(const Platform::RectTransform* rect) {
    return rect->gameObject().activeInHierarchy();
}

// The limits belong to the band above them: 0.1 is already Normal and 0.87 already Glow, while
// exactly 0 is still Danger. Fill is held between 0.1 and 1, so an energy of 0.05 draws a
// catchable fill 60 high and puts the face at 62 less FaceDrop, and 1.5 draws the same as 1.
TEST(ScoreBar, EachBandHasItsLookAndTheFillNeverDrawsBelowATenth) {
    const struct {
        float energy;
        ScoreBar::BarState look;
        const char* face;
        float fill;
    } cases[] = {
        {0.05f, ScoreBar::BarState::Danger, "sad", 0.1f}, {0.0f, ScoreBar::BarState::Danger, "sad", 0.1f},
        {0.1f, ScoreBar::BarState::Normal, "face", 0.1f}, {0.5f, ScoreBar::BarState::Normal, "face", 0.5f},
        {0.87f, ScoreBar::BarState::Glow, "star", 0.87f}, {1.0f, ScoreBar::BarState::Glow, "star", 1.0f},
        {1.5f, ScoreBar::BarState::Glow, "star", 1.0f},
    };
    for (const auto& c : cases) {
        // A new scene for each case, so that it starts from the start energy and not from the band
        // the case before ended in.
        HudScene hud;
        ScoreBar& bar = hud.Bar();
        hud.session->energy = c.energy;
        hud.driver.RunSeconds(1.0f);
        EXPECT_EQ(bar.barState, c.look) << c.energy;
        EXPECT_EQ(bar.faceImage->sprite.name(), c.face) << c.energy;
        EXPECT_NEAR(bar.Fill(), c.fill, 1e-4f) << c.energy;
        // Checked in every band, also while this fill is hidden: its size keeps following the
        // energy, and only its visibility depends on the look.
        EXPECT_NEAR(bar.catchableRect->sizeDelta().y, c.fill * 600.0f, 0.1f) << c.energy;
        EXPECT_NEAR(bar.faceRect->anchoredPosition().y, c.fill * BarHeight - ScoreBar::FaceDrop, 0.1f);
        EXPECT_EQ(Shown(bar.redRect), c.look == ScoreBar::BarState::Danger);
        EXPECT_EQ(Shown(bar.catchableRect), c.look == ScoreBar::BarState::Normal);
        EXPECT_EQ(Shown(bar.glowRect), c.look == ScoreBar::BarState::Glow);
        // The lines mark the limits on the bar's full height, at 62, 310 and 539.4, and stay there
        // whatever the fill does.
        EXPECT_NEAR(bar.line1->anchoredPosition().y, BarHeight * 0.1f, 1e-3f);
        EXPECT_NEAR(bar.line2->anchoredPosition().y, BarHeight * 0.5f, 1e-3f);
        EXPECT_NEAR(bar.line3->anchoredPosition().y, BarHeight * 0.87f, 1e-3f);
    }
    HudScene hud;
    ScoreBar& bar = hud.Bar();
    // Dead is reached by way of Danger, so the face already shows the sad sprite when the energy
    // goes below zero. That gives the last check a known look to find unchanged.
    hud.session->energy = 0.05f;
    hud.driver.RunSeconds(1.0f);
    hud.session->energy = -0.1f;
    hud.driver.RunSeconds(1.0f);
    EXPECT_EQ(bar.barState, ScoreBar::BarState::Dead);
    EXPECT_FALSE(Shown(bar.redRect) || Shown(bar.catchableRect) || Shown(bar.glowRect));
    EXPECT_EQ(bar.faceImage->sprite.name(), "sad");  // the face keeps its last look
}

TEST(ScoreBar, ADropFallsSmoothlyAndTheLookChangesAsTheShownFillPassesTheGlowLine) {
    for (const float fps : {20.0f, 30.0f, 60.0f, 144.0f}) {
        HudScene hud(1.0f / fps);
        ScoreBar& bar = hud.Bar();
        hud.session->energy = 0.9f;
        hud.driver.RunSeconds(1.0f);
        ASSERT_EQ(bar.barState, ScoreBar::BarState::Glow);
        hud.SetEnergy(0.5f);
        hud.driver.Step();
        // The shown energy closes 20 times the frame time of the gap per frame, and at most the
        // whole gap. From 0.9 towards 0.5 the first frame gives 0.5 at 20 fps, about 0.633 at 30,
        // 0.767 at 60 and 0.844 at 144.
        const float share = std::min(1.0f, 20.0f / fps);
        EXPECT_NEAR(bar.energy, 0.9f - 0.4f * share, 1e-4f) << fps;
        if (fps == 60.0f) {
            EXPECT_NEAR(bar.energy, 0.9f - 0.4f / 3.0f, 1e-4f);  // a third of the gap per frame
        }
        // Still glowing while the shown fill is over the line, whatever the frame rate.
        while (bar.energy >= 0.87f) {
            EXPECT_EQ(bar.barState, ScoreBar::BarState::Glow) << fps;
            hud.driver.Step();
        }
        EXPECT_EQ(bar.barState, ScoreBar::BarState::Normal) << fps;
        // Long enough at each rate: at 144 fps these are 72 frames, each leaving about 86% of the
        // gap, which brings the rest far below the tolerance.
        hud.driver.RunSeconds(0.5f);
        EXPECT_NEAR(bar.energy, 0.5f, 1e-3f) << fps;
    }
    // One long frame lands on the energy at once (the engine clamps it to a third of a second).
    HudScene hud;
    ScoreBar& bar = hud.Bar();
    hud.session->energy = 0.9f;
    hud.driver.RunSeconds(1.0f);
    hud.SetEnergy(0.05f);
    // A third of a second times 20 would be a share of about 6.7. The cap at 1 is what makes the
    // bar land on 0.05; without it the shown energy would overshoot to about -4.8 and the look
    // would not be Danger.
    hud.driver.Hitch(0.8f);
    hud.driver.Step();
    EXPECT_NEAR(bar.energy, 0.05f, 1e-5f);
    EXPECT_EQ(bar.barState, ScoreBar::BarState::Danger);
}

// The peak of the pop can fall on a different frame at each rate, so the largest scale over three
// frames is kept. Three frames are 0.15 s at 20 fps but only about 0.02 s at 144 fps, so the pop
// has to show from its very start.
TEST(ScoreBar, EveryChangeOfEnergyPopsTheFillsButNeverTheRedOne) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        HudScene hud(1.0f / fps);
        ScoreBar& bar = hud.Bar();
        hud.driver.RunSeconds(0.5f);
        float largest = 0.0f;
        hud.SetEnergy(0.35f);
        for (int i = 0; i < 3; ++i) {
            hud.driver.Step();
            largest = std::max(largest, bar.catchableRect->localScale().x);
            EXPECT_FLOAT_EQ(bar.redRect->localScale().x, 1.0f);
        }
        EXPECT_GT(largest, 1.05f) << fps;
        hud.driver.RunSeconds(0.2f);
        // Compared as equal floats and not within a tolerance: the pop has to end at rest, since a
        // small remainder would add up or leave the fill slightly off its size.
        EXPECT_FLOAT_EQ(bar.catchableRect->localScale().x, 1.0f) << fps;
        EXPECT_FLOAT_EQ(bar.glowRect->localScale().y, 1.0f) << fps;
    }
}

// The energy jumps between 0.2 and 0.02 on either side of the 0.1 limit, about 80 times in 4 s.
// The look may follow only some of these crossings: three a second over 4 s gives the upper bound
// of 12.
TEST(ScoreBar, EnergyHoveringAtALimitChangesTheLookAtMostThreeTimesASecond) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        HudScene hud(1.0f / fps);
        ScoreBar& bar = hud.Bar();
        hud.driver.RunSeconds(0.5f);
        int changes = 0;
        ScoreBar::BarState last = bar.barState;
        const int frames = static_cast<int>(4.0f * fps);
        for (int frame = 0; frame < frames; ++frame) {
            // Across the danger line every 0.05 s: faster than any note rate.
            const bool high = static_cast<int>(frame / fps / 0.05f) % 2 == 0;
            // Raises the event once per crossing and not once per frame; at 60 fps a level lasts
            // about three frames.
            if (hud.session->energy != (high ? 0.2f : 0.02f)) {
                hud.SetEnergy(high ? 0.2f : 0.02f);
            }
            hud.driver.Step();
            changes += bar.barState != last ? 1 : 0;
            last = bar.barState;
        }
        EXPECT_GE(changes, 4) << fps;  // it still shows the danger
        EXPECT_LE(changes, 12) << fps;
    }
}

// The text changes inside the event, so it is checked before a frame has run, whereas the pop
// needs a frame to show. The language is chosen before the display is built, and it decides the
// grouping sign: 12345 reads 12,345 in English and 12.345 in German.
TEST(ScoreDisplay, TheLiveScoreStartsAtNoughtGroupsItsDigitsAndPopsBackToRest) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    for (const char* language : {"en", "de"}) {
        Platform::Localization::SetLanguage(language);
        HudScene hud;
        ScoreDisplay& score = hud.Score(false);
        hud.driver.Step();
        EXPECT_EQ(score.scoreText->text(), "0");
        hud.SetScore(12345);
        EXPECT_EQ(score.scoreText->text(), std::string(language) == "de" ? "12.345" : "12,345");
        hud.driver.Step();
        EXPECT_GT(score.scalePopRect->localScale().x, 1.0f);
        hud.driver.RunSeconds(0.2f);
        EXPECT_FLOAT_EQ(score.scalePopRect->localScale().x, 1.0f);
    }
    // The language is shared by the whole program and outlives the test. Left at German, it would
    // turn the 1,500 expected by the next test into 1.500.
    Platform::Localization::SetLanguage("en");
}

// The text is the larger of the stored best and the running score: with 1500 stored, 1499 and 1500
// both leave 1,500, and 2010 gives 2,010. The new-game event is raised first, as the start of a
// game is when the stored value must be showing.
TEST(ScoreDisplay, TheBestHoldsUntilTheRunningScoreReachesItAndNeverPops) {
    HudScene hud;
    ScoreDisplay& best = hud.Score(true, 1500);
    hud.driver.Step();
    hud.manager->OnNewGame.Raise();
    EXPECT_EQ(best.scoreText->text(), "1,500");
    for (const int running : {10, 700, 1499}) {
        hud.SetScore(running);
        EXPECT_EQ(best.scoreText->text(), "1,500") << running;
    }
    hud.SetScore(1500);
    EXPECT_EQ(best.scoreText->text(), "1,500");
    hud.SetScore(2010);
    EXPECT_EQ(best.scoreText->text(), "2,010");
    hud.driver.Step();
    EXPECT_FLOAT_EQ(best.scalePopRect->localScale().x, 1.0f);
}

// Two clocks are at work. The icon goes shortly after the first drop, once its pop has ended; the
// wording goes by the time since the game started, whether or not anything was dropped.
TEST(PerfectDisplay, TheFirstDropHidesTheBadgeAfterItsPopAndTheNextRoundBringsItBack) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        HudScene hud(1.0f / fps);
        PerfectDisplay* display = nullptr;
        hud.canvas->CreateChild("perfect", [&](GameObject& o) {
            o.AddComponent<Platform::RectTransform>(
                RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {100.0f, 100.0f}));
            display = &o.AddComponent<PerfectDisplay>();
            display->scalePopRect = o.rectTransform();
            display->session = hud.session;
            display->manager = hud.manager;
            display->perfectSongSprite = Art("song");
            display->perfectRoundSprite = Art("round");
            hud.Part(o, "Icon", {0.5f, 0.5f}, {100.0f, 100.0f}, &display->perfectIcon);
            o.CreateChild("Text", [&](GameObject& c) {
                display->perfectText = &c.AddComponent<Platform::TextLabel>("");
            });
        });
        hud.driver.Step();
        EXPECT_FALSE(display->iconShown() || display->textShown());
        // Set before the event, because the display picks its sprite while handling it: a perfect
        // song gives the song badge, otherwise the round badge.
        hud.session->perfectSong = true;
        hud.manager->OnNewGame.Raise();
        EXPECT_TRUE(display->iconShown() && display->textShown());
        EXPECT_EQ(display->perfectIcon->sprite.name(), "song");
        hud.session->OnDrop.Raise();
        hud.driver.Step();
        EXPECT_TRUE(display->iconShown()) << fps;  // it pops first
        hud.driver.RunSeconds(0.15f);
        EXPECT_FALSE(display->iconShown()) << fps;
        EXPECT_FLOAT_EQ(display->scalePopRect->localScale().x, 1.0f);
        hud.session->OnDrop.Raise();  // a second drop of the round does nothing
        hud.driver.Step();
        EXPECT_FALSE(display->iconShown());
        // The wording goes 2 s after the game started, a long frame (clamped to a third of a
        // second) included.
        hud.driver.RunSeconds(1.5f);
        EXPECT_TRUE(display->textShown()) << fps;
        // At 144 fps about 1.66 s have passed since the start, and the clamped long frame brings
        // this only to about 2 s. The ordinary frame time stepped as well carries the clock past
        // the limit at that rate too.
        hud.driver.Hitch(1.0f);
        hud.driver.Step();
        hud.driver.Step();
        EXPECT_FALSE(display->textShown()) << fps;
        hud.session->perfectSong = false;
        // A level change brings the icon back after the drop hid it. With the song no longer
        // perfect, the badge is now the one for a round.
        hud.session->OnLevelChange.Raise();
        EXPECT_TRUE(display->iconShown());
        EXPECT_EQ(display->perfectIcon->sprite.name(), "round");
    }
}

// With four rounds, level 4 takes the wording for the last round instead of its number, and level
// 5, one past the count, means the song is complete. Levels count from 1, hence the index less
// one.
TEST(LevelDisplay, NamesEachRoundTheLastAndTheEndOfTheSong) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    Platform::Localization::SetLanguage("en");
    const char* english[] = {"Round 1", "Round 2", "Round 3", "Last Round", "Song Complete"};
    const char* german[] = {"Runde 1", "Runde 2", "Runde 3", "Letzte Runde", "Lied geschafft"};
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(LevelDisplay::Caption(level, 4), english[level - 1]);
    }
    Platform::Localization::SetLanguage("de");
    for (int level = 1; level <= 5; ++level) {
        EXPECT_EQ(LevelDisplay::Caption(level, 4), german[level - 1]);
    }
    Platform::Localization::SetLanguage("en");
}

// Rounds are counted from the song's pitch list, so four pitches give three boundaries, at 0.25,
// 0.5 and 0.75 of the song. On a bar 400 wide and centred on 0 these fall at -200 + 400 * 0.25 =
// -100, then 0 and 100.
TEST(ProgressBar, MarksEachBoundaryBetweenRoundsAndLightsItOnTheFrameTheSongPassesIt) {
    HudScene hud;
    ProgressBar* bar = nullptr;
    hud.canvas->CreateChild("progress", [&](GameObject& o) {
        o.AddComponent<Platform::RectTransform>(
            RectLayout::Point({0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400.0f, 40.0f}));
        bar = &o.AddComponent<ProgressBar>();
        bar->myRect = o.rectTransform();
        // The pivot is at the left edge and the width starts at 0, so the fill grows to the right
        // only. Half the song makes it 200 wide.
        bar->barRect = &hud.Part(o, "Fill", {0.0f, 0.5f}, {0.0f, 13.0f}, nullptr);
        bar->circleRect = &hud.Part(o, "Dot", {0.5f, 0.5f}, {30.0f, 30.0f}, nullptr);
        // Called by the bar when it builds its markers, after this setup has ended. It holds hud
        // by reference, which works because hud lives until the end of the test. The marker's
        // myRect is the image child, so that is the rect whose position is checked.
        bar->nubbaTemplate = [&hud](GameObject& parent) -> ProgressBarNubba& {
            ProgressBarNubba* made = nullptr;
            parent.CreateChild("Nubba", [&](GameObject& c) {
                made = &c.AddComponent<ProgressBarNubba>();
                made->myRect = &hud.Part(c, "Image", {0.5f, 0.5f}, {20.0f, 20.0f}, &made->nubbaImage);
            });
            return *made;
        };
        bar->session = hud.session;
        bar->manager = hud.manager;
        bar->music = &hud.rules.music;
    });
    hud.rules.music.song.pitchList = {1.0f, 1.1f, 1.2f, 1.3f};
    // The pitch list has to be in place before this event, which is when the bar counts the rounds
    // and makes the markers.
    hud.manager->OnNewGame.Raise();
    // An ASSERT, since the loop below indexes three markers and must not run with fewer.
    ASSERT_EQ(bar->nubbas.size(), 3u);
    const float xs[] = {-100.0f, 0.0f, 100.0f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(bar->nubbas[i]->myRect->anchoredPosition().x, xs[i], 1e-3f);
        EXPECT_NEAR(bar->nubbas[i]->myRect->anchoredPosition().y, -20.0f, 1e-3f);
        EXPECT_FLOAT_EQ(bar->nubbas[i]->nubbaImage->color().a, ProgressBarNubba::UnlitAlpha);
    }
    hud.session->GameActive = true;
    // Exactly on the second boundary, which shows that reaching a boundary is enough to light its
    // marker. The dot stands at -200 + 400 * 0.5 = 0.
    hud.rules.music.songProgressValue = 0.5f;
    hud.driver.Step();
    EXPECT_TRUE(bar->nubbas[0]->isCompleted && bar->nubbas[1]->isCompleted);
    EXPECT_FALSE(bar->nubbas[2]->isCompleted);
    EXPECT_FLOAT_EQ(bar->nubbas[1]->nubbaImage->color().a, 1.0f);
    EXPECT_NEAR(bar->barRect->sizeDelta().x, 200.0f, 1e-3f);
    EXPECT_NEAR(bar->circleRect->anchoredPosition().x, 0.0f, 1e-3f);
    // Outside play it keeps its last state.
    hud.session->GameActive = false;
    // Past the third boundary, so a bar that still followed the music would show 0.9 here.
    hud.rules.music.songProgressValue = 0.9f;
    hud.driver.Step();
    EXPECT_NEAR(bar->progress, 0.5f, 1e-6f);
    // A song of one round has no markers.
    hud.rules.music.song.pitchList = {1.0f};
    // A new game replaces the markers of the last song: the three from before must go, not just
    // stay unlit.
    hud.manager->OnNewGame.Raise();
    EXPECT_TRUE(bar->nubbas.empty());
}

}  // namespace
}  // namespace Mellop::Core
