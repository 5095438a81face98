# Shell helpers for the crash tests of the writers: a writer is run once
# under strace to list its file operations on the data directory, then run
# again from the same start for each of them, killed (SIGKILL) as it enters
# that operation or handed a disk-full or I/O error there. Source it after
# tmux_lib.sh.
#
#   crash_points TRACE DIR           "POSITION SYSCALL COUNT" for each operation on DIR
#   crash_count TRACE POSITION REGEX traced lines before POSITION that match REGEX
#   crash_command SYSCALL COUNT FAULT COMMAND...  the command line of a run tampered
#                                    at the COUNTth SYSCALL with strace's fault injection FAULT
#                                    (signal=SIGKILL, error=ENOSPC, ...)
#   crash_error SYSCALL              the error handed at SYSCALL (ENOSPC, EIO), if any
#   crash_wait SESSION REGEX         as tmux_wait_for, false once the command has ended
#   crash_whole_records DIR PATTERN LENGTH, crash_year_record FILE: what a
#                                    killed writer must leave
#   crash_no_leftovers DIR           no temporary file of a replace is left in DIR

# Skips the test (CTest's SKIP_RETURN_CODE) where strace is missing or may not
# trace, as in a container without ptrace.
if ! command -v strace >/dev/null 2>&1; then
    echo "SKIP: strace is not installed"
    exit 77
fi
if ! strace -o /dev/null true >/dev/null 2>&1; then
    echo "SKIP: strace may not trace here"
    exit 77
fi

# LeakSanitizer traces the program to find its leaks, which a program that
# strace traces already cannot: in a sanitized build the leaks are the other
# tests' to find.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# The options of a program run under faketime were made from them before.
FAKETIME_ASAN_OPTIONS="${FAKETIME_ASAN_OPTIONS:+$FAKETIME_ASAN_OPTIONS:}detect_leaks=0"

# The calls that change the disk or open what will be flushed, traced by
# `strace -y -o TRACE -e trace=$CRASH_TRACED`. Terminal output (write) is
# left out: its count depends on when keys arrive.
CRASH_TRACED="openat,pwrite64,fsync,fdatasync,rename,renameat,renameat2,unlink,unlinkat,ftruncate"

# Each call on DIR or a file in it in the trace, with its line and its count
# among the calls of its name; an open counts only when it creates a file or
# opens a directory to flush, since an open for reading changes nothing.
crash_points() {
    awk -v dir="$2" '
        {
            name = $0
            sub(/\(.*/, "", name)
            if (name !~ /^[a-z0-9_]+$/) next
            count[name]++
            if (index($0, dir "/") == 0 && index($0, dir ">") == 0) next
            if (name == "openat" && $0 !~ /O_CREAT|O_DIRECTORY/) next
            print NR, name, count[name]
        }' "$1"
}

crash_count() {
    head -n "$(($2 - 1))" "$1" | grep -c -E -- "$3"
}

crash_command() {
    syscall=$1
    count=$2
    fault=$3
    shift 3
    echo "strace -o /dev/null -e trace=$syscall -e inject=$syscall:$fault:when=$count $*"
}

# crash_error SYSCALL: the error a run is handed at such an operation, if any:
# a full disk (ENOSPC) at a write, an I/O error (EIO) at a flush.
crash_error() {
    case $1 in
        pwrite64) echo ENOSPC ;;
        fsync) echo EIO ;;
    esac
}

# crash_wait SESSION REGEX: waits for a row matching REGEX; returns 1 once
# the command of tmux_start_reported has ended without showing it.
crash_wait() {
    wait_deadline=$(($(date +%s) + TMUX_TIMEOUT))
    while ! tmux_screen_has "$1" "$2"; do
        [ -s "$TMUX_WORK/$1.pid.status" ] && return 1
        if [ "$(date +%s)" -ge "$wait_deadline" ]; then
            echo "--- screen of $1:" >&2
            tmux_capture "$1" >&2
            tmux_fail "gave up waiting for a row matching '$2'"
        fi
        sleep 0.02
    done
}

# crash_whole_records DIR PATTERN LENGTH: every file DIR/PATTERN holds whole
# records of LENGTH bytes.
crash_whole_records() {
    for record_file in "$1"/$2; do
        [ -e "$record_file" ] || continue
        record_size=$(wc -c <"$record_file")
        [ $((record_size % $3)) -eq 0 ] ||
            tmux_fail "$record_file holds $record_size bytes, not whole records of $3"
    done
}

# crash_year_record FILE: a record of the year is missing or a year of four
# digits and CR LF.
crash_year_record() {
    [ -e "$1" ] || return 0
    [ "$(wc -c <"$1")" -eq 6 ] && head -c 4 "$1" | grep -Eq '^[0-9]{4}$' &&
        [ "$(tail -c 2 "$1" | od -An -tx1 | tr -d ' \n')" = 0d0a ] ||
        tmux_fail "$1 holds$(od -An -c "$1")"
}

# crash_no_leftovers DIR: the run after a kill removed what the killed run's
# replace left (".GLUP-JD.YR.tmp-N"), so DIR holds no temporary file.
crash_no_leftovers() {
    leftovers=$(ls -A "$1" | grep -E '^\..*\.tmp-[0-9]+$')
    [ -z "$leftovers" ] || tmux_fail "left in $1: $leftovers"
}
