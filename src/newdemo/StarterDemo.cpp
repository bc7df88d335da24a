/*
 * Builds the contents of a starter demo. starterScript turns a StarterDemoPlan into the commented
 * XML script. writeStarterSong synthesises and encodes the sixteen-bar loop. writeStarterLoader
 * and writeStarterTitle draw the demo's name in upper case onto TGA pictures. The functions share
 * no state; the script names data/title.tga and plan.songFile, so the caller must write those
 * files at exactly those paths. Names reach script attributes XML-escaped and the script's comment
 * with every "--" broken up.
 */
#include "StarterDemo.h"

#include "BitmapFont.h"
#include "Canvas.h"
#include "Instruments.h"
#include "OggVorbisFile.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Seconds as the script shows them: at most two decimals, no trailing zeros.
std::string seconds(double value) {
    char text[32];
    // "%.2f" always prints a point, so stripping zeros below never eats integer digits: 20 gives
    // "20.00", then "20.", then "20"; 1.5 gives "1.5"; 120 bpm gives "120".
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    while (shown.back() == '0') shown.pop_back();
    if (shown.back() == '.') shown.pop_back();
    return shown;
}

// Escapes the characters that matter inside a double-quoted attribute value; the apostrophe is
// left alone because every value here is quoted with ".
std::string escapedForXml(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

// "--" may not appear inside an XML comment.
std::string safeInComment(std::string text) {
    // The search resumes two characters on, past the inserted space: "---" becomes "- --" and then
    // "- - -".
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) text.replace(at, 2, "- -");
    return text;
}

}  // namespace

std::string starterScript(const StarterDemoPlan& plan) {
    const double length = plan.songSeconds;
    // The title waits for the fade from black and leaves before the fade to black.
    const double titleStart = std::min(2.0, length / 4);
    // With 32 s of song, the title runs from 2 s for 28 s and the edge fades take 2 s; with 4 s of
    // song, it runs from 1 s for 2 s with 1 s fades. The quarter limit keeps everything inside
    // short songs.
    const double titleLength = std::max(0.0, length - 2 * titleStart);
    const double edgeFade = std::min(2.0, length / 4);
    const std::string name = escapedForXml(plan.name);
    std::string script;
    script += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    script += "<!--\n";
    // Inside a comment only "--" is forbidden, so the name is not XML-escaped here.
    script += "  " + safeInComment(plan.name) + ": a new quorvane demo, made by `quorvane new`. Change anything.\n";
    script += "    quorvane dev DIR      plays it and reloads on every save of this script or its files\n";
    script += "    quorvane check DIR    finds mistakes without playing it\n";
    script += "    quorvane capture DIR -o demo.mp4    records it\n";
    script += "  The script reference (script-reference.md, installed under share/doc/quorvane) lists every\n";
    script += "  resource type and its parameters.\n";
    script += "\n";
    script += "  Format 2: fades run from and to 0 over their own seconds, and a modifier is an expression\n";
    script += "  of `base` (the value written beside it), `t` (song seconds), the music's bands `band0`\n";
    // `beat` and `bar` are mentioned only when the tempo is known, matching the bpm parameter
    // written below.
    script += "  (bass) ... `band9` (treble)" + std::string(plan.bpm > 0 ? ", `beat` and `bar`" : "") + ".\n";
    script += "-->\n";
    script += "<script>\n";
    script += "  <config>\n";
    script += "    <param name=\"name\" value=\"" + name + "\"/>\n";
    script += "    <param name=\"format\" value=\"2\"/>\n";
    if (plan.bpm > 0) script += "    <param name=\"bpm\" value=\"" + seconds(plan.bpm) + "\"/>\n";
    script += "    <param name=\"song\" value=\"" + escapedForXml(plan.songFile) + "\"/>\n";
    script += "    <param name=\"screenwidth\" value=\"" + std::to_string(plan.width) + "\"/>\n";
    script += "    <param name=\"screenheight\" value=\"" + std::to_string(plan.height) + "\"/>\n";
    script += "  </config>\n";
    script += "\n";
    script += "  <globals>\n";
    script += "    <!-- After loading, blending adds light: name the modes the resources draw in. -->\n";
    script += "    <blendings>\n";
    script += "      <blending name=\"alpha\" src=\"SRC_ALPHA\" dst=\"ONE_MINUS_SRC_ALPHA\"/>\n";
    script += "      <blending name=\"add\" src=\"SRC_ALPHA\" dst=\"ONE\"/>\n";
    script += "    </blendings>\n";
    script += "  </globals>\n";
    script += "\n";
    script += "  <resources>\n";
    script +=
        "    <!-- The player never clears the window by itself: an empty resource at the lowest layer does. -->\n";
    script += "    <resource type=\"empty\" id=\"clear\"/>\n";
    script += "    <resource type=\"colorplane\" id=\"glow\" r=\"0.15\" g=\"0.3\" b=\"0.8\" blending=\"add\"/>\n";
    script += "    <resource type=\"image\" id=\"title\" src=\"data/title.tga\" blending=\"alpha\"/>\n";
    script += "    <resource type=\"colorplane\" id=\"black\" r=\"0\" g=\"0\" b=\"0\" blending=\"alpha\"/>\n";
    script += "  </resources>\n";
    script += "\n";
    script += "  <timeline>\n";
    // The clearing effect and the glow span the whole song on the two lowest layers.
    script += "    <effect resource=\"clear\" start=\"0\" length=\"" + seconds(length) + "\" layer=\"0\"/>\n";
    script += "    <!-- A blue glow that the bass lights up: band0 is small, so it is scaled up and clamped. -->\n";
    script += "    <effect resource=\"glow\" start=\"0\" length=\"" + seconds(length) + "\" layer=\"1\">\n";
    script += "      <param name=\"a\" value=\"1\" modifier=\"clamp(base * 30 * band0, 0, 0.8)\" smooth=\"0.05\"/>\n";
    script += "    </effect>\n";
    script += "    <!-- The title, rising slowly, faded in and out over two seconds. -->\n";
    script += "    <effect resource=\"title\" start=\"" + seconds(titleStart) + "\" length=\"" + seconds(titleLength) +
              "\" fadein=\"2\" fadeout=\"2\" layer=\"2\">\n";
    script += "      <param name=\"ini_pos_y\" value=\"-20\"/>\n";
    script += "      <param name=\"speed_y\" value=\"2\"/>\n";
    script += "    </effect>\n";
    script += "    <!-- From black at the start and to black at the end: a black plane fading out, then in. -->\n";
    // The first black plane starts opaque and fades out over edgeFade; the second fades in so that
    // it ends opaque at the song's end. With 32 s of song, these cover 0 to 2 s and 30 to 32 s.
    script += "    <effect resource=\"black\" start=\"0\" length=\"" + seconds(edgeFade) + "\" fadeout=\"" +
              seconds(edgeFade) + "\" layer=\"3\"/>\n";
    script += "    <effect resource=\"black\" start=\"" + seconds(length - edgeFade) + "\" length=\"" +
              seconds(edgeFade) + "\" fadein=\"" + seconds(edgeFade) + "\" layer=\"3\"/>\n";
    script += "  </timeline>\n";
    script += "</script>\n";
    return script;
}

