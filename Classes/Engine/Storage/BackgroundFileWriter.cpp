/*
 * Performs file writes and removals in order on one worker thread, or directly in the calling
 * thread when ENGINE_FILE_WORK_INLINE is defined. Public calls become work items in a queue
 * guarded by the mutex, and perform does the disk work. One condition variable serves both the
 * worker waiting for work and callers waiting for idleness.
 */
#include "Engine/Storage/BackgroundFileWriter.h"

#include "Engine/Storage/AtomicFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

#ifdef ENGINE_FILE_WORK_INLINE

BackgroundFileWriter::BackgroundFileWriter() = default;
BackgroundFileWriter::~BackgroundFileWriter() = default;

void BackgroundFileWriter::enqueue(tWork work) {
    m_failure = perform(work);
}

void BackgroundFileWriter::waitUntilIdle() {}

#else

BackgroundFileWriter::BackgroundFileWriter() : m_worker([this]() { workLoop(); }) {}

BackgroundFileWriter::~BackgroundFileWriter() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock so the worker cannot miss the change between checking its condition
        // and going to sleep.
        m_stopping = true;
    }
    m_changed.notify_all();
    m_worker.join();
}

void BackgroundFileWriter::enqueue(tWork work) {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A waiting write of the path is outdated by either: its contents would be replaced or
        // removed. The work in hand is not waiting, so a removal still lands after it.
        m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                       [&](const tWork& waiting) {
                                           // Waiting removals stay, so a removal followed by a
                                           // write runs as both, in that order. Waiting writes of
                                           // A and B followed by a new write of A leave B, then
                                           // the new A.
                                           return !waiting.removal && waiting.path == work.path;
                                       }),
                        m_waiting.end());
        m_waiting.push_back(std::move(work));
    }
    m_changed.notify_all();
}

void BackgroundFileWriter::waitUntilIdle() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // An item leaves the queue before it is performed, so an empty queue alone does not mean its
    // file is finished.
    m_changed.wait(lock, [this]() { return m_waiting.empty() && !m_working; });
}

// The queue is finished before the worker stops: a save asked for as the program quits lands.
void BackgroundFileWriter::workLoop() {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this]() { return !m_waiting.empty() || m_stopping; });
        if (m_waiting.empty()) {
            return;
        }
        const tWork work = std::move(m_waiting.front());
        m_waiting.pop_front();
        m_working = true;
        // The lock is released during disk work so that callers can enqueue without waiting for
        // it.
        lock.unlock();
        std::string failure = perform(work);
        lock.lock();
        // A success stores an empty string, so only the latest item's outcome is kept.
        m_failure = std::move(failure);
        m_working = false;
        m_changed.notify_all();
    }
}

#endif

void BackgroundFileWriter::write(const std::string& path, std::string contents) {
    enqueue(tWork{path, std::move(contents), false});
}

void BackgroundFileWriter::remove(const std::string& path) {
    enqueue(tWork{path, std::string(), true});
}

std::string BackgroundFileWriter::lastFailure() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failure;
}

std::string BackgroundFileWriter::perform(const tWork& work) {
    std::string failure;
    if (!work.removal) {
        // Passing the string collects the reason here instead of in a log line; it stays empty on
        // success.
        writeFileAtomically(work.path, work.contents, &failure);
        return failure;
    }
    std::error_code error;
    // Removing a file that does not exist sets no error, so it counts as success.
    std::filesystem::remove(work.path, error);
    if (error) {
        failure = "cannot remove \"" + work.path + "\": " + error.message();
    }
    return failure;
}

} // namespace engine
