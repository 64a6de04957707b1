#pragma once
// The MIDI events that play a set of voices: one channel per voice (drum voices on a drum
// channel), its set-up messages at beat 0, then its notes. Shared by the MIDI file writer and the
// FluidSynth renderer so that both play exactly the same thing.
#include <cstdint>
#include <vector>

#include "Score.h"

namespace Mellop::Render {

struct MidiEvent {
    enum class Type { Program, Control, NoteOn, NoteOff };
    double beat = 0;
    Type type = Type::NoteOn;
    int channel = 0;
    int data1 = 0;  // key, controller number or program
    int data2 = 0;  // velocity or controller value
    int bank = 0;   // for Program: the bank (128 for drum kits)
};

struct ChannelVoice {
    int channel = 0;
    const Voice* voice = nullptr;
};

class MidiEvents {
public:
    // The channel of each voice: drum voices on channel 9 (10 counted from 1) when it is free,
    // melodic voices on the others in order. Throws std::runtime_error past `channels` channels.
    static std::vector<ChannelVoice> AssignChannels(const std::vector<const Voice*>& voices, int channels);
    // Every event of the voices for one pass through their music, sorted by beat; at one beat the
    // set-up comes first, then releases, then new notes (so that a repeated key sounds again).
    static std::vector<MidiEvent> Build(const std::vector<ChannelVoice>& voices);
};

}  // namespace Mellop::Render
