/*
 * Checks the text table EffectProfiler writes of its costliest effects. Two effects are built: a
 * colour plane with a long readable id, and a box blur with a 204-character generated id. Each is
 * bracketed once by beforeEffect and afterEffect within frame 0, and then the table is split into
 * lines. The header line fixes where the type and layer columns lie, and every row is checked
 * against those positions and the header's length.
 */
#include "CEffect.h"
#include "CResourceBoxBlur.h"
#include "CResourceColorPlane.h"
#include "EffectProfiler.h"
#include "RenderTest.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits on newlines. A trailing newline adds no empty line, which the exact line count below
// relies on.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

using EffectProfilerTable = RenderTest;

// The table names types as the script does, keeps its columns in line whatever the ids'
// lengths, shortens a generated id, and shows no internal effect number.
TEST_F(EffectProfilerTable, NamesTypesByKeywordAndFitsTheIds) {
    const std::string generatedId = "g" + std::string(200, 'x') + "end";
    CResourceColorPlane plane;
    plane.setId("a-rather-long-colour-plane-id");
    CResourceBoxBlur blur;
    blur.setId(generatedId);
    std::vector<std::unique_ptr<CEffect>> effects;
    // The layer is read after each push, so layers count from 1 in insertion order: plane 1, blur
    // 2.
    for (CResource* resource : {static_cast<CResource*>(&plane), static_cast<CResource*>(&blur)}) {
        effects.push_back(std::make_unique<CEffect>());
        effects.back()->resource = resource;
        effects.back()->setLayer(static_cast<unsigned>(effects.size()));
    }
    std::ostringstream csv;
    EffectProfiler profiler(effects, csv);
    profiler.beginFrame(0, 0.0);
    for (const auto& effect : effects) {
        profiler.beforeEffect(*effect);
        profiler.afterEffect(*effect);
    }
    std::ostringstream table;
    profiler.writeTopCosts(table, 10);

    const std::vector<std::string> lines = linesOf(table.str());
    // Four lines: a first line, the column header at index 1, and one row for each effect.
    ASSERT_EQ(lines.size(), 4u) << table.str();
    EXPECT_EQ(lines[1].rfind("  id ", 0), 0u) << lines[1];
    EXPECT_EQ(lines[1].find("effect"), std::string::npos) << lines[1];
    const size_t typeColumn = lines[1].find("type");
    // layerEnd is one past the header word layer. Each row's layer digit must sit at layerEnd - 1,
    // right under the word's last letter.
    const size_t layerEnd = lines[1].find("layer") + 5;
    for (size_t row = 2; row < lines.size(); ++row) {
        const std::string& line = lines[row];
        EXPECT_EQ(line.size(), lines[1].size()) << line;
        // The type is the word starting at the header's type column, up to the next space.
        const std::string type = line.substr(typeColumn, line.find(' ', typeColumn) - typeColumn);
        EXPECT_TRUE(type == "colorplane" || type == "boxblur") << line;
        EXPECT_TRUE(line[layerEnd - 1] == '1' || line[layerEnd - 1] == '2') << "the layers in their column: " << line;
        EXPECT_EQ(line.find("CResource"), std::string::npos) << line;
    }
    EXPECT_NE(table.str().find("a-rather-long-colour-plane-id"), std::string::npos) << table.str();
    // The 204-character id shortened: its first 19 characters, three dots, and its last 18, which
    // makes 40 characters, followed by the column's space.
    const std::string shortened = "g" + std::string(18, 'x') + "..." + std::string(15, 'x') + "end ";
    EXPECT_NE(table.str().find(shortened), std::string::npos) << table.str();
    EXPECT_EQ(table.str().find(generatedId), std::string::npos) << "the whole generated id is shortened";
}
