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

// A file that a shared file names (a room's tileset, template or image, a
// level folder's parts): `reference` is taken relative to `base`, the folder
// of the file naming it, with ".." and symlinks followed, and is accepted
// only when the real path lies inside `base` itself or one of `folders`
// (also taken with their symlinks followed). An absolute reference, one with
// a control character, or one that leads out gives nothing, with the reason
// in `why`. The answer is the real path to open.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& base, const std::string& reference,
                                                   const std::vector<std::filesystem::path>& folders,
                                                   std::string& why);

}  // namespace bh
