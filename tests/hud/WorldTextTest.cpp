// The words and captions that pop up in the world during a round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "BuildTree.h"
#include "hud/Phrases.h"
#include "hud/RisingText.h"
#include "hud/ShadowedText.h"
#include "hud/VisualPhrase.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/TextRenderer.h"

namespace Mellop::Core {
namespace {

using Platform::Vector3;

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

TEST(RisingText, DriftsUpFadesOutAndRemovesItself) {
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
    EXPECT_NEAR(text.text->text->tint.a, 0.4f, 1e-4f);  // 0.2 s of the 0.5 s fade left
    EXPECT_NEAR(text.text->shadow->tint.a, 0.4f, 1e-4f);
    driver.RunFrames(2);
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace Mellop::Core
