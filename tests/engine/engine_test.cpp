// Scenarios for the engine core: phases, timers, settings, collisions,
// suspension, motion, paths and rooms, with kinds defined here.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/diagnostics.h"
#include "engine/game.h"
#include "engine/headless.h"
#include "tests/support/test_world.h"

using namespace bh;

namespace {

// Shared log that the handlers below append to, so a test can compare what ran and in what order.
// The vector is a function-local static, so one copy serves the whole program and its entries
// outlive the entities that wrote them. It also carries over between tests unless cleared. SetUp
// clears it, and many tests clear it again once their entities exist, to drop what creation or
// warm-up frames wrote.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

struct tWall : Entity {};
// The tests rely on two of these arguments: the number is the drawing depth (see the tDeep and
// tLabelled test), and the last flag is true for tGlobal, which is expected to survive a room
// change.
BH_ROOT_KIND(tWall, "sBlock", 0, false);
struct tBrick : tWall {};  // a child kind: counts as a wall
BH_KIND(tBrick, tWall, "sBlock", 0, false);

// Writes one word for each handler that runs, so the journal shows the phases of a frame. Key
// handlers add the key code and timer handlers the timer number, as in "pressed32" or "timer0".
struct tRecorder : Entity {
    void onCreate() override {
        journal().push_back("create");
        listenKeys();
        listenCollisions(kindOf<tWall>());
        // Fires in the first step after creation. A test that counts other timers has to disarm
        // this one first.
        setTimer(0, 1);
    }
    void onBeginUpdate() override { journal().push_back("begin"); }
    void onTimer(int s) override { journal().push_back("timer" + std::to_string(s)); }
    void onKeyPressed(int c) override { journal().push_back("pressed" + std::to_string(c)); }
    void onKeyHeld(int c) override { journal().push_back("held" + std::to_string(c)); }
    void onKeyReleased(int c) override { journal().push_back("released" + std::to_string(c)); }
    void onUpdate() override { journal().push_back("update"); }
    void onCollision(Entity& o) override { journal().push_back("collision"); }
    void onEndUpdate() override { journal().push_back("end"); }
    void onAnimationEnd() override { journal().push_back("animend"); }
    void onDraw(Draw&) override { journal().push_back("draw"); }
    void onDrawOverlay(Draw&) override { journal().push_back("overlay"); }
    void onRoomStart() override { journal().push_back("roomstart"); }
    void onRoomEnd() override { journal().push_back("roomend"); }
};
BH_ROOT_KIND(tRecorder, "sAnim", 0, false);

struct tSettings : Entity {
    double Speed = 5;
    std::string Mode = "unset";
    // Holds a copy of Speed taken inside onCreate. It is left out of fields(), so a room's
    // settings do not reach it and it shows what the create handler saw.
    double seenInCreate = -1;
    bool mirror = false;
    void onCreate() override { seenInCreate = Speed; }
    // Ties each setting name in a room to a member. The strings must match the keys used in
    // PlacedObject::settings. Built-in properties such as depth and direction are accepted without
    // being listed here.
    void fields(FieldList& f) override {
        f.add("Speed", Speed);
        f.add("Mode", Mode);
        f.add("mirror", mirror);
    }
};
BH_ROOT_KIND(tSettings, "sBlock", 7, false);

struct tMover : Entity {};
BH_ROOT_KIND(tMover, "sBlock", 0, false);

struct tKeeper : Entity {
    double counter = 0;
    void onUpdate() override { counter += 1; }
    void fields(FieldList& f) override { f.add("counter", counter); }
};
BH_ROOT_KIND(tKeeper, "sBlock", 0, false);

struct tInvisible : Entity {  // no image, like an emitter
    double ticks = 0;
    void onUpdate() override { ticks += 1; }
};
BH_ROOT_KIND(tInvisible, "", 0, false);

struct tGlobal : Entity {
    double rooms = 0;
    void onRoomStart() override { rooms += 1; }
};
BH_ROOT_KIND(tGlobal, "", 0, true);

struct tKiller : Entity {  // removes itself at its first wall contact
    void onCreate() override { listenCollisions(kindOf<tWall>()); }
    void onCollision(Entity&) override {
        journal().push_back("contact");  // outlives the entity, which is freed after the frame
        destroy();
    }
};
BH_ROOT_KIND(tKiller, "sBlock", 0, false);

// Breaks whatever of its kind it touches: two of them break each other.
struct tShell : Entity {
    // Listens for its own kind, so in a pair of shells each is both the one touching and the one
    // touched, and two contacts are due.
    void onCreate() override { listenCollisions(kindOf<tShell>()); }
    void onCollision(Entity& other) override {
        journal().push_back("shell " + std::to_string(id) + " hit " + std::to_string(other.id));
        // Destroys the other one and not itself. The handler of the second shell therefore runs on
        // an entity already marked as destroyed.
        other.destroy();
    }
};
BH_ROOT_KIND(tShell, "sBlock", 0, false);

// Throws whatever of its kind it touches far away.
struct tThrower : Entity {
    void onCreate() override { listenCollisions(kindOf<tThrower>()); }
    void onCollision(Entity& other) override {
        journal().push_back("thrown");
        // With 16-pixel boxes a shift of 1000 ends the overlap at once, so a pair looked up again
        // after the first handler would no longer be found.
        other.x += 1000;
    }
};
BH_ROOT_KIND(tThrower, "sBlock", 0, false);

struct tPathRider : Entity {
    int ends = 0;
    void onPathEnd() override { ++ends; }
};
BH_ROOT_KIND(tPathRider, "sBlock", 0, false);

// Holds something to release when the program ends; ends it when `quits`.
struct tHolder : Entity {
    bool quits = false;
    void onUpdate() override {
        // Ends the program from inside the update phase, while the frame is still running, rather
        // than between two steps.
        if (quits) game().endProgram();
    }
    // The id in the entry lets a test check both the order of release and that no holder releases
    // twice.
    void onGameEnd() override { journal().push_back("released " + std::to_string(id)); }
};
BH_ROOT_KIND(tHolder, "", 0, false);

// Does its work once, on its timer, then rests.
struct tRester : Entity {
    int updates = 0, draws = 0;
    void onCreate() override { setTimer(0, 2); }
    void onUpdate() override { ++updates; }
    void onTimer(int) override {
        rest();
        setTimer(1, 5);  // armed as it rests: it must stand still
    }
    void onDraw(Draw&) override { ++draws; }
};
BH_ROOT_KIND(tRester, "sBlock", 0, false);

// Breaks every mover while it is drawn, as a trap that strikes in its draw does.
struct tDrawBreaker : Entity {
    // Strikes in the draw phase, after updates and collisions are over, so the movers are
    // destroyed when little of the frame is left.
    void onDraw(Draw&) override {
        for (Entity* e : game().all(kindOf<tMover>())) e->destroy();
    }
};
BH_ROOT_KIND(tDrawBreaker, "sBlock", 0, false);

// Removes itself when its animation ends, the last phase of a frame.
struct tOneShot : Entity {
    void onAnimationEnd() override { destroy(); }
};
BH_ROOT_KIND(tOneShot, "sAnim", 0, false);

// Gives each test a fresh world with two sprites and an empty journal. A test then builds a
// RoomData with room(), hands it to enter(), creates entities and drives frames by calling step().
// Nothing advances between steps, so state set by hand is exactly what the next frame starts from.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        world.make(barrenOptions(7));
        SpriteInfo block;
        block.name = "sBlock";
        block.width = block.height = 16;
        // Mask edges are inclusive pixel numbers: 0 to 15 covers 16 pixels. The resulting box runs
        // from 0 to 16, and its right and bottom edges no longer belong to it.
        block.maskRight = block.maskBottom = 15;
        game->assets.addSprite(block);
        // Copied from the block, so sAnim has the same size and mask and differs in its name and
        // its four frames. Swapping the two sprites does not change what collides.
        SpriteInfo anim = block;
        anim.name = "sAnim";
        anim.frames = 4;
        game->assets.addSprite(anim);
    }
    RoomData room(const std::string& name, int w = 320, int h = 240) {
        RoomData r;
        r.name = name;
        r.width = w;
        r.height = h;
        return r;
    }
    void enter(RoomData r) {
        // A fatal assertion returns from the function it stands in, which must return void. On
        // failure it leaves this helper and not the test that called it.
        std::string error;
        ASSERT_TRUE(world.enter(std::move(r), error)) << error;
    }
    // One row of 16-pixel tiles of `image`; a frame of -1 leaves its place empty.
    static TileLayerData tileRow(const std::string& name, const std::string& image, std::vector<int> frames) {
        TileLayerData t;
        t.name = name;
        t.image = image;
        // Must be read before the vector is moved from below, as its size is not reliable
        // afterwards.
        t.columns = (int)frames.size();
        t.rows = 1;
        t.tileWidth = t.tileHeight = 16;
        t.frames = std::move(frames);
        return t;
    }
    TestWorld world;
    // Refers to the world's pointer and not to the Game itself, so it still leads to the current
    // game after SetUp has run a second time and made a new one.
    std::unique_ptr<Game>& game = world.game;
};

