/*
 * Exercises the forest, credits tube and greetings tube scenes, and the terrain they show, in a
 * real 640 x 480 GL window. A scene finds its content among the demo's resources by id. Most tests
 * therefore register a RecordingContent under that id, which keeps the parameters sent to it and,
 * at each play, the time, the GL state and the active camera. Scenes are attached, given
 * parameters and started through the fixture's start(), then played. The tests compare GL state
 * read before and after a play, read back pixels, and check which camera the renderer holds.
 */
#include "CDemo.h"
#include "CResourceFactory.h"
#include "CResourceObjectTerrain.h"
#include "CResourceSceneTGForest.h"
#include "CResourceSceneTubeBeginning.h"
#include "CResourceSceneTubeGreetings.h"
#include "DemoFolder.h"
#include "FrameReadback.h"
#include "GLContext.h"
#include "ScriptedResource.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The GL state a scene changes, read back in one go.
struct SceneState {
    GLint matrixMode;
    GLint projectionDepth;
    GLint modelViewDepth;
    GLint shadeModel;
    bool lighting;
    bool light1;
    bool depthTest;
    float modelView[16];
    float projection[16];
};

// Both matrices are read with glGetFloatv, which needs no change of matrix mode, so taking the
// state does not alter what it records.
SceneState readState() {
    SceneState state;
    state.matrixMode = glInteger(GL_MATRIX_MODE);
    state.projectionDepth = glInteger(GL_PROJECTION_STACK_DEPTH);
    state.modelViewDepth = glInteger(GL_MODELVIEW_STACK_DEPTH);
    state.shadeModel = glInteger(GL_SHADE_MODEL);
    state.lighting = glIsEnabled(GL_LIGHTING);
    state.light1 = glIsEnabled(GL_LIGHT1);
    state.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetFloatv(GL_MODELVIEW_MATRIX, state.modelView);
    glGetFloatv(GL_PROJECTION_MATRIX, state.projection);
    return state;
}

// Content that keeps what its scene sends it and what the GL state is while it plays.
class RecordingContent : public CResource {
public:
    // Runs inside the scene's play, so it keeps the view the scene set up for its content, not the
    // state after the scene restores anything.
    void play(float t) override {
        playTimes.push_back(t);
        seen = readState();
        seenCamera = renderer->getActiveCamera();
    }
    // Every value is appended, repeats included, so tests can see how often a parameter was sent
    // and in what order.
    void setParam(std::string name, std::string value) override { params.emplace_back(name, value); }

    // The values sent for `name`, in order.
    std::vector<std::string> sent(const std::string& name) const {
        std::vector<std::string> values;
        for (const auto& param : params) {
            if (param.first == name) values.push_back(param.second);
        }
        return values;
    }

    std::vector<std::pair<std::string, std::string>> params;
    std::vector<float> playTimes;
    SceneState seen{};
    CCamera* seenCamera = nullptr;
};

// A demo in a temporary folder with its 640 x 480 window open and the frame cleared to
// black: resources draw through demo->render, and the scenes find their content among
// demo->resources (which the demo deletes).
class Scenes : public ::testing::Test {
protected:
    // The folder is entered before the demo is made; TearDown destroys the demo first and leaves
    // the folder last, the reverse order.
    void SetUp() override {
        entered = std::make_unique<DemoFolderEntered>(folder);
        demo = std::make_unique<CDemo>(640, 480);
        demo->render.openWindow();
        ASSERT_TRUE(demo->render.windowOpened) << "no window: is an X server running?";
        // A black frame is what regionNear compares against in the tests that expect nothing
        // drawn.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Errors left by opening the window are discarded, so each test's drainGLErrors sees only
        // its own calls.
        drainGLErrors();
    }
    void TearDown() override {
        demo.reset();
        entered.reset();
    }

    void attach(CResource& resource) { attachAsLoaded(resource, demo->render, demo->context); }

    // Writes `bytes` to a file of the demo folder and returns its path.
    std::string writeBytes(const std::string& name, const std::string& bytes) {
        folder.writeFile(name, bytes);
        return folder.path() + "/" + name;
    }

