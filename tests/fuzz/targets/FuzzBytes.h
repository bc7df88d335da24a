#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

// A fuzzer's input read from the front: a few numbers that steer the target, then the rest
// as the file it reads. An input too short for a number gives the bytes it has, zero padded,
// so every input means something.
class FuzzBytes {
public:
    FuzzBytes(const uint8_t* data, std::size_t size) : data(data), size(size) {}

    template <class Integer>
    Integer take() {
        static_assert(std::is_integral<Integer>::value, "integers only");
        unsigned char bytes[sizeof(Integer)] = {};
        const std::size_t count = std::min(sizeof(Integer), size - at);
        if (count > 0) std::memcpy(bytes, data + at, count);
        at += count;
        Integer value;
        std::memcpy(&value, bytes, sizeof value);
        return value;
    }

    // A number from `low` to `high` in 65536 steps.
    double takeBetween(double low, double high) { return low + (high - low) * take<uint16_t>() / 65535.0; }

    const uint8_t* restData() const { return data + at; }
    std::size_t restSize() const { return size - at; }
    std::string rest() const { return std::string(reinterpret_cast<const char*>(data + at), size - at); }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
};
