// The manual page and the bash completion name every option the command line takes, so
// neither falls behind when a command grows one.
#include "PlayerProcess.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace {

std::string sourceFile(const std::string& relative) {
    std::ifstream file(std::string(QUORVANE_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

std::string helpOf(const std::vector<std::string>& command) {
    PlayerProcess::Launch launch;
    launch.arguments = command;
    launch.arguments.push_back("--help");
    const PlayerRun run = runPlayer(launch);
    EXPECT_EQ(run.status, 0) << run.output;
    return run.output;
}

// The options a help text lists: "-o,--output TEXT" gives -o and --output.
std::set<std::string> optionsIn(const std::string& help) {
    std::set<std::string> options;
    const std::regex option(R"((^|[ ,])(--?[A-Za-z][A-Za-z0-9-]*))");
    std::istringstream lines(help);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the lines that name options start with blanks and a dash.
        if (line.find_first_not_of(' ') == std::string::npos || line[line.find_first_not_of(' ')] != '-') continue;
        const std::string names = line.substr(0, line.find("  ", line.find_first_not_of(' ')));
        for (std::sregex_iterator match(names.begin(), names.end(), option), end; match != end; ++match)
            options.insert((*match)[2]);
    }
    return options;
}

// The sub-commands the top-level help lists.
std::vector<std::string> subcommands(const std::string& help) {
    std::vector<std::string> names;
    const size_t section = help.find("Subcommands:");
    std::istringstream lines(help.substr(section == std::string::npos ? help.size() : section));
    std::string line;
    std::getline(lines, line);
    const std::regex entry(R"(^  ([a-z]+) )");
    while (std::getline(lines, line)) {
        std::smatch match;
        if (std::regex_search(line, match, entry)) names.push_back(match[1]);
    }
    return names;
}

// In roff a dash in an option is written "\-".
std::string inRoff(const std::string& option) {
    return std::regex_replace(option, std::regex("-"), "\\-");
}

}  // namespace

TEST(CommandReference, ManPageAndCompletionNameEveryCommandAndOption) {
    const std::string manPage = sourceFile("docs/quorvane.1");
    const std::string completion = sourceFile("scripts/completion/quorvane.bash");
    ASSERT_FALSE(manPage.empty());
    ASSERT_FALSE(completion.empty());
    const std::string topHelp = helpOf({});
    const std::vector<std::string> commands = subcommands(topHelp);
    ASSERT_FALSE(commands.empty()) << topHelp;
    for (const std::string& option : optionsIn(topHelp)) {
        EXPECT_NE(manPage.find(inRoff(option)), std::string::npos) << option << " is not in the manual page";
        EXPECT_NE(completion.find(option), std::string::npos) << option << " is not completed";
    }
    for (const std::string& command : commands) {
        EXPECT_NE(manPage.find(".SS \"quorvane " + command), std::string::npos) << command << " has no section";
        EXPECT_NE(completion.find(command + ")"), std::string::npos) << command << " is not completed";
        for (const std::string& option : optionsIn(helpOf({command}))) {
            EXPECT_NE(manPage.find(inRoff(option)), std::string::npos)
                << "quorvane " << command << " " << option << " is not in the manual page";
            EXPECT_NE(completion.find(option), std::string::npos)
                << "quorvane " << command << " " << option << " is not completed";
        }
    }
}

TEST(CommandReference, ManPageFormatsWithoutWarnings) {
    if (std::system("command -v groff >/dev/null 2>&1") != 0) GTEST_SKIP() << "groff is not installed";
    // The same program man uses; -ww turns on every warning, -z discards the output.
    const std::string command =
        "groff -man -ww -z " + std::string(QUORVANE_SOURCE_DIR) + "/docs/quorvane.1 2>&1; echo status=$?";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string said;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe)) said += buffer;
    pclose(pipe);
    EXPECT_EQ(said, "status=0\n");
}
