#pragma once
// The notes of one note track of a song, read from its note data text:
//   {"tracks": [{"notes": [{"time": 1.5, "duration": 0.2, "velocity": 0.8, "name": "C4"}, ...]}]}
// Times are seconds of song time (the round's music at pitch 1). Only the first track is played and
// only `time` drives the game; the rest is carried as authored.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Mellop::Core {

struct ParsedMidiNote {
    float time = 0.0f;
    float duration = 0.0f;
    float velocity = 0.0f;
    std::string name;

    bool operator==(const ParsedMidiNote&) const = default;
};

struct ParsedMidiTrack {
    std::vector<ParsedMidiNote> notes;  // ascending time
};

struct ParsedMidi {
    std::vector<ParsedMidiTrack> tracks;

    // Replaces `tracks` with trackSize new tracks of bufferSize notes each, every note at time -1.
    void CreateBuffer(int trackSize, int bufferSize);
    void AddTrack();
    // Throws IndexOutOfRangeError when trackNum is not a track.
    void AddNote(int trackNum, const ParsedMidiNote& note);

    // Reads a note data text. Keys other than "tracks", "notes", "time", "duration", "velocity" and
    // "name" are ignored; a missing key leaves its default. Text that is not JSON, or a key whose
    // value has the wrong kind, gives no result and a one-line reason in `error`.
    static std::optional<ParsedMidi> FromJson(std::string_view text, std::string& error);
};

}  // namespace Mellop::Core
