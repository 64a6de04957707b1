#pragma once
// Reads the clips of a song, the voices each one mixes:
//
//   base VOICE...            the accompaniment loop, one round long
//   notes VOICE...           note tracks in order: track 0 drops the catchables, the rest coins
//   stem NAME VOICE...       a music layer that joins as the energy grows
//   menu VOICE... · menubg VOICE...   the menu loop and its background layer
//
// Every one but "stem" is given at most once. A note track is one voice, written to a clip named
// after it; the voices themselves are checked once the whole song is read (SongCheck).
#include <cstddef>
#include <string>

#include "OnceOnly.h"
#include "SongSource.h"
#include "SourceReader.h"

namespace Mellop::Render {

class SongClipDirectives {
public:
    explicit SongClipDirectives(const SourceReader& reader) : reader_(reader), once_(reader) {}

    static bool Handles(const std::string& keyword);
    void Apply(const Directive& d, SongSource& song);
    // After the whole song: fails unless it has a base track, notes, both menu loops and the menu
    // loops' bars.
    void RequireClips(const SongSource& song) const;

private:
    // The clip `file` of the words after the first `skip`.
    static ClipSpec Clip(const Directive& d, std::size_t skip, std::string file);

    const SourceReader& reader_;
    OnceOnly once_;
    bool hasBase_ = false;
    bool hasMenu_ = false;
    bool hasMenuBackground_ = false;
};

}  // namespace Mellop::Render
