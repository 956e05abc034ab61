#!/usr/bin/env bash
# Builds the libFuzzer targets of the file readers (CMake preset "fuzz": clang,
# ASan+UBSan, the core only) and runs them.
#
#   scripts/fuzz.sh [SECONDS]         every target for SECONDS (default 30) on top
#                                     of its seed corpus fuzz/corpus/<target>/
#   scripts/fuzz.sh --replay DIR [TARGET]
#                                     every input in DIR once (TARGET defaults to
#                                     DIR's name, as in fuzz/corpus/<target>)
#
# FUZZ_TARGETS="txt_rows ods_sheet" picks targets; FUZZ_NO_BUILD=1 skips the
# build; FUZZ_KEEP_GOING=1 fuzzes on after a fault (all faults of a long run);
# FUZZ_STRICT=1 fails on known library faults too (see culprit below).
# A crash, sanitizer report, leak, timeout (10 s for one input) or memory
# blow-up (2048 MB in use, or 1024 MB asked for at once, so that the report
# shows who asked) fails the run; each target's report and the input that
# caused it are kept under build/fuzz/work/<target>/. Inputs the fuzzer adds
# go to build/fuzz/work/<target>/corpus/, never into the committed seeds.
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"

all_targets=(txt_rows xlsx_sheet ods_sheet xls_sheet tsp_project dp_project setup_xml graph_setting)
read -r -a targets <<<"${FUZZ_TARGETS:-${all_targets[*]}}"
bin_dir="$root/build/fuzz/fuzz"
work="$root/build/fuzz/work"

# The longest input the fuzzer makes, per format: seeds fit, and one input
# stays quick enough for many runs a second.
max_len() {
    case "$1" in
        txt_rows) echo 16384 ;;
        setup_xml | graph_setting) echo 32768 ;;
        *) echo 65536 ;;
    esac
}

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/quorvane-ccache}"
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR=true
# Leaks fail the run; sanitizer reports stop it at the first one.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
if [ -x /usr/lib/llvm-14/bin/llvm-symbolizer ]; then
    export ASAN_SYMBOLIZER_PATH=/usr/lib/llvm-14/bin/llvm-symbolizer
fi
common=(-rss_limit_mb=2048 -malloc_limit_mb=1024 -timeout=10 -detect_leaks=1 -print_final_stats=1)

build() {
    [ -n "${FUZZ_NO_BUILD:-}" ] && return 0
    echo "== fuzz build"
    cmake --preset fuzz >/dev/null || return 1
    cmake --build --preset fuzz -j "$(nproc)" --target quorvane_fuzz_targets || return 1
}

# The value of a libFuzzer final statistic in a log.
stat() { grep -a "^stat::$1:" "$2" | tail -1 | awk '{print $2}'; }

# What went wrong in a log, in one line.
verdict() {
    local log="$1" line
    line=$(grep -a -m1 -E "ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error:|==[0-9]+== ?ERROR|Assertion .* failed|terminate called|deadly signal" "$log")
    echo "${line:-exit status without a report; see the log}"
}

# liborcus still unzips the workbooks (after our own check of the zip
# directory). The programs read spreadsheets in a child process, where a fault
# of the library ends only the child; the targets read in-process so that
# faults of our own code show. A report whose innermost frame of our code or a
# library is in liborcus is printed in full and its input kept, but does not
# fail the run (FUZZ_STRICT=1 fails it too); the target goes on fuzzing for the
# rest of its time. Any other report, and one without a telling stack, fails
# the run.
known_libraries='liborcus'

# "library" when a log's report is a known library fault, else "project".
culprit() {
    awk -v known="$known_libraries" '
        # Frames of the sanitizers, libFuzzer, the C and C++ runtimes and
        # inlined standard headers say nothing about the culprit; nor does a
        # frame in the target binary without a source line (our code has one):
        # an interceptor such as iconv or memcpy.
        function runtime(frame) {
            return frame ~ /__sanitizer|__asan|__ubsan|__lsan|__interceptor|Interceptor|fuzzer::|MallocHook|RunMallocHooks|operator new|operator delete|in (malloc|calloc|realloc|free|strdup) |libc\.so|libstdc\+\+|libgcc|nptl\/|stdlib\/|assert\/|signal\/|__assert_fail|__pthread_kill|in raise |in abort |\/usr\/include\/c\+\+|\/usr\/lib\/gcc\// || frame ~ /\(.*\/fuzz\/[a-z_]+\+0x[0-9a-f]+\)/
        }
        /ERROR: |runtime error:|Assertion .* failed|deadly signal/ { report = 1 }
        /Direct leak of|Indirect leak of/ { leak = 1; seen = 0; next }
        report && /^ *#[0-9]+ / {
            if (leak && seen) next
            if (!leak && decided) next
            if (runtime($0)) next
            if ($0 ~ known) lib = 1; else own = 1
            seen = 1; decided = 1
        }
        END { print (own || !lib) ? "project" : "library" }
    ' "$1"
}

