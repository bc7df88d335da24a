#pragma once

// How many bands the song's spectrum is read as: the music works them out every frame,
// modifiers read them, the check and the development overlay show them.
constexpr int spectrumBandCount = 10;
