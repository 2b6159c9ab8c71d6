#!/usr/bin/env bash
# Peak memory of the running app (goal: 150 MB or less), as --stats reports it (peak resident set):
# headless with an offscreen screenshot, and in a window under xvfb-run, both in the developer
# showcase scene for 600 frames on two software-rasteriser threads. With the window it also splits
# the resident set by mapping halfway through (the GL driver's shared code is counted in it).
#   bench/engine/platform/peak_memory.sh [path/to/zentovo]   (default build-release/bin/zentovo)
set -euo pipefail
cd "$(dirname "$0")/../../.."
app="${1:-build-release/bin/zentovo}"
[ -x "$app" ] || { echo "no app at $app: build the release configuration first" >&2; exit 1; }
export LP_NUM_THREADS="${LP_NUM_THREADS:-2}" ALSOFT_DRIVERS="${ALSOFT_DRIVERS:-null}"
args=(--scene DevShowcase --frames 600 --stats --prefs :memory:)
shot="$(mktemp --suffix=.png)"
trap 'rm -f "$shot"' EXIT

peak() { grep -o '"peak_rss_mb":[0-9.]*' | cut -d: -f2; }

echo "headless, no GL:           $("$app" --headless "${args[@]}" 2>/dev/null | tail -1 | peak) MB"
echo "headless with screenshot:  $("$app" --headless "${args[@]}" --screenshot "$shot" 2>/dev/null | tail -1 | peak) MB"
if ! command -v xvfb-run > /dev/null; then
  echo "window: skipped (no xvfb-run)"
  exit 0
fi
out="$(mktemp)"
xvfb-run -a -s "-screen 0 1600x1600x24" "$app" "${args[@]}" > "$out" 2> /dev/null &
runner=$!
sleep 8
# The app is the xvfb-run child that runs our binary; read its mappings while it draws.
for p in $(pgrep -P "$(pgrep -P $runner | head -1)" 2> /dev/null) $(pgrep -P $runner); do
  if [ -r "/proc/$p/smaps_rollup" ] && grep -q zentovo "/proc/$p/cmdline" 2> /dev/null; then
    awk '/^(Rss|Pss|Anonymous):/ {printf "  mid-run %-11s %6.1f MB\n", $1, $2 / 1024}' "/proc/$p/smaps_rollup"
    awk '/^[0-9a-f]+-/ {name = $6} /^Rss:/ {rss[name] += $2}
         END {for (n in rss) if (rss[n] > 4096) printf "  mid-run %6.1f MB %s\n", rss[n] / 1024, (n == "" ? "(anonymous)" : n)}' \
      "/proc/$p/smaps" | sort -k2 -rn
    break
  fi
done
wait $runner || true
echo "window (xvfb):             $(tail -1 "$out" | peak) MB"
rm -f "$out"
