#!/bin/sh
# glu-su killed at every file operation of three users saved one after
# another, and given a full disk or an I/O error at each write and flush of
# them. After each kill every user saved before it is intact and the file
# holds whole records; after an error glu-su ends with a message naming the
# file, or at the file-open error screen naming it. Each time the next run
# saves the three users to the end.
set -u
# Every store is flushed: in memory that costs nothing.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
. "$(dirname "$0")/tmux_lib.sh"
. "$(dirname "$0")/crash_lib.sh"

# save SESSION DIR COMMAND: users AB, CD and EF saved by COMMAND in tmux
# (each ID typed, the name typed, End, Enter at the save prompt), then Esc
# at the ID prompt. Stops when the program ends on the way.
save() {
    rm -f "$TMUX_WORK/$1.pid" "$TMUX_WORK/$1.pid.status"
    tmux_kill "$1"
    tmux_start_reported "$1" 80 25 "env TERM=xterm-256color GLUPATH='$2/' $3"
    for user in "AB:Ann Able" "CD:Cy Dunn" "EF:Eve Fox"; do
        crash_wait "$1" '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$' || return 0
        tmux_text "$1" "${user%%:*}"
        tmux_keys "$1" Enter
        crash_wait "$1" '^Your Full Name -> \[' || return 0
        tmux_text "$1" "${user#*:}"
        tmux_keys "$1" End
        crash_wait "$1" 'Enter = OK \(Save to file\)--> \[ \]' || return 0
        tmux_keys "$1" Enter
    done
    crash_wait "$1" '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$' || return 0
    tmux_keys "$1" Escape
}

# records DIR: the records of the set-up file, one a line, without the date
# of their last change.
records() {
    tr -d '\r' <"$1/GLU-USU.DAT" | cut -c1-212
}

# check_users DIR CONFIRMED: the first CONFIRMED users are saved as they
# were typed, the next one is saved or not, no other is.
check_users() {
    [ -e "$1/GLU-USU.DAT" ] || tmux_fail "no set-up file"
    crash_whole_records "$1" GLU-USU.DAT 222
    saved=$(records "$1" | wc -l)
    [ "$saved" -ge "$2" ] && [ "$saved" -le $(($2 + 1)) ] ||
        tmux_fail "$saved users on file, $2 confirmed"
    [ "$(records "$1")" = "$(head -n "$saved" "$TMUX_WORK/reference")" ] ||
        tmux_fail "the saved users differ: $(records "$1")"
}

finish() {
    save next "$1" "'$GLU_BIN/glu-su'"
    status=$(tmux_wait_status next)
    [ "$status" = 0 ] || tmux_fail "the run after ended with status $status"
    [ "$(records "$1")" = "$(cat "$TMUX_WORK/reference")" ] ||
        tmux_fail "the run after left: $(records "$1")"
}

traced="$TMUX_WORK/traced"
mkdir -p "$traced"
save su "$traced" "strace -y -o '$TMUX_WORK/trace' -e trace=$CRASH_TRACED '$GLU_BIN/glu-su'"
[ "$(tmux_wait_status su)" = 0 ] || tmux_fail "the traced run did not end normally"
records "$traced" >"$TMUX_WORK/reference"
[ "$(wc -l <"$TMUX_WORK/reference")" = 3 ] || tmux_fail "the traced run saved: $(records "$traced")"
crash_points "$TMUX_WORK/trace" "$traced" >"$TMUX_WORK/points"
# A user is saved once the record is flushed.
stored='^fsync\([0-9]+<[^>]*/GLU-USU\.DAT>'

kills=0
errors=0
while read -r position syscall count; do
    error=$(crash_error "$syscall")
    for fault in signal=SIGKILL ${error:+error=$error}; do
        dir="$TMUX_WORK/run"
        rm -rf "$dir"
        mkdir "$dir"
        save su "$dir" "$(crash_command "$syscall" "$count" "$fault" "'$GLU_BIN/glu-su'")"
        status=$(tmux_wait_status su)
        if [ "$fault" = signal=SIGKILL ]; then
            [ "$status" = 137 ] || tmux_fail "glu-su was not killed at $syscall $count: $status"
            kills=$((kills + 1))
        else
            # The open that makes the file ends at the file-open error screen.
            if ! tmux_history su | grep -Eq "Looking for\.\. .*/run/GLU-USU\.DAT"; then
                [ "$status" != 0 ] || tmux_fail "glu-su went on after $fault at $syscall $count"
                tmux_history su | grep -q "^glu-su: .*/run/GLU-USU\.DAT" ||
                    tmux_fail "no message names the file after $fault at $syscall $count"
            fi
            errors=$((errors + 1))
        fi
        # A run stopped before the file was made has saved no one.
        if [ -e "$dir/GLU-USU.DAT" ]; then
            check_users "$dir" "$(crash_count "$TMUX_WORK/trace" "$position" "$stored")"
        fi
        finish "$dir"
    done
done <"$TMUX_WORK/points"
echo "PASS: killed at $kills file operations, failed at $errors"
