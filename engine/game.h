// The running game: rooms, entities, frame phases, collisions, suspension,
// sound, input and the trace. Each Game is a world of its own: its entities
// reach it through Entity::game(), the game's own objects live in services(),
// and several can exist side by side.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets.h"
#include "engine/backend.h"
#include "engine/draw.h"
#include "engine/entity.h"
#include "engine/grid.h"
#include "engine/input.h"
#include "engine/kinds.h"
#include "engine/os_kind.h"
#include "engine/rng.h"
#include "engine/room_data.h"
#include "engine/services.h"

namespace bh {

struct View {
    double x = 0, y = 0, w = kScreenWidth, h = kScreenHeight, angle = 0;
    int portW = kScreenWidth, portH = kScreenHeight;
    KindId follow = kNoKind;
    double borderX = 0, borderY = 0;
    // Where on the screen the view is shown (screen pixels of the
    // kScreenWidth x kScreenHeight screen); with several views each has its
    // own part of the screen.
    int portX = 0, portY = 0;
    // An entity followed by its id (0: the first entity of `follow`), for
    // views that each follow one of several entities of one kind.
    int followId = 0;
};

struct BackgroundLayer {
    SpriteId sprite = kNoSprite;
    double x = 0, y = 0;
    bool repeatX = false, repeatY = false, visible = true;
    // How much of the view's movement the layer follows (0: fixed in the
    // room; 1: fixed on the view), so one layer suits every view.
    double viewFactorX = 0, viewFactorY = 0;
};

struct Room {
    std::string name;
    std::string source;               // what it was entered by: its name, or the file path it came from
    bool fromOutside = false;         // loaded from a file path, not one of the game's own rooms
    std::vector<Setting> properties;  // the map's custom properties
    int width = kScreenWidth, height = kScreenHeight;
    double speed = 60;
    bool persistent = false;
    View view;
    // Several views at once (a divided screen): when not empty the world is
    // drawn through each of them in turn, into its own port, and each follows
    // its own entity; `view` stays the one screen points are turned through.
    // A room entered afresh has none.
    std::vector<View> views;
    std::array<BackgroundLayer, 4> backgrounds{};
    std::vector<TileLayerData> tileLayers;
    std::vector<PathData> paths;
    double overlayW = kScreenWidth, overlayH = kScreenHeight;
    Color clearColor{0, 0, 0};
};

struct GameOptions {
    std::string dataDir = BRINKHOP_DATA_DIR;
    uint64_t seed = 0;
    bool seeded = false;  // false: seeded from the clock
    OsKind os = OsKind::Desktop;
    bool headless = false;
    std::string settingsFile;  // the build's settings; empty: the data folder's
};

struct TraceOptions {
    std::ostream* out = nullptr;
    std::vector<std::string> kinds;  // empty: every kind
    bool texts = false;
};

using RoomStartRoutine = std::function<void(Game&)>;

class Game {
public:
    Game(GameOptions options, DrawBackend* draw, AudioBackend* audio, SystemBackend* system);
    ~Game();

    const GameOptions& options() const { return opts; }
    OsKind os() const { return opts.os; }
    bool isAndroid() const { return opts.os == OsKind::Android; }

    Assets assets;
    Rng rng;
    Input input;
    // The game's own objects for this world (its variables, its clients).
    Services& services() { return services_; }
    const Services& services() const { return services_; }

    // ---- rooms
    // The room order, one room name per line ("#" comments). Returns false
    // with a message when the file cannot be read.
    bool loadRoomOrder(const std::string& file, std::string& error);
    void setRoomOrder(std::vector<std::string> order) { roomOrder = std::move(order); }
    const std::vector<std::string>& rooms() const { return roomOrder; }
    // Makes a room known by its data (tests; rooms from files are read on use).
    void addRoom(RoomData data);
    // Finds the room data by name (rooms/NAME.json in the data folder) or by
    // a file path. False with a message when it cannot be loaded.
    bool findRoom(const std::string& nameOrPath, std::string& error);
    // Starts reading the room of that name in the background, so that the
    // frame that first needs it (a door's touch) does not parse the file.
    // findRoom takes the result, waiting if it is not ready yet.
    void prefetchRoom(const std::string& name);
    // The folders besides its own whose files a room may name.
    std::vector<std::filesystem::path> roomReferenceFolders() const;
    // Room changes take effect when the current frame's handlers are done.
    void gotoRoom(const std::string& name);
    void gotoNextRoom();
    void gotoPreviousRoom();
    void restartRoom();
    std::string nextRoomName() const;
    // Enters the first room at once (before the first frame).
    bool start(const std::string& firstRoom, std::string& error);
    Room& room() { return current_; }
    const Room& room() const { return current_; }
    static void addRoomStart(const std::string& name, RoomStartRoutine fn);
    // Told of every fresh room entered, after the old room has ended and
    // before the new room's entities are made (so before any of them draws
    // from the generator). In the order they were added.
    using RoomEnterHook = std::function<void(Game&, const RoomData&)>;
    static void addRoomEnterHook(RoomEnterHook fn);
    // The number of the first frame played in the current room.
    long long roomFirstFrame() const { return roomFirstFrame_; }
    // The kind of the walls a solid tile layer makes when it names none.
    void setSolidTileKind(std::string kind) { solidTileKind = std::move(kind); }