    // A content resource under `id` among the demo's resources (which deletes it).
    RecordingContent* addContent(const std::string& id) {
        auto* content = new RecordingContent();
        content->setId(id);
        // Attached before demo->resources takes ownership; the returned pointer stays valid until
        // the demo drops it.
        attach(*content);
        demo->resources.emplace_back(content);
        return content;
    }

    template <class Scene>
    void start(Scene& scene, const std::vector<std::pair<std::string, std::string>>& params = {}) {
        attach(scene);
        // Parameters go in before start(), so the scene starts with them; later setParam calls
        // still reach it between plays, as the greetings tests rely on.
        for (const auto& param : params) scene.setParam(param.first, param.second);
        scene.start();
    }

    DemoFolder folder;
    std::unique_ptr<DemoFolderEntered> entered;
    std::unique_ptr<CDemo> demo;
};

int asInt(const std::string& text) {
    // std::stoi throws on text that is not a number, which fails the test instead of giving a
    // wrong difference.
    return std::stoi(text);
}

}  // namespace

// Each keyword must produce a resource whose getType reports the class name paired with it.
TEST_F(Scenes, FactoryKeywordsMakeTheTerrainDotMatrixAndScenes) {
    const std::pair<const char*, const char*> types[] = {
        {"objectdotmatrix", "CResourceObjectDotMatrix"},       {"objectterrain", "CResourceObjectTerrain"},
        {"scenetgforest", "CResourceSceneTGForest"},           {"scenetubebeginning", "CResourceSceneTubeBeginning"},
        {"scenetubegreetings", "CResourceSceneTubeGreetings"},
    };
    CResourceFactory factory;
    for (const auto& type : types) {
        std::unique_ptr<CResource> resource(factory.createInstance(type.first));
        EXPECT_EQ(resource->getType(), type.second);
    }
}

TEST_F(Scenes, TubeBeginningSendsTheScrolledCellsTruncatedTowardZero) {
    const struct {
        const char* speed;
        float t;
        const char* offset;
    } frames[] = {{"3.5", 10.0f, "35"}, {"3.5", 10.9f, "38"}, {"-3.5", 10.9f, "-38"}, {"0", 10.9f, "0"}};
    // One content serves every frame. Each frame builds a fresh scene, starts it with its speed,
    // and checks only the last parameter sent, which must be the offset, and that the play time
    // passes through unchanged.
    RecordingContent* content = addContent("obj_credits");
    for (const auto& frame : frames) {
        CResourceSceneTubeBeginning scene;
        start(scene, {{"speed_x", frame.speed}});
        scene.play(frame.t);
        ASSERT_FALSE(content->params.empty());
        EXPECT_EQ(content->params.back(), std::make_pair(std::string("offset_x"), std::string(frame.offset)))
            << frame.speed << " at " << frame.t;
        EXPECT_EQ(content->playTimes.back(), frame.t);
    }
}

TEST_F(Scenes, TubeGreetingsJumpsFiveRowsOnlyOnFramesLouderThanTheThreshold) {
    RecordingContent* content = addContent("obj_greetings");
    CResourceSceneTubeGreetings scene;
    // 0.65 is not above the threshold, so the first frame sends no row offset; from 0.66 on, each
    // frame sends one, 5 rows further on than the last.
    start(scene, {{"bass", "0.65"}});
    scene.play(1.0f);
    EXPECT_TRUE(content->sent("offset_y").empty());
    scene.setParam("bass", "0.66");
    scene.play(2.0f);
    scene.play(3.0f);
    const std::vector<std::string> rows = content->sent("offset_y");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(asInt(rows[1]) - asInt(rows[0]), 5);
}

TEST_F(Scenes, TubeGreetingsStepsTwoColumnsOnlyWhenTheTimeMovesOn) {
    RecordingContent* content = addContent("obj_greetings");
    CResourceSceneTubeGreetings scene;
    start(scene);
    const float t = 1.0f;
    scene.play(t);
    scene.play(t);
    // Playing the same time twice steps the columns once, and half a second later the offset moves
    // by 2; the content is played on all three frames.
    scene.play(t + 0.5f);
    const std::vector<std::string> columns = content->sent("offset_x");
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(asInt(columns[1]) - asInt(columns[0]), 2);
    EXPECT_EQ(content->playTimes.size(), 3u);

    // A second greetings scene shares the scroll: the same time again steps nothing.
    CResourceSceneTubeGreetings another;
    start(another);
    another.play(t + 0.5f);
    EXPECT_EQ(content->sent("offset_x").size(), 2u);
}

