#!/usr/bin/env bash
# Installs the built game into a scratch folder (install: cmake --install;
# deb: the .deb CPack makes, unpacked with dpkg-deb -x) and runs it headless
# from another working directory, in a room only the installed data holds,
# so it passes only when the binary reads its own tree. Checks the desktop
# entry, the icons and the metainfo too.
# Usage: tools/ci/install_check.sh BUILD_DIR install|deb
set -euo pipefail
build=$(cd "$1" && pwd)
mode=${2:-install}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/brinkhop-install-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if [ "$mode" = deb ]; then
  (cd "$scratch" && cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" >/dev/null)
  debs=("$scratch"/pkg/*.deb)
  [ -f "${debs[0]}" ] || { echo "no .deb made" >&2; exit 1; }
  dpkg-deb -x "${debs[0]}" "$scratch/root"
  dpkg-deb -f "${debs[0]}" Package Depends
  root=$scratch/root/usr
else
  cmake --install "$build" --prefix "$scratch/root" >/dev/null
  root=$scratch/root
fi

id=com.qovstudio.Brinkhop
for f in bin/brinkhop share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/icons/hicolor/256x256/apps/$id.png share/brinkhop/rooms/order.txt; do
  [ -e "$root/$f" ] || { echo "missing in the installed tree: $f" >&2; exit 1; }
done
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$root/share/metainfo/$id.metainfo.xml" >/dev/null
fi

data=$root/share/brinkhop
cp "$data/rooms/Room_Settings.json" "$data/rooms/Room_OnlyInstalled.json"
cd "$scratch"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy BRINKHOP_STEAM=off \
  "$root/bin/brinkhop" --headless --frames 60 --save-dir "$scratch/save" --room Room_OnlyInstalled
echo "the $mode tree runs"
