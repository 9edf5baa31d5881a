/*
 * Routes engine log lines into a vector for as long as one object exists, and lets tests count the
 * lines that contain a given text.
 */
#pragma once

#include "Engine/Core/Log.h"

#include <algorithm>
#include <string>
#include <vector>

// Collects the system log while it lives, so a test can check what was reported.
class LogCapture {
public:
    LogCapture() {
        engine::setLogQuiet(true);
        // The sink captures this, so the object must stay at one address until its destructor
        // clears it; hence no copying.
        engine::setLogSink([this](const std::string& line) { m_lines.push_back(line); });
    }
    ~LogCapture() {
        engine::setLogSink({});
        engine::setLogQuiet(false);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return m_lines; }
    int count(const std::string& part) const {
        return static_cast<int>(
            std::count_if(m_lines.begin(), m_lines.end(),
                          [&part](const std::string& line) { return line.find(part) != std::string::npos; }));
    }

private:
    std::vector<std::string> m_lines;
};
