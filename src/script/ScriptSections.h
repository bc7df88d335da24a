#pragma once
#include <string>

class TiXmlElement;

// What the loader logs, after "ERROR: ", when the script lacks one of its sections
// ("script", "config", "resources", "timeline"), and the development mode shows:
// "<config> node NOT found!".
std::string sectionNotFound(const std::string& section);

// The configuration parameter whose song the loader keeps: the last one named "song"
// (compared lower-cased), as every later one loads over the one before. Null when none.
const TiXmlElement* songParam(const TiXmlElement& config);
