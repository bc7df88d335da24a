#pragma once
#include "ScriptFormat.h"

#include <string>
#include <vector>

class CEffect;
class TiXmlElement;

// The attributes an effect's <param> has in each format, declared once for the reader and
// the check: format 2 adds how a modifier's value follows it (`smooth`, `attack`, `release`).
const std::vector<std::string>& effectParamAttributes(ScriptFormat format);
// The attributes of those that give seconds of smoothing.
const std::vector<std::string>& responseAttributes();

// Format 2: how the modifier of `name` follows its value, from the <param> element: `smooth`
// gives the seconds both ways, `attack` (rising) and `release` (falling) each their own side.
// Nothing is set when the element has none of them.
void readModifierResponse(const TiXmlElement& param, const std::string& name, CEffect& effect);
