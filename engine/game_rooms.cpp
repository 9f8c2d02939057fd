// Rooms: the room order, finding room data, room changes (leaving, keeping
// and entering rooms) and building a room from its data.
#include "engine/game.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/diagnostics.h"
#include "engine/game_phase.h"
#include "engine/ini_store.h"

namespace bh {

namespace {
// Takes the game from one room to the next and builds rooms from their data. A request only sets
// pendingRoom and a flag; step() calls changeRoom() at the end of the frame, which finds the
// target, leaves the current room and enters the new one. Persistent entities travel along through
// the entity list, while a persistent room is stored in keptRooms with its entities and taken out
// again on return. A room with nothing stored is built from roomData, which findRoom() fills from
// files when needed.
std::map<std::string, RoomStartRoutine>& roomStarts() {
    static std::map<std::string, RoomStartRoutine> routines;
    return routines;
}
}  // namespace

// The table is a function-local static, so it exists even when this is called during static
// initialisation. Adding a name again replaces its routine.
void Game::addRoomStart(const std::string& name, RoomStartRoutine fn) { roomStarts()[name] = fn; }

namespace {
std::vector<Game::RoomEnterHook>& roomEnterHooks() {
    static std::vector<Game::RoomEnterHook> hooks;
    return hooks;
}
}  // namespace

void Game::addRoomEnterHook(RoomEnterHook fn) { roomEnterHooks().push_back(std::move(fn)); }

bool Game::loadRoomOrder(const std::string& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = file + ": cannot read the room order";
        return false;
    }
    // Cleared only once the file is open, so a failed read keeps the old order.
    roomOrder.clear();
    std::string line;
    while (std::getline(in, line)) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        // On a blank line the first search gives npos and everything is erased; the second gives
        // npos too, and npos + 1 wraps to 0, which is harmless on an empty string.
        line.erase(0, line.find_first_not_of(" \t\r"));
        line.erase(line.find_last_not_of(" \t\r") + 1);
        if (!line.empty()) roomOrder.push_back(line);
    }
    return true;
}

// Replaces a room of the same name. findRoom() looks here first, so a room added this way is used
// without reading a file.
void Game::addRoom(RoomData data) {
    std::string name = data.name;
    roomData[name] = std::move(data);
}

// The folders besides a room's own whose files a room may name: the game's
// rooms/ and assets/.
std::vector<std::filesystem::path> Game::roomReferenceFolders() const {
    return {std::filesystem::path(opts.dataDir) / "rooms", std::filesystem::path(opts.dataDir) / "assets"};
}

namespace {
bool isRoomPath(const std::string& nameOrPath) {
    return nameOrPath.find('/') != std::string::npos || std::filesystem::path(nameOrPath).has_extension();
}

// The names of the images a room's data shows: its backgrounds, its tile
// layers and the own images of its placed objects' kinds. Reads nothing but
// the data and the kinds, which are all known before the game starts.
std::vector<std::string> imagesOfRoom(const RoomData& data) {
    std::vector<std::string> names;
    auto add = [&](const std::string& n) {
        if (!n.empty() && std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
    };
    for (const BackgroundData& b : data.backgrounds) add(b.image);
    for (const TileLayerData& t : data.tileLayers) add(t.image);
    const Kinds& kinds = Kinds::registry();
    for (const PlacedObject& o : data.objects)
        if (const KindId k = kinds.find(o.kind); k != kNoKind) add(kinds.info(k).sprite);
    return names;
}

// The view's size as the room is built with it.
double viewWidthOf(const RoomData& data) {
    return data.viewWidth > 0 ? data.viewWidth : std::min(data.width, kScreenWidth);
}
double viewHeightOf(const RoomData& data) {
    return data.viewHeight > 0 ? data.viewHeight : std::min(data.height, kScreenHeight);
}

}  // namespace

void Game::prefetchRoom(const std::string& name) {
    if (name.empty() || isRoomPath(name) || roomData.count(name) || roomsReading.count(name)) return;
    const std::string file = (std::filesystem::path(opts.dataDir) / "rooms" / (name + ".json")).string();
    auto images = std::make_shared<std::promise<ImagesAhead>>();
    imagesAhead[name] = images->get_future();
    // Reading a room file touches nothing but the file and its own result.
    roomsReading[name] = std::async(std::launch::async, [file, folders = roomReferenceFolders(), images] {
        RoomRead read;
        read.ok = loadRoomFile(file, read.data, read.error, folders);
        ImagesAhead ahead;
        if (read.ok) {
            ahead.names = imagesOfRoom(read.data);
            ahead.viewW = viewWidthOf(read.data);
            ahead.viewH = viewHeightOf(read.data);
        }
        images->set_value(std::move(ahead));
        return read;
    });
}

void Game::prepareImagesAhead() {
    for (auto it = imagesAhead.begin(); it != imagesAhead.end();) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++it;
            continue;
        }
        const ImagesAhead ahead = it->second.get();
        std::vector<const SpriteInfo*> images;
        for (const std::string& n : ahead.names)
            if (const SpriteId s = assets.findSprite(n); s != kNoSprite) images.push_back(&assets.info(s));
        it = imagesAhead.erase(it);
        // Its view fills the screen until the room says otherwise.
        DrawSpace view;
        view.viewW = ahead.viewW;
        view.viewH = ahead.viewH;
        if (drawer && !images.empty()) drawer->prepareImages(images, view, false);
    }
}

