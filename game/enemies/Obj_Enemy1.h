// The patroller: walks 160 pixels left and 160 back, through everything,
// for ever. It cannot be killed and kills the player it touches.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_Enemy1 : public Entity {
public:
    static constexpr double kStep = 2;

    double EndX = 160;        // leg length
    double Displacement = 0;  // distance covered on this leg
    std::string Move = "L";   // "L" or "R"

    void onCreate() override;
    void onUpdate() override;
    void fields(FieldList& f) override {
        f.add("EndX", EndX);
        f.add("Displacement", Displacement);
        f.add("Move", Move);
    }

private:
    void walk(const char* leg, double sign, const char* next);
};

}  // namespace bh
