#pragma once
#include "CResource.h"

// What the factory makes of an unknown type keyword. The loader recognises it by its
// type text and drops it; should it ever play, it clears the frame like the empty type.
class CResourceGeneric : public CResource {
public:
    void play(float t) override;
    std::string getType() override;
};
