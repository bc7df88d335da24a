/*
 * Builds the plasma's cosine table and turns a lookup sum into a cell's red and blue shade.
 */
#include "PlasmaPattern.h"

#include <cmath>

void fillPlasmaCosTable(int cosTable[plasmaTableSize]) {
    for (int i = 0; i < plasmaTableSize; ++i) {
        cosTable[i] = static_cast<int>(30.0 * std::cos(i * 3.141592654 / 64.0));
    }
}

PlasmaShade plasmaShade(int s) {
    return {(s & 15) * 0.0625f, (s & 240) / 96.0f};
}
