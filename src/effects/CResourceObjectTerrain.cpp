#include "CResourceObjectTerrain.h"

#include "CRender.h"
#include "ParamReader.h"
#include "Prism.h"
#include "RenderGuards.h"
#include "ResourceNeeds.h"
#include "TerrainGrid.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// Normals brought back to unit length for the scope, and the switch given back after. The
// tube scenes scale the model-view by 0.2, which stretches every normal to length 5: the
// lighting would then only know fully lit and unlit instead of a grade between.
class UnitNormals {
public:
    UnitNormals() : wasOn(glIsEnabled(GL_NORMALIZE) == GL_TRUE) { glEnable(GL_NORMALIZE); }
    ~UnitNormals() {
        if (!wasOn) glDisable(GL_NORMALIZE);
    }
    UnitNormals(const UnitNormals&) = delete;
    UnitNormals& operator=(const UnitNormals&) = delete;

private:
    bool wasOn;
};

}  // namespace

CResourceObjectTerrain::CResourceObjectTerrain()
    : color(0, 0, 0, 1),
      origin1(-100, 10, -100, 1),
      origin2(100, 0, 100, 1),
      blendEnabled(false),
      blendIndex(0),
      hasFile(false),
      numPointsY(0),
      numPointsX(0),
      dataSize(0),
      drawMaxX(0),
      drawMaxY(0),
      step(1),
      scale(1, 1, 1, 1),
      prismWidth(1.0f),
      prismHeight(10.0f),
      translateX(true),
      translateY(true),
      offsetX(0),
      offsetY(0) {}

std::string CResourceObjectTerrain::getType() {
    return "CResourceObjectTerrain";
}

void CResourceObjectTerrain::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    const bool plain =
        param.colour(color) ||
        param.integer("draw_max_x", drawMaxX) || param.integer("draw_max_y", drawMaxY) ||
        param.integer("offset_x", offsetX) || param.integer("offset_y", offsetY) ||
        param.real("origin1_x", origin1.x) || param.real("origin1_y", origin1.y) ||
        param.real("origin1_z", origin1.z) || param.real("origin1_w", origin1.w) ||
        param.real("origin2_x", origin2.x) || param.real("origin2_y", origin2.y) ||
        param.real("origin2_z", origin2.z) || param.real("origin2_w", origin2.w) ||
        param.real("prism_height", prismHeight) || param.real("prism_width", prismWidth) ||
        param.real("scale_x", scale.x) || param.real("scale_y", scale.y) || param.real("scale_z", scale.z) ||
        param.integer("step", step) ||
        param.flag("translate_x", translateX) || param.flag("translate_y", translateY);
    if (plain) return;

    if (param.count("num_points_y", numPointsY) || param.count("num_points_x", numPointsX)) {
        dataSize = numPointsY * numPointsX;
    } else if (param.is("blending")) {
        blendEnabled = true;
        blendIndex = renderer->getBlending(value);
    } else if (param.text("src", fileName)) {
        hasFile = true;
    }
}

void CResourceObjectTerrain::init() {
    if (!hasFile) return;
    const HeightMapLoad load = loadHeightMap(fileName, numPointsY, numPointsX, heights);
    if (load == HeightMapLoad::ReadError || load == HeightMapLoad::NotRegular) {
        std::printf("CResourceObjectTerrain - error - can't load data\n");
    }
    if (load == HeightMapLoad::NotRegular) std::printf("%s: not a regular file\n", fileName.c_str());
}

void CResourceObjectTerrain::start() {}

void CResourceObjectTerrain::deInit() {
    heights.release();
}

unsigned char CResourceObjectTerrain::Height(int x, int y) {
    return heights.at(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

void CResourceObjectTerrain::play(float) {
    const DrawnLimits limits =
        boundDrawnCells(drawnLimit(drawMaxX, numPointsY, step), drawnLimit(drawMaxY, numPointsX, step), step);
    const unsigned limitX = limits.limitX, limitY = limits.limitY;
    if (heights.empty() || limitX == 0 || limitY == 0) return;

    if (blendEnabled) renderer->blendFunc(static_cast<unsigned>(blendIndex));
    ColorGuard savedColor(*renderer);
    renderer->setColor(color.x, color.y, color.z, color.w * alpha);
    renderer->setModelMatrix();
    renderer->pushMatrix();

    // Centres the drawn field on the origin.
    const double shiftX = translateX ? -static_cast<float>(limitX) * 0.5 * scale.x : 0.0;
    const double shiftZ = translateY ? -static_cast<float>(limitY) * 0.5 * scale.z : 0.0;
    renderer->translate(shiftX, 0, shiftZ);
    const UnitNormals unitNormals;
    forEachRaisedCell(heights, limitX, limitY, step, offsetX, offsetY,
                      [this](unsigned i, unsigned j, unsigned char height) {
                          const PrismBox box = cellPrism(i, j, height, scale.x, scale.z, prismWidth, prismHeight);
                          drawPrism(CPoint(box.x1, box.y1, box.z1, 1), CPoint(box.x2, box.y2, box.z2, 1));
                      });

    renderer->setModelMatrix();
    renderer->popMatrix();
}

void CResourceObjectTerrain::drawPrism(const CPoint& p1, const CPoint& p2) {
    renderer->beginShapeQuads();
    for (const PrismFace& face : prismFaces({p1.x, p1.y, p1.z, p2.x, p2.y, p2.z})) {
        renderer->normal(face.normal[0], face.normal[1], face.normal[2]);
        for (const Vertex3& corner : face.corners) renderer->addVertex(corner[0], corner[1], corner[2], 1);
    }
    renderer->endShape();
}

ResourceNeeds CResourceObjectTerrain::needs() const {
    if (!hasFile) return {};
    return {{{NeededFile::Kind::HeightMap, "height map", fileName, "src", fileName, dataSize}}, {}};
}
