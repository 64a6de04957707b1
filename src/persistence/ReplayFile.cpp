/*
 * Turns a recorded game into one block of bytes and back. Encoding writes a signature, the format
 * version, the header's size, the plain header and then the compressed frames, each frame holding
 * little more than its changes from the frame before. Decoding splits the block, reads and checks
 * each value against a bound, and stops at the first bad one by throwing Refused, which the two
 * public decoding methods turn into a problem text. The fields carry no names or tags, so
 * WriteHeader and ReadHeader, and WriteFrames and ReadFrames, must go through them in the same
 * order.
 */
#include "persistence/ReplayFile.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

#include "core/DropSequence.h"
#include "platform/Compression.h"

namespace Mellop::Core {

namespace {

// Eight bytes at the very start of the file; Split compares them before it looks at anything else,
// the version included.
constexpr std::string_view Magic = "MELLOPRP";

// The frame's flags byte.
enum FrameFlag : std::uint8_t {
    // All eight bits of the byte are in use, so another optional field needs a wider flags value
    // and with it another format version.
    NewSeconds = 1 << 0,      // the frame's seconds follow (else: the frame before's)
    NewAudio = 1 << 1,        // the change of its audio samples from the frame before's follows
    Down = 1 << 2,            // the finger is down
    NewPosition = 1 << 3,     // the change of its position follows
    Transitions = 1 << 4,     // a counted list of presses and releases follows
    Controls = 1 << 5,        // a counted block of keys or pad state follows
    NewGameSeconds = 1 << 6,  // the frame's game seconds follow
    OutsideDraws = 1 << 7,    // the count of draws others made since the frame before
};

// Bounds a replay's values are held to: wider than any game gives, narrow enough that nothing
// read can overflow what is done with it.
constexpr double MaxFrameSeconds = 3600.0;
// 172,800,000. A frame's samples are held between 0 and this, so the change between two frames
// cannot exceed it either way, and one bound serves both checks.
constexpr std::int64_t MaxFrameSamples = 48000LL * 3600;
constexpr float MaxCoordinate = 1.0e6f;
constexpr float MaxViewPixels = 8192.0f;
constexpr double MaxPhase = 1.0;
// A year of running, in seconds.
constexpr double MaxClock = 3.2e7;
constexpr float MaxSetting = 1000.0f;
// Small enough that a value within it, or twice it, fits a 32-bit int, so the casts to int after a
// check lose nothing.
constexpr std::int64_t MaxCount = 100'000'000;
// A path or a lane sequence of the content is a few dozen long; the lanes are offsets from the
// centre one.
constexpr std::int64_t MaxPatternLength = 4096;
constexpr std::int64_t MaxLaneOffset = 2;
// Far more than a bot draws between two frames and over a game, few enough to draw again at once.
constexpr std::int64_t MaxOutsideDraws = 10'000;
// The limit on the sum over all frames: with at most 10,000 draws a frame, a thousand full frames
// reach it exactly and the next draw is refused.
constexpr std::uint64_t MaxOutsideDrawsInAll = 10'000'000;

// Thrown from anywhere in the decoding and caught in DecodeHeader and Decode. It does not derive
// from std::exception, so a handler for that type would miss it; other exceptions, such as
// std::bad_alloc, pass through both methods. `why` is a clause about the replay that ends up in
// the caller's problem text.
struct Refused {
    std::string why;
};

// Appends values to `bytes` in the encodings that Reader's methods of the same names take apart; a
// change to one needs the same change to the other.
class Writer {
public:
    void Byte(std::uint8_t b) { bytes.push_back(b); }
    // Seven bits a byte, lowest group first, the top bit set while more follow. 300 gives 0xAC
    // (its low seven bits, 0x2C, with the top bit) and then 0x02; values below 128 take a single
    // byte.
    void Unsigned(std::uint64_t v) {
        while (v >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    // Folds the sign into the lowest bit so that small negative numbers stay short too: 0, -1, 1,
    // -2 become 0, 1, 2, 3. Without it, -1 would be a 64-bit value of all ones and take ten bytes.
    void Signed(std::int64_t v) {
        Unsigned((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63));
    }
    // Lowest byte first, made by shifts, so the file does not depend on the byte order of the
    // machine.
    void Fixed32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
    }
    void Float(float f) { Fixed32(std::bit_cast<std::uint32_t>(f)); }
    void Double(double d) {
        const auto v = std::bit_cast<std::uint64_t>(d);
        Fixed32(static_cast<std::uint32_t>(v));
        Fixed32(static_cast<std::uint32_t>(v >> 32));
    }
    void Text(const std::string& s) {
        Unsigned(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Reads from a view of the caller's bytes without copying them, so they must outlive the reader
// and the spans it hands out. Each method either returns a value or throws Refused.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t Byte() {
        if (pos_ >= bytes_.size()) {
            throw Refused{"it is cut short"};
        }
        return bytes_[pos_++];
    }
    // At most ten bytes are taken (shifts 0 to 63 in steps of 7); when the tenth still announces
    // another, the number is refused, so a run of set top bits cannot keep the loop going.
    std::uint64_t Unsigned() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = Byte();
            v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
            if ((b & 0x80) == 0) {
                return v;
            }
        }
        throw Refused{"a number in it runs on past 64 bits"};
    }
    // Undoes the folding of Writer::Signed: the low bit picks a mask of all zeros or all ones. 3
    // gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
    std::int64_t Signed() {
        const std::uint64_t v = Unsigned();
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // Compared while still unsigned: cast first, a value of 2^63 or more would turn negative and
    // slip under `max`.
    std::int64_t Count(std::int64_t max, const char* what) {
        const std::uint64_t v = Unsigned();
        if (v > static_cast<std::uint64_t>(max)) {
            throw Refused{std::string("its ") + what + " (" + std::to_string(v) + ") is more than " +
                          std::to_string(max)};
        }
        return static_cast<std::int64_t>(v);
    }
    std::uint32_t Fixed32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            v |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return v;
    }
    float Float(const char* what, float low, float high) {
        const float f = std::bit_cast<float>(Fixed32());
        // The isfinite test is needed beside the bounds because both comparisons are false for a
        // NaN.
        if (!std::isfinite(f) || f < low || f > high) {
            throw Refused{std::string("its ") + what + " is out of range"};
        }
        return f;
    }
    double Double(const char* what, double low, double high) {
        // The low word is read in a statement of its own, since C++ does not fix the order in
        // which the two operands of | are evaluated.
        const std::uint64_t lowWord = Fixed32();
        const std::uint64_t v = lowWord | (static_cast<std::uint64_t>(Fixed32()) << 32);
        const double d = std::bit_cast<double>(v);
        if (!std::isfinite(d) || d < low || d > high) {
            throw Refused{std::string("its ") + what + " is out of range"};
        }
        return d;
    }
    std::string Text(const char* what) {
        const auto size = static_cast<std::size_t>(Count(ReplayFile::MaxTextBytes, what));
        // Checked before the string is built, so a claimed size beyond the input's end allocates
        // nothing.
        if (bytes_.size() - pos_ < size) {
            throw Refused{"it is cut short"};
        }
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), size);
        pos_ += size;
        return s;
    }
    std::span<const std::uint8_t> Take(std::size_t size) {
        if (bytes_.size() - pos_ < size) {
            throw Refused{"it is cut short"};
        }
        // A view into the input, not a copy; whoever keeps the bytes longer than the input must
        // copy them, as ReadFrames does with the controls.
        const std::span<const std::uint8_t> part = bytes_.subspan(pos_, size);
        pos_ += size;
        return part;
    }
    std::span<const std::uint8_t> Rest() { return Take(bytes_.size() - pos_); }
    bool AtEnd() const { return pos_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    // Stays at or below the size of `bytes_`, as each advance is checked first; the subtractions
    // for the remaining bytes rely on that not to wrap round.
    std::size_t pos_ = 0;
};

// The float's bit pattern as a number from 0 to 0xFFFFFFFF. Differences of patterns are exact,
// which differences of floats need not be, and nearby floats of one sign have nearby patterns (the
// float after 1.0 is one higher), so small moves make short numbers.
std::int64_t FloatBits(float f) {
    return static_cast<std::int64_t>(std::bit_cast<std::uint32_t>(f));
}

// The way back from FloatBits. The sum of an old pattern and a change can fall outside 32 bits, so
// it is checked before the cast cuts it down, and the float it yields is then checked as well.
float BitsFloat(std::int64_t bits, const char* what) {
    if (bits < 0 || bits > 0xFFFFFFFFLL) {
        throw Refused{std::string("its ") + what + " is out of range"};
    }
    const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    if (!std::isfinite(f) || std::fabs(f) > MaxCoordinate) {
        throw Refused{std::string("its ") + what + " is out of range"};
    }
    return f;
}

// The three lists or texts of unknown length are written with their size in front; the rest have a
// fixed form. Adding, dropping or moving a field changes the format, so ReadHeader and
// FormatVersion have to follow.
void WriteHeader(Writer& w, const ReplayHeader& h) {
    w.Text(h.gameVersion);
    w.Text(h.contentVersion);
    w.Text(h.song);
    w.Byte(static_cast<std::uint8_t>(h.difficulty));
    w.Text(h.theme);
    for (std::uint32_t word : h.randomState) {
        w.Fixed32(word);
    }
    w.Unsigned(h.sectionsToCome.size());
    w.bytes.insert(w.bytes.end(), h.sectionsToCome.begin(), h.sectionsToCome.end());
    w.Unsigned(h.lanesToCome.size());
    for (std::int8_t lane : h.lanesToCome) {
        // Offsets from -2 to 2 fold to 3, 1, 0, 2, 4, one byte each.
        w.Signed(lane);
    }
    w.Byte(h.lanesMirrored ? 1 : 0);
    w.Double(h.startTime);
    w.Double(h.startUnscaledTime);
    w.Double(h.startRealtime);
    w.Double(h.physicsPhase);
    w.Float(h.touchMultiplier);
    w.Float(h.latencySeconds);
    w.Byte(static_cast<std::uint8_t>(h.input));
    w.Float(h.viewWidth);
    w.Float(h.viewHeight);
    w.Signed(h.result.score);
    w.Unsigned(static_cast<std::uint64_t>(h.result.catches));
    w.Unsigned(static_cast<std::uint64_t>(h.result.drops));
    w.Byte(static_cast<std::uint8_t>(h.result.end));
}

// Reads a byte as an enumeration whose values run from 0 to count - 1 without gaps, and refuses
// others before the cast. With the three values of ReplayEnd, 2 passes and 3 is refused.
template <typename E>
E Enumerated(Reader& r, int count, const char* what) {
    const std::uint8_t b = r.Byte();
    if (b >= count) {
        throw Refused{std::string("its ") + what + " (" + std::to_string(b) + ") is not one the game knows"};
    }
    return static_cast<E>(b);
}

// Takes the fields in WriteHeader's order, checking each as it is read. Bytes left over are not
// looked at here; HeaderOf refuses them.
ReplayHeader ReadHeader(Reader& r) {
    ReplayHeader h;
    h.gameVersion = r.Text("game version");
    h.contentVersion = r.Text("content version");
    h.song = r.Text("song");
    h.difficulty = Enumerated<TrackDifficulty>(r, TrackDifficultyCount, "difficulty");
    h.theme = r.Text("theme");
    for (std::uint32_t& word : h.randomState) {
        word = r.Fixed32();
    }
    const auto sections = static_cast<std::size_t>(r.Count(MaxPatternLength, "sections to come"));
    for (std::size_t i = 0; i < sections; ++i) {
        const std::uint8_t section = r.Byte();
        if (section >= DropDifficultyCount) {
            throw Refused{"a section to come (" + std::to_string(section) + ") is not one the game knows"};
        }
        h.sectionsToCome.push_back(section);
    }
    const auto lanes = static_cast<std::size_t>(r.Count(MaxPatternLength, "lanes to come"));
    for (std::size_t i = 0; i < lanes; ++i) {
        const std::int64_t lane = r.Signed();
        // Checked at full width, before the cast to eight bits: 256 would otherwise become 0 and
        // pass for the centre lane.
        if (lane < -MaxLaneOffset || lane > MaxLaneOffset) {
            throw Refused{"a lane to come (" + std::to_string(lane) + ") is not one of the five"};
        }
        h.lanesToCome.push_back(static_cast<std::int8_t>(lane));
    }
    const std::uint8_t mirrored = r.Byte();
    if (mirrored > 1) {
        throw Refused{"its mirroring is neither on nor off"};
    }
    h.lanesMirrored = mirrored == 1;
    h.startTime = r.Double("start time", 0.0, MaxClock);
    h.startUnscaledTime = r.Double("start time", 0.0, MaxClock);
    h.startRealtime = r.Double("start time", 0.0, MaxClock);
    h.physicsPhase = r.Double("physics phase", 0.0, MaxPhase);
    h.touchMultiplier = r.Float("touch sensitivity", 0.0f, MaxSetting);
    h.latencySeconds = r.Float("latency", -MaxSetting, MaxSetting);
    h.input = Enumerated<ReplayInput>(r, ReplayInputCount, "input kind");
    h.viewWidth = r.Float("view width", 1.0f, MaxViewPixels);
    h.viewHeight = r.Float("view height", 1.0f, MaxViewPixels);
    // Read with its sign and checked on both sides, unlike the catches and drops, which are plain
    // counts.
    const std::int64_t score = r.Signed();
    if (score < -MaxCount || score > MaxCount) {
        throw Refused{"its score is out of range"};
    }
    h.result.score = static_cast<int>(score);
    h.result.catches = static_cast<int>(r.Count(MaxCount, "catches"));
    h.result.drops = static_cast<int>(r.Count(MaxCount, "drops"));
    h.result.end = Enumerated<ReplayEnd>(r, ReplayEndCount, "ending");
    return h;
}

// Writes each frame against the one before. Seconds, position and game seconds carry over when
// unchanged; transitions, controls and outside draws do not, so their flags say whether the frame
// has any.
void WriteFrames(Writer& w, const std::vector<ReplayFrame>& frames) {
    w.Unsigned(frames.size());
    // The first frame is compared with a default ReplayFrame. ReadFrames starts from the same one,
    // so changing a default of the struct would change what existing files mean.
    ReplayFrame last;
    std::int64_t lastAudio = 0;  // the audio samples' last value, to code the change of the change
    for (const ReplayFrame& f : frames) {
        std::uint8_t flags = 0;
        // Bit patterns are compared rather than floats, so 0.0 and -0.0 count as different and the
        // exact value comes back on reading.
        if (FloatBits(f.seconds) != FloatBits(last.seconds))
            flags |= NewSeconds;
        if (f.audioSamples != lastAudio)
            flags |= NewAudio;
        if (f.down)
            flags |= Down;
        if (FloatBits(f.x) != FloatBits(last.x) || FloatBits(f.y) != FloatBits(last.y))
            flags |= NewPosition;
        if (!f.transitions.empty())
            flags |= Transitions;
        if (!f.controls.empty())
            flags |= Controls;
        if (FloatBits(f.gameSeconds) != FloatBits(last.gameSeconds))
            flags |= NewGameSeconds;
        if (f.outsideDraws != 0)
            flags |= OutsideDraws;
        w.Byte(flags);
        if ((flags & NewSeconds) != 0)
            w.Float(f.seconds);
        // Samples of 800, 800 and 801 in the first three frames write 800, nothing and 1.
        if ((flags & NewAudio) != 0)
            w.Signed(f.audioSamples - lastAudio);
        if ((flags & NewPosition) != 0) {
            // One flag covers both coordinates, so a move along one axis writes a zero byte for
            // the other.
            w.Signed(FloatBits(f.x) - FloatBits(last.x));
            w.Signed(FloatBits(f.y) - FloatBits(last.y));
        }
        if ((flags & Transitions) != 0) {
            w.Unsigned(f.transitions.size());
            for (const ReplayTransition& t : f.transitions) {
                w.Byte(t.down ? 1 : 0);
                w.Float(t.x);
                w.Float(t.y);
                w.Double(t.before);
            }
        }
        if ((flags & Controls) != 0) {
            w.Unsigned(f.controls.size());
            w.bytes.insert(w.bytes.end(), f.controls.begin(), f.controls.end());
        }
        if ((flags & NewGameSeconds) != 0)
            w.Float(f.gameSeconds);
        if ((flags & OutsideDraws) != 0)
            w.Unsigned(f.outsideDraws);
        // Widened before subtracting, since the difference of two 32-bit values may not fit 32
        // bits. The trace has no flag: an unchanged place and score cost two zero bytes, which
        // with the flags byte make the three-byte minimum of a frame.
        w.Signed(static_cast<std::int64_t>(f.catcherMilli) - last.catcherMilli);
        w.Signed(static_cast<std::int64_t>(f.score) - last.score);
        lastAudio = f.audioSamples;
        last = f;
    }
}

// Rebuilds each frame from `last` plus what the flags say follows, in the order WriteFrames wrote
// it. One bad value refuses the whole list, because later frames build on earlier ones.
std::vector<ReplayFrame> ReadFrames(Reader& r) {
    const auto count = static_cast<std::size_t>(r.Count(ReplayFile::MaxFrames, "frame count"));
    // Nothing is reserved for the count: the vector grows only with frames really read, each of
    // at least three bytes.
    std::vector<ReplayFrame> frames;
    ReplayFrame last;
    // The sum over the game. It cannot overflow, as each addend is at most MaxOutsideDraws and the
    // sum is checked after each.
    std::uint64_t outsideDraws = 0;
    for (std::size_t i = 0; i < count; ++i) {
        ReplayFrame f;
        const std::uint8_t flags = r.Byte();
        f.seconds = (flags & NewSeconds) != 0
                        ? r.Float("frame time", 0.0f, static_cast<float>(MaxFrameSeconds))
                        : last.seconds;
        f.audioSamples = last.audioSamples;
        if ((flags & NewAudio) != 0) {
            const std::int64_t change = r.Signed();
            if (change < -MaxFrameSamples || change > MaxFrameSamples) {
                throw Refused{"its audio samples are out of range"};
            }
            f.audioSamples += change;
        }
        if (f.audioSamples < 0 || f.audioSamples > MaxFrameSamples) {
            throw Refused{"its audio samples are out of range"};
        }
        f.down = (flags & Down) != 0;
        f.x = last.x;
        f.y = last.y;
        if ((flags & NewPosition) != 0) {
            // Two statements keep x before y, as they were written.
            const std::int64_t dx = r.Signed();
            const std::int64_t dy = r.Signed();
            // Checked before adding, so that the sum cannot overflow.
            if (dx < -0xFFFFFFFFLL || dx > 0xFFFFFFFFLL || dy < -0xFFFFFFFFLL || dy > 0xFFFFFFFFLL) {
                throw Refused{"its finger position is out of range"};
            }
            f.x = BitsFloat(FloatBits(last.x) + dx, "finger position");
            f.y = BitsFloat(FloatBits(last.y) + dy, "finger position");
        }
        if ((flags & Transitions) != 0) {
            // The count is bounded before the loop; each press then takes 17 bytes of input (1 + 4
            // + 4 + 8), so a false count soon runs out of bytes.
            const auto n =
                static_cast<std::size_t>(r.Count(ReplayFile::MaxTransitions, "presses in a frame"));
            for (std::size_t t = 0; t < n; ++t) {
                ReplayTransition tr;
                const std::uint8_t down = r.Byte();
                if (down > 1) {
                    throw Refused{"a press in it is neither down nor up"};
                }
                tr.down = down == 1;
                tr.x = r.Float("press position", -MaxCoordinate, MaxCoordinate);
                tr.y = r.Float("press position", -MaxCoordinate, MaxCoordinate);
                // Zero or negative: a press lies at or before the start of its frame.
                tr.before = r.Double("press time", -MaxFrameSeconds, 0.0);
                f.transitions.push_back(tr);
            }
        }
        if ((flags & Controls) != 0) {
            const auto n = static_cast<std::size_t>(r.Count(ReplayFile::MaxControlBytes, "controls"));
            const std::span<const std::uint8_t> block = r.Take(n);
            f.controls.assign(block.begin(), block.end());
        }
        f.gameSeconds = (flags & NewGameSeconds) != 0
                            ? r.Float("game time", 0.0f, static_cast<float>(MaxFrameSeconds))
                            : last.gameSeconds;
        if ((flags & OutsideDraws) != 0) {
            f.outsideDraws = static_cast<std::uint64_t>(r.Count(MaxOutsideDraws, "draws between frames"));
            outsideDraws += f.outsideDraws;
            if (outsideDraws > MaxOutsideDrawsInAll) {
                throw Refused{"its draws between frames are more than " +
                              std::to_string(MaxOutsideDrawsInAll)};
            }
        }
        // Each change is checked before it is added, so that the sum cannot overflow; the sums
        // are held within MaxCount, so a change may be at most twice that.
        const std::int64_t catcherChange = r.Signed();
        const std::int64_t scoreChange = r.Signed();
        if (catcherChange < -2 * MaxCount || catcherChange > 2 * MaxCount || scoreChange < -2 * MaxCount ||
            scoreChange > 2 * MaxCount) {
            throw Refused{"its trace is out of range"};
        }
        const std::int64_t catcher = static_cast<std::int64_t>(last.catcherMilli) + catcherChange;
        const std::int64_t score = static_cast<std::int64_t>(last.score) + scoreChange;
        if (catcher < -MaxCount || catcher > MaxCount || score < -MaxCount || score > MaxCount) {
            throw Refused{"its trace is out of range"};
        }
        f.catcherMilli = static_cast<std::int32_t>(catcher);
        f.score = static_cast<int>(score);
        // Copied before `f` is moved into the list; the other way round, `last` would be taken
        // from a moved-from frame.
        last = f;
        frames.push_back(std::move(f));
    }
    // The count and the data must agree exactly: too few bytes fail inside the loop, too many
    // here.
    if (!r.AtEnd()) {
        throw Refused{"bytes follow its last frame"};
    }
    return frames;
}

// The header's bytes and the compressed frames, or refused.
struct Parts {
    // Both are views into the bytes given to Split and are valid only while those live.
    std::span<const std::uint8_t> header;
    std::span<const std::uint8_t> frames;
};

// Checks the file's outer form and cuts it in two without reading the header's fields or unpacking
// the frames.
Parts Split(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > ReplayFile::MaxFileBytes) {
        throw Refused{"it is larger than " + std::to_string(ReplayFile::MaxFileBytes) + " bytes"};
    }
    Reader r(bytes);
    // The size is tested first, so memcmp cannot read past the end of a shorter input.
    if (bytes.size() < Magic.size() || std::memcmp(bytes.data(), Magic.data(), Magic.size()) != 0) {
        throw Refused{"it is not a Mellop replay"};
    }
    r.Take(Magic.size());
    const int version = r.Byte() | (r.Byte() << 8);
    // Only an exact match goes on, older versions refused like newer ones, because nothing after
    // this point could be read under another layout.
    if (version != ReplayFile::FormatVersion) {
        throw Refused{"its format version " + std::to_string(version) +
                      " is not one this game reads (it reads " + std::to_string(ReplayFile::FormatVersion) +
                      ")"};
    }
    const auto headerSize = static_cast<std::size_t>(r.Count(64 * 1024, "header size"));
    Parts parts;
    parts.header = r.Take(headerSize);
    // Whatever follows the header, with no size of its own; it may be empty, which is left to the
    // unpacking to judge.
    parts.frames = r.Rest();
    return parts;
}

