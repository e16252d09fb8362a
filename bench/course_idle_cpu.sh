#!/usr/bin/env bash
# CPU share of the course while its login screen stands still, once the opening sequence
# before it has ended (10.8 s), on a virtual display without sound hardware. Goal: at most 1% of
# one core.
#   bench/course_idle_cpu.sh PATH_TO_COURSE
set -euo pipefail

settle_s=12  # the opening plays for 10.8 s
window_s=10

if [ $# -ne 1 ]; then
  echo "usage: $0 PATH_TO_COURSE" >&2
  exit 2
fi
course="$1"
[ -x "$course" ] || { echo "course_idle_cpu: $course is not a program" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
course_pid=""
stop() {  # stop PID: ends a process this script started and waits for it
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}
cleanup() {
  [ -n "$course_pid" ] && stop "$course_pid"
  [ -n "$xvfb_pid" ] && stop "$xvfb_pid"
  rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "$0")/virtual_display.sh"
start_virtual_display "$work" course_idle_cpu

# The course's stores go to a scratch folder.
XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy \
  "$course" >"$work/out.log" 2>&1 &
course_pid=$!

# User plus system time of the course, in clock ticks (fields 14 and 15 of its stat line;
# the part after the name, which ends with ")", starts at field 3).
cpu_ticks() {
  local stat
  stat="$(cat "/proc/$course_pid/stat" 2>/dev/null)" || return 1
  stat="${stat##*) }"
  awk '{ print $12 + $13 }' <<<"$stat"
}

sleep "$settle_s"
fail() {
  echo "course_idle_cpu: the course ended before the measurement was done" >&2
  cat "$work/out.log" >&2
  exit 1
}
t0="$EPOCHREALTIME"
before="$(cpu_ticks)" || fail
sleep "$window_s"
after="$(cpu_ticks)" || fail
t1="$EPOCHREALTIME"

stop "$course_pid"
course_pid=""
stop "$xvfb_pid"
xvfb_pid=""
awk -v ticks="$((after - before))" -v hz="$(getconf CLK_TCK)" -v t0="$t0" -v t1="$t1" \
  -v window="$window_s" 'BEGIN {
    printf "still login screen: %.1f%% of one core over %d s (goal at most 1%%)\n",
           100 * ticks / hz / (t1 - t0), window
  }'
