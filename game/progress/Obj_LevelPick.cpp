#include "game/progress/Obj_LevelPick.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/diagnostics.h"
#include "game/base/globals.h"
#include "game/base/save_file.h"
#include "game/progress/kept_run.h"
#include "game/progress/watch.h"
#include "game/ui/menu_button.h"
#include "game/ui/menu_navigation.h"

namespace bh {

BH_ROOT_KIND(Obj_LevelPick, "Spr_BaseLvlSelector_C1", -20, false);

namespace {

constexpr int kSetUpTimer = 0;
constexpr int kChapters = 8, kLevelsPerChapter = 10;
constexpr int kChaptersWithArt = 4;
constexpr int kOpenFrame = 0, kLockedFrame = 1;
constexpr double kLongestTimeShown = 999 * 60 + 59;  // "999m:59s"
constexpr double kMostDeathsShown = 999999999;
constexpr const char* kNoRecordText = "???";

// Where the records sit on the button, from its position.
constexpr double kMedalDx = -51, kMedalDy = -75;
constexpr double kDeathsDx = 14, kDeathsDy = 94;
constexpr double kTimeDx = 14, kTimeDy = 64;
constexpr double kNumberDx = 30, kNumberDy = -20;

// Pads only; longer numbers pass whole: 7 gives "07", 999 gives "999".
std::string twoDigits(long long n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<LevelKeyParts> parseLevelKey(const std::string& key) {
    // "C" chapter "_Lvl" level: seven or eight characters.
    if (key.size() < 7 || key.size() > 8 || key[0] != 'C' || key.compare(2, 4, "_Lvl") != 0)
        return std::nullopt;
    // Refusing a leading zero rejects level 0 and leaves each level one spelling: "C1_Lvl5"
    // passes, "C1_Lvl05" does not. With at most two digits left, std::stoi below cannot throw.
    if (!isDigit(key[1]) || !std::all_of(key.begin() + 6, key.end(), isDigit) || key[6] == '0')
        return std::nullopt;
    LevelKeyParts parts{key[1] - '0', std::stoi(key.substr(6))};
    if (parts.chapter < 1 || parts.chapter > kChapters || parts.level > kLevelsPerChapter)
        return std::nullopt;
    return parts;
}

// Steps back across chapters: (3, 1) gives the key of chapter 2, level 10. Empty means nothing
// comes before, which setUpFromKey() takes as open.
std::string previousLevelKey(int chapter, int level) {
    if (level > 1) return levelKey(chapter, level - 1);
    if (chapter > 1) return levelKey(chapter - 1, kLevelsPerChapter);
    return "";
}

std::string levelSelectTimeText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) return kNoRecordText;
    const long long whole = std::llround(std::min(seconds, kLongestTimeShown));
    if (whole < 60) return twoDigits(whole) + "s";
    return twoDigits(whole / 60) + "m:" + twoDigits(whole % 60) + "s";
}

std::string levelSelectDeathsText(double deaths) {
    if (!std::isfinite(deaths) || deaths < 0) return kNoRecordText;
    return std::to_string(std::llround(std::min(deaths, kMostDeathsShown)));
}

// Any other text, "No_Medal" included, gets frame 3.
int medalFrame(const std::string& medal) {
    if (medal == "Gold") return 0;
    if (medal == "Silver") return 1;
    if (medal == "Copper") return 2;
    return 3;
}

void Obj_LevelPick::onCreate() {
    animSpeed = 0;
    frame = kLockedFrame;
    setTimer(kSetUpTimer, 1);  // after the room's settings gave `ThisLvl`
}

void Obj_LevelPick::onTimer(int slot) {
    if (slot == kSetUpTimer) setUpFromKey();
}

void Obj_LevelPick::setUpFromKey() {
    setUp = true;
    std::optional<LevelKeyParts> key = parseLevelKey(ThisLvl);
    if (!key) {
        reportf(DiagLevel::Warning, "progress",
                "Obj_LevelPick %d in %s: '%s' is no level key (C<chapter>_Lvl<level>); it stays locked\n", id,
                game().room().name.c_str(), ThisLvl.c_str());
        return;
    }
    chapter = key->chapter;
    levelText = ThisLvl.substr(6);
    setSprite("Spr_BaseLvlSelector_C" + std::to_string(std::min(chapter, kChaptersWithArt)));
    const std::string previous = previousLevelKey(key->chapter, key->level);
    if (previous.empty()) {
        previousCompleted = true;
    } else {
        SaveAccess save(game());
        previousCompleted = save.readReal("Completed", previous, 0) == 1;
    }
    frame = previousCompleted ? kOpenFrame : kLockedFrame;
    if (previousCompleted) {
        SaveAccess save(game());
        const bool completed = save.readReal("Completed", ThisLvl, 0) == 1;
        save.close();
        // Only a run that can be played gets the eye.
        KeptRun run;
        std::string error;
        if (completed && keptRunExists(game(), ThisLvl)) {
            if (readKeptRun(game(), ThisLvl, run, error) == RunRead::Ok) {
                canWatch = true;
                watchOutOfDate = run.build != gameBuild();
            } else {
                reportf(DiagLevel::Warning, "runs", "Obj_LevelPick %s: %s\n", ThisLvl.c_str(), error.c_str());
            }
        }
    }
}

Box Obj_LevelPick::eyeBox() const {
    const double cx = x + kWatchEyeDx, cy = y + kWatchEyeDy;
    return Box{cx - kWatchEyeW / 2, cy - kWatchEyeH / 2, cx + kWatchEyeW / 2, cy + kWatchEyeH / 2};
}

void Obj_LevelPick::onUpdate() {
    if (setUp && previousCompleted && releasedOver(*this)) start();
    const Input& in = input();
    if (canWatch && in.mouseReleased(MouseButton::Left) && globals(game()).CanTouch == 1 &&
        eyeBox().contains(in.mouseX(), in.mouseY())) {
        std::string error;
        if (!startWatch(game(), ThisLvl, error)) {
            reportf(DiagLevel::Warning, "runs", "Obj_LevelPick %s: %s\n", ThisLvl.c_str(), error.c_str());
            canWatch = false;
        }
    }
}

// The campaign's first level always begins with the story intro, when this
// build has it.
void Obj_LevelPick::start() {
    if (ThisLvl == "C1_Lvl1") {
        if (roomExists(game(), kStoryIntroRoom)) {
            game().gotoRoom(kStoryIntroRoom);
            return;
        }
        reportf(DiagLevel::Warning, "progress",
                "Obj_LevelPick: no story intro room %s; straight into the level\n", kStoryIntroRoom);
    }
    // For example, "C2_Lvl3" leads to "Room_C2_Lvl3".
    gotoExistingRoom(game(), "Room_" + ThisLvl, "Obj_LevelPick " + ThisLvl);
}

void Obj_LevelPick::onDraw(Draw& d) {
    d.self(*this);
    if (setUp && previousCompleted) drawRecords(d);
    if (canWatch) d.sprite("Spr_WatchEye", watchOutOfDate ? 1 : 0, x + kWatchEyeDx, y + kWatchEyeDy);
    if (levelText.empty()) return;
    d.setFont("Font_LevelSelectorNumbs");
    d.setColor(kWhite);
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(x + kNumberDx, y + kNumberDy, levelText);
}

void Obj_LevelPick::drawRecords(Draw& d) {
    SaveAccess save(game());
    const double time = save.readReal("Best_Time", ThisLvl, -1);
    const double deaths = save.readReal("Best_Deaths", ThisLvl, -1);
    const std::string medal = save.readString("Medals", ThisLvl, "No_Medal");
    save.close();
    d.sprite("Spr_Medalla", medalFrame(medal), x + kMedalDx, y + kMedalDy);
    d.setFont("Font_LevelSelectScores");
    d.setColor(kBlack);
    d.setAlpha(1);
    d.setAlign(HAlign::Center, VAlign::Middle);
    d.text(x + kDeathsDx, y + kDeathsDy, levelSelectDeathsText(deaths));
    d.text(x + kTimeDx, y + kTimeDy, levelSelectTimeText(time));
}

void Obj_LevelPick::fields(FieldList& f) {
    f.add("ThisLvl", ThisLvl);
    f.add("chapter", chapter);
    f.add("levelText", levelText);
    f.add("previousCompleted", previousCompleted);
    f.add("setUp", setUp);
    f.add("canWatch", canWatch);
    f.add("watchOutOfDate", watchOutOfDate);
}

}  // namespace bh
