/*
 * Tests for CDemo::loadScript, run on scripts written into a scratch DemoFolder. runLoad enters
 * the folder, builds a CDemo with the test options, loads data/script.xml, lets a callback inspect
 * the demo, destroys it and then reads log.txt. The parameterised cases compare the result,
 * whether the window opened and the whole log against expectedLog, which wraps the loader's lines
 * in the construction and shutdown lines. The other tests look into the loaded demo directly:
 * config values, lower-cased ids, resource counts, timeline order, the order of resource
 * parameters through setUpResource, and a second load after unload.
 */
#include "CDemo.h"
#include "CEffect.h"
#include "CResource.h"
#include "CResourceImage.h"
#include "CResourceParticleSystemSnow.h"
#include "DemoFolder.h"
#include "DemoLog.h"
#include "GLContext.h"
#include "ResourceSetUp.h"
#include "TestDemo.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <algorithm>
#include <functional>

namespace {

// Wraps the config children and the sections after config in one script element, so each case
// writes only what it varies.
std::string script(const std::string& config, const std::string& rest) {
    return "<script><config>" + config + "</config>" + rest + "</script>";
}

// What the loader writes for a config holding only the song.
const std::vector<std::string> songConfigLines = {"loadScriptConfigParseParam: song, value=song.wav",
                                                  "  Loading song",
                                                  "<config> node count",
                                                  "1",
                                                  "<config> recognized count",
                                                  "1"};

// What runLoad keeps once the demo is gone: the loadScript result, the renderer's windowOpened
// flag and the finished log lines.
struct LoadRun {
    int result = 0;
    bool windowOpened = false;
    std::vector<std::string> log;
};

// Loads data/script.xml of `folder` the way main does, lets `inspect` look at the
// loaded demo, destroys it and returns the finished log.
LoadRun runLoad(const DemoFolder& folder, const std::function<void(CDemo&)>& inspect = nullptr) {
    // The inner scope destroys the CDemo before the log is read, so the shutdown lines are already
    // in log.txt when readLines runs.
    LoadRun run;
    {
        DemoFolderEntered entered(folder);
        CDemo demo(-1, -1, testDemoOptions());
        run.result = demo.loadScript("data/script.xml");
        // Read before inspect runs, so a callback that changes the renderer cannot change what is
        // reported.
        run.windowOpened = demo.render.windowOpened;
        if (inspect) inspect(demo);
    }
    run.log = folder.readLines("log.txt");
    return run;
}

// On success the loader closes its section with "+ loadScript end --" and returns to indentation
// 0; on any failure that line is missing.
std::vector<std::string> expectedLog(int result, const std::vector<std::string>& loadingLines) {
    if (result == 0) {
        return joined({constructionLines(),
                       {"+ loadScript start --"},
                       indented(2, loadingLines),
                       {"+ loadScript end --"},
                       shutdownLines(0)});
    }
    // A failed load leaves the indentation at 2 for the shutdown lines.
    return joined({constructionLines(), {"+ loadScript start --"}, indented(2, loadingLines), shutdownLines(2)});
}

// One row of the parameterised table; result is loadScript's return value, 0 on success and -1 on
// each failure shown.
struct LoadCase {
    const char* name;
    std::string script;  // empty: no script file at all
    bool song;           // song.wav is written
    int result;
    bool windowOpened;
    std::vector<std::string> loadingLines;  // written at the loader's indentation of 2
};

std::vector<LoadCase> loadCases() {
    // The window opens only once config and the song have loaded: NoSongParameter and
    // SongFileMissing end with windowOpened false, while NoResources and NoTimeline fail later
    // with it true. ConfigCountsAndCaseFolding counts 9 param nodes, skips the comment and
    // recognises 8, leaving out bogus; names are logged lower-cased. In EffectLinesAndFadeWarning,
    // the fourth effect warns because 1.25 + 1.5 = 2.75 is more than 2.5. The second does not,
    // since 1 + 3 equals its length of 4. The effect naming "missing" is logged and not counted,
    // so 3 of 4 are recognised.
    return {
        {"MissingFile", "", true, -1, false, {"Error when loading script data/script.xml"}},
        {"NotWellFormed", "<script><config></script>", true, -1, false, {"Error when loading script data/script.xml"}},
        {"NoScriptElement", "<demo><config/></demo>", true, -1, false, {"ERROR: <script> node NOT found!"}},
        {"NoConfig", "<script><resources/><timeline/></script>", true, -1, false, {"ERROR: <config> node NOT found!"}},
        {"NoSongParameter",
         script(R"(<param name="name" value="silent"/>)", "<resources/><timeline/>"),
         true,
         -1,
         false,
         {"loadScriptConfigParseParam: name, value=silent", "<config> node count", "1", "<config> recognized count",
          "1", "loadScript: ERROR: Music was not loaded"}},
        {"SongFileMissing",
         script(R"(<param name="Song" value="missing.wav"/>)", "<resources/><timeline/>"),
         false,
         -1,
         false,
         {"loadScriptConfigParseParam: song, value=missing.wav", "  Loading song", "  music: NOT loaded",
          "<config> node count", "1", "<config> recognized count", "1", "loadScript: ERROR: Music was not loaded"}},
        {"NoResources", script(songBesideScript, "<timeline/>"), true, -1, true,
         joined({songConfigLines, {"ERROR: <resources> node NOT found!"}})},
        {"NoTimeline", script(songBesideScript, R"(<resources><r type="empty" id="clear"/></resources>)"), true, -1,
         true,
         joined({songConfigLines,
                 {"<resources> node count", "1", "<resources> recognized count", "1",
                  "ERROR: <timeline> node NOT found!"}})},
        {"EmptySectionsLoad", script(songBesideScript, "<resources/><timeline/>"), true, 0, true,
         joined({songConfigLines,
                 {"<resources> node count", "0", "<resources> recognized count", "0", "<timeline> node count", "0",
                  "<timeline> recognized count", "0"}})},
        {"UnknownTypeSkippedSilently",
         script(songBesideScript, R"(<resources><r type="empty" id="a"/><r type="nosuchtype" id="b"/><r id="c"/>)"
                                  R"(</resources><timeline/>)"),
         true, 0, true,
         joined({songConfigLines,
                 {"<resources> node count", "3", "<resources> recognized count", "1", "<timeline> node count", "0",
                  "<timeline> recognized count", "0"}})},
        {"ConfigCountsAndCaseFolding",
         script(R"(<param name="Name" value="My Demo"/><param name="FullScreen" value="Yes"/>)"
                R"(<param name="ScreenWidth" value="320"/><param name="SCREENHEIGHT" value="240"/>)"
                R"(<param name="RenderToTextureX" value="256"/><param name="rendertotexturey" value="128"/>)"
                R"(<param name="Time_Start" value="12.7"/><param name="Bogus" value="1"/><!-- skipped -->)" +
                    songBesideScript,
                "<resources/><timeline/>"),
         true,
         0,
         true,
         {"loadScriptConfigParseParam: name, value=My Demo",
          "loadScriptConfigParseParam: fullscreen, value=Yes",
          "loadScriptConfigParseParam: screenwidth, value=320",
          "loadScriptConfigParseParam: screenheight, value=240",
          "loadScriptConfigParseParam: rendertotexturex, value=256",
          "loadScriptConfigParseParam: rendertotexturey, value=128",
          "loadScriptConfigParseParam: time_start, value=12.7",
          "loadScriptConfigParseParam: bogus, value=1",
          "loadScriptConfigParseParam: song, value=song.wav",
          "  Loading song",
          "<config> node count",
          "9",
          "<config> recognized count",
          "8",
          "<resources> node count",
          "0",
          "<resources> recognized count",
          "0",
          "<timeline> node count",
          "0",
          "<timeline> recognized count",
          "0"}},
        {"FormatAndTempoAreRecognisedConfigNames",
         script(R"(<param name="format" value="2"/><param name="BPM" value="120"/>)" + songBesideScript,
                "<resources/><timeline/>"),
         true,
         0,
         true,
         {"loadScriptConfigParseParam: format, value=2", "loadScriptConfigParseParam: bpm, value=120",
          "loadScriptConfigParseParam: song, value=song.wav", "  Loading song", "<config> node count", "3",
          "<config> recognized count", "3", "<resources> node count", "0", "<resources> recognized count", "0",
          "<timeline> node count", "0", "<timeline> recognized count", "0"}},
        {"EffectLinesAndFadeWarning",
         script(songBesideScript, R"(<resources><r type="Empty" id="Back"/></resources><timeline>)"
                                  R"(<e resource="BACK" fadein="2" layer="1" fadeout="2" note="x"/>)"
                                  R"(<e start="1.5" resource="back" length="4" fadein="1" fadeout="3"/>)"
                                  R"(<e resource="missing" start="1"/>)"
                                  R"(<e start="3" resource="back" length="2.5" fadein="1.25" fadeout="1.5"/>)"
                                  R"(</timeline>)"),
         true, 0, true,
         joined({songConfigLines,
                 {"<resources> node count",
                  "1",
                  "<resources> recognized count",
                  "1",
                  "att resource value BACK",
                  "att fadein value 2",
                  "att layer value 1",
                  "att fadeout value 2",
                  "att note value x",
                  "*** GUARNIN! effect linked with back fadeout&fadein > effect length",
                  "2",
                  "2",
                  "0",
                  "att start value 1.5",
                  "att resource value back",
                  "att length value 4",
                  "att fadein value 1",
                  "att fadeout value 3",
                  "loadScriptTimelineParseEffect: resource with id missing NOT found",
                  "att start value 3",
                  "att resource value back",
                  "att length value 2.5",
                  "att fadein value 1.25",
                  "att fadeout value 1.5",
                  "*** GUARNIN! effect linked with back fadeout&fadein > effect length",
                  "1.25",
                  "1.5",
                  "2.5",
                  "<timeline> node count",
                  "4",
                  "<timeline> recognized count",
                  "3"}})},
    };
}

// Lets googletest print a failing parameter by its case name.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadScriptCase : public testing::TestWithParam<LoadCase> {};

// Each case writes only the files it names, then checks the three observable outcomes of one load.
TEST_P(LoadScriptCase, ResultAndWholeLog) {
    const LoadCase& c = GetParam();
    DemoFolder folder;
    // An empty script string leaves data/script.xml absent, which is how MissingFile fails to open
    // it.
    if (!c.script.empty()) folder.writeScript(c.script);
    if (c.song) folder.writeSong("song.wav", 1.0);

    const LoadRun run = runLoad(folder);

    EXPECT_EQ(run.result, c.result);
    EXPECT_EQ(run.windowOpened, c.windowOpened);
    EXPECT_EQ(run.log, expectedLog(c.result, c.loadingLines));
}

// The generator names each instance after its case, so the names in loadCases must stay valid,
// distinct test identifiers.
INSTANTIATE_TEST_SUITE_P(Scripts, LoadScriptCase, testing::ValuesIn(loadCases()),
                         [](const testing::TestParamInfo<LoadCase>& info) { return std::string(info.param.name); });

// The parameter name is matched in any case, but only the exact lower-case value "yes" turns full
// screen on: "Yes" and "" leave it off.
TEST(LoadScriptConfig, FullScreenOnlyForExactYes) {
    struct Case {
        const char* name;
        const char* value;
        bool fullScreen;
    };
    const Case cases[] = {{"FullScreen", "yes", true},
                          {"FULLSCREEN", "yes", true},
                          {"fullscreen", "Yes", false},
                          {"FullScreen", "", false}};
    for (const Case& c : cases) {
        DemoFolder folder;
        // No song: loading stops before any window opens, with the config applied.
        folder.writeScript(script(std::string("<param name=\"") + c.name + "\" value=\"" + c.value + "\"/>",
                                  "<resources/><timeline/>"));
        // Starts opposite to the expected value, so the check fails if the inspect callback never
        // ran.
        bool fullScreen = !c.fullScreen;
        const LoadRun run = runLoad(folder, [&](CDemo& demo) { fullScreen = demo.render.isFullScreen(); });
        // No song is written, so each load returns -1 before a window opens; only the config has
        // been applied.
        EXPECT_EQ(run.result, -1);
        EXPECT_FALSE(run.windowOpened);
        EXPECT_EQ(fullScreen, c.fullScreen) << c.name << "=" << c.value;
    }
}

// Checks that each config value lands in its field: the name keeps its case and also becomes the
// window title, time_start becomes a float, and full screen stays off when it is not given.
TEST(LoadScriptConfig, ValuesReachRendererAndDemo) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(script(R"(<param name="Name" value="My Demo"/><param name="screenwidth" value="320"/>)"
                              R"(<param name="screenheight" value="240"/><param name="rendertotexturex" value="256"/>)"
                              R"(<param name="rendertotexturey" value="128"/><param name="time_start" value="12.7"/>)" +
                                  songBesideScript,
                              "<resources/><timeline/>"));
    runLoad(folder, [](CDemo& demo) {
        EXPECT_EQ(demo.name, "My Demo");
        EXPECT_EQ(demo.render.windowTitle, "My Demo");
        EXPECT_EQ(demo.render.getWidth(), 320);
        EXPECT_EQ(demo.render.getHeight(), 240);
        EXPECT_EQ(demo.render.renderToTextureX, 256u);
        EXPECT_EQ(demo.render.renderToTextureY, 128u);
        EXPECT_FLOAT_EQ(demo.timeStart, 12.7f);
        EXPECT_FALSE(demo.render.isFullScreen());
        EXPECT_TRUE(demo.render.windowOpened);
    });
}

