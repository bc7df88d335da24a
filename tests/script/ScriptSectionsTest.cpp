/*
 * Tests the helpers that pick a loaded script's sections apart. scriptElement finds the script
 * element; scriptSections keeps the first section of each name and lists later duplicates as
 * ignored. configParams and songParam read a <config>, while blendingModes and ignoredBlendings
 * read a <globals>. Documents are parsed from strings, and elements are told apart by their
 * attributes.
 */
#include "ScriptSections.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// The shape the loader takes its sections from: the first section of each name, every config
// child with its name lower-cased, the modes of the first <blendings>.
TEST(ScriptSections, TheFirstOfEachSectionConfigNamesFoldedAndTheFirstBlendings) {
    TiXmlDocument document;
    // Two configs, two blendings and two timelines, so each test can tell which of the duplicates
    // was chosen.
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
    // A section the script lacks stays null rather than failing.
    EXPECT_EQ(sections.resources, nullptr);
    EXPECT_EQ(sections.tracks, nullptr);
    ASSERT_NE(sections.timeline, nullptr);
    // The first of the two timelines is kept.
    EXPECT_STREQ(sections.timeline->Attribute("id"), "first");

    ASSERT_NE(sections.config, nullptr);
    const std::vector<ConfigParam> params = configParams(*sections.config);
    // Three entries: the two params and <other/>, all from the first config only. The second
    // config's param is not read.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].name, "song");
    EXPECT_EQ(params[0].writtenName, "SONG") << "messages quote the name as written";
    EXPECT_EQ(params[0].value, "a.wav");
    // key is set only for a known setting name; "bogus" gets none, as the next checks show.
    ASSERT_NE(params[0].key, nullptr);
    EXPECT_EQ(params[0].key->setting, ConfigSetting::Song);
    EXPECT_EQ(params[1].name, "bogus");
    EXPECT_EQ(params[1].key, nullptr);
    EXPECT_EQ(params[2].name, "") << "every child is read, one without a name too";
    const std::optional<ConfigParam> song = songParam(*sections.config);
    ASSERT_TRUE(song.has_value());
    // songParam returns the same element that configParams found, not a copy of another.
    EXPECT_EQ(song->element, params[0].element);
    EXPECT_EQ(song->value, "a.wav");

    ASSERT_NE(sections.globals, nullptr);
    const std::vector<BlendingMode> modes = blendingModes(*sections.globals);
    ASSERT_EQ(modes.size(), 2u);
    EXPECT_STREQ(modes[0].element->Attribute("name"), "add");
    EXPECT_EQ(modes[0].name, "add");
    EXPECT_EQ(modes[0].source, "SRC_ALPHA");
    EXPECT_EQ(modes[0].destination, "ONE");
    EXPECT_EQ(modes[1].name, "plain");
    // Only the first <blendings> contributes modes; "later" from the second is absent.
    EXPECT_EQ(modes[1].source, "") << "a missing factor is the empty text, read as ZERO";
}

// The elements the player never reads, which the check warns of at their positions.
TEST(ScriptSections, LaterSectionsAndBlendingsAreIgnoredInScriptOrder) {
    TiXmlDocument document;
    // Ids number the elements in document order, so the expected list shows which ones are ignored
    // and in what order.
    document.Parse(R"(<script>
        <timeline id="1"/><config id="2"/><other/><timeline id="3"/><other/><config id="4"/>
        <tracks id="5"/><resources id="6"/><tracks id="7"/><globals id="8"/><timeline id="9"/><globals id="10">
          <blendings id="11"/><b/><blendings id="12"/><blendings id="13"/>
        </globals>
    </script>)");
    const ScriptSections sections = scriptSections(*scriptElement(document));
    std::vector<std::string> ignored;
    for (const TiXmlElement* element : sections.ignored) ignored.push_back(element->Attribute("id"));
    // Only repeats of section names are listed, in script order. Id 6 is the first <resources>, so
    // it is kept, and <other/> is never listed.
    EXPECT_EQ(ignored, (std::vector<std::string>{"3", "4", "7", "9", "10"}));
    EXPECT_TRUE(ignoredBlendings(*sections.globals).empty()) << "the first <globals> has no <blendings>";

    // The last ignored element is the second <globals>, id 10.
    const TiXmlElement* laterGlobals = sections.ignored.back();
    std::vector<std::string> laterBlendings;
    for (const TiXmlElement* element : ignoredBlendings(*laterGlobals)) {
        laterBlendings.push_back(element->Attribute("id"));
    }
    // Within that <globals>, id 11 is the first <blendings> and is not ignored. <b/> is not a
    // <blendings> at all.
    EXPECT_EQ(laterBlendings, (std::vector<std::string>{"12", "13"}));
}

// Each song loads over the one before, so the last is kept; a name that is not "song" names none.
TEST(ScriptSections, TheSongParamIsTheLastSongOrNone) {
    TiXmlDocument twoSongs;
    // Names match whatever their case, and the later "song" wins over "SONG".
    twoSongs.Parse(R"(<config><param name="SONG" value="a.wav"/><param name="song" value="b.wav"/></config>)");
    const std::optional<ConfigParam> song = songParam(*twoSongs.RootElement());
    ASSERT_TRUE(song.has_value());
    EXPECT_EQ(song->value, "b.wav");

    TiXmlDocument noSong;
    // "songs" is not "song", so no param counts as the song.
    noSong.Parse(R"(<config><param name="name" value="x"/><param name="songs" value="a.wav"/></config>)");
    EXPECT_FALSE(songParam(*noSong.RootElement()).has_value());
}

}  // namespace
