#pragma once
#include "CPoint.h"
#include "CResource.h"

#include <string>
#include <vector>

// Snow: a pool of textured, blended squares that face the viewer, born at random in a
// box, drifting under a constant velocity and shrinking as their life runs out, then born
// again. Drawn in whatever 3D view is current, turned by the active camera.
class CResourceParticleSystemSnow : public CResource {
public:
    // Most flakes a pool holds, so a wild count cannot exhaust memory.
    static constexpr unsigned kMaxParticles = 100000;

    CResourceParticleSystemSnow();

    void play(float songTime) override;
    void init() override;
    ResourceNeeds needs() const override;
    void start() override;
    void deInit() override;
    std::string getType() override;
    void setParam(std::string name, std::string value) override;

    // A new flake in the birth box.
    void initParticle(CPoint* particle);
    // Square with one corner at (x, y, z) and edge s, spanned by right and up.
    void drawParticle(float x, float y, float z, float s, const CPoint& upAxis, const CPoint& rightAxis);

    CPoint color;
    // Flakes drawn: the first numParticles of the pool.
    unsigned numParticles;
    // The birth box starts at origin1 and reaches |origin2 - origin1| further on each axis.
    CPoint origin1;
    CPoint origin2;
    // Velocity of every flake, in units per second.
    CPoint gravity;
    // Billboard axes, taken from the active camera at every play.
    CPoint up;
    CPoint right;
    // Life lost per second.
    float fadeout;
    // x, y, z position and w life of every flake; it grows, never shrinks.
    std::vector<CPoint> particles;
    float maxSize;
    bool blendEnabled;
    unsigned blendIndex;
    std::string textureName;
    int textureIndex;
    bool textured;

private:
    // Births flakes until the pool holds at least `count`.
    void growPool(unsigned count);
};
