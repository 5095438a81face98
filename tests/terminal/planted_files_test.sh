#!/bin/sh
# A data directory that others can write to (a family's, chmod 2770): any of
# them may put a symbolic link or a FIFO in place of a file the programs
# open. Each program is run as its user would run it with each of its files
# replaced by a link to a file outside the directory, a dangling link and a
# FIFO, and each file a program writes by a hard link to the file outside;
# and each program that reads the year record is given one later than the
# clock's year. None follows the link, waits on the FIFO or takes the year:
# it stops at once with a
# message naming the file (the command-line programs with status 2; an
# information file is named on its screen, before its prompt), the file
# outside keeps its bytes, and nothing is made outside the directory.
#
#   planted_files_test.sh   (GLU_BIN names the folder of the executables)
set -u
. "$(dirname "$0")/tmux_lib.sh"

# The programs run on the system's clock, after the diary's years: a screen
# program is ended by killing its terminal, and faketime's library would
# leave its shared memory behind in /dev/shm at every kill.

start="$TMUX_WORK/start"
outside="$TMUX_WORK/outside"
mkdir -p "$start" "$outside"
setup_record -d 12-01-25 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$start/GLU-USU.DAT"
day_record "$(day_entry 0730 101 8 R 01)" >"$start/GLUP-JD-2025.DAT"
day_record -n 2 "$(day_entry 0730 102 8 R 01)" >"$start/GLUP-JD.DAT"
daily_log_year "$start" JD 2026
: >"$start/GLUP-JD.LCK"
{
    printf 'date,weekday,event,event_name,time,bg,bg_unit,units,insulin_type,code,code_description\r\n'
    printf '2025-12-31,WED,1,Breakfast,07:35,112,mg/dL,8,R,01,\r\n'
    printf '2026-01-03,SAT,1,Breakfast,07:35,118,mg/dL,8,R,01,\r\n'
} >"$TMUX_WORK/readings.csv"

# plant DIR FILE KIND: FILE of DIR replaced by a link to a file outside, a
# dangling link into the outside directory, a FIFO, a hard link to the file
# outside (which only the programs that write FILE refuse: reading it is
# harmless), or (a year record) one of a year later than the clock's.
plant() {
    rm -f "$1/$2"
    case $3 in
        link) ln -s "$outside/target" "$1/$2" ;;
        dangling) ln -s "$outside/made" "$1/$2" ;;
        fifo) mkfifo "$1/$2" ;;
        hardlink) ln "$outside/target" "$1/$2" ;;
        later-year) printf '2091\r\n' >"$1/$2" ;;
    esac
}

# check_outside WHAT: the file outside is as it was and nothing was made there.
check_outside() {
    [ "$(cat "$outside/target")" = "their own file" ] ||
        tmux_fail "$1: the file outside holds $(cat "$outside/target")"
    [ -e "$outside/made" ] && tmux_fail "$1: a file was made outside the directory"
    [ "$(ls -A "$outside")" = target ] || tmux_fail "$1: outside holds $(ls -A "$outside")"
    [ "$(stat -c %s "$outside/target")" = 14 ] || tmux_fail "$1: the file outside grew"
}

# unchanged_diary PROGRAM: the diary of the last run is the one it started
# from but for its year record, and no file was added but the lock.
unchanged_diary() {
    for name in $(ls "$start"); do
        [ "$name" = GLUP-JD.YR ] && continue
        cmp -s "$start/$name" "$TMUX_WORK/run/$name" || tmux_fail "$1 changed $name"
    done
    [ "$(cat "$TMUX_WORK/run/GLUP-JD.YR")" = "$(printf '2091\r\n')" ] ||
        tmux_fail "$1 set the year record to $(cat "$TMUX_WORK/run/GLUP-JD.YR")"
    added=$(ls "$TMUX_WORK/run" | grep -v -x -F "$(ls "$start")" | grep -v -x GLUP-JD.LCK)
    [ -z "$added" ] || tmux_fail "$1 made $added"
}

# command_line PROGRAM FILE KIND ARGUMENT...: the program ends
# at once with status 2 and a message naming the planted file.
command_line() {
    program=$1
    file=$2
    kind=$3
    shift 3
    dir="$TMUX_WORK/run"
    rm -rf "$dir"
    cp -r "$start" "$dir"
    plant "$dir" "$file" "$kind"
    GLUPATH="$dir/" GLUPRN= timeout 20 "$GLU_BIN/$program" "$@" >/dev/null 2>"$TMUX_WORK/err"
    status=$?
    [ "$status" = 2 ] ||
        tmux_fail "$program, $file a $kind: status $status: $(cat "$TMUX_WORK/err")"
    grep -q "$dir/$file" "$TMUX_WORK/err" ||
        tmux_fail "$program, $file a $kind: the message names another file: $(cat "$TMUX_WORK/err")"
    check_outside "$program, $file a $kind"
}

# screen SESSION FILE KIND COMMAND: the screen program shows a
# message naming the planted file after the keys that `keys_of` gives for
# SESSION.
screen() {
    session=$1
    file=$2
    kind=$3
    dir="$TMUX_WORK/run"
    rm -rf "$dir"
    cp -r "$start" "$dir"
    plant "$dir" "$file" "$kind"
    tmux_start "$session" 80 25 "env TERM=xterm-256color GLUPATH='$dir/' GLUPRN= $4"
    keys_of "$session"
    tmux_wait_for "$session" "$file"
    check_outside "$session, $file a $kind"
    tmux_kill "$session"
}

