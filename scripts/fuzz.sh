#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ as libFuzzer programs with clang (AddressSanitizer and
# UndefinedBehaviorSanitizer on) into build-fuzz/, writes their seeds, and runs every
# target, or the ones named, one after another for a set time each.
#
#   scripts/fuzz.sh [-t seconds] [target...]     e.g. scripts/fuzz.sh -t 120 RegFile JpegPicture
#
# Each target keeps its corpus in build-fuzz/corpus/<target>/ (started from the seeds and
# fuzz/regressions/<target>/, growing from run to run), its log in build-fuzz/logs/, and
# writes what it finds (crash, leak, sanitizer report, time-out, memory blow-up) to
# build-fuzz/findings/<target>/. A finding, once fixed, goes into fuzz/regressions/<target>/
# so that the test suite replays it. The exit status is 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=600
usage() {
    echo "usage: $0 [-t seconds] [target...]" >&2
    exit 2
}
while getopts "t:h" option; do
    case $option in
    t) seconds=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))

build=build-fuzz
launcher=()
if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVIA_FUZZ=ON \
    -DORVIA_BUILD_TESTS=OFF -DORVIA_BUILD_BENCHMARKS=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" --target orvia_fuzzers orvia_fuzz_seed_corpus

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$build"/fuzz/*Fuzzer; do
        name=$(basename "$program")
        targets+=("${name%Fuzzer}")
    done
fi

# Figures of a finished run from its log: libFuzzer's final statistics and its last status line.
report() {
    local name=$1 log=$2 findings=$3
    local executions coverage found
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    coverage=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    found=$(find "$findings" -type f | wc -l)
    printf '%-22s executions: %-10s %-22s findings: %s\n' "$name" "${executions:-?}" "${coverage:-cov: ?}" "$found"
}

status=0
summary=()
for name in "${targets[@]}"; do
    program="$build/fuzz/${name}Fuzzer"
    if [ ! -x "$program" ]; then
        echo "no fuzz target named $name" >&2
        exit 2
    fi
    corpus="$build/corpus/$name"
    findings="$build/findings/$name"
    log="$build/logs/$name.log"
    mkdir -p "$corpus" "$findings" "$(dirname "$log")"
    inputs=("$corpus" "$build/fuzz-seeds/$name")
    if [ -d "fuzz/regressions/$name" ]; then
        inputs+=("fuzz/regressions/$name")
    fi
    echo "== $name for ${seconds} s (log: $log)"
    QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
        "$program" "${inputs[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 \
        -detect_leaks=1 -print_final_stats=1 -artifact_prefix="$findings/" >"$log" 2>&1 || status=1
    summary+=("$(report "$name" "$log" "$findings")")
    echo "${summary[-1]}"
done

echo
echo "Summary (${seconds} s a target):"
printf '%s\n' "${summary[@]}"
exit $status
