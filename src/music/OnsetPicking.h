#pragma once
#include <vector>

// How onsets are told from the rest of a band's rise (spectral flux: how much its magnitudes
// grew since the analysis frame before), in analysis frames.
struct OnsetRules {
    // A rise must reach this share of the band's loudest level in the song: a steady tone's
    // flicker never does.
    double minimumShare = 0.1;
    // ... and this much in all (the band's magnitudes summed, 1 being a full-scale tone's):
    // 16-bit sound's own noise stays a tenth of it, also in a band that holds nothing else.
    double minimumRise = 1e-4;
    // ... and this many times the mean rise of the frames around it, so a busy stretch needs
    // a larger rise than a quiet one.
    double aboveMean = 1.5;
    // The frames on each side that the mean takes (a quarter second at 1024 song frames each).
    int meanFrames = 10;
    // Onsets are at least this many frames apart (about 0.1 s); the largest rise in reach wins.
    int gapFrames = 4;
};

// The frames where a band's rise (`flux`, one value per analysis frame, 0 or more) is an
// onset, in order: a rise that passes both of the rules' floors and is the largest within the
// gap on either side (of equal ones, the first). `loudestLevel` is the band's loudest level.
// The same input always gives the same frames.
std::vector<int> pickOnsets(const std::vector<float>& flux, double loudestLevel, const OnsetRules& rules = {});