// The header must fill its slice exactly. The reader sees that slice alone, so a damaged header
// cannot run on into the frames.
ReplayHeader HeaderOf(std::span<const std::uint8_t> bytes) {
    Reader r(bytes);
    ReplayHeader header = ReadHeader(r);
    if (!r.AtEnd()) {
        throw Refused{"bytes follow its header"};
    }
    return header;
}

}  // namespace

// The header is encoded first because its size goes in front of it. A header of 200 bytes has the
// size bytes 0xC8 0x01 and starts at offset 12: eight for the signature, two for the version, two
// for the size. It stays uncompressed so that DecodeHeader can read it alone; `level` affects the
// frames only.
std::vector<std::uint8_t> ReplayFile::Encode(const Replay& replay, int level) {
    Writer header;
    WriteHeader(header, replay.header);
    Writer frames;
    WriteFrames(frames, replay.frames);
    Writer file;
    file.bytes.assign(Magic.begin(), Magic.end());
    file.Byte(static_cast<std::uint8_t>(FormatVersion & 0xFF));
    file.Byte(static_cast<std::uint8_t>(FormatVersion >> 8));
    file.Unsigned(header.bytes.size());
    file.bytes.insert(file.bytes.end(), header.bytes.begin(), header.bytes.end());
    const std::vector<std::uint8_t> packed = Platform::Compression::Compress(frames.bytes, level);
    file.bytes.insert(file.bytes.end(), packed.begin(), packed.end());
    return file.bytes;
}

