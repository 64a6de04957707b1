#pragma once
// The latency setting per sound output device. Every device delays what it plays by its own
// amount (a laptop's speakers, a wired headset and a Bluetooth one differ by up to 0.2 s), so
// the setting the player calibrates belongs to the device that played the calibration. The
// values, whole milliseconds by the device's name, are kept in a small settings file beside the
// save ("audioLatency.json", {"devices": {"NAME": ms, ...}}), replaced whole on every change.
//
// Each frame, once the store has read the save, it looks at the device in use; when that changes
// (the first device opened, headphones plugged in) the store's `latencyCompensation` becomes the
// device's value and the save is written. A device seen for the first time takes the save's value
// when no device has one yet (a player who calibrated before values were kept per device keeps
// it), and 0 otherwise. Keep() records a calibrated value for the device in use; only it writes
// the file, so a run that calibrates nothing leaves the data folder as it found it.
//
// A file that cannot be read or is not of this shape is logged once and counts as empty; values
// outside +-LatencyBoundMs are brought to the bound. A value too large for an int (which would
// wrap round to some other value) is logged and taken as the bound on its side, and a value that is
// not whole milliseconds is logged and skipped (the device starts as one never seen).
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/AudioOutput.h"
#include "core/PlayerProgress.h"
#include "platform/Component.h"

namespace Mellop::Core {

class DeviceLatencies : public Platform::Component {
public:
    static constexpr const char* fileName = "audioLatency.json";
    // Larger files are not ours.
    static constexpr std::uintmax_t MaxFileBytes = 64 * 1024;

    // Wired when the scene is built, before Awake.
    const AudioOutput* output = nullptr;
    PlayerProgress* progress = nullptr;
    // The folder of the file; empty: the save's folder.
    std::string folder;

    // The device in use, once one is seen; empty before.
    const std::string& device() const { return device_; }
    // The value kept for a device, whole milliseconds; none for a device never seen.
    std::optional<int> ValueOf(const std::string& deviceName) const;
    // Records `ms` (bounded) for the device in use and writes the file; false when the file could
    // not be written (logged) or no device is in use yet.
    bool Keep(int ms);
    // The file's full path.
    std::string Path() const;

    void Awake() override;
    void Update() override;

private:
    void Load();
    bool Write() const;
    void TakeDevice(const std::string& name);
    // The bounded value of a device's whole milliseconds in the file (logging one too large).
    static int StoredMs(const std::string& name, const nlohmann::json& value);

    std::map<std::string, int> values_;
    std::string device_;
};

}  // namespace Mellop::Core