# The keys that bring each screen program to the file: glu-rpt reads the
# diary as it prints a report of 12-01-25 to 01-31-26, glu-log prints a sheet,
# the others open their files at the start.
keys_of() {
    case $1 in
        rpt-print)
            tmux_wait_for "$1" 'Report Type\. \(Bgs/Insulin/List/Code\) -> \[B\]$'
            tmux_text "$1" L
            tmux_keys "$1" Enter Enter
            tmux_text "$1" 12-01-25
            tmux_keys "$1" Enter
            tmux_text "$1" 01-31-26
            tmux_keys "$1" Enter
            tmux_wait_for "$1" 'ENTER to Begin --> \[ \]'
            tmux_keys "$1" Enter
            ;;
        log-print)
            tmux_wait_for "$1" '^User I\.D\.--> \[   \]'
            tmux_text "$1" jd
            tmux_keys "$1" Enter
            tmux_wait_for "$1" '^Starting Date -------> \['
            tmux_keys "$1" Enter
            ;;
    esac
}

printf 'their own file' >"$outside/target"
for kind in link dangling fifo; do
    for file in GLU-USU.DAT GLUP-JD.DAT GLUP-JD-2025.DAT GLUP-JD.YR; do
        command_line glu-export "$file" "$kind" --user jd --all
        command_line glu-summary "$file" "$kind" --user jd --from 12-01-25 --to 01-31-26
    done
    for file in GLU-USU.DAT GLUP-JD.DAT GLUP-JD-2025.DAT GLUP-JD.YR GLUP-JD.LCK; do
        command_line glu-import "$file" "$kind" --user jd "$TMUX_WORK/readings.csv"
    done
    command_line glu-summary GLU-SUM.PRN "$kind" --user jd --from 12-01-25 --to 01-31-26
    # The code list, whose descriptions the CSV and the page give.
    command_line glu-export GLU-CODE.DAT "$kind" --user jd --all
    command_line glu-summary GLU-CODE.DAT "$kind" --user jd --from 12-01-25 --to 01-31-26
    # The sensor store's file of a year, read by both.
    command_line glu-export GLUS-JD-2026.DAT "$kind" --user jd --sensor --from 12-01-25 --to 01-31-26
    command_line glu-summary GLUS-JD-2026.DAT "$kind" --user jd --from 12-01-25 --to 01-31-26

    screen su GLU-USU.DAT "$kind" "'$GLU_BIN/glu-su'"
    for file in GLU-USU.DAT GLUP-JD.DAT GLUP-JD.YR GLUP-JD.LCK; do
        screen pst "$file" "$kind" "'$GLU_BIN/glu-pst' jd"
    done
    screen rpt GLU-USU.DAT "$kind" "'$GLU_BIN/glu-rpt' jd"
    # The list report prints the code list's descriptions.
    for file in GLUP-JD.DAT GLUP-JD-2025.DAT GLUP-JD.YR GLU-RPT.PRN GLU-CODE.DAT; do
        screen rpt-print "$file" "$kind" "'$GLU_BIN/glu-rpt' jd"
    done
    # An information file is told of on its screen, before the prompt.
    screen su GLU-SU.INF "$kind" "'$GLU_BIN/glu-su'"
    screen pst GLU-PST.INF "$kind" "'$GLU_BIN/glu-pst' jd"
    screen log GLU-LOG.INF "$kind" "'$GLU_BIN/glu-log' jd"
    screen log GLU-USU.DAT "$kind" "'$GLU_BIN/glu-log' jd"
    screen log-print GLU-LOG.PRN "$kind" "'$GLU_BIN/glu-log'"
done
kind=hardlink
for file in GLUP-JD.DAT GLUP-JD-2025.DAT GLUP-JD.LCK; do
    command_line glu-import "$file" "$kind" --user jd "$TMUX_WORK/readings.csv"
done
command_line glu-summary GLU-SUM.PRN "$kind" --user jd --from 12-01-25 --to 01-31-26
screen su GLU-USU.DAT "$kind" "'$GLU_BIN/glu-su'"
for file in GLUP-JD.DAT GLUP-JD.LCK; do
    screen pst "$file" "$kind" "'$GLU_BIN/glu-pst' jd"
done
screen rpt-print GLU-RPT.PRN "$kind" "'$GLU_BIN/glu-rpt' jd"
screen log-print GLU-LOG.PRN "$kind" "'$GLU_BIN/glu-log'"
# A year record of 2091 on the clock's day would show this year's days as
# 2091's and send the next day of 2026 to a second file of 2026: every
# program that reads it refuses it, and the writers leave the diary as it was.
kind=later-year
command_line glu-export GLUP-JD.YR "$kind" --user jd --all
command_line glu-summary GLUP-JD.YR "$kind" --user jd --from 12-01-25 --to 01-31-26
command_line glu-import GLUP-JD.YR "$kind" --user jd "$TMUX_WORK/readings.csv"
unchanged_diary glu-import
screen pst GLUP-JD.YR "$kind" "'$GLU_BIN/glu-pst' jd"
unchanged_diary glu-pst
screen rpt-print GLUP-JD.YR "$kind" "'$GLU_BIN/glu-rpt' jd"
echo "PASS"
