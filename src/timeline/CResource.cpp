/*
 * Holds the base resource's default behaviour: fields with neutral starting values, parameters
 * routed through a table that is empty in the base, and an empty needs list.
 */
#include "CResource.h"

#include "CRender.h"
#include "ParamTable.h"
#include "ResourceNeeds.h"

#include <utility>

// Alpha starts at 1, fully opaque, and the window at 0 to 0 until an effect starts the resource.
CResource::CResource()
    : type("Generic Resource"),
      renderer(nullptr),
      demo(nullptr),
      alpha(1.0f),
      startTime(0.0f),
      endTime(0.0f),
      customBlending(false),
      customBlendingIndex(0) {}

CResource::~CResource() = default;

std::string CResource::getType() {
    return type;
}

void CResource::setParam(std::string name, std::string value) {
    params().apply(*this, name, value);
}

// A function-local static gives every type without its own table the same empty table, built once
// on first use.
const ParamTable& CResource::params() const {
    static const ParamTable none{};
    return none;
}

ResourceNeeds CResource::needs() const {
    return {};
}

void CResource::setId(std::string value) {
    id = std::move(value);
}

std::string CResource::getId() {
    return id;
}

void CResource::setRenderer(CRender* value) {
    renderer = value;
}

void CResource::setDemo(DemoContext* value) {
    demo = value;
}

void CResource::setAlpha(float value) {
    alpha = value;
}

void CResource::setStartTime(float value) {
    startTime = value;
}

void CResource::setEndTime(float value) {
    endTime = value;
}

void CResource::setCustomBlending(int value) {
    if (value < 0) {
        customBlending = false;
    } else {
        customBlendingIndex = static_cast<unsigned>(value);
    }
}

void CResource::doCustomBlending() {
    // The renderer is dereferenced only while the flag is on, so a resource that never blends
    // custom needs no renderer here.
    if (customBlending) renderer->blendFunc(customBlendingIndex);
}
