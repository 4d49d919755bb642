#!/bin/sh
# One headless play run from a replay, then its checks: the run exits 0, no
# resource is missing, the screenshots show something, the analytics log holds
# the events of the screens the replay went through.
#
# play_run.sh --game EXE --check EXE --dir DIR --input FILE --frames N
#             --shots "F F ..." [--events "NAME ..."] [--from DIR]
#             [--known-missing "NAME ..."] [--analytics REGEX]... [-- GAME ARGS]
# --from copies the data folder a run before left (a save with rounds played).
# --known-missing names content already reported missing, so the run still
# catches anything new; empty it when the content comes.
# --analytics: a line of the analytics log must match (grep -E), e.g. a
# "Death" event with bricks smashed.
set -u
game= check= dir= input= frames= shots= events= from= known= patterns=
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --check) check=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --input) input=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --shots) shots=$2; shift 2 ;;
    --events) events=$2; shift 2 ;;
    --from) from=$2; shift 2 ;;
    --known-missing) known=$2; shift 2 ;;
    --analytics) patterns="$patterns
$2"; shift 2 ;;
    --) shift; break ;;
    *) echo "play_run: unknown option $1"; exit 2 ;;
  esac
done
fail() { echo "play_run: $*"; echo "--- log"; cat "$dir/log.txt"; exit 1; }

rm -rf "$dir" && mkdir -p "$dir" || exit 2
if [ -n "$from" ]; then
  [ -d "$from" ] || { echo "play_run: no data folder $from (run its setup test first)"; exit 1; }
  cp -r "$from" "$dir/data" || exit 2
fi
args=""
pngs=""
for f in $shots; do
  args="$args --screenshot $f:$dir/shot$f.png"
  pngs="$pngs $dir/shot$f.png"
done
# shellcheck disable=SC2086
"$game" --headless --seed 1 --frames "$frames" --data-dir "$dir/data" --input "$input" $args "$@" \
  > "$dir/log.txt" 2>&1
status=$?
[ $status -eq 0 ] || fail "exit status $status"
grep 'resource not found: ' "$dir/log.txt" | sed 's/.*resource not found: //' > "$dir/missing.txt"
for name in $known; do
  grep -vx "$name" "$dir/missing.txt" > "$dir/missing.new"; mv "$dir/missing.new" "$dir/missing.txt"
done
if [ -s "$dir/missing.txt" ]; then fail "missing content: $(tr '\n' ' ' < "$dir/missing.txt")"; fi
if grep -q 'cannot start' "$dir/log.txt"; then fail "the game did not start"; fi
for name in $events; do
  grep -q "\"name\":\"$name\"" "$dir/data/analytics.jsonl" 2>/dev/null || fail "no \"$name\" event"
done
echo "$patterns" | while IFS= read -r pattern; do
  [ -z "$pattern" ] && continue
  grep -Eq "$pattern" "$dir/data/analytics.jsonl" || { echo "play_run: no analytics line matches $pattern"; exit 1; }
done || fail "analytics"
# shellcheck disable=SC2086
"$check" $pngs || fail "a screenshot shows nothing"
exit 0
