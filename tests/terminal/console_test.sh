#!/bin/sh
# The terminal around a program, with glu-keys in tmux: the screen as written,
# the ways a run ends (end keys, Ctrl+C, SIGTERM, hang-up, end of input), the
# terminal restored with the last screen left on it, a terminal too small, and
# no terminal at all.
#
#   console_test.sh      (GLU_BIN: the folder of glu-keys)
set -u
. "$(dirname "$0")/tmux_lib.sh"

keys="$GLU_BIN/glu-keys"
message_line="Message line$(printf '%67s' '' | tr ' ' '.')#"
size_message="This program needs a terminal of 80 columns by 25 rows."

# expect_row SESSION ROW TEXT
expect_row() {
    row=$(tmux_row "$1" "$2")
    [ "$row" = "$3" ] || tmux_fail "row $2 of $1 is '$row', not '$3'"
}

# start_reported SESSION COMMAND: glu-keys under COMMAND (env and its
# settings) and report_exit.sh in an 80x25 pane, once it shows its screen.
start_reported() {
    tmux_start_reported "$1" 80 25 "$2 '$keys'"
    tmux_wait_for "$1" '^Keys until QQ\.'
}

# expect_attribute SESSION ROW ATTRIBUTE TEXT: TEXT on the row comes with
# the display attribute (SGR parameter: 97 bright white, 1 bold, 7 reverse,
# 30 black, 47 white background).
expect_attribute() {
    esc=$(printf '\033')
    attributes=$(tmux_run capture-pane -e -p -t "$1" | sed -n "$2p" |
        grep -oE "($esc\[[0-9;]*m)+$4" | head -n 1 | sed "s/$4\$//" | tr -c '0-9' '\n')
    echo "$attributes" | grep -qx -- "$3" ||
        tmux_fail "'$4' on row $2 of $1 lacks the attribute $3"
}

# The screen as written: Latin-1 shown in a UTF-8 locale, control bytes as
# '?', bright white as a colour of its own, or bold where there are only eight
# colours or none; the message line up to column 80 without scrolling the
# screen, black on white, or reverse video where there are no colours.
check_screen() {
    tmux_start colours 80 25 "env TERM=xterm-256color '$keys'"
    tmux_wait_for colours '^Keys until QQ\.'
    expect_row colours 1 'Keys until QQ.  Sample: éè ????|bright'
    expect_row colours 25 "$message_line"
    expect_attribute colours 1 97 bright
    expect_attribute colours 25 30 Message
    expect_attribute colours 25 47 Message
    tmux_kill colours

    tmux_start eight 80 25 "env TERM=screen '$keys'"
    tmux_wait_for eight '^Keys until QQ\.'
    expect_attribute eight 1 1 bright
    tmux_kill eight

    tmux_start plain 80 25 "env TERM=vt220 LC_ALL=C '$keys'"
    tmux_wait_for plain '^Keys until QQ\.'
    expect_row plain 1 'Keys until QQ.  Sample: ?? ????|bright'
    expect_row plain 25 "$message_line"
    expect_attribute plain 1 1 bright
    expect_attribute plain 25 7 Message
    tmux_kill plain
}

# tmux_history_has SESSION REGEX: whether a row on the screen or scrolled off
# above it matches; the shell's lines after a program scroll its top rows off.
tmux_history_has() {
    tmux_history "$1" | grep -Eq -- "$2"
}

# expect_idle PID: waiting for a key, the process spends well under a tenth
# of the second it waits on the processor.
expect_idle() {
    ticks_before=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    sleep 1
    ticks_after=$(awk '{ print $14 + $15 }' "/proc/$1/stat")
    [ $((ticks_after - ticks_before)) -le 5 ] ||
        tmux_fail "waiting for a key took $((ticks_after - ticks_before)) clock ticks of a second"
}

# The end keys end the run with status 0 and leave the last screen, the last
# key included, on the terminal.
check_normal_end() {
    start_reported normal "env TERM=xterm-256color"
    expect_idle "$(tmux_pid normal)"
    tmux_keys normal a Q Q
    tmux_wait_for normal '^status=0$'
    tmux_screen_has normal '^terminal=restored$' || tmux_fail "the terminal was not restored"
    for line in '1: 97' '2: 81' '3: 81' "$message_line"; do
        tmux_history_has normal "^$line\$" || tmux_fail "'$line' is gone from the last screen"
    done
    [ "$(tmux_value normal '#{cursor_flag}#{keypad_cursor_flag}')" = 10 ] ||
        tmux_fail "the cursor or the cursor keys were not restored"
    tmux_kill normal
}

