#include "CResourceParticleSystemSnow.h"

#include "CCamera.h"
#include "CRender.h"
#include "ParamReader.h"
#include "RenderGuards.h"
#include "ResourceNeeds.h"
#include "SnowFlakes.h"

CResourceParticleSystemSnow::CResourceParticleSystemSnow()
    : color(0, 0, 0, 1),
      numParticles(200),
      origin1(-10, 100, -10, 1),
      origin2(10, 100, 10, 1),
      gravity(0, -0.03f, 0, 1),
      up(0, 0, 0, 1),
      right(0, 0, 0, 1),
      fadeout(0.1f),
      maxSize(1.0f),
      blendEnabled(false),
      blendIndex(0),
      textureIndex(-1),
      textured(false) {}

std::string CResourceParticleSystemSnow::getType() {
    return "CResourceParticleSystemSnow";
}

void CResourceParticleSystemSnow::setParam(std::string name, std::string value) {
    const ParamReader param(name, value);
    const bool plain =
        param.colour(color) ||
        param.real("origin1_x", origin1.x) || param.real("origin1_y", origin1.y) ||
        param.real("origin1_z", origin1.z) || param.real("origin1_w", origin1.w) ||
        param.real("origin2_x", origin2.x) || param.real("origin2_y", origin2.y) ||
        param.real("origin2_z", origin2.z) || param.real("origin2_w", origin2.w) ||
        param.real("gravity_x", gravity.x) || param.real("gravity_y", gravity.y) ||
        param.real("gravity_z", gravity.z) || param.real("gravity_w", gravity.w) ||
        param.real("fadeout", fadeout) ||
        param.real("up_x", up.x) || param.real("up_y", up.y) || param.real("up_z", up.z) ||
        param.real("right_x", right.x) || param.real("right_y", right.y) ||
        param.real("right_z", right.z) ||
        param.real("max_size", maxSize);
    if (plain) return;

    if (param.is("num_particles")) {
        const int count = param.asInteger();
        const unsigned grown = count < 0 ? 0u : static_cast<unsigned>(count);
        // Only a growing count appends flakes; before init they wait for the final box.
        if (initialised && grown > numParticles) appendFlakes(grown - numParticles);
        numParticles = grown;
    } else if (param.is("blending")) {
        blendEnabled = true;
        blendIndex = static_cast<unsigned>(renderer->getBlending(value));
    } else if (param.is("src")) {
        textureName = value;
        textured = true;
    }
}

void CResourceParticleSystemSnow::init() {
    if (textured) {
        textureIndex = renderer->loadTexture(textureName);
        if (textureIndex < 0) textured = false;
    }
    appendFlakes(numParticles);
    initialised = true;
}

void CResourceParticleSystemSnow::start() {}

void CResourceParticleSystemSnow::deInit() {}

void CResourceParticleSystemSnow::appendFlakes(uint64_t count) {
    const uint64_t room = kMaxParticles - particles.size();
    for (uint64_t i = 0; i < count && i < room; ++i) {
        CPoint flake;
        initParticle(&flake);
        particles.push_back(flake);
    }
}

size_t CResourceParticleSystemSnow::flakesDrawn() const {
    return numParticles < particles.size() ? numParticles : particles.size();
}

void CResourceParticleSystemSnow::initParticle(CPoint* particle) {
    *particle = bornFlake(origin1, origin2, maxSize);
}

void CResourceParticleSystemSnow::drawParticle(float x, float y, float z, float s, const CPoint& upAxis,
                                               const CPoint& rightAxis) {
    const CPoint corner(x, y, z, 1);
    renderer->setModelMatrix();
    renderer->pushMatrix();
    renderer->beginShapeQuads();
    renderer->setTextureCoord(0, 0);
    renderer->addVertex(corner);
    renderer->setTextureCoord(1, 0);
    renderer->addVertex(corner + rightAxis * s);
    renderer->setTextureCoord(1, 1);
    renderer->addVertex(corner + rightAxis * s + upAxis * s);
    renderer->setTextureCoord(0, 1);
    renderer->addVertex(corner + upAxis * s);
    renderer->endShape();
    renderer->setModelMatrix();
    renderer->popMatrix();
}

void CResourceParticleSystemSnow::play(float songTime) {
    // Song time of the previous snow play, shared by every snow: a second snow in the same
    // frame sees no time pass.
    static float t0 = 0;

    renderer->disableDepthMask();
    renderer->enableBlend();
    if (textured) {
        renderer->enableTexture();
        renderer->bindTexture(static_cast<unsigned>(textureIndex));
    }
    if (blendEnabled) renderer->blendFunc(blendIndex);

    CCamera* camera = renderer->getActiveCamera();
    up = camera->getUp();
    up.normalize();
    right = camera->getRight();
    right.normalize();

    {
        ColorGuard savedColor(*renderer);
        renderer->setColor(color.x, color.y, color.z, color.w * alpha);
        const float dt = songTime - t0;
        const size_t drawn = flakesDrawn();
        for (size_t i = 0; i < drawn; ++i) {
            const CPoint& flake = particles[i];
            drawParticle(flake.x, flake.y, flake.z, flake.w * maxSize, up, right);
        }
        advanceFlakes(particles, numParticles, dt, fadeout, gravity, [this](CPoint& flake) { initParticle(&flake); });
    }

    renderer->disableBlend();
    renderer->enableDepthMask();
    if (textured) renderer->disableTexture();
    t0 = songTime;
}

ResourceNeeds CResourceParticleSystemSnow::needs() const {
    if (!textured) return {};
    return {{{NeededFile::Kind::Picture, "snow flake picture", textureName, "src", textureName}}, {}};
}
