#pragma once
#include <string>
#include <vector>

// One named blending mode of the script: a pair of OpenGL blend factors.
class CRenderBlending {
public:
    unsigned src = 0;
    unsigned dst = 0;
    std::string name;

    unsigned getSrc() const { return src; }
    void setSrc(unsigned factor) { src = factor; }
    unsigned getDst() const { return dst; }
    void setDst(unsigned factor) { dst = factor; }
    std::string getName() const { return name; }
    void setName(const std::string& value) { name = value; }
};

// The blend factor names a script may write for a mode's "src" and "dst", exactly as the
// renderer reads them (case matters); any other text reads as ZERO.
std::vector<std::string> blendFactorNames();
