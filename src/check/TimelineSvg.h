#pragma once
#include "TimelinePicture.h"

#include <cstddef>
#include <string>
#include <vector>

// Where the timeline picture puts things, in pixels from its top-left corner: time runs
// across, one row per layer (the highest on top, effects that overlap in a layer on lanes
// of their own), the tracks' curves under them, and the ten band curves at the bottom.
class TimelineLayout {
public:
    struct Box {
        double left = 0;
        double top = 0;
        double width = 0;
        double height = 0;
    };

    explicit TimelineLayout(const TimelinePicture& picture);

    double width() const { return totalWidth; }
    double height() const { return totalHeight; }
    // The seconds the picture spans from 0: the song, or the effects without one.
    double timeEnd() const { return endSeconds; }
    double xOf(double seconds) const;

    // Whether an effect is drawn: it has a length and starts inside the picture.
    bool shows(std::size_t bar) const;
    // The bar of an effect at full alpha, cut at the picture's end; fades lower its top.
    Box barBox(std::size_t bar) const;
    // The mark of the bar's `modulation`-th modulated parameter, in its band's colour.
    Box modulationMark(std::size_t bar, std::size_t modulation) const;
    // The strip of one band's curve: 0 at its bottom, the band's loudest moment at its top.
    Box bandStrip(int band) const;
    // The strip of the `track`-th track's curve: its lowest key value at its bottom, its
    // highest at its top.
    Box trackStrip(std::size_t track) const;
    // The rows of the layers, top down.
    struct Row {
        unsigned layer;
        Box box;
    };
    const std::vector<Row>& rows() const { return layerRows; }
    double plotTop() const;
    double plotBottom() const;

private:
    double endSeconds = 0;
    double totalWidth = 0;
    double totalHeight = 0;
    double tracksTop = 0;
    double bandsTop = 0;
    std::vector<Row> layerRows;
    std::vector<Box> bars;
    std::vector<bool> shown;
    std::vector<std::size_t> modulationCounts;
};

// The colour of a band's curve and of the marks of modulations that read it, as
// "#rrggbb"; grey for -1 (a formula that reads no band).
std::string bandColour(int band);
// The fill of an effect's bar, by its resource type.
std::string barColour(const std::string& typeKeyword);

// The picture as an SVG document, for any browser.
std::string timelineSvg(const TimelinePicture& picture);

// Writes it to `path` (through a temporary file beside it, so a failed write leaves any
// earlier picture whole). False, with `failure` saying why, when it cannot.
bool writeTimelineSvg(const TimelinePicture& picture, const std::string& path, std::string& failure);