// The wall at (4, 4) overlaps the 16-pixel recorder at (0, 0), which brings the collision entry.
// The key goes down before the step, so its press and its hold both show in that one frame. No
// "animend" is expected, as one step does not carry sAnim past its last frame.
TEST_F(EngineTest, PhasesRunInOrder) {
    enter(room("Room_T"));
    game->create<tRecorder>(0, 0);
    game->create<tWall>(4, 4);
    game->input.keyDown(key::Space);
    // Drops the "create" entry, which was written as soon as the recorder was made.
    journal().clear();
    game->step();
    std::vector<std::string> want = {"begin",     "timer0", "pressed32", "held32", "update",
                                     "collision", "end",    "draw",      "overlay"};
    EXPECT_EQ(journal(), want);
}

TEST_F(EngineTest, KeyEdgesLastOneFrame) {
    enter(room("Room_T"));
    game->create<tRecorder>(100, 100);
    game->input.keyDown(key::D);
    // Uses up the press. The next step then sees a key that is down but has no new edge.
    game->step();
    journal().clear();
    game->step();  // still held, no new press
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "pressed68"), 0);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "held68"), 1);
    game->input.keyUp(key::D);
    journal().clear();
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "released68"), 1);
}

// A pad turned into keys at the start of a frame: the same frame's key
// handlers see the press, as they see a keyboard press.
struct tPadFeeder : Entity {
    // Requests set by the test and cleared once acted on, so one request makes one simulated press
    // or release. Begin handlers run before key handlers, which is what lets the same frame see
    // the result.
    bool pressNow = false, releaseNow = false;
    void onBeginUpdate() override {
        if (pressNow) input().simulatePress(key::Space);
        if (releaseNow) input().simulateRelease(key::Space);
        pressNow = releaseNow = false;
    }
};
BH_ROOT_KIND(tPadFeeder, "", 0, false);

TEST_F(EngineTest, PressSimulatedInAFrameIsSeenByThatFrame) {
    enter(room("Room_T"));
    tPadFeeder* pad = game->create<tPadFeeder>(0, 0);
    game->create<tRecorder>(100, 100);
    game->step();
    journal().clear();
    pad->pressNow = true;
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "pressed32"), 1);
    journal().clear();
    // pressNow has reset itself, so nothing is simulated here. The key is still down, and a hold
    // must not count as a second press.
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "pressed32"), 0) << "one press only";
    pad->releaseNow = true;
    journal().clear();
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "released32"), 1);
}

