#include "game/progress/level_completion.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/diagnostics.h"
#include "game/base/globals.h"
#include "game/base/level_identity.h"
#include "game/base/save_file.h"
#include "game/core/Obj_Controller.h"
#include "game/mechanics/Obj_Door.h"
#include "game/progress/kept_run.h"
#include "game/progress/watch.h"

namespace bh {

BH_LEVEL_COMPLETION([](Game& g) { RecordLevelCompletion(g); });

namespace {

constexpr double kNoBest = -1;
constexpr double kSilverFactor = 1.2, kCopperFactor = 1.5;
// The clock adds 1/60 a frame and gathers rounding noise (540 frames make
// 9.000000000000027 s); a millionth of a second is far below one frame.
constexpr double kTimeResolution = 1e6;

// Gold times in seconds, chapter by chapter, levels 1 to 10.
constexpr double kGoldTimes[3][10] = {
    {9, 11, 11, 10, 18, 23, 20, 23, 25, 78},
    {34, 48, 62, 35, 32, 50, 30, 32, 43, 170},
    {39, 42, 35, 58, 70, 70, 41, 54, 50, 1},
};

const std::map<std::string, double>& goldTable() {
    static const std::map<std::string, double> table = [] {
        std::map<std::string, double> t;
        for (int chapter = 1; chapter <= 3; ++chapter)
            for (int level = 1; level <= 10; ++level)
                t[levelKey(chapter, level)] = kGoldTimes[chapter - 1][level - 1];
        return t;
    }();
    return table;
}

// The save file is outside input: a record that no run can have set (zero
// or below) counts as none, so a damaged value neither blocks new records
// nor hands out a medal.
bool isTimeRecord(double seconds) { return seconds > 0; }
bool isDeathsRecord(double deaths) { return deaths >= 0; }

}  // namespace

std::string levelKeyOfRoom(const std::string& roomName) {
    constexpr size_t kPrefix = 5;  // "Room_"
    return roomName.size() > kPrefix ? roomName.substr(kPrefix) : "";
}

double GoldTime(const std::string& key) {
    auto it = goldTable().find(key);
    return it == goldTable().end() ? 0 : it->second;
}

double roundedSeconds(double seconds) { return std::round(seconds * kTimeResolution) / kTimeResolution; }

// A level without a gold time never earns a medal. The bounds are rounded
// as the level time is, so a time of exactly 1.2 or 1.5 gold times (1.2 * 9
// is 10.799999999999999 in floating point) lands on the bound, not above it.
std::string medalFor(double best, double gold) {
    if (gold <= 0 || !isTimeRecord(best)) return "";
    if (best <= roundedSeconds(gold)) return "Gold";
    if (best <= roundedSeconds(kSilverFactor * gold)) return "Silver";
    if (best <= roundedSeconds(kCopperFactor * gold)) return "Copper";
    return "";
}

double levelSeconds(const Obj_Controller& c) {
    return roundedSeconds(c.seconds + c.minutes * 60.0 + c.hours * 3600.0);
}

void Scr_HighScore_Time(Game& g, const std::string& key, double levelTime) {
    SaveAccess save(g);
    Scr_HighScore_Time(save, key, levelTime);
}

void Scr_HighScore_Time(SaveAccess& save, const std::string& key, double levelTime) {
    double best = save.readReal("Best_Time", key, kNoBest);
    if (!isTimeRecord(best) || levelTime < best) save.write("Best_Time", key, levelTime);
}

void Scr_HighScore_Deaths(Game& g, const std::string& key, double deaths) {
    SaveAccess save(g);
    Scr_HighScore_Deaths(save, key, deaths);
}

void Scr_HighScore_Deaths(SaveAccess& save, const std::string& key, double deaths) {
    double fewest = save.readReal("Best_Deaths", key, kNoBest);
    if (!isDeathsRecord(fewest) || deaths < fewest) save.write("Best_Deaths", key, deaths);
}

// Rates the best time ever, which the time step has just updated, so a
// medal never falls.
void Scr_MedalEvalutionSystem(Game& g, const std::string& key, double goldTime) {
    SaveAccess save(g);
    Scr_MedalEvalutionSystem(save, key, goldTime);
}

void Scr_MedalEvalutionSystem(SaveAccess& save, const std::string& key, double goldTime) {
    std::string medal = medalFor(save.readReal("Best_Time", key, kNoBest), goldTime);
    if (!medal.empty()) save.write("Medals", key, medal);
}

bool RecordLevelCompletion(Game& g) {
    const std::string& room = g.room().name;
    std::vector<Entity*> controllers = g.all(kindOf<Obj_Controller>(), true);
    if (controllers.empty()) {
        reportf(DiagLevel::Warning, "progress",
                "level completion: room %s has no level controller; nothing recorded\n", room.c_str());
        return false;
    }
    // Records under a level's key come only from the game's own rooms: a
    // room file from elsewhere, whatever its name or properties, plays but
    // records nothing.
    if (g.room().fromOutside) {
        reportf(DiagLevel::Warning, "progress",
                "level completion: room %s is not one of the game's rooms; nothing recorded\n", room.c_str());
        return false;
    }
    const double levelTime = levelSeconds(*static_cast<Obj_Controller*>(controllers.front()));
    // A kept run played back records nothing.
    if (watching(g)) {
        watchReachedDoor(g, levelTime);
        return false;
    }
    const std::string key = levelKeyOfRoom(room);
    if (key.empty()) {
        reportf(DiagLevel::Warning, "progress",
                "level completion: room %s names no level; nothing recorded\n", room.c_str());
        return false;
    }
    // The platform keeps no texture cache between rooms: nothing to release.
    const double goldTime = levelIdentityOf(g.room(), false).goldTime.value_or(GoldTime(key));
    // One access for every record: each access that writes serialises the
    // whole file once more, on the frame the door is touched.
    SaveAccess save(g);
    const double bestBefore = save.readReal("Best_Time", key, kNoBest);
    Scr_HighScore_Time(save, key, levelTime);
    // A new best time keeps the visit that made it.
    if (!isTimeRecord(bestBefore) || levelTime < bestBefore) keepRunOfVisit(g, key, levelTime);
    Scr_HighScore_Deaths(save, key, globals(g).Deaths);
    Scr_MedalEvalutionSystem(save, key, goldTime);
    save.write("Completed", key, 1);
    return true;
}

}  // namespace bh
