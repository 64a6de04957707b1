/*
 * Builds one Voice at a time from a directive line and the music lines that follow it. Start
 * checks the settings and sets up the pending voice, AddMusic collects raw lines for it, and
 * Finish parses them together with the drum flag, window and gate from Start and hands the voice
 * over. The caller must take a voice with Finish before the next Start, which replaces whatever is
 * pending.
 */
#include "VoiceDirective.h"

#include <set>

#include "ClipVoices.h"
#include "Pitch.h"

namespace Mellop::Render {

namespace {
const std::set<std::string> kVoiceSettings = {"drums", "program", "bank", "from", "vol",      "pan",
                                              "rev",   "cho",     "mod",  "gate", "transpose"};
}  // namespace

void VoiceDirective::Start(const Directive& d, const std::vector<Voice>& declared, const std::string& where) {
    if (d.words.size() < 2) {
        reader_.Fail(d.line, "'voice' needs a name");
    }
    // Filled as a local and moved into pending_ at the very end, so a bad setting or a duplicate
    // name leaves pending_ as it was.
    Pending pending;
    Voice& voice = pending.voice;
    voice.name = d.words[1];
    voice.line = d.line;
    for (const auto& [key, value] : reader_.Attributes(d, 2, kVoiceSettings)) {
        if (key == "drums") {
            voice.drums = true;
        } else if (key == "program") {
            voice.program = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "bank") {
            voice.bank = reader_.Integer(d.line, key, value, 0, 128);
        } else if (key == "from") {
            const auto start = Pitch::Parse(value);
            if (!start) {
                reader_.Fail(d.line, "'from' needs a pitch such as c4, not '" + value + "'");
            }
            pending.windowStart = *start;
        } else if (key == "vol") {
            voice.volume = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "pan") {
            voice.pan = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "rev") {
            voice.reverb = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "cho") {
            voice.chorus = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "mod") {
            voice.modulation = reader_.Integer(d.line, key, value, 0, 127);
        } else if (key == "gate") {
            voice.gate = reader_.Number(d.line, key, value, 0.05, 1.0);
        } else if (key == "transpose") {
            // 'from' assigns the window start and this adds to it, so the sum needs 'from' to be
            // handled first: c4 (60) with transpose=-12 gives 48.
            pending.windowStart += reader_.Integer(d.line, key, value, -48, 48);
        }
    }
    // Done after the loop so that 'drums' wins over a 'bank' setting, whichever comes first.
    if (voice.drums) {
        voice.bank = 128;
    }
    if (ClipVoices::Find(declared, voice.name) != nullptr) {
        reader_.Fail(d.line, "voice '" + voice.name + "' is declared twice" + where);
    }
    pending_ = std::move(pending);
}

void VoiceDirective::AddMusic(const SourceLine& line) {
    if (!pending_) {
        reader_.Fail(line.number, "music outside a voice (directives start at the first column)");
    }
    pending_->music.push_back(line);
}

std::optional<Voice> VoiceDirective::Finish() {
    if (!pending_) {
        return std::nullopt;
    }
    // Taken out and cleared before parsing, so music that fails to parse does not stay pending for
    // a later Finish.
    Pending pending = std::move(*pending_);
    pending_.reset();
    MusicText::Options options;
    options.file = reader_.file();
    options.drums = pending.voice.drums;
    options.windowStart = pending.windowStart;
    options.gate = pending.voice.gate;
    MusicText::Result music = MusicText::Parse(pending.music, options);
    pending.voice.notes = std::move(music.notes);
    pending.voice.lengthBeats = music.lengthBeats;
    // Tested on the parsed notes, so music made of rests alone fails too, and the error names the
    // voice's line.
    if (pending.voice.notes.empty()) {
        reader_.Fail(pending.voice.line, "voice '" + pending.voice.name + "' has no notes");
    }
    return std::move(pending.voice);
}

}  // namespace Mellop::Render
