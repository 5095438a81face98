# Shared by the glu-pst terminal tests: a data directory with one user, the
# program started on it in tmux on 01-05-1996, and the day records expected.
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

# pst_user DIR: the user set-up file with user JD, two events, 12-hour times, mg/dl.
pst_user() {
    mkdir -p "$1"
    setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
        "$(setup_event Lunch 1200 4 R 02)" >"$1/GLU-USU.DAT"
}

# pst_start SESSION DIR PROGRAM [ASAN-OPTIONS]: glu-pst for JD on 01-05-1996
# at 10:30 (the sanitizer options those for faketime unless given). The
# pane's shell keeps the exit status in a file: tmux does not always learn the
# status of a pane's command that ends.
pst_start() {
    rm -f "$TMUX_WORK/$1.status"
    tmux_start "$1" 80 25 "cd '$2' && env TERM=xterm-256color GLUPATH='$2/' \
ASAN_OPTIONS='${4:-$FAKETIME_ASAN_OPTIONS}' faketime '1996-01-05 10:30:00' '$3' jd; \
echo \$? >'$TMUX_WORK/$1.status'"
    tmux_wait_for "$1" '^Posting Date -------> \[01-04-96\] THU$'
}

# pst_exit_status SESSION: waits until glu-pst has ended and gives its exit status.
pst_exit_status() {
    tmux_wait_until "$1" "$TMUX_TIMEOUT" "glu-pst to end" test -s "$TMUX_WORK/$1.status"
    cat "$TMUX_WORK/$1.status"
}

# pst_pid SESSION: the process id of glu-pst, below the pane's shell and faketime.
pst_pid() {
    pid=$(tmux_value "$1" '#{pane_pid}')
    while [ -n "$pid" ] && [ "$(ps -o comm= -p "$pid")" != glu-pst ]; do
        pid=$(ps -o pid= --ppid "$pid" | head -n 1 | tr -d ' ')
    done
    echo "$pid"
}
