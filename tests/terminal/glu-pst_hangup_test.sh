#!/bin/sh
# glu-pst ended while a day is being edited, by a hang-up (the terminal
# killed) and by SIGTERM: every day confirmed before is in the daily log file
# byte for byte, the day being edited is not, and the file is free again.
#
#   glu-pst_hangup_test.sh GLU-PST
set -u
. "$(dirname "$0")/glu-pst_lib.sh"

program=$1

# post_day TIME BG: the offered day in the grid, event 1's time and BG typed,
# then confirmed with Enter.
post_day() {
    tmux_wait_for pst '^Esc = Cancel - Home/End/Up\.DnAr/Bk\.Tab = Edit - Enter = No Change'
    tmux_text pst "$1"
    tmux_keys pst Enter
    tmux_text pst "$2"
    tmux_keys pst End
    tmux_wait_for pst 'Enter = OK  --> \[ \]'
    tmux_keys pst Enter
}

for ending in hangup term; do
    data="$TMUX_WORK/$ending"
    pst_user "$data"
    pst_start pst "$data" "$program" "$HANGUP_ASAN_OPTIONS"
    # Two days before today, so that the third is today's.
    tmux_keys pst Up Enter Enter
    post_day 8 101
    tmux_wait_for pst '^Posting Date -------> \[01-04-96\]'
    post_day 9 102
    tmux_wait_for pst '^Posting Date -------> \[01-05-96\]'
    tmux_wait_for pst '^Esc = Cancel - Home/End/Up\.DnAr/Bk\.Tab = Edit - Enter = No Change'
    tmux_text pst 7
    tmux_keys pst Enter
    tmux_text pst 250
    tmux_keys pst Enter
    tmux_wait_for pst '^ +Breakfast +\[ 7:00AM\]  \[ 250\]'

    pid=$(pst_pid pst)
    [ -n "$pid" ] || tmux_fail "$ending: no glu-pst process"
    if [ "$ending" = hangup ]; then
        tmux_kill pst
    else
        kill -TERM "$pid"
        status=$(pst_exit_status pst)
        [ "$status" != 0 ] || tmux_fail "SIGTERM ended glu-pst with status 0"
        tmux_kill pst
    fi
    waited=0
    while kill -0 "$pid" 2>/dev/null; do
        [ "$waited" -lt 500 ] || tmux_fail "$ending: glu-pst did not end"
        sleep 0.02
        waited=$((waited + 1))
    done

    {
        day_record -n 2
        day_record "$(day_entry 0800 101 8 R 01)" "$(day_entry 1200 "" 4 R 02)"
        day_record "$(day_entry 0900 102 8 R 01)" "$(day_entry 1200 "" 4 R 02)"
    } >"$TMUX_WORK/expected.dat"
    cmp "$TMUX_WORK/expected.dat" "$data/GLUP-JD.DAT" ||
        tmux_fail "$ending: the confirmed days differ or the edited day was written"

    # The lock went with the process: the same user can be posted again.
    pst_start pst "$data" "$program" "$HANGUP_ASAN_OPTIONS"
    tmux_kill pst
done
echo "PASS"
