#pragma once
#include "CResource.h"

#include <string>

// Writes the bytes of its picture to standard output when initialised; clears the colour
// buffer when played.
class CResourceObjectDotMatrix : public CResource {
public:
    CResourceObjectDotMatrix();

    void play(float t) override;
    void init() override;
    ResourceNeeds needs() const override;
    std::string getType() override;
    const ParamTable& params() const override;

    // Stored for scripts; nothing reads them.
    int charWidth;
    int charHeight;
    std::string fileName;
};
