// The decorations of the shipped content in the gameplay scene, played headless: the theme's
// pieces, the catcher's face and the coins move with the music, in step with the beat whatever
// the frame rate, and a piece that waits for the second round does.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/GameplayHarness.h"
#include "core/GameManager.h"
#include "core/MasterManager.h"
#include "platform/GameObject.h"
#include "playfield/BackdropDecorations.h"
#include "playfield/Catchable.h"
#include "playfield/Catcher.h"
#include "playfield/DecorationsAssembly.h"
#include "playfield/FaceDancer.h"

namespace Mellop::Core::Testing {
namespace {

using Platform::GameObject;
using Platform::Transform;
using Platform::Vector3;

// Where a transform stands: the three things a decoration moves.
struct Pose {
    Vector3 position;
    float rotation = 0.0f;
    Vector3 scale;

    static Pose Of(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }
    // How far apart two poses are, with a degree counted as a hundredth of a unit.
    float DistanceTo(const Pose& o) const {
        return (position - o.position).Length() + std::abs(rotation - o.rotation) / 100.0f +
               (scale - o.scale).Length();
    }
};

// The Mellop meadow (its sun waits for the second round), on the first song's first round at
// pitch 1, where every catchable is caught so that the game goes on.
GameplayOptions Meadow() {
    GameplayOptions options;
    options.theme = "Mellop";
    options.song = "twinkle-twinkle";
    options.difficulty = TrackDifficulty::Easy;
    return options;
}

bool StartCatchingEverything(GameplayHarness& play) {
    Gameplay& g = play.g();
    if (!play.ReachHome()) {
        return false;
    }
    g.manager->catchRadius = 100.0f;
    if (!play.Press("letsGoButton")) {
        return false;
    }
    return play.RunUntil(
        [&] { return g.music.manager->musicSource->isPlaying() && g.music.manager->audioTime() > 0.5; },
        3.0f);
}

GameObject* Piece(Gameplay& g, const std::string& name) {
    for (GameObject* piece : g.decorations.backdrop->shown()) {
        if (piece->name() == name) {
            return piece;
        }
    }
    return nullptr;
}

// The transforms the decorations move: every piece of the theme and the catcher's two face bobs.
std::map<std::string, const Transform*> Dancing(Gameplay& g) {
    std::map<std::string, const Transform*> moved;
    for (GameObject* piece : g.decorations.backdrop->shown()) {
        moved[piece->name()] = &piece->transform();
    }
    moved[DecorationsAssembly::FaceBobName] = &g.decorations.faceBob->transform();
    moved[DecorationsAssembly::CameraFaceBobName] = &g.decorations.cameraFaceBob->transform();
    return moved;
}

TEST(Decorations, TheMeadowsPiecesAndTheFaceMoveWithTheBeatAndRepeatEveryBarAtAnyFrameRate) {
    const struct {
        float fps;
        bool stall;  // one frame of a third of a second before the bars are watched
    } cases[] = {{20.0f, false}, {60.0f, false}, {144.0f, false}, {60.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps" + (c.stall ? " after a stall" : ""));
        GameplayHarness play(Meadow());
        Gameplay& g = play.g();
        ASSERT_TRUE(StartCatchingEverything(play));
        ASSERT_EQ(g.music.manager->loop, 0);
        ASSERT_NE(g.decorations.faceBob, nullptr);
        ASSERT_NE(g.decorations.cameraFaceBob, nullptr);
        const std::map<std::string, const Transform*> dancing = Dancing(g);
        ASSERT_EQ(dancing.size(), 7u);  // sun, two clouds, two daisies and the two faces

        // A frame time that makes a bar (four beats) a whole number of frames.
        const double bar = 4.0 * g.music.manager->secPerBeat / MusicManager::Pitch();
        const int frames = static_cast<int>(std::lround(bar * c.fps));
        if (c.stall) {
            play.driver.SetFrameTime(1.0f / 3.0f);
            play.Frames(1);
        }
        play.driver.SetFrameTime(static_cast<float>(bar / frames));

        std::map<std::string, std::vector<Pose>> seen;
        for (int i = 0; i <= 2 * frames; ++i) {
            play.Frames(1);
            for (const auto& [name, t] : dancing) {
                seen[name].push_back(Pose::Of(*t));
            }
        }
        ASSERT_EQ(g.music.manager->loop, 0);
        for (const auto& [name, poses] : seen) {
            SCOPED_TRACE(name);
            // Each bar is the one before it again.
            float worst = 0.0f;
            for (int i = 0; i <= frames; ++i) {
                worst = std::max(worst, poses[i].DistanceTo(poses[i + frames]));
            }
            EXPECT_LT(worst, 2e-3f);
            // Within one beat it moves, except the sun, which waits for the second round.
            float farthest = 0.0f;
            for (int i = 0; i <= frames / 4; ++i) {
                farthest = std::max(farthest, poses[0].DistanceTo(poses[i]));
            }
            if (name == "Sun") {
                EXPECT_EQ(farthest, 0.0f);
            } else {
                EXPECT_GT(farthest, 0.02f);
            }
        }
    }
}

TEST(Decorations, TheSunWaitsForTheSecondRoundOfTheFirstGameAndPulsesFromTheFirstRoundAfter) {
    GameplayHarness play(Meadow());
    Gameplay& g = play.g();
    ASSERT_TRUE(StartCatchingEverything(play));
    GameObject* sun = Piece(g, "Sun");
    ASSERT_NE(sun, nullptr);
    const Vector3 rest = sun->transform().localScale();

    // The whole first round: still, though the clouds sway and the face bobs.
    float cloudTravel = 0.0f;
    const float cloudX = Piece(g, "Cloud Left")->transform().localPosition().x;
    const Pose face = Pose::Of(g.decorations.faceBob->transform());
    float faceTravel = 0.0f;
    while (true) {
        play.Frames(1);
        if (g.music.manager->loop != 0) {
            break;
        }
        ASSERT_EQ(sun->transform().localScale(), rest);
        cloudTravel =
            std::max(cloudTravel, std::abs(Piece(g, "Cloud Left")->transform().localPosition().x - cloudX));
        faceTravel = std::max(faceTravel, face.DistanceTo(Pose::Of(g.decorations.faceBob->transform())));
        ASSERT_TRUE(g.session->GameActive);
    }
    EXPECT_GT(cloudTravel, 0.2f);  // from one side to the other
    EXPECT_GT(faceTravel, 0.05f);

    // The second round: it swells to 1.2 times its size on the beat and back.
    const auto pulse = [&](float seconds) {
        float biggest = 0.0f;
        float smallest = 10.0f;
        for (int i = 0; i < static_cast<int>(seconds * GameplayHarness::FramesPerSecond); ++i) {
            play.Frames(1);
            biggest = std::max(biggest, sun->transform().localScale().x / rest.x);
            smallest = std::min(smallest, sun->transform().localScale().x / rest.x);
        }
        return std::pair{smallest, biggest};
    };
    const auto [smallest, biggest] = pulse(3.0f);
    EXPECT_NEAR(biggest, 1.2f, 0.01f);
    EXPECT_NEAR(smallest, 1.0f, 0.01f);

    // The game ends (nothing is caught now) and the next one starts: it pulses in its first round.
    g.manager->catchRadius = 0.0f;
    ASSERT_TRUE(play.RunUntil([&] { return g.ui.screens->requestedScene() == UIScene::GameEnd; }, 60.0f));
    ASSERT_TRUE(play.Settle());
    ASSERT_TRUE(play.Press("letsGoButtonEndScreen"));
    g.manager->catchRadius = 100.0f;
    ASSERT_TRUE(play.RunUntil(
        [&] { return g.music.manager->musicSource->isPlaying() && g.music.manager->audioTime() > 0.5; },
        3.0f));
    ASSERT_EQ(g.music.manager->loop, 0);
    EXPECT_GT(pulse(3.0f).second, 1.15f);
}

TEST(Decorations, CoinsSpinAboutTheirUprightAxisWhileTheyFall) {
    GameplayHarness play(Meadow());
    Gameplay& g = play.g();
    ASSERT_TRUE(StartCatchingEverything(play));
    // Coins drop from the second round on.
    Catchable* coin = nullptr;
    ASSERT_TRUE(play.RunUntil(
        [&] {
            for (Catchable* c : g.playfield.pool->catchablePool) {
                if (c->inUse && c->isCoin && c->inTime) {
                    coin = c;
                    return true;
                }
            }
            return false;
        },
        60.0f));
    // 240 degrees a second: its width is the cosine of its turn, so within 0.75 s it goes edge-on
    // and shows its back (mirrored) while its height stays.
    const Transform& art = coin->coinObject->transform();
    float narrowest = 1.0f;
    float widest = -1.0f;
    for (int i = 0; i < 45 && coin->inTime; ++i) {
        play.Frames(1);
        narrowest = std::min(narrowest, art.localScale().x);
        widest = std::max(widest, art.localScale().x);
        EXPECT_EQ(art.localScale().y, 1.0f);
    }
    EXPECT_LT(narrowest, -0.5f);
    EXPECT_GT(widest, 0.5f);
}

TEST(Decorations, AThemeChangeShowsTheNewThemesPiecesInsteadOfTheOld) {
    GameplayHarness play(Meadow());
    Gameplay& g = play.g();
    ASSERT_TRUE(play.ReachHome());
    ASSERT_NE(Piece(g, "Sun"), nullptr);

    const std::vector<GameTheme>& themes = g.registry->gameData.themes;
    const auto frog =
        std::find_if(themes.begin(), themes.end(), [](const GameTheme& t) { return t.assetName == "Frog"; });
    ASSERT_NE(frog, themes.end());
    // The new theme applies behind the clouds.
    g.manager->ChangeTheme(*frog);
    ASSERT_TRUE(play.RunUntil([&] { return GameManager::Theme() == &*frog; }, 3.0f));
    play.Frames(2);
    EXPECT_EQ(Piece(g, "Sun"), nullptr);
    EXPECT_NE(Piece(g, "Water Lily"), nullptr);
    EXPECT_EQ(g.decorations.backdrop->shown().size(), 3u);
    for (GameObject* piece : g.decorations.backdrop->shown()) {
        EXPECT_TRUE(piece->activeInHierarchy());
    }
}

}  // namespace
}  // namespace Mellop::Core::Testing
