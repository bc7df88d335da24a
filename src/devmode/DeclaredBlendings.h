#pragma once
#include <string>
#include <vector>

// The names of the blending modes `scriptText` declares in <globals><blendings>, in their
// order, as the loader reads them: every child of the first <blendings> of the first
// <globals>. Empty when the script declares none or does not scan.
std::vector<std::string> declaredBlendings(const std::string& scriptText);
