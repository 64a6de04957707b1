/*
 * Holds one flag that starts as true and is changed only by a well-formed file or by SetShown. The
 * constructor returns early on each failure, which leaves the default standing. SetShown updates
 * memory first and the file second.
 */
#include "persistence/GhostSetting.h"

#include <span>
#include <string>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/FileReader.h"
#include "platform/FileReplacer.h"
#include "platform/Log.h"

namespace Mellop::Core {

namespace {
constexpr const char* ShownKey = "shown";
}

GhostSetting::GhostSetting(std::filesystem::path folder, const Platform::FileReplacer& replacer,
                           const Platform::FileReader& reader)
    : folder_(std::move(folder)), replacer_(replacer) {
    // `folder` has been moved from by now, so the path has to come from the member.
    const std::filesystem::path path = Path();
    const Platform::FileReader::Result read = reader.ReadAll(path, MaxFileBytes);
    if (read.outcome == Platform::FileReader::Outcome::Missing) {
        return;
    }
    if (read.outcome != Platform::FileReader::Outcome::Read) {
        Platform::Log::Error("The ghost's setting was not read: " + read.error);
        return;
    }
    const nlohmann::json j = nlohmann::json::parse(read.bytes.begin(), read.bytes.end(), nullptr, false);
    // The order matters: the key is looked up only in an object and read only once present. A
    // value such as 1 or "false" is refused too, since get<bool> would throw on it.
    if (!j.is_object() || !j.contains(ShownKey) || !j[ShownKey].is_boolean()) {
        Platform::Log::Error("The ghost's setting was not read: " + path.string() +
                             " is not a settings file of ours");
        return;
    }
    shown_ = j[ShownKey].get<bool>();
}

bool GhostSetting::SetShown(bool shown) {
    shown_ = shown;
    const std::string text = nlohmann::json{{ShownKey, shown}}.dump(2) + "\n";
    // A failure to create the folder is dropped here; the result rests on the replacement below.
    std::error_code ignored;
    std::filesystem::create_directories(folder_, ignored);
    std::string error;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    if (!replacer_.Replace(Path(), std::span(bytes, text.size()), error)) {
        Platform::Log::Error("The ghost's setting was not written: " + error);
        return false;
    }
    return true;
}

}  // namespace Mellop::Core
