#pragma once
#include <cstdio>
#include <cstdlib>

// An index outside 0..3 into a point or matrix is a programming error the kit cannot
// recover from: say which index was wrong and stop. Negative indices wrap to large
// unsigned values, so one comparison catches both ends.
inline void checkMathIndex(int index, const char* message) {
    if (static_cast<unsigned>(index) > 3u) {
        std::fputs(message, stderr);
        std::exit(1);
    }
}
