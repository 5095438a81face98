# Shell helpers for the terminal tests: a private tmux server, sessions of a
# given size running a given command, keys in, screens out. Source it from a
# test script (sh or bash); every helper fails the test with a message and the
# pane's screen when what it waits for does not come.
#
#   . "$(dirname "$0")/tmux_lib.sh"
#   tmux_start keys 80 25 "env TERM=linux $GLU_BIN/glu-keys"
#   tmux_keys keys Up Enter
#   tmux_wait_for keys '^1: 0,72$'
#
# GLU_BIN names the folder of the built executables (set by CTest); test
# scripts sit beside this file (else set TMUX_LIB_DIR to its folder). The
# server is killed when the script exits. The record builders of
# record_lib.sh come with it.
# tmux's own record of a dead pane's exit status may come late or never (it
# can miss the child's end): tmux_start_reported and tmux_wait_status give it
# for sure.

TMUX_TIMEOUT=${TMUX_TIMEOUT:-10}  # seconds to wait for a screen
TMUX_SOCKET="glu-test-$$"
TMUX_WORK=$(mktemp -d "${TMPDIR:-/tmp}/glu-tmux.XXXXXX")
TMUX_LIB_DIR=${TMUX_LIB_DIR:-$(cd "$(dirname "$0")" && pwd)}

# Skips the test (CTest's SKIP_RETURN_CODE) where tmux is missing.
if ! command -v tmux >/dev/null 2>&1; then
    echo "SKIP: tmux is not installed"
    exit 77
fi

