// A saw: a spinning blade that is fixed, slides on a rail between bumpers,
// or circles its placed position on an arm. Touching it is a crush death; a
// push block breaks it (and breaks on it).
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Sierra : public Entity {
public:
    // Room settings, read two frames after creation (they land after create).
    std::string Mode;       // "Move" or "" (fixed, also when not given)
    std::string Direction;  // "H", "V" or "Circle", with "Move"
    double Speed = 0;       // sliding speed, "H" and "V"
    double p1 = 0, p2 = 0;  // ends of the drawn rail (x for "H", y for "V")
    double Angle = 0;       // degrees per frame, "Circle"; positive counterclockwise
    double R = 0;           // radius, "Circle"

    double originX = 0, originY = 0;  // the placed position: a circling saw's centre
    double CircularMove = 0;          // 1 once a circling saw has started
    double CheckDraw = 0;             // 1 once a moving saw has started: draw its rail or arm
    double StartDir = 0;              // the direction a sliding saw started in

    void onCreate() override;
    void onPlaced(const PlacedObject& placed) override;
    void onTimer(int slot) override;
    void onBeginUpdate() override;
    void onEndUpdate() override;
    void onCollision(Entity& other) override;
    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    void start();
    std::string settingsFault(const PlacedObject& placed) const;
    void slide(double direction);
    void bounceOff(const Entity& bumper);
    void breakApart();
    void drawTrack(Draw& d) const;
};

}  // namespace bh
