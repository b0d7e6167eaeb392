#!/bin/sh
# Frame figures of the window renderer, as reported in the closing notes:
# under Xvfb with Mesa's software renderer (llvmpipe), pinned to two cores.
#
#   bench/render/frame-figures.sh [BUILD_DIR] [SECONDS]
#
# Runs, one after another, SECONDS each (default 20):
#   game    pawtrove --window 450x800 on a fresh save (level 1's board)
#   play15  the same at level 144: the play screen over a 15 x 15 board
#           (shown from about 5.5 s; the figures count the whole run)
#   board   the 15 x 15 board full of pieces (bench_render --board-window)
#   bare    a window that only clears and presents: the floor
# then the Google Benchmark cases (unpaced frames) and prints the medians
# and 99th percentiles of frame work and present-to-present interval, the
# time from process start to the first presented frame, and peak memory.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
secs=${2:-20}
out="$build/Testing/frame-figures"
mkdir -p "$out"

xvfb_pid=""
stop_xvfb() { if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi; }
trap stop_xvfb EXIT
if [ -z "${DISPLAY:-}" ]; then
  n=90
  while [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ]; do n=$((n + 1)); done
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  i=0
  while [ ! -S "/tmp/.X11-unix/X$n" ] && [ "$i" -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  export DISPLAY=":$n"
fi
export LIBGL_ALWAYS_SOFTWARE=1
export LP_NUM_THREADS=2
pin=""
command -v taskset >/dev/null 2>&1 && pin="taskset -c 0,1"

now_ns() { date +%s%N; }
data=$(mktemp -d)
echo "== game, level 1 ($secs s)"
t0=$(now_ns)
$pin "$build/game/pawtrove" --window 450x800 --seconds "$secs" --data-dir "$data" --seed 1 \
  --frame-report "$out/game.json" >"$out/game.log" 2>&1
echo "$t0" >"$out/game.start"
# A save at level 144 with the loading screen's ad turned off: the game
# writes a fresh save first, then the prefs move it on.
echo "== game, level 144, a 15 x 15 board ($secs s)"
seed15=$(mktemp -d)
"$build/game/pawtrove" --headless --seconds 1 --data-dir "$seed15" >/dev/null 2>&1
sqlite3 "$seed15/prefs.sqlite" "insert or replace into prefs values('CurrentLevel',1,144);
  insert or replace into prefs values('PlayerMaxEnterLevel',1,144);
  update prefs set value=0 where key='OpenAdEnableInLoading'"
t0=$(now_ns)
$pin "$build/game/pawtrove" --window 450x800 --seconds "$secs" --data-dir "$seed15" --seed 1 \
  --frame-report "$out/play15.json" >"$out/play15.log" 2>&1
echo "$t0" >"$out/play15.start"
rm -rf "$seed15"
echo "== full 15 x 15 board ($secs s)"
t0=$(now_ns)
$pin "$build/bench/render/bench_render" --board-window "$secs" "$out/board.json"
echo "$t0" >"$out/board.start"
echo "== bare window ($secs s)"
t0=$(now_ns)
$pin "$build/bench/render/bench_render" --bare-window "$secs" "$out/bare.json"
echo "$t0" >"$out/bare.start"
rm -rf "$data"
echo "== benchmarks (unpaced)"
$pin "$build/bench/render/bench_render" --benchmark_min_time=5 --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true | tee "$out/bench.txt"

python3 - "$out" <<'PY'
import json, sys
out = sys.argv[1]
print()
print("%-7s %8s %8s %10s %10s %12s %12s %8s" % ("run", "work p50", "work p99", "intvl p50", "intvl p99",
                                                "first (in)", "first (ext)", "RSS MiB"))
for name in ("game", "play15", "board", "bare"):
    j = json.load(open(f"{out}/{name}.json"))
    start = int(open(f"{out}/{name}.start").read())
    ext = (j["first_frame_unix_ns"] - start) / 1e6
    print("%-7s %8.2f %8.2f %10.2f %10.2f %12.1f %12.1f %8.1f" % (
        name, j["work"]["median_ms"], j["work"]["p99_ms"], j["interval"]["median_ms"], j["interval"]["p99_ms"],
        j["first_frame_ms"], ext, j["peak_rss_mib"]))
print("(ms; 'first (ext)' counts from before the exec, 'first (in)' from the program's load)")
PY
