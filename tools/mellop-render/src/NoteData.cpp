/*
 * Builds the JSON text by hand, turning beats into seconds and MIDI velocities into fractions on
 * the way.
 */
#include "NoteData.h"

#include <cmath>
#include <cstdio>

#include "Pitch.h"

namespace Mellop::Render {

namespace {

// Rounded to six decimals and written without trailing zeros ("2", "0.454545").
std::string Number(double value) {
    const double rounded = std::round(value * 1e6) / 1e6;
    char text[64];
    // The comparison with 0 also catches negative zero, which would otherwise print with a minus
    // sign.
    std::snprintf(text, sizeof text, "%.6f", rounded == 0 ? 0.0 : rounded);
    std::string out(text);
    // Six decimals are printed, so the stripping stops at the point at the latest: "120.000000"
    // becomes "120." here and "120" below.
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.') {
        out.pop_back();
    }
    return out;
}

}  // namespace

std::string NoteData::Json(const Voice& voice, double secondsPerBeat) {
    std::string out = "{\n  \"tracks\": [\n    {\n      \"notes\": [\n";
    for (std::size_t i = 0; i < voice.notes.size(); ++i) {
        const ScoreNote& note = voice.notes[i];
        out += "        {\"time\": " + Number(note.beat * secondsPerBeat) +
               ", \"duration\": " + Number(note.beats * secondsPerBeat) +
               ", \"velocity\": " + Number(note.velocity / 127.0) + ", \"name\": \"" + Pitch::Name(note.key) +
               "\"}";
        out += i + 1 < voice.notes.size() ? ",\n" : "\n";
    }
    out += "      ]\n    }\n  ]\n}\n";
    return out;
}

}  // namespace Mellop::Render
