#!/usr/bin/env bash
# Peak memory of the course once its first screen is up, on a virtual display without sound
# hardware. Goal: under 60 MB.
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

sleep 3  # the first screen
if ! kb="$(awk '/^VmHWM:/ { print $2 }' "/proc/$course_pid/status" 2>/dev/null)" || [ -z "$kb" ]; then
  echo "course_memory: the course ended before its first screen" >&2
  cat "$work/out.log" >&2
  exit 1
fi

if [ -n "$shot" ]; then
  python3 - "$work/Xvfb_screen0" "$shot" <<'PY'
# The virtual display's framebuffer is an XWD image (32-bit pixels, 24-bit depth): to PNG.
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
h = struct.unpack(">25I", data[:100])
header, width, height, order, bpp, line, ncolors = h[0], h[4], h[5], h[7], h[11], h[12], h[19]
if bpp != 32:
    sys.exit("course_memory: unexpected framebuffer format (%d bits per pixel)" % bpp)
start = header + 12 * ncolors
rows = []
for y in range(height):
    row = data[start + y * line:start + y * line + 4 * width]
    px = bytearray(3 * width)
    if order == 0:  # least significant byte first: B G R x
        px[0::3], px[1::3], px[2::3] = row[2::4], row[1::4], row[0::4]
    else:           # x R G B
        px[0::3], px[1::3], px[2::3] = row[1::4], row[2::4], row[3::4]
    rows.append(b"\0" + bytes(px))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
  echo "first screen: $shot"
fi

kill "$course_pid" 2>/dev/null || true
wait "$runner_pid" 2>/dev/null || true
course_pid=""
runner_pid=""
awk -v kb="$kb" 'BEGIN { printf "peak memory: %.1f MB (goal: under 60 MB)\n", kb / 1024 }'
