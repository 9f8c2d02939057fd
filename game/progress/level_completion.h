// Finishing a level through its door: the best time and the fewest deaths,
// the medal the best time earns, the completed mark. Records only ever
// improve. A step called on its own opens and closes the save file; the
// completion runs them all within one access.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Controller;
class SaveAccess;

// The level key of a room: its name without "Room_" ("Room_C1_Lvl5" gives
// "C1_Lvl5").
std::string levelKeyOfRoom(const std::string& roomName);

// The time a gold medal asks for, in seconds; 0 for a level without one
// (chapter 4 and every key outside the table).
double GoldTime(const std::string& levelKey);

// "Gold", "Silver" or "Copper" for a best time against a gold time, or ""
// when it earns none.
std::string medalFor(double bestTime, double goldTime);

// The controller's clock in seconds, with its fraction.
double levelSeconds(const Obj_Controller& controller);

// The record steps, each on the level key given, each in an access of its
// own or in the one given.
void Scr_HighScore_Time(Game& g, const std::string& levelKey, double levelTime);
void Scr_HighScore_Time(SaveAccess& save, const std::string& levelKey, double levelTime);
void Scr_HighScore_Deaths(Game& g, const std::string& levelKey, double deaths);
void Scr_HighScore_Deaths(SaveAccess& save, const std::string& levelKey, double deaths);
// The medal is rated against `goldTime`: the room's own gold time when it
// has one, else the table's (GoldTime).
void Scr_MedalEvalutionSystem(Game& g, const std::string& levelKey, double goldTime);
void Scr_MedalEvalutionSystem(SaveAccess& save, const std::string& levelKey, double goldTime);

// Records the running level as finished now: best time and fewest deaths
// from the level controller's clock and `Deaths`, the medal, the completed
// mark. A room without a level controller records nothing; that returns
// false with a diagnostic.
bool RecordLevelCompletion(Game& g);

}  // namespace bh
