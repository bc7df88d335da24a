#include "VideoEncoder.h"

#include "SecondsSince.h"
#include "VideoContainer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace {

// x264's speed against size: "veryfast" keeps encoding behind drawing on a small machine;
// the quality is set by the rate factor, so a slower preset would only make the file
// smaller.
const char* const x264Preset = "veryfast";
const int64_t soundBitRate = 192000;

// Asked by FFmpeg while it writes and moves the file's data: a give-up turns its wait into
// an error.
int shouldGiveUp(void* encoder) {
    return static_cast<const VideoEncoder*>(encoder)->givingUp() ? 1 : 0;
}

std::string errorText(int error) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(error, text, sizeof text);
    return text;
}

}  // namespace

VideoEncoder::VideoEncoder(const std::string& target, bool overwrite, int width, int height, const CaptureRange& range,
                           const SoundSegment& sound, int crf)
    : file(target, overwrite), width(width), height(height), range(range), sound(sound), crf(crf) {}

VideoEncoder::~VideoEncoder() {
    close();
}

bool VideoEncoder::fail(const std::string& what, int error) {
    failureText = what + (error < 0 ? ": " + errorText(error) : "");
    return false;
}

bool VideoEncoder::open() {
    // FFmpeg reports every encoder's settings and statistics on standard error; the
    // capture says what matters itself, so only FFmpeg's errors are let through.
    av_log_set_level(AV_LOG_ERROR);
    if (width % 2 != 0 || height % 2 != 0) {
        failureText = "H.264 in yuv420p needs an even width and height, not " + std::to_string(width) + "x" +
                      std::to_string(height) + "; give --size";
        return false;
    }
    VideoContainer container{};
    if (!videoContainerFor(file.targetPath(), container, failureText)) return false;
    if (!file.open()) {
        failureText = file.failure();
        return false;
    }
    int result = avformat_alloc_output_context2(&format, nullptr, container.muxer, file.writingPath().c_str());
    if (result < 0) return fail(std::string("FFmpeg cannot write ") + container.name, result);
    if (!openVideo() || !openSound()) return false;
    packet = av_packet_alloc();
    if (!packet) return fail("out of memory", 0);

    format->interrupt_callback = AVIOInterruptCB{shouldGiveUp, this};
    result = avio_open2(&format->pb, file.writingPath().c_str(), AVIO_FLAG_WRITE, &format->interrupt_callback, nullptr);
    if (result < 0) return fail("cannot write " + file.targetPath(), result);
    AVDictionary* muxing = nullptr;
    if (container.movieAtoms) {
        // The index goes to the front when the file is complete, so the video can play
        // while it is still being downloaded. A stream cannot be gone back over: it gets
        // an index per fragment instead.
        av_dict_set(&muxing, "movflags", file.isStream() ? "+frag_keyframe+empty_moov+default_base_moof" : "+faststart",
                    0);
        // Edit lists, which cut the AAC encoder's priming and padding, count in the movie's
        // time scale (milliseconds by default): counted in samples, the sound's length is
        // exact.
        av_dict_set_int(&muxing, "movie_timescale", sound.rate(), 0);
    }
    result = avformat_write_header(format, &muxing);
    av_dict_free(&muxing);
    if (result < 0) return fail("cannot write " + file.targetPath(), result);
    return true;
}

bool VideoEncoder::openVideo() {
    const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
    if (!codec) codec = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!codec) return fail("this FFmpeg has no H.264 encoder", 0);
    videoStream = avformat_new_stream(format, nullptr);
    video = avcodec_alloc_context3(codec);
    picture = av_frame_alloc();
    if (!videoStream || !video || !picture) return fail("out of memory", 0);

    video->width = width;
    video->height = height;
    video->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick per frame: frame n has the time stamp n, so the rate stays an exact fraction.
    video->time_base = AVRational{static_cast<int>(range.rate.denominator), static_cast<int>(range.rate.numerator)};
    video->framerate = AVRational{static_cast<int>(range.rate.numerator), static_cast<int>(range.rate.denominator)};
    // The frames are sRGB pictures, converted with the BT.709 matrix to video range: said
    // so in the file, so that players convert them back the same way.
    video->color_primaries = AVCOL_PRI_BT709;
    video->color_trc = AVCOL_TRC_BT709;
    video->colorspace = AVCOL_SPC_BT709;
    video->color_range = AVCOL_RANGE_MPEG;
    if (format->oformat->flags & AVFMT_GLOBALHEADER) video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    AVDictionary* settings = nullptr;
    av_dict_set_int(&settings, "crf", crf, 0);
    av_dict_set(&settings, "preset", x264Preset, 0);
    const int result = avcodec_open2(video, codec, &settings);
    av_dict_free(&settings);
    if (result < 0) return fail("cannot start the H.264 encoder", result);
    avcodec_parameters_from_context(videoStream->codecpar, video);
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;

    picture->format = video->pix_fmt;
    picture->width = width;
    picture->height = height;
    if (av_frame_get_buffer(picture, 0) < 0) return fail("out of memory", 0);
    toYuv = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                           SWS_BICUBIC | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (!toYuv) return fail("cannot convert RGBA to yuv420p", 0);
    const int* bt709 = sws_getCoefficients(SWS_CS_ITU709);
    // Full-range RGB in, video-range YUV out.
    sws_setColorspaceDetails(toYuv, bt709, 1, bt709, 0, 0, 1 << 16, 1 << 16);
    return true;
}

