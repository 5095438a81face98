#!/bin/sh
# glu-su in a real terminal: the information screen, a new user typed at the
# empty ID prompt, saved with End then Enter, the record checked byte for
# byte, the user's form opened again, and the run ended from the ID prompt.
#
#   glu-su_test.sh GLU-SU
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
data="$TMUX_WORK/data"
mkdir -p "$data"
printf 'Set up your users here.\r\n' >"$data/GLU-SU.INF"

tmux_start_reported su 80 25 "env TERM=xterm-256color GLUPATH='$data/' \
ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' faketime '1996-01-05 10:30:00' '$program'"

tmux_wait_for su '^Set up your users here\.$'
tmux_wait_for su '^Strike ANY Key to Continue ----> \[ \]'
tmux_keys su Enter
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
tmux_wait_for su '^\*\*\*  ESC or ENTER to QUIT  \*\*  ID to Create or Change Set-Up  \*\*\*'
tmux_text su jd
tmux_keys su Enter
tmux_wait_for su '\[JD \] +\*\* New User \*\*$'
tmux_wait_for su '^Your Full Name -> \[ {30}\]$'
tmux_text su "Jane Doe"
tmux_keys su Enter Enter Enter Enter Enter Enter
tmux_text su Breakfast
tmux_keys su Enter
tmux_text su 730
tmux_keys su Enter
tmux_wait_for su '^    Event #1--> \[Breakfast   \]   \[ 7:30AM\]'
tmux_text su 8
tmux_keys su Enter
tmux_text su r
tmux_keys su Enter
tmux_text su 1a
tmux_keys su End
tmux_wait_for su '^ ESC = Cancel, UpArw/Home = Edit, Enter = OK \(Save to file\)--> \[ \]'
tmux_keys su Enter
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'

setup_record -d 01-05-96 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 1A)" \
    >"$TMUX_WORK/expected.dat"
cmp "$TMUX_WORK/expected.dat" "$data/GLU-USU.DAT" || tmux_fail "the saved record differs"

tmux_text su jd
tmux_keys su Enter
tmux_wait_for su '^Your Full Name -> \[Jane Doe {22}\]$'
tmux_wait_for su '^    Event #1--> \[Breakfast   \]   \[ 7:30AM\]   \[  8\]    \[R\]      \[1A\]$'
tmux_wait_for su 'Date of Last File Change --> \(01-05-96\)$'
tmux_keys su Escape
tmux_wait_for su '^Enter your USER ID \(ie\. Initials\)\.\.\.\.\.\. \[   \]$'
tmux_keys su Escape
status=$(tmux_wait_status su)
[ "$status" = 0 ] || tmux_fail "glu-su ended with status $status"
cmp "$TMUX_WORK/expected.dat" "$data/GLU-USU.DAT" || tmux_fail "the file changed without a save"
echo "PASS"
