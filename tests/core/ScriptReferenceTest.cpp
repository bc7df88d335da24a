#include "CResource.h"
#include "CResourceFactory.h"
#include "KeyTrack.h"
#include "ModifierResponse.h"
#include "ParamTable.h"
#include "ScriptTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <ostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Test names and messages show a type by its keyword.
static void PrintTo(const ResourceType& type, std::ostream* out) {
    *out << type.keyword;
}

// The parameter tables of the script reference say what every resource type's own table
// declares: the same keywords, read at the same time. People write scripts from the
// reference, the check and the development mode from the declared tables; the two must not
// drift apart.

namespace {

// What the reference says of one parameter: read at load, every frame, or never ("—").
enum class Documented { load, frame, unused };

// One "### kw1, kw2" section under "## Resource types": its type keywords and the rows of
// its parameter table (a table whose header has a "parameter" and a "when" column).
struct ReferenceSection {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> when;  // keyword -> the "when" cell as written
    std::vector<std::string> problems;        // rows the test cannot read
};

std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The cells of a table line "| a | b |", trimmed.
std::vector<std::string> cellsOf(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream stream(line.substr(1));
    std::string cell;
    while (std::getline(stream, cell, '|')) cells.push_back(trimmed(cell));
    if (!cells.empty() && cells.back().empty()) cells.pop_back();
    return cells;
}

// The backticked keywords of a parameter cell: "`r` `g` `b` `a`", "`ini_pos_x`, `ini_pos_y`";
// a piece starting with "_" replaces the last "_part" of the keyword before it, so
// "`origin1_x`, `_y`" names origin1_x and origin1_y.
std::vector<std::string> keywordsOf(const std::string& cell) {
    std::vector<std::string> keywords;
    for (size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
        const size_t close = cell.find('`', open + 1);
        if (close == std::string::npos) break;
        std::string keyword = cell.substr(open + 1, close - open - 1);
        if (keyword.size() > 1 && keyword[0] == '_' && !keywords.empty()) {
            const std::string& before = keywords.back();
            keyword = before.substr(0, before.rfind('_')) + keyword;
        }
        keywords.push_back(keyword);
        open = close + 1;
    }
    return keywords;
}

std::vector<ReferenceSection> readReferenceSections(const std::string& path) {
    std::ifstream file(path);
    std::vector<ReferenceSection> sections;
    bool inResourceTypes = false;
    int parameterColumn = -1, whenColumn = -1;  // of the parameter table being read, if any
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("## ", 0) == 0) {
            inResourceTypes = line == "## Resource types";
            continue;
        }
        if (!inResourceTypes) continue;
        if (line.rfind("### ", 0) == 0) {
            sections.emplace_back();
            std::stringstream names(line.substr(4));
            std::string name;
            while (std::getline(names, name, ',')) sections.back().keywords.push_back(trimmed(name));
            continue;
        }
        if (sections.empty()) continue;
        if (line.empty() || line[0] != '|') {
            parameterColumn = whenColumn = -1;
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
        if (parameterColumn < 0) {  // a header row: is it a parameter table?
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "parameter") parameterColumn = static_cast<int>(i);
                if (cells[i] == "when") whenColumn = static_cast<int>(i);
            }
            if (whenColumn < 0) parameterColumn = -1;
            if (parameterColumn < 0) whenColumn = -1;
            // Other tables: their rows are read as headers again and never match.
            continue;
        }
        ReferenceSection& section = sections.back();
        if (static_cast<int>(cells.size()) <= std::max(parameterColumn, whenColumn)) {
            section.problems.push_back("a row with too few cells: " + line);
            continue;
        }
        const std::vector<std::string> keywords = keywordsOf(cells[parameterColumn]);
        if (keywords.empty()) section.problems.push_back("a row without a backticked keyword: " + line);
        for (const std::string& keyword : keywords) {
            if (!section.when.emplace(keyword, cells[whenColumn]).second) {
                section.problems.push_back("`" + keyword + "` is in two rows");
            }
        }
    }
    return sections;
}

const std::vector<ReferenceSection>& referenceSections() {
    static const std::vector<ReferenceSection> sections =
        readReferenceSections(std::string(QUORVANE_SOURCE_DIR) + "/docs/script-reference.md");
    return sections;
}

const ReferenceSection* sectionOf(const std::string& keyword) {
    for (const ReferenceSection& section : referenceSections()) {
        for (const std::string& named : section.keywords) {
            if (named == keyword) return &section;
        }
    }
    return nullptr;
}

