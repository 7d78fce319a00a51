#!/usr/bin/env bash
# Channel import benchmark.
#  1. The import window opened on a CSV file of 10,000 rows, offscreen: the time from
#     reading the file to the window shown, then one check box click and one change of
#     the first channel (the window must stay responsive). Target: open within 0.5 s.
#     Measured inside the GUI test executable (its openLargeFile function, which ctest
#     skips), so the figures leave out the process start.
#  2. tq6105-cli import-csv of a file of 1,000,000 invalid rows: wall time, system time
#     and the lines printed (the invalid rows are listed up to 100).
# usage: bench/import/run.sh [BIN_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$here/build/bin}"
runs="${2:-5}"
export QT_QPA_PLATFORM=offscreen
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "import window, 10000 rows, $runs runs ($(nproc) cores)"
for _ in $(seq "$runs"); do
  TQ_BENCH_ROWS=10000 "$bin/test_gui_import" openLargeFile 2>/dev/null | grep '^BENCH'
done | sort -t= -k3 -n | awk -v n="$runs" '
  { line[NR] = $0; split($3, a, "="); open[NR] = a[2] }
  END {
    m = int((n + 1) / 2)
    printf "median %s (min open %d ms, max open %d ms; target: open 500 ms)\n", line[m], open[1], open[n]
  }'

echo "tq6105-cli import-csv, 1000000 invalid rows"
"$bin/tq6105-cli" new "$work/a.dat" >/dev/null
awk 'BEGIN { print "Location,Frequency"; for (i = 0; i < 1000000; i++) print "1,x" }' >"$work/bad.csv"
/usr/bin/time -f "wall %e s, user %U s, system %S s, peak RSS %M KB" \
  "$bin/tq6105-cli" import-csv "$work/a.dat" "$work/bad.csv" 2>"$work/err" >/dev/null || true
echo "$(tail -1 "$work/err"), $(($(wc -l <"$work/err") - 1)) lines on stderr"
