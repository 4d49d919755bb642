#!/bin/sh
# One damaged save file under the real game: a first run leaves a save, it is
# damaged one way, and a second run must start, keep the damaged bytes beside
# the new save (user.save.damaged) and say so in one line. The read-only row
# keeps a good save in a folder that cannot be written: every save fails, the
# file stays, and the failure is logged once.
#
# save_damage.sh GAME DIR VARIANT   (exit 77: the row cannot run here)
set -u
game=$1 dir=$2 variant=$3
data=$dir/data
fail() { echo "save_damage $variant: $*"; echo "--- log"; cat "$dir/log.txt" 2>/dev/null; exit 1; }
run() { "$game" --headless --frames 40 --seed 1 --data-dir "$data" --input "$dir/trips.txt" > "$dir/log.txt" 2>&1; }

chmod -R u+w "$dir" 2>/dev/null; rm -rf "$dir" && mkdir -p "$dir" || exit 2
# Two trips to the background: the run saves three times.
printf '10 background\n12 foreground\n20 background\n22 foreground\n' > "$dir/trips.txt"
run || fail "the first run failed"
[ -s "$data/user.save" ] || fail "the first run left no save"
save=$data/user.save

case $variant in
  format3) printf '\003' | dd of="$save" bs=1 seek=32 conv=notrunc 2>/dev/null ;;
  cut100) head -c 100 "$save" > "$dir/cut" && mv "$dir/cut" "$save" ;;
  cut500) head -c 500 "$save" > "$dir/cut" && mv "$dir/cut" "$save" ;;
  empty) : > "$save" ;;
  garbage) yes 'not a save at all' | head -c 1500 > "$save" ;;
  folder) rm -f "$save" && mkdir "$save" && echo "player's things" > "$save/inside" ;;
  readonly)
    chmod a-w "$data"
    if touch "$data/probe" 2>/dev/null; then
      rm -f "$data/probe"; chmod u+w "$data"
      echo "save_damage readonly: the folder stays writable for this user (root?): skipped"
      exit 77
    fi ;;
  *) echo "unknown variant $variant"; exit 2 ;;
esac
if [ "$variant" = folder ]; then cp -r "$save" "$dir/original"; else cp "$save" "$dir/original"; fi

run; status=$?
[ "$variant" = readonly ] && chmod u+w "$data"
[ $status -eq 0 ] || fail "the game did not start (exit status $status)"
grep -q 'cannot start' "$dir/log.txt" && fail "the game did not start"

if [ "$variant" = readonly ]; then
  cmp -s "$save" "$dir/original" || fail "the save changed in a read-only folder"
  [ "$(grep -c '^\[save\] cannot save .*user.save' "$dir/log.txt")" = 1 ] || fail "three failed saves must give one line"
  exit 0
fi
kept=$data/user.save.damaged
if [ "$variant" = folder ]; then
  cmp -s "$kept/inside" "$dir/original/inside" || fail "the folder's content was not kept"
else
  [ -f "$kept" ] && cmp -s "$kept" "$dir/original" || fail "the damaged bytes were not kept in $kept"
fi
[ -f "$save" ] && [ -s "$save" ] || fail "no new save was written"
[ "$(grep -c "^\[save\] .*user.save did not load (.*): kept as .*user.save.damaged" "$dir/log.txt")" = 1 ] \
  || fail "no single line names the file, what was wrong and where it was kept"
grep -q '^\[save\] cannot save' "$dir/log.txt" && fail "a save failed after the damaged file was kept"
exit 0
