#pragma once

// The plasma's colour rule, apart from drawing: four cosine-table lookups whose phases
// drift on every tick.

constexpr int plasmaTableSize = 256;

// Two periods of 30 * cos, truncated toward zero.
void fillPlasmaCosTable(int cosTable[plasmaTableSize]);

// Running phases and their offsets, all bytes so that they wrap modulo 256. Every plasma
// shares one set.
struct PlasmaPhases {
    unsigned char t1 = 0, t2 = 0, t3 = 0, t4 = 0;
    unsigned char p3 = 0, p4 = 0;
};

struct PlasmaShade {
    float red;
    float blue;  // up to 2.5: OpenGL clamps it when drawn
};

// The cell colour of the sum s of the four lookups, read as two's-complement bits.
PlasmaShade plasmaShade(int s);

// Walks the numX x numY cells, columns outer and rows inner, handing each cell's column,
// row and shade to `drawCell`. On a tick the phases advance as they go, so the cells differ;
// between ticks every cell gets the shade the last tick left.
template <class DrawCell>
void walkPlasmaCells(const int cosTable[plasmaTableSize], PlasmaPhases& phases, unsigned numX, unsigned numY, bool tick,
                     DrawCell drawCell) {
    for (unsigned i = 0; i < numX; ++i) {
        if (tick) {
            phases.t3 = phases.p3;
            phases.t4 = phases.p4;
        }
        for (unsigned j = 0; j < numY; ++j) {
            const int s = cosTable[phases.t1] + cosTable[phases.t2] + cosTable[phases.t3] + cosTable[phases.t4];
            if (tick) {
                phases.t3 += 1;
                phases.t4 += 3;
            }
            drawCell(i, j, plasmaShade(s));
        }
        if (tick) {
            phases.t1 += 2;
            phases.t2 += 1;
        }
    }
    if (tick) {
        phases.p3 += 3;
        phases.p4 -= 4;
    }
}
