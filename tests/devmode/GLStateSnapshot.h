/*
 * Builds a map from state names to numbers. It queries the GL with glGetDoublev for each entry of
 * a fixed table, then adds the texture environment mode and the vertex array pointer, which each
 * need their own getter. stateDifferences compares two such maps key by key. A test takes one
 * snapshot before the drawing it checks and one after. An empty difference string means the
 * queried state was left as it was found.
 */
#pragma once
#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The fixed-function OpenGL state an effect can see, read with glGet: switches, blend
// factors, bindings, colour, viewport and scissor, the three matrices and their stack
// depths, vertex arrays, pixel storage, texture environment, polygon and shade modes.
// Two snapshots compare equal when nothing an effect could notice changed between them.
using GLStateSnapshot = std::map<std::string, std::vector<double>>;

inline GLStateSnapshot takeGLStateSnapshot() {
    // One query: the key it is stored under, the enum passed to glGetDoublev, and how many of the
    // returned values are kept (at most 16, the size of the read buffer).
    struct Query {
        const char* name;
        GLenum what;
        int count;
    };
    // Counts follow what each enum returns: 4 for colours, rectangles and write masks, 16 for the
    // 4x4 matrices, 2 for the front and back polygon modes, and 1 otherwise.
    const Query queries[] = {
        {"BLEND", GL_BLEND, 1},
        {"BLEND_SRC", GL_BLEND_SRC, 1},
        {"BLEND_DST", GL_BLEND_DST, 1},
        {"DEPTH_TEST", GL_DEPTH_TEST, 1},
        {"DEPTH_WRITEMASK", GL_DEPTH_WRITEMASK, 1},
        {"STENCIL_TEST", GL_STENCIL_TEST, 1},
        {"SCISSOR_TEST", GL_SCISSOR_TEST, 1},
        {"CULL_FACE", GL_CULL_FACE, 1},
        {"LIGHTING", GL_LIGHTING, 1},
        {"ALPHA_TEST", GL_ALPHA_TEST, 1},
        {"TEXTURE_2D", GL_TEXTURE_2D, 1},
        {"TEXTURE_BINDING_2D", GL_TEXTURE_BINDING_2D, 1},
        {"CURRENT_COLOR", GL_CURRENT_COLOR, 4},
        {"CURRENT_TEXTURE_COORDS", GL_CURRENT_TEXTURE_COORDS, 4},
        {"CURRENT_RASTER_POSITION", GL_CURRENT_RASTER_POSITION, 4},
        {"COLOR_WRITEMASK", GL_COLOR_WRITEMASK, 4},
        {"COLOR_CLEAR_VALUE", GL_COLOR_CLEAR_VALUE, 4},
        {"VIEWPORT", GL_VIEWPORT, 4},
        {"SCISSOR_BOX", GL_SCISSOR_BOX, 4},
        {"MATRIX_MODE", GL_MATRIX_MODE, 1},
        {"MODELVIEW_MATRIX", GL_MODELVIEW_MATRIX, 16},
        {"PROJECTION_MATRIX", GL_PROJECTION_MATRIX, 16},
        {"TEXTURE_MATRIX", GL_TEXTURE_MATRIX, 16},
        {"MODELVIEW_STACK_DEPTH", GL_MODELVIEW_STACK_DEPTH, 1},
        {"PROJECTION_STACK_DEPTH", GL_PROJECTION_STACK_DEPTH, 1},
        {"TEXTURE_STACK_DEPTH", GL_TEXTURE_STACK_DEPTH, 1},
        {"ATTRIB_STACK_DEPTH", GL_ATTRIB_STACK_DEPTH, 1},
        {"CLIENT_ATTRIB_STACK_DEPTH", GL_CLIENT_ATTRIB_STACK_DEPTH, 1},
        {"VERTEX_ARRAY", GL_VERTEX_ARRAY, 1},
        {"COLOR_ARRAY", GL_COLOR_ARRAY, 1},
        {"TEXTURE_COORD_ARRAY", GL_TEXTURE_COORD_ARRAY, 1},
        {"NORMAL_ARRAY", GL_NORMAL_ARRAY, 1},
        {"VERTEX_ARRAY_SIZE", GL_VERTEX_ARRAY_SIZE, 1},
        {"VERTEX_ARRAY_STRIDE", GL_VERTEX_ARRAY_STRIDE, 1},
        {"UNPACK_ALIGNMENT", GL_UNPACK_ALIGNMENT, 1},
        {"UNPACK_ROW_LENGTH", GL_UNPACK_ROW_LENGTH, 1},
        {"PACK_ALIGNMENT", GL_PACK_ALIGNMENT, 1},
        {"POLYGON_MODE", GL_POLYGON_MODE, 2},
        {"SHADE_MODEL", GL_SHADE_MODEL, 1},
        {"ZOOM_X", GL_ZOOM_X, 1},
        {"LINE_WIDTH", GL_LINE_WIDTH, 1},
    };
    GLStateSnapshot snapshot;
    for (const Query& query : queries) {
        // Zeroed and 16 wide so the largest query, a matrix, fits, and so slots an enum leaves
        // unwritten hold the same zeros in every snapshot.
        GLdouble values[16] = {};
        glGetDoublev(query.what, values);
        // Switches and enums come back as doubles, e.g. GL_TRUE as 1.0, so one vector<double> type
        // holds every entry.
        snapshot[query.name] = std::vector<double>(values, values + query.count);
    }
    GLint environmentMode = 0;
    // The environment mode is read with glGetTexEnviv rather than through the glGetDoublev table.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &environmentMode);
    snapshot["TEXTURE_ENV_MODE"] = {double(environmentMode)};
    GLvoid* vertexPointer = nullptr;
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vertexPointer);
    // The address is kept as a number, so pointing the vertex array at other memory shows as a
    // difference; the data it points to is not compared.
    snapshot["VERTEX_ARRAY_POINTER"] = {double(reinterpret_cast<uintptr_t>(vertexPointer))};
    return snapshot;
}

// The names of the pieces of state that differ, for a readable failure; empty when none.
inline std::string stateDifferences(const GLStateSnapshot& before, const GLStateSnapshot& after) {
    std::string differences;
    // Walks the keys of before only; a key present only in after is not reported, which two
    // snapshots from takeGLStateSnapshot cannot produce since both fill the same keys.
    for (const auto& piece : before) {
        const auto now = after.find(piece.first);
        // A missing key counts as a difference, and values must match exactly, element by element.
        // Names are joined with a trailing space, e.g. "BLEND VIEWPORT ".
        if (now == after.end() || now->second != piece.second) differences += piece.first + " ";
    }
    return differences;
}
