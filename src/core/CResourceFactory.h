#pragma once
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
};

// Every type keyword and its class, in the order the factory searches them.
const std::vector<ResourceType>& resourceTypes();

// Makes a resource from its type keyword (compared exactly; the loader lower-cases it).
class CResourceFactory {
public:
    // Never null: an unknown keyword gives a CResourceGeneric.
    std::unique_ptr<CResource> createInstance(const std::string& keyword) const;
};
