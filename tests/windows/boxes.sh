# Finding and closing the program's windows on an X display by their captions, for the scripts
# that work the real program (sourced).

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