TEST_F(Scenes, TubeGreetingsRaisesThePrismsByTheBass) {
    RecordingContent* content = addContent("obj_greetings");
    CResourceSceneTubeGreetings scene;
    start(scene);
    scene.play(1.0f);  // no bass given yet: flat and still
    // 0.5 raises the prisms to 0.5 x 100 = 50 but stays under the row threshold, so no row offset
    // is sent.
    scene.setParam("bass", "0.5");
    scene.play(2.0f);
    EXPECT_EQ(content->sent("prism_height"), (std::vector<std::string>{"0.000000", "50.000000"}));
    EXPECT_TRUE(content->sent("offset_y").empty());
}

namespace {

struct SceneCase {
    const char* name;
    const char* contentId;
    std::function<std::unique_ptr<CResource>()> make;
    // The matrix mode a scene leaves selected after it plays.
    GLint matrixModeAfter;
    bool lightingOffAfter;  // the tube scenes switch their lighting off
};

// One entry per scene, with the id its content must carry and what the scene leaves behind:
// TGForest looks for snow, the credits tube for obj_credits and the greetings tube for
// obj_greetings.
std::vector<SceneCase> sceneCases() {
    return {
        {"TGForest", "snow", [] { return std::make_unique<CResourceSceneTGForest>(); }, GL_PROJECTION, false},
        {"TubeBeginning", "obj_credits", [] { return std::make_unique<CResourceSceneTubeBeginning>(); }, GL_MODELVIEW,
         true},
        {"TubeGreetings", "obj_greetings", [] { return std::make_unique<CResourceSceneTubeGreetings>(); },
         GL_PROJECTION, true},
    };
}

// Lighting, light 1 and the depth test on, smooth shading, model-view selected.
void switchEverythingOn() {
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glMatrixMode(GL_MODELVIEW);
}

}  // namespace

// A scene's camera goes with the scene: what plays after it, in this demo or in the next
// one loaded, turns to the renderer's own camera again.
TEST_F(Scenes, AGoneSceneLeavesTheRenderersOwnCameraActive) {
    // A second instance that was attached but never played is destroyed first, and that must not
    // take the active camera from the played scene; only destroying the played one gives the
    // renderer's camera back.
    for (const SceneCase& c : sceneCases()) {
        addContent(c.contentId);
        std::unique_ptr<CResource> scene = c.make();
        start(*scene);
        scene->play(1.0f);
        ASSERT_NE(demo->render.getActiveCamera(), &demo->render.camera) << c.name;
        std::unique_ptr<CResource> unplayed = c.make();
        attach(*unplayed);
        unplayed.reset();
        EXPECT_NE(demo->render.getActiveCamera(), &demo->render.camera) << c.name << ": another scene's camera stays";
        scene.reset();
        EXPECT_EQ(demo->render.getActiveCamera(), &demo->render.camera) << c.name;
    }
}

TEST_F(Scenes, EachSceneLeavesItsStateBehindWithBalancedStacksInANormalWindow) {
    for (const SceneCase& c : sceneCases()) {
        addContent(c.contentId);
        std::unique_ptr<CResource> scene = c.make();
        start(*scene);
        // Everything is switched on after start() and before the snapshot, so any state the play
        // turns off shows up in the comparison.
        switchEverythingOn();
        const SceneState before = readState();
        scene->play(1.0f);
        const SceneState after = readState();
        EXPECT_EQ(after.matrixMode, c.matrixModeAfter) << c.name;
        // The stacks must be as deep after the play as before, so every push inside the scene is
        // matched by a pop.
        EXPECT_EQ(after.projectionDepth, before.projectionDepth) << c.name;
        EXPECT_EQ(after.modelViewDepth, before.modelViewDepth) << c.name;
        EXPECT_EQ(after.lighting, !c.lightingOffAfter) << c.name;
        EXPECT_EQ(after.light1, !c.lightingOffAfter) << c.name;
        EXPECT_EQ(after.depthTest, !c.lightingOffAfter) << c.name;
        EXPECT_EQ(after.shadeModel, c.lightingOffAfter ? GL_FLAT : GL_SMOOTH) << c.name;
        EXPECT_EQ(drainGLErrors(), "") << c.name;
        // Switched off again so that the next case's start() runs without them.
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT1);
        glDisable(GL_DEPTH_TEST);
    }
}

