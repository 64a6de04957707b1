/*
 * Turns source text into a SongSource or SoundsSource. SourceReader calls back for each line in
 * order: directives go to the class that reads them, music lines to the open voice. A voice is
 * complete only when the next directive or the end of the text arrives, so finishVoice runs at
 * both points, and the checks of the whole follow last.
 */
#include "SourceParser.h"

#include <fstream>
#include <sstream>

#include "LayerDirective.h"
#include "SongCheck.h"
#include "SongClipDirectives.h"
#include "SongSettingsDirectives.h"
#include "SoundDirective.h"
#include "SourceReader.h"
#include "VoiceDirective.h"

namespace Mellop::Render {

std::string SourceParser::ReadFile(const std::string& path) {
    // Binary mode leaves line ends as they are; SourceReader copes with a carriage return.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SongSource SourceParser::ParseSong(const std::string& text, const std::string& file) {
    const SourceReader reader(file);
    SongSource song;
    song.file = file;
    SongSettingsDirectives settings(reader);
    SongClipDirectives clips(reader);
    VoiceDirective voice(reader);

    // Each directive ends the voice above it.
    auto finishVoice = [&] {
        if (std::optional<Voice> finished = voice.Finish()) {
            song.voices.push_back(std::move(*finished));
        }
    };
    auto onDirective = [&](const Directive& d) {
        // Comes before the dispatch so that song.voices already holds the previous voice when
        // Start receives the list.
        finishVoice();
        const std::string& keyword = d.words[0];
        if (SongSettingsDirectives::Handles(keyword)) {
            settings.Apply(d, song);
        } else if (keyword == VoiceDirective::Keyword) {
            voice.Start(d, song.voices, "");
        } else if (SongClipDirectives::Handles(keyword)) {
            clips.Apply(d, song);
        } else {
            reader.Fail(d.line, "unknown directive '" + keyword + "'");
        }
    };
    reader.Read(text, onDirective, [&](const SourceLine& line) { voice.AddMusic(line); });
    // No directive follows the last voice, so it is stored here, before the checks look at the
    // song.
    finishVoice();

    settings.RequireTempoAndBars(song);
    clips.RequireClips(song);
    SongCheck::Check(reader, song);
    return song;
}

SoundsSource SourceParser::ParseSounds(const std::string& text, const std::string& file) {
    const SourceReader reader(file);
    SoundsSource sounds;
    sounds.file = file;
    SoundDirective sound(reader);
    LayerDirective layer(reader);
    VoiceDirective voice(reader);

    auto finishVoice = [&] {
        if (std::optional<Voice> finished = voice.Finish()) {
            // back() exists because a voice starts only after Current has found a sound.
            sounds.sounds.back().voices.push_back(std::move(*finished));
        }
    };
    auto onDirective = [&](const Directive& d) {
        // Must come before sound.Apply, which appends a new sound: a voice finished later would
        // land in that one instead of its own.
        finishVoice();
        const std::string& keyword = d.words[0];
        if (keyword == SoundDirective::Keyword) {
            sound.Apply(d, sounds);
        } else if (keyword == VoiceDirective::Keyword) {
            voice.Start(d, sound.Current(d, sounds).voices, " in this sound");
        } else if (LayerDirective::Handles(keyword)) {
            layer.Apply(d, sound.Current(d, sounds));
        } else {
            reader.Fail(d.line, "unknown directive '" + keyword + "' (sound, voice, tone, noise, drops)");
        }
    };
    reader.Read(text, onDirective, [&](const SourceLine& line) { voice.AddMusic(line); });
    finishVoice();

    sound.Check(sounds);
    return sounds;
}

}  // namespace Mellop::Render
