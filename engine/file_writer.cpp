#include "engine/file_writer.h"

#include <algorithm>
#include <filesystem>

#include "engine/diagnostics.h"
#include "engine/ini_store.h"

namespace bh {

FileWriter::~FileWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

void FileWriter::write(const std::string& path, std::string bytes) {
    write(path, [b = std::move(bytes)]() mutable { return std::move(b); });
}

void FileWriter::write(const std::string& path, std::function<std::string()> make) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto same = std::find_if(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.path == path; });
        if (same != jobs_.end()) same->make = std::move(make);
        else jobs_.push_back({path, {}, std::move(make)});
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

bool FileWriter::flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return jobs_.empty() && !busy_; });
    bool ok = !failed_;
    failed_ = false;
    return ok;
}

void FileWriter::run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping, nothing left
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        lock.unlock();
        if (job.make) job.bytes = job.make();
        std::string error;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(job.path).parent_path(), ec);
        bool ok = writeFileAtomically(job.path, job.bytes, &error);
        if (!ok)
            reportf(DiagLevel::Error, "files", "writing %s failed: %s\n", job.path.c_str(), error.c_str());
        lock.lock();
        busy_ = false;
        if (!ok) failed_ = true;
        done_.notify_all();
    }
}

}  // namespace bh
