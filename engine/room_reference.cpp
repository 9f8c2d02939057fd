#include "engine/room_reference.h"

#include "engine/room_data.h"

#include <cctype>
#include <system_error>

namespace bh {
namespace fs = std::filesystem;

namespace {

// Whether `path` is `folder` or lies inside it (both already canonical).
bool liesUnder(const fs::path& path, const fs::path& folder) {
    auto p = path.begin();
    for (auto f = folder.begin(); f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // a trailing separator
        if (p == path.end() || *p != *f) return false;
    }
    return true;
}

}  // namespace

std::optional<fs::path> resolveRoomReference(const fs::path& namingFolder, const std::string& reference,
                                             const std::vector<fs::path>& allowedFolders, std::string& why) {
    if (reference.empty()) {
        why = "the reference is empty";
        return std::nullopt;
    }
    if (reference.size() > room_limits::kNameBytes) {
        why = "the reference is too long";
        return std::nullopt;
    }
    for (unsigned char c : reference) {
        if (c < 0x20 || c == 0x7F) {
            why = "the reference holds a control character";
            return std::nullopt;
        }
        if (c == '\\') {
            why = "the reference holds a backslash (use '/')";
            return std::nullopt;
        }
    }
    if (reference.front() == '/') {
        why = "the reference is an absolute path";
        return std::nullopt;
    }
    if (reference.size() >= 2 && std::isalpha(static_cast<unsigned char>(reference[0])) && reference[1] == ':') {
        why = "the reference names a drive";
        return std::nullopt;
    }
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(namingFolder / reference, error);
    if (error) {
        why = "the reference cannot be resolved";
        return std::nullopt;
    }
    for (const fs::path& folder : allowedFolders) {
        std::error_code folderError;
        fs::path allowed = fs::weakly_canonical(folder, folderError);
        if (!folderError && liesUnder(resolved, allowed)) return resolved;
    }
    why = "the reference leads outside the room's folder and the game's data folder";
    return std::nullopt;
}

}  // namespace bh
