#!/bin/sh
# Pictures of the real window on an X display, the way a player works it: started with
# tests/fixtures/rader_åäö.txt (numbering declined), 1X21X21X21X21 clicked in and graded, then the
# report's summary, the file dialog of "Öppna rader", and every tab in turn. The same steps for the
# Linux build (on an Xvfb display of its own) and for the Windows build under Wine (on the display
# of a session started by tests/windows/wine_session.sh), so that the pictures stand side by side.
#   take.sh OUT_FOLDER NAME_PREFIX FIXTURES PROGRAM [WINE_SESSION ON_WINE]
# Needs xdotool, xwd and netpbm (xwdtopnm, pnmtopng).
set -u
. "$(dirname "$0")/../../tests/windows/boxes.sh"
out=$1
prefix=$2
fixtures=$3
program=$4
session=${5:-}
on_wine=${6:-}
correct=1X21X21X21X21
tabs=6

folder=$(mktemp -d)
cp "$fixtures/rader_åäö.txt" "$folder/"
cd "$folder" || exit 1
if [ -n "$session" ]; then
  DISPLAY=":$(cat "$session/display")"
  export DISPLAY
  sh "$on_wine" "$session" "$program" "Z:$(printf '%s' "$folder/rader_åäö.txt" | tr / '\\')" &
else
  mkfifo displayfd
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>displayfd </dev/null >/dev/null 2>&1 &
  xvfb=$!
  read -r number <displayfd
  DISPLAY=":$number"
  export DISPLAY
  "$program" rader_åäö.txt &
fi
pid=$!

fail() {
  echo "$1"
  kill "$pid" 2>/dev/null
  [ -n "${xvfb:-}" ] && kill "$xvfb"
  exit 1
}
picture() {
  sleep 1
  xwd -silent -id "$1" | xwdtopnm 2>/dev/null | pnmtopng >"$out/$prefix-$2.png"
}

window=$(window_named "$main_caption") || fail "the window did not show"
question=$(window_named "Bekräfta") || fail "the question about numbering did not show"
dismiss "$question" "Bekräfta" || fail "the question about numbering stayed"
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 493))
click_correct_row "$X" "$((Y + menu))" "$correct"
xdotool mousemove $((X + 132 + 239 + 37)) $((Y + menu + 24 + 57 + 12)) click 1
sleep 2
picture "$window" 1-stryk-graded

# The summary, from the report memo's Ctrl+R.
xdotool mousemove $((X + 132 + 150)) $((Y + menu + 24 + 138 + 100)) click 1
xdotool key ctrl+r
summary=$(window_named "Sammanfattning och vinst") || fail "the summary did not show"
picture "$summary" 2-summary
dismiss "$summary" "Sammanfattning och vinst" || fail "the summary stayed"

# The file dialog of "Öppna rader".
xdotool mousemove $((X + 132 + 239 + 37)) $((Y + menu + 24 + 3 + 12)) click 1
dialog=$(window_named "Öppna") || fail "the file dialog did not show"
picture "$dialog" 3-open-dialog
dismiss "$dialog" "Öppna" || fail "the file dialog stayed"

# Every tab in turn: Ctrl+Tab from its rows, clicked first so that they have the focus.
tab=1
while [ "$tab" -lt "$tabs" ]; do
  xdotool mousemove $((X + 132 + 100)) $((Y + menu + 24 + 60)) click 1
  sleep 0.5
  xdotool key ctrl+Tab
  tab=$((tab + 1))
  picture "$window" "4-tab$tab"
done

kill "$pid" 2>/dev/null
if [ -n "$session" ]; then
  WINEPREFIX="$session/prefix" WINEDEBUG=-all wine taskkill /IM "$(basename "$program")" >/dev/null 2>&1
fi
[ -n "${xvfb:-}" ] && kill "$xvfb"
rm -rf "$folder"
ls "$out/$prefix"-*.png
