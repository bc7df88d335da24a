/*
 * Decodes a song without playing it to list one band's onset times. The list is formatted with
 * each hit's beat when a tempo is known.
 */
#include "SongHits.h"

#include "CMusic.h"
#include "SongAnalysis.h"

#include <cstdio>

std::vector<double> songHits(const std::string& songFile, int band) {
    CMusic music;
    // No sound device: the song is only analysed, never heard.
    music.useManualClock();
    // A band outside 0 to spectrumBandCount-1, or a song that fails to open, gives no hits.
    if (band < 0 || band >= spectrumBandCount || music.initSound() != 0 || !music.loadMP3(songFile)) return {};
    return music.getAnalysis().onsets[band];
}

std::string describeHits(int band, const std::vector<double>& hits, double beatsPerMinute) {
    std::string text =
        "band " + std::to_string(band) + ": " + std::to_string(hits.size()) + (hits.size() == 1 ? " hit" : " hits");
    if (!hits.empty()) text += beatsPerMinute > 0 ? " (song time in seconds, beat)" : " (song time in seconds)";
    text += "\n";
    for (double seconds : hits) {
        char line[64];
        if (beatsPerMinute > 0) {
            // Example: at 120 bpm, a hit at 1.5 s is beat 3.00.
            std::snprintf(line, sizeof line, "  %9.3f  %8.2f\n", seconds, seconds * beatsPerMinute / 60.0);
        } else {
            std::snprintf(line, sizeof line, "  %9.3f\n", seconds);
        }
        text += line;
    }
    return text;
}
