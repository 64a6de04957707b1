#pragma once
// Reads the "voice" directive, in songs and sounds alike, and the indented music below it:
//
//   voice NAME [drums] [program=P] [bank=B] [from=c4] [vol=100] [pan=64] [rev=40] [cho=0] [mod=0]
//              [gate=0.9] [transpose=0]
//
// A drum voice plays from bank 128. "from" is the lowest pitch of the voice's note window (see
// MusicText) and "transpose" moves that window by semitones. One voice is read at a time: the
// next directive finishes it.
#include <optional>
#include <string>
#include <vector>

#include "MusicText.h"
#include "Score.h"
#include "SourceReader.h"

namespace Mellop::Render {

class VoiceDirective {
public:
    static constexpr const char* Keyword = "voice";

    explicit VoiceDirective(const SourceReader& reader) : reader_(reader) {}

    // Begins a voice. Its name must not be among `declared`; `where` ends that error message.
    void Start(const Directive& d, const std::vector<Voice>& declared, const std::string& where);
    // Adds an indented line to the voice being read; music needs a voice above it.
    void AddMusic(const SourceLine& line);
    // The voice being read with its music parsed, or nothing when none is being read. A voice
    // without notes fails.
    std::optional<Voice> Finish();

private:
    struct Pending {
        Voice voice;
        int windowStart = 60;
        std::vector<SourceLine> music;
    };

    const SourceReader& reader_;
    std::optional<Pending> pending_;
};

}  // namespace Mellop::Render
