/*
 * Checks the text of log lines and where they go: to standard error unless quiet, and to a sink
 * when one is set. Sink and quiet flag are global, so a test that changes them has to put them
 * back before it ends.
 */
#include "Engine/Core/Log.h"

#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

using test::LogCapture;

TEST(Log, FormatsOneLinePerCallWithoutTheCallersNewline) {
    LogCapture capture;
    log("[ERROR][FILE IO] Json Parse Error. Error Code %d.", 3);
    log("ends with its own newline\n");
    ASSERT_EQ(capture.lines.size(), 2u);
    EXPECT_EQ(capture.lines[0], "[ERROR][FILE IO] Json Parse Error. Error Code 3.");
    EXPECT_EQ(capture.lines[1], "ends with its own newline");
}

TEST(Log, AssertLineNamesWhereAndWhat) {
    LogCapture capture;
    logAssert("TDataTable", "file %s not found", "DataList/ItemData.csv");
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], "[ASSERT] TDataTable: file DataList/ItemData.csv not found");
}

TEST(Log, KeepsLinesLongerThanAnyFixedBuffer) {
    LogCapture capture;
    // Ten thousand characters with a marker behind them: a cut anywhere would lose the "|end".
    const std::string longText(10000, 'x');
    log("%s|end", longText.c_str());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_EQ(capture.lines[0], longText + "|end");
}

TEST(Log, QuietModeSilencesStandardErrorButNotTheSink) {
    std::vector<std::string> lines;
    setLogSink([&](const std::string& line) { lines.push_back(line); });

    setLogQuiet(true);
    testing::internal::CaptureStderr();
    log("quiet line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setLogQuiet(false);
    testing::internal::CaptureStderr();
    log("loud line");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "loud line\n");

    // The sink refers to the local vector, so it is removed before that goes out of scope.
    setLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"quiet line", "loud line"}));
}

TEST(Log, SinkThatLogsOrRemovesItselfDoesNotRecurseOrCrash) {
    int calls = 0;
    setLogQuiet(true);
    setLogSink([&](const std::string&) {
        // The count ends at 1 because the nested log call is not handed back to the running sink,
        // and the later one finds no sink. Removing the sink from within means its function is
        // replaced while it still runs.
        ++calls;
        log("logged from inside the sink");
        setLogSink({});
    });
    log("first");
    log("second: the sink is gone");
    setLogQuiet(false);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine
