#pragma once
#include <array>
#include <vector>

// A terrain prism between its top corner (x1, y1, z1) and its bottom corner (x2, y2, z2).
struct PrismBox {
    float x1, y1, z1;
    float x2, y2, z2;
};

using Vertex3 = std::array<float, 3>;

struct PrismFace {
    Vertex3 normal;
    std::array<Vertex3, 4> corners;
};

// The six quads of a prism: top, bottom, side x1, side x2, side z2, side z1, each with its
// corners in drawing order and a unit normal pointing away from the opposite face, so
// lighting shades each side by where it faces whatever the signs of width and height.
std::array<PrismFace, 6> prismFaces(const PrismBox& box);

// Prisms gathered for one draw call: the corners of their faces as quads, in prismFaces'
// order, each with its face's normal.
struct PrismQuads {
    static constexpr unsigned verticesPerPrism = 24;

    std::vector<float> positions;  // x, y, z of every corner
    std::vector<float> normals;    // the corner's face normal

    void add(const PrismBox& box);
    unsigned vertexCount() const { return static_cast<unsigned>(positions.size() / 3); }
    // Empties the lists and keeps their room, for the next batch.
    void clear();
};
