#pragma once
// Reads the authored song records for the content tests: each song's record, its note data, its
// lane sequences and the lengths and peaks of its rendered clips. Records come from the source
// tree's content/, rendered clips from the build's content root.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace ContentTest {

struct Note {
    double time = 0;
    std::string name;
    int key = 0;  // MIDI key of the name
};

struct ClipInfo {
    bool exists = false;
    long long frames = 0;
    int sampleRate = 0;
    float peak = 0;
    double Seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

struct Song {
    std::string file;  // content/songs/<assetName>.json
    nlohmann::json record;
    std::vector<std::vector<Note>> tracks;  // the first track of each note data text
    nlohmann::json sequence;                // the TrackSequence record it names
    std::string sequenceFile;
    double baseSeconds = 0;  // the rendered base clip's length, 0 when it is missing
};

std::filesystem::path SourceContent();
std::filesystem::path BuiltContent();
nlohmann::json ReadJson(const std::filesystem::path& file);
// Every song record, in the songs-page order of GameData.tracks.
std::vector<Song> LoadSongs();
ClipInfo ReadClip(const std::filesystem::path& file);
// "C#5" -> 73; -1 when it is not a note name.
int KeyOfName(const std::string& name);

// Thresholds of the game's rules that the content must respect.
constexpr double kLookAhead = 1.5;      // the longest look-ahead, seconds of song time
constexpr double kLatencyMargin = 0.3;  // room for the player's latency setting either way
constexpr double kFrameSeconds = 1.0 / 60;

}  // namespace ContentTest
