/*
 * Checks the check command from outside and its parts from inside. Most tests write a small demo
 * with writeCheckedDemo, run the player as check with no display, and compare the exit status and
 * printed report. Status is 0 when the check passes, 1 on errors (or on warnings with --strict),
 * and 2 for a wrong command line. In ScriptParts, the second slot takes configuration parameters,
 * the fourth resources and the fifth effects. Other tests call runCheck, DiagnosticReport and the
 * loader's parameter parsing directly.
 */
#include "CDemo.h"
#include "CheckCommand.h"
#include "CheckedDemo.h"
#include "ConfigKeys.h"
#include "Diagnostics.h"
#include "PlayerProcess.h"
#include "SectionRules.h"
#include "TestDemo.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <tinyxml.h>

#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// `quorvane check ARGUMENTS` as a person runs it, with no display to be had.
PlayerRun runCheckCommand(std::vector<std::string> arguments, const std::string& workingDirectory = "") {
    // The subcommand goes first, so callers pass only what follows it. DISPLAY is listed for
    // removal from the child's environment, and an empty working directory is passed as it stands.
    arguments.insert(arguments.begin(), "check");
    return runPlayer({arguments, workingDirectory, {"DISPLAY"}});
}

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Returns the output's last line, or an empty string when there is none; the report's summary is
// that line.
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
    // Notes never change the status, even with --strict. Warnings change it only with --strict,
    // and an error gives 1. The counts use the singular for one.
    const Case cases[] = {
        {"clean", {}, true, 0, "0 errors, 0 warnings, 0 notes"},
        {"error",
         {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"gone\"/>"},
         false,
         1,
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
        // The summary names the script as the given folder path plus /data/script.xml.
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
    // A missing folder is a command-line mistake, status 2, not a failed check.
    const PlayerRun run = runCheckCommand({scratch.path("nowhere")});
    EXPECT_EQ(run.status, 2) << run.output;
}

TEST(CheckCommand, APictureThatCannotBeWrittenFailsTheCheckAndSaysWhere) {
    DemoFolder folder;
    writeCheckedDemo(folder, {});
    const std::string target = folder.path() + "/no/such/folder/timeline.svg";
    // The target lies in folders that do not exist. The run fails with 1 and names the path,
    // followed by the reason in brackets.
    const PlayerRun run = runCheckCommand({folder.path(), "--timeline", target});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.output.find("quorvane check: cannot write the timeline to " + target + " ("), std::string::npos)
        << run.output;
}

// The timeline picture never goes over the demo's own files, an empty name is a wrong
// command line, and a device is written as a stream, not replaced.
TEST(CheckCommand, TheTimelinePictureNeverReplacesTheDemosFiles) {
    DemoFolder folder;
    // An image resource makes data/pic.tga one of the demo's own files. Its bytes and the script's
    // are read first, so each case can show they are unchanged.
    writeCheckedDemo(folder,
                     {nullptr, nullptr, nullptr,
                      "<resource type=\"image\" id=\"back\" src=\"data/pic.tga\" blending=\"alpha\"/>", nullptr});
    const std::string data = folder.path() + "/data/";
    const std::string script = fileText(data + "script.xml");
    const std::string picture = fileText(data + "pic.tga");
    struct Case {
        std::string target;
        int status;
        const char* said;
    };
    // Each of the demo's own files, and its data folder, is refused with status 1. An empty name
    // is a wrong command line. /dev/null is written as a stream and must still be a character
    // device afterwards.
    const Case cases[] = {
        {data + "script.xml", 1, "is the demo's own data/script.xml: a command never writes over a demo's own files"},
        {data + "pic.tga", 1, "is the demo's own data/pic.tga"},
        {data + "song.wav", 1, "is the demo's own data/song.wav"},
        {folder.path() + "/data", 1, "is the demo's data folder"},
        {"", 2, "an empty name names no file"},
        {"/dev/null", 0, "timeline written to /dev/null"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.target);
        const PlayerRun run = runCheckCommand({folder.path(), "--timeline", each.target});
        EXPECT_EQ(run.status, each.status) << run.output;
        EXPECT_NE(run.output.find(each.said), std::string::npos) << run.output;
        EXPECT_TRUE(fileText(data + "script.xml") == script) << "the script changed";
        EXPECT_TRUE(fileText(data + "pic.tga") == picture) << "the picture changed";
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    }
}

