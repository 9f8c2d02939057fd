#include "game/mechanics/Obj_Sierra.h"
#include "game/base/PlayerBody.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <vector>

#include "engine/diagnostics.h"
#include "game/base/Obj_SierraCollider.h"
#include "game/fx/Obj_ParticleSierra.h"
#include "game/mechanics/circular_move.h"
#include "game/mechanics/oPushBlock.h"
#include "game/mechanics/placed_settings.h"

namespace bh {

BH_ROOT_KIND(Obj_Sierra, "Spr_Sierra", 0, false);
BH_TOUCHABLE(Obj_Sierra, Saw);

namespace {
constexpr int kSettingsTimer = 0;
constexpr double kSettingsWait = 2;  // frames: the room settings land after create
constexpr double kSpinPerFrame = 60;
constexpr int kSplinters = 14;
constexpr double kTrackWidth = 5;
constexpr Color kArmColour{150, 70, 0};
constexpr Color kRailColour{128, 128, 128};
}  // namespace

void Obj_Sierra::onCreate() {
    CircularMove = 0;
    CheckDraw = 0;
    originX = x;
    originY = y;
    setTimer(kSettingsTimer, kSettingsWait);
    listenCollisions(kindOf<Obj_SierraCollider>());
    listenCollisions(kindOf<oPushBlock>());
}

// A saw the room sets up wrongly says so once and stays a fixed blade.
void Obj_Sierra::onPlaced(const PlacedObject& placed) {
    std::string fault = settingsFault(placed);
    if (fault.empty()) return;
    reportSettingFault(*this, placed, fault + "; it stays a fixed saw");
    Mode = "";
}

// What is wrong with the saw's set-up (empty: nothing): Mode always;
// Direction with "Move"; Speed, p1 and p2 for a slider; Angle and R for a
// blade on an arm.
std::string Obj_Sierra::settingsFault(const PlacedObject& placed) const {
    if (!hasSetting(placed, "Mode")) return "lacks Mode";
    if (Mode.empty()) return "";
    if (Mode != "Move") return "Mode \"" + Mode + "\" is none of \"Move\", \"\"";
    if (!hasSetting(placed, "Direction")) return "\"Move\" lacks Direction";
    const char* const slider[] = {"Speed", "p1", "p2"};
    const char* const arm[] = {"Angle", "R"};
    std::vector<const char*> needed;
    if (Direction == "H" || Direction == "V") needed.assign(std::begin(slider), std::end(slider));
    else if (Direction == "Circle") needed.assign(std::begin(arm), std::end(arm));
    else return "\"Move\" with Direction \"" + Direction + "\": Direction is none of H, V, Circle";
    std::string missing;
    for (const char* name : needed)
        if (!hasSetting(placed, name)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    if (missing.empty()) return "";
    return "\"Move\" with Direction \"" + Direction + "\" lacks " + missing;
}

void Obj_Sierra::onTimer(int slot) {
    // Any Mode other than "Move" leaves the saw fixed, without a warning.
    if (slot == kSettingsTimer && Mode == "Move") start();
}

// Only a saw that really moves draws a rail or an arm.
void Obj_Sierra::start() {
    if (Direction == "H") {
        // The starting side is random: 180 is left and 0 right; for "V", 270 is down and 90 up.
        slide(rng().irange(0, 1) ? 180 : 0);
    } else if (Direction == "V") {
        slide(rng().irange(0, 1) ? 270 : 90);
    } else if (Direction == "Circle") {
        CircularMove = 1;
    } else {
        reportf(DiagLevel::Warning, "mechanics",
                "Obj_Sierra %d: Direction '%s' is none of H, V, Circle; the saw stays put\n", id,
                Direction.c_str());
        return;
    }
    CheckDraw = 1;
}

void Obj_Sierra::slide(double direction) {
    StartDir = direction;
    setDirection(direction);
    setSpeed(Speed);
}

void Obj_Sierra::onBeginUpdate() { imageAngle = std::fmod(imageAngle + kSpinPerFrame, 360.0); }

void Obj_Sierra::onEndUpdate() {
    // The saw still stands on its centre at the first step, so it jumps straight out to radius R,
    // at bearing Angle.
    if (CircularMove == 1) Scr_CircularMove(*this, originX, originY, R, Angle);
}

void Obj_Sierra::onCollision(Entity& other) {
    // Tested before Mode, so a fixed saw breaks on a push block too.
    if (other.isA(kindOf<oPushBlock>())) {
        breakApart();  // the block breaks on the saw in its own handler
        return;
    }
    if (Mode == "Move") bounceOff(other);
}

// Only the part of the motion that leads into the bumper turns round, so a
// saw still overlapping the bumper on the next frame keeps moving away.
void Obj_Sierra::bounceOff(const Entity& bumper) {
    const Box& b = bumper.bbox();
    double towardX = (b.left + b.right) / 2 - x, towardY = (b.top + b.bottom) / 2 - y;
    double h = hspeed(), v = vspeed();
    // A saw at x 100 with h 3 and a bumper centred at 116 gives 3 * 16 > 0, so h becomes -3. At x
    // 97 the product is -3 * 19, so a second contact leaves h alone.
    if (h * towardX > 0) h = -h;
    if (v * towardY > 0) v = -v;
    setHspeed(h);
    setVspeed(v);
}

void Obj_Sierra::breakApart() {
    double bottom = bbox().bottom;
    for (int i = 0; i < kSplinters; ++i) {
        auto* splinter = create<Obj_ParticleSierra>(x + rng().range(-8, 8), bottom);
        // Directions run from 45 to 135 degrees, so the splinters leave upward from the blade's
        // lower edge.
        splinter->setDirection(90 + rng().range(-45, 45));
    }
    destroy();
}

void Obj_Sierra::onDraw(Draw& d) {
    // The track goes first so that the blade covers it.
    if (CheckDraw == 1) drawTrack(d);
    d.self(*this);
}

void Obj_Sierra::drawTrack(Draw& d) const {
    // The draw colour is shared state; it is put back below so that later drawing is not tinted.
    Color before = d.currentColor();
    if (Direction == "Circle") {
        d.setColor(kArmColour);
        d.line(x, y, originX, originY, kTrackWidth);
    } else if (Direction == "V") {
        d.setColor(kRailColour);
        // p1 and p2 only set where the rail is drawn. The saw turns at its bumpers, so the two
        // have to be placed to match.
        d.line(x, p1, x, p2, kTrackWidth);
    } else if (Direction == "H") {
        d.setColor(kRailColour);
        d.line(p1, y, p2, y, kTrackWidth);
    }
    d.setColor(before);
}

void Obj_Sierra::fields(FieldList& f) {
    f.add("Mode", Mode);
    f.add("Direction", Direction);
    f.add("Speed", Speed, setting_range::kSpeed);
    f.add("p1", p1);
    f.add("p2", p2);
    f.add("Angle", Angle, setting_range::kTurn);
    f.add("R", R);
    f.add("originX", originX);
    f.add("originY", originY);
    f.add("CircularMove", CircularMove);
    f.add("CheckDraw", CheckDraw);
    f.add("StartDir", StartDir, setting_range::kAngle);
}

}  // namespace bh
