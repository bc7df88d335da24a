#include "CSoundStream.h"

#include "SoundError.h"

#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <new>
#include <sys/stat.h>

static const int DECODE_CHUNK_FRAMES = 4096;
// A header may claim any length; memory is reserved up front for at most this much.
static const int64_t MAX_RESERVED_SECONDS = 60 * 60;

// Moves what the converter holds to the end of `samples`.
static bool drainConverter(SDL_AudioStream* converter, std::vector<int16_t>& samples)
{
    int available = SDL_AudioStreamAvailable(converter);
    while (available > 0) {
        size_t end = samples.size();
        samples.resize(end + available / sizeof(int16_t));
        int got = SDL_AudioStreamGet(converter, samples.data() + end, available);
        if (got < 0) {
            return false;
        }
        samples.resize(end + got / sizeof(int16_t));
        available = SDL_AudioStreamAvailable(converter);
    }
    return true;
}

static int decodeOpenFile(SNDFILE* file, const SF_INFO& info, int rate, int channels, CSoundStream& stream)
{
    // Float in, 16-bit out: SDL clips overshooting decoders (MP3, Vorbis) instead of
    // letting them wrap, and converts the rate and the channels on the way.
    SDL_AudioStream* converter = SDL_NewAudioStream(AUDIO_F32SYS, info.channels, info.samplerate,
                                                    AUDIO_S16SYS, channels, rate);
    if (!converter) {
        return SOUND_FILE_LOAD;
    }
    int result = SOUND_OK;
    try {
        if (info.frames > 0 && info.frames < SF_COUNT_MAX) {
            int64_t expected = info.frames * rate / info.samplerate + 1;
            expected = std::min(expected, MAX_RESERVED_SECONDS * rate);
            stream.samples.reserve(size_t(expected) * channels);
        }
        std::vector<float> chunk(size_t(DECODE_CHUNK_FRAMES) * info.channels);
        for (;;) {
            sf_count_t got = sf_readf_float(file, chunk.data(), DECODE_CHUNK_FRAMES);
            if (got <= 0) {
                break;
            }
            if (SDL_AudioStreamPut(converter, chunk.data(), int(got * info.channels * sizeof(float))) < 0
                || !drainConverter(converter, stream.samples)) {
                result = SOUND_FILE_LOAD;
                break;
            }
        }
        if (result == SOUND_OK && (SDL_AudioStreamFlush(converter) < 0 || !drainConverter(converter, stream.samples))) {
            result = SOUND_FILE_LOAD;
        }
        // A header that promised more than the file holds leaves spare room behind.
        if (stream.samples.capacity() > stream.samples.size() + stream.samples.size() / 8) {
            stream.samples.shrink_to_fit();
        }
    } catch (const std::bad_alloc&) {
        result = SOUND_NO_MEMORY;
    }
    SDL_FreeAudioStream(converter);
    return result;
}

int decodeSong(const std::string& path, int rate, int channels, CSoundStream& stream)
{
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return SOUND_FILE_NOT_FOUND;
    }
    SF_INFO info = {};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        return sf_error(nullptr) == SF_ERR_SYSTEM ? SOUND_FILE_LOAD : SOUND_UNKNOWN_FORMAT;
    }
    int result = SOUND_UNKNOWN_FORMAT;
    if (info.channels > 0 && info.samplerate > 0) {
        stream.samples.clear();
        stream.rate = rate;
        stream.channels = channels;
        stream.startFrame = 0;
        stream.playing = false;
        result = decodeOpenFile(file, info, rate, channels, stream);
    }
    sf_close(file);
    if (result != SOUND_OK) {
        std::vector<int16_t>().swap(stream.samples);
    }
    return result;
}

int64_t framesToMs(int64_t frame, int rate)
{
    return frame * 1000 / rate;
}

int64_t msToFrames(int64_t ms, int rate)
{
    return (ms * rate + 999) / 1000;
}
