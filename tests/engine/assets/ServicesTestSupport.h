#pragma once

#include "Engine/Assets/Assets.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Object.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

inline std::string fixturePath(const std::string& relative) {
    return std::string(GLOOMHOLD_FIXTURES) + "/engine/" + relative;
}

inline std::string fontPath() {
    return std::string(GLOOMHOLD_RESOURCES) + "/fonts/mplus-2p-regular.ttf";
}

// Collects the log lines written while it lives, and keeps them off standard error.
class LogCapture {
public:
    LogCapture() {
        setLogQuiet(true);
        setLogSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() {
        setLogSink({});
        setLogQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    int countContaining(const std::string& part) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(part) != std::string::npos;
        }));
    }

    std::vector<std::string> lines;
};

// Objects made with create() belong to the release pool until a frame ends; tests without a runtime
// end the "frame" themselves so that nothing leaks.
class PoolDrainingTest : public ::testing::Test {
protected:
    void TearDown() override { ReleasePool::instance().drain(); }
};

// Points Assets at the given folders for one test and puts the old search paths back afterwards.
class SearchPathsTest : public PoolDrainingTest {
protected:
    explicit SearchPathsTest(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    void SetUp() override {
        saved_ = Assets::instance().getSearchPaths();
        Assets::instance().setSearchPaths(paths_);
    }
    void TearDown() override {
        Assets::instance().setSearchPaths(saved_);
        PoolDrainingTest::TearDown();
    }

private:
    std::vector<std::string> paths_;
    std::vector<std::string> saved_;
};

// A fresh folder under the system's temporary folder, removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "gloomhold-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
        EXPECT_FALSE(path_.empty()) << "cannot create a temporary folder";
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }
    // Writes `bytes` as the file `name` in the folder and gives its path.
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
        const std::string path = *this / name;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

private:
    std::string path_;
};

} // namespace engine::test
