#!/usr/bin/env bash
# Channel import benchmark.
#  1. The import window opened on a CSV file of 10,000 rows, offscreen: the time from
#     reading the file to the window shown, then one check box click, one change of the
#     first channel, a letter typed into the filter, a second letter, the filter cleared
#     and a click on a column title (each until the window has shown the result). Target:
#     open and a letter typed within 0.2 s each. Measured inside the GUI test executable
#     (its openLargeFile function, which ctest skips), so the figures leave out the
#     process start; the processor time of opening and of the letter is printed too, as
#     the wall time on a busy machine also counts the other programs.
#  2. tq6105-cli import-csv of hostile files: wall time and peak memory (maximum resident
#     set size) of each, and the lines it printed. Target: any file under the 16 MB cap
#     within 3 s and 150 MB. The files:
#       quotes-80k, quotes-160k  lines that each open a quote nothing closes (the time
#                                must grow in step with the size)
#       rows-16m                 a 16 MB file of "2," rows
#       invalid-1m               1,000,000 invalid rows "1,x" (6 MB)
#       invalid-100k             100,000 invalid rows, the most a file may have
#       valid-100k               100,000 long valid rows (16 MB)
#       commas-16m, cells-16m    a 16 MB header line of commas, and of one-letter cells
#       cell-16m                 one row whose Name cell holds 16 MB
#       rows-arg, rows-max       --rows of 200 x 0-1000000, and of 2147483647 (refused at once)
#       rows-wide                --rows of 200 x 0-100000 (taken as ranges, never expanded)
#  3. The import window opened on the files of unterminated quotes (as a dropped file is):
#     time to open.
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
  { line[NR] = $0; split($3, a, "="); open[NR] = a[2]; split($6, b, "="); if (b[2] > letter) letter = b[2] }
  END {
    m = int((n + 1) / 2)
    printf "median %s (min open %d ms, max open %d ms, max letter %d ms; target: 200 ms each)\n",
      line[m], open[1], open[n], letter
  }'

mb=$((16 * 1024 * 1024 - 64))
python3 - "$work" "$mb" <<'EOF'
import sys
work, size = sys.argv[1], int(sys.argv[2])
def put(name, text):
    with open(f"{work}/{name}.csv", "w", newline="") as f:
        f.write(text)
head = "Location,Frequency\n"
put("quotes-80k", head + 'a","\n' * (80 * 1024 // 6))
put("quotes-160k", head + 'a","\n' * (160 * 1024 // 6))
put("rows-16m", head + "2,\n" * ((size - len(head)) // 3))
put("invalid-1m", head + "1,x\n" * 1000000)
put("invalid-100k", head + "1,x\n" * 100000)
row = "1,462.562500,,0.000000,TSQL,67.0,67.0,NFM,5.0W," + "C" * 100 + "\n"
put("valid-100k", "Location,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,Mode,Power,Comment\n"
    + row * min(100000, (size - 100) // len(row)))
put("commas-16m", "," * size + "\n1,462.5625\n")
put("cells-16m", "a," * (size // 2) + "\n1,462.5625\n")
put("cell-16m", "Location,Name,Frequency\n1," + "n" * (size - 40) + ",462.5625\n")
EOF

echo "tq6105-cli import-csv (target: 3 s and 150 MB each)"
"$bin/tq6105-cli" new "$work/a.dat" >/dev/null
# measure NAME CSV [OPTIONS...]; a run is stopped after TQ_BENCH_LIMIT seconds (60).
limit="${TQ_BENCH_LIMIT:-60}"
measure() {
  local name="$1" csv="$2"
  shift 2
  /usr/bin/time -f "%e %M" -o "$work/time" timeout "$limit" "$bin/tq6105-cli" import-csv "$@" "$work/a.dat" "$csv" \
    2>"$work/err" >/dev/null && code=0 || code=$?
  tail -1 "$work/time" >"$work/time.last"
  read -r wall rss <"$work/time.last"
  printf "%-15s %6.2f s %7.1f MB  exit %d, %d lines: %s\n" "$name" "$wall" "$((rss / 1024)).$((rss % 1024 * 10 / 1024))" \
    "$code" "$(wc -l <"$work/err")" "$(head -1 "$work/err" | cut -c1-70)"
}
for f in quotes-80k quotes-160k rows-16m invalid-1m invalid-100k valid-100k commas-16m cells-16m cell-16m; do
  measure "$f" "$work/$f.csv"
done
measure valid-100k-1st "$work/valid-100k.csv" --skip-invalid --first-channel 1
ranges="$(python3 -c "print(','.join(['0-1000000'] * 200))")"
measure rows-arg "$work/valid-100k.csv" --rows "$ranges"
ranges="$(python3 -c "print(','.join(['0-100000'] * 200))")"
measure rows-wide "$work/valid-100k.csv" --rows "$ranges"
measure rows-max "$work/valid-100k.csv" --rows 2147483647

echo "import window on quotes-80k"
TQ_BENCH_FILE="$work/quotes-80k.csv" "$bin/test_gui_import" openLargeFile 2>/dev/null | grep '^BENCH'
echo "import window on quotes-160k"
TQ_BENCH_FILE="$work/quotes-160k.csv" "$bin/test_gui_import" openLargeFile 2>/dev/null | grep '^BENCH' 
