#include "DemoFolder.h"
#include "PlayerProcess.h"
#include "ScriptCheck.h"
#include "SongWriter.h"
#include "TimelineSvg.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <stb_image.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using Rgb = std::array<int, 3>;

Rgb fromHex(const std::string& hex) {
    const unsigned long value = std::strtoul(hex.c_str() + 1, nullptr, 16);
    return {static_cast<int>(value >> 16 & 0xff), static_cast<int>(value >> 8 & 0xff), static_cast<int>(value & 0xff)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance) {
    for (int c = 0; c < 3; ++c) {
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    }
    return true;
}

std::string describe(const Rgb& pixel) {
    return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ")";
}

// The picture as librsvg renders it, read back pixel by pixel.
class RenderedPicture {
public:
    explicit RenderedPicture(const std::string& png) {
        pixels.reset(stbi_load(png.c_str(), &width, &height, &channels, 3));
    }
    bool ok() const { return pixels != nullptr; }
    Rgb at(double x, double y) const {
        const int column = static_cast<int>(x);
        const int row = static_cast<int>(y);
        const unsigned char* pixel = pixels.get() + (static_cast<size_t>(row) * width + column) * 3;
        return {pixel[0], pixel[1], pixel[2]};
    }
    int width = 0;
    int height = 0;

private:
    struct Free {
        void operator()(unsigned char* data) const { stbi_image_free(data); }
    };
    std::unique_ptr<unsigned char, Free> pixels;
    int channels = 0;
};

// The picture `quorvane check --timeline` writes for the demo, as librsvg renders it; not ok()
// when the check or the rendering failed.
RenderedPicture renderedTimeline(const DemoFolder& folder) {
    const std::string svg = folder.path() + "/timeline.svg";
    const std::string png = folder.path() + "/timeline.png";
    const PlayerRun run = runPlayer({{"check", folder.path(), "--timeline", svg}, "", {"DISPLAY"}});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(std::system(("rsvg-convert -o '" + png + "' '" + svg + "'").c_str()), 0);
    return RenderedPicture(png);
}

// A 4-second song, silent for 2 seconds, then a tone; four effects on four layers: one
// over the whole song, one fading in from 0 over 2 seconds, one from 1 to 3 seconds whose
// opacity follows band 0, and one fading in from 2 seconds to the end.
const char* const script = R"(<script>
<config><param name="song" value="data/song.wav"/></config>
<globals><blendings><blending name="alpha" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>
<resources>
<resource type="colorplane" id="back" blending="alpha"/>
<resource type="image" id="pic" src="data/pic.tga" blending="alpha"/>
</resources>
<timeline bpm="120">
<effect resource="back" length="4"/>
<effect resource="pic" length="4" fadein="2" layer="1"/>
<effect resource="back" start="1" length="2" layer="2"><param name="a" value="1" modifier="m#fft0"/></effect>
<effect resource="pic" start="2" length="2" fadein="2" layer="3"/>
</timeline>
</script>
)";