// Ids are stored lower-cased and lookups match exactly, so "Back" and "BACK" find nothing, while
// the effect's resource="BACK" folds to the same resource.
TEST(LoadScriptResources, IdsAndReferencesAreLowerCased) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(script(songBesideScript, R"(<resources><r type="Empty" id="Back"/></resources>)"
                                                R"(<timeline><e resource="BACK"/></timeline>)"));
    runLoad(folder, [](CDemo& demo) {
        CResource* back = demo.getResourceById("back");
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getType(), "CResourceEmpty");
        EXPECT_EQ(demo.getResourceById("Back"), nullptr);
        EXPECT_EQ(demo.getResourceById("BACK"), nullptr);
        ASSERT_EQ(demo.effects.size(), 1u);
        EXPECT_EQ(demo.effects[0]->resource, back);
    });
}

// The three resource elements are counted and marked done, the unknown type among them, while the
// text and the comment are not. Only the two known types become resources, in document order.
TEST(LoadScriptResources, LoaderPictureAdvancesForEveryElement) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(script(songBesideScript, R"(<resources><r type="empty" id="a"/><r type="unknown" id="b"/>)"
                                                R"(<r type="empty" id="c"/>text<!-- c --></resources><timeline/>)"));
    runLoad(folder, [](CDemo& demo) {
        EXPECT_EQ(demo.resourceCount, 3u);
        EXPECT_EQ(demo.resourcesDone, 3u);
        ASSERT_EQ(demo.resources.size(), 2u);
        EXPECT_EQ(demo.resources[0]->getId(), "a");
        EXPECT_EQ(demo.resources[1]->getId(), "c");
    });
}

