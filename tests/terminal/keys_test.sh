#!/bin/sh
# Every key of the key table, in every form terminals send it, reaches the
# program as its PC code: glu-keys in tmux under one terminal type.
#
#   keys_test.sh TERMINAL-TYPE      (GLU_BIN: the folder of glu-keys)
set -u
. "$(dirname "$0")/tmux_lib.sh"

terminal_type=$1
# ESCDELAY asks curses for a second's wait after Esc; the console must still
# take Esc alone at once.
tmux_start_reported keys 80 25 "env TERM=$terminal_type ESCDELAY=1000 '$GLU_BIN/glu-keys'"
tmux_wait_for keys '^Keys until QQ\.'

count=0
# expect CODE: the next key shows as CODE.
expect() {
    count=$((count + 1))
    tmux_wait_for keys "^$count: $1\$"
}

# press TMUX-KEY CODE
press() {
    tmux_keys keys "$1"
    expect "$2"
}

# bytes CODE HEX...: a raw sequence, as terminals whose description lacks it send it.
bytes() {
    code=$1
    shift
    tmux_bytes keys "$@"
    expect "$code"
}

# Esc alone acts at once, not after the second ESCDELAY asks for; the margin
# is for a loaded machine.
started=$(tmux_now_ms)
press Escape 27
elapsed=$(($(tmux_now_ms) - started))
[ "$elapsed" -lt 600 ] || tmux_fail "Esc took $elapsed ms to arrive"

press Enter 13
press C-j 13
press Tab 9
press BTab 0,15
press BSpace 8
press C-h 8
press Up 0,72
press Down 0,80
press Left 0,75
press Right 0,77
press Home 0,71
press End 0,79
press PPage 0,73
press NPage 0,81
press IC 0,82
press DC 0,83
function_key=1
while [ "$function_key" -le 10 ]; do
    press "F$function_key" "0,$((58 + function_key))"
    function_key=$((function_key + 1))
done
press a 97
press Z 90
press 0 48
press Space 32
press '~' 126

bytes 0,71 1b 5b 31 7e  # ESC [ 1 ~
bytes 0,71 1b 5b 37 7e  # ESC [ 7 ~ (rxvt)
bytes 0,71 1b 5b 48     # ESC [ H
bytes 0,71 1b 4f 48     # ESC O H
bytes 0,79 1b 5b 34 7e  # ESC [ 4 ~
bytes 0,79 1b 5b 38 7e  # ESC [ 8 ~ (rxvt)
bytes 0,79 1b 5b 46     # ESC [ F
bytes 0,79 1b 4f 46     # ESC O F
bytes 0,72 1b 5b 41     # ESC [ A, Up outside keypad mode
bytes 0,59 1b 4f 50     # ESC O P, F1 of xterm
bytes 0,59 1b 5b 5b 41  # ESC [ [ A, F1 of the Linux console
bytes 8 7f
bytes 13 0a

# Keys no screen knows come as harmless extended codes, never as Esc and letters.
press F11 0,133
press F12 0,134
press C-Left 0,255
press S-F1 0,84
# Alt+x is Esc followed by x, as on every terminal.
tmux_keys keys M-x
expect 27
expect 120
# Control bytes without a role are dropped; a Latin-1 letter typed in UTF-8
# is its Latin-1 code, a character beyond Latin-1 is dropped.
tmux_keys keys C-a
tmux_text keys 'é'
expect 233
tmux_text keys '€'
press b 98
# Bytes that make no UTF-8 character (a Latin-1 terminal's é) are dropped, as
# often as they come, and the program reads on.
tmux_bytes keys e9
tmux_bytes keys e9
press c 99
# Nor does such a byte take the key that comes with it in one read.
bytes 100 e9 64

tmux_text keys QQ
expect 81
expect 81
status=$(tmux_wait_status keys)
[ "$status" = 0 ] || tmux_fail "glu-keys ended with status $status after its end keys"
echo "PASS: $count keys under TERM=$terminal_type"