void Game::prepareRoomImages() {
    if (!drawer) return;
    std::vector<SpriteId> ids;
    for (const BackgroundLayer& b : current_.backgrounds)
        if (b.visible) ids.push_back(b.sprite);
    for (const TileLayerData& t : current_.tileLayers) ids.push_back(assets.findSprite(t.image));
    for (const auto& e : entities)
        if (!e->dead && e->visible) ids.push_back(e->sprite);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::vector<const SpriteInfo*> images;
    for (SpriteId s : ids)
        if (s != kNoSprite) images.push_back(&assets.info(s));
    const View& v = current_.views.empty() ? current_.view : current_.views.front();
    DrawSpace view;
    view.viewW = v.w;
    view.viewH = v.h;
    if (!current_.views.empty()) {
        view.portX = v.portX;
        view.portY = v.portY;
        view.portW = v.portW;
        view.portH = v.portH;
    }
    drawer->prepareImages(images, view, true);
}

bool Game::findRoom(const std::string& nameOrPath, std::string& error) {
    if (roomData.count(nameOrPath)) return true;
    namespace fs = std::filesystem;
    fs::path file = nameOrPath;
    bool isPath = isRoomPath(nameOrPath);
    if (!isPath) file = fs::path(opts.dataDir) / "rooms" / (nameOrPath + ".json");
    RoomData data;
    if (auto reading = roomsReading.find(nameOrPath); reading != roomsReading.end()) {
        RoomRead read = reading->second.get();
        roomsReading.erase(reading);
        imagesAhead.erase(nameOrPath);  // entering it makes them ready
        if (!read.ok) {
            error = read.error;
            return false;
        }
        data = std::move(read.data);
    } else if (!loadRoomFile(file.string(), data, error, roomReferenceFolders())) {
        return false;
    }
    for (const std::string& w : data.warnings)
        reportf(DiagLevel::Warning, "game", "room %s: %s\n", printable(data.name).c_str(), printable(w).c_str());
    // A room from a path is reachable by that path only: named like one of
    // the game's rooms, it must never stand in for it.
    if (isPath) {
        data.fromOutside = true;
        roomData[nameOrPath] = std::move(data);
    } else {
        roomData[data.name] = std::move(data);
    }
    return true;
}

// The last request before the end of the frame wins, and handlers can go on using the current
// room's entities after calling this.
void Game::gotoRoom(const std::string& name) {
    pendingRoom = name;
    roomChangePending = true;
}

// Gives an empty string both for the last room and for a room that is not in the order.
std::string Game::nextRoomName() const {
    auto it = std::find(roomOrder.begin(), roomOrder.end(), current_.name);
    if (it == roomOrder.end() || it + 1 == roomOrder.end()) return "";
    return *(it + 1);
}

void Game::gotoNextRoom() {
    std::string next = nextRoomName();
    if (next.empty()) {
        reportf(DiagLevel::Warning, "game", "room %s is the last of the room order; staying\n",
                current_.name.c_str());
        return;
    }
    gotoRoom(next);
}

void Game::gotoPreviousRoom() {
    auto it = std::find(roomOrder.begin(), roomOrder.end(), current_.name);
    if (it == roomOrder.end() || it == roomOrder.begin()) {
        reportf(DiagLevel::Warning, "game", "room %s has no previous room; staying\n", current_.name.c_str());
        return;
    }
    gotoRoom(*(it - 1));
}

void Game::restartRoom() { gotoRoom(current_.source); }

bool Game::start(const std::string& firstRoom, std::string& error) {
    roomFirstFrame_ = frameNo;
    return enterRoom(firstRoom, error);
}

