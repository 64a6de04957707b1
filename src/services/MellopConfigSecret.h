#pragma once
// The wire form of the remote configuration: one JSON object whose integers `a`, `b` and `c` are
// the event, the plays before an advert and the interstitial frequency. A missing key reads 0 and
// other keys are ignored. Anything else (not JSON, not an object, a value that is not an integer
// within 32 bits) is no data: Parse answers nothing and says why.
#include <cstdint>
#include <optional>
#include <string>

namespace Mellop::Core {

struct MellopConfig;

struct MellopConfigSecret {
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t c = 0;

    MellopConfigSecret() = default;
    explicit MellopConfigSecret(const MellopConfig& config);

    static std::optional<MellopConfigSecret> Parse(const std::string& text, std::string& why);
    std::string ToJson() const;
};

}  // namespace Mellop::Core