// Gives a replay with its header and no frames. The frames are not unpacked or checked, so a file
// that passes here can still be refused by Decode.
ReplayRead ReplayFile::DecodeHeader(std::span<const std::uint8_t> bytes) {
    ReplayRead read;
    try {
        const Parts parts = Split(bytes);
        read.replay = Replay{HeaderOf(parts.header), {}};
    } catch (const Refused& refused) {
        read.problem = refused.why;
    }
    return read;
}

ReplayRead ReplayFile::Decode(std::span<const std::uint8_t> bytes) {
    ReplayRead read;
    try {
        const Parts parts = Split(bytes);
        Replay replay{HeaderOf(parts.header), {}};
        std::string why;
        // The unpacked size is capped by MaxFramesBytes, so a small file cannot claim boundless
        // memory. The result must stay alive while the reader below views it.
        const std::optional<std::vector<std::uint8_t>> frames =
            Platform::Compression::Decompress(parts.frames, MaxFramesBytes, why);
        if (!frames) {
            throw Refused{"its frames cannot be unpacked: " + why};
        }
        Reader r(*frames);
        replay.frames = ReadFrames(r);
        // Set as the last step, so a refusal at any point leaves the problem text and no half-read
        // replay.
        read.replay = std::move(replay);
    } catch (const Refused& refused) {
        read.problem = refused.why;
    }
    return read;
}

}  // namespace Mellop::Core
