// Files a room names (external tilesets, object templates, the tilesets of
// templates) come from the same untrusted hands as the room. One check
// decides whether such a reference may be read at all.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bh {

// The file `reference` names, resolved against `namingFolder` (the folder of
// the file that names it) with ".." and symlinks followed, when it lies under
// one of `allowedFolders`; otherwise nothing, with the reason in `why`.
// Refused outright: an empty or overlong reference, control characters, an
// absolute path, a drive letter, a backslash.
std::optional<std::filesystem::path> resolveRoomReference(const std::filesystem::path& namingFolder,
                                                          const std::string& reference,
                                                          const std::vector<std::filesystem::path>& allowedFolders,
                                                          std::string& why);

}  // namespace bh
