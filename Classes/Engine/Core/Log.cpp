#include "Engine/Core/Log.h"

#include <cstdarg>
#include <cstdio>
#include <utility>

namespace engine {
namespace {

struct LogState {
    std::function<void(const std::string&)> sink;
    bool quiet = false;
    // A sink that logs would otherwise call itself for ever; nested lines go to standard error only.
    bool inSink = false;
};

LogState& state() {
    static LogState s;
    return s;
}

std::string formatLine(const char* format, va_list args) {
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0) {
        return std::string();
    }
    std::string line(static_cast<size_t>(length), '\0');
    std::vsnprintf(line.data(), line.size() + 1, format, args);
    // Callers used to printf often end with "\n"; the log adds its own.
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    return line;
}

void emit(const std::string& line) {
    LogState& s = state();
    if (!s.quiet) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (s.sink && !s.inSink) {
        // A copy, so that a sink may replace itself while it runs.
        const auto sink = s.sink;
        s.inSink = true;
        sink(line);
        s.inSink = false;
    }
}

} // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string line = formatLine(format, args);
    va_end(args);
    emit(line);
}

void logAssert(const char* where, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string message = formatLine(format, args);
    va_end(args);
    emit("[ASSERT] " + std::string(where ? where : "?") + ": " + message);
}

void setLogSink(std::function<void(const std::string&)> sink) {
    state().sink = std::move(sink);
}

void setLogQuiet(bool quiet) {
    state().quiet = quiet;
}

} // namespace engine
