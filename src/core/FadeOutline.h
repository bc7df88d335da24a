#pragma once
#include "ScriptFormat.h"

#include <utility>
#include <vector>

// An effect's window and fades as the player's effect holds them.
struct FadeTiming {
    float start = 0;
    float length = 0;
    float fadeIn = 0;
    float fadeOut = 0;
    // Decides how the fades ramp.
    ScriptFormat format = ScriptFormat::One;
    // False when the fades do not reach what the effect shows (a scene): the outline is flat.
    bool fadesSeen = true;
};

class CResource;

// False for a resource that plays other resources (a scene): its effect's fades do not reach
// what it shows.
bool fadesReachDrawing(const CResource& resource);

// The alpha the player gives the effect at each moment from its start to its end (or to
// `end`, when that comes first), as (song time, alpha) points in time order, sampled closely
// inside the fades: joined by lines they are the top edge of its bar on a timeline.
std::vector<std::pair<double, double>> fadeOutline(const FadeTiming& timing, double end);
