#include "CResource.h"
#include "CResourceFactory.h"
#include "ConfigKeys.h"
#include "EffectElement.h"
#include "KeyTrack.h"
#include "ModifierResponse.h"
#include "ParamTable.h"
#include "ScriptTracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Test names and messages show a type by its keyword.
static void PrintTo(const ResourceType& type, std::ostream* out) {
    *out << type.keyword;
}

// The parameter tables of the script reference say what every resource type's own table
// declares: the same keywords, read at the same time, with the same defaults. The tables
// of the config and of an effect's attributes say what the loader reads. People write
// scripts from the
// reference, the check and the development mode from the declared tables; the two must not
// drift apart.

namespace {

// What the reference says of one parameter: read at load, every frame, or never ("—").
enum class Documented { load, frame, unused };

// The "default" cell of a row, and where the keyword stands among the row's keywords: a
// row of several keywords may give one default for each, separated by commas.
struct DefaultCell {
    std::string text;
    size_t index = 0;
    size_t count = 1;
};

// One "### kw1, kw2" section under "## Resource types": its type keywords and the rows of
// its parameter table (a table whose header has a "parameter" and a "when" column).
struct ReferenceSection {
    std::vector<std::string> keywords;
    std::map<std::string, std::string> when;  // keyword -> the "when" cell as written
    std::map<std::string, DefaultCell> defaults;
    std::vector<std::string> problems;  // rows the test cannot read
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
    int parameterColumn = -1, whenColumn = -1, defaultColumn = -1;  // of the parameter table being read, if any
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
            parameterColumn = whenColumn = defaultColumn = -1;
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
        if (parameterColumn < 0) {  // a header row: is it a parameter table?
            for (size_t i = 0; i < cells.size(); ++i) {
                if (cells[i] == "parameter") parameterColumn = static_cast<int>(i);
                if (cells[i] == "when") whenColumn = static_cast<int>(i);
                if (cells[i] == "default") defaultColumn = static_cast<int>(i);
            }
            if (whenColumn < 0) parameterColumn = -1;
            if (parameterColumn < 0) whenColumn = -1;
            // Other tables: their rows are read as headers again and never match.
            continue;
        }
        ReferenceSection& section = sections.back();
        if (static_cast<int>(cells.size()) <= std::max({parameterColumn, whenColumn, defaultColumn})) {
            section.problems.push_back("a row with too few cells: " + line);
            continue;
        }
        const std::vector<std::string> keywords = keywordsOf(cells[parameterColumn]);
        if (keywords.empty()) section.problems.push_back("a row without a backticked keyword: " + line);
        for (const std::string& keyword : keywords) {
            if (!section.when.emplace(keyword, cells[whenColumn]).second) {
                section.problems.push_back("`" + keyword + "` is in two rows");
            }
            if (defaultColumn >= 0) {
                const size_t index = static_cast<size_t>(&keyword - keywords.data());
                section.defaults.emplace(keyword, DefaultCell{cells[defaultColumn], index, keywords.size()});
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
    if (plain == "load")
        documented = Documented::load;
    else if (plain == "frame")
        documented = Documented::frame;
    else if (plain == "—")
        documented = Documented::unused;
    else
        return false;
    return true;
}

// A parameter nothing reads changes nothing after loading: its table declares it Load.
ParamTiming declaredTimingFor(Documented documented) {
    return documented == Documented::frame ? ParamTiming::Frame : ParamTiming::Load;
}

const char* timingName(ParamTiming timing) {
    return timing == ParamTiming::Load ? "load" : "frame";
}

// A "default" cell says the value a default gives: exactly, or followed by a remark
// ("10000 (to the end of any song)"); bold, backticks and the typeset minus aside.
bool documentsDefault(const std::string& cell, const std::string& value) {
    std::string plain;
    for (size_t i = 0; i < cell.size(); ++i) {
        if (cell.compare(i, 3, "\u2212") == 0) {
            plain += '-';
            i += 2;
        } else if (cell[i] != '*' && cell[i] != '`') {
            plain += cell[i];
        }
    }
    return plain == value || plain.rfind(value + " ", 0) == 0;
}

// The comma-separated pieces of a cell, trimmed.
std::vector<std::string> piecesOf(const std::string& cell) {
    std::vector<std::string> pieces;
    std::stringstream stream(cell);
    for (std::string piece; std::getline(stream, piece, ',');) pieces.push_back(trimmed(piece));
    return pieces;
}

// The part of a row's default cell that is this keyword's, for this type: one piece per
// keyword ("0, -0.03, 0"), or one per type named in the piece ("ripple 5, sine 80").
std::string defaultFor(const DefaultCell& cell, const std::string& typeKeyword) {
    const std::vector<std::string> pieces = piecesOf(cell.text);
    if (pieces.size() > 1 && pieces.size() == cell.count) return pieces[cell.index];
    for (const std::string& piece : pieces) {
        const size_t space = piece.find(' ');
        if (space != std::string::npos && typeKeyword.find(piece.substr(0, space)) != std::string::npos) {
            return piece.substr(space + 1);
        }
    }
    return cell.text;
}

// A flag's default is the text a script writes: "off" in the reference is the table's "no".
std::string writtenDefault(const ParamDecl& declaration) {
    const std::string value = declaration.defaultValue;
    if (declaration.kind == ParamKind::Flag && value == "no") return "off";
    return value;
}

// The rows of the first table after `heading` whose header row is `header`: the backticked
// names of its first cell -> its cells.
std::map<std::string, std::vector<std::string>> referenceTable(const std::string& heading, const std::string& header) {
    std::ifstream file(std::string(QUORVANE_SOURCE_DIR) + "/docs/script-reference.md");
    std::map<std::string, std::vector<std::string>> rows;
    bool underHeading = false;
    bool inTable = false;
    std::string line;
    while (std::getline(file, line)) {
        if (line.rfind("#", 0) == 0) {
            if (inTable) break;
            underHeading = line == heading;
            continue;
        }
        if (!underHeading) continue;
        if (line == header) {
            inTable = true;
            continue;
        }
        if (!inTable) continue;
        if (line.empty() || line[0] != '|') break;
        const std::vector<std::string> cells = cellsOf(line);
        if (cells.empty() || cells[0].rfind("---", 0) == 0) continue;
        for (const std::string& name : keywordsOf(cells[0])) rows[name] = cells;
    }
    return rows;
}

std::string shownDefault(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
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
            differences.push_back(std::string("`") + declaration.keyword +
                                  "` is in the type's table, not in the reference");
        }
        // A type without a default leaves the reference free to say what happens then, and a
        // blank cell says nothing.
        const auto documented = section->defaults.find(declaration.keyword);
        if (!*declaration.defaultValue || documented == section->defaults.end() || documented->second.text.empty()) {
            continue;
        }
        const std::string said = defaultFor(documented->second, keyword);
        if (!documentsDefault(said, writtenDefault(declaration))) {
            differences.push_back(std::string("`") + declaration.keyword + "`: the reference's default is \"" + said +
                                  "\", the table's " + declaration.defaultValue);
        }
    }
    std::string report;
    for (const std::string& difference : differences) report += "\n  " + difference;
    EXPECT_TRUE(differences.empty()) << keyword << ":" << report;
}

// The effect's attributes and their defaults as the loader reads them.
TEST(ScriptReference, EffectAttributesAndTheirDefaults) {
    const auto rows = referenceTable("## Timeline: effects", "| attribute | unit | default | meaning |");
    const EffectElement defaults;
    const std::map<std::string, std::string> expected = {
        {"resource", "none"},
        {"start", shownDefault(defaults.start)},
        {"length", shownDefault(defaults.length)},
        {"fadein", shownDefault(defaults.fadeIn)},
        {"fadeout", shownDefault(defaults.fadeOut)},
        {"layer", std::to_string(defaults.layer)},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (const auto& [name, value] : expected) {
        ASSERT_TRUE(rows.count(name)) << name;
        EXPECT_TRUE(documentsDefault(rows.at(name)[2], value)) << name << ": " << rows.at(name)[2] << ", not " << value;
    }
}

// The config's names are the ones the loader recognises.
TEST(ScriptReference, ConfigNamesAreTheLoadersKeys) {
    const auto rows = referenceTable("## Config", "| name | value | default | meaning |");
    std::set<std::string> documented;
    for (const auto& row : rows) documented.insert(row.first);
    std::set<std::string> known;
    for (const ConfigKey& key : configKeys()) known.insert(key.name);
    EXPECT_EQ(documented, known);
}

INSTANTIATE_TEST_SUITE_P(EveryType, TypeParameters, ::testing::ValuesIn(resourceTypes()),
                         [](const ::testing::TestParamInfo<ResourceType>& info) {
                             return std::string(info.param.keyword);
                         });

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