# Ctrl+C, SIGTERM, SIGHUP and a hang-up end the run with a non-zero status and the
# terminal restored.
check_stop_signals() {
    start_reported interrupt "env TERM=screen"
    tmux_keys interrupt x
    tmux_wait_for interrupt '^1: 120$'
    tmux_keys interrupt C-c
    tmux_wait_for interrupt '^status=130$'
    tmux_screen_has interrupt '^terminal=restored$' || tmux_fail "Ctrl+C left the terminal changed"
    tmux_history_has interrupt '^1: 120$' || tmux_fail "Ctrl+C took the last screen away"
    tmux_kill interrupt

    start_reported terminate "env TERM=tmux-256color"
    kill -TERM "$(tmux_pid terminate)"
    tmux_wait_for terminate '^status=143$'
    tmux_screen_has terminate '^terminal=restored$' || tmux_fail "SIGTERM left the terminal changed"
    tmux_kill terminate

    start_reported sighup "env TERM=xterm-256color"
    kill -HUP "$(tmux_pid sighup)"
    tmux_wait_for sighup '^status=129$'
    tmux_kill sighup

    # Closing the terminal ends the run through the read error that follows,
    # or through SIGHUP where the shell passes it on; so does it under nohup.
    start_reported hangup "env TERM=xterm-256color ASAN_OPTIONS='$HANGUP_ASAN_OPTIONS'"
    tmux_start nohup 80 25 "IGNORE_HUP=1 ASAN_OPTIONS='$HANGUP_ASAN_OPTIONS' \
sh '$TMUX_LIB_DIR/report_exit.sh' '$TMUX_WORK/nohup.pid' '$keys'"
    tmux_wait_for nohup '^Keys until QQ\.'

    tmux_kill hangup
    tmux_kill nohup
    expect_status hangup '^(1|129)$'
    expect_status nohup '^1$'
}

# expect_status SESSION REGEX: the exit status of glu-keys.
expect_status() {
    status=$(tmux_wait_status "$1")
    echo "$status" | grep -Eq -- "$2" || tmux_fail "$1: glu-keys ended with status $status"
}

# A failure is printed after the terminal is restored, with the status given.
check_failure() {
    start_reported failure "env TERM=linux GLU_KEYS_FAILURE='cannot read GLU-USU.DAT'"
    tmux_keys failure Q Q
    tmux_wait_for failure '^status=3$'
    tmux_screen_has failure '^glu-keys: cannot read GLU-USU\.DAT$' ||
        tmux_fail "the failure was not printed"
    tmux_kill failure
}

# A pane smaller than 80x25 shows the size message and drops keys; enlarged,
# the program goes on with its screen.
check_small_terminal() {
    tmux_start small 60 20 "env TERM=xterm-256color '$keys'"
    tmux_wait_for small "^$size_message\$"
    tmux_keys small a
    tmux_run resize-window -t small -x 80 -y 25
    tmux_wait_for small '^Keys until QQ\.'
    expect_row small 25 "$message_line"
    tmux_keys small b
    tmux_wait_for small '^1: 98$'
    tmux_run resize-window -t small -x 79 -y 30
    tmux_wait_for small "^$size_message"
    tmux_run resize-window -t small -x 100 -y 30
    tmux_wait_for small '^1: 98$'
    expect_row small 1 'Keys until QQ.  Sample: éè ????|bright'
    tmux_kill small
}

# Polling returns at once when no key waits, and a key still comes.
check_poll() {
    tmux_start poll 80 25 "env TERM=xterm-256color GLU_KEYS_POLL=1 '$keys'"
    tmux_wait_for poll '^Keys until QQ\.'
    tmux_keys poll Up
    tmux_wait_for poll '^1: 0,72 polled$'
    tmux_kill poll
}

# Without a terminal: one line on standard error, status 2, nothing written.
check_no_terminal() {
    "$keys" </dev/null >"$TMUX_WORK/out" 2>"$TMUX_WORK/err"
    status=$?
    [ "$status" = 2 ] || tmux_fail "without a terminal the status is $status, not 2"
    [ ! -s "$TMUX_WORK/out" ] || tmux_fail "without a terminal something was written"
    [ "$(cat "$TMUX_WORK/err")" = "glu-keys: needs a terminal" ] ||
        tmux_fail "without a terminal the message is '$(cat "$TMUX_WORK/err")'"

    tmux_start redirected 80 25 "'$keys' >'$TMUX_WORK/screen'; echo status=\$?; exec sleep 3600"
    tmux_wait_for redirected '^status=2$'
    expect_row redirected 1 'glu-keys: needs a terminal'
    [ ! -s "$TMUX_WORK/screen" ] || tmux_fail "with output redirected something was written"
    tmux_kill redirected

    tmux_start unknown 80 25 "env TERM=no-such-terminal '$keys'; echo status=\$?; exec sleep 3600"
    tmux_wait_for unknown '^status=2$'
    expect_row unknown 1 'glu-keys: cannot use the terminal type "no-such-terminal"'
    tmux_kill unknown
}

check_screen
check_normal_end
check_stop_signals
check_failure
check_small_terminal
check_poll
check_no_terminal
echo "PASS: terminal console"