bool writeStarterSong(const std::string& path) {
    // At 120 beats per minute, a beat is 0.5 s and a bar 2 s, so the sixteen bars fill exactly
    // starterSongSeconds (32 s).
    constexpr double beat = 60.0 / starterSongBpm;
    constexpr double bar = 4 * beat;
    // A minor, F, C, G, a bar each: bass root and pad voicing.
    const int roots[4] = {33, 29, 36, 31};
    const std::vector<int> pads[4] = {{57, 60, 64}, {57, 60, 65}, {55, 60, 64}, {55, 59, 62}};
    StereoBuffer song(starterSongSeconds);
    Noise noise(0x5eed1u);
    // The pad and the off-beat bass play in every bar; the kick joins on each beat from the fifth
    // bar (index 4), and the hats on the off-beats from the ninth (index 8). The chord cycles
    // every four bars: bar 5 is chord 1, starting at 10 s.
    for (int barIndex = 0; barIndex < 16; ++barIndex) {
        const double barStart = barIndex * bar;
        const int chord = barIndex % 4;
        addPad(song, barStart, bar, pads[chord], 0.10f);
        for (int step = 0; step < 4; ++step) {
            const double beatStart = barStart + step * beat;
            if (barIndex >= 4) addKick(song, beatStart, 0.9f);
            // The bass note starts half a beat in and lasts half a beat: for step 0 of bar 0 it
            // sounds from 0.25 s to 0.5 s.
            addBass(song, beatStart + beat / 2, beat / 2, roots[chord], 0.35f, false);
            if (barIndex >= 8) addHat(song, noise, beatStart + beat / 2, 0.18f, 0.08, 0.3f);
        }
    }
    return writeOggVorbis(song, path);
}

namespace {

std::string upperCase(const std::string& text) {
    std::string upper;
    for (char c : text) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

// The largest font pixel, up to `largest`, at which the text fits the picture's width.
int fittingPixelSize(const std::string& text, int pictureWidth, int largest) {
    // The floor of 1 avoids dividing by zero for an empty name, which then gets the largest size.
    const int width = std::max(1, font::textWidth(text));
    // Sixteen pixels of the width are kept free. A text 60 units wide on a 512-pixel picture gives
    // 496 / 60 = 8, which is clamped to `largest`. The floor of 1 means a very long name can still
    // be wider than the picture.
    return std::clamp((pictureWidth - 16) / width, 1, largest);
}

}  // namespace

bool writeStarterLoader(const std::string& path, const std::string& name) {
    // The name sits at y 80, drawn as large as fits up to 4, with "LOADING" smaller below it at y
    // 180.
    Canvas canvas(512, 256);
    canvas.fillVerticalGradient({0.02f, 0.03f, 0.10f, 1.0f}, {0.08f, 0.10f, 0.22f, 1.0f});
    const std::string title = upperCase(name);
    canvas.drawCentredText(title, 80, fittingPixelSize(title, canvas.width(), 4), {0.85f, 0.92f, 1.0f, 1.0f});
    canvas.drawCentredText("LOADING", 180, 2, {0.6f, 0.65f, 0.8f, 1.0f});
    return canvas.saveTga(path);
}

bool writeStarterTitle(const std::string& path, const std::string& name) {
    Canvas canvas(512, 128);
    const std::string title = upperCase(name);
    const int pixelSize = fittingPixelSize(title, canvas.width(), 6);
    // Centred vertically: the text is glyphHeight * pixelSize tall, so half of the leftover height
    // goes above it.
    canvas.drawCentredText(title, (canvas.height() - font::glyphHeight * pixelSize) / 2, pixelSize,
                           {1.0f, 0.9f, 0.7f, 1.0f});
    return canvas.saveTga(path);
}
