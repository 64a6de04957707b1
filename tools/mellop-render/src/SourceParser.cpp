#include "SourceParser.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "MusicText.h"
#include "Pitch.h"
#include "SourceError.h"

namespace Mellop::Render {

namespace {

constexpr double kEpsilon = 1e-6;

struct Directive {
    int line = 0;
    std::vector<std::string> words;
    std::string rest;  // the text after the keyword, for title and origin
};

// A voice being read: its directive and the music lines below it.
struct PendingVoice {
    Voice voice;
    int windowStart = 60;
    std::vector<SourceLine> music;
};

class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(int line, const std::string& message) const {
        throw SourceError(file_, line, message);
    }

    // Calls onDirective for each directive and onMusic for each indented line, in order.
    template <typename OnDirective, typename OnMusic>
    void Read(const std::string& text, OnDirective onDirective, OnMusic onMusic) const {
        std::istringstream stream(text);
        std::string line;
        int number = 0;
        while (std::getline(stream, line)) {
            ++number;
            const std::string body = line.substr(0, line.find('%'));
            const auto first = body.find_first_not_of(" \t\r");
            if (first == std::string::npos) {
                continue;
            }
            if (first > 0) {
                onMusic(SourceLine{number, body});
                continue;
            }
            Directive directive;
            directive.line = number;
            std::istringstream words(body);
            std::string word;
            while (words >> word) {
                directive.words.push_back(word);
            }
            const auto keywordEnd = body.find_first_of(" \t");
            if (keywordEnd != std::string::npos) {
                const auto restStart = body.find_first_not_of(" \t", keywordEnd);
                if (restStart != std::string::npos) {
                    directive.rest = body.substr(restStart);
                    directive.rest.erase(directive.rest.find_last_not_of(" \t\r") + 1);
                }
            }
            onDirective(directive);
        }
    }

    // key=value words after the first `skip` words; flags are words without '='.
    std::map<std::string, std::string> Attributes(const Directive& d, std::size_t skip,
                                                  const std::set<std::string>& allowed) const {
        std::map<std::string, std::string> attributes;
        for (std::size_t i = skip; i < d.words.size(); ++i) {
            const std::string& word = d.words[i];
            const auto eq = word.find('=');
            const std::string key = word.substr(0, eq);
            if (!allowed.contains(key)) {
                Fail(d.line, "unknown setting '" + key + "' for '" + d.words[0] + "'");
            }
            attributes[key] = eq == std::string::npos ? "" : word.substr(eq + 1);
        }
        return attributes;
    }

    double Number(int line, const std::string& key, const std::string& text, double min, double max) const {
        std::size_t used = 0;
        double value = 0;
        try {
            value = std::stod(text, &used);
        } catch (const std::exception&) {
            used = 0;
        }
        if (used == 0 || used != text.size() || !std::isfinite(value)) {
            Fail(line, "'" + key + "' needs a number, not '" + text + "'");
        }
        if (value < min || value > max) {
            Fail(line, "'" + key + "' must lie in [" + Short(min) + ", " + Short(max) + "], not " + text);
        }
        return value;
    }

    int Integer(int line, const std::string& key, const std::string& text, int min, int max) const {
        const double value = Number(line, key, text, min, max);
        if (value != std::floor(value)) {
            Fail(line, "'" + key + "' needs a whole number, not '" + text + "'");
        }
        return static_cast<int>(value);
    }

    static std::string Short(double value) {
        std::ostringstream out;
        out << value;
        return out.str();
    }

