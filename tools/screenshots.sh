#!/usr/bin/env bash
# Remakes the pictures of the README in docs/images/: the system in a real xterm (with sixel
# graphics, so that the histograms are drawn in pixels) on a virtual X display, on a fresh
# home with the sample plots. It types as a person would and waits between the screens.
# Needs xterm, Xvfb, xdotool, ImageMagick and the DejaVu fonts; it is no part of ./check.
#   tools/screenshots.sh            all the pictures
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
qvt_install_packages "${QVT_RUNTIME_PACKAGES[@]}" xterm xvfb xdotool imagemagick fonts-dejavu-core x11-utils
qvt_build -DQVT_TESTS=OFF

images=$QVT_ROOT/docs/images
mkdir -p "$images"
work=$(mktemp -d)
home=$work/home
trap 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; rm -rf "$work"' EXIT
QVT_HOME=$home qvt_prepare_home

# A display of our own: the first free number from 90 on.
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done
export DISPLAY=:$display
Xvfb "$DISPLAY" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

xterm -ti vt340 -xrm 'XTerm*decTerminalID: vt340' -xrm 'XTerm*numColorRegisters: 256' \
  -u8 -fa 'DejaVu Sans Mono' -fs 12 -geometry 80x25+0+0 +sb -bw 0 -bg black -fg grey \
  -title qvt -e env QVT_HOME="$home" QVT_PAUSES=off \
  bash -c "cd '$home/C/QVT' && exec '$QVT_BUILD/qvt-dos'" 2>/dev/null &
window=$(xdotool search --sync --name '^qvt$' | head -1)
xdotool windowfocus --sync "$window"
sleep 3

# Keys as xdotool names them, a little apart, then a pause for the screen to settle.
keys() {
  xdotool key --delay 150 "$@"
  sleep 2
}
shot() {
  import -window "$window" "$images/$1.png"
  echo "docs/images/$1.png"
}

# The consultation of plan 001_1: plot 1 005 0, a beech wood tallied tree by tree.
keys Down Down Down Return s
keys Return
keys Down Down Down Down Return
shot mask
# Masks F2, F3 (the tally) and F4 (the cubed tally), the basal-area histogram, then the
# trees per hectare with the curve of the normal forest.
keys Next Next Next Next
keys Return
sleep 2
shot histogram
# The stand values, then back to the menu.
keys Return
keys Escape
keys Escape
keys Escape
# The elaborations over the whole region: every criterion left empty, to the first summary.
keys Down Down Down Down Down Return s
for _ in $(seq 46); do xdotool key Return; sleep 0.15; done
sleep 4
shot summary
