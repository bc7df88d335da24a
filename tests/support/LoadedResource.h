#pragma once
#include "CRender.h"
#include "CResource.h"
#include "DemoContext.h"

// What the loader gives a resource before the script's own parameters: its renderer, the
// loaded demo's context (resources by id, the state its type shares), custom blending off
// and the colour set to opaque white. Tests that make resources themselves start here.
inline void attachAsLoaded(CResource& resource, CRender& render, DemoContext& demo) {
    resource.setRenderer(&render);
    resource.setDemo(&demo);
    resource.setCustomBlending(-1);
    for (const char* channel : {"r", "g", "b", "a"}) resource.setParam(channel, "1");
}
