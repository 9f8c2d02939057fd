// A level button of a level-select room. Its level key `ThisLvl` comes from
// the room's creation settings, so it sets itself up one frame after it is
// made. It shows the level's number; an open level also shows its medal,
// best time and fewest deaths from the save file. A click on an open level
// starts it (the first level of the campaign through the story intro).
#pragma once

#include <optional>
#include <string>

#include "engine/game.h"

namespace bh {

inline constexpr const char* kStoryIntroRoom = "Room_Story1_Chapter1TheVoidPart1";

struct LevelKeyParts {
    int chapter = 0;
    int level = 0;
};

// "C2_Lvl10" gives {2, 10}. Nothing for a text that is not one of the save
// file's level keys (chapters 1 to 8, levels 1 to 10).
std::optional<LevelKeyParts> parseLevelKey(const std::string& key);

// The level before `level` of `chapter` in the campaign: the level before it
// in the chapter, or level 10 of the chapter before. "" for the first level.
std::string previousLevelKey(int chapter, int level);

// A best time as the button shows it: "???" for none (-1), "08s" below a
// minute, "01m:15s" from a minute on. The time is rounded to whole seconds
// before it is split, so it never reads "60s".
std::string levelSelectTimeText(double seconds);

// Fewest deaths as the button shows it: "???" for none (-1), else the number.
std::string levelSelectDeathsText(double deaths);

// The frame of Spr_Medalla for a stored medal: 0 "Gold", 1 "Silver",
// 2 "Copper", 3 for "No_Medal" (and anything else).
int medalFrame(const std::string& medal);

class Obj_LevelPick : public Entity {
public:
    std::string ThisLvl;
    int chapter = 0;
    std::string levelText;           // the level's number as drawn
    bool previousCompleted = false;  // the button is open
    bool setUp = false;
    bool canWatch = false;  // completed, with a kept run: the eye is shown
    bool watchOutOfDate = false;  // the run was kept by another build of the game

    void onCreate() override;
    void onTimer(int slot) override;
    void onUpdate() override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    void setUpFromKey();
    void start();
    void drawRecords(Draw& d);
    Box eyeBox() const;
};

// Where the watch eye sits, from the button's position (beside its right edge).
// Its image Spr_WatchEye is kWatchEyeW by kWatchEyeH, its origin the centre;
// frame 1 marks a run kept by another build.
inline constexpr double kWatchEyeDx = 112, kWatchEyeDy = -80;
inline constexpr double kWatchEyeW = 40, kWatchEyeH = 24;

}  // namespace bh
