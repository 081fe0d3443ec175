# Shared by scripts/run and scripts/test. Sourced, not run.

NAV_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Installs the packages of scripts/packages.txt that are missing, quietly, through sudo when not
# root. Does nothing when everything is present.
nav_install_packages() {
    local missing=() pkg
    while read -r pkg; do
        pkg=${pkg%%#*}; pkg=${pkg//[[:space:]]/}
        [ -n "$pkg" ] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done < "$NAV_ROOT/scripts/packages.txt"
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq >/dev/null || return 1
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null || return 1
}

# nav_lay_linked FROM TO: lays the folder FROM out as TO (made when missing), each file of a megabyte
# or more a symbolic link to FROM's, the smaller ones copied. For the device trees of the demo and
# the tests: the large files (the screens' .mug files, the engine libraries, the fonts) are only
# read, and copying them wrote hundreds of megabytes a run. A run that would change one of them
# removes the link first; a small file it writes in place stays its own. One linking copy of the
# whole tree, then one copy of the small files over their links (a process or two per file took
# seconds where a copy of the tree takes a twentieth of one).
nav_lay_linked() {
    local from=$1 to=$2
    [ -d "$from" ] || { echo "nav_lay_linked: $from is no folder" >&2; return 1; }
    # The links point at absolute paths (cp makes links only to those).
    [ "${from#/}" != "$from" ] || from=$PWD/$from
    [ "${to#/}" != "$to" ] || to=$PWD/$to
    mkdir -p "$to" || return 1
    cp -R -H -s -T --remove-destination "$from" "$to" || return 1
    (cd "$from" && exec find . -type f ! -size +1023k -exec cp -p --parents --remove-destination -t "$to" {} +)
}

# nav_build DIR [cmake options...]: configures (once) and builds the tree into DIR.
nav_build() {
    local dir=$1; shift
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$NAV_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null || return 1
    fi
    cmake --build "$dir" -- -k 0 -j "$(nav_build_jobs)" || return 1
}

# nav_build_targets DIR "TARGET..." [cmake options...]: like nav_build, building only the targets
# named (and what they depend on).
nav_build_targets() {
    local dir=$1 targets=$2; shift 2
    local launcher=()
    command -v ccache >/dev/null && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    if [ ! -f "$dir/build.ninja" ]; then
        cmake -S "$NAV_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@" >/dev/null || return 1
    fi
    # shellcheck disable=SC2086 # the targets are a list
    cmake --build "$dir" --target $targets -- -k 0 -j "$(nav_build_jobs)" || return 1
}

# NAV_JOBS caps the cores the builds and test runs use (several worktrees building side by side).
nav_jobs() {
    [ -n "${NAV_JOBS:-}" ] && { echo "$NAV_JOBS"; return; }
    nproc 2>/dev/null || echo 2
}

# The compilers run as many at once as ninja runs by its own measure (its default: three on two
# cores, two more than the cores beyond): a compiler waiting on the disk leaves its core to another,
# and on a machine busy with other work the build keeps a fair share of the cores. No more than the
# memory available holds at 2.5 GB a compiler (a whole test program is one source: CMakeLists.txt),
# and at least one. NAV_JOBS caps it.
nav_build_jobs() {
    [ -n "${NAV_JOBS:-}" ] && { echo "$NAV_JOBS"; return; }
    local cores jobs memory
    cores=$(nav_jobs)
    if [ "$cores" -le 2 ]; then jobs=$(( cores + 1 )); else jobs=$(( cores + 2 )); fi
    memory=$(awk '/^MemAvailable:/ { print int($2 / (2500 * 1024)) }' /proc/meminfo 2>/dev/null || true)
    [ -n "$memory" ] && [ "$memory" -lt "$jobs" ] && jobs=$memory
    echo $(( jobs > 0 ? jobs : 1 ))
}

# The compiler cache keys sources by their path below the source root and not by the build
# folder, so that a clone in another folder (CI's clean clone, a worktree) reuses what an earlier
# build on this machine compiled. For that no compile line may hold a path of the tree: the paths
# the tests and benchmarks read are compiled into one object of their own (tests/support/BuildPaths).
export CCACHE_BASEDIR="$NAV_ROOT" CCACHE_NOHASHDIR=true
# The test programs include precompiled headers (nav_test_code in CMakeLists.txt), which the cache
# takes only when told that the header's macros and time stamps may be left out of its key.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros"

# The end-to-end tests of the real navigator (label main_tests) spend most of their time waiting on
# the program's clock and events: they run in the background, as many at once as nav_e2e_jobs says,
# while the gate goes on with work that needs the cores (the unit tests, the next build).
# nav_e2e_start DIR [NAME...] [-- ctest options...] starts them; with names, only the tests named
# run (whole ctest names, "Suite.Case"), and a name that no longer names a test fails at once, so
# that a renamed test does not drop out unseen. nav_e2e_wait waits for them, prints their output
# and fails when they failed. One run at a time. NAV_CTEST_WRAP, an array, is a command the test
# runs go through (setarch -R for the sanitized ones).
nav_e2e_jobs() {
    local jobs
    jobs=$(nav_jobs)
    echo $(( jobs > 4 ? jobs : 4 ))
}

nav_e2e_start() {
    local dir=$1; shift
    local names=() chosen=() listed name
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do names+=("$1"); shift; done
    [ $# -eq 0 ] || shift
    # The test lists are written by the first ctest that reads them after a build; written by two
    # at once they would be torn, so one listing comes first.
    ctest --test-dir "$dir" -N >/dev/null
    if [ ${#names[@]} -gt 0 ]; then
        listed=$(ctest --test-dir "$dir" -N -L '^main_tests$')
        for name in "${names[@]}"; do
            # A row of a table (a parameterised test) is listed with its value after its name.
            grep -qE "^ *Test +#[0-9]+: ${name//./\\.}( +# GetParam\(\) = .*)?\$" <<<"$listed" ||
                { echo "nav_e2e_start: no end-to-end test named $name in $dir"; return 1; }
            chosen+=("${name//./\\.}")
        done
        chosen=(-R "^($(IFS='|'; echo "${chosen[*]}"))( +# GetParam\(\) = .*)?\$")
    fi
    local wrap=(${NAV_CTEST_WRAP[@]+"${NAV_CTEST_WRAP[@]}"})
    NAV_E2E_DIR=$dir
    NAV_E2E_LOG=$(mktemp)
    "${wrap[@]}" ctest --test-dir "$dir" -j "$(nav_e2e_jobs)" -L '^main_tests$' "${chosen[@]}" "$@" \
        >"$NAV_E2E_LOG" 2>&1 &
    NAV_E2E_PID=$!
}

nav_e2e_wait() {
    [ -n "${NAV_E2E_PID:-}" ] || return 0
    local rc=0
    wait "$NAV_E2E_PID" || rc=$?
    echo "-- end-to-end tests of the navigator ($NAV_E2E_DIR)"
    cat "$NAV_E2E_LOG"
    rm -f "$NAV_E2E_LOG"
    NAV_E2E_PID=
    return "$rc"
}

# nav_unit_tests DIR [ctest options...]: every test of DIR but the end-to-end ones, program by
# program, all shards of a program at once (nav_test_shards: two a core). Each shard runs its cases
# shuffled, in the order of the commit's seed (nav_test_seed): a test that passes only after, or
# only without, another fails some commit's run, and the same commit fails the same way again.
# GoogleTest prints the seed at the head of each shard's output; GTEST_RANDOM_SEED set outside
# chooses another. Each program runs under disk-watch: it fails when its shards together held more
# than NAV_DISK_BOUND_MB (512) megabytes of disk at some moment, and prints what they held and the
# free disk before and at the lowest.
nav_unit_tests() {
    local dir=$1; shift
    local wrap=(${NAV_CTEST_WRAP[@]+"${NAV_CTEST_WRAP[@]}"})
    local seed=${GTEST_RANDOM_SEED:-$(nav_test_seed)}
    local program rc=0
    echo "unit tests shuffled with seed $seed (GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed repeats the order)"
    for program in $(ctest --test-dir "$dir" --print-labels | sed -n 's/^  *//p' | grep -vx 'main_tests'); do
        GTEST_SHUFFLE=1 GTEST_RANDOM_SEED=$seed "$NAV_ROOT/scripts/disk-watch" "$program" "${NAV_DISK_BOUND_MB:-512}" \
            "${wrap[@]}" ctest --test-dir "$dir" -j "$(nav_test_shards)" -L "^${program}\$" "$@" || rc=1
    done
    # The tests of no program (the generated tables' checks).
    "$NAV_ROOT/scripts/disk-watch" "the tests without a label" "${NAV_DISK_BOUND_MB:-512}" \
        "${wrap[@]}" ctest --test-dir "$dir" -j "$(nav_test_shards)" -LE '.' "$@" || rc=1
    return "$rc"
}

# The unit tests' order of the checked-out commit: a seed of 1..99999 made from its hash (1 outside
# a git checkout).
nav_test_seed() {
    local head
    head=$(git -C "$NAV_ROOT" rev-parse --short=7 HEAD 2>/dev/null) || { echo 1; return; }
    echo $(( 16#$head % 99999 + 1 ))
}

# The gate runs each unit-test program as a few shards of its cases (NAV_TEST_SHARDS in
# CMakeLists.txt): two a core, at least four.
nav_test_shards() {
    local jobs
    jobs=$(nav_jobs)
    echo $(( jobs * 2 > 4 ? jobs * 2 : 4 ))
}

# Stage times: nav_stage NAME ends the stage running (if any) and starts NAME; nav_stage_report
# ends the last one and prints each stage's wall time and the CPU time its programs took (user and
# system, from the shell's own account of its finished children), then the total. scripts/test
# reports at its end, failed or not, so that every log shows where the time went.
NAV_STAGES=()
nav_stage() {
    local now cpu
    now=$(date +%s)
    nav_children_cpu; cpu=$NAV_CHILDREN_CPU
    if [ -n "${NAV_STAGE_NAME:-}" ]; then
        NAV_STAGES+=("$NAV_STAGE_NAME|$(( now - NAV_STAGE_START ))|$(( (cpu - NAV_STAGE_CPU) / 1000 ))")
    fi
    NAV_STAGE_NAME=${1:-}
    NAV_STAGE_START=$now
    NAV_STAGE_CPU=$cpu
    [ -z "$NAV_STAGE_NAME" ] || echo "== $NAV_STAGE_NAME"
}

# NAV_CHILDREN_CPU: the CPU milliseconds (user + system) of the shell's children that have ended,
# from `times` (run in this shell: in a subshell it would count the subshell's).
nav_children_cpu() {
    local line part m s whole frac total=0 file
    file=$(mktemp)
    times >"$file"
    line=$(tail -n 1 "$file")
    rm -f "$file"
    for part in $line; do # "MmS.FFFs"
        m=${part%%m*}; s=${part#*m}; s=${s%s}
        whole=${s%%.*}; frac=${s#*.}; [ "$frac" != "$s" ] || frac=0
        frac=$(printf '%-3.3s' "$frac"); frac=${frac// /0}
        total=$(( total + (m * 60 + 10#$whole) * 1000 + 10#$frac ))
    done
    NAV_CHILDREN_CPU=$total
}

nav_stage_report() {
    nav_stage ""
    local entry name wall cpu total=0 total_cpu=0
    echo "== stage times (wall, CPU of its programs; $(nav_build_jobs) compilers, $(nav_test_shards) unit-test shards and $(nav_e2e_jobs) end-to-end tests at once, $(nproc 2>/dev/null || echo '?') cores)"
    for entry in "${NAV_STAGES[@]}"; do
        IFS='|' read -r name wall cpu <<<"$entry"
        printf '%-34s %4dm%02ds %6dm%02ds\n' "$name" $(( wall / 60 )) $(( wall % 60 )) $(( cpu / 60 )) $(( cpu % 60 ))
        total=$(( total + wall )); total_cpu=$(( total_cpu + cpu ))
    done
    printf '%-34s %4dm%02ds %6dm%02ds\n' "total" $(( total / 60 )) $(( total % 60 )) $(( total_cpu / 60 )) $(( total_cpu % 60 ))
}
