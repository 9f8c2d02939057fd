#include "game/shell/Obj_MenuPicture.h"

namespace bh {

BH_ROOT_KIND(Obj_MenuPicture, "", 10, false);

// The image is looked up once its name is known (after the room's settings).
void Obj_MenuPicture::onDraw(Draw& d) {
    if (image.empty()) return;
    if (shown != image) {
        setSprite(image);
        shown = image;
    }
    d.self(*this);
}

void Obj_MenuPicture::fields(FieldList& f) { f.add("image", image); }

}  // namespace bh
