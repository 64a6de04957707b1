// The latency setting per sound output device, in the whole gameplay scene: the save's value is
// the device's in use, switching devices switches it (and writes the save), a first device takes
// the value saved before values were kept per device, and the settings file is read back, bounded,
// and survives a damaged copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameplayHarness.h"
#include "core/AudioOutput.h"
#include "music/MusicManager.h"
#include "pages/AudioSyncPage.h"
#include "persistence/DeviceLatencies.h"
#include "persistence/SaveManager.h"
#include "persistence/SaveSystem.h"
#include "platform/FifoWatch.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace Mellop::Core {
namespace {

using Testing::GameplayHarness;

// An output whose device the test plugs in and out; no device until it names one.
struct SwitchedOutput : AudioOutput {
    std::string name;
    double latency = 0.0;
    double OutputLatency() const override { return latency; }
    std::string_view DeviceName() const override { return name; }
};

struct Devices {
    GameplayHarness play;
    SwitchedOutput output;
    DeviceLatencies& devices = *play.g().audioSync.deviceLatencies;

    Devices() {
        devices.output = &output;
        play.g().music.manager->output = &output;
        play.g().audioSync.page->output = &output;
        EXPECT_TRUE(play.ReachHome());
    }
    void Use(const std::string& device) {
        output.name = device;
        play.Frames(1);
    }
    float Setting() { return play.g().persistence.saveSystem->LatencyCompensation(); }
    float OnDisk() { return SaveManager::Load()->latencyCompensation; }
};

TEST(DeviceLatencies, EachDeviceKeepsItsOwnValueAndSwitchingDevicesSwitchesIt) {
    Devices d;
    // Calibrated before values were kept per device: the first device takes the saved value.
    d.play.g().playerProgress->SetLatencyCompensation(0.07f);
    d.Use("Speakers");
    EXPECT_EQ(d.devices.device(), "Speakers");
    EXPECT_EQ(d.devices.ValueOf("Speakers"), 70);
    EXPECT_EQ(d.Setting(), 0.07f);

    // Headphones plugged in: a device never calibrated starts from 0, on the disk at once.
    d.Use("Headphones");
    EXPECT_EQ(d.Setting(), 0.0f);
    EXPECT_EQ(d.OnDisk(), 0.0f);
    ASSERT_TRUE(d.devices.Keep(-25));
    d.play.g().playerProgress->SetLatencyCompensation(-0.025f);

    struct Step {
        const char* device;
        float setting;
    };
    for (const Step step : {Step{"Speakers", 0.07f}, Step{"Headphones", -0.025f}, Step{"Speakers", 0.07f}}) {
        SCOPED_TRACE(step.device);
        d.Use(step.device);
        EXPECT_EQ(d.Setting(), step.setting);
        EXPECT_EQ(d.OnDisk(), step.setting);
        d.play.Frames(1);  // the clock reads the store in its own update, next frame at the latest
        EXPECT_EQ(d.play.g().music.manager->latencyCompensation, step.setting);
    }
    // No device for a while (the output reopening): the last one's value stays in force.
    d.Use("");
    EXPECT_EQ(d.Setting(), 0.07f);
}

TEST(DeviceLatencies, TheClockTakesTheDevicesReportedLatencyOff) {
    Devices d;
    d.output.latency = 0.0213;
    d.play.g().playerProgress->SetLatencyCompensation(0.05f);
    d.Use("Speakers");
    d.play.Frames(1);
    EXPECT_EQ(d.play.g().music.manager->latencyCompensation, 0.029f);
    // The page shifts its beats the same way.
    d.play.g().audioSync.page->latencyCompensation = 50;
    EXPECT_EQ(d.play.g().audioSync.page->latencyInForceMs(), 29);
}

TEST(DeviceLatencies, TheFileIsReadBackBoundedAndADamagedOneCountsAsEmpty) {
    Devices d;
    d.Use("Speakers");
    ASSERT_TRUE(d.devices.Keep(40));
    const std::filesystem::path file = d.devices.Path();
    ASSERT_TRUE(std::filesystem::exists(file));

    const auto readBack = [&d](const std::string& text) {
        const std::filesystem::path folder = std::filesystem::path(d.devices.Path()).parent_path() / "again";
        std::filesystem::create_directories(folder);
        std::ofstream(folder / DeviceLatencies::fileName) << text;
        DeviceLatencies* again = nullptr;
        d.play.scene.Create("again", [&](Platform::GameObject& o) {
            again = &o.AddComponent<DeviceLatencies>();
            again->folder = folder.string();
        });
        return again;
    };
    std::ifstream in(file);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(readBack(written)->ValueOf("Speakers"), 40);

    struct Row {
        const char* name;
        std::string text;
        std::optional<int> speakers;
        int errors;
    };
    const std::vector<Row> rows = {
        {"beyond the bound", R"({"devices": {"Speakers": 1000}})", 300, 0},
        {"below the bound", R"({"devices": {"Speakers": -450}})", -300, 0},
        {"not whole milliseconds", R"({"devices": {"Speakers": 0.5, "Other": 3}})", std::nullopt, 1},
        {"the largest int", R"({"devices": {"Speakers": 2147483647}})", 300, 0},
        {"the smallest int", R"({"devices": {"Speakers": -2147483648}})", -300, 0},
        // Too large for an int: once wrapped round to -300 and -1 ms.
        {"just past an int", R"({"devices": {"Speakers": 2147483648}})", 300, 1},
        {"the largest 64-bit value", R"({"devices": {"Speakers": 9223372036854775807}})", 300, 1},
        {"past 64 bits", R"({"devices": {"Speakers": 18446744073709551615}})", 300, 1},
        {"just below an int", R"({"devices": {"Speakers": -2147483649}})", -300, 1},
        {"the smallest 64-bit value", R"({"devices": {"Speakers": -9223372036854775808}})", -300, 1},
        {"beyond 64 bits", R"({"devices": {"Speakers": 1e30}})", std::nullopt, 1},
        {"a word", R"({"devices": {"Speakers": "fast"}})", std::nullopt, 1},
        {"not ours", R"([1, 2, 3])", std::nullopt, 1},
        {"not JSON", "\x01\x02 garbage", std::nullopt, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Platform::LogCapture log;
        const DeviceLatencies* again = readBack(row.text);
        EXPECT_EQ(again->ValueOf("Speakers"), row.speakers);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), row.errors);
    }
}

TEST(DeviceLatencies, AFifoInPlaceOfTheFileIsRefusedAtOnceAndTheGameGoesOn) {
    Devices d;
    const std::filesystem::path folder = std::filesystem::path(d.devices.Path()).parent_path() / "fifo";
    std::filesystem::create_directories(folder);
    const Mellop::Test::FifoWatch fifo(folder / DeviceLatencies::fileName);
    ASSERT_TRUE(fifo.made());
    Platform::LogCapture log;
    DeviceLatencies* again = nullptr;
    d.play.scene.Create("again", [&](Platform::GameObject& o) {
        again = &o.AddComponent<DeviceLatencies>();
        again->folder = folder.string();
    });
    EXPECT_FALSE(fifo.rescued()) << "the FIFO was waited on";
    EXPECT_EQ(
        log.Count("Audio latencies not read: cannot read " + again->Path() + ": not a regular file (a FIFO)"),
        1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 1);
    EXPECT_EQ(again->ValueOf("Speakers"), std::nullopt);
    d.Use("Speakers");
    d.play.Frames(3);
    EXPECT_EQ(d.devices.device(), "Speakers");
}

}  // namespace
}  // namespace Mellop::Core
