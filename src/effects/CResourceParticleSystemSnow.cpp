/*
 * Snow made of camera-facing squares. init may load a picture and fills the pool with numParticles
 * flakes; from then on setFlakeCount appends flakes on each rise. play gets the SnowClock shared
 * by the demo, turns depth writes off, draws the first flakesDrawn flakes with the active camera's
 * unit up and right axes, then advances every flake by the time since any snow last played. Flakes
 * handed back by advanceFlakes are reborn through initParticle in the current birth box. The clock
 * is stamped with this play's time at the end.
 */
#include "CResourceParticleSystemSnow.h"

#include "BlendingParam.h"
#include "CCamera.h"
#include "CRender.h"
#include "DemoContext.h"
#include "ParamTable.h"
#include "RenderGuards.h"
#include "ResourceNeeds.h"
#include "SnowFlakes.h"

namespace {

// Shared by every snow of a demo: flakes move by the time since any snow last played.
struct SnowClock {
    // Starts at 0, so the demo's first snow play measures its step from song time 0.
    float previousPlay = 0;  // song time of the last snow play
};

}  // namespace

// 200 flakes by default, and textureIndex stays -1 until a picture loads.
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

void CResourceParticleSystemSnow::setFlakeCount(int count) {
    // A negative count becomes 0: -5 draws no flakes and leaves the pool as it is.
    const unsigned grown = count < 0 ? 0u : static_cast<unsigned>(count);
    // Before init the flakes wait for the final birth box.
    if (initialised && grown > numParticles) appendFlakes(grown - numParticles);
    numParticles = grown;
}

void CResourceParticleSystemSnow::init() {
    if (textured) {
        textureIndex = renderer->loadTexture(textureName);
        // A failed load falls back to plain squares, and needs then reports no picture.
        if (textureIndex < 0) textured = false;
    }
    // The pool starts with as many flakes as the count at init, limited by maxParticles.
    appendFlakes(numParticles);
    initialised = true;
}

void CResourceParticleSystemSnow::appendFlakes(uint64_t count) {
    // The loop below never goes past room, so the pool never exceeds maxParticles and this
    // subtraction cannot wrap.
    const uint64_t room = maxParticles - particles.size();
    for (uint64_t i = 0; i < count && i < room; ++i) {
        CPoint flake;
        initParticle(&flake);
        particles.push_back(flake);
    }
}

size_t CResourceParticleSystemSnow::flakesDrawn() const {
    // The smaller of the count and the pool; before init the pool is empty and nothing is drawn.
    return numParticles < particles.size() ? numParticles : particles.size();
}

void CResourceParticleSystemSnow::initParticle(CPoint* particle) {
    *particle = bornFlake(origin1, origin2, maxSize);
}

void CResourceParticleSystemSnow::drawParticle(float x, float y, float z, float s, const CPoint& upAxis,
                                               const CPoint& rightAxis) {
    // The given point is a corner, not the centre: the square reaches s along right and up from
    // it.
    const CPoint corner(x, y, z, 1);
    renderer->setModelMatrix();
    // The push and pop have no transform between them, so the model matrix is left as it was
    // found.
    renderer->pushMatrix();
    renderer->beginShapeQuads();
    // The texture coordinates run from (0, 0) to (1, 1), so the whole picture covers each square.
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
    // One clock per demo, shared by every snow.
    SnowClock& clock = demo->shared<SnowClock>();
    // Depth writes stay off while the flakes draw and are turned back on after the blend scope
    // closes.
    renderer->disableDepthMask();
    {
        // A chosen mode stays in force after the snow.
        BlendGuard blending(*renderer, blendEnabled, blendIndex);
        if (textured) {
            renderer->enableTexture();
            // Here the index is not negative, because init clears textured when the load fails.
            renderer->bindTexture(static_cast<unsigned>(textureIndex));
        }

        CCamera* camera = renderer->getActiveCamera();
        up = camera->getUp();
        // Normalised so that a square's edge is exactly s, whatever length the camera's vectors
        // have.
        up.normalize();
        right = camera->getRight();
        right.normalize();

        ColorGuard savedColor(*renderer);
        renderer->setColor(color.x, color.y, color.z, color.w * alpha);
        // A second snow in the same frame sees no time pass.
        const float dt = songTime - clock.previousPlay;
        const size_t drawn = flakesDrawn();
        for (size_t i = 0; i < drawn; ++i) {
            const CPoint& flake = particles[i];
            // The edge is life times maxSize: life 0.5 with maxSize 2 gives an edge of 1.
            drawParticle(flake.x, flake.y, flake.z, flake.w * maxSize, up, right);
        }
        // Moves the flakes after drawing, so this frame shows where they stood after the previous
        // step.
        advanceFlakes(particles, numParticles, dt, fadeout, gravity, [this](CPoint& flake) { initParticle(&flake); });
    }
    renderer->enableDepthMask();
    if (textured) renderer->disableTexture();
    // Stamped after drawing, so the next snow play, in this frame or a later one, measures its
    // step from here.
    clock.previousPlay = songTime;
}

