#!/usr/bin/env bash
# Runs a course-driver script against a fresh platform stand-in.
#   with-platform.sh DRIVER PLATFORM_FAKE SCRIPT
# The script's header lines choose what the stand-in serves:
#   # state: FILE        its records (relative to the script's folder; default: the demo state)
#   # fault: SPEC        a fault rule, as platform-fake's --fault; "body:@FILE" takes the body
#                        from FILE (relative to the script's folder); repeatable
#   # movie: PATH        run that content movie in the test shell instead of the course; the
#                        script's "{platform}" stands for the stand-in's address
#   # local-time: YYYY-MM-DDTHH:MM:SS   the local date and time at the start (the driver's
#                        --local-time)
#   # request-time-limit-ms: N   the time limit of every request (the driver's
#                        --request-time-limit-ms)
#   # no-browser         no browser can be started (the driver's --no-browser)
#   # expect-body: OP N FILE   after the run, the body of the N-th OP request the stand-in
#                        received must be FILE's bytes (relative to the script's folder)
#   # expect-output: TEXT   the driver's standard output must hold a line with TEXT in it
#   # expect-progress: LOGIN KEY JSON MODULE   after the run, the stand-in's record of that
#                        student and module (`cod_modulo`, the rest of the line) holds KEY with
#                        the value JSON (written without spaces): what the platform kept
# The stand-in listens on a free port; its request log is kept in the current folder, named as
# the test is (the folder's owner and the script's name: "maze.salas.log", "driver.x.log"), so
# that scripts of the same name in different folders, run at once, keep logs of their own.
# The exit status is the driver's.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 DRIVER PLATFORM_FAKE SCRIPT" >&2; exit 2; }
driver="$1" fake="$2" script="$3"
here="$(cd "$(dirname "$0")" && pwd)"
dir="$(cd "$(dirname "$script")" && pwd)"

state="$here/../platform-fake/demo-state.json"
args=()
bodies=()
progress=()
outputs=()
movie=""
local_time=""
no_browser=""
time_limit=""
while IFS= read -r line; do
  case "$line" in
    "# state: "*) state="$dir/${line#\# state: }" ;;
    "# fault: "*)
      spec="${line#\# fault: }"
      if [[ "$spec" == *"=body:@"* ]]; then
        file="$dir/${spec#*=body:@}"
        spec="${spec%%=body:@*}=body:$(cat "$file")"
      fi
      args+=(--fault "$spec") ;;
    "# movie: "*) movie="${line#\# movie: }" ;;
    "# local-time: "*) local_time="${line#\# local-time: }" ;;
    "# request-time-limit-ms: "*) time_limit="${line#\# request-time-limit-ms: }" ;;
    "# no-browser") no_browser=1 ;;
    "# expect-body: "*) bodies+=("${line#\# expect-body: }") ;;
    "# expect-progress: "*) progress+=("${line#\# expect-progress: }") ;;
    "# expect-output: "*) outputs+=("${line#\# expect-output: }") ;;
  esac
done < "$script"

work="$(mktemp -d)"
fake_pid=""
cleanup() {
  if [ -n "$fake_pid" ]; then kill "$fake_pid" 2>/dev/null || true; wait "$fake_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

case "$dir" in
  */tests/scripts) owner="$(basename "$(dirname "$(dirname "$dir")")")" ;;
  *) owner=driver ;;
esac
log="$owner.$(basename "$script" .script).log"
# The records are read back from a copy that the stand-in writes after every change.
if [ ${#progress[@]} -gt 0 ]; then
  cp "$state" "$work/state.json"
  state="$work/state.json"
  args+=(--write-back)
fi
"$fake" --state "$state" --port 0 --port-file "$work/port" --log "$log" "${args[@]}" 2>"$work/fake.err" &
fake_pid=$!
for _ in $(seq 100); do
  [ -s "$work/port" ] && break
  kill -0 "$fake_pid" 2>/dev/null || { cat "$work/fake.err" >&2; exit 2; }
  sleep 0.05
done
[ -s "$work/port" ] || { echo "with-platform: the stand-in did not start" >&2; cat "$work/fake.err" >&2; exit 2; }
port="$(cat "$work/port")"

run=("$driver" --seed 7 --directory "http://127.0.0.1:$port/wss.php?wsdl")
[ -n "$local_time" ] && run+=(--local-time "$local_time")
[ -n "$time_limit" ] && run+=(--request-time-limit-ms "$time_limit")
[ -n "$no_browser" ] && run+=(--no-browser)
if [ -n "$movie" ]; then
  sed "s|{platform}|http://127.0.0.1:$port|g" "$script" > "$work/script"
  run+=(--movie "$movie" --script "$work/script")
else
  run+=(--script "$script")
fi
set +e
"${run[@]}" | tee "$work/out"
status=${PIPESTATUS[0]}
set -e
[ "$status" -eq 0 ] || exit "$status"

for expected in "${outputs[@]}"; do
  grep -qF -- "$expected" "$work/out" || { echo "FAIL output: no line with $expected" >&2; exit 1; }
done

for expected in "${bodies[@]}"; do
  read -r op n file <<<"$expected"
  python3 - "$log" "$op" "$n" "$dir/$file" <<'PY' || exit 1
import json, sys
log, op, n, file = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
calls = [e for e in map(json.loads, open(log, encoding="utf-8")) if e.get("operation") == op]
want = open(file, encoding="utf-8").read()
if len(calls) < n:
    sys.exit(f"FAIL body: expected {n} {op} requests, found {len(calls)}")
if calls[n - 1]["body"] != want:
    sys.stderr.write(f"FAIL body: {op} request {n} differs from {file}:\n{calls[n - 1]['body']}\n")
    sys.exit(1)
PY
done

for expected in "${progress[@]}"; do
  read -r login key value module <<<"$expected"
  python3 - "$state" "$login" "$module" "$key" "$value" <<'PY' || exit 1
import json, sys
state, login, module, key, value = sys.argv[1:]
user = next((u for u in json.load(open(state, encoding="utf-8"))["users"] if u["login"] == login), None)
if user is None:
    sys.exit(f"FAIL progress: no student {login}")
found = user.get("progress", {}).get(module, {}).get(key)
if found != json.loads(value):
    sys.exit(f"FAIL progress: expected {login} {module} {key} {value}, found {json.dumps(found)}")
PY
done
exit 0
