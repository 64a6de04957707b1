/*
 * Builds tracks of notes, either by hand or from note data text. FromJson checks and reads the
 * text from the root down through nested readers, each handing on a path such as
 * "tracks[0].notes[2]". The first value of the wrong kind throws with that path, and FromJson
 * turns it into the reason for the caller.
 */
#include "core/ParsedMidi.h"

#include <nlohmann/json.hpp>

#include "platform/Errors.h"

namespace Mellop::Core {
namespace {

using nlohmann::json;

// Thrown inside FromJson only, to carry the first problem out of the nested reads.
struct NoteDataError {
    std::string what;
};

// A null value counts as a missing key, so "time": null leaves time at 0. Callers check for an
// object first, because find on any other kind just reports every key as missing.
const json* Member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

void ReadNumber(const json& object, const char* key, float& field, const std::string& where) {
    if (const json* v = Member(object, key)) {
        if (!v->is_number()) {
            throw NoteDataError{where + "." + key + " is not a number"};
        }
        field = v->get<float>();
    }
}

const json& RequireArray(const json& value, const std::string& where) {
    if (!value.is_array()) {
        throw NoteDataError{where + " is not an array"};
    }
    return value;
}

const json& RequireObject(const json& value, const std::string& where) {
    if (!value.is_object()) {
        throw NoteDataError{where + " is not an object"};
    }
    return value;
}

ParsedMidiNote ReadNote(const json& object, const std::string& where) {
    RequireObject(object, where);
    ParsedMidiNote note;
    ReadNumber(object, "time", note.time, where);
    ReadNumber(object, "duration", note.duration, where);
    ReadNumber(object, "velocity", note.velocity, where);
    if (const json* name = Member(object, "name")) {
        if (!name->is_string()) {
            throw NoteDataError{where + ".name is not a string"};
        }
        note.name = name->get<std::string>();
    }
    return note;
}

ParsedMidiTrack ReadTrack(const json& object, const std::string& where) {
    RequireObject(object, where);
    ParsedMidiTrack track;
    if (const json* notes = Member(object, "notes")) {
        const std::string notesWhere = where + ".notes";
        RequireArray(*notes, notesWhere);
        track.notes.reserve(notes->size());
        for (std::size_t i = 0; i < notes->size(); ++i) {
            // Notes keep the order of the text; nothing here sorts them, so ascending time has to
            // come from the data.
            track.notes.push_back(ReadNote((*notes)[i], notesWhere + "[" + std::to_string(i) + "]"));
        }
    }
    return track;
}

}  // namespace

void ParsedMidi::CreateBuffer(int trackSize, int bufferSize) {
    ParsedMidiNote blank;
    blank.time = -1.0f;  // marks a slot that no note has filled yet
    // Negative sizes count as zero.
    tracks.assign(static_cast<std::size_t>(std::max(trackSize, 0)),
                  ParsedMidiTrack{
                      std::vector<ParsedMidiNote>(static_cast<std::size_t>(std::max(bufferSize, 0)), blank)});
}

void ParsedMidi::AddTrack() {
    tracks.emplace_back();
}

void ParsedMidi::AddNote(int trackNum, const ParsedMidiNote& note) {
    // Appends, so after CreateBuffer(1, 4) the first added note lands at index 4, behind the blank
    // ones.
    Platform::At(tracks, trackNum, "ParsedMidi.tracks").notes.push_back(note);
}

std::optional<ParsedMidi> ParsedMidi::FromJson(std::string_view text, std::string& error) {
    // With exceptions off, a malformed text comes back as a discarded value, which has to be
    // tested before anything is read from it.
    const json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded()) {
        error = "not a JSON text";
        return std::nullopt;
    }
    try {
        RequireObject(root, "the note data");
        ParsedMidi midi;
        if (const json* tracks = Member(root, "tracks")) {
            RequireArray(*tracks, "tracks");
            midi.tracks.reserve(tracks->size());
            for (std::size_t i = 0; i < tracks->size(); ++i) {
                midi.tracks.push_back(ReadTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]"));
            }
        }
        // Success leaves `error` untouched, so callers must test the result and not the string.
        return midi;
    } catch (const NoteDataError& e) {
        error = e.what;
        return std::nullopt;
    }
}

}  // namespace Mellop::Core
