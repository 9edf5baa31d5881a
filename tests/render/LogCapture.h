/*
 * Lets a test examine log output by installing a sink that appends to its own list, and an empty
 * sink when destroyed.
 */
#pragma once

#include "Engine/Core/Log.h"

#include <string>
#include <vector>

namespace engine::test {

// Collects the log lines written while it lives.
class LogCapture {
public:
    LogCapture() {
        setLogSink([this](const std::string& line) { lines_.push_back(line); });
    }
    ~LogCapture() { setLogSink({}); }
    // The installed sink holds this object's address, so a copy would not receive the lines.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return lines_; }
    int countContaining(const std::string& part) const {
        int count = 0;
        for (const std::string& line : lines_) {
            count += line.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }

private:
    std::vector<std::string> lines_;
};

} // namespace engine::test
