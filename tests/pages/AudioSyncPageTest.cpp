// The latency calibration page in the whole gameplay scene: its label and steps in whole
// milliseconds within the bound, the value reaching the store, the disk and the music clock when
// it closes, the achievement after the whole clip, the flash rate, the tap test (its slips, its
// word after each tap, presses timed to when they were made at any frame rate, and its silence),
// and the landings of the next game moving by the value set on it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/DesktopControls.h"
#include "app/GameplayHarness.h"
#include "audio/AudioController.h"
#include "core/Achievements.h"
#include "core/AudioOutput.h"
#include "core/GameManager.h"
#include "core/GameSettings.h"
#include "core/Haptics.h"
#include "core/LatencyBound.h"
#include "core/UIScene.h"
#include "pages/AudioSyncPage.h"
#include "persistence/DeviceLatencies.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/AudioClip.h"
#include "platform/GameObject.h"
#include "platform/Localization.h"
#include "platform/RectTransform.h"
#include "platform/TextLabel.h"
#include "platform/Transform.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

struct AchievementRecorder : Achievements {
    std::vector<std::string> unlocked;
    void UnlockAchievement(const std::string& id) override { unlocked.push_back(id); }
};

struct PulseCounter : Haptics {
    int pulses = 0;
    void PlayEmphasis(float, float) override { ++pulses; }
};

// The page opened the way a player opens it: home, the settings, the calibration button.
struct OpenPage {
    GameplayHarness play;
    AudioSyncPage* page = nullptr;

    explicit OpenPage(float frameTime = 1.0f / GameplayHarness::FramesPerSecond, float saved = 0.0f,
                      GameplayOptions options = {})
        : play(options) {
        play.driver.SetFrameTime(frameTime);
        EXPECT_TRUE(play.ReachHome());
        play.g().playerProgress->SetLatencyCompensation(saved);
        EXPECT_TRUE(play.Press("settingsButton"));
        EXPECT_TRUE(play.Settle());
        EXPECT_TRUE(play.Press("audioSyncButton"));
        EXPECT_TRUE(play.Settle());
        page = play.g().audioSync.page;
        EXPECT_EQ(play.g().ui.screens->currentScene(), UIScene::AudioSync);
        EXPECT_TRUE(page->open);
    }
    std::string Label() const { return page->latencyLabel->text(); }
    void Close() {
        EXPECT_TRUE(play.Press("audioSyncBackButton"));
        EXPECT_TRUE(play.Settle());
    }
};