TEST_F(EngineTest, SimulatedPressIsOnePressNextFrame) {
    enter(room("Room_T"));
    game->create<tRecorder>(100, 100);
    game->step();
    journal().clear();
    for (int i = 0; i < 3; ++i) {
        // Repeated while the key is already down, as a polled button would be. Three calls over
        // three frames must give a single press edge.
        game->input.simulatePress(key::Space);  // a pad button held down
        game->step();
    }
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "pressed32"), 1);
    EXPECT_TRUE(game->input.held(key::Space));
    game->input.simulateRelease(key::Space);
    EXPECT_FALSE(game->input.held(key::Space));  // at once
    journal().clear();
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "released32"), 1);
}

// The armed value is rounded to the nearest whole frame: 1.4 and 0.8 give 1, 2.5 gives 3 (rounding
// halves to even would give 2), and 0.2 gives 0, which does not fire at all.
TEST_F(EngineTest, TimersRoundToWholeFrames) {
    struct Case {
        double armed;
        int fireFrame;  // frames after arming; 0: never
    } cases[] = {{1.4, 1}, {0.8, 1}, {2.5, 3}, {3, 3}, {0.2, 0}, {-1, 0}};
    enter(room("Room_T"));
    for (const Case& c : cases) {
        tRecorder* r = game->create<tRecorder>(200, 200);
        // Turns off the timer armed in onCreate, leaving timer 3 as the one under test.
        r->setTimer(0, -1);
        r->setTimer(3, c.armed);
        journal().clear();
        int fired = 0;
        for (int f = 1; f <= 5; ++f) {
            game->step();
            // The journal is not cleared within this loop, so "timer3" stays there in later
            // frames. The check on fired keeps the first frame that showed it.
            if (std::count(journal().begin(), journal().end(), "timer3") && !fired) fired = f;
        }
        EXPECT_EQ(fired, c.fireFrame) << "armed with " << c.armed;
        // A timer reads -1 once it has fired, and also when it was armed with a value that rounds
        // to no frame or lies below zero.
        EXPECT_EQ(r->timer(3), -1);
        r->destroy();
    }
}

TEST_F(EngineTest, SettingsLandAfterCreate) {
    RoomData r = room("Room_S");
    PlacedObject o;
    o.id = 12;
    o.kind = "tSettings";
    o.x = 32;
    o.y = 48;
    // Covers a number, a text, a flag and whole numbers. Depth 2 replaces the kind's 7, while
    // "nonsense" matches no field and must not make entering the room fail.
    o.settings = {{"Speed", 7.1}, {"Mode", std::string("Move")}, {"mirror", true},
                  {"depth", 2LL}, {"direction", 90LL},           {"nonsense", 1LL}};
    r.objects.push_back(o);
    enter(r);
    auto* s = game->first<tSettings>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->seenInCreate, 5);  // the create handler saw the kind's default
    EXPECT_DOUBLE_EQ(s->Speed, 7.1);
    EXPECT_EQ(s->Mode, "Move");
    EXPECT_TRUE(s->mirror);
    EXPECT_EQ(s->depth, 2);
    EXPECT_DOUBLE_EQ(s->direction(), 90);
    EXPECT_EQ(s->x, 32);
}

// The scale is the placed size divided by the sprite's: 64 / 16 = 4 across and 16 / 16 = 1 down.
// Rotation is clockwise in room data but counterclockwise on an entity, so 90 becomes -90.
TEST_F(EngineTest, ObjectSizeAndRotationBecomeImageScaleAndAngle) {
    RoomData r = room("Room_S");
    PlacedObject o;
    o.kind = "tWall";
    o.width = 64;
    o.height = 16;
    o.rotation = 90;
    r.objects.push_back(o);
    enter(r);
    Entity* w = game->first(kindOf<tWall>());
    EXPECT_EQ(w->imageXscale, 4);
    EXPECT_EQ(w->imageYscale, 1);
    EXPECT_EQ(w->imageAngle, -90);
    // 64 x 16 turned clockwise by 90 degrees stands 16 wide and 64 tall, below the origin.
    EXPECT_EQ(w->bbox().left, -16);
    EXPECT_EQ(w->bbox().right, 0);
    EXPECT_EQ(w->bbox().top, 0);
    EXPECT_EQ(w->bbox().bottom, 64);
}

// The mover spans 0 to 16 and the brick 16 to 32. placeMeeting tests the mover at the position it
// is given without moving it, so asking at x = 1 makes them overlap by one pixel. A point at x =
// 32 lies on the brick's right edge and misses it.
TEST_F(EngineTest, CollisionsSeeChildKinds) {
    enter(room("Room_T"));
    tMover* m = game->create<tMover>(0, 0);
    game->create<tBrick>(16, 0);
    EXPECT_FALSE(m->placeMeeting(0, 0, kindOf<tWall>()));  // touching edges do not overlap
    EXPECT_TRUE(m->placeMeeting(1, 0, kindOf<tWall>()));
    EXPECT_TRUE(m->placeMeeting(1, 0, kindOf<tBrick>()));
    EXPECT_FALSE(m->placeMeeting(1, 0, kindOf<tSettings>()));
    EXPECT_NE(game->atPoint(20, 5, kindOf<tWall>()), nullptr);
    EXPECT_EQ(game->atPoint(32, 5, kindOf<tWall>()), nullptr);
    EXPECT_EQ(game->count(kindOf<tWall>()), 1);
}

TEST_F(EngineTest, MovedEntitiesAreFoundWhereTheyAreNow) {
    enter(room("Room_T", 2000, 2000));
    tMover* m = game->create<tMover>(0, 0);
    tWall* w = game->create<tWall>(1000, 1000);
    EXPECT_FALSE(m->placeMeeting(0, 0, kindOf<tWall>()));
    // Position is a plain member, and no step runs before the next query. The lookup has to use
    // the new place even though nothing announced the change.
    w->x = 8;
    w->y = 8;
    EXPECT_TRUE(m->placeMeeting(0, 0, kindOf<tWall>()));
    m->x += 500;
    EXPECT_FALSE(m->placeMeeting(m->x, m->y, kindOf<tWall>()));
}

