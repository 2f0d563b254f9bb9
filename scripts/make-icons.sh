#!/usr/bin/env bash
# Renders data/icons/zelpa.svg (the desk's icon picture) into the PNG sizes of the hicolor
# icon theme, data/icons/<size>/zelpa.png. Run after changing the SVG; needs rsvg-convert
# (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/icons"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "$size"
  rsvg-convert -w "$size" -h "$size" zelpa.svg -o "$size/zelpa.png"
done
