#pragma once
// Reads the synthesised layers of a sound effect:
//
//   tone [wave=sine|triangle|square|saw] LAYER...       a synthesised tone
//   noise [filter=band|low|high] LAYER...               filtered noise
//   drops LAYER...                                      droplets: short random blips
//   with LAYER = at= every= count= from= to= attack= hold= decay= q= gain= vibrato= depth= pan=
//                spread= seed=
//
// Without "to" the frequency holds at "from". A tone or noise sounding more than once needs the
// period "every"; droplets spread their count over "spread" seconds instead.
#include <string>

#include "SongSource.h"
#include "SourceReader.h"

namespace Mellop::Render {

class LayerDirective {
public:
    explicit LayerDirective(const SourceReader& reader) : reader_(reader) {}

    static bool Handles(const std::string& keyword);
    // Adds the layer of d to the sound.
    void Apply(const Directive& d, SoundSource& sound) const;

private:
    // Sets one key=value setting of the layer.
    void Set(EffectLayer& layer, int line, const std::string& key, const std::string& value) const;

    const SourceReader& reader_;
};

}  // namespace Mellop::Render
