#!/usr/bin/env bash
# Memory of the course, on a virtual display without sound hardware: its peak once its first
# screen is up (goal: under 60 MB), and what it holds on the login screen once the opening has
# ended, with the count of FFmpeg's libraries mapped (none: they come with the first video).
# Then the same headless (screen_memory, beside the course, against the platform stand-in) on
# three screens: the login screen (bench/memory/login.script), the unit menu
# (bench/screens/menu.script; goal: at most 48 MB) and a video page playing a clip
# (bench/memory/video_page.script; goal: at most 62 MB). A script's "# video: FILE" line
# installs that test clip (from the build's video-clips folder) as the video of lesson 1's
# page 5. With SCREEN_SMAPS_DIR set, each headless screen's /proc/self/smaps is kept there as
# <screen>.smaps. The window's unit menu and video page: bench/window_memory.sh.
#   bench/course_memory.sh PATH_TO_COURSE [SCREENSHOT.png]
# With a second argument, the first screen is also saved as a PNG (read from the virtual
# display's framebuffer; needs python3).
set -euo pipefail

if [ $# -lt 1 ] || [ $# -gt 2 ]; then
  echo "usage: $0 PATH_TO_COURSE [SCREENSHOT.png]" >&2
  exit 2
fi
course="$1"
shot="${2:-}"
[ -x "$course" ] || { echo "course_memory: $course is not a program" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "course_memory: xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }

work="$(mktemp -d)"
runner_pid=""
course_pid=""
cleanup() {
  [ -n "$course_pid" ] && kill "$course_pid" 2>/dev/null || true
  [ -n "$runner_pid" ] && wait "$runner_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The course's stores go to a scratch folder; the shell in between only tells us the course's pid.
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x800x24 -fbdir $work" \
  sh -c 'echo $$ > "$0/pid"; exec "$1"' "$work" "$course" >"$work/out.log" 2>&1 &
runner_pid=$!

for _ in $(seq 50); do
  [ -s "$work/pid" ] && break
  sleep 0.1
done
[ -s "$work/pid" ] || { echo "course_memory: the course did not start" >&2; cat "$work/out.log" >&2; exit 1; }
course_pid="$(cat "$work/pid")"

# A line of the course's status, in kB.
status_kb() {
  awk -v key="$1:" '$1 == key { print $2 }' "/proc/$course_pid/status" 2>/dev/null
}
sleep 3  # the first screen
if ! kb="$(status_kb VmHWM)" || [ -z "$kb" ]; then
  echo "course_memory: the course ended before its first screen" >&2
  cat "$work/out.log" >&2
  exit 1
fi

if [ -n "$shot" ]; then
  python3 "$(dirname "$0")/xwd_to_png.py" "$work/Xvfb_screen0" "$shot"
  echo "first screen: $shot"
fi

sleep 9  # the opening ends at 10.8 s
if ! login_kb="$(status_kb VmRSS)" || [ -z "$login_kb" ]; then
  echo "course_memory: the course ended before its login screen" >&2
  cat "$work/out.log" >&2
  exit 1
fi
ffmpeg_libraries="$(grep -cE '/lib(av[a-z]+|sw(scale|resample))\.so' "/proc/$course_pid/maps" || true)"

kill "$course_pid" 2>/dev/null || true
wait "$runner_pid" 2>/dev/null || true
course_pid=""
runner_pid=""
awk -v kb="$kb" 'BEGIN { printf "peak memory: %.1f MB (goal: under 60 MB)\n", kb / 1024 }'
awk -v kb="$login_kb" -v n="$ffmpeg_libraries" \
  'BEGIN { printf "window, login screen after the opening: %.1f MB resident, %d mappings of FFmpeg'"'"'s libraries (goal: none)\n", kb / 1024, n }'

# ---- headless screens
bin="$(cd "$(dirname "$course")" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
clips="$bin/../video-clips"
for program in screen_memory platform-fake; do
  [ -x "$bin/$program" ] || { echo "course_memory: $bin/$program is missing" >&2; exit 1; }
done
# The folder a script runs from: the programs' own, or for a clip, one of links to everything in
# it with the clip added as the page's video.
folder_for() {
  local clip
  clip="$(sed -n 's/^# video: //p' "$1" | head -1)"
  if [ -z "$clip" ]; then
    echo "$bin"
    return
  fi
  local dir="$work/with-video"
  rm -rf "$dir"
  mkdir -p "$dir/U2/video"
  # The program finds the movies (and the decoder module) beside the path it was started from.
  ln "$bin/screen_memory" "$dir/" 2>/dev/null || cp "$bin/screen_memory" "$dir/"
  for entry in "$bin"/*; do
    case "$(basename "$entry")" in screen_memory|U2) ;; *) ln -s "$entry" "$dir/" ;; esac
  done
  for entry in "$bin"/U2/*; do
    [ "$(basename "$entry")" = video ] || ln -s "$entry" "$dir/U2/"
  done
  ln -s "$clips/$clip" "$dir/U2/video/L1P5.mp4"
  echo "$dir"
}
for script in "$here/memory/login.script" "$here/screens/menu.script" "$here/memory/video_page.script"; do
  name="$(basename "$script" .script)"
  folder="$(folder_for "$script")"
  (cd "$work" && SCREEN_NAME="$name" SCREEN_SMAPS="${SCREEN_SMAPS_DIR:+$SCREEN_SMAPS_DIR/$name.smaps}" "$here/../tools/course-driver/with-platform.sh" \
      "$folder/screen_memory" "$bin/platform-fake" "$script") | grep ' rss_mb=' >>"$work/figures" ||
    { echo "course_memory: $name did not reach its screen" >&2; exit 1; }
done
awk '
  { name = $1; sub("rss_mb=", "", $2); sub("peak_mb=", "", $3); sub("libraries=", "", $4); sub("video_libraries=", "", $5)
    goal = name == "menu" ? " (goal <= 48 MB)" : name == "video_page" ? " (goal <= 62 MB)" : ""
    printf "headless, %-10s %6.1f MB resident%s, peak %.1f MB; %d libraries mapped, %d of them FFmpeg'"'"'s or the video decoder'"'"'s\n",
           name, $2, goal, $3, $4, $5 }' "$work/figures"
