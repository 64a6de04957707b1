// No flashing on the gameplay screen: a whole song, every round at the highest pitch any shipped
// song reaches (the beat-driven dancers and pulses at their fastest), played by the perfect bot and
// drawn frame by frame off screen with the whole HUD, the catcher, the catchables and the theme's
// scenery. The popping score, badge and bar, the round captions, the phrases and the dancing
// scenery together never flash more than three times in any second. At several frame rates and on
// every theme. The meter itself is checked first on frames made to flash, and not to.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BuildTree.h"
#include "FlashMeter.h"
#include "ShippedSongs.h"
#include "app/GameplayContent.h"
#include "app/SimulatedGame.h"
#include "core/GameData.h"
#include "core/MasterManager.h"
#include "platform/Graphics.h"
#include "platform/Scene.h"
#include "platform/SceneDrawing.h"

namespace Mellop::Core {
namespace {

using Testing::FlashMeter;

// Drawn small: a flash is a matter of large areas, and a whole song is thousands of frames.
constexpr int ViewWidth = 72;
constexpr int ViewHeight = 128;

// A frame of one colour with a rectangle (fractions of the view) of another.
Platform::RgbImage Frame(Platform::Color ground, Platform::Color patch, float patchWidth, float patchHeight) {
    Platform::RgbImage image;
    image.width = ViewWidth;
    image.height = ViewHeight;
    image.pixels.resize(static_cast<std::size_t>(ViewWidth * ViewHeight * 3));
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            const bool inPatch = x < patchWidth * ViewWidth && y < patchHeight * ViewHeight;
            const Platform::Color c = inPatch ? patch : ground;
            const std::size_t i = static_cast<std::size_t>((y * ViewWidth + x) * 3);
            image.pixels[i] = static_cast<std::uint8_t>(c.r * 255.0f + 0.5f);
            image.pixels[i + 1] = static_cast<std::uint8_t>(c.g * 255.0f + 0.5f);
            image.pixels[i + 2] = static_cast<std::uint8_t>(c.b * 255.0f + 0.5f);
        }
    }
    return image;
}

TEST(FlashMeter, CountsLargeOpposingChangesOfBrightnessAndOfSaturatedRedOnly) {
    const Platform::Color black = Platform::Color::Black();
    const Platform::Color white = Platform::Color::White();
    const Platform::Color red{0.9f, 0.05f, 0.05f, 1.0f};
    const Platform::Color paleGrey{0.93f, 0.93f, 0.93f, 1.0f};  // luminance about 0.85
    const struct {
        const char* name;
        Platform::Color ground, patch, other;  // the patch turns from `patch` to `other` and back
        float width, height;                   // of the patch
        float hertz;                           // full cycles a second
        double flashes;                        // the most in a second
    } cases[] = {
        {"half the view blinking 5 times a second", black, white, black, 1.0f, 0.5f, 5.0f, 5.0},
        {"half the view blinking twice a second", black, white, black, 1.0f, 0.5f, 2.0f, 2.0},
        {"a third of the view blinking 4 times", black, white, black, 0.5f, 0.67f, 4.0f, 4.0},
        {"a small word blinking 8 times", black, white, black, 0.3f, 0.1f, 8.0f, 0.0},
        {"near-white shimmer over the whole view", black, paleGrey, white, 1.0f, 1.0f, 6.0f, 0.0},
        {"a red eighth of the view 5 times", black, red, black, 0.5f, 0.25f, 5.0f, 5.0},
        {"a red twentieth of the view 5 times", black, red, black, 0.25f, 0.2f, 5.0f, 0.0},
    };
    for (const float fps : {30.0f, 144.0f}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(static_cast<int>(fps)) + " fps");
            FlashMeter meter;
            const int frames = static_cast<int>(3.0f * fps);
            for (int f = 0; f < frames; ++f) {
                const double t = f / static_cast<double>(fps);
                const bool on = static_cast<int>(t * c.hertz * 2.0 + 1e-6) % 2 == 0;
                meter.Add(Frame(c.ground, on ? c.patch : c.other, c.width, c.height), t);
            }
            EXPECT_NEAR(meter.MostFlashesInASecond(), c.flashes, 0.51);
        }
    }
    // A slow fade of the whole view, up and down over two seconds, is one flash at most.
    FlashMeter fade;
    for (int f = 0; f < 120; ++f) {
        const float level = f < 60 ? f / 60.0f : (120 - f) / 60.0f;
        fade.Add(Frame(Platform::Color{level, level, level, 1.0f}, black, 0.0f, 0.0f), f / 60.0);
    }
    EXPECT_LE(fade.MostFlashesInASecond(), 1.0);
}

// The song and difficulty whose pitch list reaches highest, and that pitch.
struct Fastest {
    std::string song;
    TrackDifficulty difficulty = TrackDifficulty::Normal;
    float pitch = 0.0f;
};