// "load" and "frame" (bold or not), and "—" for a parameter that is accepted and not used.
bool readWhen(std::string cell, Documented& documented) {
    std::string plain;
    for (char c : cell) {
        if (c != '*') plain += c;
    }
    if (plain == "load") documented = Documented::load;
    else if (plain == "frame") documented = Documented::frame;
    else if (plain == "—") documented = Documented::unused;
    else return false;
    return true;
}

// A parameter nothing reads changes nothing after loading: its table declares it Load.
ParamTiming declaredTimingFor(Documented documented) {
    return documented == Documented::frame ? ParamTiming::Frame : ParamTiming::Load;
}

const char* timingName(ParamTiming timing) {
    return timing == ParamTiming::Load ? "load" : "frame";
}

TEST(ScriptReference, EveryTypeHasOneSectionAndEverySectionNamesTypes) {
    std::map<std::string, int> sectionsNaming;
    for (const ReferenceSection& section : referenceSections()) {
        for (const std::string& keyword : section.keywords) ++sectionsNaming[keyword];
    }
    std::set<std::string> typeKeywords;
    for (const ResourceType& type : resourceTypes()) {
        typeKeywords.insert(type.keyword);
        EXPECT_EQ(sectionsNaming[type.keyword], 1) << "sections of \"" << type.keyword << "\"";
    }
    for (const auto& [keyword, count] : sectionsNaming) {
        EXPECT_TRUE(typeKeywords.count(keyword)) << "the section \"" << keyword << "\" names no type";
    }
}

class TypeParameters : public ::testing::TestWithParam<ResourceType> {};

TEST_P(TypeParameters, ReferenceTableListsTheDeclaredKeywordsAndWhenTheyAreRead) {
    const char* keyword = GetParam().keyword;
    const ReferenceSection* section = sectionOf(keyword);
    ASSERT_NE(section, nullptr) << "no section for \"" << keyword << "\"";
    const std::unique_ptr<CResource> resource = GetParam().create();
    const ParamTable& declared = resource->params();

    std::vector<std::string> differences = section->problems;
    for (const auto& [name, cell] : section->when) {
        const ParamDecl* declaration = declared.find(name);
        Documented documented;
        if (!readWhen(cell, documented)) {
            differences.push_back("`" + name + "`: the reference's \"when\" is \"" + cell + "\"");
        } else if (!declaration) {
            differences.push_back("`" + name + "` is in the reference, not in the type's table");
        } else if (declaration->timing != declaredTimingFor(documented)) {
            differences.push_back("`" + name + "`: the reference says " + cell + ", the table " +
                                  timingName(declaration->timing));
        }
    }
    for (const ParamDecl& declaration : declared) {
        if (!section->when.count(declaration.keyword)) {
            differences.push_back(std::string("`") + declaration.keyword + "` is in the type's table, not in the reference");
        }
    }
    std::string report;
    for (const std::string& difference : differences) report += "\n  " + difference;
    EXPECT_TRUE(differences.empty()) << keyword << ":" << report;
}

INSTANTIATE_TEST_SUITE_P(EveryType, TypeParameters, ::testing::ValuesIn(resourceTypes()),
                         [](const ::testing::TestParamInfo<ResourceType>& info) { return std::string(info.param.keyword); });

// Format 2's declared vocabulary: every interpolation, every attribute of a track's elements
// and of an effect parameter is in the reference's Format 2 section, in backticks.
TEST(ScriptReference, FormatTwoNamesEveryDeclaredInterpolationAndAttribute) {
    std::ifstream file(std::string(QUORVANE_SOURCE_DIR) + "/docs/script-reference.md");
    std::string section;
    bool inFormatTwo = false;
    for (std::string line; std::getline(file, line);) {
        if (line.rfind("## ", 0) == 0) inFormatTwo = line == "## Format 2";
        if (inFormatTwo) section += line + "\n";
    }
    std::vector<std::string> declared;
    for (const InterpolationDecl& kind : interpolationKinds()) declared.push_back(kind.keyword);
    for (const TrackElementDecl& element : trackElements()) {
        declared.push_back(std::string("<") + element.element);
        declared.insert(declared.end(), element.attributes.begin(), element.attributes.end());
    }
    for (const std::string& attribute : effectParamAttributes(ScriptFormat::Two)) declared.push_back(attribute);
    for (const std::string& name : declared) {
        // Backticked, or written in an example as an element or an attribute.
        const bool named = section.find("`" + name + "`") != std::string::npos ||
                           (name[0] == '<' && (section.find(name + ">") != std::string::npos ||
                                               section.find(name + " ") != std::string::npos)) ||
                           section.find(" " + name + "=\"") != std::string::npos;
        EXPECT_TRUE(named) << "\"" << name << "\" is not in the reference's Format 2 section";
    }
}

}  // namespace
