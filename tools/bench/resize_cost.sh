#!/bin/bash
# Processor time of a 3 s live resize under openbox, in the program and in the
# X server, on a 1920 x 1080 screen: the window grows from 900 x 680 to
# 1800 x 1040 in 90 steps, 33 ms apart, as a drag of its corner makes it do.
#   tools/bench/resize_cost.sh [path/to/Mornelle] [runs]
set -euo pipefail
program=${1:-build/default/Mornelle/Mornelle}
runs=${2:-5}
for tool in Xvfb openbox xdotool wmctrl; do
    command -v "$tool" >/dev/null || { echo "needs $tool (apt-get install xvfb openbox xdotool wmctrl)" >&2; exit 2; }
done
ticks=$(getconf CLK_TCK)
cpu() { awk -v t="$ticks" '{ printf "%.3f", ($14 + $15) / t }' "/proc/$1/stat"; }

display=:$((40 + RANDOM % 50))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 1
openbox >/dev/null 2>&1 &
wm=$!
home=$(mktemp -d)
# FOLLOW=0 measures the board that keeps its cards at their own size.
if [ "${FOLLOW:-1}" = 0 ]; then
    mkdir -p "$home/.config/Mornelle"
    printf '[Setting]\nCardsFollowWindow=0\n' >"$home/.config/Mornelle/Mornelle.conf"
fi
trap 'kill $wm $xvfb 2>/dev/null || true; rm -rf "$home"' EXIT

for run in $(seq 0 "$runs"); do
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" "$program" >/dev/null 2>&1 &
    pid=$!
    sleep 3 # the splash has gone, the main window is up
    window=$(wmctrl -lp | awk -v p=$pid '$3 == p && /Mornelle - 1.1.30/ { print $1 }' | tail -1)
    [ -n "$window" ] || { echo "run $run: no window" >&2; kill $pid; continue; }
    wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
    xdotool windowmove --sync "$window" 0 0
    xdotool windowsize --sync "$window" 900 680
    sleep 1
    before=$(cpu $pid); xbefore=$(cpu $xvfb)
    for step in $(seq 1 90); do
        xdotool windowsize "$window" $((900 + step * 10)) $((680 + step * 4))
        sleep 0.0333
    done
    sleep 0.5
    kill -0 $pid 2>/dev/null || { echo "run $run: the program ended during the drag" >&2; exit 1; }
    after=$(cpu $pid); xafter=$(cpu $xvfb)
    eval "$(xdotool getwindowgeometry --shell "$window")"
    if [ "$run" -gt 0 ]; then # the first run warms up
        echo "run $run: program $(echo "$after - $before" | bc) s, X server $(echo "$xafter - $xbefore" | bc) s, window now ${WIDTH}x${HEIGHT}"
    fi
    kill $pid; wait $pid 2>/dev/null || true
done
