#pragma once
#include <cstdio>

// Reads a binary file value by value, reversing the bytes of each multi-byte value when
// the file's byte order differs from the host's. Every read returns its sentinel when no
// file is open or the file ends before the value is complete.
class CFile {
public:
    // Starts closed; the source order defaults to the host's until it is set.
    CFile();
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    static bool isLittleEndian();
    void setSourceLittleEndian(bool littleEndian);

    // Closes a file already open, then opens `path` for binary reading.
    bool Open(const char* path);
    void Close();

    int ReadChar();               // sentinel -1
    int ReadUChar();              // sentinel 0
    short ReadShort();            // sentinel -1
    unsigned short ReadUshort();  // sentinel 65535
    int ReadInt();                // sentinel -1
    unsigned ReadUnsigned();      // sentinel 0
    float ReadFloat();            // sentinel -1.0

    // One single-value read per element, each with its own byte-order correction.
    void ReadCharArray(char* values, unsigned count);
    void ReadShortArray(short* values, unsigned count);
    void ReadIntArray(int* values, unsigned count);
    void ReadFloatArray(float* values, unsigned count);

    FILE* file;
    int sourceLittleEndian;
    int hostLittleEndian;

private:
    template <typename T>
    T readValue(T sentinel);
};
