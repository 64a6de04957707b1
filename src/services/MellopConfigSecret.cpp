#include "services/MellopConfigSecret.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "services/MellopConfig.h"

namespace Mellop::Core {

MellopConfig::MellopConfig(const MellopConfigSecret& wire)
    : eventID(wire.a), minPlaysToSeeAd(wire.b), interstitialFrequency(wire.c) {}

MellopConfigSecret::MellopConfigSecret(const MellopConfig& config)
    : a(config.eventID), b(config.minPlaysToSeeAd), c(config.interstitialFrequency) {}

std::optional<MellopConfigSecret> MellopConfigSecret::Parse(const std::string& text, std::string& why) {
    // The JSON reader takes a NUL byte for the end of the text and would read `{"a":1}` followed
    // by a NUL and anything at all as that object; a NUL is never part of JSON text, so a body
    // with one is not JSON.
    const nlohmann::json j = text.find('\0') == std::string::npos
                                 ? nlohmann::json::parse(text, nullptr, false)
                                 : nlohmann::json(nlohmann::json::value_t::discarded);
    if (j.is_discarded()) {
        why = "not JSON";
        return std::nullopt;
    }
    if (!j.is_object()) {
        why = "not a JSON object";
        return std::nullopt;
    }
    MellopConfigSecret wire;
    for (auto [key, field] : {std::pair{"a", &wire.a}, std::pair{"b", &wire.b}, std::pair{"c", &wire.c}}) {
        auto it = j.find(key);
        if (it == j.end()) {
            continue;
        }
        const bool fits = (it->is_number_unsigned() &&
                           it->get<std::uint64_t>() <= std::numeric_limits<std::int32_t>::max()) ||
                          (it->is_number_integer() && !it->is_number_unsigned() &&
                           it->get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                           it->get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max());
        if (!fits) {
            why = std::string("\"") + key + "\" is not an integer of 32 bits";
            return std::nullopt;
        }
        *field = static_cast<std::int32_t>(it->get<std::int64_t>());
    }
    return wire;
}

std::string MellopConfigSecret::ToJson() const {
    // Writes all three keys, zeros included, so Parse reads back the same values.
    return nlohmann::json{{"a", a}, {"b", b}, {"c", c}}.dump();
}

}  // namespace Mellop::Core
