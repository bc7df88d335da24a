#pragma once
#include "ConfigKeys.h"

#include <optional>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

// What the loader logs, after "ERROR: ", when the script lacks one of its sections
// ("script", "config", "resources", "timeline"), and the development mode shows:
// "<config> node NOT found!".
std::string sectionNotFound(const std::string& section);

// The document's <script> element, or null.
const TiXmlElement* scriptElement(const TiXmlDocument& document);

// The sections of a <script> element the player reads: the first element of each name,
// later ones ignored; null for a section the script lacks.
struct ScriptSections {
    const TiXmlElement* config = nullptr;
    const TiXmlElement* globals = nullptr;
    const TiXmlElement* resources = nullptr;
    const TiXmlElement* tracks = nullptr;
    const TiXmlElement* timeline = nullptr;
    // The later elements of a section's name, in script order: the player never reads them.
    std::vector<const TiXmlElement*> ignored;
};
ScriptSections scriptSections(const TiXmlElement& script);

// One parameter of <config>: its name lower-cased, its value, and the key the player knows
// it by (null for a name the player ignores).
struct ConfigParam {
    const TiXmlElement* element = nullptr;
    std::string name;
    std::string writtenName;
    std::string value;
    const ConfigKey* key = nullptr;
};
ConfigParam readConfigParam(const TiXmlElement& param);

// Every child of <config>, in script order.
std::vector<ConfigParam> configParams(const TiXmlElement& config);

// The configuration parameter whose song the loader keeps: the last one named "song"
// (compared lower-cased), as every later one loads over the one before. Empty when none.
std::optional<ConfigParam> songParam(const TiXmlElement& config);

// One blending mode of <globals>: a name resources look it up by and its two factors as
// written ("SRC_ALPHA", "ONE").
struct BlendingMode {
    const TiXmlElement* element = nullptr;
    std::string name;
    std::string source;
    std::string destination;
};

// The modes of the first <blendings> of <globals>, every child in script order; none
// without a <blendings>.
std::vector<BlendingMode> blendingModes(const TiXmlElement& globals);

// The <blendings> of <globals> after its first, in script order: the player never reads them.
std::vector<const TiXmlElement*> ignoredBlendings(const TiXmlElement& globals);
