#include "game/progress/kept_run.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string_view>
#include <vector>

#include "engine/diagnostics.h"
#include "engine/file_writer.h"
#include "engine/ini_store.h"
#include "engine/input_recorder.h"
#include "engine/input_script.h"
#include "game/base/PlayerBody.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/core/level_visit.h"
#include "game/progress/Obj_LevelPick.h"

namespace bh {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMaxHeaderLines = 32;
constexpr std::size_t kMaxHeaderValue = 128;
constexpr long long kMaxRunFrames = 60LL * 60 * 60 * 24;  // a day of play
constexpr double kMaxRunSeconds = 24.0 * 3600;
constexpr int kMaxCharacter = 6;
constexpr int kPads = 4;
// Room for the header: the input gets the rest of the file's bound.
constexpr std::size_t kHeaderRoom = 4096;

// The visit being played, kept as it is played.
struct RunKeeper {
    std::unique_ptr<InputLog> log;
    std::string room;
    uint64_t seed = 0;
    int character = 0;
    std::vector<std::string> images;
    std::vector<GhostFrame> ghost;
    bool pumping = false;
    // A kept run waits for the end of the door's frame, the ghost's last.
    bool pending = false;
    std::string pendingPath;
    KeptRun pendingRun;
    FileWriter writer;
};

constexpr double kGhostUnits = 10;  // a tenth of a pixel
constexpr long long kMaxGhostCoordinate = 10000000;
constexpr int kMaxGhostImageFrame = 999;
constexpr std::size_t kMaxImageName = 64;

RunKeeper& keeper(Game& g) { return g.services().get<RunKeeper>(); }

void finishKeptRun(Game& g, RunKeeper& k);

void stopLog(Game& g, RunKeeper& k) {
    finishKeptRun(g, k);
    if (k.log) g.input.removeObserver(k.log.get());
    k.log.reset();
    k.images.clear();
    k.ghost.clear();
}

// The player as the frame just played left it.
GhostFrame ghostNow(Game& g, RunKeeper& k) {
    GhostFrame f;
    std::vector<PlayerBody*> players = allPlayers(g);
    if (players.empty()) return f;
    const PlayerBody& p = *players.front();
    f.present = true;
    f.x = std::round(p.x * kGhostUnits) / kGhostUnits;
    f.y = std::round(p.y * kGhostUnits) / kGhostUnits;
    const std::string& name = p.sprite == kNoSprite ? std::string() : g.assets.info(p.sprite).name;
    auto it = std::find(k.images.begin(), k.images.end(), name);
    if (it == k.images.end()) {
        if (k.images.size() >= kMaxGhostImages || name.empty() || name.size() > kMaxImageName) return f;
        it = k.images.insert(k.images.end(), name);
    }
    f.image = int(it - k.images.begin());
    f.frame = std::clamp((int)std::floor(p.frame), 0, kMaxGhostImageFrame);
    f.facing = p.imageXscale < 0 ? -1 : 1;
    return f;
}

// Hands a kept run to the writer, with its ghost's path to the end of the
// door's frame when that frame has been played in the room.
void finishKeptRun(Game& g, RunKeeper& k) {
    if (!k.pending) return;
    k.pending = false;
    KeptRun& run = k.pendingRun;
    if (k.log && g.room().name == k.room && g.frameNumber() - levelVisits(g).firstFrame == run.frames + 1 &&
        k.ghost.size() == (size_t)run.frames && k.ghost.size() < kMaxGhostFrames)
        k.ghost.push_back(ghostNow(g, k));
    run.ghostImages = k.images;
    run.ghost = std::move(k.ghost);
    k.ghost.clear();
    // The text is made on the writer's thread; a ghost that would make the
    // file too large is left out.
    k.writer.write(k.pendingPath, [run = std::move(run)]() mutable {
        std::string text = formatKeptRun(run);
        if (text.size() <= kMaxRunFileBytes) return text;
        run.ghost.clear();
        return formatKeptRun(run);
    });
}

// Before each frame of a kept visit: where the player was after the last one.
void recordGhost(Game& g) {
    RunKeeper& k = keeper(g);
    finishKeptRun(g, k);
    if (!k.log || g.room().name != k.room) return;
    const long long done = g.frameNumber() - levelVisits(g).firstFrame - 1;
    if (done < 0 || (size_t)done != k.ghost.size() || k.ghost.size() >= kMaxGhostFrames) return;
    k.ghost.push_back(ghostNow(g, k));
}

// A visit begins: its input is kept from its first frame, with whatever the
// hands already hold when it begins.
void keepVisit(Game& g) {
    RunKeeper& k = keeper(g);
    stopLog(g, k);
    LevelVisits& v = levelVisits(g);
    if (!v.inVisit || watching(g)) return;
    k.log = std::make_unique<InputLog>(g, v.firstFrame, kMaxRunFileBytes - kHeaderRoom);
    k.room = v.room;
    k.seed = v.seed;
    k.character = (int)globals(g).CharacterPicked;
    for (int code = 0; code < key::Count; ++code)
        if (g.input.deviceHeld(code) && !keyNameOf(code).empty()) k.log->add(0, "press " + keyNameOf(code));
    for (int pad = 0; pad < kPads; ++pad) {
        if (!g.input.padIsConnected(pad)) continue;
        k.log->add(0, "pad " + std::to_string(pad) + " connect");
        for (int b = 0; b < (int)PadButton::Count; ++b)
            if (g.input.padHeld(pad, PadButton(b)))
                k.log->add(0, "pad " + std::to_string(pad) + " press " + padButtonNameOf(PadButton(b)));
    }
    g.input.addObserver(k.log.get());
    if (!k.pumping) {
        g.addFramePump([&g] { recordGhost(g); });
        k.pumping = true;
    }
}

BH_LEVEL_VISIT(keepVisit);

bool parseWholeNumber(const std::string& s, unsigned long long& out) {
    if (s.empty() || s.size() > 20) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    errno = 0;
    out = std::strtoull(s.c_str(), nullptr, 10);
    return errno == 0;
}

bool isSymlink(const std::string& path) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(path, ec));
}

