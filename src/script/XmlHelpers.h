#pragma once
#include <string>

class TiXmlElement;

// Number of child elements; text, comments and other nodes do not count.
int XmlGetChildCount(const TiXmlElement* element);

// Script elements are not indexed by id, so no element is ever found by one.
TiXmlElement* XmlGetElementById(TiXmlElement* element, char* id);

// The attribute's text, or the empty text when the element has no such attribute.
std::string XmlGetAttribute(const TiXmlElement* element, const char* name);