// The killer at x = 2 overlaps both walls, so two contacts are due. After the first one destroys
// it, the second must not reach its handler.
TEST_F(EngineTest, DestroyedEntityRunsNoFurtherContact) {
    enter(room("Room_T"));
    game->create<tWall>(0, 0);
    game->create<tWall>(4, 0);
    game->create<tKiller>(2, 0);
    journal().clear();
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "contact"), 1);
    EXPECT_EQ(game->count(kindOf<tKiller>()), 0);
}

// Freed at the end of the frame, they must be gone from every list first
// (the sanitizer build sees a list that still points at one).
TEST_F(EngineTest, EntitiesDestroyedLateInAFrameAreGoneForGood) {
    enter(room("Room_T"));
    game->create<tMover>(0, 0);
    game->create<tMover>(40, 0);
    game->create<tDrawBreaker>(80, 0);
    game->create<tOneShot>(120, 0);
    // Six frames take the four-frame animation past its end, and leave more frames running after
    // the destroyed entities have been freed.
    for (int frame = 0; frame < 6; ++frame) game->step();
    EXPECT_EQ(game->count(kindOf<tMover>()), 0);
    EXPECT_EQ(game->count(kindOf<tOneShot>()), 0);
    EXPECT_EQ(game->count(kindOf<tDrawBreaker>()), 1);
}

TEST_F(EngineTest, BothSidesOfAPairGetTheirContactWhenTheFirstDestroysTheSecond) {
    enter(room("Room_T"));
    tShell* a = game->create<tShell>(0, 0);
    tShell* b = game->create<tShell>(8, 0);
    // Both texts are built before the step, because the two shells are freed at the end of that
    // frame and their ids can no longer be read.
    std::string first = "shell " + std::to_string(a->id) + " hit " + std::to_string(b->id);
    std::string second = "shell " + std::to_string(b->id) + " hit " + std::to_string(a->id);
    journal().clear();
    game->step();
    // The contacts come in creation order: a hits b, then b hits a, although a has already
    // destroyed b.
    EXPECT_EQ(journal(), (std::vector<std::string>{first, second}));
    EXPECT_EQ(game->count(kindOf<tShell>()), 0);
    game->step();
    EXPECT_EQ(journal().size(), 2u) << "gone entities have no contacts in the next frame";
}

TEST_F(EngineTest, PairsAreTheOnesOverlappingWhenThePhaseBegins) {
    enter(room("Room_T", 4000, 400));
    // The boxes at 0 and 8 overlap when the phase begins, which fixes two contacts. The first
    // handler sends the second thrower to 1008, and its own contact still runs afterwards.
    game->create<tThrower>(0, 0);
    game->create<tThrower>(8, 0);
    journal().clear();
    game->step();
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "thrown"), 2)
        << "the second still had its contact, though the first threw it away";
}

// Spikes that come out of the floor: frame 0 is down and never collides,
// frame 1 is half out, frame 2 all out.
TEST_F(EngineTest, TheBoxFollowsFramesWithRectanglesOfTheirOwn) {
    SpriteInfo spikes;
    spikes.name = "sSpikes";
    spikes.width = spikes.height = 16;
    spikes.frames = 3;
    // One rectangle for each frame. A default MaskRect is empty, so on frame 0 the entity has an
    // empty box and meets nothing.
    spikes.frameMasks = {MaskRect{}, MaskRect{0, 8, 15, 15}, MaskRect{0, 0, 15, 15}};
    game->assets.addSprite(spikes);
    enter(room("Room_T"));
    tMover* m = game->create<tMover>(100, 100);
    m->setSprite("sSpikes");
    m->animSpeed = 1;
    tMover* probe = game->create<tMover>(100, 100);  // sBlock: 16 x 16 over the spikes
    // The probe is a tMover as well, so this relies on placeMeeting leaving out the entity that
    // asks. Otherwise it would find itself on every frame.
    auto touching = [&] { return probe->placeMeeting(probe->x, probe->y, kindOf<tMover>()); };
    EXPECT_TRUE(m->bbox().empty());
    EXPECT_FALSE(touching());
    std::vector<double> tops;
    for (int i = 0; i < 3; ++i) {
        game->step();  // the animation moves on one frame
        tops.push_back(m->bbox().empty() ? -1 : m->bbox().top);
        EXPECT_EQ(touching(), !m->bbox().empty()) << "frame " << m->frame;
    }
    // The entity stands at y = 100. Frame 1 has mask top 8, giving 108; frame 2 has top 0, giving
    // 100; then the animation wraps to frame 0, whose empty box is noted as -1.
    EXPECT_EQ(tops, (std::vector<double>{108, 100, -1}));
    m->setFrame(1);
    EXPECT_EQ(m->bbox().top, 108);
    EXPECT_TRUE(touching()) << "a frame set by hand is found where it is";
}

TEST_F(EngineTest, SuspensionByRegionAndKind) {
    enter(room("Room_T", 4000, 4000));
    tKeeper* near = game->create<tKeeper>(100, 100);
    tKeeper* far = game->create<tKeeper>(3000, 3000);
    tRecorder* rec = game->create<tRecorder>(3000, 100);
    // Suspends everything first and wakes a region afterwards. In the opposite order the region
    // would be put back to sleep.
    game->suspendAll();
    game->resumeRegion(Box{0, 0, 500, 500});
    game->step();
    EXPECT_EQ(near->counter, 1);
    EXPECT_EQ(far->counter, 0);
    EXPECT_TRUE(far->suspended());
    // Counts awake entities alone: the suspended keeper at 3000 is left out, though it still
    // exists.
    EXPECT_EQ(game->count(kindOf<tKeeper>()), 1);
    EXPECT_EQ(game->atPoint(3005, 3005, kindOf<tKeeper>()), nullptr);  // invisible to tests
    int timerBefore = rec->timer(0);
    game->step();
    EXPECT_EQ(rec->timer(0), timerBefore);  // suspended timers stand still
    game->resumeKind(kindOf<tKeeper>());
    game->step();
    EXPECT_EQ(far->counter, 1);
}

