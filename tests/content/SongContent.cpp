/*
 * Loads each authored song and joins it with its parsed notes, its lane sequences and the length
 * of its rendered base clip, so that the tests can compare them in memory. LoadSongs follows the
 * track list in GameData.json and uses ReadJson, KeyOfName and ReadClip for each song. A missing
 * or malformed record throws and ends the load, while an unreadable clip or note name comes back
 * as a value the tests can check.
 */
#include "SongContent.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

#include "BuildTree.h"

namespace ContentTest {

std::filesystem::path SourceContent() {
    return Mellop::BuildTree::SourceDir() / "content";
}

std::filesystem::path BuiltContent() {
    return Mellop::BuildTree::BuildDir() / "content";
}

nlohmann::json ReadJson(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    return nlohmann::json::parse(in);
}

// The index of the letter in kLetters is its semitone above C, with spaces holding the places of
// the sharps. D4 finds index 2 and gives (4 + 1) * 12 + 2 = 62.
int KeyOfName(const std::string& name) {
    static const std::string kLetters = "C D EF G A B";
    if (name.size() < 2) {
        return -1;
    }
    const auto letter = kLetters.find(name[0]);
    // A space does occur in kLetters, so find alone would accept it as a note.
    if (letter == std::string::npos || name[0] == ' ') {
        return -1;
    }
    int pitchClass = static_cast<int>(letter);
    std::size_t pos = 1;
    if (name[pos] == '#') {
        ++pitchClass;
        ++pos;
    }
    // stoi throws when no number follows, as in "C#", and the name then counts as invalid.
    try {
        return (std::stoi(name.substr(pos)) + 1) * 12 + pitchClass;
    } catch (const std::exception&) {
        return -1;
    }
}

std::vector<Song> LoadSongs() {
    const nlohmann::json gameData = ReadJson(SourceContent() / "config" / "GameData.json");
    std::vector<Song> songs;
    for (const auto& name : gameData.at("tracks")) {
        Song song;
        song.file = "songs/" + name.get<std::string>() + ".json";
        song.record = ReadJson(SourceContent() / song.file);
        for (const auto& path : song.record.at("noteData")) {
            const nlohmann::json data = ReadJson(SourceContent() / path.get<std::string>());
            std::vector<Note> notes;
            for (const auto& note : data.at("tracks").at(0).at("notes")) {
                Note n;
                n.time = note.at("time").get<double>();
                n.name = note.at("name").get<std::string>();
                n.key = KeyOfName(n.name);
                notes.push_back(n);
            }
            song.tracks.push_back(notes);
        }
        song.sequenceFile = "config/sequences/" + song.record.at("sequence").get<std::string>() + ".json";
        song.sequence = ReadJson(SourceContent() / song.sequenceFile);
        song.baseSeconds =
            ReadClip(BuiltContent() / song.record.at("baseTrack").get<std::string>()).Seconds();
        songs.push_back(std::move(song));
    }
    return songs;
}

ClipInfo ReadClip(const std::filesystem::path& file) {
    ClipInfo info;
    SF_INFO format{};
    SNDFILE* sound = sf_open(file.string().c_str(), SFM_READ, &format);
    if (sound == nullptr) {
        return info;
    }
    info.exists = true;
    info.frames = format.frames;
    info.sampleRate = format.samplerate;
    std::vector<float> buffer(4096 * static_cast<std::size_t>(format.channels));
    sf_count_t read = 0;
    // The count returned is in frames, so the samples to scan are that count times the channels.
    // The peak is thus the loudest sample of any channel.
    while ((read = sf_readf_float(sound, buffer.data(), 4096)) > 0) {
        for (sf_count_t i = 0; i < read * format.channels; ++i) {
            info.peak = std::max(info.peak, std::abs(buffer[static_cast<std::size_t>(i)]));
        }
    }
    sf_close(sound);
    return info;
}

}  // namespace ContentTest
