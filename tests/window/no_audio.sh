#!/usr/bin/env bash
# The real window with whatever sound the machine has (none, on most test machines): the error
# sound is asked for (Ctrl+Z with nothing to undo), the program goes on and ends with Alt+x,
# status 0, and nothing on stderr, whether or not an audio device could be opened.
# Usage: no_audio.sh <path to zemokar> <work folder>
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib/window_test.bash
source "$(dirname "${BASH_SOURCE[0]}")/lib/window_test.bash" || exit 1

zemokar=$(realpath -m "${1:?usage: no_audio.sh <zemokar> <work folder>}")
work_root=${2:?usage: no_audio.sh <zemokar> <work folder>}

begin_test "$work_root" no_audio
require_tools Xvfb xdotool xwd convert timeout
[ -x "$zemokar" ] || fail "no program at $zemokar"

start_xvfb 1600x1200x24
# An empty SDL_AUDIODRIVER: SDL tries the machine's own audio drivers, as a user's start does.
SDL_AUDIODRIVER='' open_designer "$zemokar" 319 239
xdotool key space
sleep 0.5
for _ in 1 2 3; do
    xdotool keydown ctrl key z keyup ctrl
    sleep 0.3
done
xdotool key Escape
sleep 0.5
leave_with_alt_x
[ ! -s "$err" ] || fail "zemokar wrote on stderr: $(cat "$err")"
echo "PASS: three error sounds asked for, status 0, nothing on stderr"
