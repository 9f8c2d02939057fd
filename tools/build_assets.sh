#!/bin/sh
# Regenerate every asset of assets/ from the sources in tools/.
# Usage: tools/build_assets.sh
# Needs Debian's python3-pil, python3-numpy, vorbis-tools, sox, espeak-ng and
# (for the font) fonts-pc:
#   apt-get install python3-pil python3-numpy vorbis-tools sox espeak-ng fonts-pc
set -eu
here=$(cd "$(dirname "$0")" && pwd)
assets=$here/../assets
py=/usr/bin/python3

echo "== images"
$py "$here/art/build_images.py" "$assets"
$py "$here/art/app_icon.py" "$here/../packaging/icons"

echo "== fonts"
font=/usr/share/fonts/pc/Px_IBM_VGA8.ttf
if [ -f "$font" ]; then
    cp "$font" "$assets/fonts/Px_IBM_VGA8.ttf"
    cp /usr/share/doc/fonts-pc/copyright "$assets/fonts/Px_IBM_VGA8.LICENSE.txt"
else
    echo "fonts-pc not installed: keeping the committed font"
fi

echo "== sound effects"
$py "$here/sfx/render_sfx.py" "$assets"

echo "== commentator"
"$here/sfx/render_voice.sh" "$assets"

echo "== music"
$py "$here/music/render_music.py" "$assets"

echo "== manifest"
$py "$here/audio_manifest.py" "$assets"

echo "== contact sheet"
$py "$here/contact_sheet.py" "$here/../build/contact_sheet.png"
