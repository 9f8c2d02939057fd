#include "game/base/pushable.h"

namespace bh {

namespace {
const KindId* pushable = nullptr;
}  // namespace

PushableRegistrar::PushableRegistrar(const KindId* kind) { pushable = kind; }

KindId pushableKind() { return pushable ? *pushable : kNoKind; }

}  // namespace bh
