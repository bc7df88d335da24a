#include "ScriptSections.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace {

// The shape the loader takes its sections from: the first section of each name, every config
// child with its name lower-cased, the modes of the first <blendings>.
TEST(ScriptSections, TheFirstOfEachSectionConfigNamesFoldedAndTheFirstBlendings) {
    TiXmlDocument document;
    document.Parse(R"(<script>
        <config><param name="SONG" value="a.wav"/><param name="Bogus" value="1"/><other/></config>
        <config><param name="name" value="second"/></config>
        <globals>
          <blendings><b name="add" src="SRC_ALPHA" dst="ONE"/><b name="plain"/></blendings>
          <blendings><b name="later" src="ONE" dst="ONE"/></blendings>
        </globals>
        <timeline id="first"/><timeline id="second"/>
    </script>)");
    const TiXmlElement* script = scriptElement(document);
    ASSERT_NE(script, nullptr);
    const ScriptSections sections = scriptSections(*script);
    EXPECT_EQ(sections.resources, nullptr);
    EXPECT_EQ(sections.tracks, nullptr);
    ASSERT_NE(sections.timeline, nullptr);
    EXPECT_STREQ(sections.timeline->Attribute("id"), "first");

    ASSERT_NE(sections.config, nullptr);
    const std::vector<ConfigParam> params = configParams(*sections.config);
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].name, "song");
    EXPECT_EQ(params[0].value, "a.wav");
    ASSERT_NE(params[0].key, nullptr);
    EXPECT_EQ(params[0].key->setting, ConfigSetting::Song);
    EXPECT_EQ(params[1].name, "bogus");
    EXPECT_EQ(params[1].key, nullptr);
    EXPECT_EQ(params[2].name, "") << "every child is read, one without a name too";
    EXPECT_EQ(songParam(*sections.config), params[0].element);

    ASSERT_NE(sections.globals, nullptr);
    const std::vector<BlendingMode> modes = blendingModes(*sections.globals);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_EQ(modes[0].name, "add");
    EXPECT_EQ(modes[0].source, "SRC_ALPHA");
    EXPECT_EQ(modes[0].destination, "ONE");
    EXPECT_EQ(modes[1].name, "plain");
    EXPECT_EQ(modes[1].source, "") << "a missing factor is the empty text, read as ZERO";
}

}  // namespace
