#pragma once
#include "ScriptFormat.h"

#include <memory>
#include <string>
#include <vector>

class CResource;

// One resource type the script can name.
struct ResourceType {
    const char* keyword;
    // What its instances' getType() returns.
    const char* className;
    std::unique_ptr<CResource> (*create)();
    // The first script format that knows the keyword; in earlier ones it is an unknown type.
    ScriptFormat since = ScriptFormat::One;

    bool knownIn(ScriptFormat format) const { return since == ScriptFormat::One || format == ScriptFormat::Two; }
};

// Every type keyword and its class, in the order the factory searches them.
const std::vector<ResourceType>& resourceTypes();

// Makes a resource from its type keyword (compared exactly; the loader lower-cases it).
class CResourceFactory {
public:
    // Never null: an unknown keyword, or one the script's format does not know, gives a
    // CResourceGeneric.
    std::unique_ptr<CResource> createInstance(const std::string& keyword,
                                              ScriptFormat format = ScriptFormat::One) const;
};
