#!/bin/sh
# Where the terminal shows the cursor, key by key: after every key of a short
# script the cursor must stand where the next typed character goes. Each
# program starts with an ID on its command line and no information file, so
# its first screen is the one the script moves through; every key moves the
# cursor, so a cursor left behind shows as a wrong position.
#
#   cursor_test.sh PROGRAM    (glu-su, glu-pst, glu-rpt or glu-log)
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
data="$TMUX_WORK/data"
mkdir -p "$data"
setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" \
    "$(setup_event Lunch 1200 4 R 02)" >"$data/GLU-USU.DAT"

tmux_start_reported cursor 80 25 "env TERM=xterm-256color GLUPATH='$data/' \
GLUPRN='$data/printed.prn' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' \
faketime '1996-01-05 10:30:00' '$GLU_BIN/$program' jd"

# The cursor as row and column counted from 1.
cursor_position() {
    tmux_value cursor '#{cursor_y} #{cursor_x}' | awk '{ print $1 + 1, $2 + 1 }'
}

cursor_at() {
    [ "$(cursor_position)" = "$1 $2" ]
}

# expect_cursor ROW COLUMN WHAT: waits until the cursor stands there.
expect_cursor() {
    deadline=$(($(date +%s) + 3))
    while ! cursor_at "$1" "$2"; do
        if [ "$(date +%s)" -ge "$deadline" ]; then
            tmux_capture cursor >&2
            tmux_fail "the cursor is at $(cursor_position), not at row $1, column $2 ($3)"
        fi
        sleep 0.02
    done
}

# step KEY ROW COLUMN WHAT: one key, then where the cursor must be.
step() {
    tmux_keys cursor "$1"
    expect_cursor "$2" "$3" "$4"
}

# The blank between the brackets of a one-key prompt that ends the message line.
prompt_column() {
    echo $((${#1} - 1))
}

case $program in
glu-su)
    tmux_wait_for cursor '^Your Full Name -> \[Jane Doe'
    save=' ESC = Cancel, UpArw/Home = Edit, Enter = OK (Save to file)--> [ ]'
    expect_cursor 5 20 "the full name"
    step Enter 7 29 "insulin dependent"
    step BTab 5 20 "back to the full name"
    step Down 7 29 "insulin dependent"
    step Enter 7 61 "time format"
    step Up 5 20 "up to the full name"
    step Tab 7 29 "insulin dependent"
    step Home 5 20 "Home: the full name"
    step End 25 "$(prompt_column "$save")" "the save prompt"
    step Home 5 20 "from the save prompt to the full name"
    step End 25 "$(prompt_column "$save")" "the save prompt again"
    step Up 16 18 "from the save prompt to the first event's name"
    step Enter 16 35 "the first event's time"
    step Up 9 29 "up out of the table: the BG unit"
    step Escape 3 42 "the ID prompt"
    tmux_keys cursor Escape
    ;;
glu-pst)
    tmux_wait_for cursor '^Posting Date -------> \[01-04-96\] THU$'
    expect_cursor 5 24 "the posting date"
    step Enter 5 76 "the entry mode"
    step Up 5 24 "up to the posting date"
    step Enter 5 76 "the entry mode"
    step BTab 5 24 "back to the posting date"
    step Tab 5 76 "the entry mode"
    step Enter 13 26 "the first event's time"
    step Tab 13 38 "its BG, from its first stored digit"
    step BTab 13 26 "back to its time"
    step Up 5 24 "up out of the grid: the posting date"
    step Escape 3 15 "the ID prompt"
    tmux_keys cursor Escape
    ;;
glu-rpt)
    tmux_wait_for cursor 'From -> \[12-06-95\]   To -> \[01-04-96\]$'
    confirm='ESC to Cancel - HOME/UPAR to Edit - ENTER to Begin --> [ ]'
    expect_cursor 10 46 "the report type"
    step Enter 13 41 "the From date"
    step Up 10 46 "up to the report type"
    step Tab 13 41 "the From date"
    step Tab 13 60 "the To date"
    step BTab 13 41 "back to the From date"
    step End 25 "$(prompt_column "$confirm")" "the confirmation"
    step Home 10 46 "from the confirmation to the report type"
    step End 25 "$(prompt_column "$confirm")" "the confirmation again"
    step Up 13 41 "from the confirmation to the From date"
    again='ESC to Exit  -  ENTER for another Report --> [ ]'
    step Escape 25 "$(prompt_column "$again")" "cancelled: the prompt for another report"
    tmux_keys cursor Escape
    ;;
glu-log)
    tmux_wait_for cursor '^Starting Date -------> \[01-05-96\] FRI$'
    another='* * * *  Print Another  (y/N) --> [N]'
    expect_cursor 10 25 "the starting date"
    step 0 10 26 "one digit typed"
    step Left 10 25 "back over it"
    step Right 10 26 "over it again"
    step Enter 25 "$(prompt_column "$another")" "printed: the prompt for another sheet"
    step y 10 25 "the next starting date"
    step Escape 21 39 "cancelled: the key to end"
    tmux_keys cursor Enter
    ;;
*)
    tmux_fail "no cursor script for $program"
    ;;
esac

status=$(tmux_wait_status cursor)
[ "$status" = 0 ] || tmux_fail "$program ended with status $status"
echo "PASS"
