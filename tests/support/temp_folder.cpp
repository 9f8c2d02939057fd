#include "tests/support/temp_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "engine/ini_store.h"

namespace bh {

TempFolder::TempFolder(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path system = std::filesystem::temp_directory_path(ec);
    if (ec)
        throw std::runtime_error("cannot make a temporary folder: no system temporary folder (" +
                                 ec.message() + ")");
    std::string pattern = (system / (prefix + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // Save stores write in the background, and a write still on its way
    // would make the folder again after it is gone.
    IniStore::flushAll();
    std::error_code ec;  // a folder that cannot be removed is left, never a crash
    std::filesystem::remove_all(path_, ec);
}

}  // namespace bh
