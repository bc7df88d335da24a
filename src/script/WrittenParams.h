#pragma once
#include "SourcePosition.h"

#include <string>
#include <vector>

class TiXmlAttribute;
class TiXmlElement;

// One parameter as the script writes it: an attribute of a resource, or a child element
// with "name" and "value".
struct WrittenParam {
    std::string name;
    std::string value;
    SourcePosition namePosition;
    SourcePosition valuePosition;
    // An effect parameter with a modifier: an empty value is the modifier's base.
    bool modulated = false;
};

// The parameters of a resource element in the order the loader hands them over: every
// attribute ("type" and "id" too), then every child with a "name" and a "value", neither
// empty. The children the loader skips for lack of one are added to `skipped` when given.
std::vector<WrittenParam> resourceParams(const TiXmlElement& element,
                                         std::vector<const TiXmlElement*>* skipped = nullptr);

// One child of an effect element. The loader hands every child over, one without a name
// too (as the empty name).
struct EffectParam {
    const TiXmlElement* element = nullptr;
    WrittenParam param;
    // Null when the child has none.
    const TiXmlAttribute* modifier = nullptr;
    const TiXmlAttribute* smooth = nullptr;
};

// The parameter children of an effect element, in script order.
std::vector<EffectParam> effectParams(const TiXmlElement& effect);

// The line of the first parameter child of `effect` named `parameter` that has a modifier,
// or of the effect itself when none has: where a message about that modifier points.
int modifierLine(const TiXmlElement& effect, const std::string& parameter);
