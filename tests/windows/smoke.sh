#!/bin/sh
# The real vexlo_resultat.exe under Wine, on the session's Xvfb display, worked as a player works
# it: started with a row file whose name has å, ä and ö, which opens on its tab (Stryk-/Europatips,
# as its header says); the correct row clicked in, "RÄTTA!" pressed, the report saved through its
# menu and Qt's save dialog, and the window closed. After the report's heading, the saved report
# must be the one the Linux build's vexlo-ratta gives for the same rows and correct row (kept in
# tests/outputs/expected, which the Linux build checks it still gives).
#   smoke.sh SESSION ON_WINE vexlo_resultat.exe FIXTURES EXPECTED_OUTPUTS
set -u
. "$(dirname "$0")/boxes.sh"
session=$1
on_wine=$2
program=$3
fixtures=$4
expected=$5/stryk_file_name_utf8.out
correct=1X21X21X21X21

DISPLAY=":$(cat "$session/display")"
export DISPLAY
folder=$(mktemp -d "$session/smoke-XXXXXX")
cp "$fixtures/rader_åäö.txt" "$folder/"
windows_name="Z:$(printf '%s' "$folder/rader_åäö.txt" | tr / '\\')"

fail() {
  echo "$1"
  xdotool search --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
  [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null
  exit 1
}
cd "$folder" || exit 1
sh "$on_wine" "$session" "$program" "$windows_name" &
pid=$!
window=$(window_named "$main_caption") || fail "the window did not show"
# The question whether to number the rows: No (Escape), as the box's close button answers.
question=$(window_named "Bekräfta") || fail "the question about numbering did not show"
dismiss "$question" "Bekräfta" || fail "the question about numbering stayed"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 493)) # the layout measures the client area below the menu bar
click_correct_row "$X" "$((Y + menu))" "$correct"
# "RÄTTA!" of the first tab: sheet at 132,24 within the client area, the button at 239,57 on it.
xdotool mousemove $((X + 132 + 239 + 37)) $((Y + menu + 24 + 57 + 12)) click 1
sleep 2
# The report memo's menu (at 0,138 on the sheet): its last command but one, "Spara rapport…".
xdotool mousemove $((X + 132 + 150)) $((Y + menu + 24 + 138 + 100)) click 3
sleep 1
xdotool key Up Up Return
dialog=$(window_named "Spara rapport") || fail "the save dialog did not show"
# The dialog offers rader_åäö-rapport.txt in the program's folder of work.
xdotool windowfocus --sync "$dialog" key Return
report="$folder/rader_åäö-rapport.txt"
for _ in $(seq 1 60); do
  [ -s "$report" ] && break
  sleep 1
done
[ -s "$report" ] || fail "no report was saved as $report"

# Closing the window (as its close box does: WM_CLOSE) ends the program with exit code 0.
WINEPREFIX="$session/prefix" WINEDEBUG=-all wine taskkill /IM vexlo_resultat.exe >/dev/null 2>&1
for _ in $(seq 1 30); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 1
done
kill -0 "$pid" 2>/dev/null && fail "the program still runs after its window was closed"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit code $status"

# The report names the file it graded; after its heading (the file, the game, the counts and an
# empty line) it is the Linux build's vexlo-ratta's for the same rows, byte for byte.
head -n 1 "$report" | grep -qx 'Fil: rader_åäö.txt' || fail "the report names: $(head -n 1 "$report")"
awk 'started == 1 { started = 2; next } started { print } /^Rader: / { started = 1 }' "$report" >"$folder/saved"
if ! cmp -s "$expected" "$folder/saved"; then
  echo "the saved report differs from the Linux build's ($expected):"
  diff "$expected" "$folder/saved" | head -40
  exit 1
fi
echo "report saved as rader_åäö-rapport.txt, $(wc -l <"$report") lines, as the Linux build gives it"
rm -rf "$folder"
