#include "CResourceObjectTerrain.h"
#include "CResourceParticleSystemSnow.h"
#include "CResourcePsychoFire.h"
#include "CResourcePsychoPlasma.h"
#include "CResourceSceneTubeGreetings.h"
#include "ScriptedResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <vector>

// What every resource of a type shares (a clock, phases, a scroll) belongs to the loaded
// demo: resources of a new load, or of the same demo after a reset, start from the
// defaults, whatever the resources of the previous load played.

namespace {

class SharedStateReset : public LoadedResourceTest {
public:
    // A terrain the greetings scene finds by its content id among the demo's resources.
    CResourceObjectTerrain& addGreetingsTerrain() {
        resources.clear();
        resources.push_back(std::make_unique<CResourceObjectTerrain>());
        resources.back()->setId("obj_greetings");
        loadAsScript(*resources.back(), render, demo, {});
        demo.setResources(&resources);
        return static_cast<CResourceObjectTerrain&>(*resources.back());
    }

    std::vector<std::unique_ptr<CResource>> resources;
};

// A fire cell the rise must change, checked after one frame at 0.06 s: a demo's fires rise
// from song time 0 on.
std::string fireRisesAtTheStart(SharedStateReset&, CRender& render, DemoContext& demo) {
    CResourcePsychoFire fire;
    loadAsScript(fire, render, demo, {{"num_x", "3"}, {"num_y", "3"}});
    fire.cells.at(1, 2) = CPoint(0.5f, 0.5f, 0.5f, 1);
    fire.play(0.06f);
    return fire.cells.at(1, 2).x == 0.5f ? "still" : "rose";
}

// A 4 x 4 plasma after one frame at 0.1 s: a demo's plasmas tick from song time 0 on, and
// only a tick draws the pattern; between ticks every cell has one colour.
std::string plasmaTicksAtTheStart(SharedStateReset&, CRender& render, DemoContext& demo) {
    CResourcePsychoPlasma plasma;
    loadAsScript(plasma, render, demo, {{"num_x", "4"}, {"num_y", "4"}});
    plasma.play(0.1f);
    std::set<Rgba> colours;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) colours.insert(readPixel(80 + 160 * i, 60 + 120 * j));
    return colours.size() > 1 ? "pattern" : "one colour";
}

// A flake's life after one frame at 2 s: a demo's snows age from song time 0 on.
std::string snowAgesFromTheStart(SharedStateReset&, CRender& render, DemoContext& demo) {
    CResourceParticleSystemSnow snow;
    loadAsScript(snow, render, demo, {{"num_particles", "1"}});
    snow.particles[0] = CPoint(0, 50, 0, 0.9f);
    snow.play(2);
    return "life " + std::to_string(snow.particles[0].w);
}

// The terrain's offset_x after one frame at 1 s: a demo's greetings scroll starts at 0 and
// steps 2 columns.
std::string greetingsScrollStartsAtZero(SharedStateReset& test, CRender& render, DemoContext& demo) {
    CResourceObjectTerrain& terrain = test.addGreetingsTerrain();
    CResourceSceneTubeGreetings greetings;
    attachAsLoaded(greetings, render, demo);
    greetings.start();
    greetings.play(1);
    return "offset_x " + std::to_string(terrain.offsetX);
}

struct SharedCase {
    const char* type;
    std::function<std::string(SharedStateReset&, CRender&, DemoContext&)> firstFrame;
    // What the first frame shows in a fresh demo.
    const char* fresh;
};

}  // namespace

TEST_F(SharedStateReset, AResetDemoStartsEveryTypesSharedStateAfresh) {
    const SharedCase cases[] = {
        {"psychofire", fireRisesAtTheStart, "rose"},
        {"psychoplasma", plasmaTicksAtTheStart, "pattern"},
        {"particlesystemsnow", snowAgesFromTheStart, "life 0.700000"},
        {"scenetubegreetings", greetingsScrollStartsAtZero, "offset_x 2"},
    };
    for (const SharedCase& c : cases) {
        SCOPED_TRACE(c.type);
        demo.reset();
        EXPECT_EQ(c.firstFrame(*this, render, demo), c.fresh);

        // Resources of the type played late in the song: the next one of the same demo
        // continues from there, so the first frame looks different.
        for (float late : {1000.0f, 1000.5f}) {
            CResourcePsychoFire fire;
            CResourcePsychoPlasma plasma;
            CResourceParticleSystemSnow snow;
            CResourceSceneTubeGreetings greetings;
            for (CResource* resource : std::initializer_list<CResource*>{&fire, &plasma, &snow, &greetings}) {
                loadAsScript(*resource, render, demo, {{"num_particles", "1"}});
                resource->start();
                resource->play(late);
            }
        }
        EXPECT_NE(c.firstFrame(*this, render, demo), c.fresh) << "the state is shared within one load";

        demo.reset();
        EXPECT_EQ(c.firstFrame(*this, render, demo), c.fresh) << "a reset starts it afresh";
    }
    EXPECT_EQ(drainGLErrors(), "");
}