// An empty picture path names the first capture texture: an image without "src" and a
// snow with src="" after a capture resource draw from that texture, and nothing is printed.
TEST(LoadScriptResources, PicturesWithAnEmptyPathUseTheFirstCaptureTexture) {
    // The boxblur resource comes first so that a capture texture exists before the image and the
    // snow ask for the empty path.
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeTga("data/loader.tga", 4, 4, 0, 0, 0);
    folder.writeScript(script(songBesideScript, R"(<resources><resource type="boxblur" id="blur"/>)"
                                                R"(<resource type="image" id="nosrc"/>)"
                                                R"(<resource type="particlesystemsnow" id="flakes" src=""/>)"
                                                R"(</resources><timeline/>)"));
    // Captures standard output for the whole load, to show that an empty path prints nothing.
    testing::internal::CaptureStdout();
    const LoadRun run = runLoad(folder, [](CDemo& demo) {
        // Looking up the empty path gives the capture texture's id; the assertion message ties the
        // bound of 1 to the loader picture loaded before it.
        const int capture = demo.render.getTextureIdByPath("");
        ASSERT_GE(capture, 1) << "after the loader picture";
        EXPECT_GT(demo.render.getTextureWidth(static_cast<unsigned>(capture)), 0u);
        const auto* image = dynamic_cast<CResourceImage*>(demo.getResourceById("nosrc"));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->textureIndex, capture);
        const auto* snow = dynamic_cast<CResourceParticleSystemSnow*>(demo.getResourceById("flakes"));
        ASSERT_NE(snow, nullptr);
        EXPECT_TRUE(snow->textured);
        EXPECT_EQ(snow->textureIndex, capture);
    });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(run.result, 0);
}