// Release follows creation order and includes the suspended holder, which runs no updates but must
// still let go of what it holds. A second endProgram adds no entries.
TEST_F(EngineTest, EveryEntityReleasesWhatItHoldsWhenTheProgramEnds) {
    enter(room("Room_T", 4000, 4000));
    tHolder* awake = game->create<tHolder>(0, 0);
    tHolder* asleep = game->create<tHolder>(3000, 3000);
    tHolder* quitter = game->create<tHolder>(10, 10);
    game->step();
    game->suspend(asleep);  // a paused level suspends nearly everything
    quitter->quits = true;
    game->step();
    EXPECT_FALSE(game->running());
    EXPECT_EQ(journal(), (std::vector<std::string>{"released " + std::to_string(awake->id),
                                                   "released " + std::to_string(asleep->id),
                                                   "released " + std::to_string(quitter->id)}));
    game->endProgram();
    EXPECT_EQ(journal().size(), 3u) << "once";
}

// Without an image there is no box to overlap the region, so the entity's own position decides.
// Here (2000, 2000) lies inside the first region and (100, 100) does not.
TEST_F(EngineTest, RegionResumeWakesEntitiesWithoutAnImage) {
    enter(room("Room_T", 4000, 4000));
    tInvisible* inside = game->create<tInvisible>(2000, 2000);
    tInvisible* outside = game->create<tInvisible>(100, 100);
    game->suspendAll();
    game->resumeRegion(Box{1900, 1900, 2100, 2100});
    game->step();
    EXPECT_EQ(inside->ticks, 1);
    EXPECT_EQ(outside->ticks, 0);
    inside->x = 10;  // moved while awake: found where it is now
    inside->y = 10;
    game->suspendAll();
    game->resumeRegion(Box{0, 0, 50, 50});
    game->step();
    EXPECT_EQ(inside->ticks, 2);
    EXPECT_EQ(game->meeting(Box{0, 0, 4000, 4000}, kindOf<tInvisible>(), nullptr),
              nullptr);  // never collides
}

// The mover's right edge is at 14 + 16 = 30. Moving by 3 reaches 33 and enters the wall at 32,
// while moving by 1 down meets nothing, so the horizontal part alone changes sign. With no
// horizontal speed there is no contact, and the result is false.
TEST_F(EngineTest, BounceReversesTheLeadingComponent) {
    enter(room("Room_T"));
    game->create<tWall>(32, 0);
    tMover* m = game->create<tMover>(14, 0);
    m->setHspeed(3);
    m->setVspeed(1);
    EXPECT_TRUE(m->moveBounce(kindOf<tWall>()));
    EXPECT_DOUBLE_EQ(m->hspeed(), -3);
    EXPECT_DOUBLE_EQ(m->vspeed(), 1);
    m->setHspeed(0);
    m->setVspeed(2);
    EXPECT_FALSE(m->moveBounce(kindOf<tWall>()));
}

TEST_F(EngineTest, SpeedAndDirectionStayInSync) {
    enter(room("Room_T"));
    tMover* m = game->create<tMover>(100, 100);
    // Set while the speed is still zero, so the direction has to be remembered and not worked out
    // from the two components.
    m->setDirection(90);
    m->setSpeed(2);
    // EXPECT_DOUBLE_EQ allows just a few units in the last place, which near zero is almost
    // nothing. A leftover such as 6e-17 from the cosine of 90 degrees would fail here.
    EXPECT_DOUBLE_EQ(m->hspeed(), 0);
    EXPECT_DOUBLE_EQ(m->vspeed(), -2);  // up is negative y
    m->setHspeed(-2);
    m->setVspeed(0);
    EXPECT_DOUBLE_EQ(m->direction(), 180);
    EXPECT_DOUBLE_EQ(m->speed(), 2);
    m->gravity = 1;
    m->gravityDirection = 270;
    // Gravity is added before the move: vspeed goes from 0 to 1, then x becomes 100 - 2 = 98 and y
    // becomes 100 + 1 = 101.
    game->step();
    EXPECT_DOUBLE_EQ(m->vspeed(), 1);
    EXPECT_DOUBLE_EQ(m->x, 98);
    EXPECT_DOUBLE_EQ(m->y, 101);
}

// The path is 10 + 10 = 20 long and the speed is 5, so it ends in the fourth step. After three
// steps the rider is 15 along, at (10, 5). The last argument of pathStart selects the path's own
// coordinates when true, and an offset from the rider's position when false.
TEST_F(EngineTest, PathsStopOrRestartAtTheEnd) {
    RoomData r = room("Room_P");
    r.paths.push_back({"PathL", {{0, 0}, {10, 0}, {10, 10}}, false});
    enter(r);
    tPathRider* abs = game->create<tPathRider>(50, 50);
    abs->pathStart("PathL", 5, PathEnd::Stop, true);
    EXPECT_EQ(abs->x, 0);
    tPathRider* rel = game->create<tPathRider>(100, 100);
    rel->pathStart("PathL", 5, PathEnd::Restart, false);
    game->step();
    EXPECT_DOUBLE_EQ(abs->x, 5);
    EXPECT_DOUBLE_EQ(abs->direction(), 0);
    game->step();
    game->step();
    EXPECT_DOUBLE_EQ(abs->x, 10);
    EXPECT_DOUBLE_EQ(abs->y, 5);
    EXPECT_DOUBLE_EQ(abs->direction(), 270);  // moving down
    game->step();
    EXPECT_EQ(abs->ends, 1);
    EXPECT_FALSE(abs->onPath());
    EXPECT_DOUBLE_EQ(abs->y, 10);
    EXPECT_EQ(rel->ends, 1);
    EXPECT_TRUE(rel->onPath());
    EXPECT_DOUBLE_EQ(rel->x, 100);  // back at its own start
    EXPECT_DOUBLE_EQ(rel->y, 100);
}

