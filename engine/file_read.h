// Reading whole files that come from outside (rooms, tilesets, input
// scripts): only regular files, and only up to a size, so a folder, a pipe,
// a device or a huge file gives a message instead of a hang or a crash.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bh {

// The whole file, or nothing with the reason in `why` ("cannot open the
// file", "it is a folder, not a file", "it is too large: 123 bytes (the
// limit is 100)", ...). A pipe or device is refused without being opened.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes, std::string& why);

}  // namespace bh