TEST(AudioSyncPage, KeepsTheSettingInWholeMillisecondsWithinTheBound) {
    const auto press = [](int dir, int times) {
        return [dir, times](AudioSyncPage& p) {
            for (int i = 0; i < times; ++i) {
                p.ChangeLatency(dir);
            }
        };
    };
    const auto both = [](std::function<void(AudioSyncPage&)> a, std::function<void(AudioSyncPage&)> b) {
        return [a, b](AudioSyncPage& p) {
            a(p);
            b(p);
        };
    };
    struct Row {
        const char* name;
        float saved;  // seconds
        std::function<void(AudioSyncPage&)> act;
        const char* label;
        int ms;
    };
    const std::vector<Row> rows = {
        {"zero shows the plus sign", 0.0f, [](AudioSyncPage&) {}, "+  0ms", 0},
        {"minus four", -0.004f, [](AudioSyncPage&) {}, "-  4ms", -4},
        {"ten presses of plus", 0.0f, press(+1, 10), "+  100ms", 100},
        {"25 up then 25 down", 0.0f, both(press(+1, 25), press(-1, 25)), "+  0ms", 0},
        {"25 down then 25 up from a saved value", 0.07f, both(press(-1, 25), press(+1, 25)), "+  70ms", 70},
        {"plus stops at the bound", 0.25f, press(+1, 12), "+  300ms", 300},
        {"minus stops at the bound", -0.25f, press(-1, 12), "-  300ms", -300},
        {"a preset of -50", 0.0f, [](AudioSyncPage& p) { p.OnPreset(-50.0f); }, "-  50ms", -50},
        {"a preset beyond the bound", 0.0f, [](AudioSyncPage& p) { p.OnPreset(1000.0f); }, "+  300ms", 300},
        {"a step after a preset", 0.0f, both([](AudioSyncPage& p) { p.OnPreset(-5.0f); }, press(+1, 1)),
         "+  5ms", 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        OpenPage open(1.0f / GameplayHarness::FramesPerSecond, row.saved);
        row.act(*open.page);
        EXPECT_EQ(open.Label(), row.label);
        EXPECT_EQ(open.page->latencyCompensation, row.ms);
        open.Close();
        // Closing writes exactly that many milliseconds into the record, onto the disk and into
        // the clock: a player who calibrates and quits keeps the value.
        const float seconds = static_cast<float>(row.ms) / 1000.0f;
        EXPECT_EQ(open.play.g().persistence.saveSystem->LatencyCompensation(), seconds);
        const auto onDisk = SaveManager::Load();
        ASSERT_TRUE(onDisk);
        EXPECT_EQ(onDisk->latencyCompensation, seconds);
        EXPECT_EQ(open.play.g().audioSync.deviceLatencies->ValueOf(
                      open.play.g().audioSync.deviceLatencies->device()),
                  row.ms);
        open.play.Frames(1);
        EXPECT_EQ(open.play.g().music.manager->latencyCompensation, seconds);
        EXPECT_EQ(open.play.g().ui.screens->currentScene(), UIScene::Settings);
        EXPECT_FALSE(open.page->open);
    }
}

TEST(AudioSyncPage, EscapeClosesThePageAsItsCloseButtonDoes) {
    OpenPage open;
    open.page->ChangeLatency(+1);
    EXPECT_TRUE(open.play.g().ui.screens->Back());
    EXPECT_TRUE(open.play.Settle());
    EXPECT_EQ(open.play.g().ui.screens->currentScene(), UIScene::Settings);
    EXPECT_EQ(SaveManager::Load()->latencyCompensation, 0.01f);
}

TEST(AudioSyncPage, TheWholeClipUnlocksTheSecretSongOnceAndClosingEarlyCancelsIt) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        OpenPage open(1.0f / fps);
        AchievementRecorder recorder;
        open.page->achievements = &recorder;
        const double clip = open.page->clip->length();
        ASSERT_GT(clip, 60.0);
        // Closed a second before the end: nothing; reopened, the wait starts from zero.
        open.play.driver.RunSeconds(static_cast<float>(clip) - 1.0f);
        open.Close();
        open.play.driver.RunSeconds(2.0f);
        EXPECT_TRUE(recorder.unlocked.empty());
        EXPECT_TRUE(open.play.Press("audioSyncButton"));
        EXPECT_TRUE(open.play.Settle());
        open.play.driver.RunSeconds(static_cast<float>(clip) - 1.0f);
        EXPECT_TRUE(recorder.unlocked.empty());
        open.play.driver.RunSeconds(1.5f);
        EXPECT_EQ(recorder.unlocked, std::vector<std::string>{AudioSyncPage::AchievementKey});
        // The clip loops on; the achievement is not given again.
        open.play.driver.RunSeconds(static_cast<float>(clip));
        EXPECT_EQ(recorder.unlocked.size(), 1u);
    }
}

TEST(AudioSyncPage, FlashesOnEveryBeatButNeverMoreThanThreeTimesASecond) {
    for (const float fps : {20.0f, 60.0f, 144.0f}) {
        SCOPED_TRACE(fps);
        OpenPage open(1.0f / fps);
        AudioSyncPage& page = *open.page;
        std::vector<double> flashes;
        int seen = page.flashes();
        const auto run = [&](float seconds, const std::function<void(int)>& eachFrame) {
            const int frames = static_cast<int>(std::lround(seconds * fps));
            for (int f = 0; f < frames; ++f) {
                eachFrame(f);
                open.play.Frames(1);
                if (page.flashes() != seen) {
                    seen = page.flashes();
                    flashes.push_back(open.play.scene.time().unscaledTime());
                }
            }
        };
        // Untouched: one flash per beat, 0.6 s apart.
        run(6.0f, [](int) {});
        EXPECT_NEAR(static_cast<double>(flashes.size()), 10.0, 1.0);
        // Presets a whole beat apart on every frame move the beat back and forth each frame.
        flashes.clear();
        run(3.0f, [&](int f) { page.OnPreset(f % 2 == 0 ? -300.0f : 300.0f); });
        EXPECT_GE(flashes.size(), 6u);
        for (std::size_t k = 1; k < flashes.size(); ++k) {
            EXPECT_GE(flashes[k] - flashes[k - 1], AudioSyncPage::MinFlashGap - 1e-6) << k;
        }
    }
}

