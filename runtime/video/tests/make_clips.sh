#!/usr/bin/env bash
# Makes the video component's test clips with the ffmpeg tool.
#   make_clips.sh FFMPEG DIR
# tone.mp4     640 x 360, 4 s at 24 fps: red, green, blue and white for a second each, with a
#              440 Hz tone; key frames every half second, its index at the front
# square.avi   320 x 240, 2 s of yellow at 25 fps, with a mono tone at 22050 Hz; also as
#              square_named_mp4.mp4, a name that says another container
# pattern.mp4  640 x 360, 10 s of a moving test pattern (for the benchmark)
# Files that give no video: empty.mp4, corrupt.mp4 (tone.mp4 with its first 4 KB overwritten),
# unreadable.mp4 (a folder), sound_only.mp4, too_big.mp4 (1928 x 1080), playlist.mp4 and
# concat.mp4 (lists that name tone.mp4); and truncated.mp4, the first half of tone.mp4.
set -euo pipefail
ffmpeg="$1" dir="$2"
mkdir -p "$dir"
cd "$dir"
run() { "$ffmpeg" -hide_banner -loglevel error -y "$@"; }

run -filter_complex "color=c=red:s=640x360:r=24:d=1[a];color=c=green:s=640x360:r=24:d=1[b];color=c=blue:s=640x360:r=24:d=1[c];color=c=white:s=640x360:r=24:d=1[d];[a][b][c][d]concat=n=4:v=1:a=0,format=yuv420p[v]" \
  -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=4" \
  -map "[v]" -map 0:a -c:v libx264 -preset veryfast -g 12 -bf 0 -c:a aac -ac 2 -b:a 64k \
  -movflags +faststart tone.mp4
run -f lavfi -i "color=c=yellow:s=320x240:r=25:d=2" -f lavfi -i "sine=frequency=660:sample_rate=22050:duration=2" \
  -c:v mpeg4 -q:v 5 -c:a pcm_s16le -ac 1 square.avi
run -f lavfi -i "testsrc2=s=640x360:r=24:d=10" -c:v libx264 -preset veryfast -pix_fmt yuv420p -g 48 pattern.mp4
run -f lavfi -i "sine=frequency=440:sample_rate=44100:duration=2" -c:a aac sound_only.mp4
run -f lavfi -i "color=c=gray:s=1928x1080:r=24:d=0.2" -c:v libx264 -preset ultrafast -pix_fmt yuv420p too_big.mp4

cp square.avi square_named_mp4.mp4
: > empty.mp4
cp tone.mp4 corrupt.mp4
head -c 4096 /dev/zero | tr '\0' 'x' | dd of=corrupt.mp4 conv=notrunc status=none
size=$(stat -c %s tone.mp4)
head -c $((size / 2)) tone.mp4 > truncated.mp4
rm -rf unreadable.mp4 && mkdir unreadable.mp4
printf '#EXTM3U\n#EXT-X-TARGETDURATION:4\n#EXTINF:4.0,\ntone.mp4\n#EXT-X-ENDLIST\n' > playlist.mp4
printf 'ffconcat version 1.0\nfile tone.mp4\n' > concat.mp4
touch clips.stamp
