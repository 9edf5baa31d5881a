#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

// The browser's build without threads does the file work at once: its data folder is in memory,
// and stored to IndexedDB later anyway.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ENGINE_FILE_WORK_INLINE 1
#endif

namespace engine {

// Atomic writes and removals of files done on a worker thread of their own, in the order they are
// asked for, so that the syncs to the disk never hold up a frame. A write of a path replaces one of
// the same path still waiting (only the latest contents matter), and a removal always comes after
// every write of its path asked for before it. Failures are kept, not logged: the log belongs to
// the main thread, which reads them with lastFailure(). Destruction finishes the queue.
class BackgroundFileWriter {
public:
    BackgroundFileWriter();
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    // Replaces the file with `contents`, as writeFileAtomically does.
    void write(const std::string& path, std::string contents);
    // Removes the file; a file that is not there is no failure.
    void remove(const std::string& path);
    // Returns once everything asked for so far is done.
    void waitUntilIdle();
    // Why the latest finished piece of work failed; empty when it succeeded (or none finished yet).
    std::string lastFailure() const;

private:
    struct tWork {
        std::string path;
        std::string contents;
        bool removal = false;
    };

    static std::string perform(const tWork& work);
    void enqueue(tWork work);
#ifndef ENGINE_FILE_WORK_INLINE
    void workLoop();
#endif

    mutable std::mutex m_mutex;
    std::string m_failure;
#ifndef ENGINE_FILE_WORK_INLINE
    std::condition_variable m_changed; // work queued, work finished or the writer stopping
    std::deque<tWork> m_waiting;
    bool m_working = false; // the worker holds a piece of work taken from m_waiting
    bool m_stopping = false;
    std::thread m_worker; // last: starts once everything it reads is made
#endif
};

} // namespace engine
