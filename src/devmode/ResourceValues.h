#pragma once
#include <map>
#include <string>

class TiXmlDocument;

// The parameter texts each resource element of a script gives, by resource id as the
// loader keeps it (lower case): its attributes, then its <param> children, a later text
// for a name replacing an earlier one as it does in the loader.
using ResourceValues = std::map<std::string, std::map<std::string, std::string>>;

ResourceValues readResourceValues(const TiXmlDocument& script);

// The same, read from the script file; empty when it cannot be read.
ResourceValues readResourceValues(const std::string& scriptPath);
