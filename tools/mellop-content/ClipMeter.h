#pragma once
// Measures the rendered clips of the content root for the content check: length, sample rate,
// peak and how long each clip stays quiet at its start. A clip is read once, however many records
// name it; the audio itself is not kept.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace Mellop::Core {

struct ClipMeasure {
    bool readable = false;
    std::string error;  // why it could not be read
    int sampleRate = 0;
    std::int64_t frames = 0;
    float peak = 0;  // largest absolute sample of either channel, full scale 1
    // Seconds from the start to the first sample above ClipMeter::Audible and ClipMeter::Loud
    // (the clip's length when none is).
    double firstAudible = 0;
    double firstLoud = 0;

    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

class ClipMeter {
public:
    // -40 dBFS: a clip whose peak stays below this is as good as silent.
    static constexpr float Audible = 0.01f;
    // -30 dBFS: the level a note clip keeps below before its first note (the tails of the notes of
    // the round before ring quieter than this).
    static constexpr float Loud = 0.0316f;

    explicit ClipMeter(std::filesystem::path contentRoot) : root_(std::move(contentRoot)) {}

    // Measures the clips (paths relative to the content root) side by side on a few threads.
    void MeasureAll(const std::vector<std::string>& paths, int threads);
    // The measure of one clip, measured now when MeasureAll did not.
    const ClipMeasure& Get(const std::string& path);
    std::size_t Count() const { return measured_.size(); }

    static ClipMeasure Measure(const std::filesystem::path& file);

private:
    std::filesystem::path root_;
    std::map<std::string, ClipMeasure> measured_;
};

}  // namespace Mellop::Core
