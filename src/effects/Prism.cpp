/*
 * Builds the six faces of an axis-aligned box with outward normals. It appends them, four corners
 * each, into flat position and normal arrays that are drawn as quads.
 */
#include "Prism.h"

namespace {

// Outward direction of the face at `face` whose opposite face is at `opposite`; a flat
// prism keeps the direction it has when its width and height are positive.
float outward(float face, float opposite, float whenFlat) {
    if (face == opposite) return whenFlat;
    return face > opposite ? 1.0f : -1.0f;
}

}  // namespace

void PrismQuads::add(const PrismBox& box) {
    for (const PrismFace& face : prismFaces(box)) {
        for (const Vertex3& corner : face.corners) {
            // Every corner gets a copy of its face's normal, which keeps normals in step with
            // positions.
            positions.insert(positions.end(), corner.begin(), corner.end());
            normals.insert(normals.end(), face.normal.begin(), face.normal.end());
        }
    }
}

void PrismQuads::clear() {
    positions.clear();
    normals.clear();
}

std::array<PrismFace, 6> prismFaces(const PrismBox& b) {
    // With y1 = 2 and y2 = 0, top is 1: the y1 face's normal points up and the y2 face's normal
    // points down. Swapping the two values flips both normals, so they still point out of the box.
    const float top = outward(b.y1, b.y2, 1.0f);
    const float sideX1 = outward(b.x1, b.x2, -1.0f);
    const float sideZ2 = outward(b.z2, b.z1, -1.0f);
    return {{
        {{0, top, 0}, {{{b.x1, b.y1, b.z1}, {b.x1, b.y1, b.z2}, {b.x2, b.y1, b.z2}, {b.x2, b.y1, b.z1}}}},
        {{0, -top, 0}, {{{b.x2, b.y2, b.z2}, {b.x2, b.y2, b.z1}, {b.x1, b.y2, b.z1}, {b.x1, b.y2, b.z2}}}},
        {{sideX1, 0, 0}, {{{b.x1, b.y1, b.z1}, {b.x1, b.y2, b.z1}, {b.x1, b.y2, b.z2}, {b.x1, b.y1, b.z2}}}},
        {{-sideX1, 0, 0}, {{{b.x2, b.y2, b.z2}, {b.x2, b.y2, b.z1}, {b.x2, b.y1, b.z1}, {b.x2, b.y1, b.z2}}}},
        {{0, 0, sideZ2}, {{{b.x2, b.y2, b.z2}, {b.x2, b.y1, b.z2}, {b.x1, b.y1, b.z2}, {b.x1, b.y2, b.z2}}}},
        {{0, 0, -sideZ2}, {{{b.x1, b.y1, b.z1}, {b.x1, b.y2, b.z1}, {b.x2, b.y2, b.z1}, {b.x2, b.y1, b.z1}}}},
    }};
}
