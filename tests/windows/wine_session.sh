#!/bin/sh
# The Wine the window's tests run in: a prefix of its own and an Xvfb display (Wine draws even
# Qt's offscreen windows' hidden helpers through its X11 driver), started once before the tests
# and stopped after them. Both servers write to files in the session folder, never to the test's
# own output, which CTest would otherwise wait on.
#   wine_session.sh start|stop SESSION
set -u
action=$1
session=$2
export WINEPREFIX="$session/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LANG=C.UTF-8 LC_ALL=C.UTF-8

if [ "$action" = stop ]; then
  wineserver -k >/dev/null 2>&1
  if [ -f "$session/xvfb.pid" ]; then
    kill "$(cat "$session/xvfb.pid")" 2>/dev/null
    rm -f "$session/xvfb.pid" "$session/display"
  fi
  exit 0
fi

mkdir -p "$session"
"$0" stop "$session"
rm -f "$session/displayfd"
mkfifo "$session/displayfd"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/displayfd" </dev/null >"$session/xvfb.log" 2>&1 &
echo $! >"$session/xvfb.pid"
read -r number <"$session/displayfd"
rm -f "$session/displayfd"
if [ -z "$number" ]; then
  echo "Xvfb did not start:"
  cat "$session/xvfb.log"
  exit 1
fi
echo "$number" >"$session/display"
export DISPLAY=":$number"
wineserver -p </dev/null >"$session/wineserver.log" 2>&1
if ! wine wineboot -i </dev/null >"$session/wineboot.log" 2>&1; then
  echo "wineboot failed:"
  cat "$session/wineboot.log"
  exit 1
fi
