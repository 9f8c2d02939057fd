// What every menu button shares: it acts when the left mouse button (or a
// touch) is released over it, and not while a fade overlay blocks input.
#pragma once

#include "engine/game.h"

namespace bh {

// True when the left button (or a touch) was released this frame over
// `button`'s collision box and no overlay blocks input.
bool releasedOver(const Entity& button);

// A button whose kind has a parent kind derives from the parent's class
// through `Parent` (the shop's arrows are shop character pieces); the others
// from Entity.
template <class Parent = Entity> class MenuButtonOf : public Parent {
public:
    void onUpdate() override {
        if (releasedOver(*this) && acceptsClick()) onClick();
    }

protected:
    // The button's action; runs in the update phase of the release.
    virtual void onClick() = 0;
    // Whether a click is taken at all (a locked button ignores it).
    virtual bool acceptsClick() const { return true; }
};

using MenuButton = MenuButtonOf<>;

}  // namespace bh