void Game::changeRoom() {
    roomChangePending = false;
    std::string error;
    std::string target = pendingRoom;
    if (!findRoom(target, error)) {
        reportf(DiagLevel::Warning, "game", "cannot go to room '%s': %s\n", target.c_str(), error.c_str());
        return;
    }
    leaveRoom();
    // A room change is a moment the player expects progress to be safe.
    IniStore::flushAll(IniStore::kRoomChangeWait);
    roomFirstFrame_ = frameNo + 1;  // the change ends this frame
    enterRoom(target, error);
}

void Game::leaveRoom() {
    // Runs while the entities are still in the lists, so the handlers can find each other.
    phase([](Entity& e) { e.onRoomEnd(); });
    std::vector<std::unique_ptr<Entity>> stay, kept;
    for (auto& e : takeEntities()) {
        if (e->dead) continue;
        if (e->persistent) {
            stay.push_back(std::move(e));
        } else {
            kept.push_back(std::move(e));
        }
    }
    if (current_.persistent) {
        KeptRoom& k = keptRooms[current_.name];
        // Copies the room as it is now, with its view and layers, not as its data describes it.
        k.room = current_;
        k.entities = std::move(kept);
    }
    kept.clear();  // a room that is not kept ends its entities here
    for (auto& e : stay) {
        // The slot is the entity's index in the list, so it is read before the push.
        e->slot = entities.size();
        byKind[(size_t)e->kind].push_back(e.get());
        entities.push_back(std::move(e));
    }
}

bool Game::enterRoom(const std::string& name, std::string& error) {
    if (!findRoom(name, error)) return false;
    const RoomData& data = roomData[name];
    auto kept = keptRooms.find(data.name);
    bool fresh = kept == keptRooms.end();
    // Entities carried over (persistent ones) go back into the lists.
    std::vector<std::unique_ptr<Entity>> carried = takeEntities();
    if (fresh) {
        current_ = Room{};
        current_.name = data.name;
        current_.source = name;
        current_.fromOutside = data.fromOutside;
        current_.properties = data.properties;
    } else {
        current_ = kept->second.room;
        for (auto& e : kept->second.entities) carried.push_back(std::move(e));
        keptRooms.erase(kept);
    }
    std::stable_sort(carried.begin(), carried.end(),
                     [](const auto& a, const auto& b) { return a->id < b->id; });
    if (fresh) {
        current_.width = data.width;
        current_.height = data.height;
    }
    grid.reset(current_.width, current_.height);
    for (auto& e : carried) {
        Entity* raw = e.get();
        raw->slot = entities.size();
        byKind[(size_t)raw->kind].push_back(raw);
        entities.push_back(std::move(e));
        if (!raw->isSuspended) resumed.push_back(raw);
        grid.insert(raw);
    }
    activeStale = true;
    if (fresh)
        for (const RoomEnterHook& hook : roomEnterHooks()) hook(*this, data);
    if (fresh) buildRoom(data);
    if (fresh && !data.start.empty()) {
        auto it = roomStarts().find(data.start);
        if (it != roomStarts().end()) it->second(*this);
        else
            reportf(DiagLevel::Warning, "game", "room %s: unknown start routine '%s'\n",
                    printable(data.name).c_str(), printable(data.start).c_str());
    }
    phase([](Entity& e) { e.onRoomStart(); });
    prepareRoomImages();
    // The next room of the order is read while this one is played (and its
    // images decoded once it is read).
    prefetchRoom(nextRoomName());
    return true;
}

