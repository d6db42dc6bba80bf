#!/bin/sh
# Runs one fuzz target for a fixed time from a copy of its seed corpus, so the repository is never
# written. A crash or a failed property fails the run and shows the input that did it.
set -eu
target=$1
seeds=$2
seconds=${3:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus"
cp "$seeds"/* "$work/corpus/"
status=0
"$target" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
  -artifact_prefix="$work/" "$work/corpus" || status=$?
if [ "$status" -ne 0 ]; then
  for found in "$work"/crash-* "$work"/timeout-* "$work"/oom-* "$work"/leak-*; do
    [ -e "$found" ] || continue
    echo "The input that failed ($found), byte by byte:"
    od -A d -c "$found" | head -n 40
  done
fi
exit "$status"