    // ---- frames
    void step();
    long long frameNumber() const { return frameNo; }
    bool running() const { return !ended; }
    void endProgram();  // game end handlers run; the loop stops

    // ---- entities
    Entity* create(KindId kind, double x, double y);
    Entity* createByName(const std::string& kind, double x, double y);
    template <class T> T* create(double x, double y) { return static_cast<T*>(create(kindOf<T>(), x, y)); }
    void destroy(Entity* e);
    // The first active entity of a kind (single-instance kinds).
    Entity* first(KindId k) const;
    template <class T> T* first() const { return dynamic_cast<T*>(first(kindOf<T>())); }
    // Active entities of a kind (and its children), in creation order.
    std::vector<Entity*> all(KindId k, bool includeSuspended = false) const;
    template <class T> std::vector<T*> all() const {
        std::vector<T*> out;
        for (Entity* e : all(kindOf<T>())) out.push_back(static_cast<T*>(e));
        return out;
    }
    bool exists(KindId k) const { return first(k) != nullptr; }
    int count(KindId k) const;
    size_t entityCount() const { return entities.size(); }
    Entity* byId(int id) const;

    // ---- collisions (suspended entities are invisible to all of them)
    Entity* meeting(const Box& b, KindId k, const Entity* except) const;
    void meetingAll(const Box& b, KindId k, const Entity* except, std::vector<Entity*>& out) const;
    Entity* atPoint(double px, double py, KindId k) const;
    Entity* inRectangle(double x1, double y1, double x2, double y2, KindId k) const;
    Entity* nearest(double px, double py, KindId k, const Entity* except = nullptr) const;
    Entity* farthest(double px, double py, KindId k, const Entity* except = nullptr) const;

    // ---- suspension
    void suspend(Entity* e);
    void resume(Entity* e);
    void suspendAll(const Entity* except = nullptr);
    void suspendKind(KindId k);
    void resumeKind(KindId k);
    void resumeRegion(const Box& region);  // entities whose box meets it
    void resumeAll();
    // Keeps only the surroundings of a region simulated: afterwards every
    // entity whose box meets `region` (as resumeRegion finds them), `keeper`
    // and every entity of the `awake` kinds (and their children) is active,
    // and every other entity is suspended. The same as suspendAll(keeper),
    // then resumeKind() for each awake kind, then resumeRegion(region), but
    // it costs what is awake and what lies in the region, whatever the room
    // holds, and only the entities that change state are touched.
    void suspendOutside(const Box& region, const Entity* keeper, const std::vector<KindId>& awake);

    // ---- paths of the current room
    const PathData* path(const std::string& name) const;

    // ---- sound (by name)
    void playSound(const std::string& name, int priority, bool loop);
    void stopSound(const std::string& name);
    void stopAllSounds();
    void pauseAllSounds();
    void resumeAllSounds();
    bool soundPlaying(const std::string& name) const;
    // Loudness of the music and of the other sounds, 0 to 1 (see AudioBackend).
    void setVolumes(double music, double effects) {
        if (audio) audio->setVolumes(music, effects);
    }
    const std::vector<std::string>& soundsThisFrame() const { return soundsStarted; }

    // ---- system
    SystemBackend& system() { return *sys; }
    DrawBackend& drawBackend() { return *drawer; }
    void vibrate(int pad, double left, double right) { sys->vibrate(pad, left, right); }
    void postAsync(AsyncEvent e) { asyncQueue.push_back(std::move(e)); }
    // Called once per frame before the first phase (e.g. to pump clients).
    void addFramePump(std::function<void()> fn) { pumps.push_back(std::move(fn)); }
    // Room coordinates of a point of the overlay screen, through view 0.
    void screenToRoom(double sx, double sy, double& rx, double& ry) const;
    void roomToScreen(double rx, double ry, double& sx, double& sy) const;