Fastest FastestOf(const GameData& data) {
    Fastest fastest;
    for (const TrackData& track : data.tracks) {
        for (const TrackDifficulty d : {TrackDifficulty::Easy, TrackDifficulty::Normal, TrackDifficulty::Hard,
                                        TrackDifficulty::Comedy}) {
            for (const float pitch : track.GetPitchList(d)) {
                if (pitch > fastest.pitch) {
                    fastest = {track.assetName, d, pitch};
                }
            }
        }
    }
    return fastest;
}

std::vector<float>& ListOf(TrackData& track, TrackDifficulty difficulty) {
    switch (difficulty) {
        case TrackDifficulty::Easy:
            return track.pitchListEasy;
        case TrackDifficulty::Normal:
            return track.pitchList;
        case TrackDifficulty::Hard:
            return track.pitchListHard;
        case TrackDifficulty::Comedy:
            return track.pitchListComedy;
    }
    return track.pitchList;
}

struct FlashCase {
    std::string theme;  // empty: the one a new player has
    float framesPerSecond;
};

void PrintTo(const FlashCase& c, std::ostream* os) {
    *os << (c.theme.empty() ? "a new player's theme" : c.theme) << " at " << c.framesPerSecond << " fps";
}

class GameplayScreenFlashes : public ::testing::TestWithParam<FlashCase> {};

TEST_P(GameplayScreenFlashes, AtMostThreeInAnySecondOfASongAtItsHighestPitch) {
    const FlashCase& c = GetParam();
    // Found on the shipped content first, then played with every round at that pitch.
    Fastest fastest;
    {
        SimulatedGame probe(SimulationOptions{});
        fastest = FastestOf(probe.gameplay().registry->gameData);
    }
    ASSERT_GE(fastest.pitch, 2.0f) << "the shipped pitch lists reach beyond twice the recorded speed";
    SimulationOptions options;
    options.song = fastest.song;
    options.difficulty = fastest.difficulty;
    options.theme = c.theme;
    options.bot = *AutoplayStyle::Parse("perfect");
    options.seed = 3;
    options.framesPerSecond = c.framesPerSecond;
    SimulatedGame game(options);
    for (TrackData& track : game.gameplay().content->registry->gameData.tracks) {
        if (track.assetName == fastest.song) {
            std::vector<float>& list = ListOf(track, fastest.difficulty);
            std::fill(list.begin(), list.end(), fastest.pitch);
        }
    }
    auto graphics = Platform::Graphics::CreateOffscreen(ViewWidth, ViewHeight);
    ASSERT_NE(graphics, nullptr);
    game.gameplay().scene.drawing().SetGraphics(graphics.get());

    FlashMeter meter;
    game.Begin();
    double seconds = 0.0;
    const double limit = 600.0;
    while (!game.Ended() && seconds < limit) {
        game.Frame();
        seconds += 1.0 / c.framesPerSecond;
        meter.Add(graphics->ReadPixels(), seconds);
    }
    game.gameplay().scene.drawing().SetGraphics(nullptr);
    const SimulationReport report = game.Report();
    ASSERT_TRUE(report.completedSong) << "the whole song is played";
    for (const RoundReport& round : report.rounds) {
        EXPECT_FLOAT_EQ(round.pitch, fastest.pitch) << "round " << round.round;
    }
    EXPECT_GT(meter.largestChange(), 0.001f) << "the frames are drawn: the catchables move";
    EXPECT_LE(meter.MostFlashesInASecond(), 3.0)
        << meter.generalChanges() << " large changes of brightness, " << meter.redChanges()
        << " of saturated red; the largest change took " << meter.largestChange() * 100.0f << "% of the view";
    RecordProperty("largestChangePercent", std::to_string(meter.largestChange() * 100.0f));
    RecordProperty("largeChanges", std::to_string(meter.generalChanges()));
}

// A new player's theme at the lowest and the highest frame rate of the range, then every shipped
// theme (content/themes/*.json) at 60.
std::vector<FlashCase> Cases() {
    std::vector<FlashCase> cases = {{"", 30.0f}, {"", 144.0f}};
    std::vector<std::string> themes;
    const std::filesystem::path folder = BuildTree::SourceDir() / "content" / "themes";
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            themes.push_back(entry.path().stem().string());
        }
    }
    std::sort(themes.begin(), themes.end());
    for (const std::string& theme : themes) {
        cases.push_back({theme, 60.0f});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Themes, GameplayScreenFlashes, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<FlashCase>& info) {
                             return Testing::TestName(info.param.theme.empty() ? "NewPlayer"
                                                                               : info.param.theme) +
                                    "_" + std::to_string(static_cast<int>(info.param.framesPerSecond)) +
                                    "fps";
                         });

}  // namespace
}  // namespace Mellop::Core
