/*
 * Feeds argument lists to parseCommandLine and checks the CommandLine that comes back, which
 * carries either filled-in options or an error text. Tests of good input assert ok() before they
 * read options, so a refused list stops the test with the parser's own message. The refusal table
 * checks the opposite path: the error must be set and must mention the offending argument. The
 * last tests cover how the program finds its own path and, from that path, the folder of its
 * resources.
 */
#include "CommandLine.h"
#include "ProgramFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace desktop {
namespace {

TEST(CommandLine, ReadsEveryFlag) {
    // --fullscreen stands between two flags that take a value, which shows that it consumes
    // nothing: if it swallowed --resources, /tmp/res would be left as a stray argument and the
    // list would be refused.
    const CommandLine line = parseCommandLine({"--window", "720x1280", "--fullscreen", "--resources",
                                               "/tmp/res", "--screenshot", "shot.png", "--frames", "30"});
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_EQ(line.options.windowWidth, 720);
    EXPECT_EQ(line.options.windowHeight, 1280);
    EXPECT_TRUE(line.options.fullscreen);
    EXPECT_EQ(line.options.resourcesDir, "/tmp/res");
    EXPECT_EQ(line.options.screenshotFile, "shot.png");
    EXPECT_EQ(line.options.frames, 30);
    EXPECT_FALSE(line.options.headless);
}

TEST(CommandLine, ReadsTheSeedAndTheInputScript) {
    const CommandLine line = parseCommandLine({"--seed", "4294967295", "--input", "walk.txt"});
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_TRUE(line.options.seeded);
    // 4294967295 is 2^32 - 1, the largest seed accepted; the refusal table holds the next number
    // up, 4294967296.
    EXPECT_EQ(line.options.seed, 4294967295u);
    EXPECT_EQ(line.options.inputFile, "walk.txt");
    EXPECT_FALSE(parseCommandLine({}).options.seeded);
    // Zero is a valid seed, so the seeded flag and not the value of seed tells whether one was
    // given.
    EXPECT_TRUE(parseCommandLine({"--seed", "0"}).options.seeded);
}

TEST(CommandLine, ReadsTheAutoplayBoundsAndTheRecordings) {
    CommandLine line =
        parseCommandLine({"--autoplay", "--floors", "50", "--seconds", "120", "--record", "r.txt"});
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_TRUE(line.options.autoplay);
    EXPECT_EQ(line.options.floors, 50);
    EXPECT_EQ(line.options.seconds, 120);
    EXPECT_EQ(line.options.recordFile, "r.txt");
    // The same variable takes a second parse, whose result replaces the first entirely, so
    // autoplay must be false again.
    line = parseCommandLine({"--headless", "--replay", "r.txt"});
    ASSERT_TRUE(line.ok()) << line.error;
    EXPECT_EQ(line.options.replayFile, "r.txt");
    EXPECT_FALSE(line.options.autoplay);
}

TEST(CommandLine, DefaultsWithoutArguments) {
    const CommandLine line = parseCommandLine({});
    ASSERT_TRUE(line.ok());
    EXPECT_EQ(line.options.windowWidth, 540);
    EXPECT_EQ(line.options.windowHeight, 960);
    EXPECT_EQ(line.options.frames, 0) << "runs until closed";
    EXPECT_TRUE(line.options.screenshotFile.empty());
}

TEST(CommandLine, AScreenshotWithoutFramesTakesTheFirstFrame) {
    // frames is 0 by default, which means no end, so a screenshot request alone raises it to 1. An
    // explicit count is kept, as the next check shows with 5.
    EXPECT_EQ(parseCommandLine({"--screenshot", "a.png"}).options.frames, 1);
    EXPECT_EQ(parseCommandLine({"--frames", "5", "--screenshot", "a.png"}).options.frames, 5);
    EXPECT_EQ(parseCommandLine({"--headless", "--frames", "5"}).options.frames, 5);
}

TEST(CommandLine, RefusesBadArgumentsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> arguments;
        // A piece of text the error must contain. Values are expected inside quotation marks, so
        // that "0" matches the quoted argument and not a zero elsewhere in the message.
        const char* mentioned;
    };
    // The number cases demand that the whole argument is a plain number in range: a sign, a
    // leading space, a fraction or trailing text is refused. The twenty nines exceed even 64 bits,
    // so overflow must be detected and not wrapped. Later cases refuse flags that are valid alone
    // but contradict each other.
    const Case cases[] = {
        {{"--window"}, "--window needs a value"},
        {{"--window", "540"}, "\"540\""},
        {{"--window", "540x"}, "\"540x\""},
        {{"--window", "0x960"}, "\"0x960\""},
        {{"--window", "-540x960"}, "\"-540x960\""},
        {{"--window", "540x960x2"}, "\"540x960x2\""},
        {{"--window", "99999x960"}, "\"99999x960\""},
        {{"--window", " 540x960"}, "\" 540x960\""},
        {{"--frames", "0"}, "\"0\""},
        {{"--frames", "ten"}, "\"ten\""},
        {{"--frames", "99999999999999999999"}, "\"99999999999999999999\""},
        {{"--frames", "3.5"}, "\"3.5\""},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "non-empty"},
        {{"--resources", ""}, "non-empty"},
        {{"--headless", "--screenshot", "a.png"}, "--headless"},
        {{"--fps", "60"}, "\"--fps\""},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "\"-1\""},
        {{"--seed", "4294967296"}, "\"4294967296\""},
        {{"--seed", "seven"}, "\"seven\""},
        {{"--input", ""}, "non-empty"},
        {{"shot.png"}, "\"shot.png\""},
        {{"--screenshot", "/nonexistent-gloomhold-folder/shot.png"}, "does not exist"},
        {{"--autoplay", "--floors", "0"}, "\"0\""},
        {{"--autoplay", "--seconds", "two"}, "\"two\""},
        {{"--floors", "5"}, "bound an --autoplay run"},
        {{"--autoplay", "--input", "walk.txt"}, "give one of them"},
        {{"--replay", "run.txt", "--autoplay"}, "give one of them"},
        {{"--replay", "run.txt", "--seed", "3"}, "takes its seed from the recording"},
        {{"--replay", "run.txt", "--record", "again.txt"}, "takes its seed from the recording"},
        {{"--record", ""}, "non-empty"},
        {{"--replay"}, "--replay needs a value"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments);
        EXPECT_FALSE(line.ok()) << c.mentioned;
        EXPECT_NE(line.error.find(c.mentioned), std::string::npos) << line.error;
    }
}