TEST(AudioSyncPage, LightsTheLabelOfTheBeatInBar) {
    const auto scales = [](const AudioSyncPage& page) {
        std::vector<float> s;
        for (const Platform::Transform* label : page.beatLabels) {
            s.push_back(label->localScale().x);
        }
        return s;
    };
    constexpr float Lit = AudioSyncPage::BeatScale;
    {
        OpenPage open;
        AudioSyncPage& page = *open.page;
        // Beat 7 is the third of the second bar.
        ASSERT_TRUE(open.play.RunUntil([&] { return page.beatNum == 7; }, 10.0f));
        EXPECT_EQ(page.beatNumInBar, 2);
        EXPECT_EQ(scales(page), (std::vector<float>{1.0f, 1.0f, Lit, 1.0f}));
    }
    {
        // Held back by the whole bound, the clip's first frames are in beat 0, the fourth of the
        // bar before the first.
        OpenPage open(1.0f / GameplayHarness::FramesPerSecond, -LatencyBound);
        AudioSyncPage& page = *open.page;
        open.page->OpenPage();
        open.play.Frames(1);
        EXPECT_EQ(page.beatNum, 0);
        EXPECT_EQ(page.beatNumInBar, 3);
        EXPECT_EQ(scales(page), (std::vector<float>{1.0f, 1.0f, 1.0f, Lit}));
    }
}

// An output that reports a latency of its own.
struct ReportedOutput : AudioOutput {
    double latency = 0.0;
    double OutputLatency() const override { return latency; }
    std::string_view DeviceName() const override { return "Reporting"; }
};

TEST(AudioSyncPage, TheCatchableReachesTheBowlOnEveryClickShiftedByTheLatencyInForce) {
    struct Row {
        float fps;
        int settingMs;
        double outputLatency;
    };
    for (const Row row : {Row{60.0f, 0, 0.0}, Row{20.0f, 50, 0.0}, Row{144.0f, -120, 0.0},
                          Row{30.0f, 0, 0.04}, Row{60.0f, 80, 0.0213}}) {
        SCOPED_TRACE(testing::Message()
                     << row.fps << " fps, " << row.settingMs << " ms, output " << row.outputLatency);
        OpenPage open(1.0f / row.fps);
        AudioSyncPage& page = *open.page;
        ReportedOutput output;
        output.latency = row.outputLatency;
        page.output = &output;
        page.OnPreset(static_cast<float>(row.settingMs));
        const double inForce = LatencyInForceMs(row.settingMs / 1000.0f, row.outputLatency) / 1000.0;
        EXPECT_EQ(page.latencyInForceMs(), std::lround(inForce * 1000.0));
        int falls = 0;
        int lastBeat = page.beatNum;
        for (int f = 0; f < static_cast<int>(3.0f * row.fps); ++f) {
            open.play.Frames(1);
            // Where the catchable is tells the clip time it shows: (n - 1 + t) beats, t = the
            // square root of the share of the drop (the flight's t squared).
            const double share =
                (page.catchable->anchoredPosition().y - page.dropFrom) / (page.dropTo - page.dropFrom);
            const double shown = (page.beatNum - 1 + std::sqrt(share)) * page.secPerBeat;
            const double clip =
                static_cast<double>(page.audioSource().positionSamples()) / page.trackFrequency;
            EXPECT_NEAR(shown, clip + inForce, 1e-4) << "frame " << f;
            falls += page.beatNum != lastBeat ? 1 : 0;
            lastBeat = page.beatNum;
        }
        EXPECT_EQ(falls, 5);  // a fall for every click of 3 s
    }
}

