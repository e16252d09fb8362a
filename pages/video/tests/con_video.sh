#!/usr/bin/env bash
# Runs a course-driver script of a video page with a test clip installed as the page's video.
#   con_video.sh DRIVER PLATFORM_FAKE CLIPS_DIR SCRIPT
# The script's "# video: FILE" line names the clip (in CLIPS_DIR) that the page of its
# "# movie: U2/<page>" line then finds as U2/video/<page>.mp4. The driver runs from a folder of
# its own, with the installed movies linked into it and the clip added, so that no other
# script sees the clip.
set -euo pipefail
[ $# -eq 4 ] || { echo "usage: $0 DRIVER PLATFORM_FAKE CLIPS_DIR SCRIPT" >&2; exit 2; }
driver="$1" fake="$2" clips="$3" script="$4"
here="$(cd "$(dirname "$0")" && pwd)"
movie="$(sed -n 's/^# movie: //p' "$script" | head -1)"
clip="$(sed -n 's/^# video: //p' "$script" | head -1)"
[ -n "$movie" ] && [ -n "$clip" ] || { echo "con_video: needs # movie: and # video: lines" >&2; exit 2; }
bin="$(dirname "$driver")"

work="$(mktemp -d "$PWD/con-video-XXXXXX")"
trap 'rm -rf "$work"' EXIT
# The driver finds the movies beside itself: a link of its own in the new folder.
ln "$driver" "$work/course-driver" 2>/dev/null || cp "$driver" "$work/course-driver"
for entry in "$bin"/*; do
  case "$(basename "$entry")" in course-driver|U2) ;; *) ln -s "$entry" "$work/" ;; esac
done
mkdir -p "$work/U2/video"
for entry in "$bin"/U2/*; do
  [ "$(basename "$entry")" = video ] || ln -s "$entry" "$work/U2/"
done
ln -s "$clips/$clip" "$work/U2/video/${movie#U2/}.mp4"
"$here/../../../tools/course-driver/with-platform.sh" "$work/course-driver" "$fake" "$script"
