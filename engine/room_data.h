// Room files as the engine reads them: a plain description of one room,
// independent of the file format it came from (Tiled JSON maps).
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace bh {

// A creation setting value: Tiled's string, int, float and bool properties.
using SettingValue = std::variant<std::string, long long, double, bool>;

struct Setting {
    std::string name;
    SettingValue value;
};

// One object of an object layer: one entity of kind `kind` at (x, y).
struct PlacedObject {
    int id = 0;                     // Tiled object id, for diagnostics
    std::string kind;               // the object's `type` (or `class` in newer Tiled)
    std::string name;               // the object's name (may be empty)
    double x = 0, y = 0;            // position as stored in the map
    double width = 0, height = 0;   // 0 keeps the image scale at 1
    double rotation = 0;            // Tiled degrees, clockwise
    bool visible = true;            // Tiled's visibility of the object
    std::string tileImage;          // a tile object: the image of its tile's tileset
    int tileFrame = -1;             // and the tile's frame in it; -1: not a tile object
    std::vector<Setting> settings;  // custom properties, in file order
};

// A tile layer. Tiles are frames of the image named by the tileset's `name`.
struct TileLayerData {
    std::string name;
    std::string image;          // image (sprite) name whose frames are the tiles
    int columns = 0, rows = 0;  // layer size in tiles
    int tileWidth = 0, tileHeight = 0;
    std::vector<int> frames;  // columns*rows entries: frame index, -1 = empty
    double depth = 1000;      // layer property `depth`
    bool visible = true;
    double offsetX = 0, offsetY = 0;
    bool solid = false;     // layer property `solid`: every tile is also a wall
    std::string solidKind;  // layer property `kind`; empty: the game's solid-tile kind
};

// A named path: a polyline or polygon object with a name.
struct PathData {
    std::string name;
    std::vector<std::pair<double, double>> points;  // room coordinates
    bool closed = false;                            // polygon: the path returns to its first point
};

// An image layer becomes a background layer 0..3.
struct BackgroundData {
    int layer = 0;      // layer property `background`, else its order
    std::string image;  // image name (file base name of the layer image)
    double x = 0, y = 0;
    bool repeatX = false, repeatY = false;
    bool visible = true;
};

struct RoomData {
    std::string name;                   // file base name
    int width = 0, height = 0;          // in pixels
    double speed = 60;                  // frames per second
    int viewWidth = 0, viewHeight = 0;  // 0: the room size (capped to the screen size)
    std::string viewFollow;             // kind name the view follows, or empty
    double viewBorderX = 0, viewBorderY = 0;
    std::string start;  // room start routine, or empty
    bool persistent = false;
    std::vector<Setting> properties;  // every custom property of the map, in file order
    // Loaded from a file path rather than the game's own rooms: it plays,
    // but it is never taken for one of the game's rooms.
    bool fromOutside = false;
    std::vector<PlacedObject> objects;  // in layer order, then object order
    std::vector<TileLayerData> tileLayers;
    std::vector<PathData> paths;
    std::vector<BackgroundData> backgrounds;
    std::vector<std::string> warnings;  // skipped things, for diagnostics
};

// Room files are shared between players, so every size in one is checked
// against these limits before it sizes anything; a file beyond one is
// refused with a message naming the limit. They are far above any real level.
namespace room_limits {
inline constexpr std::size_t kFileBytes = 16u << 20;  // a map or tileset file
inline constexpr int kJsonDepth = 64;                 // nested JSON arrays and objects
inline constexpr int kGroupDepth = 16;                // nested group layers
inline constexpr int kLayers = 1000;                  // layers of every type, groups too
inline constexpr int kTilesets = 256;
inline constexpr int kTileSize = 1024;                 // tile width and height, pixels
inline constexpr int kMapSide = 16384;                 // map width and height, tiles
inline constexpr long long kMapTiles = 1LL << 22;      // width x height, tiles
inline constexpr int kRoomSide = 1 << 18;              // room width and height, pixels
inline constexpr long long kVisibleTiles = 1LL << 16;  // tiles one view shows, all layers
inline constexpr int kPlaced = 100000;                 // objects plus tiles of solid layers
inline constexpr int kPathPoints = 65536;              // points of all paths together
inline constexpr double kOutside = 65536;              // how far outside the room a position may lie, pixels
inline constexpr double kObjectSize = 65536;           // object width and height, pixels
inline constexpr double kRotation = 3600;              // object rotation, degrees either way
inline constexpr int kViewSide = 8192;                 // view_width and view_height, pixels
inline constexpr std::size_t kNameBytes = 1024;        // names, kinds, types, image paths
inline constexpr std::size_t kTextBytes = 65536;       // text property values
}  // namespace room_limits

// Reads a Tiled JSON map (.json / .tmj). On failure returns false and sets
// `error` to a message naming the file and the problem; never throws.
// Files the room names (external tilesets, templates) are read only from the
// room file's own folder and from `alsoAllowed` (the game's data folders).
bool loadRoomFile(const std::string& path, RoomData& out, std::string& error,
                  const std::vector<std::filesystem::path>& alsoAllowed = {});

// Parses map JSON text already in memory; `sourceName` is used in messages
// and as the room name (its base name without extension).
bool parseRoomJson(const std::string& text, const std::string& sourceName, RoomData& out, std::string& error);

}  // namespace bh
