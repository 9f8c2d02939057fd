// The game's lifetime (construction, the end of the program) and sound.
#include "engine/game.h"

#include <chrono>

#include "engine/diagnostics.h"
#include "engine/ini_store.h"

namespace bh {

Game::Game(GameOptions options, DrawBackend* draw, AudioBackend* audioOut, SystemBackend* system)
    : opts(std::move(options)), drawer(draw), audio(audioOut), sys(system), drawer_(*this, draw) {
    Kinds::registry().resolve();
    byKind.resize(Kinds::registry().size());
    assets.load(opts.dataDir);
    uint64_t seed =
        opts.seeded ? opts.seed : (uint64_t)std::chrono::steady_clock::now().time_since_epoch().count();
    rng.seed_(seed);
    grid.reset(current_.width, current_.height);
}

Game::~Game() {
    entities.clear();
    graveyard.clear();
    keptRooms.clear();
    IniStore::flushAll();  // what the game wrote is on disk before it is gone
}

// Every live entity, suspended or not, gets its game-end handler: whatever it
// holds (sockets, files) is released however the program ends.
void Game::endProgram() {
    if (ended) return;
    ended = true;
    std::vector<Entity*> live;
    for (auto& e : entities)
        if (!e->dead) live.push_back(e.get());
    for (Entity* e : live)
        if (!e->dead) e->onGameEnd();
}

// ---------------------------------------------------------------- sound

void Game::playSound(const std::string& name, int priority, bool loop) {
    soundsStarted.push_back(name);
    if (!audio) return;
    const SoundInfo* s = assets.sound(name);
    if (!s) {
        if (missingSoundsReported.insert(name).second)
            reportf(DiagLevel::Warning, "game", "assets: no sound named '%s'\n", name.c_str());
        SoundInfo missing;
        missing.name = name;
        audio->play(missing, priority, loop);
        return;
    }
    audio->play(*s, priority, loop);
}

void Game::stopSound(const std::string& name) {
    if (audio) audio->stop(name);
}
void Game::stopAllSounds() {
    if (audio) audio->stopAll();
}
void Game::pauseAllSounds() {
    if (audio) audio->pauseAll();
}
void Game::resumeAllSounds() {
    if (audio) audio->resumeAll();
}
bool Game::soundPlaying(const std::string& name) const { return audio && audio->isPlaying(name); }

}  // namespace bh
