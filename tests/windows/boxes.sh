# Finding, working and closing the program's windows on an X display, for the scripts that work
# the real program (sourced).

main_caption="Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14"

# Waits for a window of exactly that caption; prints its id.
window_named() {
  timeout 60 xdotool search --sync --limit 1 --name "^$1\$" 2>/dev/null
}

# Escape to a box until it is gone: a box Wine has mapped but not yet painted drops the key.
#   dismiss WINDOW_ID CAPTION
dismiss() {
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    xdotool windowfocus --sync "$1" key Escape 2>/dev/null
    sleep 1
    xdotool search --onlyvisible --name "^$2\$" >/dev/null 2>&1 || return 0
  done
  return 1
}

# Clicks a correct row of 13 signs into the entry panel of the window whose client area (below
# the menu bar) starts at LEFT,TOP: match m's group stands at 8,top[m], its items 1, X, 2, - 26
# pixels apart from 8 pixels in, 14 pixels below the group's top.
#   click_correct_row LEFT TOP SIGNS
click_correct_row() {
  left=$1
  top=$2
  signs=$3
  set -- 19 51 79 112 146 179 211 243 275 307 340 373 407
  while [ -n "$signs" ]; do
    sign=${signs%"${signs#?}"}
    signs=${signs#?}
    case $sign in 1) item=0 ;; X) item=1 ;; 2) item=2 ;; esac
    xdotool mousemove $((left + 8 + 8 + item * 26 + 6)) $((top + $1 + 21)) click 1
    # Apart, so that two clicks never make a double click.
    sleep 0.6
    shift
  done
}
