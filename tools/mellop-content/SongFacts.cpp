/*
 * Gathers the facts the song rules share by reading the song's record a second time, measuring the
 * base track and scanning the pitch lists. Whatever cannot be read keeps its default, which the
 * rules take as unknown.
 */
#include "SongFacts.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <nlohmann/json.hpp>

#include "content/ContentLoader.h"

namespace Mellop::Core {

SongFacts SongFacts::Of(const TrackData& track, CheckContext& context) {
    SongFacts facts;
    facts.file = std::string(ContentLoader::SongFolder) + "/" + track.assetName + ".json";
    // The loader has already reported anything wrong with these keys; here only good values count.
    std::ifstream in(context.root / facts.file, std::ios::binary);
    // With exceptions off, a missing or malformed file gives a discarded value that is not an
    // object, so the names stay empty.
    const nlohmann::json record = nlohmann::json::parse(in, nullptr, /*allow_exceptions=*/false);
    if (record.is_object()) {
        if (const auto notes = record.find("noteData"); notes != record.end() && notes->is_array()) {
            for (const auto& path : *notes) {
                // An entry that is not a string still takes its place, so later paths keep the
                // index of their note track.
                facts.noteFiles.push_back(path.is_string() ? path.get<std::string>() : "");
            }
        }
        if (const auto sequence = record.find("sequence");
            sequence != record.end() && sequence->is_string()) {
            facts.sequenceName = sequence->get<std::string>();
        }
    }
    if (!track.baseTrack.empty()) {
        const ClipMeasure& base = context.clips.Get(track.baseTrack);
        if (base.readable) {
            facts.roundSeconds = base.Seconds();
        }
    }
    if (track.bpm > 0 && facts.roundSeconds > 0) {
        // At 120 bpm a bar lasts 2 s, so a round of 16.02 s is 8.01 bars and counts as 8.
        facts.bars = static_cast<int>(std::lround(facts.roundSeconds / (4 * 60 / track.bpm)));
    }
    facts.rounds = static_cast<int>(track.pitchList.size());
    for (const auto* list :
         {&track.pitchListEasy, &track.pitchList, &track.pitchListHard, &track.pitchListComedy}) {
        for (const float pitch : *list) {
            // The search starts from 1, so a song whose pitches all lie below 1 still reports 1.
            facts.highestPitch = std::max(facts.highestPitch, pitch);
        }
    }
    return facts;
}

std::string SongFacts::NoteFile(std::size_t track) const {
    return track < noteFiles.size() && !noteFiles[track].empty() ? noteFiles[track] : file;
}

}  // namespace Mellop::Core
