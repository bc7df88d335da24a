/*
 * Encodes a StereoBuffer to Ogg Vorbis with libsndfile, using virtual I/O into a MemoryFile. It
 * then rewrites every Ogg page's serial number and checksum to fixed values, and only after that
 * writes the bytes to disk. The encoder must be closed before stamping, because sf_close flushes
 * the last pages into memory.
 */
#include "OggVorbisFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include <sndfile.h>

#include "DemoPlan.h"

namespace {

// libsndfile encodes into this byte buffer, so the pages can be fixed before the file is written.
struct MemoryFile {
    std::vector<unsigned char> bytes;
    // The read/write cursor can point past the end after a seek; read then finds nothing left, and
    // write grows the buffer to reach it.
    sf_count_t position = 0;

    static sf_count_t length(void* self) {
        return static_cast<sf_count_t>(static_cast<MemoryFile*>(self)->bytes.size());
    }
    static sf_count_t seek(sf_count_t offset, int whence, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        const sf_count_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? length(self) : 0;
        // Seeks are clamped at 0 but not at the end of the data.
        file.position = std::max<sf_count_t>(0, base + offset);
        return file.position;
    }
    static sf_count_t read(void* data, sf_count_t count, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        const sf_count_t available = std::max<sf_count_t>(0, length(self) - file.position);
        const sf_count_t taken = std::min(count, available);
        std::copy_n(file.bytes.begin() + file.position, taken, static_cast<unsigned char*>(data));
        file.position += taken;
        return taken;
    }
    static sf_count_t write(const void* data, sf_count_t count, void* self) {
        MemoryFile& file = *static_cast<MemoryFile*>(self);
        // Growing with resize zero-fills any gap between the old end and the write position.
        if (file.position + count > length(self)) file.bytes.resize(static_cast<size_t>(file.position + count));
        std::copy_n(static_cast<const unsigned char*>(data), count, file.bytes.begin() + file.position);
        file.position += count;
        return count;
    }
    static sf_count_t tell(void* self) { return static_cast<MemoryFile*>(self)->position; }
};

uint32_t oggChecksum(const unsigned char* page, size_t size) {
    uint32_t checksum = 0;
    for (size_t i = 0; i < size; ++i) {
        checksum ^= static_cast<uint32_t>(page[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            checksum = checksum & 0x80000000u ? (checksum << 1) ^ 0x04c11db7u : checksum << 1;
    }
    return checksum;
}

// libsndfile gives every Ogg stream a random serial number; a fixed one makes the same song
// the same file on every run. Each page carries the serial and a checksum over itself.
bool stampSerialNumber(std::vector<unsigned char>& ogg, uint32_t serial) {
    size_t page = 0;
    // Walks the pages by their headers: 27 fixed bytes with the segment count at byte 26, then
    // that many lacing bytes, then a body whose size is their sum.
    while (page + 27 <= ogg.size()) {
        if (!std::equal(ogg.begin() + page, ogg.begin() + page + 4, "OggS")) return false;
        const size_t segments = ogg[page + 26];
        if (page + 27 + segments > ogg.size()) return false;
        size_t size = 27 + segments;
        for (size_t i = 0; i < segments; ++i) size += ogg[page + 27 + i];
        if (page + size > ogg.size()) return false;
        // Writes the serial little-endian at bytes 14..17 and zeroes the checksum field at 22..25,
        // which must be zero while the checksum is computed.
        for (int i = 0; i < 4; ++i) {
            ogg[page + 14 + i] = static_cast<unsigned char>(serial >> (8 * i));
            ogg[page + 22 + i] = 0;
        }
        const uint32_t checksum = oggChecksum(&ogg[page], size);
        for (int i = 0; i < 4; ++i) ogg[page + 22 + i] = static_cast<unsigned char>(checksum >> (8 * i));
        page += size;
    }
    // True only if the last page ends exactly at the end of the buffer; trailing bytes or a broken
    // header give false, and an empty buffer gives true.
    return page == ogg.size();
}

}  // namespace

bool writeOggVorbis(const StereoBuffer& song, const std::string& path) {
    MemoryFile memory;
    SF_VIRTUAL_IO io{MemoryFile::length, MemoryFile::seek, MemoryFile::read, MemoryFile::write, MemoryFile::tell};
    SF_INFO info{};
    info.samplerate = plan::sampleRate;
    info.channels = 2;
    info.format = SF_FORMAT_OGG | SF_FORMAT_VORBIS;
    SNDFILE* file = sf_open_virtual(&io, SFM_WRITE, &info, &memory);
    if (!file) return false;
    // High quality keeps the hats' air above 15 kHz, which the top spectrum bands watch.
    double quality = 0.8;
    sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
    // Small blocks: the Vorbis encoder keeps a whole block on the stack.
    constexpr size_t blockFrames = 4096;
    std::vector<float> interleaved(blockFrames * 2);
    sf_count_t written = 0;
    for (size_t first = 0; first < song.frames(); first += blockFrames) {
        // The last block may be shorter, so only count interleaved frames are passed to the
        // encoder.
        const size_t count = std::min(blockFrames, song.frames() - first);
        for (size_t i = 0; i < count; ++i) {
            interleaved[2 * i] = song.left[first + i];
            interleaved[2 * i + 1] = song.right[first + i];
        }
        // Adds up the frames the encoder accepted, so a short write is caught after closing.
        written += sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(count));
    }
    // If encoding or stamping fails, this returns before fopen, so no file is created at path.
    if (sf_close(file) != 0 || written != static_cast<sf_count_t>(song.frames())) return false;
    if (!stampSerialNumber(memory.bytes, 0x71a7e5u)) return false;
    FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    // A failed fclose also counts as failure, since buffered bytes may not have reached the file.
    const bool complete = std::fwrite(memory.bytes.data(), 1, memory.bytes.size(), out) == memory.bytes.size();
    return std::fclose(out) == 0 && complete;
}
