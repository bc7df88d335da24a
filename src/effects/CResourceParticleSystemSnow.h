#pragma once
#include "CPoint.h"
#include "CResource.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Snow: a pool of textured, blended squares that face the viewer, born at random in a
// box, drifting under a constant velocity and shrinking as their life runs out, then born
// again. Drawn in whatever 3D view is current, turned by the active camera.
class CResourceParticleSystemSnow : public CResource {
public:
    // Most flakes a pool holds, so that neither a wild count nor a count that a modifier
    // swings up and down (each rise appends flakes) can exhaust memory or stall a frame.
    static constexpr unsigned maxParticles = 100000;

    CResourceParticleSystemSnow();

    void play(float songTime) override;
    void init() override;
    ResourceNeeds needs() const override;
    std::string getType() override;
    const ParamTable& params() const override;

    // "num_particles": from init on, a count above the present one appends newborn flakes
    // (as far as the pool's bound allows); the pool never shrinks. A negative count is 0.
    void setFlakeCount(int count);

    // A new flake in the birth box.
    void initParticle(CPoint* particle);
    // Square with one corner at (x, y, z) and edge s, spanned by right and up.
    void drawParticle(float x, float y, float z, float s, const CPoint& upAxis, const CPoint& rightAxis);

    // The flakes a frame draws: the first numParticles of the pool, as far as it reaches.
    size_t flakesDrawn() const;

    CPoint color;
    // Flakes drawn: the first numParticles of the pool. A negative count draws none.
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
    // Appends `count` newborn flakes, as far as the pool's bound allows.
    void appendFlakes(uint64_t count);

    // Flakes are born from init on, with the birth box the script's parameters finally
    // give, whatever their order.
    bool initialised = false;
};
