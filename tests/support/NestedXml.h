#pragma once
#include <string>

// `depth` elements each inside the one before: "<a><a>...</a></a>".
inline std::string nestedElements(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<a>";
    for (int i = 0; i < depth; ++i) text += "</a>";
    return text;
}