// Frames run from 0 up to 4. Forwards, 3 + 1.5 = 4.5 wraps to 0.5; backwards, 0.5 - 1 = -0.5 wraps
// to 3.5. Crossing either end counts as an animation end, and the fraction is kept.
TEST_F(EngineTest, AnimationWrapsBothWays) {
    enter(room("Room_T"));
    tRecorder* r = game->create<tRecorder>(200, 200);
    r->animSpeed = 1.5;
    r->frame = 3;
    journal().clear();
    game->step();
    EXPECT_DOUBLE_EQ(r->frame, 0.5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "animend"), 1);
    r->animSpeed = -1;
    journal().clear();
    game->step();
    EXPECT_DOUBLE_EQ(r->frame, 3.5);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "animend"), 1);
}

TEST_F(EngineTest, KeptRoomIsFoundAsItWasAndPersistentEntitiesCarryOver) {
    RoomData a = room("Room_A");
    a.persistent = true;
    PlacedObject o;
    o.kind = "tKeeper";
    a.objects.push_back(o);
    game->addRoom(room("Room_B"));
    enter(a);
    tGlobal* g = game->create<tGlobal>(0, 0);
    game->step();
    game->step();
    double counted = game->first<tKeeper>()->counter;
    EXPECT_EQ(counted, 2);
    // The change is carried out within the next step, after Room_A has run one more frame. That is
    // why the keeper's counter stands at 3 when the room is found again.
    game->gotoRoom("Room_B");
    game->step();
    EXPECT_EQ(game->room().name, "Room_B");
    EXPECT_EQ(game->first<tKeeper>(), nullptr);
    // The same address is expected: the entity itself moves to the new room and is not made again.
    EXPECT_EQ(game->first<tGlobal>(), g);
    game->gotoRoom("Room_A");
    game->step();
    ASSERT_NE(game->first<tKeeper>(), nullptr);
    EXPECT_EQ(game->first<tKeeper>()->counter, 3);  // kept, then one more frame in Room_B's change
    // The room's placed object must not be created a second time on return, which would give two
    // keepers.
    EXPECT_EQ(game->count(kindOf<tKeeper>()), 1);
    // The entity was made after Room_A had started, so it counts the start of Room_B and the
    // return to Room_A.
    EXPECT_EQ(g->rooms, 2);
}

TEST_F(EngineTest, RoomOrderNextAndPrevious) {
    game->setRoomOrder({"Room_A", "Room_B"});
    game->addRoom(room("Room_A"));
    game->addRoom(room("Room_B"));
    std::string error;
    ASSERT_TRUE(game->start("Room_A", error));
    game->gotoNextRoom();
    game->step();
    EXPECT_EQ(game->room().name, "Room_B");
    game->gotoNextRoom();  // the last room: stays
    game->step();
    EXPECT_EQ(game->room().name, "Room_B");
    game->gotoPreviousRoom();
    game->step();
    EXPECT_EQ(game->room().name, "Room_A");
}

// The unknown object comes first, so this also checks that the objects after it are still created
// and that entering the room succeeds.
TEST_F(EngineTest, UnknownKindIsSkipped) {
    RoomData r = room("Room_U");
    PlacedObject o;
    o.id = 3;
    o.kind = "NoSuchKind";
    r.objects.push_back(o);
    o.kind = "tWall";
    r.objects.push_back(o);
    enter(r);
    EXPECT_EQ(game->count(kindOf<tWall>()), 1);
}

TEST_F(EngineTest, ViewFollowsKindInsideTheRoom) {
    RoomData r = room("Room_V", 3000, 1000);
    r.viewWidth = 640;
    r.viewHeight = 360;
    r.viewFollow = "tMover";
    enter(r);
    tMover* m = game->create<tMover>(1000, 500);
    game->step();
    // The view is centred on the mover's position, half of 640 x 360 back from it: 1000 - 320 =
    // 680 and 500 - 180 = 320. With the mover at x = 10 the result would be -310, which is held at
    // the room's edge, 0.
    EXPECT_EQ(game->room().view.x, 1000 - 320);
    EXPECT_EQ(game->room().view.y, 500 - 180);
    m->x = 10;
    game->step();
    EXPECT_EQ(game->room().view.x, 0);
}

TEST_F(EngineTest, HeadlessSoundsPlayForTheirLength) {
    enter(room("Room_T"));
    game->assets.addSound({"S_Beep", "", 0.05, false});
    game->playSound("S_Beep", 1, false);
    EXPECT_TRUE(game->soundPlaying("S_Beep"));
    // Lists the sounds started in the current frame, so it is empty again after the steps below
    // even though the sound may play for longer.
    EXPECT_EQ(game->soundsThisFrame(), std::vector<std::string>{"S_Beep"});
    game->step();
    game->step();
    EXPECT_TRUE(game->soundPlaying("S_Beep"));
    game->step();  // 3 frames at 60 per second: 0.05 s are over
    EXPECT_FALSE(game->soundPlaying("S_Beep"));
    EXPECT_TRUE(game->soundsThisFrame().empty());
}

