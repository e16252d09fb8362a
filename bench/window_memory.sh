#!/usr/bin/env bash
# Memory of the course in its window on the unit menu (goal: at most 48 MB) and on a video page
# playing a clip (goal: at most 62 MB), on a virtual display without sound hardware. The course of
# a demo build (it talks to the platform stand-in on 127.0.0.1:8765) is taken along
# bench/memory/video_page.script by window_road.py, with the script's clip installed as the
# video of lesson 1's page 5; the places of the controls come from course-driver's dump on the
# same road. Needs Xvfb, python3 and libXtst.
#   bench/window_memory.sh DEMO_BIN_DIR CLIPS_DIR [SNAPSHOT_DIR]
# With SNAPSHOT_DIR, each measured screen is also saved there as window_<name>.png; with
# SCREEN_SMAPS_DIR set, the course's /proc/PID/smaps there as window_<name>.smaps.
set -euo pipefail
if [ $# -lt 2 ] || [ $# -gt 3 ]; then
  echo "usage: $0 DEMO_BIN_DIR CLIPS_DIR [SNAPSHOT_DIR]" >&2
  exit 2
fi
bin="$(cd "$1" && pwd)"
clips="$(cd "$2" && pwd)"
snapshots="${3:-}"
here="$(cd "$(dirname "$0")" && pwd)"
script="$here/memory/video_page.script"
for program in course course-driver platform-fake; do
  [ -x "$bin/$program" ] || { echo "window_memory: $bin/$program is missing" >&2; exit 1; }
done
command -v Xvfb >/dev/null || { echo "window_memory: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# The programs run from a folder of links to the build's, with the clip installed; they find the
# movies and the decoder module beside the path they were started from.
app="$work/app"
mkdir -p "$app/U2/video"
for entry in "$bin"/*; do
  case "$(basename "$entry")" in
    course|course-driver) ln "$entry" "$app/" 2>/dev/null || cp "$entry" "$app/" ;;
    U2) ;;
    *) ln -s "$entry" "$app/" ;;
  esac
done
for entry in "$bin"/U2/*; do
  [ "$(basename "$entry")" = video ] || ln -s "$entry" "$app/U2/"
done
clip="$(sed -n 's/^# video: //p' "$script" | head -1)"
ln -s "$clips/$clip" "$app/U2/video/L1P5.mp4"

# The stage centre of each object that the road clicks or types into, from the driver.
sed -E 's/^(click|type) ([^ ]+).*$/dump \2\n&/' "$script" >"$work/road.script"
(cd "$work" && "$here/../tools/course-driver/with-platform.sh" "$app/course-driver" "$bin/platform-fake" \
  "$work/road.script") >"$work/dump" || { echo "window_memory: the driver did not take the road" >&2; exit 1; }
python3 - "$work/road.script" "$work/dump" >"$work/centres" <<'PY'
import json, sys
wanted = [l.split()[1] for l in open(sys.argv[1]) if l.startswith("dump ")]
for line in open(sys.argv[2]):
    if not wanted or not line.startswith("{"):
        continue
    o = json.loads(line)
    if o["path"] == wanted[0]:
        b = o["bounds"]
        print(b["x"] + b["w"] / 2, b["y"] + b["h"] / 2)
        wanted.pop(0)
if wanted:
    sys.exit("window_memory: no place for " + wanted[0])
PY

"$bin/platform-fake" --state "$here/../tools/platform-fake/demo-state.json" --port 8765 \
  --port-file "$work/port" --log "$work/platform.log" 2>"$work/fake.err" &
pids+=($!)
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -fbdir "$work" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/port" ] && [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/port" ] || { echo "window_memory: the stand-in did not start (is port 8765 taken?)" >&2; exit 1; }
[ -s "$work/display" ] || { echo "window_memory: Xvfb did not start" >&2; exit 1; }
display=":$(tr -d '[:space:]' <"$work/display")"

DISPLAY="$display" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy "$app/course" >"$work/course.log" 2>&1 &
course_pid=$!
pids=("$course_pid" "${pids[@]}")

[ -n "$snapshots" ] && mkdir -p "$snapshots"
[ -n "${SCREEN_SMAPS_DIR:-}" ] && mkdir -p "$SCREEN_SMAPS_DIR"
python3 "$here/window_road.py" "$display" "$course_pid" "$script" "$work/centres" \
  ${snapshots:+"$work/Xvfb_screen0" "$(cd "$snapshots" && pwd)"} >"$work/figures" ||
  { cat "$work/course.log" >&2; exit 1; }

# The unit menu carries none of the video libraries; on the video page they are there, which also
# tells that the road reached it.
awk '
  { name = $1; sub("rss_mb=", "", $2); sub("video_libraries=", "", $3); mb[name] = $2; video[name] = $3 }
  END {
    if (!("menu" in mb) || !("video_page" in mb)) { print "window_memory: a screen was not measured" > "/dev/stderr"; exit 1 }
    if (video["video_page"] == 0) { print "window_memory: the video page was not reached" > "/dev/stderr"; exit 1 }
    printf "window, unit menu   %5.1f MB resident (goal <= 48 MB), %d mappings of the video libraries (goal: none)\n", mb["menu"], video["menu"]
    printf "window, video page  %5.1f MB resident (goal <= 62 MB) with a clip playing\n", mb["video_page"]
  }' "$work/figures"