// The dot matrix prints its picture's bytes, without a line end, on standard output in the
// plain player; drivers that own the terminal keep them in the log.
TEST(LoadScriptResources, DotMatrixBytesGoToStandardOutputOrToTheLog) {
    // A 1x1 picture with the colour 1, 2, 3 prints as "1 2 3 255 ", with its alpha of 255 and a
    // trailing space.
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeTga("data/loader.tga", 4, 4, 0, 0, 0);
    folder.writeTga("data/dots.tga", 1, 1, 1, 2, 3);
    folder.writeScript(script(songBesideScript, R"(<resources><resource type="objectdotmatrix" id="dots">)"
                                                R"(<param name="src" value="data/dots.tga"/></resource></resources>)"
                                                R"(<timeline/>)"));
    // In the log the same bytes sit at indentation 2 behind the resource's id, and as a whole
    // line.
    const std::string logLine = "  resource dots printed: 1 2 3 255 ";
    // Runs once as the plain player prints, then with printedOutputToLog set, as a driver that
    // owns the terminal would.
    for (const bool toLog : {false, true}) {
        DemoOptions options = testDemoOptions();
        options.printedOutputToLog = toLog;
        testing::internal::CaptureStdout();
        {
            DemoFolderEntered entered(folder);
            CDemo demo(-1, -1, options);
            EXPECT_EQ(demo.loadScript("data/script.xml"), 0);
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), toLog ? "" : "1 2 3 255 ");
        const std::vector<std::string> log = folder.readLines("log.txt");
        EXPECT_EQ(std::count(log.begin(), log.end(), logLine), toLog ? 1 : 0) << testing::PrintToString(log);
    }
}

