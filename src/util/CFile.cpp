/*
 * Reads fixed-size values from a binary file that Open opened, each typed Read method handing
 * readValue its width and sentinel. The source order from setSourceLittleEndian is compared with
 * the host's at every read, so it can change between reads; the array readers repeat the single
 * reads.
 */
#include "CFile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

CFile::CFile() : file(nullptr), sourceLittleEndian(isLittleEndian()), hostLittleEndian(isLittleEndian()) {}

CFile::~CFile() {
    Close();
}

// The lower-addressed byte of the 16-bit value 1 is 1 only on a little-endian host.
bool CFile::isLittleEndian() {
    const std::uint16_t one = 1;
    unsigned char first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

void CFile::setSourceLittleEndian(bool littleEndian) {
    sourceLittleEndian = littleEndian;
}

// Closing first means a repeated Open never keeps the earlier handle; a null path leaves it closed
// and returns false.
bool CFile::Open(const char* path) {
    Close();
    file = path ? std::fopen(path, "rb") : nullptr;
    return file != nullptr;
}

void CFile::Close() {
    if (file) {
        std::fclose(file);
        file = nullptr;
    }
}

template <typename T>
T CFile::readValue(T sentinel) {
    unsigned char bytes[sizeof(T)];
    if (!file || std::fread(bytes, 1, sizeof bytes, file) != sizeof bytes) return sentinel;
    // Example: big-endian bytes 00 00 01 00 read as int32 on a little-endian host are reversed to
    // 00 01 00 00, giving 256.
    if (sourceLittleEndian != hostLittleEndian) std::reverse(bytes, bytes + sizeof bytes);
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

int CFile::ReadChar() {
    return readValue<signed char>(-1);
}

int CFile::ReadUChar() {
    return readValue<unsigned char>(0);
}

short CFile::ReadShort() {
    return readValue<std::int16_t>(-1);
}

unsigned short CFile::ReadUshort() {
    return readValue<std::uint16_t>(0xFFFF);
}

int CFile::ReadInt() {
    return readValue<std::int32_t>(-1);
}

unsigned CFile::ReadUnsigned() {
    return readValue<std::uint32_t>(0);
}

float CFile::ReadFloat() {
    static_assert(sizeof(float) == 4, "ReadFloat reads IEEE single precision");
    return readValue<float>(-1.0f);
}

void CFile::ReadCharArray(char* values, unsigned count) {
    for (unsigned i = 0; i < count; ++i) values[i] = static_cast<char>(ReadChar());
}

void CFile::ReadShortArray(short* values, unsigned count) {
    for (unsigned i = 0; i < count; ++i) values[i] = ReadShort();
}

void CFile::ReadIntArray(int* values, unsigned count) {
    for (unsigned i = 0; i < count; ++i) values[i] = ReadInt();
}

void CFile::ReadFloatArray(float* values, unsigned count) {
    for (unsigned i = 0; i < count; ++i) values[i] = ReadFloat();
}
