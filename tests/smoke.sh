#!/bin/sh
# Starts the real program on a display, finds its window by its caption, closes it as the close box
# does and checks that the program ends with exit code 0.
program=$1
closer=$2
"$program" &
pid=$!
if ! "$closer" "Vexlo_resultat, programmet för att rätta dina rader    V1.02  2008-01-14" 30; then
    kill "$pid"
    exit 1
fi
wait "$pid"
status=$?
echo "exit code $status"
[ "$status" -eq 0 ]