// Effects are sorted by layer and keep document order within a layer: the two layer-1 effects stay
// 0.2 then 0.4. layer="-1" is stored unsigned and becomes the largest value, so it sorts last. An
// effect without a length gets 10000, and every effect shares the demo's fft.
TEST(LoadScriptTimeline, EffectsTakeAttributesAndSortByLayerStably) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(script(songBesideScript,
                              R"(<resources><r type="empty" id="clear"/></resources><timeline>)"
                              R"(<e resource="clear" layer="3" start="0.1" length="1" fadein="0.25"/>)"
                              R"(<e resource="clear" layer="1" start="0.2" length="2" fadeout="0.5"/>)"
                              R"(<e resource="clear" layer="2" start="0.3"/>)"
                              R"(<e resource="clear" layer="1" start="0.4" length="4"/>)"
                              R"(<e resource="clear" layer="-1" start="0.5" length="5"/>)"
                              R"(</timeline>)"));
    runLoad(folder, [](CDemo& demo) {
        struct Expected {
            float start, length, fadeIn, fadeOut;
            unsigned layer;
        };
        const Expected expected[] = {
            {0.2f, 2.0f, 0.0f, 0.5f, 1},
            {0.4f, 4.0f, 0.0f, 0.0f, 1},
            {0.3f, 10000.0f, 0.0f, 0.0f, 2},
            {0.1f, 1.0f, 0.25f, 0.0f, 3},
            {0.5f, 5.0f, 0.0f, 0.0f, static_cast<unsigned>(-1)},
        };
        ASSERT_EQ(demo.effects.size(), std::size(expected));
        for (size_t i = 0; i < std::size(expected); ++i) {
            const CEffect& effect = *demo.effects[i];
            EXPECT_FLOAT_EQ(effect.startTime, expected[i].start) << i;
            EXPECT_FLOAT_EQ(effect.length, expected[i].length) << i;
            EXPECT_FLOAT_EQ(effect.fadeIn, expected[i].fadeIn) << i;
            EXPECT_FLOAT_EQ(effect.fadeOut, expected[i].fadeOut) << i;
            EXPECT_EQ(effect.layer, expected[i].layer) << i;
            EXPECT_EQ(effect.fft, demo.fft) << i;
        }
        EXPECT_EQ(demo.timelineCount, 5u);
        EXPECT_EQ(demo.timelineDone, 5u);
    });
}

// Parameters are stored exactly as written: empty values and empty names are kept, and "speed" and
// "Speed" stay two keys. A modifier is recorded only where the attribute is present, even when it
// is empty.
TEST(LoadScriptTimeline, EffectParametersKeepEmptyValuesAndModifiers) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeScript(script(songBesideScript,
                              R"(<resources><r type="empty" id="clear"/></resources><timeline>)"
                              R"(<e resource="clear"><p name="x" value=""/><p name="" value="3"/>)"
                              R"(<p name="speed" value="2" modifier="m#fft1"/><p name="k" value="1" modifier=""/>)"
                              R"(<p name="Speed" value="7"/></e></timeline>)"));
    runLoad(folder, [](CDemo& demo) {
        ASSERT_EQ(demo.effects.size(), 1u);
        const std::map<std::string, std::string> params = {
            {"x", ""}, {"", "3"}, {"speed", "2"}, {"k", "1"}, {"Speed", "7"}};
        const std::map<std::string, std::string> modifiers = {{"speed", "m#fft1"}, {"k", ""}};
        EXPECT_EQ(demo.effects[0]->params, params);
        EXPECT_EQ(demo.effects[0]->modifiers, modifiers);
    });
}

