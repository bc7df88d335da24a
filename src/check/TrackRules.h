#pragma once
#include "CheckContext.h"

class TiXmlElement;

// The script's <tracks>: read as the player reads them into the context's tracks (so the
// modifiers after it know their names), each problem at its line and column, and its
// attributes and values as every section's. In format 1 the player ignores the section.
void checkTracks(CheckContext& context, const TiXmlElement& section);
