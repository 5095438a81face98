#!/bin/sh
# Runs a command in a tmux pane as a user would from a shell, for the terminal
# tests: writes the command's process id to PIDFILE, and once it has ended
# prints whether the terminal's modes came back ("terminal=restored" or
# "terminal=changed") and its exit status ("status=N"), which also goes to
# PIDFILE.status. With IGNORE_HUP=1 the command starts with SIGHUP ignored,
# as under nohup. The pane then stays open for its screen to be read.
#
#   report_exit.sh PIDFILE COMMAND [ARGUMENT...]
pidfile=$1
shift
before=$(stty -g)
# A handler, not an ignored signal: the command gets the default disposition.
trap : INT TERM HUP
if [ "${IGNORE_HUP:-0}" = 1 ]; then
    sh -c 'trap "" HUP; echo $$ >"$0"; exec "$@"' "$pidfile" "$@"
else
    sh -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$@"
fi
status=$?
echo "$status" >"$pidfile.status"
if [ "$(stty -g 2>/dev/null)" = "$before" ]; then
    echo "terminal=restored"
else
    echo "terminal=changed"
fi
echo "status=$status"
# The pane stays, as a terminal does after a program: its screen is to be read.
exec sleep 3600