TEST(TimelineSvg, RenderedBarsFadesMarksAndBandCurvesSitWhereTheTimesAre) {
    DemoFolder folder;
    folder.writeScript(script);
    folder.writeTga("data/pic.tga", 8, 8, 200, 100, 50);
    ToneSong song{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4.0};
    song.silence = 2.0;
    ASSERT_TRUE(writeToneSong(folder.path() + "/data/song.wav", song));
    const RenderedPicture picture = renderedTimeline(folder);
    ASSERT_TRUE(picture.ok());

    const ScriptCheck checked = checkDemo(folder.path());
    ASSERT_EQ(checked.timeline.bars.size(), 4u);
    const TimelineLayout layout(checked.timeline);
    EXPECT_EQ(picture.width, static_cast<int>(layout.width()));
    EXPECT_EQ(picture.height, static_cast<int>(layout.height()));

    const Rgb plane = fromHex(barColour("colorplane"));
    const Rgb image = fromHex(barColour("image"));
    const Rgb stripBackground = fromHex("#f6f7f9");
    const TimelineLayout::Box whole = layout.barBox(0);
    const TimelineLayout::Box fading = layout.barBox(1);
    const TimelineLayout::Box modulated = layout.barBox(2);
    const TimelineLayout::Box lateFade = layout.barBox(3);
    const TimelineLayout::Box mark = layout.modulationMark(2, 0);
    const TimelineLayout::Box band0 = layout.bandStrip(0);
    auto middle = [](const TimelineLayout::Box& box) { return box.top + box.height / 2; };
    // Up from a bar's base by a fraction of its height.
    auto up = [](const TimelineLayout::Box& box, double fraction) {
        return box.top + box.height - fraction * box.height;
    };
    struct Probe {
        const char* what;
        double x;
        double y;
        Rgb colour;
        bool same;  // the pixel has the colour, or clearly has not
    };
    const Probe probes[] = {
        {"whole song, past its label", layout.xOf(0.6), middle(whole), plane, true},
        {"whole song, late", layout.xOf(3.9), middle(whole), plane, true},
        {"left of the song's start", layout.xOf(0) - 4, middle(whole), plane, false},
        {"before its start at 1 s", layout.xOf(0.5), middle(modulated), plane, false},
        {"inside its window", layout.xOf(2.6), middle(modulated), plane, true},
        {"after its end at 3 s", layout.xOf(3.5), middle(modulated), plane, false},
        // The player's fade-in from 0: alpha t / 2, so half height at 1 s.
        {"fade-in at 1 s, low", layout.xOf(1), up(fading, 0.25), image, true},
        {"fade-in at 1 s, high", layout.xOf(1), up(fading, 0.75), image, false},
        {"after the fade-in, high", layout.xOf(3), up(fading, 0.85), image, true},
        // A fade-in from 2 s divides song times: 3.2 / 4 = 0.8 at 3.2 s, not 0.6.
        {"late fade-in at 3.2 s, below 0.8", layout.xOf(3.2), up(lateFade, 0.7), image, true},
        {"late fade-in at 3.2 s, above 0.8", layout.xOf(3.2), up(lateFade, 0.9), image, false},
        {"the modifier's mark", mark.left + 2, mark.top + 2, fromHex(bandColour(0)), true},
        // Band 0 is silent for 2 seconds, then loud with the tone.
        {"band 0 in the silence", layout.xOf(1), middle(band0), stripBackground, true},
        {"band 0 in the tone", layout.xOf(3), middle(band0), stripBackground, false},
    };
    for (const Probe& probe : probes) {
        const Rgb pixel = picture.at(probe.x, probe.y);
        if (probe.same) {
            EXPECT_TRUE(near(pixel, probe.colour, 12)) << probe.what << ": " << describe(pixel);
        } else {
            EXPECT_FALSE(near(pixel, probe.colour, 30)) << probe.what << ": " << describe(pixel);
        }
    }
}

