#pragma once
#include "LoadProblems.h"

#include <string>
#include <vector>

// The check's rules that need no decoding, as the development mode runs them on each version
// it loads: errors and warnings, each "data/script.xml:12:5: warning: ..." with its hint;
// notes stay out.
std::vector<ReloadProblem> devScriptProblems(const std::string& scriptPath, const HeldDemo& held);
