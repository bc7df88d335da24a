#pragma once
// Rules about single effects and about the timeline as the player draws it, each in a file
// of its own.
#include "CheckedEffect.h"

#include <vector>

class TiXmlElement;

// An effect without "length" whose attribute or parameter looks like a misspelt "length":
// the effect plays for the default length, to the end of any song.
void noteMisspeltLength(CheckContext& context, const TiXmlElement& effect);

// Whether an effect's fades change what its resource draws: not for a resource that plays
// another one (a scene), whose content draws with its own opacity.
bool fadesReachDrawing(const CheckedResource& resource);

// A scene effect with fades: they do not reach its content.
void noteSceneFades(CheckContext& context, const std::vector<CheckedEffect>& drawOrder);

// A white noise whose static is drawn in a mode that keeps the picture beneath it, so the
// tiles copy the frame through the static.
void noteWhiteNoiseBlending(CheckContext& context, const std::vector<CheckedEffect>& drawOrder);

// A modulated parameter compared with a threshold (the greetings scene's "bass") that the
// song never lifts past it while the effect plays. Not for a loaded demo.
void checkThresholds(CheckContext& context, const std::vector<CheckedEffect>& drawOrder);
