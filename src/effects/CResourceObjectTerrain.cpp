/*
 * Draws a field of lit prisms raised from a raw 8-bit height map. init loads the map with the
 * counts in force at that moment, and those counts fix its shape for good. play sets the blend
 * mode, works out how many columns and rows to draw from the draw limits, the map's counts and the
 * step, and centres the field on the origin. It then collects one prism for each cell that
 * forEachRaisedCell yields into a reused batch, which is sent to the renderer whenever it fills
 * and once more at the end. The static parameter table writes script values straight into the
 * public fields, and needs reports the map file to load.
 */
#include "CResourceObjectTerrain.h"

#include "BlendingParam.h"
#include "CRender.h"
#include "ParamTable.h"
#include "Prism.h"
#include "RenderGuards.h"
#include "ResourceNeeds.h"
#include "ShownText.h"
#include "TerrainGrid.h"

#include <GL/gl.h>

#include <cstdio>

namespace {

// 4096 prisms a draw call: about a megabyte and a half of corners and normals.
const unsigned batchVertices = 4096 * PrismQuads::verticesPerPrism;

// Normals brought back to unit length for the scope, and the switch given back after. The
// tube scenes scale the model-view by 0.2, which stretches every normal to length 5: the
// lighting would then only know fully lit and unlit instead of a grade between.
class UnitNormals {
public:
    // Records whether GL_NORMALIZE was already on before switching it on, so the destructor turns
    // it off only if this scope turned it on; an enclosing scope that had it on keeps it on.
    UnitNormals() : wasOn(glIsEnabled(GL_NORMALIZE) == GL_TRUE) { glEnable(GL_NORMALIZE); }
    ~UnitNormals() {
        if (!wasOn) glDisable(GL_NORMALIZE);
    }
    // A copy would restore the switch a second time from its own destructor, so copying is
    // forbidden.
    UnitNormals(const UnitNormals&) = delete;
    UnitNormals& operator=(const UnitNormals&) = delete;

private:
    bool wasOn;
};

// "num_points_y" and "num_points_x": the map's shape, and the bytes init reads.
template <auto Extent>
void setMapExtent(CResource& resource, const ParamReader& param) {
    // This setter is listed only in this class's own table, so the resource it receives is a
    // terrain.
    auto& terrain = static_cast<CResourceObjectTerrain&>(resource);
    terrain.*Extent = param.asCount();
    // Recomputed whenever either extent arrives, so dataSize is the product of both whatever their
    // order: num_points_y 256 then num_points_x 128 gives 32768.
    terrain.dataSize = terrain.numPointsY * terrain.numPointsX;
}

}  // namespace

// step 1 draws every cell, and the draw limits of 0 draw the whole map, as the parameter notes
// say.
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

void CResourceObjectTerrain::init() {
    // Without a src parameter there is nothing to load, and play finds the map empty and draws
    // nothing.
    if (!hasFile) return;
    // The counts passed here become the map's fixed shape; later changes to num_points do not
    // reshape it.
    const HeightMapLoad load = loadHeightMap(fileName, numPointsY, numPointsX, heights);
    if (load == HeightMapLoad::ReadError || load == HeightMapLoad::NotRegular) {
        std::printf("CResourceObjectTerrain - error - can't load data\n");
    }
    // A path that is not a regular file prints both lines: the general error and one with the
    // name, passed through shownText.
    if (load == HeightMapLoad::NotRegular) std::printf("%s: not a regular file\n", shownText(fileName).c_str());
}

void CResourceObjectTerrain::deInit() {
    // Frees the map that init loaded.
    heights.release();
}

unsigned char CResourceObjectTerrain::Height(int x, int y) {
    return heights.at(static_cast<unsigned>(x), static_cast<unsigned>(y));
}

void CResourceObjectTerrain::play(float) {
    // First, and also when nothing is drawn: the effects after it draw in this mode.
    if (blendEnabled) renderer->blendFunc(blendIndex);
    // Row length pairs with the x limit and row count with the y limit, because num_points_y is
    // the length of a row along x and num_points_x is the number of rows along z.
    const DrawnLimits limits =
        boundDrawnCells(drawnLimit(drawMaxX, numPointsY, step), drawnLimit(drawMaxY, numPointsX, step), step);
    const unsigned limitX = limits.limitX, limitY = limits.limitY;
    // The blend mode was already set above, so the following effects keep it even when this frame
    // draws nothing.
    if (heights.empty() || limitX == 0 || limitY == 0) return;

    // The colour is saved for the scope and given back when play returns.
    ColorGuard savedColor(*renderer);
    // Opacity is the colour's alpha times the effect's fade.
    renderer->setColor(color.x, color.y, color.z, color.w * alpha);
    renderer->setModelMatrix();
    // Pushed on the model matrix, so the centring translate is undone by the popMatrix at the end.
    renderer->pushMatrix();

    // Centres the drawn field on the origin.
    const double shiftX = translateX ? -static_cast<float>(limitX) * 0.5 * scale.x : 0.0;
    // With limitX 64 and scale.x 2, shiftX is -64, so the drawn columns run from -64 to 64; the
    // translate_y flag shifts along z and uses scale.z.
    const double shiftZ = translateY ? -static_cast<float>(limitY) * 0.5 * scale.z : 0.0;
    renderer->translate(shiftX, 0, shiftZ);
    // Made after the translate and kept to the end of play, so every batch, the last one included,
    // is lit with unit normals.
    const UnitNormals unitNormals;
    // Each prism is six lit quads, drawn from arrays in batches of a fixed size in cell
    // order: the picture depends on the cells only, not on what the driver held before.
    forEachRaisedCell(heights, limitX, limitY, step, offsetX, offsetY,
                      [this](unsigned i, unsigned j, unsigned char height) {
                          // Each prism is built from its cell indices, its height, the cell
                          // spacing and the prism size, then appended to the batch.
                          batch.add(cellPrism(i, j, height, scale.x, scale.z, prismWidth, prismHeight));
                          // Flushes once the batch holds 4096 prisms' worth of vertices, so a
                          // large field goes out in several draw calls.
                          if (batch.vertexCount() >= batchVertices) drawBatch();
                      });
    // Sends whatever is left; drawBatch does nothing when the last flush emptied the batch
    // exactly.
    drawBatch();

    renderer->setModelMatrix();
    // Restores the model matrix from before the centring translate.
    renderer->popMatrix();
}

