// What the workshop's kinds share: the folder of its scratch files in the
// save folder, the page of an item, and texts from strangers made safe to
// draw and to send.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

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
inline constexpr int kRankByTrend = 3, kMatchItems = 0, kFirstPage = 1;  // the browser's query
}  // namespace workshop

// "<save folder>/WorkshopTemp/<name>"; the folder is made when missing.
// Empty (with a diagnostic) when it cannot be made or is not a folder.
std::string workshopTempPath(Game& g, const std::string& name);

// A text from a stranger as one line: control characters (and "#", which
// breaks a drawn line) dropped, at most `characters` UTF-8 characters, an
// invalid byte shown as "?".
std::string shownLine(const std::string& text, std::size_t characters = workshop::kShownCharacters);

// Fields of a Steam answer, whatever the answer holds: the request id it
// answers (0: none), its "event_type" ("" : none), its "result" (0: none).
std::uint64_t steamAnswerId(const nlohmann::json& answer);
std::string steamEventType(const nlohmann::json& answer);
int steamResult(const nlohmann::json& answer);
// A 64-bit id field: a whole number, or decimal digits in a text; 0 for
// anything else (missing, negative, fractional, too large).
std::uint64_t steamIdField(const nlohmann::json& answer, const char* key);
// A text field; "" when missing or not a text.
std::string steamTextField(const nlohmann::json& answer, const char* key);

// Opens the page of `item` on the workshop site through the system's opener
// (one argument, no shell). False when there is no site or no item.
bool openWorkshopPage(Game& g, std::uint64_t item);

}  // namespace bh
