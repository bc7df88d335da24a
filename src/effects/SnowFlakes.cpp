/*
 * Starts a flake at origin1 plus a random part of the distance to origin2 on each axis, with a
 * fourth value from 0 to maxSize.
 */
#include "SnowFlakes.h"

#include "RandomFraction.h"

#include <cmath>

CPoint bornFlake(const CPoint& origin1, const CPoint& origin2, float maxSize) {
    const float x = origin1.x + randomFraction() * std::fabs(origin2.x - origin1.x);
    const float y = origin1.y + randomFraction() * std::fabs(origin2.y - origin1.y);
    const float z = origin1.z + randomFraction() * std::fabs(origin2.z - origin1.z);
    return CPoint(x, y, z, randomFraction() * maxSize);
}
