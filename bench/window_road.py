#!/usr/bin/env python3
# Takes the course's window along the road of a course-driver script, with the pointer and the
# keyboard of the virtual display (its XTEST extension, through libX11 and libXtst), and reads
# the course's memory where the script says "# measure: NAME" and at its end ("NAME" is then the
# script's own name). Prints one line per point:
#   <name> rss_mb=<resident> video_libraries=<mappings of FFmpeg's and the video decoder's>
#   window_road.py DISPLAY COURSE_PID SCRIPT CENTRES [FRAMEBUFFER SNAPSHOT_DIR]
# CENTRES holds the stage centre "x y" of each object that the script's click and type lines
# name, one line each in their order (bench/window_memory.sh takes them from course-driver's
# dump). Every click is followed by a pause long enough for the stand-in's answer and the
# screen's opening animation; the first action waits for the course's opening to end. With
# SCREEN_SMAPS_DIR set, the course's /proc/PID/smaps at each point is kept there as
# window_<name>.smaps.
import ctypes
import ctypes.util
import os
import re
import shlex
import subprocess
import sys
import time

OPENING_S = 12   # the opening ends at 10.8 s
AFTER_CLICK_S = 6
BEFORE_MEASURE_S = 2
STAGE_W, STAGE_H = 980, 560
VIDEO_LIBRARY = re.compile(r"/lib(av[a-z]+|sw(scale|resample)|course_video_decoder)\.so")

display_name, pid, script, centres_file = sys.argv[1:5]
framebuffer, snapshots = (sys.argv[5], sys.argv[6]) if len(sys.argv) > 6 else (None, None)

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XStringToKeysym.restype = ctypes.c_ulong
x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
x11.XKeysymToKeycode.restype = ctypes.c_ubyte
x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x11.XFlush.argtypes = [ctypes.c_void_p]
x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                           ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                           ctypes.POINTER(ctypes.c_uint)]
x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong)] + \
    [ctypes.POINTER(ctypes.c_int)] * 2 + [ctypes.POINTER(ctypes.c_uint)] * 4
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]

dpy = x11.XOpenDisplay(display_name.encode())
if not dpy:
    sys.exit("window_road: cannot open display " + display_name)


def stage_origin():
    """The screen position of the stage: the top-level window of the stage's size."""
    root, parent = ctypes.c_ulong(), ctypes.c_ulong()
    children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
    x11.XQueryTree(dpy, x11.XDefaultRootWindow(dpy), ctypes.byref(root), ctypes.byref(parent),
                   ctypes.byref(children), ctypes.byref(count))
    for i in range(count.value):
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        x11.XGetGeometry(dpy, children[i], ctypes.byref(root), ctypes.byref(x), ctypes.byref(y),
                         ctypes.byref(w), ctypes.byref(h), ctypes.byref(border), ctypes.byref(depth))
        if (w.value, h.value) == (STAGE_W, STAGE_H):
            return x.value, y.value
    sys.exit("window_road: no window of the stage's size on the display")


KEYSYMS = {".": "period", "-": "minus", "_": "underscore", "@": "at", " ": "space"}


def key(name):
    code = x11.XKeysymToKeycode(dpy, x11.XStringToKeysym(name.encode()))
    xtst.XTestFakeKeyEvent(dpy, code, True, 0)
    xtst.XTestFakeKeyEvent(dpy, code, False, 0)
    x11.XFlush(dpy)
    time.sleep(0.05)


def click(x, y):
    ox, oy = stage_origin()
    xtst.XTestFakeMotionEvent(dpy, -1, int(ox + x), int(oy + y), 0)
    x11.XFlush(dpy)
    time.sleep(0.2)
    xtst.XTestFakeButtonEvent(dpy, 1, True, 0)
    x11.XFlush(dpy)
    time.sleep(0.1)
    xtst.XTestFakeButtonEvent(dpy, 1, False, 0)
    x11.XFlush(dpy)


def measure(name):
    time.sleep(BEFORE_MEASURE_S)
    try:
        with open(f"/proc/{pid}/status") as status:
            kb = next(int(l.split()[1]) for l in status if l.startswith("VmRSS:"))
        with open(f"/proc/{pid}/maps") as maps:
            video = sum(1 for l in maps if VIDEO_LIBRARY.search(l))
    except (OSError, StopIteration):
        sys.exit(f"window_road: the course ended before {name}")
    keep = os.environ.get("SCREEN_SMAPS_DIR")
    if keep:
        with open(f"/proc/{pid}/smaps") as smaps, open(os.path.join(keep, f"window_{name}.smaps"), "w") as out:
            out.write(smaps.read())
    if snapshots:
        subprocess.run([sys.executable, os.path.join(os.path.dirname(__file__), "xwd_to_png.py"),
                        framebuffer, os.path.join(snapshots, f"window_{name}.png")], check=True)
    print(f"{name} rss_mb={kb / 1024:.1f} video_libraries={video}", flush=True)


centres = [tuple(map(float, l.split())) for l in open(centres_file) if l.strip()]
time.sleep(OPENING_S)
for line in open(script):
    line = line.strip()
    if line.startswith("# measure: "):
        measure(line[len("# measure: "):])
        continue
    words = shlex.split(line) if line and not line.startswith("#") else []
    if not words or words[0] not in ("click", "type"):
        continue
    if not centres:
        sys.exit("window_road: fewer centres than clicks and typings")
    x, y = centres.pop(0)
    click(x, y)
    if words[0] == "type":
        time.sleep(0.3)
        for c in words[2]:
            key(KEYSYMS.get(c, c))
    else:
        time.sleep(AFTER_CLICK_S)
measure(os.path.splitext(os.path.basename(script))[0])
