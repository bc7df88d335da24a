#pragma once
#include <vector>

class CMaterial;
class CTextura;
class CShader;

// The material manager the renderer creates at start-up. Nothing fills or reads it yet:
// it is the place where materials, textures and shaders of the 3D scenes would be kept.
class CGestorMateriales {
public:
    int counter = 0;
    std::vector<CMaterial*> materials;
    std::vector<CTextura*> textures;
    std::vector<CShader*> shaders;
};