const ParamTable& CResourceParticleSystemSnow::params() const {
    using Self = CResourceParticleSystemSnow;
    const auto frame = ParamTiming::Frame;
    const auto load = ParamTiming::Load;
    const char* const replaced = "replaced by the active camera's at every play";
    const char* const unused = "accepted, not used";
    const char* const corner = "corner of the birth box";
    const char* const reach = "the box reaches |origin2 - origin1| from origin1";
    const char* const drift = "drift, units per second";
    // Built once and shared by every snow.
    static const ParamTable table{
        colourParams<&Self::color>(),
        {
            {"num_particles",
             ParamKind::Whole,
             "200",
             {true, 0, maxParticles, true, "a negative count draws none; the pool holds at most 100000 flakes"},
             frame,
             "flakes drawn; a rise appends newborn flakes",
             [](CResource& resource, const ParamReader& param) {
                 // The script's integer goes through setFlakeCount, which makes a negative count 0
                 // and appends only from init on.
                 static_cast<Self&>(resource).setFlakeCount(param.asInteger());
             }},
            {"origin1_x", ParamKind::Real, "-10", {}, frame, corner, setField<&Self::origin1, &CPoint::x>},
            {"origin1_y", ParamKind::Real, "100", {}, frame, corner, setField<&Self::origin1, &CPoint::y>},
            {"origin1_z", ParamKind::Real, "-10", {}, frame, corner, setField<&Self::origin1, &CPoint::z>},
            {"origin1_w", ParamKind::Real, "1", {}, load, unused, setField<&Self::origin1, &CPoint::w>},
            {"origin2_x", ParamKind::Real, "10", {}, frame, reach, setField<&Self::origin2, &CPoint::x>},
            {"origin2_y", ParamKind::Real, "100", {}, frame, reach, setField<&Self::origin2, &CPoint::y>},
            {"origin2_z", ParamKind::Real, "10", {}, frame, reach, setField<&Self::origin2, &CPoint::z>},
            {"origin2_w", ParamKind::Real, "1", {}, load, unused, setField<&Self::origin2, &CPoint::w>},
            {"gravity_x", ParamKind::Real, "0", {}, frame, drift, setField<&Self::gravity, &CPoint::x>},
            {"gravity_y", ParamKind::Real, "-0.03", {}, frame, drift, setField<&Self::gravity, &CPoint::y>},
            {"gravity_z", ParamKind::Real, "0", {}, frame, drift, setField<&Self::gravity, &CPoint::z>},
            {"gravity_w", ParamKind::Real, "1", {}, load, unused, setField<&Self::gravity, &CPoint::w>},
            {"fadeout", ParamKind::Real, "0.1", {}, frame, "life lost per second", setField<&Self::fadeout>},
            {"up_x", ParamKind::Real, "0", {}, load, replaced, setField<&Self::up, &CPoint::x>},
            {"up_y", ParamKind::Real, "0", {}, load, replaced, setField<&Self::up, &CPoint::y>},
            {"up_z", ParamKind::Real, "0", {}, load, replaced, setField<&Self::up, &CPoint::z>},
            {"right_x", ParamKind::Real, "0", {}, load, replaced, setField<&Self::right, &CPoint::x>},
            {"right_y", ParamKind::Real, "0", {}, load, replaced, setField<&Self::right, &CPoint::y>},
            {"right_z", ParamKind::Real, "0", {}, load, replaced, setField<&Self::right, &CPoint::z>},
            {"max_size",
             ParamKind::Real,
             "1",
             {},
             frame,
             "largest life at birth; the edge is life times max_size",
             setField<&Self::maxSize>},
            blendingParam<&Self::blendEnabled, &Self::blendIndex>(),
            {"src",
             ParamKind::File,
             "",
             {},
             load,
             "the flake picture; without one flakes are plain squares",
             [](CResource& resource, const ParamReader& param) {
                 auto& snow = static_cast<Self&>(resource);
                 snow.textureName = param.asText();
                 // Marks the picture as wanted, so init loads it and needs reports it.
                 snow.textured = true;
             }},
        },
    };
    return table;
}

ResourceNeeds CResourceParticleSystemSnow::needs() const {
    // No picture is needed unless src was given and, once init has run, the picture loaded.
    if (!textured) return {};
    return {{{NeededFile::Kind::Picture, "snow flake picture", textureName, "src", textureName}}, {}};
}
