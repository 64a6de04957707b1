#pragma once
// Reads song sources (.song) and sound sources (.sounds).
//
// Both are line based. A line that starts at the first column is a directive; indented lines
// below a "voice" directive are that voice's music (see MusicText). "%" starts a comment.
//
// Song directives:
//   title TEXT · origin TEXT · tempo BPM · bars N (one round) · menubars N (the menu loops)
//   voice NAME [drums] [program=P] [bank=B] [from=c4] [vol=100] [pan=64] [rev=40] [cho=0] [mod=0]
//              [gate=0.9] [transpose=0]
//   base VOICE...            the accompaniment loop, one round long
//   notes VOICE...           note tracks in order: track 0 drops the catchables, the rest coins
//   stem NAME VOICE...       a music layer that joins as the energy grows
//   menu VOICE... · menubg VOICE...   the menu loop and its background layer
//
// Sound directives:
//   sound NAME [tempo=120] [bars=N] [peak=0.7] [max=6]   starts a sound (bars: an exact loop)
//   voice ...                                           as in songs, inside the current sound
//   tone [wave=sine|triangle|square|saw] LAYER...       a synthesised tone
//   noise [filter=band|low|high] LAYER...               filtered noise
//   drops LAYER...                                      droplets: short random blips
//   with LAYER = at= every= count= from= to= attack= hold= decay= q= gain= vibrato= depth= pan=
//                spread= seed=
//
// The parser hands each directive to the class that reads it (SongSettingsDirectives,
// SongClipDirectives, VoiceDirective, SoundDirective, LayerDirective) and checks the whole song
// at the end (SongCheck).
#include <string>

#include "SongSource.h"

namespace Mellop::Render {

class SourceParser {
public:
    // Throw SourceError for a mistake, naming the file and line.
    static SongSource ParseSong(const std::string& text, const std::string& file);
    static SoundsSource ParseSounds(const std::string& text, const std::string& file);
    // Reads a whole file; throws std::runtime_error when it cannot be read.
    static std::string ReadFile(const std::string& path);
};

}  // namespace Mellop::Render
