/*
 * Builds options for seeded, headless games and runs one game at a time on the chosen backends. A
 * game comes from make or start, then enter puts it in a room and step advances it; enter and step
 * use the game unchecked, so one must exist. The world's own backends outlive its games, so the
 * sound log carries over from one to the next.
 */
#include "tests/support/test_world.h"

#include <utility>

namespace bh {

int SoundLog::play(const SoundInfo& sound, int priority, bool loop) {
    played.push_back(sound.name);
    return HeadlessAudio::play(sound, priority, loop);
}

void SoundLog::pauseAll() {
    HeadlessAudio::pauseAll();
    paused = true;
}

void SoundLog::resumeAll() {
    HeadlessAudio::resumeAll();
    paused = false;
}

GameOptions headlessOptions(std::uint64_t seed) {
    GameOptions o;
    o.seeded = true;
    o.seed = seed;
    o.headless = true;
    return o;
}

GameOptions barrenOptions(std::uint64_t seed) {
    GameOptions o = headlessOptions(seed);
    o.dataDir = kNoDataDir;
    return o;
}

RunnerOptions headlessRun(const std::string& saveDir, const std::string& room) {
    RunnerOptions opts;
    opts.headless = true;
    opts.seeded = true;
    opts.seed = 1;
    opts.saveDir = saveDir;
    opts.room = room;
    return opts;
}

// A null puts back the world's own backend, even after an earlier call set another.
void TestWorld::useBackends(DrawBackend* drawOn, AudioBackend* audioOn, SystemBackend* systemOn) {
    drawOn_ = drawOn ? drawOn : &draw;
    audioOn_ = audioOn ? audioOn : &audio;
    systemOn_ = systemOn ? systemOn : &system;
}

Game& TestWorld::make(const GameOptions& options) {
    // Ended before the new one is built, so two games never share the backends.
    end();
    game = std::make_unique<Game>(options, drawOn_, audioOn_, systemOn_);
    return *game;
}

Game& TestWorld::make(const RunnerOptions& run) { return make(gameOptions(run)); }

bool TestWorld::start(const RunnerOptions& run, const RunnerHooks& hooks) {
    return startGame(make(run), run, hooks);
}

bool TestWorld::enter(RoomData room, std::string& error) {
    // Copied first, because the move leaves room.name unspecified.
    std::string name = room.name;
    game->addRoom(std::move(room));
    return enter(name, error);
}

bool TestWorld::enter(const std::string& name, std::string& error) { return game->start(name, error); }

void TestWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) game->step();
}

}  // namespace bh
