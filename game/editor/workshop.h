// What the workshop's kinds share: the folder of its scratch files in the
// save folder, the page of an item, and texts from strangers made safe to
// draw and to send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace bh {

class Game;

namespace workshop {
inline constexpr std::size_t kShownCharacters = 128;  // of a title or a name, on one line
inline constexpr const char* kTempFolder = "WorkshopTemp";
inline constexpr const char* kPreviewFile = "PreviewImg.png";  // the uploaded screen image
inline constexpr const char* kDescription = "testing workshop...";
inline constexpr const char* kChangeNote = "Version 1.2";
inline constexpr int kVisibilityPublic = 0;
inline constexpr int kCommunityItem = 0;  // the file type of a created item
inline constexpr int kResultOk = 1;
}  // namespace workshop

// "<save folder>/WorkshopTemp/<name>"; the folder is made when missing.
// Empty (with a diagnostic) when it cannot be made or is not a folder.
std::string workshopTempPath(Game& g, const std::string& name);

// A text from a stranger as one line: control characters (and "#", which
// breaks a drawn line) dropped, at most `characters` UTF-8 characters, an
// invalid byte shown as "?".
std::string shownLine(const std::string& text, std::size_t characters = workshop::kShownCharacters);

// Opens the page of `item` on the workshop site through the system's opener
// (one argument, no shell). False when there is no site or no item.
bool openWorkshopPage(Game& g, std::uint64_t item);

}  // namespace bh
