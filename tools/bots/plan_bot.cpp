// Plays a level from a plan and writes the run as the level's replay.
//
//   plan_bot PLAN OUT.input
//
// A plan is a level designer's description of a clean run, one step a line
// ("#" comments), read top to bottom. Actions take no time:
//   room NAME        the level to play (first line)
//   right | left | stop   hold D, hold A, or neither
//   jump N           press Space now and let go N frames later
//   hold | let       press Space / let go of it
// Waits hold the plan until the player is where they say:
//   wait N           N frames
//   x> N, x< N, y> N, y< N   the player's position passes N
//   ground | air | wall | fall   on the ground, off it, touching a wall, falling
//   land             off the ground (now or later), then on it again
//   saw< N           a saw is ahead of the player, nearer than N pixels across
//   saw> N           no saw is ahead nearer than N pixels across (one went by)
//   ahead KIND N     an entity of KIND is ahead of the player, nearer than N
//                    pixels across (a walker coming, a walker to catch up)
//   beat P K         the frame number, counted from the level's start, is K
//                    past a multiple of P (shooters fire on a beat)
// The bot plays the level headless exactly as the runner does (seed 1, the
// game's own set-up, input between frames) and keeps what it pressed as an
// input script. A death, or a wait that never ends, stops it with the step
// and the place, so the plan or the level can be mended.
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/oPlayer.h"
#include "game/progress/level_completion.h"
#include "game/base/save_file.h"
#include "tools/bots/robot_run.h"

using namespace bh;

namespace {

constexpr int kFps = 60;
constexpr long long kLongestWait = 900;  // frames; a wait this long means the plan is lost
constexpr double kNoGoldPaceSeconds = 60;  // the pace goal of a level without a gold time

struct Step {
    std::string verb;
    double value = 0, phase = 0;
    std::string kind;
    int line = 0;
};

bool readPlan(const std::string& file, std::string& room, std::vector<Step>& steps) {
    std::ifstream in(file);
    if (!in) return std::fprintf(stderr, "plan_bot: cannot read %s\n", file.c_str()), false;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::istringstream words(text.substr(0, text.find('#')));
        Step s;
        s.line = number;
        if (!(words >> s.verb)) continue;
        if (s.verb == "room") {
            words >> room;
            continue;
        }
        static const char* const withNumber[] = {"jump", "wait", "x>", "x<", "y>", "y<", "saw<", "saw>"};
        static const char* const bare[] = {"right",  "left", "stop", "hold", "let",
                                           "ground", "air",  "wall", "fall", "land"};
        bool known = false;
        for (const char* v : withNumber)
            if (s.verb == v) {
                known = true;
                if (!(words >> s.value))
                    return std::fprintf(stderr, "%s:%d: %s needs a number\n", file.c_str(), number, v), false;
            }
        for (const char* v : bare) known = known || s.verb == v;
        if (s.verb == "ahead") {
            known = true;
            if (!(words >> s.kind >> s.value) || Kinds::registry().find(s.kind) == kNoKind)
                return std::fprintf(stderr, "%s:%d: ahead needs a kind and a distance\n", file.c_str(),
                                    number),
                       false;
        }
        if (s.verb == "beat") {
            known = true;
            if (!(words >> s.value >> s.phase) || s.value < 1)
                return std::fprintf(stderr, "%s:%d: beat needs a period and a phase\n", file.c_str(), number),
                       false;
        }
        if (!known)
            return std::fprintf(stderr, "%s:%d: unknown step '%s'\n", file.c_str(), number, s.verb.c_str()),
                   false;
        steps.push_back(s);
    }
    if (room.empty()) return std::fprintf(stderr, "plan_bot: %s names no room\n", file.c_str()), false;
    return true;
}

class Plan {
public:
    Plan(Game& game, const std::vector<Step>& steps, RobotKeys& hands, bool verbose)
        : game_(game), steps_(steps), hands_(hands), verbose_(verbose) {}