void Game::buildRoom(const RoomData& data) {
    Room& r = current_;
    r.speed = data.speed > 0 ? data.speed : 60;
    r.persistent = data.persistent;
    r.view.w = viewWidthOf(data);
    r.view.h = viewHeightOf(data);
    r.view.portW = (int)r.view.w;
    r.view.portH = (int)r.view.h;
    r.view.borderX = data.viewBorderX;
    r.view.borderY = data.viewBorderY;
    r.view.follow = kNoKind;
    if (!data.viewFollow.empty()) {
        r.view.follow = Kinds::registry().find(data.viewFollow);
        if (r.view.follow == kNoKind)
            reportf(DiagLevel::Warning, "game", "room %s: view_follow names unknown kind '%s'\n",
                    printable(data.name).c_str(), printable(data.viewFollow).c_str());
    }
    for (const BackgroundData& b : data.backgrounds) {
        if (b.layer < 0 || b.layer > 3) continue;
        BackgroundLayer& l = r.backgrounds[(size_t)b.layer];
        if (assets.findSprite(b.image) == kNoSprite) {
            reportf(DiagLevel::Warning, "game",
                    "room %s: background %d: no image named '%s'; drawn as a placeholder\n",
                    data.name.c_str(), b.layer, b.image.c_str());
            SpriteInfo missing;
            missing.name = b.image;
            missing.placeholder = true;
            assets.addSprite(missing);
        }
        l.sprite = assets.sprite(b.image);
        l.x = b.x;
        l.y = b.y;
        l.repeatX = b.repeatX;
        l.repeatY = b.repeatY;
        l.visible = b.visible;
    }
    r.tileLayers = data.tileLayers;
    r.paths = data.paths;
    for (const TileLayerData& t : data.tileLayers) reportUndrawableTiles(data.name, t);

    // Walls of solid tile layers: one invisible entity per tile.
    for (const TileLayerData& t : data.tileLayers) {
        if (!t.solid) continue;
        const std::string& kindName = t.solidKind.empty() ? solidTileKind : t.solidKind;
        KindId k = Kinds::registry().find(kindName);
        if (k == kNoKind) {
            reportf(DiagLevel::Warning, "game", "room %s: tile layer '%s' names unknown kind '%s'\n",
                    data.name.c_str(), t.name.c_str(), kindName.c_str());
            continue;
        }
        for (int row = 0; row < t.rows; ++row)
            for (int col = 0; col < t.columns; ++col) {
                if (t.frames[(size_t)(row * t.columns + col)] < 0) continue;
                Entity* e =
                    insert(makeEntity(k), t.offsetX + col * t.tileWidth, t.offsetY + row * t.tileHeight);
                if (e->sprite != kNoSprite) {
                    const SpriteInfo& s = assets.info(e->sprite);
                    e->imageXscale = (double)t.tileWidth / s.width;
                    e->imageYscale = (double)t.tileHeight / s.height;
                }
                e->visible = false;
                e->onCreate();
            }
    }

    std::vector<int> placedOf(Kinds::registry().size(), 0);
    for (const PlacedObject& o : data.objects) {
        KindId k = Kinds::registry().find(o.kind);
        if (k == kNoKind) {
            reportf(DiagLevel::Warning, "game", "room %s: object %d: unknown kind '%s', skipped\n",
                    printable(data.name).c_str(), o.id, printable(o.kind).c_str());
            continue;
        }
        const int most = Kinds::registry().info(k).maxPlaced;
        if (most > 0 && ++placedOf[(size_t)k] > most) {
            if (placedOf[(size_t)k] == most + 1)
                reportf(DiagLevel::Warning, "game",
                        "room %s: more than %d objects of kind %s (the most a room may place); object %d and "
                        "the rest of them are skipped\n",
                        printable(data.name).c_str(), most, o.kind.c_str(), o.id);
            continue;
        }
        Entity* e = insert(makeEntity(k), o.x, o.y);
        if (e->sprite != kNoSprite) {
            const SpriteInfo& s = assets.info(e->sprite);
            if (o.width != 0) e->imageXscale = o.width / s.width;
            if (o.height != 0) e->imageYscale = o.height / s.height;
        }
        e->imageAngle = -o.rotation;
        e->onCreate();
        if (e->dead) continue;
        std::string why;
        for (const Setting& s : o.settings)
            if (!e->applySetting(s, &why))
                reportf(DiagLevel::Warning, "game", "room %s: object %d (%s): setting '%s' skipped: %s\n",
                        printable(data.name).c_str(), o.id, o.kind.c_str(), printable(s.name).c_str(),
                        printable(why).c_str());
        if (!e->dead) e->onPlaced(o);
    }
    followView();
}

// Tiles that name no image, or frames the image does not have, would
// vanish or repeat other tiles without a word.
void Game::reportUndrawableTiles(const std::string& room, const TileLayerData& t) {
    bool anyTile = std::any_of(t.frames.begin(), t.frames.end(), [](int f) { return f >= 0; });
    if (!anyTile) return;
    SpriteId img = assets.findSprite(t.image);
    if (img == kNoSprite) {
        reportf(DiagLevel::Warning, "game",
                "room %s: tile layer '%s': no image named '%s'; its tiles are not drawn\n", room.c_str(),
                t.name.c_str(), t.image.c_str());
        return;
    }
    // Counts an image with no frames as having one. With 4 frames the valid numbers are 0 to 3, so
    // 4 is already beyond.
    int frames = std::max(1, assets.info(img).frames);
    long long beyond = std::count_if(t.frames.begin(), t.frames.end(), [&](int f) { return f >= frames; });
    if (beyond > 0)
        reportf(DiagLevel::Warning, "game",
                "room %s: tile layer '%s': %lld tiles past the last of the %d frames of image '%s'; "
                "drawn as other frames\n",
                room.c_str(), t.name.c_str(), beyond, frames, t.image.c_str());
}

}  // namespace bh
