/*
 * Keeps a window of decoded blocks around a clip's readers in two alternating steps. Plan turns
 * the readers' positions into wanted_, releases the other ready blocks and leaves in target_ the
 * missing block that is needed soonest; DecodeNext then reads the file one block further towards
 * it. decodedTo_ follows the file, which is read forward from frame 0, so a target behind it costs
 * a rewind. Plan has to fill wanted_ and target_ before DecodeNext uses them.
 */
#include "platform/AudioStreamDecoder.h"

#include <algorithm>
#include <utility>

#include "platform/AudioClipWriter.h"
#include "platform/Log.h"

namespace Mellop::Platform {

namespace {

constexpr std::int64_t kBlock = AudioClipStream::kBlockFrames;

// Nobody but the content's cache (or whoever loaded it) and the decoder itself holds the clip: no
// voice plays it, so none of its samples need to stay.
constexpr long kHoldersWithoutVoice = 2;

// The remainder in C++ keeps the sign of the dividend, so a second step brings negatives into
// range: with a count of 10, -1 gives 9 and 23 gives 3. The count must not be 0.
std::int64_t Wrap(std::int64_t value, std::int64_t count) {
    return ((value % count) + count) % count;
}

}  // namespace

AudioStreamDecoder::AudioStreamDecoder(const std::shared_ptr<AudioClip>& clip, SNDFILE* file,
                                       int sourceChannels, std::string path)
    : clip_(clip),
      file_(file),
      sourceChannels_(sourceChannels),
      path_(std::move(path)),
      buffer_(static_cast<std::size_t>(kBlock * sourceChannels)) {}

AudioStreamDecoder::~AudioStreamDecoder() {
    if (file_ != nullptr) {
        sf_close(file_);
    }
}

std::optional<std::int64_t> AudioStreamDecoder::Plan() {
    const std::shared_ptr<AudioClip> clip = clip_.lock();
    if (!clip || clip->failed()) {
        finished_ = true;
        return std::nullopt;
    }
    AudioClipStream& stream = *clip->stream();
    const std::int64_t blocks = stream.blocks();
    if (blocks == 0) {
        return std::nullopt;
    }
    const std::int64_t frames = stream.frames();
    const AudioClipStream::Readers noted = stream.readers();
    const std::int64_t span = std::max(kAheadFrames, stream.demanded());
    // Rounded up, plus one because a reader may stand inside its first block: with 4096-frame
    // blocks, for instance, a span of 65536 gives 16 + 1 = 17. The cap keeps a short clip from
    // being walked round twice.
    const std::int64_t aheadBlocks = std::min(blocks, (span + kBlock - 1) / kBlock + 1);
    std::vector<std::int64_t> readers;
    // With no reader noted nothing is wanted, so every ready block is released below and Plan
    // returns nullopt.
    if (clip.use_count() > kHoldersWithoutVoice) {
        readers = {noted.low, noted.high};
        if (stream.demanded() > 0) {
            readers.push_back(stream.demandedFrom());
        }
    }
    for (std::int64_t& reader : readers) {
        reader = Wrap(reader, frames);
    }
    // Ahead of each reader, and the blocks just behind it: the interpolation reads one frame
    // back, which at a looping voice's start is the clip's last frame.
    wanted_.assign(static_cast<std::size_t>(blocks), false);
    for (const std::int64_t reader : readers) {
        for (std::int64_t d = -kBehindBlocks; d < aheadBlocks; ++d) {
            wanted_[static_cast<std::size_t>(Wrap(reader / kBlock + d, blocks))] = true;
        }
    }
    std::vector<std::int64_t> unneeded;
    for (std::int64_t block = 0; block < blocks; ++block) {
        if (!wanted_[static_cast<std::size_t>(block)] && stream.Ready(block)) {
            unneeded.push_back(block);
        }
    }
    stream.Release(unneeded);

    // The neediest: the reader with the fewest frames left before a missing block ahead of it; a
    // missing block behind a reader comes after everything ahead.
    std::optional<std::int64_t> lead;
    const auto consider = [&](std::int64_t left, std::int64_t block) {
        if (!lead || left < *lead) {
            lead = left;
            target_ = block;
        }
    };
    for (const std::int64_t reader : readers) {
        const std::int64_t first = reader / kBlock;
        for (std::int64_t d = 0; d < aheadBlocks; ++d) {
            const std::int64_t block = Wrap(first + d, blocks);
            if (!stream.Ready(block)) {
                // Frames from the reader to the start of the missing block. With 4096-frame blocks
                // and a reader at 5000, block 3 is 2 x 4096 - 904 = 7288 away; block 1 gives -904,
                // which puts a reader already inside a missing block first.
                consider(d * kBlock - (reader - first * kBlock), block);
                break;
            }
        }
        for (std::int64_t d = 1; d <= kBehindBlocks; ++d) {
            const std::int64_t block = Wrap(first - d, blocks);
            if (!stream.Ready(block)) {
                // Leads ahead stay below span + kBlock, so this one sorts behind them.
                consider(span + d * kBlock, block);
            }
        }
    }
    return lead;
}

void AudioStreamDecoder::DecodeNext() {
    const std::shared_ptr<AudioClip> clip = clip_.lock();
    if (!clip || finished_) {
        finished_ = true;
        return;
    }
    AudioClipStream& stream = *clip->stream();
    // With the file at the start of block 3, target 5 takes three calls (blocks 3, 4 and 5), while
    // target 1 means a rewind and then blocks 0 and 1.
    if (decodedTo_ > target_ * kBlock || decodedTo_ >= stream.frames()) {
        // Back to the start: only a straight read from there gives the samples a whole decode does.
        if (sf_seek(file_, 0, SEEK_SET) != 0) {
            Fail(*clip, "could not be read again from its start");
            return;
        }
        decodedTo_ = 0;
    }
    const std::int64_t block = decodedTo_ / kBlock;
    const std::int64_t count = stream.BlockFrames(block);
    std::int64_t read = 0;
    while (read < count) {
        const sf_count_t got = sf_readf_float(file_, buffer_.data() + read * sourceChannels_, count - read);
        if (got <= 0) {
            break;
        }
        read += got;
    }
    if (read < count) {
        Fail(*clip, sf_error(file_) != SF_ERR_NO_ERROR
                        ? std::string("could not be decoded (") + sf_strerror(file_) + ")"
                        : "ends before its length (" + std::to_string(stream.frames() - decodedTo_ - read) +
                              " samples missing)");
        return;
    }
    decodedTo_ += count;
    // A block that is unwanted, or still ready from an earlier pass, was decoded only to move the
    // file on. MarkReady comes last so that a block counts as ready only once its samples are
    // written.
    if (wanted_[static_cast<std::size_t>(block)] && !stream.Ready(block)) {
        AudioClipWriter::Convert(
            std::span<const float>(buffer_.data(), static_cast<std::size_t>(count * sourceChannels_)),
            sourceChannels_, stream.channels(), stream.BlockData(block));
        stream.MarkReady(block);
    }
}

void AudioStreamDecoder::Fail(AudioClip& clip, const std::string& why) {
    Log::Error("Audio clip " + why + " while streaming: " + path_ + "; it plays silence from here");
    clip.FailStream();
    finished_ = true;
}

// Unlike Fail, this logs nothing, and it leaves a clip that has already failed as it is.
void AudioStreamDecoder::Abandon() {
    if (const std::shared_ptr<AudioClip> clip = clip_.lock(); clip && !clip->failed()) {
        clip->FailStream();
    }
    finished_ = true;
}

}  // namespace Mellop::Platform
