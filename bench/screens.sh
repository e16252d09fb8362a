#!/usr/bin/env bash
# Real screens headless, each brought there by its script in bench/screens/ against the platform
# stand-in: ticks per second (goal: at least 50,000, and no screen's tick more than 2.5 times
# the final test's) and the time to draw a frame whose picture changed (goal: at most 2 ms).
#   bench/screens.sh BIN_DIR    (the folder of screen_figures, platform-fake and the movies)
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 BIN_DIR" >&2; exit 2; }
bin="$(cd "$1" && pwd)"
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# A tick takes about a microsecond, so one run's figure moves with whatever else the machine
# does: each screen is measured in three runs, and its best figures count.
for run in 1 2 3; do
  for script in "$here"/screens/*.script; do
    # The stand-in's request log goes to the scratch folder.
    (cd "$work" && SCREEN_NAME="$(basename "$script" .script)" "$here/../tools/course-driver/with-platform.sh" "$bin/screen_figures" \
      "$bin/platform-fake" "$script") | grep ' ticks_per_s=' >>"$work/figures" ||
      { echo "screens: $(basename "$script") did not reach its screen" >&2; exit 1; }
  done
done

awk '
  { name = $1; sub("ticks_per_s=", "", $2); sub("render_ms=", "", $3); sub("drawn=", "", $4)
    if (!(name in rate)) { names[++n] = name; rate[name] = $2; render[name] = $3; drawn[name] = $4 }
    if ($2 + 0 > rate[name] + 0) rate[name] = $2
    if ($3 + 0 < render[name] + 0) { render[name] = $3; drawn[name] = $4 } }
  END {
    base = rate["final_test"]
    for (i = 1; i <= n; ++i) {
      s = names[i]
      printf "%-18s %8.0f ticks/s headless (goal >= 50000), tick %.2f x the final test'"'"'s (goal <= 2.5); render %.2f ms per changed frame (%s drawn; goal <= 2)\n",
             s, rate[s], base / rate[s], render[s], drawn[s]
    }
  }' "$work/figures"
