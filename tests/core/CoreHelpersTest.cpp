#include "CDemo.h"
#include "CEffect.h"
#include "FrameClock.h"
#include "LayerOrder.h"
#include "LoaderProgress.h"
#include "PrivateLocale.h"
#include "XmlHelpers.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <map>
#include <memory>
#include <random>

namespace {

struct FoldCase {
    std::string text;
    std::string expected;
};

const FoldCase foldCases[] = {
    {"FullScreen", "fullscreen"},
    {"ColorPlane", "colorplane"},
    {"BACK", "back"},
    {"Image", "image"},
    {"INTRO", "intro"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZ@[`{", "abcdefghijklmnopqrstuvwxyz@[`{"},
    {"already lower 123_-", "already lower 123_-"},
    {"", ""},
    // Bytes above 127 (UTF-8 ids, Latin-1 letters) pass unchanged.
    {"\xC3\x89T\xC3\xA9", "\xC3\x89t\xC3\xA9"},
    {"\xC0\xC9\xDD", "\xC0\xC9\xDD"},
};

}  // namespace

TEST(StrToLower, FoldsOnlyAsciiCapitals) {
    for (const FoldCase& c : foldCases) EXPECT_EQ(CDemo::strtolower(c.text), c.expected) << c.text;
}

// The window library sets the C library's locale from the environment at start-up. In a
// Turkish locale tolower('I') is 'I' (its lower case is the dotless i, not one byte), so a
// fold through the locale would lose "Image" and "Intro"; in Latin-1 locales it would
// change bytes above 127.
TEST(StrToLower, SameFoldUnderOtherLocales) {
    const PrivateLocale locales[] = {{"tr_TR", "UTF-8"}, {"tr_TR", "ISO-8859-9"}, {"de_DE", "ISO-8859-1"}};
    for (const PrivateLocale& locale : locales) {
        ASSERT_TRUE(locale.ok()) << locale.failure();
        ScopedPrivateLocale inForce(locale);
        ASSERT_TRUE(inForce.ok()) << locale.name();
        for (const FoldCase& c : foldCases) {
            EXPECT_EQ(CDemo::strtolower(c.text), c.expected) << locale.name() << " " << c.text;
        }
    }
}

TEST(XmlChildCount, CountsElementsOnly) {
    struct Case {
        const char* xml;
        int expected;
    };
    const Case cases[] = {
        {"<config/>", 0},
        {"<config>just text</config>", 0},
        {"<config><!-- a comment --></config>", 0},
        {"<config><param/></config>", 1},
        {"<config><a/>text<!-- c --><b><nested/><nested/></b><c/></config>", 3},
    };
    for (const Case& c : cases) {
        TiXmlDocument document;
        document.Parse(c.xml);
        ASSERT_FALSE(document.Error()) << c.xml;
        EXPECT_EQ(XmlGetChildCount(document.RootElement()), c.expected) << c.xml;
    }
}

TEST(XmlAttribute, MissingAttributeReadsAsEmptyText) {
    TiXmlDocument document;
    document.Parse("<param name=\"Song\" value=\"\"/>");
    const TiXmlElement* param = document.RootElement();
    EXPECT_EQ(XmlGetAttribute(param, "name"), "Song");
    EXPECT_EQ(XmlGetAttribute(param, "value"), "");
    EXPECT_EQ(XmlGetAttribute(param, "modifier"), "");
}

TEST(LoaderProgress, ResourceAndTimelineShares) {
    struct Case {
        unsigned resourcesDone, resourceCount, timelineDone, timelineCount;
        float expected;
    };
    const Case cases[] = {
        {0, 1, 0, 1, 0.0f},
        {1, 4, 0, 1, 0.25f},
        {3, 4, 0, 1, 0.75f},
        {4, 4, 0, 1, 1.0f},
        {1, 3, 0, 1, 1.0f / 3.0f},
        {2, 2, 1, 2, 1.5f},
        // An empty section adds nothing instead of dividing by zero.
        {0, 0, 0, 0, 0.0f},
        {2, 2, 0, 0, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(loaderProgress(c.resourcesDone, c.resourceCount, c.timelineDone, c.timelineCount), c.expected,
                    1e-6f)
            << c.resourcesDone << "/" << c.resourceCount << " " << c.timelineDone << "/" << c.timelineCount;
    }
}

TEST(LayerOrder, StableAscendingUnsignedOrder) {
    struct Case {
        std::vector<unsigned> layers;       // in script order
        std::vector<size_t> expectedOrder;  // script positions after sorting
    };
    const Case cases[] = {
        {{}, {}},
        {{7}, {0}},
        {{3, 1, 2, 1}, {1, 3, 2, 0}},
        {{2, 2, 2}, {0, 1, 2}},
        {{5, 4, 3, 2, 1, 0}, {5, 4, 3, 2, 1, 0}},
        // A negative layer in the script arrives as a huge unsigned value and sorts last.
        {{static_cast<unsigned>(-1), 0, 10}, {1, 2, 0}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<CEffect>> effects;
        std::vector<CEffect*> inScriptOrder;
        for (unsigned layer : c.layers) {
            effects.push_back(std::make_unique<CEffect>());
            effects.back()->setLayer(layer);
            inScriptOrder.push_back(effects.back().get());
        }
        sortEffectsByLayer(effects);
        ASSERT_EQ(effects.size(), c.expectedOrder.size());
        for (size_t i = 0; i < effects.size(); ++i) {
            EXPECT_EQ(effects[i].get(), inScriptOrder[c.expectedOrder[i]]) << "position " << i;
        }
    }
}

TEST(FrameRate, ReadsWholeFractionalAndDecimalRates) {
    struct Case {
        const char* text;
        bool valid;
        int64_t numerator;
        int64_t denominator;
    };
    const Case cases[] = {
        {"60", true, 60, 1},
        {"60000/1001", true, 60000, 1001},
        {"30000/1001", true, 30000, 1001},
        {"29.97", true, 2997, 100},
        {"25.0", true, 25, 1},
        {"50/2", true, 25, 1},
        {"0", false, 0, 0},
        {"", false, 0, 0},
        {"-30", false, 0, 0},
        {"30/0", false, 0, 0},
        {"abc", false, 0, 0},
        {"30fps", false, 0, 0},
        {"1.234", false, 0, 0},
        {"5000", false, 0, 0},
        {"60/", false, 0, 0},
    };
    for (const Case& c : cases) {
        FrameRate rate;
        EXPECT_EQ(parseFrameRate(c.text, rate), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(rate.numerator, c.numerator) << c.text;
        EXPECT_EQ(rate.denominator, c.denominator) << c.text;
    }
}

// Frame n is at from + n / rate exactly, however far into a long demo: no step-by-step
// sum that would drift.
TEST(FrameRate, SteppedClockGivesEveryFrameItsExactTime) {
    FrameRate ntsc;
    ASSERT_TRUE(parseFrameRate("60000/1001", ntsc));
    SteppedClock clock(2.5, ntsc);
    EXPECT_DOUBLE_EQ(clock.nextFrameTime(), 2.5);
    EXPECT_DOUBLE_EQ(clock.nextFrameTime(), 2.5 + 1001.0 / 60000.0);
    // Ten minutes in: frame 35964 of 59.94 fps is 600 s minus a bit, to the nanosecond.
    EXPECT_NEAR(ntsc.frameTime(0, 35964), 35964.0 * 1001.0 / 60000.0, 1e-9);
    EXPECT_DOUBLE_EQ(ntsc.frameTime(0, 60000), 1001.0);
    FrameRate thirty;
    ASSERT_TRUE(parseFrameRate("30", thirty));
    EXPECT_DOUBLE_EQ(thirty.frameTime(1.0, 3), 1.1);
    EXPECT_EQ(clock.framesGiven(), 2);
}

// A generated timeline: many effects on a few layers, ties everywhere, some negative
// layers from the script. The order must be the layers ascending, each layer's effects in
// script order, which is what a bucket per layer gives.
TEST(LayerOrder, ManyEffectsKeepScriptOrderWithinEachLayer) {
    const size_t effectCount = 50000;
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> scriptLayer(-3, 40);
    std::vector<std::unique_ptr<CEffect>> effects;
    std::map<unsigned, std::vector<CEffect*>> byLayer;
    for (size_t i = 0; i < effectCount; ++i) {
        effects.push_back(std::make_unique<CEffect>());
        effects.back()->setLayer(static_cast<unsigned>(scriptLayer(generator)));
        byLayer[effects.back()->getLayer()].push_back(effects.back().get());
    }
    std::vector<CEffect*> expected;
    for (const auto& layer : byLayer) expected.insert(expected.end(), layer.second.begin(), layer.second.end());

    sortEffectsByLayer(effects);

    std::vector<CEffect*> sorted;
    for (const std::unique_ptr<CEffect>& effect : effects) sorted.push_back(effect.get());
    EXPECT_EQ(sorted, expected);
}