    // Runs the plan's actions up to the next wait that still holds. False
    // when a wait has run too long.
    bool advance(long long f, const oPlayer* p) {
        if (letGoAt_ == f) hands_.set(f, key::Space, false);
        while (pc_ < steps_.size()) {
            const Step& s = steps_[pc_];
            if (act(f, s)) {
                if (verbose_ && p)
                    std::printf("  frame %lld, line %d %s: at %.0f,%.0f h %.1f v %.1f\n", f, s.line,
                                s.verb.c_str(), double(p->x), double(p->y), p->h, p->v);
                ++pc_;
                continue;
            }
            if (waitStarted_ < 0) waitStarted_ = f, wasInAir_ = false;
            if (p && !p->onGround) wasInAir_ = true;
            if (f - waitStarted_ > kLongestWait) return false;
            if (!p || !done(f, s, *p)) return true;
            ++pc_;
            waitStarted_ = -1;
        }
        return true;
    }
    const Step* current() const { return pc_ < steps_.size() ? &steps_[pc_] : nullptr; }

private:
    bool act(long long f, const Step& s) {
        const std::string& v = s.verb;
        if (v == "right" || v == "left" || v == "stop") {
            hands_.set(f, key::A, v == "left");
            hands_.set(f, key::D, v == "right");
        } else if (v == "jump") {
            if (hands_.held(key::Space)) hands_.set(f, key::Space, false);
            hands_.set(f, key::Space, true);
            letGoAt_ = f + (long long)s.value;
        } else if (v == "hold") {
            hands_.set(f, key::Space, true);
            letGoAt_ = -1;
        } else if (v == "let") {
            hands_.set(f, key::Space, false);
        } else {
            return false;
        }
        return true;
    }
    bool done(long long f, const Step& s, const oPlayer& p) const {
        const std::string& v = s.verb;
        if (v == "wait") return f - waitStarted_ >= (long long)s.value;
        if (v == "x>") return p.x > s.value;
        if (v == "x<") return p.x < s.value;
        if (v == "y>") return p.y > s.value;
        if (v == "y<") return p.y < s.value;
        if (v == "ground") return p.onGround && p.v >= 0;
        if (v == "air") return !p.onGround;
        if (v == "wall") return p.cLeft || p.cRight;
        if (v == "fall") return p.v > 0;
        if (v == "land") return wasInAir_ && p.onGround && p.v >= 0;
        if (v == "beat") return f % (long long)s.value == (long long)s.phase;
        if (v == "saw<") return sawAhead(p) < s.value;
        if (v == "ahead") return nearestAhead(p, s.kind) < s.value;
        if (v == "saw>") return sawAhead(p) > s.value;
        return true;
    }
    // How far across the nearest saw ahead of the player is (in the way it
    // faces: ahead means to the right), within two screens.
    double sawAhead(const oPlayer& p) const { return nearestAhead(p, "Obj_Sierra"); }
    double nearestAhead(const oPlayer& p, const std::string& kind) const {
        double nearest = 1e9;
        for (Entity* e : game_.all(Kinds::registry().find(kind), true)) {
            double dx = e->x - p.x;
            if (dx > -8 && dx < nearest && std::fabs(e->y - p.y) < 200) nearest = dx;
        }
        return nearest;
    }
    Game& game_;
    const std::vector<Step>& steps_;
    RobotKeys& hands_;
    bool verbose_;
    size_t pc_ = 0;
    long long waitStarted_ = -1, letGoAt_ = -1;
    bool wasInAir_ = false;
};

// What was pressed up to a failure, for looking at the run (--input).
void keepFailedRun(const char* out, const RobotKeys& hands) {
    std::ofstream file(std::string(out) + ".failed");
    for (const std::string& line : hands.lines()) file << line << "\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: plan_bot PLAN OUT.input\n");
        return 2;
    }
    std::string room;
    std::vector<Step> steps;
    if (!readPlan(argv[1], room, steps)) return 2;
    const std::string key = levelKeyOfRoom(room);
    const double gold = GoldTime(key);

    RobotRun run(room);
    if (!run.start()) return 2;
    Game& game = run.game();
    const bool verbose = getenv("BOT_VERBOSE") != nullptr;
    Plan plan(game, steps, run.keys(), verbose);
    // A level without a gold time earns no medal; its run must keep to our
    // pace goal for it instead.
    const double goal = gold > 0 ? gold : kNoGoldPaceSeconds;
    const long long limit = (long long)(goal * kFps) + 300;
    auto follow = [&](long long f) {
        const oPlayer* p = game.first<oPlayer>();
        if (verbose && p && getenv("BOT_EVERY_FRAME"))
            std::printf("  frame %lld: %.0f,%.0f h %.1f v %.1f%s\n", f, double(p->x), double(p->y), p->h,
                        p->v, p->onGround ? " ground" : "");
        if (plan.advance(f, p)) return true;
        const Step* s = plan.current();
        std::fprintf(stderr, "plan_bot: line %d (%s) waited too long; the player is at %.0f,%.0f\n",
                     s ? s->line : 0, s ? s->verb.c_str() : "", run.lastX(), run.lastY());
        return false;
    };
    auto alive = [&](long long f) {
        if (!run.hadPlayer() || game.first<oPlayer>() || game.room().name != room ||
            game.exists(Kinds::registry().find("Obj_SplashEffectOut")))
            return true;
        const Step* s = plan.current();
        std::fprintf(stderr, "plan_bot: died at frame %lld at %.0f,%.0f (plan line %d)\n", f, run.lastX(),
                     run.lastY(), s ? s->line : 0);
        return false;
    };
    const RobotRun::End end = run.play(limit, follow, alive);
    if (end != RobotRun::End::LeftTheRoom) {
        if (end == RobotRun::End::TimeUp)
            std::fprintf(stderr,
                         "plan_bot: the run ended without reaching the door (player last at %.0f,%.0f)\n",
                         run.lastX(), run.lastY());
        keepFailedRun(argv[2], run.keys());
        return 1;
    }
    SaveFile saves(run.saveDir());
    double seconds = 0;
    {
        SaveAccess save(saves);
        seconds = save.readReal("Best_Time", key, -1);
    }
    std::printf("%s: the door in %.2f s (gold %.0f s)\n", room.c_str(), seconds, gold);
    std::ostringstream header;
    header << room << ": the door in " << seconds << " s without a death (made by tools/bots/plan_bot from "
           << "tools/bots/plans/" << room << ".plan; run with --seed 1 --room " << room << ")";
    writeReplay(argv[2], header.str(), run.keys().lines());
    return seconds <= goal ? 0 : 3;
}