    const std::string& file() const { return file_; }

private:
    std::string file_;
};

const std::set<std::string> kVoiceSettings = {"drums", "program", "bank", "from", "vol",      "pan",
                                              "rev",   "cho",     "mod",  "gate", "transpose"};

PendingVoice StartVoice(const Reader& reader, const Directive& d) {
    if (d.words.size() < 2) {
        reader.Fail(d.line, "'voice' needs a name");
    }
    PendingVoice pending;
    Voice& voice = pending.voice;
    voice.name = d.words[1];
    voice.line = d.line;
    for (const auto& [key, value] : reader.Attributes(d, 2, kVoiceSettings)) {
        if (key == "drums") {
            voice.drums = true;
        } else if (key == "program") {
            voice.program = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "bank") {
            voice.bank = reader.Integer(d.line, key, value, 0, 128);
        } else if (key == "from") {
            const auto start = Pitch::Parse(value);
            if (!start) {
                reader.Fail(d.line, "'from' needs a pitch such as c4, not '" + value + "'");
            }
            pending.windowStart = *start;
        } else if (key == "vol") {
            voice.volume = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "pan") {
            voice.pan = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "rev") {
            voice.reverb = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "cho") {
            voice.chorus = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "mod") {
            voice.modulation = reader.Integer(d.line, key, value, 0, 127);
        } else if (key == "gate") {
            voice.gate = reader.Number(d.line, key, value, 0.05, 1.0);
        } else if (key == "transpose") {
            pending.windowStart += reader.Integer(d.line, key, value, -48, 48);
        }
    }
    if (voice.drums) {
        voice.bank = 128;
    }
    return pending;
}

Voice FinishVoice(const Reader& reader, PendingVoice pending) {
    MusicText::Options options;
    options.file = reader.file();
    options.drums = pending.voice.drums;
    options.windowStart = pending.windowStart;
    options.gate = pending.voice.gate;
    MusicText::Result music = MusicText::Parse(pending.music, options);
    pending.voice.notes = std::move(music.notes);
    pending.voice.lengthBeats = music.lengthBeats;
    if (pending.voice.notes.empty()) {
        reader.Fail(pending.voice.line, "voice '" + pending.voice.name + "' has no notes");
    }
    return std::move(pending.voice);
}

// The voice called `name` in `voices`, or nullptr.
const Voice* FindVoiceIn(const std::vector<Voice>& voices, const std::string& name) {
    for (const Voice& voice : voices) {
        if (voice.name == name) {
            return &voice;
        }
    }
    return nullptr;
}

// Adds an indented line to the voice being read; music needs a voice above it.
void AddMusic(const Reader& reader, std::optional<PendingVoice>& pending, const SourceLine& line) {
    if (!pending) {
        reader.Fail(line.number, "music outside a voice (directives start at the first column)");
    }
    pending->music.push_back(line);
}

ClipSpec Clip(const Directive& d, std::size_t skip, std::string file) {
    ClipSpec clip;
    clip.file = std::move(file);
    clip.line = d.line;
    clip.voices.assign(d.words.begin() + static_cast<long>(skip), d.words.end());
    return clip;
}

// Every voice of a clip exists and fills exactly `beats`; returns the voices.
void CheckClipVoices(const Reader& reader, const std::vector<Voice>& voices, const ClipSpec& clip,
                     double beats, const std::string& what) {
    if (clip.voices.empty()) {
        reader.Fail(clip.line, what + " needs at least one voice");
    }
    for (const std::string& name : clip.voices) {
        const Voice* voice = FindVoiceIn(voices, name);
        if (voice == nullptr) {
            reader.Fail(clip.line, what + " names the unknown voice '" + name + "'");
        }
        if (std::abs(voice->lengthBeats - beats) > kEpsilon) {
            reader.Fail(voice->line, "voice '" + name + "' lasts " + Reader::Short(voice->lengthBeats) +
                                         " beats but " + what + " lasts " + Reader::Short(beats));
        }
        for (const ScoreNote& note : voice->notes) {
            if (note.beat + note.beats > beats + kEpsilon) {
                reader.Fail(voice->line, "voice '" + name + "' holds a note past the end of " + what);
            }
        }
    }
}

}  // namespace

const Voice* SongSource::FindVoice(const std::string& name) const {
    return FindVoiceIn(voices, name);
}

