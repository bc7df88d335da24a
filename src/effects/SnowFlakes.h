#pragma once
#include "CPoint.h"

#include <vector>

// A snow flake is one CPoint: x, y, z its position, w its life, which also sets its size.

// A new flake in the birth box, which starts at origin1 and reaches |origin2 - origin1|
// further on each axis, with a life from 0 to maxSize. Four random fractions: x, y, z, life.
CPoint bornFlake(const CPoint& origin1, const CPoint& origin2, float maxSize);

// Ages the first `count` flakes of the pool by dt, in pool order: each loses dt * fadeout of
// life, is reborn by `rebirth` once that life is used up, and drifts by dt * gravity — a
// newborn flake too. Only x, y, z drift: w stays the life.
template <class Rebirth>
void advanceFlakes(std::vector<CPoint>& pool, unsigned count, float dt, float fadeout, const CPoint& gravity,
                   Rebirth rebirth) {
    for (unsigned i = 0; i < count && i < pool.size(); ++i) {
        CPoint& flake = pool[i];
        flake.w -= dt * fadeout;
        if (flake.w <= 0) rebirth(flake);
        flake.x += dt * gravity.x;
        flake.y += dt * gravity.y;
        flake.z += dt * gravity.z;
    }
}
