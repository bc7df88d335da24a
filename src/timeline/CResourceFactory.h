#pragma once
#include <string>

class CResource;

// Makes a resource from its type keyword (compared exactly; the loader lower-cases it).
class CResourceFactory {
public:
    // Never null: an unknown keyword gives a CResourceGeneric. The caller owns it.
    CResource* createInstance(std::string keyword);
};
