/*
 * Checks that droppedEffects reports a timeline effect whose resource id, taken in lower case, is
 * not among the given ids, with its one-based line, its start, length and layer, and the reason
 * text.
 */
#include "DroppedEffects.h"

#include <gtest/gtest.h>

namespace {

TEST(DroppedEffects, AnEffectOfAMisspeltResourceIsListedWithItsLineAndReason) {
    const std::string script =
        "<script>\n"
        "<resources><resource type=\"empty\" id=\"Clear\"/><resource type=\"colorplane\" id=\"veil\"/></resources>\n"
        "<timeline>\n"
        "  <effect resource=\"clear\"/>\n"
        "  <!-- <effect resource=\"gone\"/> -->\n"
        "  <effect resource=\"VIEL\" start=\"2\" length=\"3.5\" layer=\"4\"/>\n"
        "  <effect resource=\"veil\"/>\n"
        "</timeline>\n"
        "</script>\n";
    // The known ids are lower case, so "clear" matches the resource declared as "Clear". The
    // effect inside the XML comment is not reported, which leaves only "VIEL".
    const std::vector<DroppedEffect> dropped = droppedEffects(script, {"clear", "veil"});
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].resourceId, "viel");
    // Lines count from one, and the VIEL effect sits on the script's sixth line.
    EXPECT_EQ(dropped[0].line, 6);
    EXPECT_DOUBLE_EQ(dropped[0].start, 2);
    EXPECT_DOUBLE_EQ(dropped[0].length, 3.5);
    EXPECT_EQ(dropped[0].layer, 4u);
    EXPECT_EQ(dropped[0].reason, "no resource \"viel\": the loader drops this effect");
    // A truncated script with no effects gives an empty list.
    EXPECT_TRUE(droppedEffects("<script><timeline>", {}).empty());
}

}  // namespace
