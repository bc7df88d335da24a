/*
 * Lays out and draws a script's timeline as an SVG document. TimelineLayout turns a
 * TimelinePicture into pixel boxes: it fixes the time span, stacks the layers top down with
 * overlapping effects on separate lanes, then reserves strips for tracks and for the spectrum
 * bands. timelineSvg builds one layout and writes the title, grid, layer rows, bars with their
 * modulation marks, track curves and band curves in that order, so later elements paint over
 * earlier ones. writeTimelineSvg sends the finished text through OutputFile.
 */
#include "TimelineSvg.h"

#include "CEffect.h"
#include "CResourceFactory.h"
#include "Diagnostics.h"
#include "FadeOutline.h"
#include "OutputFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// The picture's grid, in pixels.
const double labelWidth = 150;
// xOf maps the time span linearly onto these pixels, starting just right of the label column.
const double plotWidth = 1000;
const double rightMargin = 30;
const double titleHeight = 30;
const double axisHeight = 28;
const double laneHeight = 24;
const double barInset = 3;
const double layerGap = 6;
const double bandsHeader = 30;
const double stripHeight = 28;
const double stripGap = 4;
const double bottomMargin = 12;
const double markWidth = 16;
const double markHeight = 12;

// Without a song, an effect without a "length" (which plays on past any song) is shown
// this long.
const double endlessShown = 10;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// Escapes the four characters that matter in XML text and in double-quoted attributes, e.g. "a<b"
// becomes "a&lt;b"; every attribute written here uses double quotes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// start is converted first so the sum is done in double.
double barEnd(const TimelineBar& bar) {
    return static_cast<double>(bar.start) + bar.length;
}

// With a song, its length fixes the span. Otherwise the span is at least endlessShown, stretched
// to each bar's end, and a bar at least defaultEffectLength long counts as endless and reaches
// only endlessShown past its start. Example: bars at 4 s lasting 3 s and at 12 s with the default
// length give max(10, 7, 22) = 22 s.
double pictureEnd(const TimelinePicture& picture) {
    if (picture.songSeconds > 0) return picture.songSeconds;
    double end = endlessShown;
    for (const TimelineBar& bar : picture.bars) {
        // Skips zero, negative and NaN lengths alike.
        if (!(bar.length > 0)) continue;
        end = std::max(end, bar.start + (bar.length >= defaultEffectLength ? endlessShown : bar.length));
    }
    return end;
}

// Seconds between labelled ticks: at most about sixteen across the picture.
double tickStep(double seconds) {
    // Takes the smallest step giving at most 16 ticks: for 95 s, 5 gives 19 ticks, so 10 is
    // chosen.
    for (double step : {1.0, 2.0, 5.0, 10.0, 15.0, 30.0, 60.0, 120.0, 300.0, 600.0}) {
        if (seconds / step <= 16) return step;
    }
    // Past 9600 s, rounds up to a multiple of 600: 20000 s gives ceil(2.08) * 600 = 1800.
    return std::ceil(seconds / 16 / 600) * 600;
}

// The top edge of a bar: the alpha the player's effect gives at each moment.
std::vector<std::pair<double, double>> alphaOutline(const TimelineBar& bar, double end) {
    // Each alpha becomes a fraction of the bar's height at the caller; the outline stops at `end`.
    return fadeOutline({bar.start, bar.length, bar.fadeIn, bar.fadeOut, bar.format, bar.fadesSeen}, end);
}

// Indexed by band number.
const char* const bandPalette[spectrumBandCount] = {"#d62839", "#f07d1a", "#c9a100", "#3a9b3a", "#1aa3b8",
                                                    "#3a5fcd", "#8e3bbd", "#d13fae", "#8a5a2b", "#3f8f86"};
// Reused in turn by resource type position, see barColour.
const char* const barPalette[8] = {"#a9c9ea", "#f5c795", "#b7e0a5", "#eab8da",
                                   "#d0c4f0", "#f2e3a0", "#abe0d9", "#f1b7ab"};

const char* const trackColour = "#2d3e50";