// Clip seconds of the taps: the clicks of beats 8 to 27 (the first four are the warm-up), each
// `offsetMs` late plus a jitter in ms.
std::vector<double> Taps(double secPerBeat, int offsetMs, const std::vector<int>& jitterMs) {
    std::vector<double> taps;
    for (int k = 0; k < TapTest::WarmUpTaps + TapTest::MeasuredTaps; ++k) {
        const int jitter = jitterMs[static_cast<std::size_t>(k) % jitterMs.size()];
        taps.push_back((8 + k) * secPerBeat + (offsetMs + jitter) / 1000.0);
    }
    return taps;
}

TEST(AudioSyncPage, TheTapTestMeasuresTheOffsetOfRegularTapsAndRefusesIrregularOnes) {
    // Spread 16 ms; the median of its sixteen measured entries is 0.5 ms.
    const std::vector<int> steady = {-12, 7, -3, 15, -8, 2, 11, -15, 4, -6, 9, -1, 13, -10, 6, -4};
    // A player who misses the beat by up to 70 ms either way.
    const std::vector<int> irregular = {-70, 55, -40, 65, -60, 30, 70, -50};
    // Four of the sixteen measured taps slip, all late (the four warm-up taps first).
    const std::vector<int> slips = {0, 0, 0, 0, 3, 150, -4, 2, 180, 1, -2, 4, -3, 170, 0, 3, -1, 2, 200, -4};
    // Taps alike to the sample but one, 12 ms off: within the least deviation taken.
    std::vector<int> alike(TapTest::WarmUpTaps + TapTest::MeasuredTaps, 0);
    alike[10] = 12;
    struct Row {
        const char* name;
        int offsetMs;
        std::vector<int> jitter;
        bool accepted;
        int dropped;
    };
    const std::vector<Row> rows = {
        {"on the click", 0, {0}, true, 0},
        {"45 ms late", 45, steady, true, 0},
        {"30 ms early", -30, steady, true, 0},
        {"a Bluetooth headset, 180 ms late", 180, steady, true, 0},
        {"irregular", 20, irregular, false, 0},
        {"four slips in sixteen, 30 ms late", 30, slips, true, 4},
        {"alike taps and one 12 ms off, 25 ms late", 25, alike, true, 0},
    };
    OpenPage open;
    AudioSyncPage& page = *open.page;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (const double at : Taps(page.secPerBeat, row.offsetMs, row.jitter)) {
            page.TapAt(at);
            open.play.Frames(1);
        }
        const std::optional<TapTest::Result> result = page.tapTest().result();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->accepted(), row.accepted);
        EXPECT_EQ(result->dropped, row.dropped);
        EXPECT_EQ(page.useTapButton->activeSelf(), row.accepted);
        if (row.accepted) {
            EXPECT_NEAR(result->medianMs, row.offsetMs, 2);
            // Heard that late on an output that reports no latency: the setting that makes up for it.
            ASSERT_TRUE(page.offeredLatencyMs());
            EXPECT_NEAR(*page.offeredLatencyMs(), -row.offsetMs, 2);
            const int offered = *page.offeredLatencyMs();
            page.OnUseTapResult();
            EXPECT_EQ(page.latencyCompensation, offered);
            EXPECT_EQ(page.latencyLabel->text(), AudioSyncPage::LatencyText(offered));
        } else {
            EXPECT_GT(result->spreadMs, TapTest::MaxSpreadMs);
            EXPECT_FALSE(page.offeredLatencyMs());
            const std::string refused = Platform::Localization::Get(AudioSyncPage::TapRefusedTerm);
            EXPECT_EQ(page.tapLabel->text().substr(0, 10), refused.substr(0, 10));
            // The next tap starts a new test.
            page.TapAt(40 * page.secPerBeat);
            EXPECT_EQ(page.tapTest().taps(), 1);
        }
    }
}

