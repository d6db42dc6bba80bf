#!/bin/sh
# Closing the window ends the program at once, even while one of its message boxes is
# open: press "RÄTTA!" with no correct row entered, then close the window behind the box.
program=$1
closer=$2
caption="Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14"
"$program" &
pid=$!
window=$(xdotool search --sync --name "^$caption\$" | head -n 1)
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
menu=$((HEIGHT - 493)) # the layout measures the client area below the menu bar
# "RÄTTA!" of the first tab: sheet at 132,24 within the client area, the button at 239,57 on it.
xdotool mousemove $((X + 132 + 239 + 37)) $((Y + menu + 24 + 57 + 12)) click 1
if ! xdotool search --sync --limit 1 --name "^Rättning!!\$" >/dev/null; then
    echo "the message box did not show"
    kill "$pid"
    exit 1
fi
"$closer" "$caption" 10 || { kill "$pid"; exit 1; }
for _ in 1 2 3 4 5 6 7 8 9 10; do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.5
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program still runs after its window was closed"
    kill "$pid"
    exit 1
fi
wait "$pid"
status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