std::string SourceParser::ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SongSource SourceParser::ParseSong(const std::string& text, const std::string& file) {
    Reader reader(file);
    SongSource song;
    song.file = file;
    std::optional<PendingVoice> pending;
    std::set<std::string> seen;
    bool hasBase = false;
    bool hasMenu = false;
    bool hasMenuBackground = false;
    int tempoLine = 0;

    auto finish = [&] {
        if (pending) {
            song.voices.push_back(FinishVoice(reader, std::move(*pending)));
            pending.reset();
        }
    };
    auto once = [&](const Directive& d) {
        if (!seen.insert(d.words[0]).second) {
            reader.Fail(d.line, "'" + d.words[0] + "' is given twice");
        }
    };
    auto onDirective = [&](const Directive& d) {
        finish();
        const std::string& keyword = d.words[0];
        if (keyword == "title" || keyword == "origin") {
            once(d);
            (keyword == "title" ? song.title : song.origin) = d.rest;
        } else if (keyword == "tempo") {
            once(d);
            tempoLine = d.line;
            song.tempo = reader.Number(d.line, keyword, d.words.size() > 1 ? d.words[1] : "", 20, 400);
        } else if (keyword == "bars" || keyword == "menubars") {
            once(d);
            (keyword == "bars" ? song.bars : song.menuBars) =
                reader.Integer(d.line, keyword, d.words.size() > 1 ? d.words[1] : "", 1, 512);
        } else if (keyword == "voice") {
            pending = StartVoice(reader, d);
            if (FindVoiceIn(song.voices, pending->voice.name) != nullptr) {
                reader.Fail(d.line, "voice '" + pending->voice.name + "' is declared twice");
            }
        } else if (keyword == "base") {
            once(d);
            hasBase = true;
            song.base = Clip(d, 1, "base");
        } else if (keyword == "notes") {
            once(d);
            for (std::size_t i = 1; i < d.words.size(); ++i) {
                ClipSpec clip;
                clip.file = d.words[i];
                clip.line = d.line;
                clip.voices = {d.words[i]};
                song.noteTracks.push_back(clip);
            }
        } else if (keyword == "stem") {
            if (d.words.size() < 3) {
                reader.Fail(d.line, "'stem' needs a name and at least one voice");
            }
            song.stems.push_back(Clip(d, 2, d.words[1]));
        } else if (keyword == "menu") {
            once(d);
            hasMenu = true;
            song.menu = Clip(d, 1, "menu");
        } else if (keyword == "menubg") {
            once(d);
            hasMenuBackground = true;
            song.menuBackground = Clip(d, 1, "menu-bg");
        } else {
            reader.Fail(d.line, "unknown directive '" + keyword + "'");
        }
    };
    auto onMusic = [&](const SourceLine& line) { AddMusic(reader, pending, line); };
    reader.Read(text, onDirective, onMusic);
    finish();

    if (tempoLine == 0 || song.bars == 0) {
        reader.Fail(1, "a song needs 'tempo' and 'bars'");
    }
    if (!hasBase || song.noteTracks.empty() || !hasMenu || !hasMenuBackground || song.menuBars == 0) {
        reader.Fail(1, "a song needs 'base', 'notes', 'menu', 'menubg' and 'menubars'");
    }
    const double roundBeats = song.bars * 4.0;
    const double menuBeats = song.menuBars * 4.0;
    CheckClipVoices(reader, song.voices, song.base, roundBeats, "the base track");
    std::set<std::string> files = {"base", "menu", "menu-bg"};
    for (const ClipSpec& clip : song.noteTracks) {
        CheckClipVoices(reader, song.voices, clip, roundBeats, "note track '" + clip.file + "'");
        const Voice& voice = *song.FindVoice(clip.file);
        for (std::size_t i = 1; i < voice.notes.size(); ++i) {
            if (voice.notes[i].beat < voice.notes[i - 1].beat + voice.notes[i - 1].beats - kEpsilon) {
                reader.Fail(voice.line, "note track '" + voice.name +
                                            "' must play one note at a time; beat " +
                                            Reader::Short(voice.notes[i].beat) + " overlaps the note before");
            }
        }
        if (!files.insert(clip.file).second) {
            reader.Fail(clip.line, "clip name '" + clip.file + "' is used twice");
        }
    }
    for (const ClipSpec& clip : song.stems) {
        CheckClipVoices(reader, song.voices, clip, roundBeats, "stem '" + clip.file + "'");
        if (!files.insert(clip.file).second) {
            reader.Fail(clip.line, "clip name '" + clip.file + "' is used twice");
        }
    }
    CheckClipVoices(reader, song.voices, song.menu, menuBeats, "the menu loop");
    CheckClipVoices(reader, song.voices, song.menuBackground, menuBeats, "the menu background loop");

    std::set<std::string> used;
    for (const ClipSpec* clip : {&song.base, &song.menu, &song.menuBackground}) {
        used.insert(clip->voices.begin(), clip->voices.end());
    }
    for (const auto* list : {&song.noteTracks, &song.stems}) {
        for (const ClipSpec& clip : *list) {
            used.insert(clip.voices.begin(), clip.voices.end());
        }
    }
    for (const Voice& voice : song.voices) {
        if (!used.contains(voice.name)) {
            reader.Fail(voice.line, "voice '" + voice.name + "' is not used by any clip");
        }
    }
    return song;
}