TEST(AudioSyncPage, SaysAfterEachTapHowEarlyOrLateItCame) {
    OpenPage open;
    AudioSyncPage& page = *open.page;
    const std::string before = Platform::Localization::Language();
    struct Row {
        const char* language;
        int offsetMs;
        const char* said;
    };
    const std::vector<Row> rows = {
        {"en", 40, "40 ms late"},    {"en", -25, "25 ms early"},   {"en", 0, "0 ms late"},
        {"de", 40, "40 ms zu spät"}, {"de", -25, "25 ms zu früh"},
    };
    for (std::size_t k = 0; k < rows.size(); ++k) {
        const Row& row = rows[k];
        SCOPED_TRACE(std::string(row.language) + " " + row.said);
        ASSERT_EQ(Platform::Localization::SetLanguage(row.language), row.language);
        page.TapAt(static_cast<double>(10 + k) * page.secPerBeat + row.offsetMs / 1000.0);
        const std::string text = page.tapLabel->text();
        const std::string count = Platform::Localization::Filled(
            Platform::Localization::Filled(Platform::Localization::Get(AudioSyncPage::TapCountTerm), "{0}",
                                           std::to_string(k + 1)),
            "{1}", std::to_string(TapTest::WarmUpTaps + TapTest::MeasuredTaps));
        EXPECT_EQ(text, count + "\n" + row.said);
    }
    Platform::Localization::SetLanguage(before);
}

// Whether a voice of the sound effects (button clicks, screen sounds) is playing.
bool AnEffectPlays() {
    const AudioController* effects = AudioController::instance();
    if (effects == nullptr) {
        return false;
    }
    return std::any_of(effects->sources.begin(), effects->sources.end(),
                       [](const auto& voice) { return voice->isPlaying(); });
}

TEST(AudioSyncPage, ATapIsThePressTimedToWhenItWasMadeAndMakesNoSoundAtAnyFrameRate) {
    // The player taps 40 ms after each click and holds each press 100 ms, with the finger on the
    // tap button or with Space on the desktop. Presses come between frames, at their own moment.
    constexpr double LateSeconds = 0.040;
    constexpr double HoldSeconds = 0.100;
    constexpr float HitchSeconds = 0.2f;  // longer than a press and its release together
    enum class By { Finger, Space };
    struct Row {
        const char* name;
        float fps;
        By by;
        int hitchAt;  // the tap whose press and release fall in one long frame (-1: none)
    };
    const std::vector<Row> rows = {
        {"20 fps", 20.0f, By::Finger, -1},
        {"144 fps", 144.0f, By::Finger, -1},
        {"60 fps, a press and its release in one long frame", 60.0f, By::Finger, 9},
        {"Space at 20 fps", 20.0f, By::Space, -1},
        {"Space at 144 fps", 144.0f, By::Space, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PulseCounter haptics;
        GameplayOptions options;
        options.haptics = &haptics;
        OpenPage open(1.0f / GameplayHarness::FramesPerSecond, 0.0f, options);
        AudioSyncPage& page = *open.page;
        Platform::HeadlessDriver& driver = open.play.driver;
        driver.SetFrameTime(1.0f / row.fps);
        const Platform::Time& time = open.play.scene.time();
        DesktopControls controls([&open] { return open.play.g().ui.screens; }, [] {});
        const std::optional<Platform::Vector2> button = open.play.Centre("tapButton");
        ASSERT_TRUE(button);
        // The screen sounds of the way here die away first.
        ASSERT_TRUE(open.play.RunUntil([] { return !AnEffectPlays(); }, 3.0f));
        const auto clipSeconds = [&] {
            return static_cast<double>(page.audioSource().positionSamples()) / page.trackFrequency;
        };
        // The moment the clip was at its start, on the scene's clock.
        const double start = time.realtimeSinceStartup() - clipSeconds();
        int framesWithEffects = 0;
        const auto step = [&] {
            driver.Step();
            framesWithEffects += AnEffectPlays() ? 1 : 0;
        };
        // Frames until `at` falls in the next one.
        const auto runTo = [&](double at) {
            while (time.realtimeSinceStartup() + static_cast<double>(driver.frameTime()) < at) {
                step();
            }
        };
        const int pulses = haptics.pulses;
        const int firstBeat = static_cast<int>(std::ceil(clipSeconds() / page.secPerBeat)) + 1;
        for (int k = 0; k < TapTest::WarmUpTaps + TapTest::MeasuredTaps; ++k) {
            const double press = start + (firstBeat + k) * page.secPerBeat + LateSeconds;
            const double release = press + HoldSeconds;
            runTo(press);
            if (row.by == By::Space) {
                controls.KeyPressed("Space", press);
                continue;
            }
            if (k == row.hitchAt) {
                driver.Hitch(HitchSeconds);
                driver.SetTouch(true, *button, press);
                driver.SetTouch(false, *button, release);
                step();
                continue;
            }
            driver.SetTouch(true, *button, press);
            runTo(release);
            driver.SetTouch(false, *button, release);
        }
        step();
        EXPECT_NEAR(time.realtimeSinceStartup() - clipSeconds(), start, 1e-3);  // the clip ran on

        const std::optional<TapTest::Result> result = page.tapTest().result();
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->accepted());
        EXPECT_NEAR(result->medianMs, 40, 2);
        ASSERT_TRUE(page.offeredLatencyMs());
        EXPECT_NEAR(*page.offeredLatencyMs(), -40, 2);  // the setting that makes up for 40 ms late
        // Silent but for the clicks: no click of the tap button, no pulse.
        EXPECT_EQ(framesWithEffects, 0);
        EXPECT_EQ(haptics.pulses, pulses);
        // The page's other buttons still click.
        ASSERT_TRUE(open.play.Press("latencyPlusButton"));
        EXPECT_TRUE(AnEffectPlays());
        EXPECT_GT(haptics.pulses, pulses);
    }
}

