#pragma once
// Reads the "sound" directive, which starts a sound effect; the voices and layers below it belong
// to it until the next one:
//
//   sound NAME [tempo=120] [bars=N] [peak=0.7] [max=6]
//
// "bars" makes the sound an exact loop of that many bars; "peak" is the level the clip is scaled
// to and "max" the seconds a one-shot sound is cut at.
#include <set>
#include <string>

#include "SongSource.h"
#include "SourceReader.h"

namespace Mellop::Render {

class SoundDirective {
public:
    static constexpr const char* Keyword = "sound";

    explicit SoundDirective(const SourceReader& reader) : reader_(reader) {}

    void Apply(const Directive& d, SoundsSource& sounds);
    // The sound that directive d belongs to: the last one started; d before any fails.
    SoundSource& Current(const Directive& d, SoundsSource& sounds) const;
    // After the whole file: fails for a sound with neither voices nor layers, and for a loop whose
    // voices do not fill it exactly.
    void Check(const SoundsSource& sounds) const;

private:
    const SourceReader& reader_;
    std::set<std::string> names_;
};

}  // namespace Mellop::Render
