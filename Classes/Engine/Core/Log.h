#pragma once

#include <functional>
#include <string>

namespace engine {

// The system log: one line per call, written to standard error (and to a test sink when set).
// printf-style formatting.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// An internal check that failed: writes "[ASSERT] <where>: <message>" and returns; execution goes on.
void logAssert(const char* where, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Tests capture the log by installing a sink; every line is passed to it (without a trailing
// newline) in addition to standard error. Pass an empty function to remove it.
void setLogSink(std::function<void(const std::string&)> sink);

// Silences standard-error output (the sink still receives lines); benchmarks use it.
void setLogQuiet(bool quiet);

} // namespace engine
