#!/usr/bin/env bash
# CPU share of the course in its window on real screens, each brought there by its script in
# bench/window/ (the driver's window mode, against the platform stand-in), then left to run by
# itself while its process's CPU time is measured; on a virtual display without sound hardware.
# Each script's "# goal: N" line gives its goal in percent of one core, "# seconds: N" the time
# measured (10), "# video: FILE" a test clip installed as its page's video.
#   bench/window_cpu.sh BIN_DIR CLIPS_DIR   (the folder of window_figures, platform-fake and the
#                                            movies; the video component's test clips)
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 BIN_DIR CLIPS_DIR" >&2; exit 2; }
bin="$(cd "$1" && pwd)"
clips="$(cd "$2" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

. "$here/virtual_display.sh"
start_virtual_display "$work" window_cpu
export SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$work/data"

for script in "$here"/window/*.script; do
  name="$(basename "$script" .script)"
  goal="$(sed -n 's/^# goal: //p' "$script")"
  seconds="$(sed -n 's/^# seconds: //p' "$script")"
  clip="$(sed -n 's/^# video: //p' "$script")"
  if [ -n "$clip" ]; then
    run=("$here/../pages/video/tests/con_video.sh" "$bin/window_figures" "$bin/platform-fake" "$clips" "$script")
  else
    run=("$here/../tools/course-driver/with-platform.sh" "$bin/window_figures" "$bin/platform-fake" "$script")
  fi
  # The stand-in's request log and the video page's folder go to the scratch folder.
  line="$(cd "$work" && SCREEN_NAME="$name" WINDOW_SECONDS="${seconds:-10}" "${run[@]}" 2>"$work/err" |
    grep ' cpu_percent=')" || { echo "window_cpu: $name did not reach its screen" >&2; cat "$work/err" >&2; exit 1; }
  read -r load _ </proc/loadavg
  awk -v line="$line" -v goal="$goal" -v load="$load" 'BEGIN {
    split(line, f, " "); sub("cpu_percent=", "", f[2]); sub("seconds=", "", f[3]); sub("frames=", "", f[4])
    printf "window %-14s %5.1f%% of one core over %s s, %s frames (goal at most %s%%; load %s)\n",
           f[1], f[2], f[3], f[4], goal, load
  }'
done
