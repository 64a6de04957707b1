// mellop-render: makes the game's music and sound clips from the project's own sources.
//
//   mellop-render song SONG.song OUT [--midi DIR] [--jobs N] [--soundfont SF2]
//       renders every clip of a song into OUT as Ogg Vorbis (and MIDI files into DIR)
//   mellop-render sounds FILE.sounds OUT [--midi DIR] [--jobs N] [--soundfont SF2]
//       renders every sound of a sound source into OUT
//   mellop-render notes SONG.song OUT
//       writes the note data (JSON) of the song's note tracks into OUT
//   mellop-render describe SONG.song
//       lists the notes of each note track with their bar and beat (for writing lane sequences)
//   mellop-render judge SONG.song FOLDER
//       measures the song's rendered clips in FOLDER: lengths, peaks, loop seams, heard pitches
//
// No audio device is opened: everything is rendered to files.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "Pitch.h"
#include "SongJudge.h"
#include "SongRenderer.h"
#include "SoundRenderer.h"
#include "SourceParser.h"

using namespace Mellop::Render;

namespace {

constexpr const char* kDefaultSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

struct Arguments {
    std::string command;
    std::vector<std::string> positional;
    std::string midi;
    std::string soundFont = kDefaultSoundFont;
    int jobs = 4;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: mellop-render song SONG.song OUT [--midi DIR] [--jobs N] [--soundfont SF2]\n"
                 "       mellop-render sounds FILE.sounds OUT [--midi DIR] [--jobs N] [--soundfont SF2]\n"
                 "       mellop-render notes SONG.song OUT\n"
                 "       mellop-render describe SONG.song\n"
                 "       mellop-render judge SONG.song FOLDER\n");
    return 2;
}

bool Parse(int argc, char** argv, Arguments& args) {
    if (argc < 2) {
        return false;
    }
    args.command = argv[1];
    for (int i = 2; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--midi" || word == "--jobs" || word == "--soundfont") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (word == "--midi") {
                args.midi = value;
            } else if (word == "--soundfont") {
                args.soundFont = value;
            } else {
                args.jobs = std::stoi(value);
            }
        } else if (word.starts_with("--")) {
            return false;
        } else {
            args.positional.push_back(word);
        }
    }
    return true;
}

void Describe(const SongSource& song) {
    std::printf("%s: %.2f bpm, %d bars a round (%.3f s)\n", song.title.c_str(), song.tempo, song.bars,
                song.RoundSeconds());
    for (std::size_t track = 0; track < song.noteTracks.size(); ++track) {
        const Voice& voice = *song.FindVoice(song.noteTracks[track].file);
        std::printf("track %zu '%s': %zu notes\n", track, voice.name.c_str(), voice.notes.size());
        for (std::size_t i = 0; i < voice.notes.size(); ++i) {
            const ScoreNote& note = voice.notes[i];
            const int bar = static_cast<int>(std::floor(note.beat / 4)) + 1;
            std::printf("  %3zu  bar %2d beat %-6.3g %8.3f s  %s\n", i, bar, note.beat - (bar - 1) * 4 + 1,
                        note.beat * song.SecondsPerBeat(), Pitch::Name(note.key).c_str());
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        return Usage();
    }
    try {
        const auto start = std::chrono::steady_clock::now();
        std::vector<ClipReport> reports;
        if (args.command == "describe" && args.positional.size() == 1) {
            Describe(SourceParser::ParseSong(SourceParser::ReadFile(args.positional[0]), args.positional[0]));
            return 0;
        }
        if (args.positional.size() != 2) {
            return Usage();
        }
        if (args.command == "judge") {
            const SongSource song =
                SourceParser::ParseSong(SourceParser::ReadFile(args.positional[0]), args.positional[0]);
            for (const SongJudge::ClipVerdict& verdict : SongJudge::Judge(song, args.positional[1])) {
                std::printf("%s\n", SongJudge::Describe(verdict).c_str());
            }
            return 0;
        }
        const std::string& source = args.positional[0];
        const std::string& output = args.positional[1];
        if (args.command == "song") {
            const SongSource song = SourceParser::ParseSong(SourceParser::ReadFile(source), source);
            reports = SongRenderer::Render(song, {args.soundFont, output, args.midi, args.jobs});
        } else if (args.command == "sounds") {
            const SoundsSource sounds = SourceParser::ParseSounds(SourceParser::ReadFile(source), source);
            reports = SoundRenderer::Render(sounds, {args.soundFont, output, args.midi, args.jobs});
        } else if (args.command == "notes") {
            SongRenderer::WriteNoteData(SourceParser::ParseSong(SourceParser::ReadFile(source), source),
                                        output);
            return 0;
        } else {
            return Usage();
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (const ClipReport& report : reports) {
            std::printf("  %s\n", report.Line().c_str());
        }
        std::printf("%s: %zu clips in %.1f s\n", source.c_str(), reports.size(), seconds);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "mellop-render: %s\n", error.what());
        return 1;
    }
}