// Each track as the curve its keys make, scaled between its lowest and highest key, with
// every key marked; the title of a key says its time, value and interpolation.
std::string trackCurves(const TimelinePicture& picture, const TimelineLayout& layout) {
    std::ostringstream svg;
    // With no tracks the layout reserves no height for them either, so nothing, not even the
    // header, is drawn.
    if (picture.tracks.empty()) return "";
    // The header sits in the bandsHeader space the layout leaves above the first strip.
    const TimelineLayout::Box first = layout.trackStrip(0);
    svg << "<text x=\"12\" y=\"" << number(first.top - 10) << "\" font-weight=\"bold\" fill=\"#1d2733\">"
        << "tracks, as modifiers read them; each scaled between its lowest and highest key</text>\n";
    // Gives 401 evenly spaced times, from 0 to the picture's end inclusive.
    const int samples = 400;
    for (std::size_t index = 0; index < picture.tracks.size(); ++index) {
        const TimelineTrack& track = picture.tracks[index];
        const TimelineLayout::Box strip = layout.trackStrip(index);
        svg << "<rect x=\"" << number(strip.left) << "\" y=\"" << number(strip.top) << "\" width=\""
            << number(strip.width) << "\" height=\"" << number(strip.height) << "\" fill=\"#f6f7f9\"/>\n"
            << "<text x=\"12\" y=\"" << number(strip.top + 12) << "\" fill=\"" << trackColour << "\">"
            << escaped(track.name) << "</text>\n";
        // A track without keys keeps its strip and name but gets no range, curve or marks.
        if (track.keys.empty()) continue;
        double lowest = track.keys.front().value;
        double highest = lowest;
        for (const TrackKey& key : track.keys) {
            lowest = std::min(lowest, key.value);
            highest = std::max(highest, key.value);
        }
        svg << "<text x=\"12\" y=\"" << number(strip.top + 24) << "\" font-size=\"9\" fill=\"#6b7886\">"
            << shownNumber(lowest) << " to " << shownNumber(highest) << "</text>\n";
        // yOf puts the lowest key at the strip's bottom and the highest at its top: keys 2 and 6
        // put a value of 5 three quarters up. A flat track (span 0) is drawn at mid-height.
        const double span = highest - lowest;
        auto yOf = [&](double value) {
            const double level = span > 0 ? (value - lowest) / span : 0.5;
            return strip.top + strip.height - level * strip.height;
        };
        // Evenly over the picture, and on both sides of every key so steps stay upright.
        std::vector<double> times;
        for (int i = 0; i <= samples; ++i) times.push_back(layout.timeEnd() * i / samples);
        for (const TrackKey& key : track.keys) {
            times.push_back(key.time);
            // The largest double below the key's time, so the line gets a point just before and
            // exactly at each key and a step shows as a vertical jump instead of a slope across
            // the sampling gap.
            times.push_back(std::nextafter(key.time, -1e300));
        }
        // Merges even samples and key times into time order; repeated times just repeat a point.
        std::sort(times.begin(), times.end());
        svg << "<polyline points=\"";
        bool firstPoint = true;
        for (double t : times) {
            // Times outside the picture are dropped, so keys outside the span do not bend the
            // line.
            if (t < 0 || t > layout.timeEnd()) continue;
            svg << (firstPoint ? "" : " ") << number(layout.xOf(t)) << "," << number(yOf(trackValueAt(track.keys, t)));
            firstPoint = false;
        }
        svg << "\" fill=\"none\" stroke=\"" << trackColour << "\" stroke-width=\"1.2\"/>\n";
        for (const TrackKey& key : track.keys) {
            if (key.time < 0 || key.time > layout.timeEnd()) continue;
            // Finds the keyword of the key's toNext kind; with no match the title shows nothing
            // there.
            const char* interpolation = "";
            for (const InterpolationDecl& kind : interpolationKinds()) {
                if (kind.kind == key.toNext) interpolation = kind.keyword;
            }
            svg << "<circle cx=\"" << number(layout.xOf(key.time)) << "\" cy=\"" << number(yOf(key.value))
                << "\" r=\"3\" fill=\"#ffffff\" stroke=\"" << trackColour << "\" stroke-width=\"1.5\"><title>"
                << escaped(track.name) << ": " << shownNumber(key.value) << " at " << shownNumber(key.time) << " s, "
                << interpolation << " to the next</title></circle>\n";
        }
    }
    return svg.str();
}

}  // namespace