TEST_F(EngineTest, VirtualKeysHoldWhileTouched) {
    enter(room("Room_T"));
    // Covers x from 50 to 200 and y from 555 to 705. The pointer at (100, 600) is inside, so the
    // left button acts as the touch that holds the key.
    int h = game->input.addVirtualKey(50, 555, 150, 150, key::A);
    EXPECT_TRUE(game->input.virtualKeyExists(h));
    game->input.mouseScreen(100, 600);
    game->input.mouseButton(MouseButton::Left, true);
    game->step();
    EXPECT_TRUE(game->input.held(key::A));
    game->input.mouseButton(MouseButton::Left, false);
    game->step();
    EXPECT_FALSE(game->input.held(key::A));
}

// What suspendOutside promises: afterwards exactly the keeper, the awake
// kinds (with their children) and whatever meets the region are awake,
// whatever was awake before, wherever things moved since the grid saw them.
TEST_F(EngineTest, SuspendOutsideKeepsExactlyTheRegionTheKeeperAndTheAwakeKinds) {
    enter(room("Room_T", 4000, 3000));
    // A fixed seed gives the same layout and the same moves on each run, so a failure can be
    // repeated.
    Rng rng(11);
    std::vector<Entity*> all;
    for (int i = 0; i < 400; ++i) {
        // Reaches 100 pixels beyond the room on each side, so that entities outside its bounds are
        // tested too.
        const double x = rng.range(-100, 4100), y = rng.range(-100, 3100);
        switch (i % 5) {
            case 0: all.push_back(game->create<tKeeper>(x, y)); break;
            case 1: all.push_back(game->create<tInvisible>(x, y)); break;
            case 2: all.push_back(game->create<tBrick>(x, y)); break;  // a child of the awake tWall
            case 3: all.push_back(game->create<tRester>(x, y)); break;
            default: all.push_back(game->create<tMover>(x, y)); break;
        }
    }
    Entity* keeper = all[0];
    // Lies below the bottom edge of every region listed, the lowest being 3320, so the region
    // cannot be what keeps it awake. No step follows the move before the first call.
    keeper->x = keeper->y = 3900;
    struct Move {
        Box region;
        bool shuffle;  // move some entities first, and put some to sleep or wake them by hand
    };
    const Move moves[] = {
        {{0, 0, 1880, 1320}, false},      {{40, 0, 1920, 1320}, true},      {{1000, 900, 2880, 2220}, true},
        {{1000, 900, 2880, 2220}, false}, {{-500, -500, 100, 100}, true},   {{2000, 1500, 2001, 1501}, true},
        {{0, 0, 4000, 3000}, false},      {{3000, 2000, 4880, 3320}, true},
    };
    for (const Move& m : moves) {
        if (m.shuffle)
            for (Entity* e : all) {
                const long long roll = rng.irange(0, 9);
                if (roll == 0) e->x += rng.range(-300, 300);
                // May also pick the keeper or a brick. suspendOutside then has to wake them, and
                // not merely leave them as they are.
                if (roll == 1) game->suspend(e);
                if (roll == 2) game->resume(e);
            }
        game->suspendOutside(m.region, keeper, {kindOf<tWall>()});
        for (Entity* e : all) {
            const Box& b = e->bbox();
            // Works out the expected answer from current positions alone. An entity without an
            // image has an empty box, so its left and top stand for its position; the others count
            // as inside as soon as their box overlaps the region.
            const bool inside = b.empty() ? m.region.contains(b.left, b.top) : b.overlaps(m.region);
            const bool awake = e == keeper || e->kind == kindOf<tBrick>() || inside;
            ASSERT_EQ(e->suspended(), !awake) << "entity " << e->id << " at " << e->x << "," << e->y;
        }
        game->step();  // the grid catches up with the moves, resting ones settle
    }
}

// Draws its own image in the room, then a label over the screen.
struct tLabelled : Entity {
    void onDrawOverlay(Draw& d) override { d.text(5, 6, "label"); }
};
BH_ROOT_KIND(tLabelled, "sAnim", -5, false);

struct tDeep : Entity {};
BH_ROOT_KIND(tDeep, "sBlock", 10, false);

// Two views, each following its own entity of one kind by id: each view
// moves with its entity only, the world is drawn through both into their
// ports (what lies far from a view is not handed to it), a layer that
// follows the view is drawn where each view is, and the overlay once.
TEST_F(EngineTest, SeveralViewsEachFollowTheirOwnEntityIntoTheirOwnPort) {
    world.draw.recording = true;
    enter(room("Room_T", 6000, 600));
    tLabelled* left = game->create<tLabelled>(200, 300);
    tLabelled* right = game->create<tLabelled>(5000, 300);
    Room& r = game->room();
    BackgroundLayer& sky = r.backgrounds[0];
    sky.sprite = game->assets.sprite("sBlock");
    sky.viewFactorX = sky.viewFactorY = 1;
    for (int i = 0; i < 2; ++i) {
        View v;
        v.w = v.portW = kScreenWidth / 2;
        v.h = v.portH = 600;
        v.portX = i * kScreenWidth / 2;
        v.followId = (i == 0 ? left : right)->id;
        r.views.push_back(v);
    }
    game->step();
    EXPECT_EQ(r.views[0].x, 0) << "kept inside the room";
    EXPECT_EQ(r.views[1].x, 5000 - kScreenWidth / 4);
    std::vector<std::pair<int, double>> sprites, skies;  // (view, x)
    int labels = 0;
    for (const DrawCommand& c : world.draw.commands) {
        if (c.kind == DrawCommand::Kind::Sprite && c.image == "sAnim") sprites.push_back({c.view, c.x});
        if (c.kind == DrawCommand::Kind::Sprite && c.image == "sBlock") skies.push_back({c.view, c.x});
        labels += c.kind == DrawCommand::Kind::Text && !c.world;
    }
    EXPECT_EQ(sprites, (std::vector<std::pair<int, double>>{{0, 200}, {1, 5000}}));
    EXPECT_EQ(skies, (std::vector<std::pair<int, double>>{{0, 0}, {1, 5000 - kScreenWidth / 4}}));
    EXPECT_EQ(labels, 2) << "each entity's overlay once, not once a view";
    // Moving one entity moves its own view only.
    right->x = 4000;
    game->step();
    EXPECT_EQ(r.views[1].x, 4000 - kScreenWidth / 4);
    EXPECT_EQ(r.views[0].x, 0);
}

