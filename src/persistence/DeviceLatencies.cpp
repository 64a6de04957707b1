/*
 * Keeps a map from device name to milliseconds in memory and carries its values between the
 * settings file and the player's progress. Awake fills the map from the file, and Update then
 * watches the output's device name and, on a change, pushes that device's value into the progress
 * as seconds. Keep goes the other way, from a calibration into the map and the file. Loading has
 * to come before the first device is taken, because an empty map is what marks a player without
 * per-device values.
 */
#include "persistence/DeviceLatencies.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <span>

#include <nlohmann/json.hpp>

#include "core/LatencyBound.h"
#include "persistence/SaveManager.h"
#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core {
namespace {

constexpr const char* DevicesKey = "devices";

}  // namespace

std::string DeviceLatencies::Path() const {
    const std::string dir =
        folder.empty() ? SaveManager::DataPath() + "/" + std::string(SaveManager::directory) : folder;
    return dir + "/" + fileName;
}

std::optional<int> DeviceLatencies::ValueOf(const std::string& deviceName) const {
    const auto found = values_.find(deviceName);
    return found != values_.end() ? std::optional<int>(found->second) : std::nullopt;
}

void DeviceLatencies::Awake() {
    Load();
}

void DeviceLatencies::Update() {
    if (output == nullptr || progress == nullptr || !progress->initiated()) {
        return;
    }
    // Read every frame: a view, copied only when the device changes.
    const std::string_view name = output->DeviceName();
    // An empty name leaves `device_` as it was, so Keep still records for the last device named,
    // and the same device coming back is no change.
    if (!name.empty() && name != device_) {
        TakeDevice(std::string(name));
    }
}

void DeviceLatencies::TakeDevice(const std::string& name) {
    // Must be read before the insertion below, after which the map is never empty.
    const bool firstDevice = values_.empty();
    device_ = name;
    if (!values_.contains(name)) {
        // The new entry lives in memory only, but the next Keep writes it out with the rest of the
        // map.
        values_[name] = firstDevice ? BoundedMs(WholeMilliseconds(progress->LatencyCompensation())) : 0;
    }
    const int ms = values_[name];
    Platform::Log::Info("Audio latency: " + std::to_string(ms) + " ms for \"" + name + "\"");
    const float seconds = static_cast<float>(ms) / 1000.0f;
    // Exact comparison works here: 120 ms divided by 1000 gives the same float each time, so
    // moving between two devices with equal values does not write the save.
    if (progress->LatencyCompensation() != seconds) {
        progress->SetLatencyCompensation(seconds);
        progress->Save();
    }
}

// The progress is not touched here, and Update will not pass the value on while the device stays
// the same. After a failed write the value still holds in memory.
bool DeviceLatencies::Keep(int ms) {
    if (device_.empty()) {
        return false;
    }
    values_[device_] = BoundedMs(ms);
    return Write();
}

void DeviceLatencies::Load() {
    const std::string path = Path();
    const Platform::FileReader::Result read = Platform::FileReader{}.ReadAll(path, MaxFileBytes);
    if (read.outcome == Platform::FileReader::Outcome::Missing) {
        return;
    }
    if (read.outcome != Platform::FileReader::Outcome::Read) {
        Platform::Log::Error("Audio latencies not read: " + read.error);
        return;
    }
    // With exceptions off, malformed text yields a discarded value, which is no object and so ends
    // in the branch below.
    const nlohmann::json j = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    if (!j.is_object() || !j.contains(DevicesKey) || !j[DevicesKey].is_object()) {
        Platform::Log::Error("Audio latencies not read: " + path + " is not a settings file of ours");
        return;
    }
    for (const auto& [name, value] : j[DevicesKey].items()) {
        if (!value.is_number_integer()) {
            Platform::Log::Error("Audio latencies: the value of \"" + name + "\" is not whole milliseconds");
            continue;
        }
        values_[name] = StoredMs(name, value);
    }
}

int DeviceLatencies::StoredMs(const std::string& name, const nlohmann::json& value) {
    // Read at full width first: a narrowing read would wrap 2147483648 round to -2147483648.
    int bound = LatencyBoundMs;
    // The parser stores non-negative integers as unsigned and negative ones as signed. So
    // 3000000000 fails the check here and gives +LatencyBoundMs, while -3000000000 fails the one
    // in the other branch and gives -LatencyBoundMs.
    if (value.is_number_unsigned()) {
        const auto ms = value.get<std::uint64_t>();
        if (ms <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
            return BoundedMs(static_cast<int>(ms));
        }
    } else {
        const auto ms = value.get<std::int64_t>();
        if (ms >= std::numeric_limits<int>::min() && ms <= std::numeric_limits<int>::max()) {
            return BoundedMs(static_cast<int>(ms));
        }
        bound = ms < 0 ? -LatencyBoundMs : LatencyBoundMs;
    }
    Platform::Log::Error("Audio latencies: the value of \"" + name + "\" (" + value.dump() +
                         ") is beyond any latency; " + std::to_string(bound) + " ms is used");
    return bound;
}

bool DeviceLatencies::Write() const {
    nlohmann::json devices = nlohmann::json::object();
    for (const auto& [name, ms] : values_) {
        devices[name] = ms;
    }
    // A device name may hold bytes that are not UTF-8; the replace handler substitutes them, where
    // the default one would throw.
    const std::string text =
        nlohmann::json{{DevicesKey, devices}}.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
        "\n";
    const std::filesystem::path path = Path();
    std::error_code ignored;
    std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!Platform::FileReplacer{}.Replace(path, std::span(bytes, text.size()), error)) {
        Platform::Log::Error("Audio latencies not written: " + error);
        return false;
    }
    return true;
}

}  // namespace Mellop::Core
