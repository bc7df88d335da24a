#pragma once
#include <set>
#include <string>
#include <vector>

// An effect of the script's timeline that the loader dropped, and why.
struct DroppedEffect {
    std::string resourceId;
    double start = 0;
    double length = 0;
    unsigned layer = 0;
    int line = 0;
    std::string reason;
};

// The timeline's effects in `scriptText` whose resource id (read in lower case, as the
// loader reads it) names none of `resourceIds`: the loader drops them, so they play
// nowhere, but a person must still see them to mend a misspelt id. Empty when the text
// cannot be scanned.
std::vector<DroppedEffect> droppedEffects(const std::string& scriptText, const std::set<std::string>& resourceIds);
