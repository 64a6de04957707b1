/*
 * Encodes voices as the bytes of a Standard MIDI File and saves them. Encode gets its channels and
 * events from MidiEvents, writes the header and a tempo track, then gathers each voice's events in
 * a buffer of its own, because a track's length stands before its data. The small helpers append
 * to the byte vector they are given, so the order of the calls is the order in the file.
 */
#include "MidiFile.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "MidiEvents.h"

namespace Mellop::Render {

namespace {

// MIDI files store numbers with the highest byte first, whatever the byte order of the machine.
void Put32(std::vector<unsigned char>& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>((value >> shift) & 0xFF));
    }
}

// Splits the value into groups of 7 bits, lowest first, and writes them in reverse with the top
// bit set on all but the last byte: 480 becomes 0x83 0x60. The do loop makes 0 come out as one
// byte, and five groups are enough for 32 bits.
void PutVariable(std::vector<unsigned char>& out, std::uint32_t value) {
    unsigned char bytes[5];
    int count = 0;
    do {
        bytes[count++] = static_cast<unsigned char>(value & 0x7F);
        value >>= 7;
    } while (value != 0);
    while (count > 0) {
        --count;
        out.push_back(static_cast<unsigned char>(bytes[count] | (count > 0 ? 0x80 : 0)));
    }
}

void PutTrack(std::vector<unsigned char>& out, const std::vector<unsigned char>& body) {
    out.insert(out.end(), {'M', 'T', 'r', 'k'});
    Put32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

// Beats are rounded as absolute times, so errors do not add up: steps of 4/7 beat fall on ticks
// 274 and 549, where adding rounded steps would give 548. The beat must not be negative, as the
// result is unsigned.
std::uint32_t Ticks(double beat) {
    return static_cast<std::uint32_t>(std::lround(beat * MidiFile::kTicksPerBeat));
}

}  // namespace

std::vector<unsigned char> MidiFile::Encode(const std::vector<const Voice*>& voices, double tempo) {
    const std::vector<ChannelVoice> channels = MidiEvents::AssignChannels(voices, 16);
    std::vector<unsigned char> out = {'M', 'T', 'h', 'd'};
    // The header holds 6 bytes: format, track count and ticks per beat, two bytes each.
    Put32(out, 6);
    out.insert(out.end(), {0, 1});
    const std::size_t trackCount = channels.size() + 1;
    out.push_back(static_cast<unsigned char>(trackCount >> 8));
    out.push_back(static_cast<unsigned char>(trackCount & 0xFF));
    out.push_back(static_cast<unsigned char>(kTicksPerBeat >> 8));
    out.push_back(static_cast<unsigned char>(kTicksPerBeat & 0xFF));

    std::vector<unsigned char> tempoTrack = {0x00, 0xFF, 0x51, 0x03};
    // A tempo of 120 gives 500000 microseconds a beat. Only the low 24 bits are written, so the
    // tempo must be positive and above about 3.6.
    const auto microsPerBeat = static_cast<std::uint32_t>(std::lround(60'000'000.0 / tempo));
    tempoTrack.push_back(static_cast<unsigned char>((microsPerBeat >> 16) & 0xFF));
    tempoTrack.push_back(static_cast<unsigned char>((microsPerBeat >> 8) & 0xFF));
    tempoTrack.push_back(static_cast<unsigned char>(microsPerBeat & 0xFF));
    tempoTrack.insert(tempoTrack.end(), {0x00, 0xFF, 0x2F, 0x00});
    PutTrack(out, tempoTrack);

    for (const ChannelVoice& channel : channels) {
        std::vector<unsigned char> body;
        std::vector<unsigned char> name(channel.voice->name.begin(), channel.voice->name.end());
        body.insert(body.end(), {0x00, 0xFF, 0x03});
        PutVariable(body, static_cast<std::uint32_t>(name.size()));
        body.insert(body.end(), name.begin(), name.end());
        std::uint32_t last = 0;
        for (const MidiEvent& e : MidiEvents::Build({channel})) {
            const std::uint32_t tick = Ticks(e.beat);
            // Each event stores its distance from the one before it. Build returns the events
            // sorted by beat, which keeps this unsigned subtraction from wrapping.
            PutVariable(body, tick - last);
            last = tick;
            const auto ch = static_cast<unsigned char>(e.channel);
            switch (e.type) {
                case MidiEvent::Type::Program:
                    body.insert(body.end(),
                                {static_cast<unsigned char>(0xC0 | ch), static_cast<unsigned char>(e.data1)});
                    break;
                case MidiEvent::Type::Control:
                    body.insert(body.end(),
                                {static_cast<unsigned char>(0xB0 | ch), static_cast<unsigned char>(e.data1),
                                 static_cast<unsigned char>(e.data2)});
                    break;
                case MidiEvent::Type::NoteOn:
                    body.insert(body.end(),
                                {static_cast<unsigned char>(0x90 | ch), static_cast<unsigned char>(e.data1),
                                 static_cast<unsigned char>(e.data2)});
                    break;
                case MidiEvent::Type::NoteOff:
                    body.insert(body.end(), {static_cast<unsigned char>(0x80 | ch),
                                             static_cast<unsigned char>(e.data1), 0});
                    break;
            }
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        PutTrack(out, body);
    }
    return out;
}

void MidiFile::Write(const std::string& path, const std::vector<const Voice*>& voices, double tempo) {
    // Encoding comes before the file is opened, so when there are too many voices the exception
    // leaves an existing file untouched.
    const std::vector<unsigned char> bytes = Encode(voices, tempo);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this one test covers both opening
    // and writing.
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace Mellop::Render