std::string bandColour(int band) {
    // Out-of-range bands, -1 included, get grey.
    if (band < 0 || band >= spectrumBandCount) return "#8c96a0";
    return bandPalette[band];
}

// The colour follows the type's position in resourceTypes, wrapping every eight, so the ninth type
// shares the first colour; an unknown keyword also gets the first.
std::string barColour(const std::string& typeKeyword) {
    const std::vector<ResourceType>& types = resourceTypes();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (typeKeyword == types[i].keyword) return barPalette[i % 8];
    }
    return barPalette[0];
}

TimelineLayout::TimelineLayout(const TimelinePicture& picture) : endSeconds(pictureEnd(picture)) {
    totalWidth = labelWidth + plotWidth + rightMargin;
    const std::size_t count = picture.bars.size();
    bars.resize(count);
    shown.resize(count);
    modulationCounts.resize(count);

    // Ordered by std::greater so the highest layer is placed, and drawn, first, at the top.
    std::map<unsigned, std::vector<std::size_t>, std::greater<unsigned>> byLayer;
    for (std::size_t i = 0; i < count; ++i) {
        const TimelineBar& bar = picture.bars[i];
        // Drawn only with a positive length, a start before the picture's end and an end after 0;
        // only these get lanes.
        shown[i] = bar.length > 0 && bar.start < endSeconds && barEnd(bar) > 0;
        modulationCounts[i] = bar.modulations.size();
        if (shown[i]) byLayer[bar.layer].push_back(i);
    }
    // Rows begin under the title and axis, after one gap.
    double top = plotTop() + layerGap;
    for (auto& [layer, members] : byLayer) {
        // By start time; equal starts keep their input order.
        std::stable_sort(members.begin(), members.end(),
                         [&](std::size_t a, std::size_t b) { return picture.bars[a].start < picture.bars[b].start; });
        // Each effect takes the first lane free at its start.
        std::vector<double> laneEnds;
        for (std::size_t index : members) {
            const TimelineBar& bar = picture.bars[index];
            // The first lane whose last bar ended at or before this start; touching bars share.
            // Example: A 0-5, B 3-8, C 5-9 puts A on lane 0, B on lane 1 and C back on lane 0.
            std::size_t lane = 0;
            while (lane < laneEnds.size() && laneEnds[lane] > bar.start) ++lane;
            // Every lane busy: open a new one.
            if (lane == laneEnds.size()) laneEnds.push_back(0);
            laneEnds[lane] = barEnd(bar);
            // Parts before 0 or after the picture's end are cut off.
            const double left = xOf(std::max(0.0, static_cast<double>(bar.start)));
            const double right = xOf(std::min(barEnd(bar), endSeconds));
            // At least 1.5 px wide so very short effects stay visible; 18 px tall inside the 24 px
            // lane.
            bars[index] = {left, top + lane * laneHeight + barInset, std::max(1.5, right - left),
                           laneHeight - 2 * barInset};
        }
        // A layer is as tall as its lane count, e.g. three lanes make 72 px.
        const double rowHeight = static_cast<double>(laneEnds.size()) * laneHeight;
        // The row box spans the whole width so its shading reaches both edges.
        layerRows.push_back({layer, {0, top, totalWidth, rowHeight}});
        top += rowHeight + layerGap;
    }
    tracksTop = top + 8;
    const double tracksHeight =
        picture.tracks.empty() ? 0 : bandsHeader + picture.tracks.size() * (stripHeight + stripGap);
    bandsTop = tracksTop + tracksHeight;
    // Band strips are always reserved, even without a song.
    totalHeight = bandsTop + bandsHeader + spectrumBandCount * (stripHeight + stripGap) + bottomMargin;
}

double TimelineLayout::xOf(double seconds) const {
    // endSeconds is always positive from pictureEnd, so this never divides by zero. Example: a 20
    // s span puts 5 s at 150 + 250 = 400.
    return labelWidth + seconds / endSeconds * plotWidth;
}

bool TimelineLayout::shows(std::size_t bar) const {
    // An index past the bars is reported as not shown.
    return bar < shown.size() && shown[bar];
}

