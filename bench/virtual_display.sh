# Sourced by the window benchmarks. start_virtual_display WORK NAME starts Xvfb on a display it
# picks itself (its number written to WORK once it takes connections), exports DISPLAY and sets
# xvfb_pid, which the caller stops when done; NAME is the benchmark's, for its messages.
start_virtual_display() {
  local work="$1" name="$2"
  command -v Xvfb >/dev/null || { echo "$name: Xvfb is missing (Debian package xvfb)" >&2; exit 1; }
  Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "$name: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }
  export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"
}
