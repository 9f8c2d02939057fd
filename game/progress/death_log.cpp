#include "game/progress/death_log.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "engine/diagnostics.h"
#include "engine/file_writer.h"
#include "engine/ini_store.h"
#include "game/base/save_file.h"
#include "game/core/Obj_Controller.h"
#include "game/core/death.h"
#include "game/core/level_visit.h"
#include "game/progress/kept_run.h"
#include "game/progress/level_completion.h"

namespace bh {

namespace {

namespace fs = std::filesystem;

constexpr const char* kDeathsHeader = "# Brinkhop deaths: room x y kind level-time";
constexpr double kMaxDeathCoordinate = 1e6;
constexpr double kMaxDeathSeconds = 24.0 * 3600;

bool isDeathKind(const std::string& k) {
    return k == "CrushSound" || k == "BurnSound" || k == "FallSound" || k == "none";
}

std::string number(double v) {
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : "0";
}

bool readNumber(const std::string& s, double& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// The level being played and the deaths kept for it.
struct DeathLogs {
    std::string key, room, path;
    std::vector<DeathMark> marks;
    FileWriter writer;
};

DeathLogs& deathLogs(Game& g) { return g.services().get<DeathLogs>(); }

std::string deathsPath(Game& g, const std::string& key) { return runFilePath(g, key, ".deaths"); }

// A level visit of one of the game's own levels loads its deaths.
void openDeathLog(Game& g) {
    DeathLogs& d = deathLogs(g);
    d.key.clear();
    d.marks.clear();
    if (!levelVisits(g).inVisit || g.room().fromOutside) return;
    const std::string key = levelKeyOfRoom(levelVisits(g).room);
    d.path = deathsPath(g, key);
    if (d.path.empty()) return;
    d.key = key;
    d.room = levelVisits(g).room;
    d.marks = readDeathLog(g, key);
}

BH_LEVEL_VISIT(openDeathLog);

void witnessDeath(Game& g, double x, double y, const char* type) {
    DeathLogs& d = deathLogs(g);
    // A copy of the game that does not own the save folder writes nothing there.
    if (d.key.empty() || watching(g) || g.room().name != d.room || saveFile(g).readOnly()) return;
    std::vector<Entity*> controllers = g.all(kindOf<Obj_Controller>(), true);
    const double time = controllers.empty() ? 0 : levelSeconds(*static_cast<Obj_Controller*>(controllers.front()));
    d.marks.push_back({x, y, type, time});
    if (d.marks.size() > kMaxDeathsKept) d.marks.erase(d.marks.begin(), d.marks.end() - kMaxDeathsKept);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(runsFolder(g), ec)) || fs::is_symlink(fs::symlink_status(d.path, ec)))
        return;
    d.writer.write(d.path, [room = d.room, marks = d.marks] { return formatDeathLog(room, marks); });
}

BH_LEVEL_DEATH_WITNESS(witnessDeath);

}  // namespace

std::string formatDeathLog(const std::string& room, const std::vector<DeathMark>& marks) {
    std::string out = std::string(kDeathsHeader) + "\n";
    out.reserve(out.size() + marks.size() * 48);
    for (const DeathMark& m : marks)
        out += room + ' ' + number(m.x) + ' ' + number(m.y) + ' ' + m.kind + ' ' + number(m.time) + '\n';
    return out;
}

bool parseDeathLog(const std::string& text, const std::string& room, std::vector<DeathMark>& out,
                   std::string& error) {
    if (text.size() > kMaxDeathFileBytes) return error = "larger than 1 MiB", false;
    std::vector<DeathMark> marks;
    std::istringstream in(text);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string r, xs, ys, kind, ts, extra;
        if (!(fields >> r >> xs >> ys >> kind >> ts) || (fields >> extra))
            return error = "line " + std::to_string(n) + ": not room x y kind time", false;
        if (r != room) return error = "line " + std::to_string(n) + " names another room (" + r.substr(0, 64) + ")", false;
        DeathMark m;
        if (!readNumber(xs, m.x) || !readNumber(ys, m.y) || std::fabs(m.x) > kMaxDeathCoordinate ||
            std::fabs(m.y) > kMaxDeathCoordinate)
            return error = "line " + std::to_string(n) + ": bad position", false;
        if (!readNumber(ts, m.time) || m.time < 0 || m.time > kMaxDeathSeconds)
            return error = "line " + std::to_string(n) + ": bad time", false;
        if (!isDeathKind(kind)) return error = "line " + std::to_string(n) + ": unknown death kind", false;
        m.kind = kind;
        marks.push_back(std::move(m));
    }
    if (marks.size() > kMaxDeathsKept) marks.erase(marks.begin(), marks.end() - kMaxDeathsKept);
    out = std::move(marks);
    return true;
}

std::vector<DeathMark> readDeathLog(Game& g, const std::string& key) {
    const std::string path = deathsPath(g, key);
    std::vector<DeathMark> marks;
    std::error_code ec;
    if (path.empty() || !fs::exists(fs::symlink_status(path, ec))) return marks;
    std::string text, error;
    const bool link = fs::is_symlink(fs::symlink_status(path, ec)) ||
                      fs::is_symlink(fs::symlink_status(runsFolder(g), ec));
    if (link) error = "a link; deaths stay in the save folder";
    else if (readRegularFile(path, text, &error, kMaxDeathFileBytes) &&
             parseDeathLog(text, "Room_" + key, marks, error))
        return marks;
    reportf(DiagLevel::Warning, "runs", "%s: %s; kept aside as %s.bad, deaths counted afresh\n", path.c_str(),
            error.c_str(), path.c_str());
    if (!link && fs::is_regular_file(fs::symlink_status(path, ec))) fs::rename(path, path + ".bad", ec);
    return {};
}

bool flushDeathLogs(Game& g) { return deathLogs(g).writer.flush(); }

}  // namespace bh