TEST_F(EngineTest, AFrameDrawsTheDeepestFirstThenTheOverlay) {
    world.draw.recording = true;
    RoomData r = room("Room_T");
    // The second place is empty and must give no draw command, so the row adds one command to the
    // list.
    TileLayerData tiles = tileRow("tiles", "sAnim", {3, -1});
    tiles.depth = 0;
    r.tileLayers.push_back(tiles);
    enter(r);
    tLabelled* top = game->create<tLabelled>(40, 50);
    top->setFrame(2);
    // Keeps frame 2 in place during the step, so that the recorded frame number is known.
    top->animSpeed = 0;
    // Created after the labelled entity and yet drawn before it: depth sets the order, not
    // creation.
    game->create<tDeep>(10, 20);
    game->step();

    using Kind = DrawCommand::Kind;
    struct Want {
        Kind kind;
        bool world;
        std::string image;
        int frame;
        double x, y;
        std::string text;
    };
    const std::vector<Want> want = {
        {Kind::Sprite, true, "sBlock", 0, 10, 20, ""},   // depth 10
        {Kind::SpritePart, true, "sAnim", 3, 0, 0, ""},  // the tiles, depth 0
        {Kind::Sprite, true, "sAnim", 2, 40, 50, ""},    // depth -5
        {Kind::Text, false, "", 0, 5, 6, "label"},       // the overlay, in screen space
    };
    const std::vector<DrawCommand>& drawn = world.draw.commands;
    // Fatal on purpose, as the loop below indexes both lists by the same number.
    ASSERT_EQ(drawn.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("command " + std::to_string(i));
        EXPECT_EQ(drawn[i].kind, want[i].kind);
        EXPECT_EQ(drawn[i].world, want[i].world);
        EXPECT_EQ(drawn[i].image, want[i].image);
        EXPECT_EQ(drawn[i].frame, want[i].frame);
        EXPECT_EQ(drawn[i].x, want[i].x);
        EXPECT_EQ(drawn[i].y, want[i].y);
        EXPECT_EQ(drawn[i].text, want[i].text);
    }
    EXPECT_EQ(drawn[1].width, 16) << "the whole tile";
    EXPECT_EQ(drawn[1].height, 16);

    game->step();
    EXPECT_EQ(world.draw.commands.size(), want.size()) << "each frame starts a new list";
    world.draw.recording = false;
    game->step();
    EXPECT_TRUE(world.draw.commands.empty()) << "nothing kept unless asked";
}

TEST_F(EngineTest, ARestingEntityStaysButCostsNoFrame) {
    enter(room("Room_T", 4000, 3000));
    tRester* r = game->create<tRester>(100, 100);
    game->step(), game->step();  // the timer runs out in the second frame: it rests
    ASSERT_TRUE(r->resting());
    // Timer 1 was armed by the very handler that called rest(). Its value is noted here to show
    // that it does not count down during the next three steps.
    const int updates = r->updates, draws = r->draws, timer = r->timer(1);
    game->step(), game->step(), game->step();
    EXPECT_EQ(r->updates, updates) << "no phase runs it";
    EXPECT_EQ(r->draws, draws) << "it is not drawn";
    EXPECT_EQ(r->timer(1), timer) << "its timers stand";
    EXPECT_EQ(game->count(kindOf<tRester>()), 1) << "it is still in the room";
    EXPECT_NE(game->meeting(Box{90, 90, 110, 110}, kindOf<tRester>(), nullptr), nullptr) << "and collides";
    // With no keeper and no awake kinds, the region alone decides. Resting and suspension are
    // separate states: waking the entity by region must not end its rest.
    game->suspendOutside(Box{2000, 2000, 2100, 2100}, nullptr, {});
    EXPECT_TRUE(r->suspended()) << "it is put to sleep like any other";
    game->step();
    game->suspendOutside(Box{0, 0, 200, 200}, nullptr, {});
    EXPECT_FALSE(r->suspended()) << "and woken, still resting";
    game->step();
    EXPECT_EQ(r->updates, updates);
    game->suspendAll();
    EXPECT_TRUE(r->suspended());
}

}  // namespace

// A solid tile layer that names no kind makes walls of the kind the game
// names; without one the layer is reported and makes none.
TEST_F(EngineTest, SolidTileLayersMakeWallsOfTheGamesKindUnlessTheyNameOne) {
    struct Case {
        const char* gameKind;
        const char* layerKind;
        int walls;
    };
    // The cases are: the game's kind used by default, the layer's own kind winning over the
    // game's, and neither given. Of the three places in the row one is empty, hence two walls.
    for (const Case& c : {Case{"tWall", "", 2}, Case{"tOneShot", "tWall", 2}, Case{"", "", 0}}) {
        SCOPED_TRACE(std::string(c.gameKind) + "/" + c.layerKind);
        // Builds a new world for each case, so the kind setting, the room and the walls of the
        // previous case do not carry over.
        SetUp();
        game->setSolidTileKind(c.gameKind);
        RoomData r = room("Room_Solid");
        TileLayerData t = tileRow("ground", "sBlock", {0, -1, 0});
        t.solid = true;
        t.solidKind = c.layerKind;
        r.tileLayers.push_back(t);
        // Has to exist before the room is entered, because the layer is reported while the room is
        // being built.
        DiagCapture diags;
        enter(r);
        EXPECT_EQ(game->count(kindOf<tWall>()), c.walls);
        EXPECT_EQ(diags.saw("tile layer 'ground' names unknown kind ''"), c.walls == 0);
    }
}