// The next whole number of `line` from `pos`, after one space (none before
// the first); false when there is none.
bool nextWhole(std::string_view line, size_t& pos, long long& out) {
    if (pos > 0) {
        if (pos >= line.size() || line[pos] != ' ') return false;
        ++pos;
    }
    auto [end, ec] = std::from_chars(line.data() + pos, line.data() + line.size(), out);
    if (ec != std::errc() || end == line.data() + pos) return false;
    pos = size_t(end - line.data());
    return true;
}

bool parseGhost(const std::string& text, KeptRun& run, std::string& error) {
    std::string_view rest(text);
    auto nextLine = [&rest](std::string_view& line) {
        if (rest.empty()) return false;
        const size_t end = rest.find('\n');
        line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        return true;
    };
    std::string_view line;
    if (!nextLine(line) || line.substr(0, 6) != "images") return error = "no images line", false;
    std::istringstream names{std::string(line.substr(6))};
    std::string name;
    while (names >> name) {
        if (run.ghostImages.size() >= kMaxGhostImages || name.size() > kMaxImageName)
            return error = "too many or too long image names", false;
        for (char c : name)
            if (!std::isalnum((unsigned char)c) && c != '_') return error = "bad image name", false;
        run.ghostImages.push_back(name);
    }
    int n = 1;
    while (nextLine(line)) {
        ++n;
        if (line.empty()) continue;
        if (run.ghost.size() >= kMaxGhostFrames) return error = "too many frames", false;
        GhostFrame f;
        if (line != "-") {
            size_t pos = 0;
            long long x, y, image, frame, facing;
            if (!nextWhole(line, pos, x) || !nextWhole(line, pos, y) || !nextWhole(line, pos, image) ||
                !nextWhole(line, pos, frame) || !nextWhole(line, pos, facing) || pos != line.size() ||
                std::llabs(x) > kMaxGhostCoordinate || std::llabs(y) > kMaxGhostCoordinate || image < 0 ||
                image >= (long long)run.ghostImages.size() || frame < 0 || frame > kMaxGhostImageFrame ||
                (facing != 1 && facing != -1))
                return error = "line " + std::to_string(n) + ": not x y image frame facing", false;
            f = {true, x / kGhostUnits, y / kGhostUnits, int(image), int(frame), int(facing)};
        }
        run.ghost.push_back(f);
    }
    return true;
}

// The shortest text that reads back as the same number.
std::string formatSeconds(double s) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, s);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

}  // namespace

std::string formatKeptRun(const KeptRun& run) {
    std::ostringstream out;
    out << "# Brinkhop kept run: played back, it reaches the door\n";
    out << "version " << kRunFileVersion << '\n';
    out << "room " << run.room << '\n';
    out << "seed " << run.seed << '\n';
    out << "build " << run.build << '\n';
    out << "frames " << run.frames << '\n';
    out << "time " << formatSeconds(run.time) << '\n';
    out << "character " << run.character << '\n';
    out << "input\n" << run.script;
    if (!run.ghost.empty()) {
        out << "ghost\nimages";
        for (const std::string& name : run.ghostImages) out << ' ' << name;
        out << '\n';
        for (const GhostFrame& f : run.ghost) {
            if (!f.present) {
                out << "-\n";
                continue;
            }
            out << std::llround(f.x * kGhostUnits) << ' ' << std::llround(f.y * kGhostUnits) << ' ' << f.image << ' '
                << f.frame << ' ' << f.facing << '\n';
        }
    }
    return out.str();
}

