// A picture placed in a menu room (the game's logo, a panel behind a
// text): the image named by its creation setting `image`.
#pragma once

#include <string>

#include "engine/game.h"

namespace bh {

class Obj_MenuPicture : public Entity {
public:
    std::string image;

    void onDraw(Draw& d) override;
    void fields(FieldList& f) override;

private:
    std::string shown;  // the image name `sprite` was set from
};

}  // namespace bh
