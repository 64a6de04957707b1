// The decorations that move to the beat, the spinning coin and the start-up splash, frame by
// frame on a headless scene with the beat phases set by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/MasterManager.h"
#include "music/MusicBeatT.h"
#include "platform/AudioClip.h"
#include "platform/AudioMixer.h"
#include "platform/GameObject.h"
#include "platform/HeadlessDriver.h"
#include "platform/Scene.h"
#include "playfield/CoinSpin.h"
#include "playfield/Dancer.h"
#include "playfield/FaceDancer.h"
#include "playfield/MusicRounds.h"
#include "playfield/PulseDancer.h"
#include "playfield/SceneLoader.h"
#include "playfield/Woof.h"

namespace Mellop::Core::Testing {
namespace {

using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

constexpr auto kSingle = static_cast<std::size_t>(BeatSpeed::Single);
constexpr auto kDouble = static_cast<std::size_t>(BeatSpeed::Double);

struct FakeRounds : MusicRounds {
    int loop = 0;
    int plays = 0;
    int Loop() const override { return loop; }
    int Plays() const override { return plays; }
};

struct BeatScene {
    MusicBeatT beat;
    Platform::Scene scene;
    Platform::HeadlessDriver driver{scene};

    // The middle of a two-beat interval: saw-tooth 0.5, ping-pong at its peak.
    void AtPeak() {
        beat.beatTs[kDouble] = 0.5f;
        beat.pingPongBeatTs[kDouble] = 1.0f;
    }
};

TEST(Dancer, TiltsTheShortestWayAndSwaysToTheOtherSideEachInterval) {
    const struct {
        float amount;
        int dir;
        float tilt;
    } cases[] = {{200.0f, 1, -160.0f}, {200.0f, -1, 160.0f}, {30.0f, 1, 30.0f}, {30.0f, -1, -30.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " dir " + std::to_string(c.dir));
        BeatScene s;
        Dancer* dancer = nullptr;
        GameObject& o = s.scene.Create("Tree",
                                       [&](GameObject& g) {
                                           dancer = &g.AddComponent<Dancer>();
                                           dancer->beat = &s.beat;
                                           dancer->danceRotationAmount = c.amount;
                                           dancer->danceMoveAmount = {0.2f, 0.1f};
                                           dancer->danceScaleAmount = 1.5f;
                                           dancer->dir = c.dir;
                                       },
                                       nullptr, {1.0f, 2.0f, 0.0f});
        s.AtPeak();
        s.driver.Step();
        EXPECT_NEAR(dancer->rotation.z, c.tilt, 1e-3f);
        EXPECT_NEAR(o.transform().localRotation(), c.tilt, 1e-3f);
        EXPECT_EQ(o.transform().localPosition(),
                  Vector3(1.0f + 0.2f * static_cast<float>(c.dir), 2.1f, 0.0f));
        EXPECT_EQ(o.transform().localScale(), Vector3(1.5f, 1.5f, 0.0f));

        // A new interval (the saw-tooth falls back) swings it to the other side; at the interval's
        // start it rests where it began.
        s.beat.beatTs[kDouble] = 0.0f;
        s.beat.pingPongBeatTs[kDouble] = 0.0f;
        s.driver.Step();
        EXPECT_EQ(dancer->danceDir, static_cast<float>(-c.dir));
        EXPECT_NEAR(o.transform().localRotation(), 0.0f, 1e-4f);
        EXPECT_EQ(o.transform().localPosition(), Vector3(1.0f, 2.0f, 0.0f));
        s.AtPeak();
        s.driver.Step();
        EXPECT_NEAR(dancer->rotation.z, -c.tilt, 1e-3f);
    }
}

TEST(PulseDancer, StandsStillInTheFirstRoundOfTheFirstGameWithASong) {
    MasterManager registry;
    registry.gameData.danceCurve = Platform::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
    const struct {
        int loop;
        int plays;
        bool pulses;
    } cases[] = {
        {0, 0, false},  // first round after start-up or a song change
        {1, 0, true},   // its second round
        {0, 1, true},   // a later game with the same song
        {3, 2, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.loop) + " " + std::to_string(c.plays));
        BeatScene s;
        FakeRounds rounds;
        rounds.loop = c.loop;
        rounds.plays = c.plays;
        PulseDancer* pulse = nullptr;
        GameObject& o = s.scene.Create("Icon", [&](GameObject& g) {
            g.transform().SetLocalScale({2.0f, 1.0f, 1.0f});
            pulse = &g.AddComponent<PulseDancer>();
            pulse->beat = &s.beat;
            pulse->music = &rounds;
        });
        s.AtPeak();
        s.driver.Step();
        const Vector3 expected = c.pulses ? Vector3(2.4f, 1.2f, 0.0f) : Vector3(2.0f, 1.0f, 1.0f);
        EXPECT_NEAR(o.transform().localScale().x, expected.x, 1e-5f);
        EXPECT_NEAR(o.transform().localScale().y, expected.y, 1e-5f);
        EXPECT_EQ(pulse->beatT, c.pulses ? 0.5f : 0.0f);
    }
}

TEST(FaceDancer, BobsOnEveryBeatAboutItsParentsOriginOrItsOwnStart) {
    for (const bool setStartPos : {false, true}) {
        SCOPED_TRACE(setStartPos);
        BeatScene s;
        FaceDancer* dancer = nullptr;
        GameObject& face = s.scene.Create("Face",
                                          [&](GameObject& g) {
                                              dancer = &g.AddComponent<FaceDancer>();
                                              dancer->beat = &s.beat;
                                              dancer->danceCurve = Platform::AnimationCurve::Constant(1.0f);
                                              dancer->setStartPos = setStartPos;
                                          },
                                          nullptr, {0.3f, 0.2f, 0.0f});
        s.beat.beatTs[kSingle] = 0.25f;  // 0.75 after the half shift
        s.driver.Step();
        const Vector2 about = setStartPos ? Vector2(0.3f, 0.2f) : Vector2(0.0f, 0.0f);
        // It starts on the left (danceDir -1).
        EXPECT_NEAR(face.transform().localPosition().x, about.x - 0.17f, 1e-5f);
        EXPECT_NEAR(face.transform().localPosition().y, about.y - 0.17f, 1e-5f);
        s.beat.beatTs[kSingle] = 0.6f;  // 0.1: the next beat swings it right
        s.driver.Step();
        EXPECT_NEAR(face.transform().localPosition().x, about.x + 0.17f, 1e-5f);
    }
}

TEST(CoinSpin, TurnsAtItsRateWhateverTheFrameRateAndShowsTheTurnAsANarrowing) {
    // Two seconds: 120 degrees about x, 240 about y (set by maxRotationSpeed when created, over
    // the authored y), 90 about z; in even frames of 20 to 144 a second, or in long ones.
    const struct {
        float frameTime;
        int frames;
    } cases[] = {{1.0f / 20.0f, 40}, {1.0f / 60.0f, 120}, {1.0f / 144.0f, 288}, {1.0f / 3.0f, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.frameTime));
        Platform::Scene scene;
        Platform::HeadlessDriver driver(scene, c.frameTime);
        CoinSpin* spin = nullptr;
        GameObject& coin = scene.Create("Coin", [&](GameObject& o) {
            o.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
            spin = &o.AddComponent<CoinSpin>();
            spin->rotationSpeed = {60.0f, 10.0f, 45.0f};
            spin->maxRotationSpeed = 120.0f;
        });
        EXPECT_EQ(spin->rotationSpeed.y, 120.0f);
        // Counted from the end of the first frame, over the two seconds after it.
        driver.Step();
        const Vector3 start = spin->rotation;
        driver.RunFrames(c.frames);
        const Vector3 turned = spin->rotation - start;
        EXPECT_NEAR(turned.x, 120.0f, 0.05f);
        EXPECT_NEAR(turned.y, 240.0f, 0.05f);
        EXPECT_NEAR(turned.z, 90.0f, 0.05f);
        const auto cosine = [](float degrees) { return std::cos(degrees * 3.14159265f / 180.0f); };
        EXPECT_NEAR(coin.transform().localScale().x, 0.5f * cosine(spin->rotation.y), 1e-4f);
        EXPECT_NEAR(coin.transform().localScale().y, 0.5f * cosine(spin->rotation.x), 1e-4f);
        EXPECT_EQ(coin.transform().localScale().z, 1.0f);
        EXPECT_NEAR(coin.transform().localRotation(), spin->rotation.z, 1e-4f);
    }
}