TEST(CommandLine, AScreenshotMayGoToAFolderThatExists) {
    // The folder must already exist, so this check relies on /tmp. A bare file name has no folder
    // part and must not be mistaken for one that is missing.
    EXPECT_TRUE(parseCommandLine({"--screenshot", "/tmp/shot.png"}).ok());
    EXPECT_TRUE(parseCommandLine({"--screenshot", "shot.png"}).ok()) << "the current folder";
}

TEST(CommandLine, HelpIsAskedForAndDescribesEveryFlag) {
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"-h"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--version"}).options.version);
    EXPECT_NE(usage().find("GLOOMHOLD_DATA_DIR"), std::string::npos);
    EXPECT_NE(usage().find("Keys:"), std::string::npos);
    // This list is kept by hand: a new flag goes unchecked in the help text until it is added
    // here.
    for (const char* flag :
         {"--window", "--fullscreen", "--resources", "--screenshot", "--frames", "--headless", "--seed",
          "--input", "--version", "--autoplay", "--floors", "--seconds", "--record", "--replay"}) {
        EXPECT_NE(usage().find(flag), std::string::npos) << flag;
    }
}

TEST(ProgramFolder, TheGamesFilesAreInShareBesideTheProgramsFolder) {
    // The result comes from the path's text: drop the program's name and its folder, then append
    // share/gloomhold. The second path shows that the folder need not be called bin.
    EXPECT_EQ(resourcesBesideProgram("/opt/games/bin/gloomhold"), "/opt/games/share/gloomhold");
    EXPECT_EQ(resourcesBesideProgram("/home/me/build/desktop/gloomhold"), "/home/me/build/share/gloomhold");
}

TEST(ProgramFolder, TheRunningProgramIsFoundWithoutItsCommandLine) {
    // With a null argument there is no command-line name to fall back on, so the path has to come
    // from the system.
    const std::string self = runningProgramPath(nullptr);
    ASSERT_FALSE(self.empty());
    // Ties the test to the name of its own executable, which must keep render_tests somewhere in
    // its path.
    EXPECT_NE(self.find("render_tests"), std::string::npos) << self;
}

} // namespace
} // namespace desktop
