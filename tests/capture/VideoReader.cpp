/*
 * Reads an MP4 back for the capture tests. readVideo opens it with libavformat, opens decoders for
 * its video and audio streams, then sends each packet to its stream's decoder and drains the
 * decoded frames. Video frames are only counted, except the one at index keptFrame, which swscale
 * converts to top-down RGB24. Audio frames append their first channel as floats to the sound. When
 * the packets run out, each open decoder is flushed so the frames it still holds are taken too;
 * tonePower then measures one frequency in sound samples.
 */
#include "VideoReader.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <cmath>
#include <memory>

namespace {

// Pairs a codec context with the index of the stream it decodes. stream is set once the parameters
// are copied, before the codec is opened, and stays -1 if that never happens, so no packet matches
// that decoder. The destructor frees whatever context open allocated.
struct Decoder {
    AVCodecContext* context = nullptr;
    int stream = -1;
    ~Decoder() { avcodec_free_context(&context); }

    bool open(AVFormatContext* format, int index) {
        const AVCodecParameters* parameters = format->streams[index]->codecpar;
        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        context = avcodec_alloc_context3(codec);
        // Fails when libavcodec has no decoder for the stream's codec, or when its parameters
        // cannot be copied.
        if (!codec || !context || avcodec_parameters_to_context(context, parameters) < 0) return false;
        stream = index;
        return avcodec_open2(context, codec, nullptr) >= 0;
    }
};

// Converts one decoded frame to RGB24 at its own size, with bicubic filtering, accurate rounding
// and full chroma interpolation, into contents.keptRgb.
void keepRgb(const AVFrame* frame, VideoContents& contents) {
    SwsContext* toRgb = sws_getContext(frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                       frame->width, frame->height, AV_PIX_FMT_RGB24,
                                       SWS_BICUBIC | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT, nullptr, nullptr, nullptr);
    // The matrix follows the frame's declared colour space: BT.709 when it says so, the library
    // default otherwise.
    const int* matrix = sws_getCoefficients(frame->colorspace == AVCOL_SPC_BT709 ? SWS_CS_ITU709 : SWS_CS_DEFAULT);
    // The source is full range when the frame says JPEG range and limited otherwise; the output is
    // full range. Brightness is 0, and contrast and saturation are 1 << 16, which is 1.0 in 16.16
    // fixed point.
    sws_setColorspaceDetails(toRgb, matrix, frame->color_range == AVCOL_RANGE_JPEG, matrix, 1, 0, 1 << 16, 1 << 16);
    contents.keptRgb.resize(static_cast<size_t>(frame->width) * frame->height * 3);
    uint8_t* planes[1] = {contents.keptRgb.data()};
    // One packed plane with no row padding, so a 16-pixel-wide frame has rows of 48 bytes.
    const int strides[1] = {frame->width * 3};
    sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, planes, strides);
    sws_freeContext(toRgb);
}

// Takes every frame the decoder has ready.
void receive(Decoder& decoder, AVFrame* frame, bool video, int64_t keptFrame, VideoContents& contents) {
    // avcodec_receive_frame returns a negative code once the decoder needs more input or is
    // drained, which ends the loop.
    while (avcodec_receive_frame(decoder.context, frame) >= 0) {
        if (video) {
            // decodedFrames counts frames in the order the decoder gives them out, so keptFrame 0
            // is the first one out.
            if (contents.decodedFrames == keptFrame) keepRgb(frame, contents);
            ++contents.decodedFrames;
        } else {
            // Only channel 0 is kept. In planar float it is the whole first plane; in packed float
            // it is every nb_channels-th sample, so 0, 2, 4 in stereo. Other sample formats add
            // nothing.
            const float* first = reinterpret_cast<const float*>(frame->extended_data[0]);
            if (frame->format == AV_SAMPLE_FMT_FLTP) {
                contents.sound.insert(contents.sound.end(), first, first + frame->nb_samples);
            } else if (frame->format == AV_SAMPLE_FMT_FLT) {
                for (int i = 0; i < frame->nb_samples; ++i) {
                    contents.sound.push_back(first[i * frame->ch_layout.nb_channels]);
                }
            }
        }
        // Unreferenced before the next receive reuses the same frame.
        av_frame_unref(frame);
    }
}

}  // namespace

