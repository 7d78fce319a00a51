#!/usr/bin/env bash
# Printout benchmark: `tq6105 --export-pdf` of a data file with all 16 channels present,
# measured from outside as a whole process (start, session, the windows made hidden for
# their rows, layout, PDF, atomic save, exit): wall time and peak memory. No display is
# used: the program picks the offscreen platform itself.
# usage: bench/print/run.sh [BIN_DIR] [RUNS]
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
bin="${1:-$here/build/bin}"
runs="${2:-7}"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

file="$work/bench.dat"
"$bin/tq6105-cli" new "$file" >/dev/null
for n in $(seq 16); do
  "$bin/tq6105-cli" set-channel "$file" "$n" --rx "$(printf '46%d.%05d' $((n % 10)) $((n * 125)))" \
    --decode 67.0 --encode D023N >/dev/null
done
pdf="$work/bench.pdf"

# One run: prints "wall_seconds peak_kb".
measure() {
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f "TIME %M" "$bin/tq6105" --export-pdf "$pdf" "$file" 2>"$work/err"
  end=$(date +%s.%N)
  grep -q '^TIME' "$work/err" || { cat "$work/err" >&2; exit 1; }
  echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", b - a }') $(awk '/^TIME/ {print $2}' "$work/err")"
}

"$bin/tq6105" --export-pdf "$pdf" "$file" 2>/dev/null # warm the file cache
results=()
for _ in $(seq "$runs"); do results+=("$(measure)"); done
pages=$(command -v pdfinfo >/dev/null && pdfinfo "$pdf" | awk '/^Pages:/ {print $2}' || echo "?")
echo "tq6105 --export-pdf, 16 channels, $pages pages, $(stat -c %s "$pdf") bytes, $runs runs ($(nproc) cores)"
printf '%s\n' "${results[@]}" | sort -n | awk -v n="$runs" '
  { wall[NR] = $1; peak[NR] = $2 }
  END {
    m = int((n + 1) / 2)
    maxpeak = 0; for (i = 1; i <= n; i++) if (peak[i] > maxpeak) maxpeak = peak[i]
    printf "median wall %.3f s (min %.3f, max %.3f), peak RSS %.1f MB (targets: 0.5 s, 80 MB)\n", wall[m], wall[1], wall[n], maxpeak / 1024
  }'