bool parseKeptRun(const std::string& text, KeptRun& out, std::string& error) {
    if (text.size() > kMaxRunFileBytes) return error = "larger than 1 MiB", false;
    KeptRun run;
    bool version = false, room = false, seed = false, frames = false, time = false;
    size_t pos = 0, lines = 0;
    bool input = false;
    while (pos < text.size() && !input) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (++lines > kMaxHeaderLines) return error = "too many header lines", false;
        if (line == "input") {
            input = true;
            break;
        }
        const size_t space = line.find(' ');
        const std::string name = line.substr(0, space);
        const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
        if (value.size() > kMaxHeaderValue) return error = "header value of '" + name + "' too long", false;
        unsigned long long n = 0;
        if (name == "version") {
            if (!parseWholeNumber(value, n) || n != (unsigned)kRunFileVersion)
                return error = "unknown version '" + value + "'", false;
            version = true;
        } else if (name == "room") {
            if (value.empty()) return error = "no room", false;
            run.room = value;
            room = true;
        } else if (name == "seed") {
            if (!parseWholeNumber(value, n)) return error = "bad seed '" + value + "'", false;
            run.seed = n;
            seed = true;
        } else if (name == "build") {
            run.build = value;
        } else if (name == "frames") {
            if (!parseWholeNumber(value, n) || n > (unsigned long long)kMaxRunFrames)
                return error = "bad frame count '" + value + "'", false;
            run.frames = (long long)n;
            frames = true;
        } else if (name == "time") {
            char* endp = nullptr;
            double t = std::strtod(value.c_str(), &endp);
            if (value.empty() || *endp != '\0' || !std::isfinite(t) || t < 0 || t > kMaxRunSeconds)
                return error = "bad time '" + value + "'", false;
            run.time = t;
            time = true;
        } else if (name == "character") {
            if (!parseWholeNumber(value, n) || n > (unsigned)kMaxCharacter)
                return error = "bad character '" + value + "'", false;
            run.character = (int)n;
        }
        // Names this game does not know are left alone (a later game's).
    }
    if (!input) return error = "no input section", false;
    if (!version || !room || !seed || !frames || !time)
        return error = "the header lacks one of version, room, seed, frames, time", false;
    run.script = pos < text.size() ? text.substr(pos) : "";
    const size_t ghostAt = run.script.rfind("ghost\n", 0) == 0 ? 0 : run.script.find("\nghost\n");
    if (ghostAt != std::string::npos) {
        const size_t from = ghostAt == 0 ? 6 : ghostAt + 7;
        if (!parseGhost(run.script.substr(from), run, error)) return error = "ghost: " + error, false;
        run.script.resize(ghostAt == 0 ? 0 : ghostAt + 1);
    }
    std::vector<ScriptEvent> events;
    std::string why;
    if (!parseInputScript(run.script, events, why)) return error = "input: " + why, false;
    out = std::move(run);
    return true;
}

std::string runsFolder(Game& g) { return saveFile(g).folder() + "/" + kRunsFolder; }

std::string runFilePath(Game& g, const std::string& key, const char* extension) {
    // A level key is the file's whole name: nothing else can name a file.
    if (!parseLevelKey(key)) return "";
    return runsFolder(g) + "/" + key + extension;
}

RunRead readKeptRun(Game& g, const std::string& key, KeptRun& out, std::string& error) {
    const std::string path = runFilePath(g, key, ".run");
    if (path.empty()) return error = "'" + key + "' is no level key", RunRead::Bad;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return error = "no kept run of " + key, RunRead::Missing;
    if (isSymlink(runsFolder(g)) || isSymlink(path))
        return error = path + " is a link; runs stay in the save folder", RunRead::Bad;
    std::string text;
    if (!readRegularFile(path, text, &error, kMaxRunFileBytes)) return RunRead::Bad;
    KeptRun run;
    if (!parseKeptRun(text, run, error)) return error = path + ": " + error, RunRead::Bad;
    if (run.room != "Room_" + key) return error = path + " names another room (" + run.room + ")", RunRead::Bad;
    out = std::move(run);
    return RunRead::Ok;
}

bool keptRunExists(Game& g, const std::string& key) {
    const std::string path = runFilePath(g, key, ".run");
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(fs::symlink_status(path, ec));
}

void keepRunOfVisit(Game& g, const std::string& key, double levelTime) {
    RunKeeper& k = keeper(g);
    if (!k.log || watching(g) || saveFile(g).readOnly()) return;
    const std::string path = runFilePath(g, key, ".run");
    if (path.empty() || k.room != g.room().name) return;
    if (k.log->overflowed()) {
        reportf(DiagLevel::Warning, "runs", "the run of %s is too long to keep (over 1 MiB of input)\n", key.c_str());
        return;
    }
    if (isSymlink(runsFolder(g)) || isSymlink(path)) {
        reportf(DiagLevel::Warning, "runs", "%s is a link; the run is not kept\n", path.c_str());
        return;
    }
    KeptRun run;
    run.room = k.room;
    run.seed = k.seed;
    run.build = gameBuild();
    run.frames = g.frameNumber() - levelVisits(g).firstFrame;
    run.time = levelTime;
    run.character = k.character;
    run.script = k.log->text();
    k.pendingRun = std::move(run);
    k.pendingPath = path;
    k.pending = true;
}

bool flushKeptRuns(Game& g) {
    finishKeptRun(g, keeper(g));
    return keeper(g).writer.flush();
}

}  // namespace bh
