#pragma once
// The rules every section of the script shares: attributes the player does not read,
// parameters against their type's table, values, blending names, repeated elements.
#include "CheckContext.h"
#include "ParamTable.h"
#include "WrittenParams.h"

#include <string>
#include <vector>

class TiXmlElement;

// Checks a parameter against the table its resource's type declares: a name the type does
// not know, a value the player reads otherwise than it looks, a value outside the declared
// range, a blending mode that is not declared, and, given in an effect, a parameter that
// only init reads. A type whose table is still empty declares nothing yet: its parameter
// names are not judged.
void checkParameter(CheckContext& context, const CheckedResource& resource, const WrittenParam& param, bool inEffect);

// A value the player converts as `kind`: warns when it reads otherwise than it looks.
void checkValue(CheckContext& context, const std::string& name, ParamKind kind, const std::string& value,
                SourcePosition where);

// Warns of every attribute of `element` that the player does not read; `owner` names
// what the element is ("an effect").
void checkAttributes(CheckContext& context, const TiXmlElement& element, const std::vector<std::string>& known,
                     const std::string& owner);

// Warns when `name` is not a declared blending mode, saying what the player uses instead.
void checkBlendingName(CheckContext& context, const std::string& name, SourcePosition where);

// The player reads only the first element of a name: warns of each later one it ignores.
void checkIgnoredRepeats(CheckContext& context, const std::vector<const TiXmlElement*>& ignored);

// "a", "b" and "c" — for hints that list what is known.
std::string listed(const std::vector<std::string>& names);