# faketime, as the tests call it, is faketime's library preloaded by a script
# of our own (see faketime_shim/faketime), which the tmux server's sessions
# find first on the PATH too.
# The library is in the folder of the architecture or in /usr/lib/faketime;
# either will do.
for faketime_library in /usr/lib/*/faketime/libfaketime.so.1 /usr/lib/faketime/libfaketime.so.1; do
    if [ -f "$faketime_library" ]; then
        PATH="$TMUX_LIB_DIR/faketime_shim:$PATH"
        export PATH
        break
    fi
done

# tmux_require_faketime: skips the test where faketime, which fixes the
# programs' date, is missing.
tmux_require_faketime() {
    if ! command -v faketime >/dev/null 2>&1; then
        echo "SKIP: faketime is not installed"
        exit 77
    fi
}

# The sanitizer options for a program started under faketime: its library is
# preloaded ahead of a sanitized build's run-time, which refuses to start
# without this.
FAKETIME_ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"

# The sanitizer options for a program that a test ends by closing its
# terminal. A sanitized build's leak check at the end stops the program with
# ptrace's SIGSTOP, which the SIGCONT that comes with the hang-up can discard:
# the check then waits for ever. The leaks of such a run are checked where the
# same program ends otherwise.
HANGUP_ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS:detect_leaks=0"

# The records of the data files, built from their fields.
. "$TMUX_LIB_DIR/record_lib.sh"

# A dead pane stays to be read; the server stays when its last session is
# killed, so the next one starts without a race; Esc reaches the program at
# once; the pane's command runs under a known shell.
cat >"$TMUX_WORK/tmux.conf" <<'EOF'
set -g remain-on-exit on
set -s exit-empty off
set -g escape-time 0
set -g default-shell /bin/sh
set -g history-limit 1000
set -g status off
EOF

tmux_cleanup() {
    tmux -L "$TMUX_SOCKET" kill-server >/dev/null 2>&1
    rm -rf "$TMUX_WORK"
}
trap tmux_cleanup EXIT
trap 'exit 1' INT TERM HUP

# tmux on the private server.
tmux_run() {
    LC_ALL=C.UTF-8 tmux -u -L "$TMUX_SOCKET" -f "$TMUX_WORK/tmux.conf" "$@"
}

tmux_fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# tmux_start SESSION WIDTH HEIGHT COMMAND: a new session whose one pane runs
# COMMAND (a shell command line) in a UTF-8 locale.
tmux_start() {
    tmux_run new-session -d -s "$1" -x "$2" -y "$3" -e LC_ALL=C.UTF-8 "$4" ||
        tmux_fail "cannot start tmux session $1"
}

# tmux_start_reported SESSION WIDTH HEIGHT COMMAND: as tmux_start, with
# COMMAND (its first word the program, or env) run under report_exit.sh: once
# it ends, the pane shows "terminal=restored" (or "terminal=changed") and
# "status=N" below its last screen, and stays open.
tmux_start_reported() {
    tmux_start "$1" "$2" "$3" "sh '$TMUX_LIB_DIR/report_exit.sh' '$TMUX_WORK/$1.pid' $4"
}

# tmux_pid SESSION: the process id of the command of tmux_start_reported.
tmux_pid() {
    tmux_wait_until "$1" "$TMUX_TIMEOUT" "the process id" test -s "$TMUX_WORK/$1.pid"
    cat "$TMUX_WORK/$1.pid"
}

# tmux_wait_status SESSION [SECONDS]: waits for the command of
# tmux_start_reported to end and prints its exit status; works on after the
# session is killed.
tmux_wait_status() {
    tmux_wait_until "$1" "${2:-$TMUX_TIMEOUT}" "the command to end" \
        test -s "$TMUX_WORK/$1.pid.status"
    cat "$TMUX_WORK/$1.pid.status"
}

# tmux_keys SESSION KEY...: tmux key names (Enter, F1, C-c) or letters.
tmux_keys() {
    session=$1
    shift
    tmux_run send-keys -t "$session" "$@"
}

# tmux_text SESSION TEXT: the characters of TEXT, each as typed.
tmux_text() {
    tmux_run send-keys -t "$1" -l "$2"
}

# tmux_bytes SESSION HEX...: raw bytes in hexadecimal, e.g. 1b 5b 31 7e.
tmux_bytes() {
    session=$1
    shift
    tmux_run send-keys -t "$session" -H "$@"
}

# tmux_capture SESSION: the pane's visible screen, one line per row.
tmux_capture() {
    tmux_run capture-pane -p -t "$1"
}

# tmux_history SESSION: the screen with the rows scrolled off above it; a
# dead pane's notice pushes the top row off.
tmux_history() {
    tmux_run capture-pane -p -S - -t "$1"
}

# tmux_row SESSION ROW: one row of the screen, counted from 1.
tmux_row() {
    tmux_capture "$1" | sed -n "$2p"
}

# tmux_value SESSION FORMAT: a tmux format of the pane, e.g. '#{pane_pid}'.
tmux_value() {
    tmux_run display-message -p -t "$1" "$2"
}

# tmux_wait_for SESSION REGEX [SECONDS]: waits until a row matches the
# extended regular expression.
tmux_wait_for() {
    tmux_wait_until "$1" "${3:-$TMUX_TIMEOUT}" "a row matching '$2'" tmux_screen_has "$1" "$2"
}

# tmux_screen_has SESSION REGEX: whether a row matches now.
tmux_screen_has() {
    tmux_capture "$1" | grep -Eq -- "$2"
}

# tmux_wait_dead SESSION [SECONDS]: waits until the pane's command has ended.
tmux_wait_dead() {
    tmux_wait_until "$1" "${2:-$TMUX_TIMEOUT}" "the pane's command to end" tmux_pane_dead "$1"
}

tmux_pane_dead() {
    [ "$(tmux_value "$1" '#{pane_dead}')" = 1 ]
}

# tmux_wait_until SESSION SECONDS WHAT COMMAND...: runs COMMAND until it
# succeeds, failing with the screen after SECONDS.
tmux_wait_until() {
    wait_session=$1
    wait_deadline=$(($(date +%s) + $2))
    wait_what=$3
    shift 3
    while ! "$@"; do
        if [ "$(date +%s)" -ge "$wait_deadline" ]; then
            echo "--- screen of $wait_session:" >&2
            tmux_capture "$wait_session" >&2 2>/dev/null
            tmux_fail "gave up waiting for $wait_what"
        fi
        sleep 0.02
    done
}

# tmux_kill SESSION
tmux_kill() {
    tmux_run kill-session -t "$1" >/dev/null 2>&1
}

# tmux_now_ms: the time in milliseconds, for checks of how fast a key acts.
tmux_now_ms() {
    echo $(($(date +%s%N) / 1000000))
}