namespace {

// The projection a camera writes, followed by a move along x (0 for none).
std::vector<float> cameraProjection(CCamera& camera, double moveX) {
    // The projection stack is pushed and popped around the camera's write, so the expected matrix
    // is computed without changing the stack; the matrix mode is left at GL_PROJECTION.
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    camera.toOGL();
    // moveX reproduces a translation a scene applies after its camera, so the expected matrix
    // includes it.
    glTranslated(moveX, 0, 0);
    float matrix[16];
    glGetFloatv(GL_PROJECTION_MATRIX, matrix);
    glPopMatrix();
    return std::vector<float>(matrix, matrix + 16);
}

std::vector<float> seenProjection(const RecordingContent& content) {
    return std::vector<float>(content.seen.projection, content.seen.projection + 16);
}

}  // namespace

TEST_F(Scenes, ContentPlaysInsideTheScenesOwnView) {
    // Each scene gets its own recorder under the id it looks up, so each recorded state belongs to
    // exactly one scene.
    RecordingContent* snow = addContent("snow");
    RecordingContent* credits = addContent("obj_credits");
    RecordingContent* greetings = addContent("obj_greetings");
    CResourceSceneTGForest forest;
    CResourceSceneTubeBeginning beginning;
    CResourceSceneTubeGreetings greetingsScene;
    start(forest);
    start(beginning);
    start(greetingsScene);
    forest.play(1.0f);
    beginning.play(1.0f);
    greetingsScene.play(1.0f);

    // The forest: its camera at (100, 0, 100), a fresh model-view, no lighting.
    EXPECT_EQ(snow->seenCamera, &forest.camera);
    EXPECT_FLOAT_EQ(forest.camera.pos.x, 100.0f);
    EXPECT_EQ(seenProjection(*snow), cameraProjection(forest.camera, 0));
    // modelView[0] reads 1 for the forest's fresh matrix and 0.2 under the tubes' scale; element
    // 12, the x translation in GL's column-major layout, is 0 for the greetings tube.
    EXPECT_FLOAT_EQ(snow->seen.modelView[0], 1.0f);
    EXPECT_FALSE(snow->seen.lighting);

    // The credits: a 60-degree camera whose projection also carries the move of 90 along
    // -x (the camera leaves the projection matrix selected), model-view scaled by 0.2,
    // lit, no depth test.
    EXPECT_EQ(credits->seenCamera, &beginning.camera);
    EXPECT_FLOAT_EQ(beginning.camera.fov, 60.0f);
    EXPECT_EQ(credits->seen.matrixMode, GL_PROJECTION);
    EXPECT_EQ(seenProjection(*credits), cameraProjection(beginning.camera, -90));
    EXPECT_FLOAT_EQ(credits->seen.modelView[0], 0.2f);
    EXPECT_TRUE(credits->seen.lighting);
    EXPECT_TRUE(credits->seen.light1);
    EXPECT_EQ(credits->seen.shadeModel, GL_SMOOTH);
    EXPECT_FALSE(credits->seen.depthTest);

    // The greetings: its own camera, a fresh model-view scaled by 0.2, lit, depth-tested.
    EXPECT_EQ(greetings->seenCamera, &greetingsScene.camera);
    EXPECT_EQ(seenProjection(*greetings), cameraProjection(greetingsScene.camera, 0));
    EXPECT_FLOAT_EQ(greetings->seen.modelView[0], 0.2f);
    EXPECT_FLOAT_EQ(greetings->seen.modelView[12], 0.0f);
    EXPECT_TRUE(greetings->seen.lighting);
    EXPECT_TRUE(greetings->seen.light1);
    EXPECT_TRUE(greetings->seen.depthTest);
    EXPECT_EQ(drainGLErrors(), "");
}

