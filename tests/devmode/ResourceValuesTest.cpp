#include "ResourceValues.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

namespace {

// What the loader hands each resource: attributes, then <param> children (those with a
// name and a value), later ones replacing earlier ones; ids as the loader keeps them.
TEST(ResourceValues, EachResourceGetsItsAttributesThenItsParams) {
    TiXmlDocument document;
    document.Parse(R"(<script><resources>
        <resource type="colorplane" id="Sky" r="0.5" b="0.2">
            <param name="r" value="0.7"/>
            <param name="g" value=""/>
            <param value="9"/>
        </resource>
        <resource type="image" id="logo" src="data/logo.tga"/>
        <resource type="image" id="SKY" src="data/other.tga"/>
    </resources></script>)");
    ASSERT_FALSE(document.Error());
    const ResourceValues values = readResourceValues(document);
    ASSERT_EQ(values.size(), 2u);
    const std::map<std::string, std::string> sky = {{"type", "colorplane"}, {"id", "Sky"}, {"r", "0.7"}, {"b", "0.2"}};
    EXPECT_EQ(values.at("sky"), sky) << "the first resource of an id is the one effects play";
    EXPECT_EQ(values.at("logo").at("src"), "data/logo.tga");
}

}  // namespace