bool VideoEncoder::openSound() {
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    if (!codec) return fail("this FFmpeg has no AAC encoder", 0);
    audioStream = avformat_new_stream(format, nullptr);
    audio = avcodec_alloc_context3(codec);
    soundFrame = av_frame_alloc();
    if (!audioStream || !audio || !soundFrame) return fail("out of memory", 0);

    audio->sample_fmt = AV_SAMPLE_FMT_FLTP;
    audio->sample_rate = sound.rate();
    av_channel_layout_default(&audio->ch_layout, sound.channels());
    audio->bit_rate = soundBitRate;
    audio->time_base = AVRational{1, sound.rate()};
    if (format->oformat->flags & AVFMT_GLOBALHEADER) audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(audio, codec, nullptr);
    if (result < 0) return fail("cannot start the AAC encoder", result);
    avcodec_parameters_from_context(audioStream->codecpar, audio);
    audioStream->time_base = audio->time_base;

    soundFrame->format = audio->sample_fmt;
    soundFrame->sample_rate = audio->sample_rate;
    soundFrame->nb_samples = audio->frame_size;
    av_channel_layout_copy(&soundFrame->ch_layout, &audio->ch_layout);
    if (av_frame_get_buffer(soundFrame, 0) < 0) return fail("out of memory", 0);
    soundChunk.resize(static_cast<size_t>(audio->frame_size) * sound.channels());

    // The song is 16-bit interleaved; the encoder takes one float plane per channel.
    result = swr_alloc_set_opts2(&toPlanar, &audio->ch_layout, AV_SAMPLE_FMT_FLTP, sound.rate(), &audio->ch_layout,
                                 AV_SAMPLE_FMT_S16, sound.rate(), 0, nullptr);
    if (result < 0 || swr_init(toPlanar) < 0) return fail("cannot convert the song's samples", result);
    return true;
}

bool VideoEncoder::writeFrame(const unsigned char* rgba) {
    if (!failureText.empty()) return false;
    const auto converting = std::chrono::steady_clock::now();
    int result = av_frame_make_writable(picture);
    if (result < 0) return fail("out of memory", result);
    // From the top row down, which is the last row in memory: a negative stride turns the
    // picture upright while converting.
    const int rowBytes = width * 4;
    const uint8_t* topRow[1] = {rgba + static_cast<size_t>(height - 1) * rowBytes};
    const int stride[1] = {-rowBytes};
    sws_scale(toYuv, topRow, stride, 0, height, picture->data, picture->linesize);
    picture->pts = frames;
    convertTime += secondsSince(converting);

    const auto encoding = std::chrono::steady_clock::now();
    if (!encode(video, videoStream, picture)) return false;
    ++frames;
    const bool soundWritten = encodeSoundUpTo(range.sampleAt(frames) - range.sampleAt(0), false);
    encodeTime += secondsSince(encoding);
    return soundWritten;
}

bool VideoEncoder::encodeSoundUpTo(int64_t endSample, bool last) {
    const int64_t frameSize = audio->frame_size;
    while (soundSent < endSample && (last || endSample - soundSent >= frameSize)) {
        if (givingUp()) return fail("interrupted while writing " + file.targetPath(), 0);
        const int count = static_cast<int>(std::min(frameSize, endSample - soundSent));
        int result = av_frame_make_writable(soundFrame);
        if (result < 0) return fail("out of memory", result);
        sound.copy(soundSent, count, soundChunk.data());
        const uint8_t* interleaved[1] = {reinterpret_cast<const uint8_t*>(soundChunk.data())};
        result = swr_convert(toPlanar, soundFrame->data, count, interleaved, count);
        if (result < 0) return fail("cannot convert the song's samples", result);
        soundFrame->nb_samples = count;
        soundFrame->pts = soundSent;
        if (!encode(audio, audioStream, soundFrame)) return false;
        soundSent += count;
    }
    return true;
}

bool VideoEncoder::encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame) {
    int result = avcodec_send_frame(codec, frame);
    if (result < 0) return fail("cannot encode " + file.targetPath(), result);
    while (true) {
        result = avcodec_receive_packet(codec, packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return fail("cannot encode " + file.targetPath(), result);
        // A video frame lasts one tick; said explicitly so the last frame counts fully.
        if (codec == video && packet->duration == 0) packet->duration = 1;
        av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
        packet->stream_index = stream->index;
        result = av_interleaved_write_frame(format, packet);
        if (result < 0) return fail("cannot write " + file.targetPath(), result);
    }
}

bool VideoEncoder::finish(const std::function<bool()>& giveUp) {
    if (!failureText.empty()) return false;
    stopAsked = giveUp;
    const int64_t soundLength = range.sampleAt(frames) - range.sampleAt(0);
    if (!encodeSoundUpTo(soundLength, true)) return false;
    if (!encode(video, videoStream, nullptr) || !encode(audio, audioStream, nullptr)) return false;
    int result = av_write_trailer(format);
    if (givingUp()) return fail("interrupted while writing " + file.targetPath(), 0);
    if (result < 0) return fail("cannot write " + file.targetPath(), result);
    // A stream has no size to ask for afterwards: its bytes are counted as they go.
    const int64_t streamed = avio_tell(format->pb);
    result = avio_closep(&format->pb);
    if (result < 0) return fail("cannot write " + file.targetPath(), result);
    if (!file.commit()) {
        failureText = file.failure();
        return false;
    }
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(file.targetPath(), error);
    bytes = file.isStream() || error ? static_cast<uint64_t>(std::max<int64_t>(streamed, 0)) : size;
    return true;
}

void VideoEncoder::close() {
    if (format && format->pb) avio_closep(&format->pb);
    avformat_free_context(format);
    format = nullptr;
    avcodec_free_context(&video);
    avcodec_free_context(&audio);
    av_frame_free(&picture);
    av_frame_free(&soundFrame);
    av_packet_free(&packet);
    sws_freeContext(toYuv);
    toYuv = nullptr;
    swr_free(&toPlanar);
}
