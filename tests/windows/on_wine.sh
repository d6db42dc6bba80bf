#!/bin/sh
# Runs a Windows program in the tests' Wine session (wine_session.sh). Wine hands a program no
# host variable whose name begins with QT_, so those set for the test (QT_QPA_PLATFORM=offscreen,
# QT_SCALE_FACTOR) are set again inside Windows by a batch file that then starts the program.
#   on_wine.sh SESSION PROGRAM.exe [ARGUMENT...]
session=$1
program=$2
shift 2
export WINEPREFIX="$session/prefix" WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml= LANG=C.UTF-8 LC_ALL=C.UTF-8
if [ ! -f "$session/display" ]; then
  echo "No Wine session in $session (the wine_window fixture starts it)"
  exit 1
fi
DISPLAY=":$(cat "$session/display")"
export DISPLAY

batch=$(mktemp "$session/run-XXXXXX.cmd")
{
  printf '@echo off\r\n'
  env | grep '^QT_' | while IFS= read -r variable; do printf 'set %s\r\n' "$variable"; done
  printf '"Z:%s" %%*\r\n' "$(printf '%s' "$program" | tr / '\\')"
} >"$batch"
wine cmd /c "Z:$(printf '%s' "$batch" | tr / '\\')" "$@"
status=$?
rm -f "$batch"
exit $status
