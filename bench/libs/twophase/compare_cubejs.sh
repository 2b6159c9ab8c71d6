#!/usr/bin/env bash
# Times our solver and the npm package cubejs (a JavaScript two-phase solver, used only through its
# public API as a black box) on the same seeded random states and prints the ratio.
#
#   compare_cubejs.sh BUILD_DIR [COUNT] [MAX_LENGTH] [CUBEJS_DIR]
#
# cubejs must be installed outside the repository first, e.g.
#   mkdir -p /tmp/cubejs-bench && cd /tmp/cubejs-bench && npm install cubejs
set -euo pipefail
build=${1:?usage: compare_cubejs.sh BUILD_DIR [COUNT] [MAX_LENGTH] [CUBEJS_DIR]}
count=${2:-200}
maxlen=${3:-21}
cubejs=${4:-/tmp/cubejs-bench}
[[ -d $cubejs/node_modules/cubejs ]] || { echo "cubejs not found in $cubejs/node_modules" >&2; exit 2; }
states=$(mktemp)
trap 'rm -f "$states"' EXIT

ours=$("$build/bench/bench_libs_twophase" --count "$count" --states-out "$states" \
  --benchmark_filter="BM_Solve/$maxlen/")
echo "$ours"
counter() { echo "$ours" | grep -o "$1=[0-9.e+-]*" | head -1 | cut -d= -f2; }
ourMedian=$(counter median_ms)
ourP99=$(counter p99_ms)
ourMean=$(counter mean_ms)

theirs=$(NODE_PATH=$cubejs/node_modules node - "$states" "$maxlen" <<'JS'
const fs = require('fs');
const Cube = require('cubejs');
const [file, maxLen] = [process.argv[2], Number(process.argv[3])];
const states = fs.readFileSync(file, 'utf8').split('\n').filter(s => s.length === 54);
let t = process.hrtime.bigint();
Cube.initSolver();
const initMs = Number(process.hrtime.bigint() - t) / 1e6;
const times = [];
let lengthSum = 0, bad = 0;
for (const s of states) {
  const cube = Cube.fromString(s);
  t = process.hrtime.bigint();
  const answer = cube.solve(maxLen);
  times.push(Number(process.hrtime.bigint() - t) / 1e6);
  const moves = answer.trim().split(/\s+/).filter(Boolean);
  lengthSum += moves.length;
  const check = Cube.fromString(s);
  check.move(answer);
  if (!check.isSolved()) bad++;
}
times.sort((a, b) => a - b);
const pick = p => times[Math.min(times.length - 1, Math.round(p * (times.length - 1)))];
const mean = times.reduce((a, b) => a + b, 0) / times.length;
console.log(`cubejs: init ${initMs.toFixed(0)} ms; ${states.length} states at max length ${maxLen}: ` +
            `median ${pick(0.5).toFixed(3)} ms, p99 ${pick(0.99).toFixed(3)} ms, mean ${mean.toFixed(3)} ms, ` +
            `mean length ${(lengthSum / states.length).toFixed(2)}, not solving ${bad}`);
console.log(`CUBEJS ${pick(0.5)} ${pick(0.99)} ${mean}`);
JS
)
echo "$theirs" | grep -v '^CUBEJS'
read -r _ jsMedian jsP99 jsMean < <(echo "$theirs" | grep '^CUBEJS')
awk -v a="$ourMedian" -v b="$jsMedian" -v c="$ourMean" -v d="$jsMean" -v e="$ourP99" -v f="$jsP99" -v m="$maxlen" \
  'BEGIN { printf "max length %d: ours is %.0fx faster by median, %.0fx by mean, %.0fx by p99\n", m, b / a, d / c, f / e }'
