/*
 * Turns one tone, noise or drops line of a sound effect into an EffectLayer and appends it to the
 * sound. Handles tells a caller which keywords belong here; Apply then builds the layer, passes
 * each written key=value pair to Set and finally settles what depends on several settings at once.
 * Number parsing and error reports go through the SourceReader, which is held by reference and so
 * must outlive this object.
 */
#include "LayerDirective.h"

#include <map>

namespace Mellop::Render {

// Apply takes whatever is neither tone nor noise as drops, so it relies on this test having passed
// first; a new keyword needs a change in both places.
bool LayerDirective::Handles(const std::string& keyword) {
    return keyword == "tone" || keyword == "noise" || keyword == "drops";
}

void LayerDirective::Apply(const Directive& d, SoundSource& sound) const {
    const std::string& keyword = d.words[0];
    EffectLayer layer;
    layer.line = d.line;
    layer.kind = keyword == "tone"    ? EffectLayer::Kind::Tone
                 : keyword == "noise" ? EffectLayer::Kind::Noise
                                      : EffectLayer::Kind::Drops;
    const auto attributes =
        reader_.Attributes(d, 1,
                           {"wave", "filter", "at", "every", "count", "from", "to", "attack", "hold", "decay",
                            "q", "gain", "vibrato", "depth", "pan", "spread", "seed"});
    for (const auto& [key, value] : attributes) {
        Set(layer, d.line, key, value);
    }
    // The fallback waits until the loop is done because it copies the final from: with only
    // from=440 written, to becomes 440 as well.
    if (!attributes.contains("to")) {
        layer.to = layer.from;
    }
    // This also has to follow the loop, since count and every may be written in either order and
    // neither can be judged alone.
    if (layer.kind != EffectLayer::Kind::Drops && layer.count > 1 && layer.every <= 0) {
        reader_.Fail(d.line, "'count' above 1 needs 'every'");
    }
    sound.layers.push_back(layer);
}

// A key without a branch here changes nothing and raises no error, so each name in Apply's list
// needs its own branch. The two numbers after the value are the limits handed to the reader.
void LayerDirective::Set(EffectLayer& layer, int line, const std::string& key,
                         const std::string& value) const {
    if (key == "wave") {
        const std::map<std::string, EffectLayer::Wave> waves = {{"sine", EffectLayer::Wave::Sine},
                                                                {"triangle", EffectLayer::Wave::Triangle},
                                                                {"square", EffectLayer::Wave::Square},
                                                                {"saw", EffectLayer::Wave::Saw}};
        if (!waves.contains(value)) {
            reader_.Fail(line, "'wave' is sine, triangle, square or saw, not '" + value + "'");
        }
        layer.wave = waves.at(value);
    } else if (key == "filter") {
        const std::map<std::string, EffectLayer::Filter> filters = {{"band", EffectLayer::Filter::Band},
                                                                    {"low", EffectLayer::Filter::Low},
                                                                    {"high", EffectLayer::Filter::High}};
        if (!filters.contains(value)) {
            reader_.Fail(line, "'filter' is band, low or high, not '" + value + "'");
        }
        layer.filter = filters.at(value);
    } else if (key == "at") {
        layer.at = reader_.Number(line, key, value, 0, 600);
    } else if (key == "every") {
        // The lower limit stays above 0, which lets Apply treat a period of 0 or less as one that
        // was not given.
        layer.every = reader_.Number(line, key, value, 0.001, 600);
    } else if (key == "count") {
        layer.count = reader_.Integer(line, key, value, 1, 10000);
    } else if (key == "from") {
        layer.from = reader_.Number(line, key, value, 10, 20000);
    } else if (key == "to") {
        layer.to = reader_.Number(line, key, value, 10, 20000);
    } else if (key == "attack") {
        layer.attack = reader_.Number(line, key, value, 0, 10);
    } else if (key == "hold") {
        layer.hold = reader_.Number(line, key, value, 0, 60);
    } else if (key == "decay") {
        layer.decay = reader_.Number(line, key, value, 0.001, 30);
    } else if (key == "q") {
        layer.q = reader_.Number(line, key, value, 0.1, 50);
    } else if (key == "gain") {
        layer.gain = reader_.Number(line, key, value, 0, 4);
    } else if (key == "vibrato") {
        layer.vibrato = reader_.Number(line, key, value, 0, 50);
    } else if (key == "depth") {
        layer.depth = reader_.Number(line, key, value, 0, 1);
    } else if (key == "pan") {
        layer.pan = reader_.Number(line, key, value, -1, 1);
    } else if (key == "spread") {
        layer.spread = reader_.Number(line, key, value, 0, 10);
    } else if (key == "seed") {
        layer.seed = reader_.Integer(line, key, value, 0, 1000000);
    }
}

}  // namespace Mellop::Render
