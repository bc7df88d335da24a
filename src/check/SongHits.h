#pragma once
#include <string>
#include <vector>

// The onsets of one band of the song (0 … 9) in seconds, found as the player finds them at
// load; empty when the song does not decode.
std::vector<double> songHits(const std::string& songFile, int band);

// The list `quorvane check --hits BAND` prints: a heading, then one hit a line with its
// song time and, with a tempo, its beat counted from 0 as modifiers count it.
std::string describeHits(int band, const std::vector<double>& hits, double beatsPerMinute);
