#!/usr/bin/env bash
# Runs the course against the local platform stand-in.
#   tools/run-demo.sh BUILD_DIR [--xvfb]
# BUILD_DIR is a demo build (its course talks to http://127.0.0.1:8765/wss.php?wsdl). The stand-in
# answers from tools/platform-fake/demo-state.json and logs every request to
# BUILD_DIR/demo-platform.log; it is stopped when the course ends. Without a display the course
# runs on a virtual one only when asked with --xvfb.
set -euo pipefail

usage() {
  echo "usage: $0 BUILD_DIR [--xvfb]" >&2
  exit 2
}
[ $# -ge 1 ] || usage
build="$1"
shift
use_xvfb=0
for arg in "$@"; do
  case "$arg" in
    --xvfb) use_xvfb=1 ;;
    *) usage ;;
  esac
done

here="$(cd "$(dirname "$0")" && pwd)"
fake="$build/bin/platform-fake"
course="$build/bin/course"
for program in "$fake" "$course"; do
  if [ ! -x "$program" ]; then
    echo "run-demo: $program is missing; build the demo first (./dev build demo)" >&2
    exit 1
  fi
done

if [ "$use_xvfb" -eq 0 ] && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "run-demo: no display (DISPLAY is not set); run with --xvfb to use a virtual one" >&2
  exit 1
fi
if [ "$use_xvfb" -eq 1 ] && ! command -v xvfb-run >/dev/null; then
  echo "run-demo: xvfb-run is not installed (Debian package xvfb)" >&2
  exit 1
fi

work="$(mktemp -d)"
fake_pid=""
stop_fake() {
  if [ -n "$fake_pid" ] && kill -0 "$fake_pid" 2>/dev/null; then
    kill "$fake_pid" 2>/dev/null || true
    wait "$fake_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap stop_fake EXIT
# Asked to stop (Ctrl-C, kill): the course itself is told, so that xvfb-run can clean up after it.
stop_course() {
  [ -s "$work/course.pid" ] && kill "$(cat "$work/course.pid")" 2>/dev/null || true
}

log="$build/demo-platform.log"
"$fake" --state "$here/platform-fake/demo-state.json" --port 8765 --log "$log" \
  --port-file "$work/port" &
fake_pid=$!

# It writes the port file once it listens.
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  if ! kill -0 "$fake_pid" 2>/dev/null; then
    echo "run-demo: the platform stand-in did not start (is port 8765 taken?)" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -s "$work/port" ]; then
  echo "run-demo: the platform stand-in is not listening after 10 s" >&2
  exit 1
fi
echo "run-demo: platform stand-in on http://127.0.0.1:8765 (requests logged to $log)"

# The shell in between only notes the course's pid and becomes the course.
launch=(sh -c 'echo $$ > "$0"; exec "$1"' "$work/course.pid" "$course")
if [ "$use_xvfb" -eq 1 ]; then
  xvfb-run -a "${launch[@]}" &
else
  "${launch[@]}" &
fi
runner_pid=$!
trap stop_course INT TERM
status=0
wait "$runner_pid" || status=$?
while kill -0 "$runner_pid" 2>/dev/null; do  # woken by a signal: wait for the course to end
  status=0
  wait "$runner_pid" || status=$?
done
exit "$status"
