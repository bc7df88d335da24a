#pragma once
#include "CheckContext.h"
#include "ElementRules.h"

#include <string>

// What the check finds in a shader's file, without a GL context: compiles it as the player
// does (the same prelude and main around it) with glslang and reports the compiler's errors
// and warnings at the file's own lines, and learns the `uniform float` names the file declares.
// A loaded demo's file is only read for those names.
void checkShader(CheckContext& context, CheckedResource& resource);

// A parameter of a shader that its type does not know: a `uniform float` of the file, or
// else a warning that the player ignores it.
void checkShaderUniform(CheckContext& context, const CheckedResource& resource, const WrittenParam& param);

// The compiler's messages for a fragment shader text (as the player builds it), one per
// line as glslang writes them; empty when it compiles without a word.
std::string glslangLog(const std::string& fragmentText);
