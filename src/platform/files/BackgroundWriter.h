#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/files/Files.h"

namespace zelpa::files {

// Writes whole files on a thread of its own, so that a durable write, which waits for the
// disk, never holds up the thread that asks for it (the user interface, while the user
// types). Each file is written as writeAll writes it: atomically, and with the options
// given. A write asked for while an earlier one of the same file still waits takes that
// one's place, so a file gets the newest bytes and never older ones after them.
//
// Whoever reads, writes or deletes such a file directly first waits for the writes asked
// for (settle), so that no older write lands after its own. The thread starts with the
// first write; the destructor finishes every write asked for.
class BackgroundWriter {
public:
    // Where a thread of its own is not wanted (`onTheSpot`: tests that drive the program
    // step by step), each file is written at once, as the same write.
    explicit BackgroundWriter(bool onTheSpot = false) : onTheSpot_(onTheSpot) {}
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // `path` is code page 932, as for writeAll.
    void write(std::string path, std::string bytes, WriteOptions options);
    // Whether a write of `path` waits or is under way.
    bool busy(std::string_view path) const;
    // The message (code page 932) of the latest write of `path` that failed since this was
    // last asked for it; empty when none did.
    std::string takeFailure(std::string_view path);
    // Waits until every write asked for is done.
    void settle();

private:
    struct Job {
        std::string path;
        std::string bytes;
        WriteOptions options;
    };
    void run();
    // Writes the job's file; the failure's message, or empty.
    static std::string writeNow(const Job& job);
    // Keeps the outcome of a write of `path` (called with the mutex held).
    void record(const std::string& path, std::string failure);

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a job came, or the writer is going
    std::condition_variable idle_;  // a job was done
    std::deque<Job> queue_;         // at most one job a path
    std::string writing_;           // the path under way (empty: none)
    bool working_ = false;
    bool stopping_ = false;
    const bool onTheSpot_;
    std::map<std::string, std::string, std::less<>> failures_;
    std::thread thread_;
};

}  // namespace zelpa::files