TimelineLayout::Box TimelineLayout::barBox(std::size_t bar) const {
    // Indices past the bar count throw std::out_of_range; bars not shown hold an empty Box.
    return bars.at(bar);
}

// Marks stack right to left from 3 px inside the bar's right edge, 16 px wide with 2 px between,
// centred vertically. A bar ending at x = 500 puts mark 0 at 481-497 and mark 1 at 463-479.
TimelineLayout::Box TimelineLayout::modulationMark(std::size_t bar, std::size_t modulation) const {
    const Box& box = bars.at(bar);
    const double right = box.left + box.width - 3;
    return {right - (modulation + 1) * (markWidth + 2) + 2, box.top + (box.height - markHeight) / 2, markWidth,
            markHeight};
}

TimelineLayout::Box TimelineLayout::bandStrip(int band) const {
    // Band i's top is bandsTop + 30 + 32 * i.
    return {labelWidth, bandsTop + bandsHeader + band * (stripHeight + stripGap), plotWidth, stripHeight};
}

TimelineLayout::Box TimelineLayout::trackStrip(std::size_t track) const {
    return {labelWidth, tracksTop + bandsHeader + track * (stripHeight + stripGap), plotWidth, stripHeight};
}

double TimelineLayout::plotTop() const {
    // 58 px: below the title and the axis labels.
    return titleHeight + axisHeight;
}

double TimelineLayout::plotBottom() const {
    // The bottom of the last band strip, without its trailing gap; grid lines end here.
    return bandsTop + bandsHeader + spectrumBandCount * (stripHeight + stripGap) - stripGap;
}

