#!/bin/sh
# Runs one fuzz target for a fixed time from a copy of its seed corpus, so the repository is never
# written. A crash or a failed property fails the run and shows the input that did it.
set -eu
target=$1
seeds=$2
seconds=${3:-20}
# In memory where there is such a folder: the targets write a file per input.
work=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$work"' EXIT
export TMPDIR="$work"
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
