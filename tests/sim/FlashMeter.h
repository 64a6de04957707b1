#pragma once
// Counts flashes in a run of drawn frames, the way the accessibility rule for flashing content
// counts them. A flash is a pair of opposing changes of brightness over a large part of the view:
// a pixel changes when its relative luminance moves at least 0.1 from its last extreme in the other
// direction, with the darker side below 0.8 (near-white shimmer does not count); the view changes
// when pixels that changed the same way within the last tenth of a second cover at least a quarter
// of it. Saturated red (red at least 0.8 of the linear light) counts apart: the view changes when
// pixels entering it (or leaving it) within a tenth of a second cover at least a tenth of it. Small
// things that blink (a word, a badge, a popping score) stay under the area and are no flash.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/RgbImage.h"

namespace Mellop::Core::Testing {

class FlashMeter {
public:
    static constexpr float LuminanceStep = 0.1f;
    static constexpr float DarkerBelow = 0.8f;
    static constexpr float GeneralArea = 0.25f;
    static constexpr float RedArea = 0.1f;
    static constexpr float RedShare = 0.8f;
    static constexpr double Window = 0.1;  // seconds within which a large change gathers

    // One drawn frame at `seconds` (rising from frame to frame).
    void Add(const Platform::RgbImage& frame, double seconds) {
        const std::size_t count =
            static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height);
        if (pixels_.size() != count) {
            pixels_.assign(count, Pixel{});
            first_ = true;
        }
        std::size_t rising = 0, falling = 0, redIn = 0, redOut = 0;
        for (std::size_t i = 0; i < count; ++i) {
            const float r = Linear(frame.pixels[i * 3]);
            const float g = Linear(frame.pixels[i * 3 + 1]);
            const float b = Linear(frame.pixels[i * 3 + 2]);
            const float luminance = 0.2126f * r + 0.7152f * g + 0.0722f * b;
            const bool saturatedRed = r + g + b > 0.0f && r / (r + g + b) >= RedShare;
            Pixel& p = pixels_[i];
            if (first_) {
                p = Pixel{};
                p.extreme = luminance;
                p.red = saturatedRed;
                continue;
            }
            Track(p, luminance, seconds);
            if (saturatedRed != p.red) {
                p.red = saturatedRed;
                p.redAt = seconds;
            }
            if (p.changedAt >= seconds - Window) {
                (p.direction > 0 ? rising : falling) += 1;
            }
            if (p.redAt >= seconds - Window) {
                (p.red ? redIn : redOut) += 1;
            }
        }
        first_ = false;
        const float area = static_cast<float>(count);
        largestChange_ = std::max(largestChange_, static_cast<float>(std::max(rising, falling)) / area);
        Gather(rising, falling, GeneralArea * area, seconds, viewDirection_, general_);
        Gather(redIn, redOut, RedArea * area, seconds, redDirection_, red_);
    }

    // The most flashes (pairs of opposing changes) in any one second, general and red.
    double MostFlashesInASecond() const {
        return std::max(MostInASecond(general_), MostInASecond(red_)) / 2.0;
    }
    // The largest part of the view that changed one way within a tenth of a second, 0 to 1.
    float largestChange() const { return largestChange_; }
    std::size_t generalChanges() const { return general_.size(); }
    std::size_t redChanges() const { return red_.size(); }

private:
    struct Pixel {
        float extreme = 0.0f;  // the luminance at its last change, followed on while it goes further
        int direction = 0;     // of its last change: +1 brighter, -1 darker, 0 none yet
        bool red = false;
        double changedAt = -1.0;
        double redAt = -1.0;
    };

    static float Linear(std::uint8_t channel) {
        const float c = static_cast<float>(channel) / 255.0f;
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }

    // A change of the whole view: one way, then only the other way.
    static void Gather(std::size_t up, std::size_t down, float area, double seconds, int& direction,
                       std::vector<double>& changes) {
        if (static_cast<float>(up) >= area && direction != 1) {
            direction = 1;
            changes.push_back(seconds);
        } else if (static_cast<float>(down) >= area && direction != -1) {
            direction = -1;
            changes.push_back(seconds);
        }
    }

    static void Track(Pixel& p, float luminance, double seconds) {
        const bool brighter = luminance - p.extreme >= LuminanceStep && p.extreme < DarkerBelow;
        const bool darker = p.extreme - luminance >= LuminanceStep && luminance < DarkerBelow;
        if (p.direction >= 0 && darker) {
            p.extreme = luminance;
            p.direction = -1;
            p.changedAt = seconds;
        } else if (p.direction <= 0 && brighter) {
            p.extreme = luminance;
            p.direction = 1;
            p.changedAt = seconds;
        } else if ((p.direction > 0 && luminance > p.extreme) || (p.direction < 0 && luminance < p.extreme)) {
            p.extreme = luminance;
        }
    }

    // The most of these times within any span of one second.
    static double MostInASecond(const std::vector<double>& times) {
        std::size_t most = 0;
        std::size_t start = 0;
        for (std::size_t end = 0; end < times.size(); ++end) {
            while (times[end] - times[start] >= 1.0) {
                ++start;
            }
            most = std::max(most, end - start + 1);
        }
        return static_cast<double>(most);
    }

    std::vector<Pixel> pixels_;
    bool first_ = true;
    int viewDirection_ = 0;
    int redDirection_ = 0;
    std::vector<double> general_;
    std::vector<double> red_;
    float largestChange_ = 0.0f;
};

}  // namespace Mellop::Core::Testing
