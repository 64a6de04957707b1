#pragma once
// Reads a song's settings, each given at most once:
//
//   title TEXT · origin TEXT · tempo BPM · bars N (one round) · menubars N (the menu loops)
//
// Title and origin take the rest of the line; tempo lies in [20, 400] beats per minute and the bar
// counts in [1, 512].
#include <string>

#include "OnceOnly.h"
#include "SongSource.h"
#include "SourceReader.h"

namespace Mellop::Render {

class SongSettingsDirectives {
public:
    explicit SongSettingsDirectives(const SourceReader& reader) : reader_(reader), once_(reader) {}

    static bool Handles(const std::string& keyword);
    void Apply(const Directive& d, SongSource& song);
    // After the whole song: fails unless it gave a tempo and the bars of a round.
    void RequireTempoAndBars(const SongSource& song) const;

private:
    const SourceReader& reader_;
    OnceOnly once_;
    bool hasTempo_ = false;
};

}  // namespace Mellop::Render
