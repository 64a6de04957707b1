/*
 * Turns stereo float samples into Ogg pages: libvorbis cuts them into blocks and compresses those
 * into packets, libogg gathers the packets into pages, and the pages go to the stream the caller
 * passes. Call Headers once, then Samples as often as needed, then End once, because all three
 * advance the same encoder and page state.
 */
#include "VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace Mellop::Render {

namespace {

// Samples fills exactly buffer[0] and buffer[1], so this count and that code must change together.
constexpr int kChannels = 2;

}  // namespace

VorbisEncoder::VorbisEncoder(int sampleRate, double quality, std::string path) : path_(std::move(path)) {
    vorbis_info_init(&info_);
    if (vorbis_encode_init_vbr(&info_, kChannels, sampleRate, static_cast<float>(quality)) != 0) {
        // The destructor does not run when a constructor throws, so the info is released here;
        // nothing else is set up yet.
        vorbis_info_clear(&info_);
        throw std::runtime_error("cannot write " + path_ + ": Vorbis refuses " + std::to_string(sampleRate) +
                                 " Hz at quality " + std::to_string(quality));
    }
    vorbis_comment_init(&comment_);
    vorbis_analysis_init(&dsp_, &info_);
    vorbis_block_init(&dsp_, &block_);
    ogg_stream_init(&stream_, kSerialNumber);
}

VorbisEncoder::~VorbisEncoder() {
    // Teardown reverses the set-up order, as the block refers to the dsp state and that to the
    // info.
    ogg_stream_clear(&stream_);
    vorbis_block_clear(&block_);
    vorbis_dsp_clear(&dsp_);
    vorbis_comment_clear(&comment_);
    vorbis_info_clear(&info_);
}

void VorbisEncoder::Headers(std::ostream& out) {
    ogg_packet identification;
    ogg_packet comments;
    ogg_packet codebooks;
    vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
    ogg_stream_packetin(&stream_, &identification);
    ogg_stream_packetin(&stream_, &comments);
    ogg_stream_packetin(&stream_, &codebooks);
    ogg_page page;
    // Flushing forces out pages that are not yet full, so no audio packet can share a page with
    // the headers.
    while (ogg_stream_flush(&stream_, &page) != 0) {
        WritePage(page, out);
    }
}

void VorbisEncoder::Samples(std::span<const float> left, std::span<const float> right, std::ostream& out) {
    if (left.size() != right.size()) {
        throw std::invalid_argument("VorbisEncoder::Samples: the two sides differ in length");
    }
    if (left.empty()) {
        return;  // no samples written would end the stream
    }
    float** buffer = vorbis_analysis_buffer(&dsp_, static_cast<int>(left.size()));
    std::copy(left.begin(), left.end(), buffer[0]);
    std::copy(right.begin(), right.end(), buffer[1]);
    vorbis_analysis_wrote(&dsp_, static_cast<int>(left.size()));
    Drain(out);
}

void VorbisEncoder::End(std::ostream& out) {
    // A count of zero tells libvorbis that the input is over, which releases the last blocks to
    // Drain.
    vorbis_analysis_wrote(&dsp_, 0);
    Drain(out);
    ogg_page page;
    while (ogg_stream_flush(&stream_, &page) != 0) {
        WritePage(page, out);
    }
}

void VorbisEncoder::Drain(std::ostream& out) {
    ogg_packet packet;
    ogg_page page;
    while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
        if (vorbis_analysis(&block_, nullptr) != 0 || vorbis_bitrate_addblock(&block_) != 0) {
            throw std::runtime_error("cannot write " + path_ + ": the Vorbis encoder failed");
        }
        while (vorbis_bitrate_flushpacket(&dsp_, &packet) == 1) {
            ogg_stream_packetin(&stream_, &packet);
            // Gives out a page only once enough data has gathered; the rest waits in stream_ for
            // later packets or the flush in End.
            while (ogg_stream_pageout(&stream_, &page) != 0) {
                WritePage(page, out);
            }
        }
    }
}

void VorbisEncoder::WritePage(const ogg_page& page, std::ostream& out) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

}  // namespace Mellop::Render
