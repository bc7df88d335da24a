/*
 * Checks CLogger's log file. writeLine and writeNumber each write indent spaces, the entry and a
 * newline, and numbers use the default stream format of six significant digits. Each line must be
 * in the file as soon as the call returns, and a new logger empties the file. With no name, the
 * logger writes log.txt in the working directory. An unwritable path drops lines silently, and a
 * path that is not a regular file gets a message on standard output and no writes. LineCase holds
 * text or a number in one variant so that write() can pick the matching call.
 */
#include "CLogger.h"
#include "ScratchDir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <variant>
#include <vector>

namespace {

struct LineCase {
    unsigned indent;
    std::variant<std::string, double> entry;
    const char* expected;
};

void write(CLogger& logger, const LineCase& line) {
    if (const std::string* text = std::get_if<std::string>(&line.entry)) {
        logger.writeLine(line.indent, *text);
    } else {
        logger.writeNumber(line.indent, std::get<double>(line.entry));
    }
}

}  // namespace

TEST(CLogger, LinesCarryIndentAndNumbersUseTheDefaultFormat) {
    // Default format examples: 1234567 becomes "1.23457e+06", 3.14159265 becomes "3.14159", and
    // 100.0 becomes "100" with no decimal point.
    const std::vector<LineCase> cases = {
        {0, std::string("Demo object created"), "Demo object created\n"},
        {3, std::string("x"), "   x\n"},
        {2, std::string(""), "  \n"},
        {0, 0.1, "0.1\n"},
        {0, 100.0, "100\n"},
        {2, 3.0, "  3\n"},
        {0, 0.5, "0.5\n"},
        {4, 12.75, "    12.75\n"},
        {0, -7.0, "-7\n"},
        {0, 1234567.0, "1.23457e+06\n"},
        {1, 3.14159265, " 3.14159\n"},
    };
    for (const LineCase& line : cases) {
        ScratchDir dir;
        {
            CLogger logger(dir.path("log.txt"));
            write(logger, line);
        }
        EXPECT_EQ(dir.read("log.txt"), line.expected) << "expected line " << line.expected;
    }
}

TEST(CLogger, EveryLineIsInTheFileBeforeTheLoggerCloses) {
    ScratchDir dir;
    CLogger logger(dir.path("log.txt"));
    logger.writeLine(0, "Initializing Render");
    // The file is read while the logger still lives, so each line must reach it at once.
    EXPECT_EQ(dir.read("log.txt"), "Initializing Render\n");
    logger.writeNumber(2, 4);
    EXPECT_EQ(dir.read("log.txt"), "Initializing Render\n  4\n");
}

TEST(CLogger, IndentAloneWritesOnlyBlanks) {
    ScratchDir dir;
    CLogger logger(dir.path("log.txt"));
    // writeIndent writes only the blanks; text written through output continues on the same line.
    logger.writeIndent(3);
    *logger.output << "tail" << std::endl;
    logger.writeIndent(0);
    *logger.output << "next" << std::endl;
    EXPECT_EQ(dir.read("log.txt"), "   tail\nnext\n");
}

TEST(CLogger, ReopeningKeepsOnlyTheNewRun) {
    ScratchDir dir;
    {
        CLogger first(dir.path("log.txt"));
        first.writeLine(0, "first run line one");
        first.writeLine(0, "first run line two");
    }
    {
        CLogger second(dir.path("log.txt"));
        second.writeLine(0, "second");
    }
    EXPECT_EQ(dir.read("log.txt"), "second\n");
}

TEST(CLogger, DefaultNameIsLogTxtInTheWorkingDirectoryEmptied) {
    ScratchDir dir;
    dir.write("log.txt", "left over from an earlier run\n");
    char previous[PATH_MAX];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    // Changing directory makes the default name resolve inside the scratch folder. The previous
    // directory is restored before the final check.
    ASSERT_EQ(chdir(dir.path("").c_str()), 0);
    {
        CLogger logger;
        EXPECT_EQ(logger.fileName, "log.txt");
        // With the default name, output points at the logger's own file stream.
        EXPECT_EQ(logger.output, &logger.file);
        // A leftover log.txt is emptied when the logger is constructed.
        EXPECT_EQ(dir.read("log.txt"), "");
        logger.writeLine(0, "Demo ended.");
    }
    ASSERT_EQ(chdir(previous), 0);
    EXPECT_EQ(dir.read("log.txt"), "Demo ended.\n");
}

TEST(CLogger, UnwritablePathDropsEveryLineSilently) {
    ScratchDir dir;
    const std::string path = dir.path("missing-folder/log.txt");
    CLogger logger(path);
    // The folder does not exist, so the stream fails and the later writes create nothing.
    EXPECT_TRUE(logger.file.fail());
    logger.writeLine(2, "nobody reads this");
    logger.writeNumber(0, 1.5);
    EXPECT_FALSE(dir.exists("missing-folder/log.txt"));
}

// A log.txt that is not a regular file is left alone: a link is not followed to the file
// it names, a named pipe does not block the logger, and nothing is written.
TEST(CLogger, WritesOnlyARegularFile) {
    ScratchDir dir;
    dir.write("precious", "keep me");
    std::filesystem::create_symlink(dir.path("precious"), dir.path("linked.txt"));
    ASSERT_EQ(::mkfifo(dir.path("pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path("folder.txt"));
    for (const char* name : {"linked.txt", "pipe.txt", "folder.txt"}) {
        SCOPED_TRACE(name);
        // Standard output is captured to find the logger's message for each kind of path.
        testing::internal::CaptureStdout();
        {
            CLogger logger(dir.path(name));
            logger.writeLine(0, "Demo object created");
        }
        const std::string said = testing::internal::GetCapturedStdout();
        EXPECT_NE(said.find("no log is written (the log is only ever a regular file)"), std::string::npos) << said;
    }
    // The file the link names keeps its content, and the link and the pipe are still in place.
    EXPECT_EQ(dir.read("precious"), "keep me");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path("linked.txt")));
    EXPECT_TRUE(std::filesystem::is_fifo(dir.path("pipe.txt")));
}
