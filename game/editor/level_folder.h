// A level made in the editor lives in a folder of its own under the game's
// writable area (the save folder): "LevelEditor/" + the level's folder name.
// It holds the three slot files the workshop item carries ("Objects.txt",
// "Enemies.txt", "Escenario.txt") and "level.tmj", the level itself as a
// Tiled map the room loader plays and a designer can open in Tiled.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/room_data.h"

namespace bh {

class Game;

namespace level_folder {
inline constexpr std::size_t kFolderNameBytes = 64;  // the folder name, encoded
inline constexpr std::size_t kTitleBytes = 128;      // the title as typed
inline constexpr int kEditRoomWidth = 1800, kEditRoomHeight = 800;
inline constexpr int kFormatVersion = 1;
inline constexpr int kGridSize = 20;  // the map's tile size: the grid a designer sees in Tiled
inline constexpr const char* kMapFile = "level.tmj";
}  // namespace level_folder

// The folder name of a level titled `title`. Letters, digits, spaces, "-"
// and "_" stay as typed; every other byte (dots, colons, non-ASCII letters,
// "%", a trailing space) becomes "%" and two hex digits, so no title can
// name "." or "..", end in a dot or space, or hold a character some system
// refuses, and two titles never share a folder. Refused (nothing, with the
// reason): an empty title, a "/" or "\", a control character, a title longer
// than kTitleBytes or a folder name longer than kFolderNameBytes.
std::optional<std::string> levelFolderName(const std::string& title, std::string* why = nullptr);

// "<save folder>/LevelEditor".
std::string levelEditorFolder(Game& g);
// "<save folder>/LevelEditor/<folder name>"; empty when the title is refused.
std::string levelFolderPath(Game& g, const std::string& title);
// Whether the folder of that title already exists (a folder, or anything else in its place).
bool levelFolderExists(Game& g, const std::string& title);

// The level in the edit room: what the saving routine writes.
struct EditorLevel {
    std::string title;  // as typed
    int width = level_folder::kEditRoomWidth, height = level_folder::kEditRoomHeight;
    std::vector<PlacedObject> pieces;
    std::string saveProblem;  // the last failed save's short text for the edit room; "" after a good one
    // The workshop item the level was published as (0: never published);
    // kept in level.tmj, so later uploads update that item.
    std::uint64_t workshopItem = 0;
    // Its saved level.tmj could not be read: saving must not write over it.
    bool unreadable = false;
};
EditorLevel& editorLevel(Game& g);

// Starts editing the level titled `title`: a new one of the edit room's size,
// or, when its folder holds a "level.tmj", that level read back (its size
// and pieces), so saving writes the same level back. False (a diagnostic
// naming the file) when the file is there but cannot be read: the level is
// then edited empty and saving refuses to write over the file.
bool openEditorLevel(Game& g, const std::string& title);

// The slot file text: per slot its index line and the Base64 of "algo".
std::string levelSlotFileText(int slots);
// "level.tmj" for a level: a Tiled map of its size with its pieces on one
// object layer, its format version, title and record key as map properties,
// and, once published, its workshop item ("workshop_item", decimal digits in
// a string property: a 64-bit id does not survive a JSON number in Tiled).
std::string levelMapText(const EditorLevel& level, const std::string& folderName);

// Writes the level folder of `LevelEditorSaveName` with the edit room's level:
// "Objects.txt", "Enemies.txt", "Escenario.txt", then "level.tmj", each whole
// or not at all. Returns whether every file was written; a failure gives a
// diagnostic naming the file and the short text in editorLevel().saveProblem.
bool Scr_LevelEditor_Saving(Game& g);

}  // namespace bh
