#pragma once
#include "ParamTable.h"

// Geometry and counts shared by the flat pattern types (white noise, fire, plasma).

// The noise, fire and plasma grids keep a count from 0 to `largestKept` as given; anything
// else, a negative text included, becomes `otherwise`.
inline unsigned patternCount(int value, int largestKept, unsigned otherwise) {
    return value >= 0 && value <= largestKept ? static_cast<unsigned>(value) : otherwise;
}

// The setter of a noise, fire or plasma count: `Count` names the field.
template <auto Count, int LargestKept, unsigned Otherwise>
void setPatternCount(CResource& resource, const ParamReader& param) {
    memberAt<Count>(resource) = patternCount(param.asInteger(), LargestKept, Otherwise);
}

// The circle grids take any count up to `cap`, which keeps one frame's work bounded; a
// negative count (a typo, a modifier swinging below zero) draws nothing.
inline unsigned cappedCount(int value, unsigned cap) {
    if (value < 0) return 0;
    const unsigned count = static_cast<unsigned>(value);
    return count < cap ? count : cap;
}

// The setter of a circle count: `Path` names the field (through the type's circle pattern).
template <unsigned Cap, auto... Path>
void setCappedCount(CResource& resource, const ParamReader& param) {
    memberAt<Path...>(resource) = cappedCount(param.asInteger(), Cap);
}

// Writes the count + 1 edges origin + i * extent / count of a row of cells. A count of 0
// has no cells and only the origin edge.
inline void fillEdges(float* edges, float origin, float extent, unsigned count) {
    edges[0] = origin;
    for (unsigned i = 1; i <= count; ++i) edges[i] = origin + i * extent / count;
}