fuzz_target() {
    local t="$1" seconds="$2" bin="$bin_dir/$1" dir="$work/$1"
    mkdir -p "$dir/corpus" "$dir/artifacts"
    rm -f "$dir/artifacts/"* "$dir/"fuzz*.log "$dir/"cpu-*
    local start end rc left round=0 runs=0 n known=0 failed=0 log scratch cpu=0
    # The input files live in memory: a rewritten file on disk costs a flush per input.
    scratch=$(mktemp -d "${FUZZ_SCRATCH:-/dev/shm}/quorvane-fuzz.XXXXXX" 2>/dev/null ||
        mktemp -d "$dir/tmp.XXXXXX")
    start=$(date +%s)
    while :; do
        left=$((start + seconds - $(date +%s)))
        [ "$left" -ge 1 ] || break
        round=$((round + 1))
        log="$dir/fuzz-$round.log"
        # A guard beyond libFuzzer's own bound, should the run not end by itself.
        TMPDIR="$scratch" timeout --kill-after=30 $((left + 300)) \
            nice -n "${FUZZ_NICE:-0}" /usr/bin/time -f "%U %S" -o "$dir/cpu-$round" \
            "$bin" "${common[@]}" -max_total_time="$left" \
            -max_len="$(max_len "$t")" -dict="$root/fuzz/dict/$t.dict" \
            -artifact_prefix="$dir/artifacts/" "$dir/corpus" "$root/fuzz/corpus/$t" >"$log" 2>&1
        rc=$?
        n=$(stat number_of_executed_units "$log")
        runs=$((runs + ${n:-0}))
        # The processor time (user and system) the fuzzer had: on a shared
        # machine runs per processor second say more than runs per second.
        cpu=$(awk -v c="$cpu" 'END { printf "%.0f", c + $(NF-1) + $NF }' "$dir/cpu-$round" 2>/dev/null || echo "$cpu")
        [ "$rc" -eq 0 ] && break
        local kind="FAULT"
        if [ "$(culprit "$log")" = library ] && [ -z "${FUZZ_STRICT:-}" ]; then
            kind="known library fault (does not fail the run)"
            known=$((known + 1))
        else
            failed=$((failed + 1))
        fi
        echo "$t: $kind: $(verdict "$log")"
        echo "   input: $(ls -t "$dir/artifacts/"* 2>/dev/null | head -1)"
        echo "   log:   $log"
        grep -a -A25 -m1 -E "ERROR: |runtime error:|Assertion .* failed|deadly signal" "$log" |
            grep -a -v -E "fuzzer::|__sanitizer_print|libc\.so|nptl/|stdlib/|assert/|signal/" |
            head -16 | sed 's/^/   | /'
        # FUZZ_KEEP_GOING=1 (long runs) goes on after a fault of our own as well.
        [ "$failed" -eq 0 ] || [ -n "${FUZZ_KEEP_GOING:-}" ] || break
        [ "$round" -lt 200 ] || break
    done
    end=$(date +%s)
    rm -rf "$scratch"
    local elapsed=$((end - start))
    printf '%-14s %5s s (cpu %4s s)  %9s runs  %6s exec/s (%6s per cpu s)  corpus %5s  ' \
        "$t" "$elapsed" "$cpu" "$runs" "$((runs / (elapsed > 0 ? elapsed : 1)))" \
        "$((runs / (cpu > 0 ? cpu : 1)))" "$(find "$dir/corpus" -type f | wc -l)"
    local note=""
    [ "$known" -eq 0 ] || note=" ($known known library faults)"
    if [ "$failed" -eq 0 ]; then
        echo "ok$note"
        return 0
    fi
    echo "FAILED: $failed faults$note; inputs in $dir/artifacts/"
    return 1
}

replay() {
    local dir="$1" t="${2:-$(basename "$1")}" bin failed=0 passed=0 input rc log
    bin="$bin_dir/$t"
    [ -x "$bin" ] || { echo "No fuzz target \"$t\" (built: ${all_targets[*]})." >&2; return 2; }
    log="$work/$t/replay.log"
    mkdir -p "$work/$t/tmp"
    # Every input is run however its failure would be classed in a fuzzing run.
    for input in "$dir"/*; do
        [ -f "$input" ] || continue
        case "$input" in *.md) continue ;; esac
        TMPDIR="$work/$t/tmp" timeout --kill-after=30 120 "$bin" "${common[@]}" -runs=1 \
            "$input" >"$log" 2>&1
        rc=$?
        if [ "$rc" -eq 0 ]; then
            passed=$((passed + 1))
            echo "ok      $input"
        else
            failed=$((failed + 1))
            echo "FAILED  $input: $(verdict "$log") [$(culprit "$log")]"
            cp "$log" "$work/$t/replay-$(basename "$input").log"
        fi
    done
    rm -rf "$work/$t/tmp"
    echo "replay $t: $passed of $((passed + failed)) inputs ran clean"
    [ "$failed" -eq 0 ]
}

if [ "${1:-}" = "--replay" ]; then
    [ -d "${2:-}" ] || { echo "usage: scripts/fuzz.sh --replay DIR [TARGET]" >&2; exit 2; }
    build || exit 1
    replay "$2" "${3:-}"
    exit $?
fi

seconds="${1:-30}"
case "$seconds" in '' | *[!0-9]*)
    echo "usage: scripts/fuzz.sh [SECONDS] | --replay DIR [TARGET]" >&2
    exit 2
    ;;
esac
build || exit 1
echo "== fuzz: ${#targets[@]} targets, $seconds s each"
failures=0
for t in "${targets[@]}"; do
    fuzz_target "$t" "$seconds" || failures=$((failures + 1))
done
echo "fuzz: $((${#targets[@]} - failures)) of ${#targets[@]} targets ran clean"
[ "$failures" -eq 0 ]
