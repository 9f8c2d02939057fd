#include "engine/file_read.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace bh {

std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    if (ec || !fs::exists(status)) return why = "cannot open the file", std::nullopt;
    if (fs::is_directory(status)) return why = "it is a folder, not a file", std::nullopt;
    if (!fs::is_regular_file(status)) return why = "it is not a regular file", std::nullopt;
    std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return why = "cannot open the file", std::nullopt;
    if (size > maxBytes)
        return why = "it is too large: " + std::to_string(size) + " bytes (the limit is " +
                     std::to_string(maxBytes) + ")",
               std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return why = "cannot open the file", std::nullopt;
    // What is read stays within the size seen above, even if the file grows.
    std::string text(static_cast<std::size_t>(size), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) return why = "cannot read the file", std::nullopt;
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

namespace {
// The real path of a folder, or nothing when it cannot be found.
std::optional<std::filesystem::path> realFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path real = std::filesystem::canonical(folder.empty() ? "." : folder, ec);
    if (ec) return std::nullopt;
    return real;
}

bool lies_under(const std::filesystem::path& path, const std::filesystem::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty() && std::next(f) == folder.end()) break;  // a trailing slash
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}
}  // namespace

std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& base, const std::string& reference,
                                                   const std::vector<std::filesystem::path>& folders,
                                                   std::string& why) {
    namespace fs = std::filesystem;
    if (reference.empty()) return why = "it names no file", std::nullopt;
    for (unsigned char c : reference)
        if (c < 0x20 || c == 0x7f) return why = "it holds a control character", std::nullopt;
    fs::path ref(reference);
    if (ref.is_absolute() || ref.has_root_directory() || ref.has_root_name())
        return why = "it is an absolute path; only paths relative to the room's folder are read", std::nullopt;
    std::optional<fs::path> home = realFolder(base);
    if (!home) return why = "the folder it is relative to cannot be found", std::nullopt;
    std::error_code ec;
    fs::path real = fs::weakly_canonical(*home / ref, ec);
    if (ec) return why = "it cannot be resolved", std::nullopt;
    if (lies_under(real, *home)) return real;
    for (const fs::path& folder : folders) {
        std::optional<fs::path> allowed = realFolder(folder);
        if (allowed && lies_under(real, *allowed)) return real;
    }
    return why = "it leads out of the room's folder and the game's data folders", std::nullopt;
}

}  // namespace bh