    // ---- trace
    void setTrace(TraceOptions t) { trace = std::move(t); }
    // Writes the game's variables into the "globals" object of each trace
    // line; without one that object is empty.
    void setTraceGlobals(std::function<void(Game&, nlohmann::ordered_json& into)> write) {
        traceGlobals = std::move(write);
    }
    Draw& draw() { return drawer_; }

private:
    friend class Entity;
    friend class Tracked;
    struct KeptRoom {
        Room room;
        std::vector<std::unique_ptr<Entity>> entities;
    };
    static bool idOrder(const Entity* a, const Entity* b) { return a->id < b->id; }
    static std::unique_ptr<Entity> makeEntity(KindId k);
    Entity* insert(std::unique_ptr<Entity> e, double x, double y);
    void detach(Entity* e);
    // Empties the entity table for a room change: the lists forget every
    // entity and every entity its marks of being in them (the grid is reset
    // by the room entered); the caller puts back the entities that stay.
    std::vector<std::unique_ptr<Entity>> takeEntities();
    void flushMoved(KindId k) const;
    void noteMoved(Entity* e);
    void dropDeadFromMoved();
    void refreshActive();
    void noteResting(Entity* e);
    // A resting entity's suspension is settled only when someone asks: the
    // last blanket call (suspendAll or suspendOutside) says what it is, so
    // the calls made every frame never walk the resting entities.
    void settle(const Entity* e) const;
    bool asleep(const Entity* e) const {
        if (e->isResting) settle(e);
        return e->isSuspended;
    }
    template <class F> void forEachInRegion(const Box& region, bool withResting, F&& fn);
    template <class F> void phase(F&& handler);  // in engine/game_phase.h
    void runTimers(Entity& e);
    void runKeys(Entity& e);
    void runMotion(Entity& e);
    void runPath(Entity& e);
    void runCollisions();
    void runAnimation(Entity& e);
    void followView();
    void followOne(View& v);
    void drawFrame();
    void drawWorld(const View& v, int index);
    void writeTrace();
    void changeRoom();
    void leaveRoom();
    bool enterRoom(const std::string& name, std::string& error);
    void buildRoom(const RoomData& data);
    void reportUndrawableTiles(const std::string& room, const TileLayerData& t);
    void clampView();

    GameOptions opts;
    DrawBackend* drawer;
    AudioBackend* audio;
    SystemBackend* sys;
    Draw drawer_;
    Room current_;
    std::vector<std::string> roomOrder;
    std::map<std::string, RoomData> roomData;
    struct RoomRead {
        bool ok = false;
        RoomData data;
        std::string error;
    };
    std::map<std::string, std::future<RoomRead>> roomsReading;  // by room name
    // The names of the images of rooms read ahead and their view's size,
    // known once read.
    struct ImagesAhead {
        std::vector<std::string> names;
        double viewW = kScreenWidth, viewH = kScreenHeight;
    };
    std::map<std::string, std::future<ImagesAhead>> imagesAhead;  // by room name
    // Hands the images of rooms read ahead to the drawing, once known.
    void prepareImagesAhead();
    // Makes the entered room's images ready for its first drawing.
    void prepareRoomImages();
    std::map<std::string, KeptRoom> keptRooms;
    std::string pendingRoom;
    std::string solidTileKind;
    bool roomChangePending = false;
    bool ended = false;
    long long frameNo = 0;
    long long roomFirstFrame_ = 0;
    int nextId = 1;

    std::vector<std::unique_ptr<Entity>> entities;      // in creation order
    std::vector<std::unique_ptr<Entity>> graveyard;     // freed after the frame
    std::vector<std::vector<Entity*>> byKind;           // exact kind, creation order
    std::vector<Entity*> active;                        // not suspended, by id
    std::vector<Entity*> resumed;                       // to merge into `active`
    std::vector<std::pair<Entity*, Entity*>> contacts;  // this frame's overlapping pairs
    std::vector<Entity*> waking;                        // scratch of suspendOutside
    unsigned long long awakeStamp = 0;                  // one per suspendOutside
    // The last call that set every entity's suspension at once.
    struct Blanket {
        enum class Kind { None, All, Outside } kind = Kind::None;
        unsigned long long stamp = 0;
        Box region;
        const Entity* keeper = nullptr;
        std::vector<KindId> awake;
    } blanket_;
    bool activeStale = false;
    int phaseDepth = 0;
    // Entities whose box changed since they were last put in the grid, by
    // kind family; a family's grid is brought up to date when it is tested.
    mutable std::vector<std::vector<Entity*>> moved;
    mutable Grid grid;

    std::deque<AsyncEvent> asyncQueue;
    std::vector<std::function<void()>> pumps;
    std::vector<std::string> soundsStarted;
    std::set<std::string> missingSoundsReported;  // each named once
    TraceOptions trace;
    std::function<void(Game&, nlohmann::ordered_json&)> traceGlobals;
    Services services_;
};

template <class T> T* Entity::create(double px, double py) { return game().create<T>(px, py); }

// Registers a room start routine by name: BH_ROOM_START(Scr_Inicio) { ... }
struct RoomStartRegistrar {
    RoomStartRegistrar(const char* name, RoomStartRoutine fn) { Game::addRoomStart(name, fn); }
};
#define BH_ROOM_START(Name)                                                  \
    static void Name(::bh::Game& game);                                      \
    static const ::bh::RoomStartRegistrar bh_room_start_##Name(#Name, Name); \
    static void Name(::bh::Game& game)

}  // namespace bh
