#!/bin/sh
# Runs the collector benchmark at 10k, 50k and 100k lines, each in a process
# of its own so that peak memory is per size; first all at once, then paced
# as a scan delivers them (one line every 50 µs, 20,000 lines a second).
# Usage: bench/collector/run.sh [BUILD_DIR]
set -eu
build=${1:-build}
bin="$build/bench/collector/collector_bench"
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for interval in 0 50; do
    for n in 10000 50000 100000; do
        "$bin" "$n" "$interval"
    done
done
