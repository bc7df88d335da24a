/*
 * Checks parseControlLine, which reads one text command line into a ControlRequest, along with the
 * effect-naming helpers. Table-driven cases give a line and every field the request should hold
 * once the line is read. Refused lines give the exact message written to the problem string. Key
 * lines are checked on their own because they fill the track, key value and interpolation fields.
 * The effect-name test checks that effectKeyNamed and effectName agree in both directions.
 */
#include "ControlRequest.h"
#include "EffectSwitches.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One accepted line and the request it should give. Each field the command does not use is
// expected to stay 0 or empty, so a parser that leaks one command's arguments into another
// command's fields fails here.
struct ReadCase {
    std::string line;
    ControlRequest::Kind kind;
    double seconds;
    int frames;
    std::string effect;
    std::string param;
    std::string value;
    std::string file;
};

// The "set" and "screenshot" rows show that the last argument keeps its inner spaces, as in
// "data/my picture.tga", while "  undo  " shows that spaces around a command are ignored.
const ReadCase readCases[] = {
    {"seek 12.5", ControlRequest::Seek, 12.5, 0, "", "", "", ""},
    {"pause", ControlRequest::Pause, 0, 0, "", "", "", ""},
    {"play", ControlRequest::Play, 0, 0, "", "", "", ""},
    {"step -3", ControlRequest::Step, 0, -3, "", "", "", ""},
    {"select smear#2", ControlRequest::Select, 0, 0, "smear#2", "", "", ""},
    {"set smear times 32", ControlRequest::Set, 0, 0, "smear", "times", "32", ""},
    {"set pic src  data/my picture.tga", ControlRequest::Set, 0, 0, "pic", "src", "data/my picture.tga", ""},
    {"  undo  ", ControlRequest::Undo, 0, 0, "", "", "", ""},
    {"redo", ControlRequest::Redo, 0, 0, "", "", "", ""},
    {"screenshot shots/a b.png", ControlRequest::Screenshot, 0, 0, "", "", "", "shots/a b.png"},
    {"quit", ControlRequest::Quit, 0, 0, "", "", "", ""},
};

// The line itself names the case in the test's name.
void PrintTo(const ReadCase& readCase, std::ostream* out) {
    *out << readCase.line;
}

class ControlLineRead : public ::testing::TestWithParam<ReadCase> {};

// ASSERT stops the test at a refused line, so the field checks run only on a request that was
// read.
TEST_P(ControlLineRead, GivesTheCommandAndItsArguments) {
    const ReadCase& wanted = GetParam();
    ControlRequest request;
    std::string problem;
    ASSERT_TRUE(parseControlLine(wanted.line, request, problem)) << problem;
    EXPECT_EQ(request.kind, wanted.kind);
    EXPECT_DOUBLE_EQ(request.seconds, wanted.seconds);
    EXPECT_EQ(request.frames, wanted.frames);
    EXPECT_EQ(request.effect, wanted.effect);
    EXPECT_EQ(request.param, wanted.param);
    EXPECT_EQ(request.value, wanted.value);
    EXPECT_EQ(request.file, wanted.file);
}

INSTANTIATE_TEST_SUITE_P(Lines, ControlLineRead, ::testing::ValuesIn(readCases));

struct KeyLine {
    std::string line;
    ControlRequest::Kind kind;
    std::string track;
    double seconds;
    std::string value;
    std::string interpolation;
};

// The interpolation word after a key's value is optional; without it, interpolation stays empty.
const KeyLine keyLines[] = {
    {"key glow 12 0.5", ControlRequest::Key, "glow", 12, "0.5", ""},
    {"key glow 1.25 -3 smooth", ControlRequest::Key, "glow", 1.25, "-3", "smooth"},
    {"unkey spin 8", ControlRequest::Unkey, "spin", 8, "", ""},
};

