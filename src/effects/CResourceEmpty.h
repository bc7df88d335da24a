#pragma once
#include "CResource.h"

// Clears the colour buffer when it plays: the way a script wipes the frame, by playing
// it at a low layer.
class CResourceEmpty : public CResource {
public:
    void play(float t) override;
    std::string getType() override;
};
