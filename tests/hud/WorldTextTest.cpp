// The words and captions that pop up in the world during a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "BuildTree.h"
#include "core/GameManager.h"
#include "core/GameSession.h"
#include "core/RoundFakes.h"
#include "hud/PhraseStage.h"
#include "hud/Phrases.h"
#include "hud/RisingText.h"
#include "hud/ShadowedText.h"
#include "hud/VisualPhrase.h"
#include "hud/WorldLevelText.h"
#include "platform/FontLibrary.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/HeadlessDriver.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextRenderer.h"
#include "platform/TextTexture.h"
#include "playfield/PlayfieldBounds.h"

namespace Mellop::Core {
namespace {

using Platform::Vector2;
using Platform::Vector3;

void UseLanguage(const char* language) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    Platform::Localization::SetLanguage(language);
}

bool In(const std::vector<std::string>& list, const std::string& word) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

TEST(Phrases, EachReadDrawsAWordOfItsOwnList) {
    EXPECT_EQ(Phrases::winPhrases.size(), 19u);
    EXPECT_EQ(Phrases::losePhrases.size(), 9u);
    Platform::Random::Seed(3);
    std::set<std::string> wins;
    for (int i = 0; i < 400; ++i) {
        wins.insert(Phrases::WinPhrase());
        EXPECT_TRUE(In(Phrases::losePhrases, Phrases::LosePhrase()));
    }
    EXPECT_EQ(wins.size(), Phrases::winPhrases.size());  // every word comes up
}

TEST(VisualPhrase, ScattersUpwardsLeaningWithItsSideAndIsGoneAfterAFifthOfASecond) {
    Platform::Localization::LoadTables(BuildTree::SourceDir() / "content" / "localization");
    Platform::Localization::SetLanguage("en");  // the English words are the terms themselves
    Platform::Random::Seed(5);
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene, 0.05f);
    const Platform::Template win = VisualPhrase::MakeTemplate(Phrase::Win);
    const Platform::Template lose = VisualPhrase::MakeTemplate(Phrase::Lose);
    for (int i = 0; i < 20; ++i) {
        const Vector3 from{1.0f, -0.5f, 0.0f};
        Platform::GameObject& object = (i % 2 == 0 ? win : lose).Instantiate(scene, from);
        auto& phrase = dynamic_cast<VisualPhrase&>(*object.components().front());
        EXPECT_TRUE(In(i % 2 == 0 ? Phrases::winPhrases : Phrases::losePhrases, phrase.text->text->text));
        EXPECT_EQ(phrase.text->shadow->text, phrase.text->text->text);
        const Vector3 offset = object.transform().position() - from;
        EXPECT_GE(offset.y, -1e-5f);
        const float length = std::hypot(offset.x, offset.y);
        EXPECT_GE(length, VisualPhrase::MinScatter - 1e-4f);
        EXPECT_LE(length, VisualPhrase::MaxScatter + 1e-4f);
        EXPECT_NEAR(object.transform().localRotation(), offset.x * VisualPhrase::LeanPerUnit, 1e-3f);
        EXPECT_LT(object.transform().localScale().x, 1.0f);  // it pops in
    }
    const std::size_t withPhrases = scene.ObjectCount();
    driver.RunFrames(4);  // 0.2 s: still there
    EXPECT_EQ(scene.ObjectCount(), withPhrases);
    driver.RunFrames(1);  // past 0.2 s: gone
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// It leaves by shrinking, at full colour: a fading copy over its fading shadow reads grey.
TEST(RisingText, DriftsUpShrinksAwayAndRemovesItself) {
    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene, 0.1f);
    RisingText::Style style;
    style.rise = 1.0f;
    style.lifetime = 1.0f;
    style.fadeTime = 0.5f;
    Platform::GameObject& object =
        RisingText::MakeTemplate("Points3", "+3", style).Instantiate(scene, {0.0f, 2.0f, 0.0f});
    auto& text = dynamic_cast<RisingText&>(*object.components().front());
    EXPECT_EQ(text.text->text->text, "+3");
    EXPECT_EQ(text.text->text->tint.a, 1.0f);
    driver.RunFrames(5);
    EXPECT_GT(object.transform().position().y, 2.5f);  // eased: more than half the rise at half time
    EXPECT_NEAR(object.transform().localScale().x, 1.0f, 1e-6f);
    EXPECT_NEAR(text.text->text->tint.a, 1.0f, 1e-5f);
    driver.RunFrames(3);
    EXPECT_NEAR(object.transform().localScale().x, 0.4f, 1e-4f);  // 0.2 s of the 0.5 s left
    EXPECT_NEAR(text.text->text->tint.a, 1.0f, 1e-5f);
    EXPECT_NEAR(text.text->shadow->tint.a, 1.0f, 1e-5f);
    driver.RunFrames(2);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

// A view 5.625 wide and 10 high around the origin (the game's camera), the floor line low in it.
struct StageView : PlayfieldBounds {
    Vector2 BottomLeft() const override { return {-2.8125f, -5.0f}; }
    Vector2 TopRight() const override { return {2.8125f, 5.0f}; }
    Vector3 FloorCenter() const override { return {0.0f, -3.5f, 0.0f}; }
    Vector3 CatchFromCenter() const override { return {0.0f, -2.6f, 0.0f}; }
};

// The stage keeps phrases inside the view by a width it estimates from the characters: on the
// game's font every phrase of every language, with its outline, fits that width.
TEST(PhraseStage, TheEstimatedWidthHoldsEveryPhraseOfEveryLanguage) {
    auto graphics = Platform::Graphics::CreateOffscreen(16, 16);
    graphics->fonts().SetFontFile(BuildTree::BuildDir() / "content" /
                                  Platform::FontLibrary::kDefaultFontPath);
    constexpr int PixelSize = 100;           // pixels to the em
    constexpr float Outline = 2.0f * 0.07f;  // ems, both sides
    for (const char* language : {"en", "de"}) {
        UseLanguage(language);
        for (const auto* list : {&Phrases::winPhrases, &Phrases::losePhrases}) {
            for (const std::string& term : *list) {
                const std::string words = Platform::Localization::Get(term);
                Platform::TextTexture text;
                const Platform::Texture* t = text.Render(*graphics, words, PixelSize);
                ASSERT_NE(t, nullptr) << words;
                const float measured = static_cast<float>(t->width()) / PixelSize + Outline;
                EXPECT_LE(measured, PhraseStage::WordsSize(words, 1.0f).x) << language << ": " << words;
                EXPECT_LE(static_cast<float>(t->height()) / PixelSize, PhraseStage::LineHeight) << words;
            }
        }
    }
    UseLanguage("en");
}

// The turned box of a placed phrase, from its words as the stage measures them.
struct PlacedBox {
    Vector2 centre;
    Vector2 half;
};

PlacedBox BoxOf(const VisualPhrase& phrase) {
    const Vector2 size = PhraseStage::WordsSize(phrase.words(), VisualPhrase::FontSize) * phrase.fitScale;
    return {phrase.transform().position().xy(),
            PhraseStage::TurnedHalfExtent(size, phrase.transform().localRotation())};
}

TEST(PhraseStage, ShowsOnePhraseAtATimeOverTheCatcherClearOfItsFaceAndInsideTheView) {
    UseLanguage("de");  // the longer words
    const StageView view;
    const struct {
        const char* name;
        float catchX;  // where the catcher stands: the root is kept 0.5 in from each wall
    } cases[] = {{"at the left wall", -2.3f}, {"in the middle", 0.0f}, {"at the right wall", 2.3f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Platform::Random::Seed(11);
        Platform::Scene scene;
        Platform::HeadlessDriver driver(scene, 1.0f / 60.0f);
        GameManager manager;
        manager.catchPos = {c.catchX, view.CatchFromCenter().y};
        PhraseStage* stage = nullptr;
        Platform::SpriteRenderer* face = nullptr;
        scene.Create("Stage", [&](Platform::GameObject& o) { stage = &o.AddComponent<PhraseStage>(); });
        // A face 0.6 across whose top is 0.25 over the catch point.
        scene.Create(
            "Face",
            [&](Platform::GameObject& o) {
                face = &o.AddComponent<Platform::SpriteRenderer>(Platform::Sprite::FromSvg(
                    "face", R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60"/>)"));
            },
            nullptr, Vector3{c.catchX, view.CatchFromCenter().y - 0.05f, 0.0f});
        stage->manager = &manager;
        stage->area = &view;
        stage->face = face;
        stage->barShare = 0.1f;  // the energy bar: 0.5625 wide at the left
        const float leftEdge = view.BottomLeft().x + 0.5625f;
        const float faceTop = stage->ClearTop();
        EXPECT_NEAR(faceTop, view.CatchFromCenter().y + 0.25f, 1e-4f);

        const Platform::Template win = VisualPhrase::MakeTemplate(Phrase::Win, stage);
        const Platform::Template lose = VisualPhrase::MakeTemplate(Phrase::Lose, stage);
        Platform::GameObject* previous = nullptr;
        const std::size_t without = scene.ObjectCount();
        std::size_t withOne = 0;
        for (int i = 0; i < 60; ++i) {
            // Lose phrases are spawned where a catchable lands, anywhere on the floor.
            const Vector3 from = i % 2 == 0 ? Vector3{c.catchX, view.CatchFromCenter().y + 0.5f, 0.0f}
                                            : Vector3{-c.catchX * 0.5f + 1.0f, view.FloorCenter().y, 0.0f};
            Platform::GameObject& object = (i % 2 == 0 ? win : lose).Instantiate(scene, from);
            auto& phrase = dynamic_cast<VisualPhrase&>(*object.components().front());
            EXPECT_EQ(stage->showing(), &phrase);
            if (previous != nullptr) {
                EXPECT_FALSE(previous->activeInHierarchy()) << "the phrase before is replaced at once";
            }
            EXPECT_LE(phrase.fitScale, 1.0f);
            EXPECT_LE(object.transform().localScale().x, phrase.fitScale + 1e-5f)
                << "drawn at its fitting size";
            const PlacedBox box = BoxOf(phrase);
            EXPECT_GE(box.centre.y - box.half.y, faceTop + PhraseStage::FaceGap - 1e-4f) << phrase.words();
            EXPECT_GE(box.centre.x - box.half.x, leftEdge + PhraseStage::EdgeMargin - 1e-4f)
                << phrase.words();
            EXPECT_LE(box.centre.x + box.half.x, view.TopRight().x - PhraseStage::EdgeMargin + 1e-4f)
                << phrase.words();
            // Near the catcher: its middle within a phrase's width of the catch point (and of the
            // energy bar), and low.
            EXPECT_LT(std::fabs(box.centre.x - c.catchX), box.half.x + VisualPhrase::MaxScatter + 0.5625f);
            EXPECT_LT(box.centre.y, view.CatchFromCenter().y + PhraseStage::Lift + 1.5f);
            previous = &object;
            driver.Step();
            withOne = withOne == 0 ? scene.ObjectCount() : withOne;
            EXPECT_EQ(scene.ObjectCount(), withOne) << "one phrase at a time";
        }
        driver.RunFrames(20);  // the last one's life ends
        EXPECT_EQ(stage->showing(), nullptr);
        EXPECT_EQ(scene.ObjectCount(), without);
    }
    UseLanguage("en");
}

TEST(PhraseStage, APhraseTooLeaningOrTooLowIsLiftedAndOneAtAWallIsPulledIn) {
    const Vector2 bottomLeft{-2.8f, -5.0f};
    const Vector2 topRight{2.8f, 5.0f};
    const Vector2 size{2.4f, 0.6f};
    const struct {
        const char* name;
        Vector2 catchPoint;
        Vector2 scatter;
        float clearTop;  // the face's top
        Vector2 expected;
    } cases[] = {
        // Room enough: the catch point lifted, moved by the scatter.
        {"free", {0.0f, -2.0f}, {0.3f, 0.4f}, -1.9f, {0.3f, -1.6f + PhraseStage::Lift}},
        // Scattered flat to the side over a tall face: lifted so the box clears its top by the gap.
        {"flat", {0.0f, -2.0f}, {0.2f, 0.0f}, -1.0f, {0.2f, -1.0f + PhraseStage::FaceGap + 0.3f}},
        // At a wall the box's edge comes to the margin.
        {"left wall",
         {-2.5f, -2.0f},
         {-0.5f, 0.5f},
         -1.9f,
         {-2.8f + PhraseStage::EdgeMargin + 1.2f, -1.5f + PhraseStage::Lift}},
        {"right wall",
         {2.5f, -2.0f},
         {0.5f, 0.5f},
         -1.9f,
         {2.8f - PhraseStage::EdgeMargin - 1.2f, -1.5f + PhraseStage::Lift}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector2 at =
            PhraseStage::Place(c.catchPoint, c.scatter, size, 0.0f, c.clearTop, bottomLeft, topRight);
        EXPECT_NEAR(at.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(at.y, c.expected.y, 1e-4f);
    }
    // Turned 30 degrees the box is taller: it is lifted by its turned half height.
    const Vector2 half = PhraseStage::TurnedHalfExtent(size, 30.0f);
    EXPECT_NEAR(half.y, (2.4f * 0.5f + 0.6f * 0.8660254f) * 0.5f, 1e-4f);
    const Vector2 turned = PhraseStage::Place({0.0f, -2.0f}, {}, size, 30.0f, -1.0f, bottomLeft, topRight);
    EXPECT_NEAR(turned.y, -1.0f + PhraseStage::FaceGap + half.y, 1e-4f);
}

// The captions of a round in the world: the level-up copy names the round; the perfect copy shows
// the streak (gold while the song is still perfect) and its bonus, and nothing for a spoilt round.
TEST(WorldLevelText, AfterAPerfectRoundShowsTheStreakAndItsBonusFromTheTable) {
    const Platform::Sprite songBadge = Platform::Sprite::FromSvg(
        "song", R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"/>)");
    const Platform::Sprite roundBadge = Platform::Sprite::FromSvg(
        "round", R"(<svg xmlns="http://www.w3.org/2000/svg" width="12" height="10"/>)");
    const struct {
        const char* name;
        const char* language;
        bool levelOnly;
        bool roundPerfect;
        bool songPerfect;
        int streakBefore;     // perfectRoundCount when the copy is made
        const char* caption;  // empty: hidden
        const char* streak;   // empty: neither streak shows
        bool gold;
        const char* bonus;  // empty: no bonus nor badge
    } cases[] = {
        {"first perfect round", "en", false, true, true, 0, "", "Streak x 1", true, "+10"},
        {"second in a row", "en", false, true, true, 1, "", "Streak x 2", true, "+200"},
        {"song spoilt before", "en", false, true, false, 0, "", "Streak x 1", false, "+10"},
        {"grouped bonus", "en", false, true, true, 2, "", "Streak x 3", true, "+1,500"},
        {"beyond the table", "en", false, true, false, 7, "", "Streak x 8", false, "+1,500"},
        {"in German", "de", false, true, true, 2, "", "Serie x 3", true, "+1.500"},
        {"spoilt round", "en", false, false, false, 3, "", "", false, ""},
        {"round caption", "en", true, true, true, 1, "Round 2", "", false, ""},
        {"round caption in German", "de", true, true, true, 1, "Runde 2", "", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.language);
        Testing::RoundScene rules;
        rules.registry.gameData.perfectBonus = {10, 200, 1500};
        rules.StartUp();
        rules.music.loop = 1;  // the second round (level 2)
        rules.session->level = 2;
        rules.session->perfectRounds = {true, c.roundPerfect, true};
        rules.session->perfectSong = c.songPerfect;
        rules.session->perfectRoundCount = c.streakBefore;
        WorldLevelText::Wiring wiring;
        wiring.session = rules.session;
        wiring.music = &rules.music;
        wiring.perfectSongSprite = songBadge;
        wiring.perfectRoundSprite = roundBadge;
        const std::size_t before = rules.scene.ObjectCount();
        Platform::GameObject& object =
            WorldLevelText::MakeTemplate(c.levelOnly, wiring).Instantiate(rules.scene, Vector3{});
        const auto& words = dynamic_cast<WorldLevelText&>(*object.components().front());
        const auto shown = [](const ShadowedText* line) { return line->gameObject().activeInHierarchy(); };

        EXPECT_EQ(shown(words.text), *c.caption != '\0');
        if (*c.caption != '\0') {
            EXPECT_EQ(words.text->text->text, c.caption);
        }
        const bool streak = *c.streak != '\0';
        EXPECT_EQ(shown(words.perfectStreakText), streak && c.gold);
        EXPECT_EQ(shown(words.streakText), streak && !c.gold);
        if (streak) {
            EXPECT_EQ((c.gold ? words.perfectStreakText : words.streakText)->text->text, c.streak);
        }
        const bool bonus = *c.bonus != '\0';
        EXPECT_EQ(shown(words.bonusText), bonus);
        EXPECT_EQ(words.bonusP->gameObject().activeInHierarchy(), bonus);
        if (bonus) {
            EXPECT_EQ(words.bonusText->text->text, c.bonus);
            EXPECT_EQ(words.bonusP->sprite, c.songPerfect ? songBadge : roundBadge);
        }
        rules.driver.RunFrames(static_cast<int>(WorldLevelText::Lifetime * 60.0f) + 2);
        EXPECT_EQ(rules.scene.ObjectCount(), before) << "gone after its show";
    }
    UseLanguage("en");
}

}  // namespace
}  // namespace Mellop::Core
