/*
 * Spreads voices over MIDI channels and turns them into one time-ordered list of events.
 * AssignChannels comes first, and its pairs of channel and voice are the input of Build, which
 * adds the set-up messages of each voice and a strike and a release per note, then sorts the lot.
 * The pairs only point at the voices, so these must stay alive until Build has run.
 */
#include "MidiEvents.h"

#include <algorithm>
#include <stdexcept>

namespace Mellop::Render {

namespace {

constexpr int kDrumChannel = 9;
constexpr int kControlBank = 0;
constexpr int kControlModulation = 1;
constexpr int kControlVolume = 7;
constexpr int kControlPan = 10;
constexpr int kControlExpression = 11;
constexpr int kControlReverb = 91;
constexpr int kControlChorus = 93;

int Rank(MidiEvent::Type type) {
    switch (type) {
        case MidiEvent::Type::Program:
            return 0;
        case MidiEvent::Type::Control:
            return 1;
        case MidiEvent::Type::NoteOff:
            return 2;
        case MidiEvent::Type::NoteOn:
            return 3;
    }
    return 3;
}

}  // namespace

std::vector<ChannelVoice> MidiEvents::AssignChannels(const std::vector<const Voice*>& voices, int channels) {
    std::vector<ChannelVoice> assigned;
    std::vector<bool> used(static_cast<std::size_t>(channels), false);
    for (const Voice* voice : voices) {
        if (voice->drums && channels > kDrumChannel && !used[kDrumChannel]) {
            used[kDrumChannel] = true;
            assigned.push_back({kDrumChannel, voice});
        }
    }
    // The second pass places what is left, further drum voices included: a melodic voice followed
    // by two drum voices ends up on channel 0, with the drums on 9 and 1.
    for (const Voice* voice : voices) {
        // Voices are matched by pointer, so one that is listed twice still gets a single channel.
        if (std::any_of(assigned.begin(), assigned.end(),
                        [voice](const ChannelVoice& c) { return c.voice == voice; })) {
            continue;
        }
        int channel = 0;
        // The drum channel is skipped even when nothing holds it, so 16 channels take at most 15
        // melodic voices. The bounds test comes first to keep the lookup in used within its size.
        while (channel < channels && (used[static_cast<std::size_t>(channel)] || channel == kDrumChannel)) {
            ++channel;
        }
        if (channel >= channels) {
            throw std::runtime_error("too many voices in one clip for " + std::to_string(channels) +
                                     " channels");
        }
        used[static_cast<std::size_t>(channel)] = true;
        assigned.push_back({channel, voice});
    }
    std::sort(assigned.begin(), assigned.end(),
              [](const ChannelVoice& a, const ChannelVoice& b) { return a.channel < b.channel; });
    return assigned;
}

std::vector<MidiEvent> MidiEvents::Build(const std::vector<ChannelVoice>& voices) {
    std::vector<MidiEvent> events;
    for (const ChannelVoice& cv : voices) {
        const Voice& v = *cv.voice;
        const int ch = cv.channel;
        // A controller value ends at 127, so bank 128 is sent as 0 here while the Program event
        // keeps the real number.
        events.push_back({0, MidiEvent::Type::Control, ch, kControlBank, v.bank == 128 ? 0 : v.bank, 0});
        events.push_back({0, MidiEvent::Type::Program, ch, v.program, 0, v.bank});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlVolume, v.volume, 0});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlExpression, 127, 0});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlPan, v.pan, 0});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlReverb, v.reverb, 0});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlChorus, v.chorus, 0});
        events.push_back({0, MidiEvent::Type::Control, ch, kControlModulation, v.modulation, 0});
        for (const ScoreNote& note : v.notes) {
            events.push_back({note.beat, MidiEvent::Type::NoteOn, ch, note.key, note.velocity, 0});
            // The gate is the share of the length that sounds: a one-beat note at beat 2 with gate
            // 0.45 is released at beat 2.45.
            events.push_back(
                {note.beat + note.beats * note.gate, MidiEvent::Type::NoteOff, ch, note.key, 0, 0});
        }
    }
    // Stability keeps events of equal beat and rank in the order they were added, so the same
    // voices give the same list each time.
    std::stable_sort(events.begin(), events.end(), [](const MidiEvent& a, const MidiEvent& b) {
        if (a.beat != b.beat) {
            return a.beat < b.beat;
        }
        return Rank(a.type) < Rank(b.type);
    });
    return events;
}

}  // namespace Mellop::Render
