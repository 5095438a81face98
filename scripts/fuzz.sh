#!/bin/sh
# Runs every fuzz target of fuzz/ built in BUILD_DIR for SECONDS, as many at
# once as there are cores. Each starts from its seed inputs (fuzz/NAME/) and
# from what it found in earlier runs (BUILD_DIR/fuzz-corpus/NAME/); a crash is
# kept in BUILD_DIR/fuzz-crashes/NAME/ to replay with the target, and the
# run fails.
#
#   fuzz.sh BUILD_DIR SECONDS
set -eu
cd "$(dirname "$0")/.."
# The targets that read files write one each run and every store is flushed
# to the disk: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi

if [ "${1:-}" = --one ]; then
    build_dir=$2
    seconds=$3
    name=$4
    corpus="$build_dir/fuzz-corpus/$name"
    crashes="$build_dir/fuzz-crashes/$name"
    log="$build_dir/fuzz-logs/$name.log"
    mkdir -p "$corpus" "$crashes" "$build_dir/fuzz-logs"
    # Inputs as long as a daily log file of a whole year and a few records more.
    if "$build_dir/bin/${name}_fuzz" -max_total_time="$seconds" -max_len=32768 -timeout=10 \
        -rss_limit_mb=2048 -artifact_prefix="$crashes/" "$corpus" "fuzz/$name" >"$log" 2>&1; then
        runs=$(sed -n 's/^Done \([0-9]*\) runs.*/\1/p' "$log")
        echo "$name: ${runs:-?} runs, nothing found"
    else
        echo "$name: FAILED, see $log" >&2
        tail -n 30 "$log" >&2
        exit 1
    fi
    exit 0
fi

build_dir=$1
seconds=$2
jobs=$(nproc 2>/dev/null || echo 2)
for source in fuzz/*.cpp; do
    basename "$source" .cpp
done | xargs -P "$jobs" -n 1 sh "$0" --one "$build_dir" "$seconds"