TEST(ControlLineRead, KeysGiveTheirTrackTimeValueAndInterpolation) {
    for (const KeyLine& wanted : keyLines) {
        ControlRequest request;
        std::string problem;
        ASSERT_TRUE(parseControlLine(wanted.line, request, problem)) << wanted.line << ": " << problem;
        EXPECT_EQ(request.kind, wanted.kind) << wanted.line;
        EXPECT_EQ(request.track, wanted.track) << wanted.line;
        EXPECT_DOUBLE_EQ(request.seconds, wanted.seconds) << wanted.line;
        EXPECT_EQ(request.keyValue, wanted.value) << wanted.line;
        EXPECT_EQ(request.interpolation, wanted.interpolation) << wanted.line;
    }
}

struct RefusedLine {
    std::string line;
    std::string problem;
};

// Each message shows the form to write. "step 99999999999" is larger than an int can hold
// (2147483647) and gets the same message as a fractional step. A negative time gets its own
// message naming the value given.
const RefusedLine refusedLines[] = {
    {"jump 3",
     "unknown command \"jump\" (seek, pause, play, step, select, set, key, unkey, undo, redo, screenshot, quit)"},
    {"seek", "write \"seek SECONDS\""},
    {"seek -1", "a song time in seconds, 0 or more, is needed, not \"-1\""},
    {"step 1.5", "write \"step FRAMES\" with a whole number of frames"},
    {"step 99999999999", "write \"step FRAMES\" with a whole number of frames"},
    {"select", "write \"select EFFECT_ID\""},
    {"set smear times", "write \"set EFFECT_ID PARAM VALUE\""},
    {"screenshot", "write \"screenshot FILE.png\""},
    {"pause now", "write \"pause\" without arguments"},
    {"key glow 12", "write \"key TRACK SECONDS VALUE [INTERPOLATION]\""},
    {"key glow 12 bright", "a key's value is a number, not \"bright\""},
    {"key glow 12 1 wobble", "unknown interpolation \"wobble\" (step, linear, smooth, ramp)"},
    {"key glow 12 1 smooth now", "write \"key TRACK SECONDS VALUE [INTERPOLATION]\""},
    {"unkey glow", "write \"unkey TRACK SECONDS\""},
    {"unkey glow -2", "a song time in seconds, 0 or more, is needed, not \"-2\""},
};

void PrintTo(const RefusedLine& refused, std::ostream* out) {
    *out << refused.line;
}

class ControlLineRefused : public ::testing::TestWithParam<RefusedLine> {};

TEST_P(ControlLineRefused, SaysHowToWriteIt) {
    ControlRequest request;
    std::string problem;
    EXPECT_FALSE(parseControlLine(GetParam().line, request, problem));
    EXPECT_EQ(problem, GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(Lines, ControlLineRefused, ::testing::ValuesIn(refusedLines));

// Names count from 1 after "#", while EffectKey counts from 0: "smear#3" is index 2, and both
// "smear#1" and a plain name are index 0. An uppercase "Smear" yields the key "smear". "#0", a
// non-number after "#", or no resource name before it are refused.
TEST(EffectName, NamesTheSecondEffectOfAResourceAsTheOverlayCountsIt) {
    const struct {
        const char* name;
        bool valid;
        EffectKey key;
    } cases[] = {
        {"Smear", true, {"smear", 0}}, {"smear#1", true, {"smear", 0}}, {"smear#3", true, {"smear", 2}},
        {"smear#0", false, {}},        {"smear#x", false, {}},          {"#2", false, {}},
    };
    for (const auto& named : cases) {
        EffectKey key;
        EXPECT_EQ(effectKeyNamed(named.name, key), named.valid) << named.name;
        if (named.valid) {
            EXPECT_EQ(key, named.key) << named.name;
            // For each valid case, writing the key back with effectName and reading that name
            // again must give the same key, so the two functions agree in both directions.
            EXPECT_EQ(effectKeyNamed(effectName(key), key) && key == named.key, true) << effectName(key);
        }
    }
}

}  // namespace
