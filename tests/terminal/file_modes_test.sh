#!/bin/sh
# The modes of the files the real programs create, under a umask of 000 that
# takes nothing away: the owner's only (600) in a private data directory, the
# group's as well (660) in one its group writes, as a family shares one. A
# file that exists keeps its mode.
#
#   file_modes_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime
umask 000

# on_date SESSION DIR PROGRAM [ARGUMENT]: PROGRAM in tmux on 01-05-1996, its
# data in DIR; the exit status of an earlier run of SESSION is dropped.
on_date() {
    rm -f "$TMUX_WORK/$1.pid" "$TMUX_WORK/$1.pid.status"
    tmux_start_reported "$1" 80 25 "env TERM=xterm-256color GLUPATH='$2/' \
ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$GLU_BIN/$3' ${4:-}"
}

# command_line DIR PROGRAM ARGUMENT...: a command-line program on 01-05-1996.
command_line() {
    dir=$1
    program=$2
    shift 2
    GLUPATH="$dir/" GLUPRN= ASAN_OPTIONS="$FAKETIME_ASAN_OPTIONS" \
        faketime '1996-01-05 10:30:00' "$GLU_BIN/$program" "$@" >/dev/null 2>"$TMUX_WORK/err" ||
        tmux_fail "$program $* ended with status $?: $(cat "$TMUX_WORK/err")"
}

# expect_mode FILE MODE
expect_mode() {
    mode=$(stat -c %a "$1")
    [ "$mode" = "$2" ] || tmux_fail "$1 has mode $mode, not $2"
}

# create_files DIR: glu-su saves user JD, glu-pst stores a day of JD's diary,
# glu-export and glu-summary write their output, the summary as PDF too, and
# the summary is printed.
create_files() {
    on_date su "$1" glu-su
    tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
    tmux_text su jd
    tmux_keys su Enter
    tmux_wait_for su '^Your Full Name -> \[ {30}\]$'
    tmux_keys su End
    tmux_wait_for su 'Enter = OK \(Save to file\)--> \[ \]'
    tmux_keys su Enter
    tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
    tmux_keys su Escape
    status=$(tmux_wait_status su)
    [ "$status" = 0 ] || tmux_fail "glu-su ended with status $status"
    tmux_kill su

    on_date pst "$1" glu-pst jd
    tmux_wait_for pst '^Posting Date -------> \[01-04-96\] THU$'
    # A day stored makes the daily log file and the record of its year.
    tmux_keys pst Enter Enter End Enter Escape
    tmux_wait_for pst '^User I\.D\.--> \[   \]$'
    tmux_keys pst Escape
    status=$(tmux_wait_status pst)
    [ "$status" = 0 ] || tmux_fail "glu-pst ended with status $status"
    tmux_kill pst

    command_line "$1" glu-export --user jd --output "$1/jd.csv"
    command_line "$1" glu-summary --user jd --output "$1/jd.txt"
    # On the real clock, its dates given: under faketime's library a sanitized
    # build's leak check sometimes fails once fontconfig is loaded.
    GLUPATH="$1/" "$GLU_BIN/glu-summary" --user jd --from 12-06-95 --to 01-04-96 \
        --pdf "$1/jd.pdf" 2>"$TMUX_WORK/err" ||
        tmux_fail "glu-summary --pdf ended with status $?: $(cat "$TMUX_WORK/err")"
    command_line "$1" glu-summary --user jd
}

private="$TMUX_WORK/private"
shared="$TMUX_WORK/shared"
mkdir -m 700 "$private"
mkdir -m 2770 "$shared"

for directory in "$private" "$shared"; do
    if [ "$directory" = "$private" ]; then mode=600; else mode=660; fi
    create_files "$directory"
    for file in GLU-USU.DAT GLUP-JD.DAT GLUP-JD.YR GLUP-JD.LCK jd.csv jd.txt jd.pdf GLU-SUM.PRN; do
        expect_mode "$directory/$file" "$mode"
    done
    [ "$(ls -A "$directory" | wc -l)" = 8 ] || tmux_fail "files left behind: $(ls -A "$directory")"

    chmod 644 "$directory"/*
    create_files "$directory"
    for file in GLU-USU.DAT GLUP-JD.DAT GLUP-JD.YR jd.csv jd.txt jd.pdf GLU-SUM.PRN; do
        expect_mode "$directory/$file" 644
    done
done
echo "PASS"
