#pragma once
#include "CheckContext.h"
#include "ParamTable.h"
#include "TimelinePicture.h"

#include <vector>

class TiXmlElement;

// The rules of each section of the script, in the order the player loads them: each
// reports what it finds and adds what later sections need to the context.

// The configuration: unknown names, values, and the song, which must decode.
void checkConfig(CheckContext& context, const TiXmlElement& config);

// The blending modes of <globals><blendings>: factor names the renderer does not know.
void checkBlendings(CheckContext& context, const TiXmlElement& globals);

// Every resource: its type, id, parameters, the files its init reads and the resources
// it plays.
void checkResources(CheckContext& context, const TiXmlElement& resources);

// Every effect: its resource, attributes, parameters, modifiers, fades and window. Returns
// the effects in the order the player draws them.
std::vector<TimelineBar> checkTimeline(CheckContext& context, const TiXmlElement& timeline);