// Format 2 fades are linear over their own windows: a fade-in from 2 s over 2 s is at half
// height at 3 s (format 1 would be at 3 / 4), and a fade-out over the last second of a bar
// ending at 4 s is at half height at 3.5 s.
TEST(TimelineSvg, FormatTwoFadesRampFromZeroOverTheirWindows) {
    DemoFolder folder;
    folder.writeScript(R"(<script>
<config><param name="song" value="data/song.wav"/><param name="format" value="2"/></config>
<globals><blendings><blending name="alpha" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>
<resources><resource type="image" id="pic" src="data/pic.tga" blending="alpha"/></resources>
<timeline>
<effect resource="pic" start="2" length="2" fadein="2" layer="1"/>
<effect resource="pic" length="4" fadeout="1" layer="2"/>
</timeline>
</script>
)");
    folder.writeTga("data/pic.tga", 8, 8, 200, 100, 50);
    ASSERT_TRUE(writeToneSong(folder.path() + "/data/song.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4.0}));
    const RenderedPicture picture = renderedTimeline(folder);
    ASSERT_TRUE(picture.ok());
    const TimelineLayout layout(checkDemo(folder.path()).timeline);

    const Rgb image = fromHex(barColour("image"));
    const TimelineLayout::Box fadeIn = layout.barBox(0);
    const TimelineLayout::Box fadeOut = layout.barBox(1);
    auto up = [](const TimelineLayout::Box& box, double fraction) {
        return box.top + box.height - fraction * box.height;
    };
    const struct {
        const char* what;
        double x, y;
        bool filled;
    } probes[] = {
        {"fade-in at 3 s, below half", layout.xOf(3), up(fadeIn, 0.4), true},
        {"fade-in at 3 s, above half", layout.xOf(3), up(fadeIn, 0.6), false},
        {"fade-out at 3.5 s, below half", layout.xOf(3.5), up(fadeOut, 0.4), true},
        {"fade-out at 3.5 s, above half", layout.xOf(3.5), up(fadeOut, 0.6), false},
        {"before the fade-out, high", layout.xOf(2.5), up(fadeOut, 0.9), true},
    };
    for (const auto& probe : probes) {
        const Rgb pixel = picture.at(probe.x, probe.y);
        if (probe.filled) {
            EXPECT_TRUE(near(pixel, image, 12)) << probe.what << ": " << describe(pixel);
        } else {
            EXPECT_FALSE(near(pixel, image, 30)) << probe.what << ": " << describe(pixel);
        }
    }
}

// A scene's fades do not reach the content it plays: its bar stays at full height through
// them, while a picture's bar with the same fade-in follows it.
TEST(TimelineSvg, SceneBarsStayFlatThroughTheirFades) {
    DemoFolder folder;
    folder.writeScript(R"(<script>
<config><param name="song" value="data/song.wav"/></config>
<globals><blendings><blending name="alpha" src="SRC_ALPHA" dst="ONE_MINUS_SRC_ALPHA"/></blendings></globals>
<resources>
<resource type="particlesystemsnow" id="snow" src="data/pic.tga" blending="alpha"/>
<resource type="scenetgforest" id="forest"/>
<resource type="image" id="pic" src="data/pic.tga" blending="alpha"/>
</resources>
<timeline>
<effect resource="forest" length="4" fadein="2" layer="1"/>
<effect resource="pic" length="4" fadein="2" layer="2"/>
</timeline>
</script>
)");
    folder.writeTga("data/pic.tga", 8, 8, 200, 100, 50);
    ASSERT_TRUE(writeToneSong(folder.path() + "/data/song.wav", {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4.0}));
    const RenderedPicture picture = renderedTimeline(folder);
    ASSERT_TRUE(picture.ok());
    const TimelineLayout layout(checkDemo(folder.path()).timeline);

    auto up = [](const TimelineLayout::Box& box, double fraction) {
        return box.top + box.height - fraction * box.height;
    };
    const Rgb scene = fromHex(barColour("scenetgforest"));
    const Rgb image = fromHex(barColour("image"));
    const Rgb sceneAtFadeIn = picture.at(layout.xOf(1), up(layout.barBox(0), 0.9));
    EXPECT_TRUE(near(sceneAtFadeIn, scene, 12)) << describe(sceneAtFadeIn);
    const Rgb imageAtFadeIn = picture.at(layout.xOf(1), up(layout.barBox(1), 0.9));
    EXPECT_FALSE(near(imageAtFadeIn, image, 30)) << describe(imageAtFadeIn);
}

}  // namespace

// Each track is a curve under the layers with its keys marked where their times and values
// put them: the lowest key at the strip's bottom, the highest at its top.
TEST(TimelineSvg, TracksAreCurvesWithTheirKeysMarked) {
    TimelinePicture picture;
    picture.songSeconds = 10;
    picture.tracks.push_back({"glow", {{2, 0, Interpolation::Linear}, {6, 4, Interpolation::Step}, {8, 1}}});
    picture.tracks.push_back({"zoom", {{1, 5}}});
    const TimelineLayout layout(picture);
    const std::string svg = timelineSvg(picture);

    const TimelineLayout::Box glow = layout.trackStrip(0);
    const TimelineLayout::Box zoom = layout.trackStrip(1);
    EXPECT_LT(glow.top + glow.height, zoom.top) << "one strip under the other";
    EXPECT_LT(zoom.top + zoom.height, layout.bandStrip(0).top) << "the tracks above the bands";
    auto keyMark = [&](double t, double y) {
        char mark[96];
        std::snprintf(mark, sizeof mark, "<circle cx=\"%.1f\" cy=\"%.1f\"", layout.xOf(t), y);
        return std::string(mark);
    };
    EXPECT_NE(svg.find(keyMark(2, glow.top + glow.height)), std::string::npos) << "the lowest key at the bottom";
    EXPECT_NE(svg.find(keyMark(6, glow.top)), std::string::npos) << "the highest key at the top";
    EXPECT_NE(svg.find(keyMark(8, glow.top + glow.height * 0.75)), std::string::npos) << "a quarter of the way up";
    EXPECT_NE(svg.find(keyMark(1, zoom.top + zoom.height / 2)), std::string::npos) << "a lone value in the middle";
    EXPECT_NE(svg.find("glow: 4 at 6 s, step to the next"), std::string::npos);
}
