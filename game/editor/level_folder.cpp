#include "game/editor/level_folder.h"

#include <charconv>

#include <sodium.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <system_error>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/ini_store.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"

namespace bh {
namespace fs = std::filesystem;
using namespace level_folder;

namespace {

constexpr const char* kWorkshopItemProperty = "workshop_item";

bool keptAsTyped(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '-' || c == '_';
}

std::string base64(const std::string& bytes) {
    std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    out.resize(out.size() - 1);  // the terminating zero
    return out;
}

nlohmann::ordered_json settingJson(const Setting& s) {
    nlohmann::ordered_json p;
    p["name"] = s.name;
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) p["type"] = "string";
            else if constexpr (std::is_same_v<T, long long>) p["type"] = "int";
            else if constexpr (std::is_same_v<T, double>) p["type"] = "float";
            else p["type"] = "bool";
            p["value"] = v;
        },
        s.value);
    return p;
}

// Whether `path` may be taken as a folder of ours: absent, or a real folder
// (a symlink could lead the level's files anywhere).
bool usableFolder(const fs::path& path, std::string& why) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (error && status.type() != fs::file_type::not_found) {
        why = "cannot be examined: " + error.message();
        return false;
    }
    if (status.type() == fs::file_type::not_found) return true;
    if (fs::is_symlink(status)) {
        why = "is a symlink, not a folder";
        return false;
    }
    if (!fs::is_directory(status)) {
        why = "is a file, not a folder";
        return false;
    }
    return true;
}

bool makeFolder(const fs::path& path, std::string& why) {
    if (!usableFolder(path, why)) return false;
    std::error_code error;
    fs::create_directory(path, error);
    if (error) {
        why = "cannot be made: " + error.message();
        return false;
    }
    return true;
}

// Writes one file of the level whole or not at all; never through a symlink.
bool writeLevelFile(const fs::path& path, const std::string& text, std::string& why) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (status.type() != fs::file_type::not_found && !fs::is_regular_file(status)) {
        why = fs::is_symlink(status) ? "is a symlink, not a file" : "is not a file";
        return false;
    }
    return writeFileAtomically(path.string(), text, &why);
}

bool saveFailed(Game& g, const std::string& what, const std::string& why) {
    reportf(DiagLevel::Error, "editor", "saving the level: %s %s\n", what.c_str(), why.c_str());
    editorLevel(g).saveProblem = "Not saved: " + fs::path(what).filename().string() + " " + why;
    return false;
}

}  // namespace

std::optional<std::string> levelFolderName(const std::string& title, std::string* why) {
    auto refuse = [&](const char* reason) -> std::optional<std::string> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (title.empty()) return refuse("the name is empty");
    if (title.size() > kTitleBytes) return refuse("the name is too long");
    std::string folder;
    for (std::size_t i = 0; i < title.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(title[i]);
        if (c < 0x20 || c == 0x7F) return refuse("the name holds a control character");
        if (c == '/' || c == '\\') return refuse("the name holds a slash");
        bool trailingSpace = c == ' ' && i + 1 == title.size();
        if (keptAsTyped(c) && !trailingSpace) {
            folder += static_cast<char>(c);
        } else {
            static const char* hex = "0123456789ABCDEF";
            folder += '%';
            folder += hex[c >> 4];
            folder += hex[c & 15];
        }
    }
    if (folder.size() > kFolderNameBytes) return refuse("the name is too long for a folder");
    return folder;
}

std::string levelEditorFolder(Game& g) { return (fs::path(saveFile(g).folder()) / "LevelEditor").string(); }

std::string levelFolderPath(Game& g, const std::string& title) {
    std::optional<std::string> folder = levelFolderName(title);
    return folder ? (fs::path(levelEditorFolder(g)) / *folder).string() : std::string();
}

