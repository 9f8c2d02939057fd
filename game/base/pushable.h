// What the player shoves when it walks into it: the push blocks. Their kind
// names itself here where it registers (BH_PUSHABLE), so the player's body,
// which stands below the blocks, finds them by kind id.
#pragma once

#include "engine/kinds.h"

namespace bh {

class Pushable {
public:
    virtual ~Pushable() = default;
    // The player walked into it at this horizontal speed.
    virtual void shove(double h) = 0;
};

// The kind of the push blocks; kNoKind in a game without them.
KindId pushableKind();

struct PushableRegistrar {
    explicit PushableRegistrar(const KindId* kind);
};

}  // namespace bh

#define BH_PUSHABLE(Class) static const ::bh::PushableRegistrar bh_pushable_##Class(&::bh::KindOf<Class>::id)
