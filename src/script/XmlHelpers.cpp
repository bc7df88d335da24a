/*
 * Thin helpers over TinyXML elements. Each one expects a non-null element.
 */
#include "XmlHelpers.h"

#include <tinyxml.h>

int XmlGetChildCount(const TiXmlElement* element) {
    int count = 0;
    for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement()) {
        ++count;
    }
    return count;
}

TiXmlElement* XmlGetElementById(TiXmlElement*, char*) {
    return nullptr;
}

// A missing attribute and an empty one both give "".
std::string XmlGetAttribute(const TiXmlElement* element, const char* name) {
    const char* value = element->Attribute(name);
    return value ? value : "";
}
