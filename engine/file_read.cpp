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
    // A file that shrank after its size was taken ends the read early without setting bad(), so
    // the text is cut to what arrived: 100 bytes expected and 60 read gives 60, with no zero
    // padding.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}


}  // namespace bh