TEST_F(Scenes, WithoutContentASceneDrawsNothingAndTouchesNothing) {
    // Content exists only under an id no scene looks for, so each scene finds nothing to play;
    // bass and speed are given to show that even they change nothing.
    addContent("something_else");
    for (const SceneCase& c : sceneCases()) {
        std::unique_ptr<CResource> scene = c.make();
        start(*scene, {{"bass", "0.9"}, {"speed_x", "2"}});
        switchEverythingOn();
        const SceneState before = readState();
        scene->play(1.0f);
        const SceneState after = readState();
        EXPECT_EQ(after.matrixMode, before.matrixMode) << c.name;
        EXPECT_EQ(after.projectionDepth, before.projectionDepth) << c.name;
        EXPECT_EQ(after.modelViewDepth, before.modelViewDepth) << c.name;
        EXPECT_TRUE(after.lighting && after.light1 && after.depthTest) << c.name;
        EXPECT_EQ(after.shadeModel, GL_SMOOTH) << c.name;
        // The projection matrix itself must be untouched, not just the stack depth.
        EXPECT_EQ(std::vector<float>(after.projection, after.projection + 16),
                  std::vector<float>(before.projection, before.projection + 16))
            << c.name;
        EXPECT_EQ(demo->render.getActiveCamera(), &demo->render.camera) << c.name;
        EXPECT_EQ(drainGLErrors(), "") << c.name;
    }
    // The frame is still the fixture's black after all three scenes.
    EXPECT_TRUE(regionNear(0, 0, 640, 480, {0, 0, 0, 0}));
}

TEST_F(Scenes, TubeBeginningPopsTheProjectionLevelAFullScreenWindowPushed) {
    addContent("obj_credits");
    CResourceSceneTubeBeginning scene;
    start(scene);
    // What opening a full-screen window leaves on the stacks.
    demo->render.pushScreenLevels();
    ASSERT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), 2);
    scene.play(1.0f);
    // The play pops the level the full screen pushed, and the renderer's count of such levels
    // drops to 0.
    EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(demo->render.screenProjectionLevels(), 0u);
    EXPECT_EQ(glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
    // Nothing is left to pop in later frames, and nothing underflows.
    scene.play(2.0f);
    EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), 1);
    EXPECT_EQ(drainGLErrors(), "");
}

// Played by another scene, the credits tube finds that scene's level on top and leaves the
// full-screen level for a later frame.
TEST_F(Scenes, TubeBeginningInsideAnotherSceneKeepsTheFullScreenLevel) {
    RecordingContent* content = addContent("obj_credits");
    auto* credits = new CResourceSceneTubeBeginning();  // the greetings tube's content
    credits->setId("obj_greetings");
    demo->resources.emplace_back(credits);
    start(*credits);
    CResourceSceneTubeGreetings greetings;
    start(greetings);
    demo->render.pushScreenLevels();
    greetings.play(1.0f);
    EXPECT_EQ(content->playTimes.size(), 1u) << "the credits tube played inside the greetings tube";
    // Depth 2 and one counted level remain: the nested credits tube did not pop the full-screen
    // level.
    EXPECT_EQ(glInteger(GL_PROJECTION_STACK_DEPTH), 2);
    EXPECT_EQ(demo->render.screenProjectionLevels(), 1u);
    EXPECT_EQ(drainGLErrors(), "");
}

namespace {

struct PixelCount {
    int leftHalf = 0;
    int rightHalf = 0;
};

// Pixels of the frame that `matches` accepts, by half of the window.
PixelCount countPixels(const std::function<bool(int r, int g, int b)>& matches) {
    const std::vector<unsigned char> frame = readFrame();
    PixelCount count;
    // Four bytes per pixel. Pixel index i / 4 modulo the 640-pixel width gives the column, and
    // columns below 320 count as the left half. Only the column matters, so the frame's row order
    // does not.
    for (size_t i = 0; i < frame.size(); i += 4) {
        if (!matches(frame[i], frame[i + 1], frame[i + 2])) continue;
        ((i / 4) % 640 < 320 ? count.leftHalf : count.rightHalf)++;
    }
    return count;
}

}  // namespace