std::string timelineSvg(const TimelinePicture& picture) {
    // Built once; every position below comes from it.
    const TimelineLayout layout(picture);
    std::ostringstream svg;
    const std::string width = number(layout.width());
    const std::string height = number(layout.height());
    svg << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" viewBox=\"0 0 " << width << " " << height
        << "\" font-family=\"DejaVu Sans, Verdana, sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"" << width << "\" height=\"" << height << "\" fill=\"#ffffff\"/>\n";

    // Title, and what the axis counts.
    const std::string name = picture.title.empty() ? "timeline" : picture.title + " - timeline";
    svg << "<text x=\"12\" y=\"20\" font-size=\"14\" font-weight=\"bold\" fill=\"#1d2733\">" << escaped(name)
        << "</text>\n";
    std::string about =
        picture.songSeconds > 0 ? "song " + shownNumber(picture.songSeconds) + " s" : "no song: the effects' own times";
    about += picture.bpm > 0 ? "; bars of 4 beats at " + shownNumber(picture.bpm) + " bpm"
                             : "; bpm=\"...\" on <timeline> adds its bars";
    svg << "<text x=\"" << number(layout.width() - rightMargin) << "\" y=\"20\" text-anchor=\"end\" fill=\"#4d5b69\">"
        << escaped(about) << "</text>\n";
    const double axisY = layout.plotTop();
    svg << "<text x=\"12\" y=\"" << number(axisY - 6) << "\" fill=\"#4d5b69\">seconds</text>\n";

    // The grid: a line per tick across the layers and the bands, dashed bar lines with a tempo.
    const double bottom = layout.plotBottom();
    if (picture.bpm > 0) {
        // A bar of four beats lasts 240 / bpm seconds: 2 s at 120 bpm.
        const double barSeconds = 240.0 / picture.bpm;
        // Beyond 400 bars the dashed lines are left out.
        if (layout.timeEnd() / barSeconds <= 400) {
            // The 1e-9 keeps a line that falls exactly at the end despite rounding in the running
            // sum.
            for (double t = 0; t <= layout.timeEnd() + 1e-9; t += barSeconds) {
                const std::string x = number(layout.xOf(t));
                svg << "<line x1=\"" << x << "\" y1=\"" << number(axisY) << "\" x2=\"" << x << "\" y2=\""
                    << number(bottom) << "\" stroke=\"#c7d6ec\" stroke-dasharray=\"3 3\"/>\n";
            }
        }
    }
    // Drawn after the bar lines, so ticks paint over dashed lines where they meet.
    const double step = tickStep(layout.timeEnd());
    for (double t = 0; t <= layout.timeEnd() + 1e-9; t += step) {
        const std::string x = number(layout.xOf(t));
        svg << "<line x1=\"" << x << "\" y1=\"" << number(axisY) << "\" x2=\"" << x << "\" y2=\"" << number(bottom)
            << "\" stroke=\"#dde2e8\"/>\n"
            << "<text x=\"" << x << "\" y=\"" << number(axisY - 6) << "\" text-anchor=\"middle\" fill=\"#4d5b69\">"
            << shownNumber(t) << "</text>\n";
    }

    // One row per layer, the effects as bars whose top follows their alpha.
    bool shaded = false;
    for (const TimelineLayout::Row& row : layout.rows()) {
        if (shaded) {
            svg << "<rect x=\"0\" y=\"" << number(row.box.top) << "\" width=\"" << width << "\" height=\""
                << number(row.box.height) << "\" fill=\"#f3f5f8\" fill-opacity=\"0.7\"/>\n";
        }
        // Rows alternate, starting unshaded.
        shaded = !shaded;
        svg << "<text x=\"12\" y=\"" << number(row.box.top + row.box.height / 2 + 4) << "\" fill=\"#1d2733\">layer "
            << row.layer << "</text>\n";
    }
    // Bars are drawn in input order, after every row's shading, so shading never covers a bar.
    for (std::size_t i = 0; i < picture.bars.size(); ++i) {
        if (!layout.shows(i)) continue;
        const TimelineBar& bar = picture.bars[i];
        const TimelineLayout::Box box = layout.barBox(i);
        const double base = box.top + box.height;
        // The hover title: id, type, layer, times, fades and what each modulation follows.
        std::string details = bar.resourceId + " (" + bar.typeKeyword + "), layer " + std::to_string(bar.layer) + ", " +
                              shownNumber(bar.start) + " s to " + shownNumber(barEnd(bar)) + " s";
        if (bar.fadeIn != 0) details += ", fade-in " + shownNumber(bar.fadeIn) + " s";
        if (bar.fadeOut != 0) details += ", fade-out " + shownNumber(bar.fadeOut) + " s";
        // Fades set on an effect whose content does not fade are noted, since its outline is flat.
        if ((bar.fadeIn != 0 || bar.fadeOut != 0) && !bar.fadesSeen) {
            details += " (drawn flat: its content does not fade)";
        }
        for (const TimelineModulation& modulation : bar.modulations) {
            details += "; " + modulation.parameter + " follows " +
                       (modulation.band >= 0 ? "band " + std::to_string(modulation.band) : std::string("no band"));
        }
        svg << "<g>\n<title>" << escaped(details) << "</title>\n<polygon points=\"" << number(box.left) << ","
            << number(base);
        // The polygon starts bottom-left, follows the alpha outline and drops back at the right
        // edge; x is clamped so outline points outside the cut bar land on its edges.
        for (const auto& [t, alpha] : alphaOutline(bar, layout.timeEnd())) {
            const double x = std::clamp(layout.xOf(t), box.left, box.left + box.width);
            svg << " " << number(x) << "," << number(base - alpha * box.height);
        }
        svg << " " << number(box.left + box.width) << "," << number(base) << "\" fill=\"" << barColour(bar.typeKeyword)
            << "\" stroke=\"#4d5b69\" stroke-width=\"0.8\"/>\n";
        // One clip path per bar index keeps each label inside its own bar.
        svg << "<clipPath id=\"bar" << i << "\"><rect x=\"" << number(box.left) << "\" y=\"" << number(box.top)
            << "\" width=\"" << number(box.width) << "\" height=\"" << number(box.height) << "\"/></clipPath>\n"
            << "<text x=\"" << number(box.left + 4) << "\" y=\"" << number(box.top + 12)
            << "\" font-size=\"10\" fill=\"#1d2733\" clip-path=\"url(#bar" << i << ")\">" << escaped(bar.resourceId)
            << " (" << escaped(bar.typeKeyword) << ")</text>\n";
        for (std::size_t m = 0; m < bar.modulations.size(); ++m) {
            const TimelineModulation& modulation = bar.modulations[m];
            const TimelineLayout::Box mark = layout.modulationMark(i, m);
            svg << "<rect x=\"" << number(mark.left) << "\" y=\"" << number(mark.top) << "\" width=\""
                << number(mark.width) << "\" height=\"" << number(mark.height) << "\" fill=\""
                << bandColour(modulation.band) << "\"/>\n"
                << "<text x=\"" << number(mark.left + mark.width / 2) << "\" y=\"" << number(mark.top + 9.5)
                << "\" font-size=\"9\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#ffffff\">"
                << (modulation.band >= 0 ? std::to_string(modulation.band) : std::string("-")) << "</text>\n";
        }
        svg << "</g>\n";
    }

    // Track curves come after the bars and before the bands, matching the layout's order.
    svg << trackCurves(picture, layout);

    // The song's bands under the layers, each scaled to its own loudest moment.
    const TimelineLayout::Box firstStrip = layout.bandStrip(0);
    svg << "<text x=\"12\" y=\"" << number(firstStrip.top - 10) << "\" font-weight=\"bold\" fill=\"#1d2733\">"
        << "song bands m#fft0 to m#fft9, as modifiers read them; each scaled to its loudest moment</text>\n";
    const std::vector<std::array<float, spectrumBandCount>>& samples = picture.bands.samples;
    for (int band = 0; band < spectrumBandCount; ++band) {
        const TimelineLayout::Box strip = layout.bandStrip(band);
        const double base = strip.top + strip.height;
        svg << "<rect x=\"" << number(strip.left) << "\" y=\"" << number(strip.top) << "\" width=\""
            << number(strip.width) << "\" height=\"" << number(strip.height) << "\" fill=\"#f6f7f9\"/>\n"
            << "<text x=\"12\" y=\"" << number(strip.top + 12) << "\" fill=\"" << bandColour(band) << "\">band " << band
            << "</text>\n";
        // Computed before the empty check; with no samples the strip and label are still drawn.
        float loudest = 0;
        for (const auto& sample : samples) loudest = std::max(loudest, sample[band]);
        if (samples.empty()) continue;
        char loudestText[32];
        std::snprintf(loudestText, sizeof loudestText, "%.3g", loudest);
        svg << "<text x=\"12\" y=\"" << number(strip.top + 24) << "\" font-size=\"9\" fill=\"#6b7886\">max "
            << loudestText << "</text>\n";
        std::string line;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // Sample i lies at i * step seconds; sampling stops past the picture's end.
            const double t = static_cast<double>(i) * picture.bands.step;
            if (t > layout.timeEnd()) break;
            // Scaled to the band's own loudest sample; a silent band lies flat on its base.
            const double level = loudest > 0 ? samples[i][band] / loudest : 0;
            line += " " + number(layout.xOf(t)) + "," + number(base - level * strip.height);
        }
        // Closing x of the fill; samples is known not to be empty here, so size() - 1 cannot wrap.
        const double lastTime =
            std::min(layout.timeEnd(), static_cast<double>(samples.size() - 1) * picture.bands.step);
        // The fill closes down to the base from 0 to lastTime; substr(1) drops the line's leading
        // space for the outline.
        svg << "<polygon points=\"" << number(layout.xOf(0)) << "," << number(base) << line << " "
            << number(layout.xOf(lastTime)) << "," << number(base) << "\" fill=\"" << bandColour(band)
            << "\" fill-opacity=\"0.35\"/>\n"
            << "<polyline points=\"" << line.substr(1) << "\" fill=\"none\" stroke=\"" << bandColour(band)
            << "\" stroke-width=\"1.2\"/>\n";
    }
    if (samples.empty()) {
        svg << "<text x=\"" << number(firstStrip.left + 8) << "\" y=\"" << number(firstStrip.top + 18)
            << "\" fill=\"#6b7886\">no song to analyse</text>\n";
    }
    svg << "</svg>\n";
    return svg.str();
}

bool writeTimelineSvg(const TimelinePicture& picture, const std::string& path, std::string& failure) {
    // A picture asked for again replaces the last one; a device or pipe is written as a stream.
    OutputFile file(path, true);
    const std::string svg = timelineSvg(picture);
    // Stops at the first failing step, so commit runs only after a complete write.
    if (!file.open() || !file.write(svg.data(), svg.size()) || !file.commit()) {
        failure = file.failure();
        return false;
    }
    return true;
}