bool levelFolderExists(Game& g, const std::string& title) {
    std::string path = levelFolderPath(g, title);
    std::error_code error;
    return !path.empty() && fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

EditorLevel& editorLevel(Game& g) { return g.services().get<EditorLevel>(); }

bool openEditorLevel(Game& g, const std::string& title) {
    EditorLevel& level = editorLevel(g);
    level = EditorLevel{};
    level.title = title;
    std::string folder = levelFolderPath(g, title);
    if (folder.empty()) return true;
    fs::path map = fs::path(folder) / kMapFile;
    std::string why;
    std::error_code error;
    if (fs::symlink_status(map, error).type() == fs::file_type::not_found) return true;
    if (!usableFolder(folder, why)) {
        reportf(DiagLevel::Warning, "editor", "level folder %s %s; a new level is edited\n", folder.c_str(),
                why.c_str());
        return false;
    }
    RoomData room;
    if (!loadRoomFile(map.string(), room, why)) {
        reportf(DiagLevel::Warning, "editor", "cannot open the level: %s; it is not saved over\n", why.c_str());
        level.unreadable = true;
        return false;
    }
    for (const std::string& w : room.warnings)
        reportf(DiagLevel::Warning, "editor", "level %s: %s\n", map.string().c_str(), w.c_str());
    level.width = room.width;
    level.height = room.height;
    level.pieces = std::move(room.objects);
    for (const Setting& property : room.properties) {
        if (property.name != kWorkshopItemProperty) continue;
        const std::string* text = std::get_if<std::string>(&property.value);
        std::uint64_t id = 0;
        const auto parsed = text ? std::from_chars(text->data(), text->data() + text->size(), id)
                                 : std::from_chars_result{nullptr, std::errc::invalid_argument};
        if (!text || parsed.ec != std::errc() || parsed.ptr != text->data() + text->size()) {
            reportf(DiagLevel::Warning, "editor", "level %s: workshop_item is not a workshop item id; "
                    "the next upload makes a new item\n", map.string().c_str());
            id = 0;
        }
        level.workshopItem = id;
    }
    return true;
}

std::string levelSlotFileText(int slots) {
    const std::string payload = base64("algo");
    std::string text;
    for (int i = 0; i < slots; ++i) text += std::to_string(i) + "\n" + payload + "\n";
    return text;
}

std::string levelMapText(const EditorLevel& level, const std::string& folderName) {
    using Json = nlohmann::ordered_json;
    auto tiles = [](int pixels) { return std::max(1, (pixels + kGridSize - 1) / kGridSize); };
    Json objects = Json::array();
    int id = 0;
    for (const PlacedObject& piece : level.pieces) {
        Json o;
        o["id"] = ++id;
        o["name"] = piece.name;
        o["type"] = piece.kind;
        o["x"] = piece.x;
        o["y"] = piece.y;
        o["width"] = piece.width;
        o["height"] = piece.height;
        o["rotation"] = piece.rotation;
        o["visible"] = piece.visible;
        if (!piece.settings.empty()) {
            Json props = Json::array();
            for (const Setting& s : piece.settings) props.push_back(settingJson(s));
            o["properties"] = props;
        }
        objects.push_back(std::move(o));
    }
    Json layer;
    layer["id"] = 1;
    layer["name"] = "pieces";
    layer["type"] = "objectgroup";
    layer["draworder"] = "topdown";
    layer["opacity"] = 1;
    layer["visible"] = true;
    layer["x"] = 0;
    layer["y"] = 0;
    layer["objects"] = std::move(objects);

    Json map;
    map["type"] = "map";
    map["version"] = "1.10";
    map["tiledversion"] = "1.10.2";
    map["orientation"] = "orthogonal";
    map["renderorder"] = "right-down";
    map["infinite"] = false;
    map["width"] = tiles(level.width);
    map["height"] = tiles(level.height);
    map["tilewidth"] = kGridSize;
    map["tileheight"] = kGridSize;
    map["nextlayerid"] = 2;
    map["nextobjectid"] = id + 1;
    map["properties"] = Json::array({settingJson({"brinkhop_level_format", static_cast<long long>(kFormatVersion)}),
                                     settingJson({"title", level.title}),
                                     settingJson({"level_key", "Custom_" + folderName})});
    if (level.workshopItem != 0)
        map["properties"].push_back(settingJson({kWorkshopItemProperty, std::to_string(level.workshopItem)}));
    map["tilesets"] = Json::array();
    map["layers"] = Json::array({std::move(layer)});
    return map.dump(1) + "\n";
}

bool Scr_LevelEditor_Saving(Game& g) {
    const std::string title = globals(g).LevelEditorSaveName;
    std::string why;
    std::optional<std::string> folderName = levelFolderName(title, &why);
    if (!folderName) return saveFailed(g, "the level's name", "cannot name a folder: " + why);
    EditorLevel& level = editorLevel(g);
    if (level.title != title) {  // no level opened under this name: a new one
        level = EditorLevel{};
        level.title = title;
    }
    // A saved level this game could not read is never replaced by an empty one.
    if (level.unreadable) return saveFailed(g, kMapFile, "could not be read when the level was opened; not saved over");
    fs::path root = levelEditorFolder(g);
    fs::path folder = root / *folderName;
    if (!makeFolder(root, why)) return saveFailed(g, root.string(), why);
    if (!makeFolder(folder, why)) return saveFailed(g, folder.string(), why);
    const std::pair<const char*, std::string> files[] = {
        {"Objects.txt", levelSlotFileText(9)},
        {"Enemies.txt", levelSlotFileText(10)},
        {"Escenario.txt", levelSlotFileText(10)},
        {kMapFile, levelMapText(level, *folderName)},
    };
    for (const auto& [name, text] : files)
        if (!writeLevelFile(folder / name, text, why)) return saveFailed(g, (folder / name).string(), why);
    level.saveProblem.clear();
    reportf(DiagLevel::Info, "editor", "level saved in %s\n", folder.string().c_str());
    return true;
}

}  // namespace bh