TEST_F(Scenes, TubeScenesShowTheirTerrainsLitRedAndWhite) {
    std::string heights;
    // 64 heights for a 16 x 4 map: every third byte is 0 and the rest are 60, so i = 0, 1, 2, 3
    // give 0, 60, 60, 0.
    for (int i = 0; i < 16 * 4; ++i) heights.push_back(static_cast<char>(i % 3 ? 60 : 0));
    const std::string map = writeBytes("tube.raw", heights);
    for (const char* id : {"obj_credits", "obj_greetings"}) {
        auto* terrain = new CResourceObjectTerrain();
        terrain->setId(id);
        attach(*terrain);
        // Colour components r, g, b and a are all set to 1, so the terrain's own colour is white.
        for (const char* param : {"r", "g", "b", "a"}) terrain->setParam(param, "1");
        const std::pair<const char*, std::string> params[] = {{"num_points_y", "16"}, {"num_points_x", "4"},
                                                              {"scale_x", "6"},       {"scale_z", "6"},
                                                              {"prism_width", "6"},   {"src", map}};
        for (const auto& param : params) terrain->setParam(param.first, param.second);
        terrain->init();
        demo->resources.emplace_back(terrain);
    }

    // Seen from straight above under a red light, moved 90 to the left of the centre.
    CResourceSceneTubeBeginning beginning;
    start(beginning);
    beginning.play(1.0f);
    // A pixel counts as red when red is above 40 and green and blue are each under a quarter of
    // it; none may fall in the right half.
    const PixelCount red = countPixels([](int r, int g, int b) { return r > 40 && g < r / 4 && b < r / 4; });
    EXPECT_GT(red.leftHalf, 200);
    EXPECT_EQ(red.rightHalf, 0) << red.leftHalf << " red pixels on the left";

    glClear(GL_COLOR_BUFFER_BIT);
    CResourceSceneTubeGreetings greetings;
    start(greetings, {{"bass", "0.5"}});
    greetings.play(1.0f);
    // White means equal channels above 40; the greetings tube's view is not shifted, so both
    // halves count.
    const PixelCount white = countPixels([](int r, int g, int b) { return r > 40 && r == g && g == b; });
    EXPECT_GT(white.leftHalf + white.rightHalf, 200);
    EXPECT_EQ(drainGLErrors(), "");
}

// A lit terrain gives the same pixels whatever the driver's vertex buffer held before the
// frame, as after loading a demo again in the same window.
TEST_F(Scenes, LitTerrainDrawsTheSameFramesWhateverTheDriverBufferedBefore) {
    std::string heights;
    for (int i = 0; i < 960 * 120; ++i)
        heights.push_back(static_cast<char>((i * 37) % 11 < 4 ? 0 : 20 + (i * 13) % 60));
    auto* terrain = new CResourceObjectTerrain();
    terrain->setId("obj_credits");
    attach(*terrain);
    const std::pair<const char*, std::string> params[] = {
        {"num_points_y", "960"}, {"num_points_x", "120"}, {"draw_max_x", "420"},
        {"draw_max_y", "62"},    {"scale_x", "3"},        {"scale_z", "12"},
        {"prism_width", "12"},   {"translate_y", "no"},   {"src", writeBytes("field.raw", heights)}};
    for (const auto& param : params) terrain->setParam(param.first, param.second);
    terrain->init();
    demo->resources.emplace_back(terrain);
    CResourceSceneTubeBeginning credits;  // its scroll is the song time times its speed
    // At speed 7 the frames at 0, 1.5 and 2 seconds scroll 0, 10 and 14 cells (10.5 truncates to
    // 10).
    start(credits, {{"speed_x", "7"}});

    for (float t : {0.0f, 1.5f, 2.0f}) {
        std::vector<unsigned char> first;
        for (int padding : {0, 7, 4099}) {
            // Points drawn at the origin are wiped by the clear, so they leave nothing on screen
            // but change what the driver held before the frame; every padding must then give the
            // same frame.
            glBegin(GL_POINTS);
            for (int i = 0; i < padding; ++i) glVertex3f(0, 0, 0);
            glEnd();
            glClear(GL_COLOR_BUFFER_BIT);
            credits.play(t);
            // The first padding, 0, sets the reference frame for this time.
            if (first.empty()) first = readFrame();
            EXPECT_TRUE(readFrame() == first) << "at " << t << " s, " << padding << " vertices before";
        }
    }
    EXPECT_EQ(drainGLErrors(), "");
}