// The frames on which the first catchables of a game reach the floor, with the latency set on
// the page first (none: the page is not opened).
std::vector<std::int64_t> Landings(std::optional<int> presses) {
    GameplayHarness play;
    EXPECT_TRUE(play.ReachHome());
    if (presses) {
        EXPECT_TRUE(play.Press("settingsButton"));
        EXPECT_TRUE(play.Settle());
        EXPECT_TRUE(play.Press("audioSyncButton"));
        EXPECT_TRUE(play.Settle());
        for (int i = 0; i < *presses; ++i) {
            EXPECT_TRUE(play.Press("latencyPlusButton"));
        }
        EXPECT_TRUE(play.Press("audioSyncBackButton"));
        EXPECT_TRUE(play.Settle());
        EXPECT_TRUE(play.Press("settingsBackButton"));
        EXPECT_TRUE(play.ReachHome());
    }
    // Every catchable reaches the floor: a drop costs nothing, and the catch window is turned
    // inside out, so that none is caught wherever the catcher stands.
    play.g().settings->energyLossPerDrop = 0.0f;
    play.g().manager->catchRadius = -1.0f;
    std::vector<std::int64_t> frames;
    play.g().session->OnDrop.Add([&] { frames.push_back(play.driver.framesRun()); });
    EXPECT_TRUE(play.StartGame());
    const std::int64_t start = play.driver.framesRun();
    play.RunUntil([&] { return frames.size() >= 4; }, 30.0f);
    for (std::int64_t& f : frames) {
        f -= start;
    }
    return frames;
}

TEST(AudioSyncPage, TheValueSetOnThePageMovesTheLandingsOfTheNextGame) {
    const std::vector<std::int64_t> before = Landings(std::nullopt);
    const std::vector<std::int64_t> after = Landings(5);  // +50 ms: three frames earlier at 60 fps
    ASSERT_GE(before.size(), 4u);
    ASSERT_GE(after.size(), 4u);
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(before[k] - after[k], 3) << "catchable " << k;
    }
}

}  // namespace
}  // namespace Mellop::Core