SoundsSource SourceParser::ParseSounds(const std::string& text, const std::string& file) {
    Reader reader(file);
    SoundsSource sounds;
    sounds.file = file;
    std::optional<PendingVoice> pending;
    std::set<std::string> names;

    auto finish = [&] {
        if (pending) {
            sounds.sounds.back().voices.push_back(FinishVoice(reader, std::move(*pending)));
            pending.reset();
        }
    };
    auto current = [&](const Directive& d) -> SoundSource& {
        if (sounds.sounds.empty()) {
            reader.Fail(d.line, "'" + d.words[0] + "' before the first 'sound'");
        }
        return sounds.sounds.back();
    };
    auto onDirective = [&](const Directive& d) {
        finish();
        const std::string& keyword = d.words[0];
        if (keyword == "sound") {
            if (d.words.size() < 2) {
                reader.Fail(d.line, "'sound' needs a name");
            }
            SoundSource sound;
            sound.name = d.words[1];
            sound.line = d.line;
            if (!names.insert(sound.name).second) {
                reader.Fail(d.line, "sound '" + sound.name + "' is given twice");
            }
            for (const auto& [key, value] : reader.Attributes(d, 2, {"tempo", "bars", "peak", "max"})) {
                if (key == "tempo") {
                    sound.tempo = reader.Number(d.line, key, value, 20, 400);
                } else if (key == "bars") {
                    sound.bars = reader.Integer(d.line, key, value, 1, 512);
                } else if (key == "peak") {
                    sound.peak = reader.Number(d.line, key, value, 0.01, 0.95);
                } else {
                    sound.maxSeconds = reader.Number(d.line, key, value, 0.05, 120);
                }
            }
            sounds.sounds.push_back(std::move(sound));
        } else if (keyword == "voice") {
            SoundSource& sound = current(d);
            pending = StartVoice(reader, d);
            if (FindVoiceIn(sound.voices, pending->voice.name) != nullptr) {
                reader.Fail(d.line, "voice '" + pending->voice.name + "' is declared twice in this sound");
            }
        } else if (keyword == "tone" || keyword == "noise" || keyword == "drops") {
            SoundSource& sound = current(d);
            EffectLayer layer;
            layer.line = d.line;
            layer.kind = keyword == "tone"    ? EffectLayer::Kind::Tone
                         : keyword == "noise" ? EffectLayer::Kind::Noise
                                              : EffectLayer::Kind::Drops;
            const auto attributes =
                reader.Attributes(d, 1,
                                  {"wave", "filter", "at", "every", "count", "from", "to", "attack", "hold",
                                   "decay", "q", "gain", "vibrato", "depth", "pan", "spread", "seed"});
            bool hasTo = false;
            for (const auto& [key, value] : attributes) {
                const int line = d.line;
                if (key == "wave") {
                    const std::map<std::string, EffectLayer::Wave> waves = {
                        {"sine", EffectLayer::Wave::Sine},
                        {"triangle", EffectLayer::Wave::Triangle},
                        {"square", EffectLayer::Wave::Square},
                        {"saw", EffectLayer::Wave::Saw}};
                    if (!waves.contains(value)) {
                        reader.Fail(line, "'wave' is sine, triangle, square or saw, not '" + value + "'");
                    }
                    layer.wave = waves.at(value);
                } else if (key == "filter") {
                    const std::map<std::string, EffectLayer::Filter> filters = {
                        {"band", EffectLayer::Filter::Band},
                        {"low", EffectLayer::Filter::Low},
                        {"high", EffectLayer::Filter::High}};
                    if (!filters.contains(value)) {
                        reader.Fail(line, "'filter' is band, low or high, not '" + value + "'");
                    }
                    layer.filter = filters.at(value);
                } else if (key == "at") {
                    layer.at = reader.Number(line, key, value, 0, 600);
                } else if (key == "every") {
                    layer.every = reader.Number(line, key, value, 0.001, 600);
                } else if (key == "count") {
                    layer.count = reader.Integer(line, key, value, 1, 10000);
                } else if (key == "from") {
                    layer.from = reader.Number(line, key, value, 10, 20000);
                } else if (key == "to") {
                    layer.to = reader.Number(line, key, value, 10, 20000);
                    hasTo = true;
                } else if (key == "attack") {
                    layer.attack = reader.Number(line, key, value, 0, 10);
                } else if (key == "hold") {
                    layer.hold = reader.Number(line, key, value, 0, 60);
                } else if (key == "decay") {
                    layer.decay = reader.Number(line, key, value, 0.001, 30);
                } else if (key == "q") {
                    layer.q = reader.Number(line, key, value, 0.1, 50);
                } else if (key == "gain") {
                    layer.gain = reader.Number(line, key, value, 0, 4);
                } else if (key == "vibrato") {
                    layer.vibrato = reader.Number(line, key, value, 0, 50);
                } else if (key == "depth") {
                    layer.depth = reader.Number(line, key, value, 0, 1);
                } else if (key == "pan") {
                    layer.pan = reader.Number(line, key, value, -1, 1);
                } else if (key == "spread") {
                    layer.spread = reader.Number(line, key, value, 0, 10);
                } else if (key == "seed") {
                    layer.seed = reader.Integer(line, key, value, 0, 1000000);
                }
            }
            if (!hasTo) {
                layer.to = layer.from;
            }
            if (layer.kind != EffectLayer::Kind::Drops && layer.count > 1 && layer.every <= 0) {
                reader.Fail(d.line, "'count' above 1 needs 'every'");
            }
            sound.layers.push_back(layer);
        } else {
            reader.Fail(d.line, "unknown directive '" + keyword + "' (sound, voice, tone, noise, drops)");
        }
    };
    auto onMusic = [&](const SourceLine& line) { AddMusic(reader, pending, line); };
    reader.Read(text, onDirective, onMusic);
    finish();

    for (const SoundSource& sound : sounds.sounds) {
        if (sound.voices.empty() && sound.layers.empty()) {
            reader.Fail(sound.line, "sound '" + sound.name + "' has neither voices nor layers");
        }
        if (sound.bars > 0) {
            ClipSpec clip;
            clip.line = sound.line;
            for (const Voice& voice : sound.voices) {
                clip.voices.push_back(voice.name);
            }
            if (!clip.voices.empty()) {
                CheckClipVoices(reader, sound.voices, clip, sound.bars * 4.0, "sound '" + sound.name + "'");
            }
        }
    }
    return sounds;
}

}  // namespace Mellop::Render
