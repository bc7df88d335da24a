#include "CDemo.h"
#include "CheckedDemo.h"
#include "ConfigKeys.h"
#include "Diagnostics.h"
#include "PlayerProcess.h"
#include "SectionRules.h"
#include "TestDemo.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <sstream>

namespace {

// `quorvane check ARGUMENTS` as a person runs it, with no display to be had.
PlayerRun runCheckCommand(std::vector<std::string> arguments, const std::string& workingDirectory = "") {
    arguments.insert(arguments.begin(), "check");
    return runPlayer({arguments, workingDirectory, {"DISPLAY"}});
}

std::string lastLine(const std::string& output) {
    std::istringstream lines(output);
    std::string line, last;
    while (std::getline(lines, line)) last = line;
    return last;
}

TEST(CheckCommand, ExitStatusIsOneOnErrorsAndWithStrictOnWarnings) {
    const char* const warningOnly = "<resource type=\"colorplane\" id=\"back\" blending=\"alpha\" R=\"1\"/>";
    const char* const noteOnly = "<resource type=\"colorplane\" id=\"back\"/>";
    struct Case {
        const char* name;
        ScriptParts parts;
        bool strict;
        int status;
        const char* counts;
    };
    const Case cases[] = {
        {"clean", {}, true, 0, "0 errors, 0 warnings, 0 notes"},
        {"error", {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"gone\"/>"}, false, 1,
         "1 error, 0 warnings, 0 notes"},
        {"warning", {nullptr, nullptr, nullptr, warningOnly, nullptr}, false, 0, "0 errors, 1 warning, 0 notes"},
        {"warning, strict", {nullptr, nullptr, nullptr, warningOnly, nullptr}, true, 1, "0 errors, 1 warning, 0 notes"},
        {"note, strict", {nullptr, nullptr, nullptr, noteOnly, nullptr}, true, 0, "0 errors, 0 warnings, 1 note"},
    };
    for (const Case& each : cases) {
        DemoFolder folder;
        writeCheckedDemo(folder, each.parts);
        std::vector<std::string> arguments = {folder.path()};
        if (each.strict) arguments.push_back("--strict");
        const PlayerRun run = runCheckCommand(arguments);
        EXPECT_EQ(run.status, each.status) << each.name << "\n" << run.output;
        EXPECT_EQ(lastLine(run.output), "checked " + folder.path() + "/data/script.xml: " + each.counts) << each.name;
        // Not a terminal: no colour codes for an editor or a CI log to trip over.
        EXPECT_EQ(run.output.find('\033'), std::string::npos) << each.name;
    }
}

TEST(CheckCommand, WithoutAFolderChecksTheWorkingDirectoryAndNamesItsScriptFromThere) {
    DemoFolder folder;
    writeCheckedDemo(folder, {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"bakc\"/>"});
    const PlayerRun run = runCheckCommand({}, folder.path());
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.output,
              "data/script.xml:8:9: error: no resource has the id \"bakc\": the player drops this effect\n"
              "  hint: did you mean \"back\"?\n"
              "checked data/script.xml: 1 error, 0 warnings, 0 notes\n");
}

TEST(CheckCommand, RefusesAFolderThatIsNotThereAsAWrongCommandLine) {
    ScratchDir scratch;
    const PlayerRun run = runCheckCommand({scratch.path("nowhere")});
    EXPECT_EQ(run.status, 2) << run.output;
}

TEST(CheckCommand, APictureThatCannotBeWrittenFailsTheCheckAndSaysWhere) {
    DemoFolder folder;
    writeCheckedDemo(folder, {});
    const std::string target = folder.path() + "/no/such/folder/timeline.svg";
    const PlayerRun run = runCheckCommand({folder.path(), "--timeline", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("quorvane check: cannot write the timeline to " + target + " ("), std::string::npos)
        << run.output;
}

TEST(CheckCommand, TheSampleDemosCheckCleanEvenWithStrict) {
    for (const char* sample : {QUORVANE_SAMPLE_DEMO, QUORVANE_SAMPLE_DEMO_FORMAT2}) {
        const PlayerRun run = runCheckCommand({sample, "--strict"});
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string counts = lastLine(run.output);
        EXPECT_NE(counts.find(": 0 errors, 0 warnings,"), std::string::npos) << run.output;
    }
}

TEST(DiagnosticReport, ColoursTheLocationAndSeverityOnlyWhenAsked) {
    DiagnosticReport report("data/script.xml");
    report.warning({3, 7}, "text", "a hint");
    report.error({}, "whole file");
    std::ostringstream plain;
    report.print(plain, false);
    EXPECT_EQ(plain.str(),
              "data/script.xml: error: whole file\n"
              "data/script.xml:3:7: warning: text\n"
              "  hint: a hint\n"
              "checked data/script.xml: 1 error, 1 warning, 0 notes\n");
    std::ostringstream coloured;
    report.print(coloured, true);
    EXPECT_NE(coloured.str().find("\033[1mdata/script.xml:3:7:\033[0m \033[1;35mwarning:\033[0m text\n"),
              std::string::npos)
        << coloured.str();
    EXPECT_NE(coloured.str().find("\033[1;31merror:\033[0m whole file\n"), std::string::npos);
}

// The check's configuration names are the ones the loader recognises, and only those.
TEST(ConfigKeys, AreTheNamesTheLoaderRecognises) {
    DemoFolder folder;
    folder.writeSong("data/song.wav", 1.0);
    DemoFolderEntered entered(folder);
    CDemo demo(-1, -1, testDemoOptions());
    for (const ConfigKey& key : configKeys()) {
        TiXmlElement param("param");
        param.SetAttribute("name", key.name);
        param.SetAttribute("value", std::string(key.name) == "song" ? "data/song.wav" : "1");
        EXPECT_TRUE(demo.loadScriptConfigParseParam(&param)) << key.name;
    }
    TiXmlElement unknown("param");
    unknown.SetAttribute("name", "tempo");
    unknown.SetAttribute("value", "120");
    EXPECT_FALSE(demo.loadScriptConfigParseParam(&unknown));
}

}  // namespace
