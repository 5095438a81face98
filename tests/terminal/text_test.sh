#!/bin/sh
# Characters beyond ASCII in a real UTF-8 terminal: glu-su shows its
# information file written in UTF-8 and a line of it in Latin-1 as the
# characters they are, takes "Jürgen Müller" typed as the name and stores the
# Latin-1 bytes; a character beyond Latin-1 (the euro sign) is not taken. The
# form opened again shows the name, and Right steps over its letters.
#
#   text_test.sh GLU-SU
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
data="$TMUX_WORK/data"
mkdir -p "$data"
# A line in UTF-8, then one in Latin-1: each line is read by its own bytes.
printf 'Willkommen! Fr\303\274hst\303\274ck um 7 Uhr, 2 \342\202\254.\r\nCaf\351 ouvert\r\n' \
    >"$data/GLU-SU.INF"

tmux_start_reported su 80 25 "env TERM=xterm-256color GLUPATH='$data/' \
ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$program'"

tmux_wait_for su '^Willkommen! Frühstück um 7 Uhr, 2 €\.$'
tmux_wait_for su '^Café ouvert$'
tmux_keys su Enter
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
tmux_text su jm
tmux_keys su Enter
tmux_wait_for su '^Your Full Name -> \[ {30}\]$'
tmux_text su "Jürgen €Müller"
tmux_wait_for su '^Your Full Name -> \[Jürgen Müller {17}\]$'
tmux_keys su End
tmux_wait_for su '^ ESC = Cancel, UpArw/Home = Edit, Enter = OK \(Save to file\)--> \[ \]'
tmux_keys su Enter
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'

setup_record -d 01-05-96 JM "$(printf 'J\374rgen M\374ller')" >"$TMUX_WORK/expected.dat"
cmp "$TMUX_WORK/expected.dat" "$data/GLU-USU.DAT" || tmux_fail "the saved record differs"

# Right over every letter, then Enter, keeps the whole name.
tmux_text su jm
tmux_keys su Enter
tmux_wait_for su '^Your Full Name -> \[Jürgen Müller {17}\]$'
tmux_keys su Right Right Right Right Right Right Right Right Right Right Right Right Right Enter
tmux_keys su End
tmux_wait_for su '^ ESC = Cancel, UpArw/Home = Edit, Enter = OK \(Save to file\)--> \[ \]'
tmux_keys su Enter
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
tmux_keys su Escape
status=$(tmux_wait_status su)
[ "$status" = 0 ] || tmux_fail "glu-su ended with status $status"
cmp "$TMUX_WORK/expected.dat" "$data/GLU-USU.DAT" || tmux_fail "Right and Enter lost a letter"
echo "PASS"
