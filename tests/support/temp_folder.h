// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the TempFolder goes (after the save stores have
// written what they still hold). Tests, fuzzers, benchmarks and
// robots keep their save files and scratch files in one, so no run sees
// another's files and none is left behind.
#pragma once

#include <string>

namespace bh {

class TempFolder {
public:
    // Named `prefix`-XXXXXX; throws std::runtime_error saying why when the
    // folder cannot be made.
    explicit TempFolder(const std::string& prefix = "brinkhop");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace bh