void CResourceObjectTerrain::drawBatch() {
    // Skips the draw call for an empty batch, as when a field has no raised cells.
    if (batch.vertexCount() == 0) return;
    renderer->drawLitQuads(batch.positions.data(), batch.normals.data(), batch.vertexCount());
    // Resets the vertex count, so the next prism starts a new batch.
    batch.clear();
}

const ParamTable& CResourceObjectTerrain::params() const {
    using Self = CResourceObjectTerrain;
    const auto frame = ParamTiming::Frame;
    const auto load = ParamTiming::Load;
    const char* const unused = "accepted, not used";
    const ParamRange mapSize{false, 0, 0, false, "at most 16 MiB (4096 x 4096 heights) of the file is read"};
    // Built once on first call and shared by every terrain; each setter gets the resource it
    // writes to.
    static const ParamTable table{
        colourParams<&Self::color>(),
        {
            {"src",
             ParamKind::File,
             "",
             {},
             load,
             "the height map: raw bytes, one per cell, row after row",
             [](CResource& resource, const ParamReader& param) {
                 auto& terrain = static_cast<Self&>(resource);
                 terrain.fileName = param.asText();
                 // Marks the map as present, so init loads it and needs reports it.
                 terrain.hasFile = true;
             }},
            {"num_points_y", ParamKind::Count, "0", mapSize, frame,
             "length of a map row (x); the map keeps the shape it was loaded with", setMapExtent<&Self::numPointsY>},
            {"num_points_x", ParamKind::Count, "0", mapSize, frame,
             "number of map rows (z); the map keeps the shape it was loaded with", setMapExtent<&Self::numPointsX>},
            {"draw_max_x",
             ParamKind::Whole,
             "0",
             {false, 0, 0, false, "0 draws the whole row"},
             frame,
             "columns drawn",
             setField<&Self::drawMaxX>},
            {"draw_max_y",
             ParamKind::Whole,
             "0",
             {false, 0, 0, false, "0 draws every row"},
             frame,
             "rows drawn",
             setField<&Self::drawMaxY>},
            {"offset_x",
             ParamKind::Whole,
             "0",
             {},
             frame,
             "first column drawn; the map wraps at its edges",
             setField<&Self::offsetX>},
            {"offset_y",
             ParamKind::Whole,
             "0",
             {},
             frame,
             "first row drawn; the map wraps at its edges",
             setField<&Self::offsetY>},
            {"step",
             ParamKind::Whole,
             "1",
             {false, 0, 0, false, "below 1 draws nothing"},
             frame,
             "draws every step-th cell",
             setField<&Self::step>},
            {"scale_x",
             ParamKind::Real,
             "1",
             {},
             frame,
             "spacing of the cells along x",
             setField<&Self::scale, &CPoint::x>},
            {"scale_y", ParamKind::Real, "1", {}, load, unused, setField<&Self::scale, &CPoint::y>},
            {"scale_z",
             ParamKind::Real,
             "1",
             {},
             frame,
             "spacing of the rows along z",
             setField<&Self::scale, &CPoint::z>},
            {"prism_width",
             ParamKind::Real,
             "1",
             {},
             frame,
             "the prisms' square footprint",
             setField<&Self::prismWidth>},
            {"prism_height",
             ParamKind::Real,
             "10",
             {},
             frame,
             "how far each prism reaches below its top",
             setField<&Self::prismHeight>},
            {"translate_x",
             ParamKind::Flag,
             "yes",
             {},
             frame,
             "\"yes\" centres the drawn field along x",
             setField<&Self::translateX>},
            {"translate_y",
             ParamKind::Flag,
             "yes",
             {},
             frame,
             "\"yes\" centres the drawn field along z",
             setField<&Self::translateY>},
            {"origin1_x", ParamKind::Real, "-100", {}, load, unused, setField<&Self::origin1, &CPoint::x>},
            {"origin1_y", ParamKind::Real, "10", {}, load, unused, setField<&Self::origin1, &CPoint::y>},
            {"origin1_z", ParamKind::Real, "-100", {}, load, unused, setField<&Self::origin1, &CPoint::z>},
            {"origin1_w", ParamKind::Real, "1", {}, load, unused, setField<&Self::origin1, &CPoint::w>},
            {"origin2_x", ParamKind::Real, "100", {}, load, unused, setField<&Self::origin2, &CPoint::x>},
            {"origin2_y", ParamKind::Real, "0", {}, load, unused, setField<&Self::origin2, &CPoint::y>},
            {"origin2_z", ParamKind::Real, "100", {}, load, unused, setField<&Self::origin2, &CPoint::z>},
            {"origin2_w", ParamKind::Real, "1", {}, load, unused, setField<&Self::origin2, &CPoint::w>},
            blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
        },
    };
    // The same table object is returned on every call.
    return table;
}

ResourceNeeds CResourceObjectTerrain::needs() const {
    // Without a src parameter, nothing is needed.
    if (!hasFile) return {};
    // dataSize, the product of the two counts, is passed along with the map file.
    return {{{NeededFile::Kind::HeightMap, "height map", fileName, "src", fileName, dataSize}}, {}};
}
