#pragma once
#include <string>
#include <string_view>

// An attribute value's text as the XML parser gives it: the five named entities and
// numeric character references decoded, anything else kept as written.
std::string decodeXmlValue(std::string_view raw);

// `value` as it may stand between `quote` characters: '&', '<', '>' and that quote
// written as entities, so the parser reads back exactly `value`.
std::string escapeXmlValue(const std::string& value, char quote);
