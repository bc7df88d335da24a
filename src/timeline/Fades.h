#pragma once

// The opacity an effect's fades give at song time t inside its window [start, start + length).

// Format 1: both ramps divide song times, not times since the effect's start, so a fade-in
// begins at start / (start + fadeIn) and a fade-out ends above 0. Where the two overlap the
// fade-in wins. Kept: scripts rely on it.
float ratioFadeAlpha(float t, float start, float length, float fadeIn, float fadeOut);

// Format 2: linear ramps over their own windows, 0 at the start to 1 at start + fadeIn, and 1
// at end - fadeOut to 0 at the end; where they overlap the smaller value wins. A fade of 0 or
// less is no fade.
float linearFadeAlpha(float t, float start, float length, float fadeIn, float fadeOut);
