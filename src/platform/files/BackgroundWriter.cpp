/*
 * Carries out queued file writes one after another on a single thread. write() adds or replaces a
 * job and wakes run(), which writes it, records the outcome and wakes those waiting in settle().
 * One mutex guards the queue, the flags, the path under way and the failure messages; run()
 * releases it during the disk work.
 */
#include "platform/files/BackgroundWriter.h"

#include <algorithm>
#include <exception>
#include <system_error>

#include "platform/Error.h"
#include "platform/text/Cp932.h"

namespace zelpa::files {

BackgroundWriter::~BackgroundWriter() {
    {
        const std::lock_guard lock(mutex_);
        // Set under the mutex, so run() cannot miss it between testing its condition and going to
        // sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void BackgroundWriter::write(std::string path, std::string bytes, WriteOptions options) {
    if (onTheSpot_) {
        const Job job{std::move(path), std::move(bytes), options};
        std::string failure = writeNow(job);
        const std::lock_guard lock(mutex_);
        record(job.path, std::move(failure));
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        const auto waiting = std::find_if(queue_.begin(), queue_.end(),
                                          [&](const Job& j) { return j.path == path; });
        // Only a waiting job is replaced; one under way has left the queue. If A is being written
        // when B and then C are asked for, C takes B's place and follows A.
        if (waiting != queue_.end()) {
            waiting->bytes = std::move(bytes);
            waiting->options = options;
        } else {
            queue_.push_back({std::move(path), std::move(bytes), options});
        }
        if (!thread_.joinable()) {
            try {
                thread_ = std::thread([this] { run(); });
            } catch (const std::system_error&) {
                // No thread to be had (the system is out of them): the file is written
                // here and now, late rather than never.
                Job job = std::move(queue_.back());
                // No thread has run, so the queue held nothing before this call and its back is
                // the job just added.
                queue_.pop_back();
                record(job.path, writeNow(job));
                return;
            }
        }
    }
    wake_.notify_one();
}

std::string BackgroundWriter::writeNow(const Job& job) {
    try {
        writeAll(job.path, job.bytes, job.options);
        return {};
    } catch (const Error& e) {
        return e.message();
    } catch (const std::exception&) {
        return cp932::fromUtf8("ファイル ") + job.path +
               cp932::fromUtf8(" に書き込めません（メモリが不足しています）");
    }
}

void BackgroundWriter::record(const std::string& path, std::string failure) {
    if (failure.empty()) {
        // A later success clears an older failure of the same path.
        failures_.erase(path);
    } else {
        failures_[path] = std::move(failure);
    }
}

bool BackgroundWriter::busy(std::string_view path) const {
    const std::lock_guard lock(mutex_);
    if (working_ && writing_ == path) return true;
    return std::any_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
}

std::string BackgroundWriter::takeFailure(std::string_view path) {
    const std::lock_guard lock(mutex_);
    const auto it = failures_.find(path);
    if (it == failures_.end()) return {};
    std::string message = std::move(it->second);
    failures_.erase(it);
    return message;
}

void BackgroundWriter::settle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !working_; });
}

void BackgroundWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // Stopping alone does not end the loop; waiting jobs are written first.
        if (queue_.empty()) return;  // going, with nothing left to write
        Job job = std::move(queue_.front());
        queue_.pop_front();
        writing_ = job.path;
        // Set before unlocking, so busy() and settle() still see the job that has left the queue.
        working_ = true;
        lock.unlock();
        std::string failure = writeNow(job);
        lock.lock();
        // Recorded before idle_ is notified, so a caller back from settle() finds the failure with
        // takeFailure().
        record(job.path, std::move(failure));
        working_ = false;
        writing_.clear();
        idle_.notify_all();
    }
}

}  // namespace zelpa::files
