#!/usr/bin/env bash
# Builds the libFuzzer targets with clang under AddressSanitizer and
# UndefinedBehaviorSanitizer in a build of their own, and runs each for a
# bounded time.  Any crash, leak, sanitizer report or input that runs longer
# than the per-input timeout fails the script.  Installs what a fresh Debian
# machine lacks (run as root for that).
#
# Environment: BUILD_DIR (default build-fuzz), FUZZ_SECONDS per fuzzer
# (default 60), FUZZ_TIMEOUT per input in seconds (default 10).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
timeout=${FUZZ_TIMEOUT:-10}

bash scripts/install.sh clang libclang-rt-14-dev

# Coverage instrumentation for everything the fuzzers reach, the support
# library and the plug-ins included; the fuzzers add libFuzzer's main.
cmake -S . -B "$build" \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link \
    -DCORVALE_FUZZ=ON -DCORVALE_SANITIZE=ON
cmake --build "$build" --target readdatafuzzer regimefuzzer -j"$(nproc)"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
unset QT_LOGGING_RULES

for fuzzer in readdatafuzzer regimefuzzer; do
    corpus="$build/corpus/$fuzzer"
    mkdir -p "$corpus"
    seeds=()
    [ -d "tests/fuzz/corpus/${fuzzer%fuzzer}" ] && seeds+=("tests/fuzz/corpus/${fuzzer%fuzzer}")
    echo "== $fuzzer: ${seconds} s, ${timeout} s per input"
    "$build/tests/fuzz/$fuzzer" -max_total_time="$seconds" -timeout="$timeout" \
        -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$build/$fuzzer-" "$corpus" "${seeds[@]}"
done
echo "fuzzing found nothing"