struct FakeLoader : SceneLoader {
    const Platform::Scene* scene = nullptr;
    std::vector<std::string> calls;  // with the game time of each
    float loadProgress = 0.0f;
    bool done = false;
    void Note(const std::string& what) {
        calls.push_back(what + " at " + std::to_string(scene->time().time()));
    }
    void KeepAcrossLoad(GameObject&) override { Note("keep"); }
    void LoadSceneAsync(const std::string& sceneName) override { Note("load " + sceneName); }
    bool isDone() const override { return done; }
    float progress() const override { return loadProgress; }
    void AllowSceneActivation() override { Note("allow"); }
};

TEST(Woof, PlaysItsJingleThenSwitchesToTheGameplaySceneOnceItIsNearlyLoaded) {
    Platform::AudioMixer mixer;
    std::unique_ptr<Platform::AudioVoice> jingle = mixer.CreateVoice();
    const std::vector<float> samples(4800, 0.0f);
    jingle->SetClip(Platform::AudioClip::FromSamples("woof", samples, 1, 48000, 48000));

    Platform::Scene scene;
    Platform::HeadlessDriver driver(scene, 0.25f);  // quarter seconds keep the times round
    FakeLoader loader;
    loader.scene = &scene;
    scene.Create("Splash", [&](GameObject& g) {
        Woof& woof = g.AddComponent<Woof>();
        woof.audioSource = jingle.get();
        woof.sceneLoader = &loader;
    });

    driver.Step();  // t = 0.25: the splash starts
    EXPECT_EQ(loader.calls, std::vector<std::string>{"keep at 0.250000"});
    driver.RunFrames(3);  // t = 1.0
    EXPECT_FALSE(jingle->isPlaying());
    driver.Step();  // 1 s after it started
    EXPECT_TRUE(jingle->isPlaying());
    driver.RunFrames(8);  // 2 s later it starts the load
    ASSERT_EQ(loader.calls.size(), 2u);
    EXPECT_EQ(loader.calls[1], "load Gameplay at 3.250000");

    driver.RunFrames(4);
    loader.loadProgress = 0.9f;  // the last tenth is the switch, held back
    driver.Step();
    ASSERT_EQ(loader.calls.size(), 3u);
    EXPECT_EQ(loader.calls[2], "allow at 4.500000");
    driver.RunFrames(4);  // it stays 1 s over the new scene, then one frame more
    EXPECT_EQ(scene.ObjectCount(), 1u);
    driver.Step();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace Mellop::Core::Testing
