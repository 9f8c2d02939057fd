// Writes whole files off the game thread: a write hands over the bytes and
// returns at once; a thread of the writer puts each file in place atomically
// (writeFileAtomically). Writes to one path keep their order, and a newer
// write of a path still waiting replaces the older one. A missing folder of
// the path is made.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace bh {

class FileWriter {
public:
    FileWriter() = default;
    ~FileWriter();  // waits for what was handed over
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    void write(const std::string& path, std::string bytes);
    // The same with bytes the writer's thread makes, so even making them
    // costs the caller nothing.
    void write(const std::string& path, std::function<std::string()> make);
    // Waits until every write handed over so far is done; false when one of
    // them failed since the last flush (reported through the diagnostics).
    bool flush();

private:
    void run();
    struct Job {
        std::string path, bytes;
        std::function<std::string()> make;  // when set, makes `bytes`
    };
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> jobs_;
    bool busy_ = false, stop_ = false, failed_ = false;
    std::thread thread_;
};

}  // namespace bh
