#include "CSoundStream.h"

#include "RegularFile.h"
#include "SoundError.h"

#include <SDL.h>
#include <sndfile.h>

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <new>

static const int decodeChunkFrames = 4096;
// The song is held whole in memory, about 10 MB a minute: an hour is far beyond any demo's
// soundtrack and is the longest taken.
static const int64_t longestSongSeconds = 60 * 60;
// Telephone speech is sampled at 8 kHz and studio masters at up to 384 kHz; a rate outside
// these is a damaged or made-up header (1 Hz would be resampled into gigabytes).
static const int lowestSongRate = 8000;
static const int highestSongRate = 384000;
// A WAV file counts its bytes in 32 bits and compressed songs are far smaller: no song
// file is larger.
static const int64_t largestSongFileBytes = int64_t(1) << 32;
// 7.1 surround is the most channels a song is mixed for; the converter cannot take more.
static const int mostSongChannels = 8;
// The densest compressed song (silence in FLAC or Vorbis) packs a few hundred frames into a
// byte; a header claiming more than this many frames for each byte of the file is not
// trusted with memory before they decode.
static const int64_t mostFramesReservedPerByte = 512;

// Moves what the converter holds to the end of `samples`.
static bool drainConverter(SDL_AudioStream* converter, std::vector<int16_t>& samples) {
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

// Converts `count` float samples and appends the result to `samples`.
static bool convert(SDL_AudioStream* converter, const float* input, int64_t count, std::vector<int16_t>& samples) {
    return SDL_AudioStreamPut(converter, input, int(count * sizeof(float))) == 0 && drainConverter(converter, samples);
}

static int decodeOpenFile(SNDFILE* file, const SF_INFO& info, int64_t fileBytes, int rate, int channels,
                          CSoundStream& stream) {
    // Float in, 16-bit out: SDL clips overshooting decoders (MP3, Vorbis) instead of
    // letting them wrap, and converts the rate and the channels on the way.
    SDL_AudioStream* converter =
        SDL_NewAudioStream(AUDIO_F32SYS, info.channels, info.samplerate, AUDIO_S16SYS, channels, rate);
    if (!converter) {
        return SOUND_FILE_LOAD;
    }
    int result = SOUND_OK;
    const int64_t longestFrames = longestSongSeconds * info.samplerate;
    try {
        const int64_t claimedFrames = std::min<int64_t>(info.frames, fileBytes * mostFramesReservedPerByte);
        if (claimedFrames > 0 && claimedFrames <= longestFrames) {
            // Room for the silence pushed through at the end too, so the vector never
            // doubles on a long song.
            int64_t expected = (claimedFrames + decodeChunkFrames) * rate / info.samplerate + 16;
            stream.samples.reserve(size_t(expected) * channels);
        }
        std::vector<float> chunk(size_t(decodeChunkFrames) * info.channels);
        int64_t framesRead = 0;
        for (;;) {
            sf_count_t got = sf_readf_float(file, chunk.data(), decodeChunkFrames);
            if (got <= 0) {
                break;
            }
            framesRead += got;
            if (framesRead > longestFrames) {
                // More than the header said, and more than any song.
                result = SOUND_NO_MEMORY;
                break;
            }
            if (!convert(converter, chunk.data(), got * info.channels, stream.samples)) {
                result = SOUND_FILE_LOAD;
                break;
            }
        }
        // SDL's resampler keeps the last few milliseconds back even when flushed: push
        // silence through, then cut the song to its true length.
        std::fill(chunk.begin(), chunk.end(), 0.0f);
        if (result == SOUND_OK && (!convert(converter, chunk.data(), int64_t(chunk.size()), stream.samples) ||
                                   SDL_AudioStreamFlush(converter) < 0 || !drainConverter(converter, stream.samples))) {
            result = SOUND_FILE_LOAD;
        }
        int64_t songFrames = (framesRead * rate + info.samplerate / 2) / info.samplerate;
        if (songFrames == 0) {
            // Nothing decoded (a header and no data), or less than one frame at the mixing
            // rate: no song to play or to time a demo by.
            result = SOUND_FILE_LOAD;
        }
        if (int64_t(stream.samples.size()) > songFrames * channels) {
            stream.samples.resize(size_t(songFrames) * channels);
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

int decodeSong(const std::string& path, int rate, int channels, CSoundStream& stream) {
    struct stat status;
    if (stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? SOUND_FILE_NOT_FOUND : SOUND_FILE_LOAD;
    }
    // Regular files only: a named pipe would block "Loading song" for ever, a device
    // never ends.
    FileRead opened = FileRead::Read;
    int descriptor = openRegularFile(path, opened);
    if (descriptor < 0) {
        return opened == FileRead::NotRegular ? SOUND_UNKNOWN_FORMAT : SOUND_FILE_LOAD;
    }
    if (fstat(descriptor, &status) != 0 || status.st_size > largestSongFileBytes) {
        close(descriptor);
        return SOUND_FILE_LOAD;
    }
    SF_INFO info = {};
    // libsndfile closes the descriptor with the file, or at once when it cannot open it.
    SNDFILE* file = sf_open_fd(descriptor, SFM_READ, &info, SF_TRUE);
    if (!file) {
        return sf_error(nullptr) == SF_ERR_SYSTEM ? SOUND_FILE_LOAD : SOUND_UNKNOWN_FORMAT;
    }
    int result = SOUND_UNKNOWN_FORMAT;
    if (info.channels > 0 && info.samplerate > 0) {
        if (info.samplerate < lowestSongRate || info.samplerate > highestSongRate || info.channels > mostSongChannels) {
            result = SOUND_FILE_LOAD;
        } else if (info.frames != SF_COUNT_MAX && info.frames > longestSongSeconds * info.samplerate) {
            // A length the file does not know (SF_COUNT_MAX) is checked while decoding.
            result = SOUND_NO_MEMORY;
        } else {
            stream.samples.clear();
            stream.rate = rate;
            stream.channels = channels;
            stream.startFrame = 0;
            stream.playing = false;
            result = decodeOpenFile(file, info, status.st_size, rate, channels, stream);
        }
    }
    sf_close(file);
    if (result != SOUND_OK) {
        std::vector<int16_t>().swap(stream.samples);
    }
    return result;
}

int64_t framesToMs(int64_t frame, int rate) {
    return frame * 1000 / rate;
}

int64_t msToFrames(int64_t ms, int rate) {
    return (ms * rate + 999) / 1000;
}