// Script text is shown, never obeyed: terminal controls in an attribute come out escaped.
// A script the check cannot take says why: UTF-16, or the reason it cannot be opened.
TEST(CheckCommand, ScriptTextCannotDriveTheTerminalAndUnreadableScriptsSayWhy) {
    DemoFolder folder;
    // The effect's resource attribute holds terminal control sequences. The output must hold no
    // escape byte and must show them in backslash-x form instead.
    writeCheckedDemo(folder,
                     {nullptr, nullptr, nullptr, nullptr, "<effect resource=\"\x1b[1A\x1b[2K\x1b]0;title\x07\"/>"});
    PlayerRun run = runCheckCommand({folder.path()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_EQ(run.output.find('\033'), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\\x1b[1"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("title\\x07"), std::string::npos) << run.output;

    const std::string text = "<script/>";
    // The UTF-16 byte-order mark, then each ASCII character followed by a zero byte, gives the
    // same text in UTF-16.
    std::string utf16 = "\xff\xfe";
    for (char c : text) utf16 += std::string{c, '\0'};
    folder.writeScript(utf16);
    run = runCheckCommand({folder.path()});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("the script is UTF-16; save it as UTF-8 (or Latin-1)"), std::string::npos) << run.output;

    const std::string script = folder.path() + "/data/script.xml";
    std::filesystem::remove(script);
    // A link named script.xml that points at itself can never resolve, so opening it fails with
    // the link-loop error.
    std::filesystem::create_symlink("script.xml", script);
    run = runCheckCommand({folder.path()});
    EXPECT_NE(run.output.find("cannot be opened: Too many levels of symbolic links"), std::string::npos) << run.output;

    std::filesystem::remove(script);
    folder.writeScript(scriptText({}));
    // Root reads every file, so permissions are tried only as a user.
    if (::geteuid() != 0) {
        // With every permission removed, even the owner cannot open the script.
        std::filesystem::permissions(folder.path() + "/data/script.xml", std::filesystem::perms::none);
        run = runCheckCommand({folder.path()});
        EXPECT_NE(run.output.find("cannot be opened: Permission denied"), std::string::npos) << run.output;
    }
}

// All three sample demos must report no errors and no warnings under --strict; their notes are not
// checked.
TEST(CheckCommand, TheSampleDemosCheckCleanEvenWithStrict) {
    for (const char* sample : {QUORVANE_SAMPLE_DEMO, QUORVANE_SAMPLE_DEMO_FORMAT2, QUORVANE_SAMPLE_DEMO_SHADER}) {
        const PlayerRun run = runCheckCommand({sample, "--strict"});
        EXPECT_EQ(run.status, 0) << run.output;
        const std::string counts = lastLine(run.output);
        EXPECT_NE(counts.find(": 0 errors, 0 warnings,"), std::string::npos) << run.output;
    }
}

// A demo whose data the asset tool makes keeps the edited script as DEMO/script.xml and
// plays DEMO/data/script.xml, its copy: messages name the file the maker edits while the
// copy is the same, and say how to make or refresh the copy otherwise.
TEST(CheckCommand, NamesTheEditedScriptOfACopyAndSaysHowToMakeAMissingOne) {
    const std::string script = scriptText({nullptr, nullptr, nullptr, nullptr, "<effect resource=\"bakc\"/>"});
    struct Case {
        const char* name;
        const char* edited;                 // DEMO/script.xml, or null for none
        bool copied;                        // data/script.xml is the script above
        std::vector<std::string> expected;  // DEMO stands for the folder
        int status;
    };
    const Case cases[] = {
        {"the copy is the same",
         "same",
         true,
         {"quorvane check: DEMO/data/script.xml is a copy of DEMO/script.xml (build/make_demo_assets DEMO makes it): "
          "messages name DEMO/script.xml",
          "DEMO/script.xml:8:9: error: no resource has the id \"bakc\": the player drops this effect",
          "  hint: did you mean \"back\"?", "checked DEMO/script.xml: 1 error, 0 warnings, 0 notes"},
         1},
        {"the edited script differs from the copy",
         "<script/>\n",
         true,
         {"DEMO/data/script.xml: note: the player reads this file, which differs from DEMO/script.xml",
          "  hint: if it is the copy the demo's asset tool makes, run build/make_demo_assets DEMO to copy it again",
          "DEMO/data/script.xml:8:9: error: no resource has the id \"bakc\": the player drops this effect",
          "  hint: did you mean \"back\"?", "checked DEMO/data/script.xml: 1 error, 0 warnings, 1 note"},
         1},
        {"the data is not made yet",
         "same",
         false,
         {"DEMO/data/script.xml: error: cannot read the script (cannot be opened)",
          "  hint: DEMO/script.xml is copied there with the demo's data: run build/make_demo_assets DEMO",
          "checked DEMO/data/script.xml: 1 error, 0 warnings, 0 notes"},
         1},
    };
    // Each case starts from the default checked demo. It then writes or removes data/script.xml,
    // and may write the edited script beside data/.
    for (const Case& each : cases) {
        DemoFolder folder;
        writeCheckedDemo(folder, {});
        if (each.copied) {
            folder.writeScript(script);
        } else {
            std::remove((folder.path() + "/data/script.xml").c_str());
        }
        // same makes the edited script equal the copy; any other text makes them differ.
        if (each.edited) folder.writeFile("script.xml", std::string(each.edited) == "same" ? script : each.edited);
        const PlayerRun run = runCheckCommand({folder.path()});
        std::string expected;
        for (const std::string& line : each.expected) expected += line + "\n";
        // Replaces each DEMO with the folder path and continues past the inserted path, so a path
        // that itself contains DEMO is not replaced again.
        for (std::size_t at = expected.find("DEMO"); at != std::string::npos; at = expected.find("DEMO", at)) {
            expected.replace(at, 4, folder.path());
            at += folder.path().size();
        }
        EXPECT_EQ(run.output, expected) << each.name;
        EXPECT_EQ(run.status, each.status) << each.name;
    }
}

TEST(CheckCommand, QuietNotesHidesTheNotesButCountsThem) {
    DemoFolder folder;
    writeCheckedDemo(folder, {nullptr, nullptr, nullptr, "<resource type=\"colorplane\" id=\"back\"/>", nullptr});
    const PlayerRun loud = runCheckCommand({folder.path()});
    EXPECT_NE(loud.output.find(": note: "), std::string::npos) << loud.output;
    // Both spellings hide the note yet count it, marked hidden, and the status stays 0.
    for (const char* quiet : {"--quiet-notes", "-Wno-notes"}) {
        const PlayerRun run = runCheckCommand({folder.path(), quiet});
        EXPECT_EQ(run.status, 0) << quiet;
        EXPECT_EQ(run.output, "checked " + folder.path() + "/data/script.xml: 0 errors, 0 warnings, 1 note (hidden)\n")
            << quiet;
    }
    // Only the notes kind can be silenced this way; -Wno-warnings is a wrong command line, status
    // 2.
    const PlayerRun unknown = runCheckCommand({folder.path(), "-Wno-warnings"});
    EXPECT_EQ(unknown.status, 2) << unknown.output;
}

// A song of silence with a tone from 2 s: one onset in band 0, where the tone is, at 2 s.
TEST(CheckCommand, HitsListsTheOnsetsOfOneBandWithTheirTimes) {
    DemoFolder folder;
    const char* const config = "<param name=\"song\" value=\"data/song.wav\"/><param name=\"bpm\" value=\"120\"/>";
    writeCheckedDemo(folder, {nullptr, config, nullptr, nullptr, nullptr});
    ToneSong song{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 4.0, 200.0};
    song.silence = 2.0;
    ASSERT_TRUE(writeToneSong(folder.path() + "/data/song.wav", song));
    DemoFolderEntered entered(folder);
    CheckOptions options;
    options.hitsBand = 0;
    std::ostringstream printed;
    // Runs the check in this process with hitsBand set to 0, so only band 0's onsets are printed.
    EXPECT_EQ(runCheck(options, printed, false), 0);
    std::istringstream lines(printed.str());
    std::string heading;
    std::getline(lines, heading);
    EXPECT_EQ(heading, "band 0: 1 hit (song time in seconds, beat)") << printed.str();
    double seconds = 0, beat = 0;
    lines >> seconds >> beat;
    // At 120 bpm a beat lasts 0.5 s, so the onset at 2 s is beat 4. The tolerances allow 12 ms and
    // 0.03 of a beat.
    EXPECT_NEAR(seconds, 2.0, 0.012) << printed.str();
    EXPECT_NEAR(beat, 4.0, 0.03) << printed.str();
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
    // Coloured output sets the location in bold, a warning in bold magenta and an error in bold
    // red, resetting after each.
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
    // Each name from configKeys is passed to the loader as a param element. song gets a real file,
    // written above, and every other key gets 1; the unknown name tempo must be refused.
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