VideoContents readVideo(const std::string& path, int64_t keptFrame) {
    VideoContents contents;
    AVFormatContext* format = nullptr;
    // On every early return, opened stays false and failure says why.
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0) {
        contents.failure = "libavformat cannot open " + path;
        return contents;
    }
    // Holds the address of format, so avformat_close_input runs on every return from here on.
    const std::unique_ptr<AVFormatContext*, void (*)(AVFormatContext**)> closer(&format, avformat_close_input);
    if (avformat_find_stream_info(format, nullptr) < 0) {
        contents.failure = "no stream information in " + path;
        return contents;
    }
    contents.formatName = format->iformat->name;
    // major_brand is present only when the container stores it; otherwise majorBrand stays empty.
    if (const AVDictionaryEntry* brand = av_dict_get(format->metadata, "major_brand", nullptr, 0)) {
        contents.majorBrand = brand->value;
    }
    Decoder video;
    Decoder audio;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* stream = format->streams[i];
        if (stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO) {
            ++contents.videoStreams;
            // A stream whose decoder cannot be opened is still counted, but adds no size, rate or
            // length.
            if (!video.open(format, static_cast<int>(i))) continue;
            contents.width = stream->codecpar->width;
            contents.height = stream->codecpar->height;
            contents.rateNumerator = stream->avg_frame_rate.num;
            contents.rateDenominator = stream->avg_frame_rate.den;
            // The duration in time-base units times the time base gives seconds, so 30720 units at
            // 1/15360 is 2 s.
            contents.videoSeconds = stream->duration * av_q2d(stream->time_base);
        } else if (stream->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) {
            ++contents.audioStreams;
            if (!audio.open(format, static_cast<int>(i))) continue;
            contents.sampleRate = stream->codecpar->sample_rate;
            contents.channels = stream->codecpar->ch_layout.nb_channels;
            // Rescales the duration from the stream's time base to samples, so 2000 units at
            // 1/1000 become 88200 at 44100 Hz.
            contents.soundSamples =
                av_rescale_q(stream->duration, stream->time_base, AVRational{1, contents.sampleRate});
        }
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    while (av_read_frame(format, packet) >= 0) {
        // Packets of any other stream, or of a stream no decoder was set for, are skipped.
        Decoder* decoder = packet->stream_index == video.stream   ? &video
                           : packet->stream_index == audio.stream ? &audio
                                                                  : nullptr;
        if (decoder && avcodec_send_packet(decoder->context, packet) >= 0) {
            receive(*decoder, frame, decoder == &video, keptFrame, contents);
        }
        av_packet_unref(packet);
    }
    for (Decoder* decoder : {&video, &audio}) {
        if (!decoder->context) continue;
        // A null packet switches the decoder to draining, so the receive that follows collects the
        // frames it still holds.
        avcodec_send_packet(decoder->context, nullptr);
        receive(*decoder, frame, decoder == &video, keptFrame, contents);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    // Set even when no stream could be decoded; the stream counts tell those cases apart.
    contents.opened = true;
    return contents;
}

double tonePower(const std::vector<float>& samples, size_t first, size_t count, double frequency, int rate) {
    const double pi = 3.14159265358979323846;
    // With 440 Hz at 44100 Hz, the coefficient is 2cos(2π·440/44100), about 1.996.
    const double coefficient = 2 * std::cos(2 * pi * frequency / rate);
    double previous = 0;
    double beforePrevious = 0;
    // Runs the Goertzel recurrence s = x + c*s1 - s2 from first over count samples, stopping early
    // at the end of samples.
    for (size_t i = first; i < first + count && i < samples.size(); ++i) {
        const double current = samples[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // s1² + s2² - c*s1*s2 is the squared magnitude at the frequency after the last sample.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // Dividing by count squared gives the A * A / 4 scale. A window cut short by the end of
    // samples is still divided by the full count, so it gives a smaller value.
    return power / (double(count) * double(count));
}
