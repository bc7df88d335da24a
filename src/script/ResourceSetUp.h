#pragma once
#include "WrittenParams.h"

#include <string>
#include <vector>

class CResource;
class TiXmlElement;

// A resource element as the loader reads it: its type keyword and id lower-cased, and its
// parameters in the order it hands them over.
struct ResourceElement {
    std::string keyword;
    std::string id;
    std::vector<WrittenParam> params;
};

// Reads a resource element; the parameter children skipped for lack of a name or value are
// added to `skipped` when given.
ResourceElement readResourceElement(const TiXmlElement& element, std::vector<const TiXmlElement*>* skipped = nullptr);

// Sets a new resource up as the loader does, short of init: its id, custom blending off,
// opaque white (so a script only names the colour components it changes), then every
// parameter in order. The renderer and the demo context are the caller's to give first.
void setUpResource(CResource& resource, const ResourceElement& element);
