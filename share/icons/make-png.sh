#!/usr/bin/env bash
# Renders the application icon tq6105.svg into the PNG sizes the program and the
# desktop install use. Needs ImageMagick. Run it again after changing the drawing.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
for s in 16 32 48 64 128 256; do
  convert -background none -density $((s * 96 / 64)) tq6105.svg -resize "${s}x${s}" "png32:tq6105-$s.png"
done
# The Windows icon (in the program's resource) and the macOS one (in its bundle), from
# the PNGs: icoutils and icnsutils.
icotool -c -o tq6105.ico tq6105-16.png tq6105-32.png tq6105-48.png tq6105-64.png -r tq6105-256.png
png2icns tq6105.icns tq6105-16.png tq6105-32.png tq6105-48.png tq6105-128.png tq6105-256.png >/dev/null
