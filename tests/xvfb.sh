#!/bin/sh
# Runs a command on a display of its own: Xvfb picks a free display number itself (-displayfd),
# so tests that run at the same time never meet on one display.
# xvfb.sh COMMAND [ARGUMENT...]
folder=$(mktemp -d)
mkfifo "$folder/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" >"$folder/log" 2>&1 &
server=$!
read -r number < "$folder/display"
if [ -z "$number" ]; then
    echo "Xvfb did not start:"
    cat "$folder/log"
    rm -rf "$folder"
    exit 1
fi
DISPLAY=:$number "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$folder"
exit $status
