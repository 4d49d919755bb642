#!/bin/sh
# A play run that looks at what is on screen. play_bot plays a plan (from a
# save play_save writes, when fields are given) and writes its replay and the
# frames worth a picture; brickfall replays it from the same start, taking
# those pictures; play_check then probes them.
#
# play_look.sh --game EXE --bot EXE --save EXE --check EXE --assets DIR
#              --dir DIR --plan NAME --frames N [--fields "F=V ..."]
#              [--photo-maker EXE] [--events "NAME ..."] -- PROBE...
# The replay and the marks stay in DIR for a look afterwards.
set -u
game= bot= save= check= assets= dir= plan= frames= fields= photo= events=
while [ $# -gt 0 ]; do
  case "$1" in
    --game) game=$2; shift 2 ;;
    --bot) bot=$2; shift 2 ;;
    --save) save=$2; shift 2 ;;
    --check) check=$2; shift 2 ;;
    --assets) assets=$2; shift 2 ;;
    --dir) dir=$2; shift 2 ;;
    --plan) plan=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --fields) fields=$2; shift 2 ;;
    --photo-maker) photo=$2; shift 2 ;;
    --events) events=$2; shift 2 ;;
    --) shift; break ;;
    *) echo "play_look: unknown option $1"; exit 2 ;;
  esac
done
fail() { echo "play_look: $*"; echo "--- $2"; cat "$dir/$2"; exit 1; }

rm -rf "$dir" && mkdir -p "$dir/start" || exit 2
if [ -n "$fields" ]; then
  # shellcheck disable=SC2086
  "$save" "$dir/start" $fields || exit 2
fi
extra=""
if [ -n "$photo" ]; then
  "$photo" "$dir/photo.jpeg" || exit 2
  extra="--photo $dir/photo.jpeg"
fi
cp -r "$dir/start" "$dir/bot" && cp -r "$dir/start" "$dir/data" || exit 2

# shellcheck disable=SC2086
"$bot" --plan "$plan" --out "$dir/replay.txt" --marks "$dir/marks.txt" --headless --seed 1 --frames "$frames" \
  --data-dir "$dir/bot" --assets "$assets" $extra > "$dir/bot.txt" 2>&1 || fail "the $plan plan did not play through" bot.txt

shots=""
while read -r label frame rest; do
  shots="$shots --screenshot $frame:$dir/$label.png"
done < "$dir/marks.txt"
# shellcheck disable=SC2086
"$game" --headless --seed 1 --frames "$frames" --data-dir "$dir/data" --assets "$assets" --input "$dir/replay.txt" \
  $extra $shots > "$dir/log.txt" 2>&1 || fail "exit status $?" log.txt
if grep -q 'resource not found: \|cannot start' "$dir/log.txt"; then fail "missing content" log.txt; fi
# The replay took the same course as the play.
for name in $events; do
  grep -q "\"name\":\"$name\"" "$dir/data/analytics.jsonl" 2>/dev/null || fail "no \"$name\" event in the replay" log.txt
done
grep -o '"name":"[A-Za-z_]*"' "$dir/bot/analytics.jsonl" > "$dir/bot_events.txt"
grep -o '"name":"[A-Za-z_]*"' "$dir/data/analytics.jsonl" > "$dir/events.txt"
cmp -s "$dir/bot_events.txt" "$dir/events.txt" || fail "the replay logged other events than the play" events.txt

"$check" --look "$dir/marks.txt" "$dir" "$@" > "$dir/check.txt" 2>&1 || fail "a picture does not show what it must" check.txt
cat "$dir/check.txt"
exit 0
