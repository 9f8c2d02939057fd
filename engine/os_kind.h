// The kind of operating system the game runs on. It switches features on and
// off: Steam, Google Play, Facebook, full screen, shadows, on-screen keys.
#pragma once

namespace bh {

enum class OsKind { Desktop, Android };

}  // namespace bh