// Writes down every call a resource receives from the loader.
class RecordingResource : public CResource {
public:
    // Each override only appends to calls, so the test sees the exact order in which setUpResource
    // reaches the resource.
    void play(float) override { calls.push_back("play"); }
    void init() override { calls.push_back("init"); }
    void start() override { calls.push_back("start"); }
    void deInit() override { calls.push_back("deInit"); }
    std::string getType() override { return "RecordingResource"; }
    // Records every parameter as name=value, so defaults, attributes and param children can all be
    // told apart by position.
    void setParam(std::string name, std::string value) override { calls.push_back(name + "=" + value); }
    std::vector<std::string> calls;
};

// setUpResource first sets r, g, b and a to 1, then passes every attribute in written order, type
// and id included, and then the param children, before init. A later attribute b="0.5" follows the
// default b=1, so the last call wins. Children without both a non-empty name and a non-empty value
// are skipped, as is the text. The id passed to setParam keeps its case, but getId returns it
// lower-cased.
TEST(LoadScriptResources, ParametersArriveInOrderBeforeInit) {
    TiXmlDocument document;
    document.Parse(R"(<resource type="Recorder" id="MyId" b="0.5" Extra="As Written">)"
                   R"(<param name="p1" value="1"/><param name="" value="2"/><param name="p3" value=""/>)"
                   R"(<param name="p4"/><param value="6"/>text<param name="P5" value="Five"/></resource>)");
    ASSERT_FALSE(document.Error());
    DemoFolder folder;
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    RecordingResource resource;
    // Set beforehand to show that setting up the resource turns customBlending back off.
    resource.customBlending = true;

    demo.setUpResource(resource, readResourceElement(*document.RootElement()));

    const std::vector<std::string> expected = {
        "r=1", "g=1", "b=1", "a=1", "type=Recorder", "id=MyId", "b=0.5", "Extra=As Written", "p1=1", "P5=Five", "init"};
    EXPECT_EQ(resource.calls, expected);
    EXPECT_EQ(resource.getId(), "myid");
    EXPECT_EQ(resource.renderer, &demo.render);
    EXPECT_EQ(resource.demo, &demo.context);
    EXPECT_FALSE(resource.customBlending);
}

}  // namespace

namespace {

// A driver that loads again under a demo on screen (the development mode): the window
// keeps its size whatever the script now asks, and with the loader screen off the picture
// on screen is left alone.
TEST(LoadScriptAgain, WindowKeepsItsSizeAndTheLoaderStaysHidden) {
    DemoFolder folder;
    folder.writeSong("song.wav", 1.0);
    folder.writeTga("data/loader.tga", 64, 32, 40, 80, 200);
    const auto sized = [](int width, int height) {
        return script(R"(<param name="screenwidth" value=")" + std::to_string(width) +
                          R"("/><param name="screenheight" value=")" + std::to_string(height) + R"("/>)" +
                          songBesideScript,
                      R"(<resources><r type="empty" id="a"/></resources><timeline/>)");
    };
    folder.writeScript(sized(320, 240));
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);

    // Fills the screen with green, so any loader drawing during the second load would show in the
    // region check.
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The new script asks for 400 x 300; the check below expects the first load's 320 x 240 to
    // stay.
    folder.writeScript(sized(400, 300));
    demo.options.showLoader = false;
    // The loaded demo is unloaded before the second loadScript; the renderer and its window live
    // on in the same CDemo.
    demo.unload();
    ASSERT_EQ(demo.loadScript("data/script.xml"), 0);
    EXPECT_EQ(demo.render.getWidth(), 320);
    EXPECT_EQ(demo.render.getHeight(), 240);
    // The whole 320 x 240 window must still be the green that was cleared before the second load.
    EXPECT_TRUE(regionNear(0, 0, 320, 240, {0, 255, 0, 255})) << "nothing of the loader was drawn";
}

}  // namespace