namespace {

// A scene under a resource id, among the demo's resources.
struct CycleMember {
    const char* keyword;
    const char* id;
};

struct SceneCycle {
    const char* name;
    std::vector<CycleMember> members;  // the first is played; each one's content is the next
};

// Each member's content id is the next member's own id, and the last member's is the first's, so
// playing the first goes round the chain back to itself. For example, the forest (obj_credits)
// looks for snow, the greetings tube (snow) for obj_greetings, and the credits tube
// (obj_greetings) for obj_credits.
std::vector<SceneCycle> sceneCycles() {
    return {
        {"forest named snow", {{"scenetgforest", "snow"}}},
        {"credits tube named obj_credits", {{"scenetubebeginning", "obj_credits"}}},
        {"greetings tube named obj_greetings", {{"scenetubegreetings", "obj_greetings"}}},
        {"credits tube and greetings tube",
         {{"scenetubebeginning", "obj_greetings"}, {"scenetubegreetings", "obj_credits"}}},
        {"greetings tube and credits tube",
         {{"scenetubegreetings", "obj_credits"}, {"scenetubebeginning", "obj_greetings"}}},
        {"forest, greetings tube, credits tube",
         {{"scenetgforest", "obj_credits"}, {"scenetubegreetings", "snow"}, {"scenetubebeginning", "obj_greetings"}}},
    };
}

}  // namespace

TEST_F(Scenes, ScenesThatAreTheirOwnContentPlayEachSceneOnceAndLeaveTheFrameAlone) {
    CResourceFactory factory;
    for (const SceneCycle& cycle : sceneCycles()) {
        demo->resources.clear();  // the previous cycle's scenes go
        std::vector<CResource*> scenes;
        for (const CycleMember& member : cycle.members) {
            demo->resources.push_back(factory.createInstance(member.keyword));
            // demo->resources owns each scene; scenes keeps plain pointers for starting and
            // playing them.
            scenes.push_back(demo->resources.back().get());
            scenes.back()->setId(member.id);
            attach(*scenes.back());
        }
        // Started only once every member is attached and named.
        for (CResource* scene : scenes) scene->start();

        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        const SceneState before = readState();
        scenes.front()->play(1.0f);
        const SceneState after = readState();

        EXPECT_EQ(after.projectionDepth, before.projectionDepth) << cycle.name;
        EXPECT_EQ(after.modelViewDepth, before.modelViewDepth) << cycle.name;
        // The model-view matrix must come back exactly as it was, not only its stack depth.
        EXPECT_EQ(std::vector<float>(after.modelView, after.modelView + 16),
                  std::vector<float>(before.modelView, before.modelView + 16))
            << cycle.name;
        EXPECT_EQ(drainGLErrors(), "") << cycle.name;
        // The last scene of the chain played (its camera is the active one) and drew nothing.
        const CResource* last = scenes.back();
        const CCamera* lastCamera = nullptr;
        // The last member's camera is looked up through whichever scene class it is.
        if (auto* forest = dynamic_cast<const CResourceSceneTGForest*>(last)) lastCamera = &forest->camera;
        if (auto* tube = dynamic_cast<const CResourceSceneTubeBeginning*>(last)) lastCamera = &tube->camera;
        if (auto* tube = dynamic_cast<const CResourceSceneTubeGreetings*>(last)) lastCamera = &tube->camera;
        EXPECT_EQ(demo->render.getActiveCamera(), lastCamera) << cycle.name;
        EXPECT_TRUE(regionNear(0, 0, 640, 480, {0, 0, 0, 0})) << cycle.name;

        // Played again, the cycle is as harmless: no scene was left marked as playing.
        scenes.front()->play(2.0f);
        EXPECT_EQ(readState().projectionDepth, before.projectionDepth) << cycle.name;
        EXPECT_EQ(drainGLErrors(), "") << cycle.name;
        // Dropped here too, so no cycle's scenes outlive the loop.
        demo->resources.clear();
    }
}
