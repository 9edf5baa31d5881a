/*
 * Asks a writer for file writes and removals that run on its own worker, and looks at the disk
 * only after waitUntilIdle() or the writer's destruction, since until then the work may still be
 * queued. Each test declares its temporary folder before the writer, so the writer ends first and
 * the folder is still there for its last work. Where work must surely be waiting, HeldWorker
 * blocks the worker beforehand; elsewhere the timing is left open and the requests are repeated.
 * Failures come back as text from lastFailure(), which is empty once work has succeeded.
 */
#include "Engine/Storage/BackgroundFileWriter.h"

#include "assets/ServicesTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, so a match with text that is not empty also
// proves that the file is there.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Holds the writer's worker inside a write until released: the write's temporary file is a pipe,
// whose opening waits for a reader. The work queued meanwhile is all still waiting.
class HeldWorker {
public:
    // The pipe has to exist before the write is asked for, as the worker may open it at once. Its
    // name must equal the writer's own temporary name, such as held.txt.tmp.4242 in process 4242;
    // with any other name nothing would be held.
    HeldWorker(BackgroundFileWriter& writer, const std::string& folder)
        : m_temporary(folder + "/held.txt.tmp." + std::to_string(::getpid())) {
        EXPECT_EQ(::mkfifo(m_temporary.c_str(), 0600), 0);
        writer.write(folder + "/held.txt", "held");
    }
    // Reads the pipe to its end: the held write goes on (and fails, a pipe cannot be synced).
    void release() {
        // Opening the pipe for reading waits for the worker to open it for writing, so the worker
        // need not have reached the held write yet. Without this call waitUntilIdle() and the
        // writer's destructor would wait forever.
        std::ifstream pipe(m_temporary, std::ios::binary);
        std::ostringstream drained;
        drained << pipe.rdbuf();
    }

private:
    std::string m_temporary;
};

TEST(BackgroundFileWriter, WritesAndRemovesInTheOrderAsked) {
    test::TemporaryFolder folder;
    BackgroundFileWriter writer;
    writer.write(folder / "a.txt", "first");
    writer.write(folder / "b.txt", "kept");
    writer.remove(folder / "a.txt");
    // The last request for a path decides: the removal must neither be skipped in a way that loses
    // the second write nor run after it.
    writer.write(folder / "c.txt", "one");
    writer.remove(folder / "c.txt");
    writer.write(folder / "c.txt", "written again after its removal");
    writer.waitUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(folder / "a.txt"));
    EXPECT_EQ(readFile(folder / "b.txt"), "kept");
    EXPECT_EQ(readFile(folder / "c.txt"), "written again after its removal");
    EXPECT_EQ(writer.lastFailure(), "");
}

TEST(BackgroundFileWriter, TheLatestWriteOfAPathWins) {
    test::TemporaryFolder folder;
    BackgroundFileWriter writer;
    HeldWorker held(writer, folder.path());
    // The worker is stuck on held.txt, so all five versions are asked for before the first of them
    // can start.
    for (int version = 1; version <= 5; ++version) {
        writer.write(folder / "save.json", "version " + std::to_string(version));
    }
    held.release();
    writer.waitUntilIdle();
    EXPECT_EQ(readFile(folder / "save.json"), "version 5");

    // Without a held worker some of the writes are in hand as the next is asked for.
    for (int version = 1; version <= 20; ++version) {
        writer.write(folder / "save.json", "version " + std::to_string(version));
    }
    writer.waitUntilIdle();
    EXPECT_EQ(readFile(folder / "save.json"), "version 20");
}

// A save deleted as the run ends must not come back from a write still waiting or in hand.
TEST(BackgroundFileWriter, ARemovalAfterAWriteLeavesNoFile) {
    test::TemporaryFolder folder;
    BackgroundFileWriter writer;
    writer.write(folder / "save.json", "an old run");
    writer.waitUntilIdle();

    HeldWorker held(writer, folder.path());
    // The first write has already put save.json on disk, so the removal has to beat the waiting
    // write and delete the older file as well.
    writer.write(folder / "save.json", "waiting");
    writer.remove(folder / "save.json");
    held.release();
    writer.waitUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));

    for (int round = 0; round < 20; ++round) {
        writer.write(folder / "save.json", "in hand, perhaps");
        writer.remove(folder / "save.json");
    }
    writer.waitUntilIdle();
    EXPECT_FALSE(std::filesystem::exists(folder / "save.json"));
    // The held write failed earlier, so the empty text also shows that later successes cleared
    // that failure.
    EXPECT_EQ(writer.lastFailure(), "");
}

TEST(BackgroundFileWriter, KeepsTheFailureUntilWorkSucceeds) {
    test::TemporaryFolder folder;
    test::LogCapture log;
    BackgroundFileWriter writer;
    // Nobody creates the folder "missing", so the write fails, and its text must name the path.
    writer.write(folder / "missing/save.json", "x");
    writer.waitUntilIdle();
    const std::string failure = writer.lastFailure();
    EXPECT_NE(failure.find("missing/save.json"), std::string::npos) << failure;
    EXPECT_EQ(writer.lastFailure(), failure) << "reading it keeps it";
    EXPECT_TRUE(log.lines.empty()) << "the worker says nothing itself";

    // A folder with something in it cannot be removed as a single file can. Unlike missing
    // permissions, this stops the superuser too.
    std::filesystem::create_directory(folder / "taken");
    std::ofstream(folder / "taken/inside") << "x";
    writer.remove(folder / "taken");
    writer.waitUntilIdle();
    EXPECT_NE(writer.lastFailure().find("cannot remove"), std::string::npos) << writer.lastFailure();
    EXPECT_TRUE(std::filesystem::exists(folder / "taken/inside"));

    // Counts as a success, and so clears the failure that "taken" left behind.
    writer.remove(folder / "never there.json");
    writer.waitUntilIdle();
    EXPECT_EQ(writer.lastFailure(), "") << "a file that is not there is removed already";
}

TEST(BackgroundFileWriter, WaitingReturnsOnceEveryFileIsWritten) {
    test::TemporaryFolder folder;
    BackgroundFileWriter writer;
    writer.waitUntilIdle(); // nothing asked for: at once
    writer.write(folder / "only.txt", "the one in hand");
    writer.waitUntilIdle();
    EXPECT_EQ(readFile(folder / "only.txt"), "the one in hand");
    // Twenty different paths, so no request may replace another and one wait must cover them all.
    for (int file = 0; file < 20; ++file) {
        writer.write(folder / ("file" + std::to_string(file)), std::to_string(file));
    }
    writer.waitUntilIdle();
    for (int file = 0; file < 20; ++file) {
        EXPECT_EQ(readFile(folder / ("file" + std::to_string(file))), std::to_string(file)) << file;
    }
}

TEST(BackgroundFileWriter, DestructionFinishesTheQueue) {
    test::TemporaryFolder folder;
    {
        // The inner block ends the writer before the checks. Nothing calls waitUntilIdle() here,
        // so only the destructor can have finished the work.
        BackgroundFileWriter writer;
        for (int file = 0; file < 20; ++file) {
            writer.write(folder / ("file" + std::to_string(file)), std::to_string(file));
        }
        // Queued last: if file0 is gone, the queue was worked through to its end.
        writer.remove(folder / "file0");
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "file0"));
    for (int file = 1; file < 20; ++file) {
        EXPECT_EQ(readFile(folder / ("file" + std::to_string(file))), std::to_string(file)) << file;
    }
}

} // namespace
} // namespace engine
