#!/bin/sh
# The window as assistive tools see it, through the real accessibility bus: starts a session bus and
# the accessibility bus, the program with a row file, and the walk of accessibility.py; stops them
# all again. Exit 77 (skipped) where a package it needs is missing.
# accessibility.sh PROGRAM WALK.py
program=$1
walk=$2
launcher=/usr/libexec/at-spi-bus-launcher
python=/usr/bin/python3
for needed in dbus-launch dbus-send "$launcher" "$python"; do
    if ! command -v "$needed" >/dev/null 2>&1; then
        echo "skipped: $needed missing (apt-get install dbus-x11 at-spi2-core python3-pyatspi)"
        exit 77
    fi
done
if ! "$python" -c 'import pyatspi' 2>/dev/null; then
    echo "skipped: pyatspi missing (apt-get install python3-pyatspi)"
    exit 77
fi

folder=$(mktemp -d)
eval "$(dbus-launch --sh-syntax)"
launcher_pid=
program_pid=
stop() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null
    kill "$DBUS_SESSION_BUS_PID" 2>/dev/null
    rm -rf "$folder"
}
trap stop EXIT

"$launcher" --launch-immediately &
launcher_pid=$!
# The program looks for the accessibility bus once, as it starts: the bus must be up by then.
tries=0
until dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ]; then
        echo "the accessibility bus did not start"
        exit 1
    fi
    sleep 0.1
done
printf 'Stryktipset\nE,1,X,2,1,X,2,1,X,2,1,X,2,1\nE,1,1,1,1,1,1,1,1,1,1,1,1,1\n' > "$folder/rader.txt"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" "$folder/rader.txt" &
program_pid=$!
"$python" "$walk"
