#!/bin/sh
# A screen program's --help, --version and a bad option, from a shell without
# a terminal: each answers on its own stream with its own status and never
# takes the option for a user ID.
#
#   screen_arguments_test.sh PROGRAM    (glu-su, glu-pst, glu-rpt or glu-log)
set -u

program=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/glu-arguments.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $program $*" >&2
    exit 1
}

# run ARGUMENT...: the program with stdin, stdout and stderr no terminal;
# leaves its status in $status.
run() {
    "$GLU_BIN/$program" "$@" </dev/null >"$work/out" 2>"$work/err"
    status=$?
}

run --help
[ "$status" = 0 ] || fail "--help: status $status"
[ "$(head -n 1 "$work/out")" = "Usage: $program [ID]" ] || fail "--help: no usage line"
for word in GLUID GLUPATH "$program(1)"; do
    grep -qF -- "$word" "$work/out" || fail "--help: the usage does not name $word"
done
case $program in
glu-rpt | glu-log) grep -qF GLUPRN "$work/out" || fail "--help: the usage does not name GLUPRN" ;;
esac
[ -s "$work/err" ] && fail "--help: wrote to standard error"

run --version
[ "$status" = 0 ] || fail "--version: status $status"
grep -Eqx "$program [0-9]+\.[0-9]+\.[0-9]+" "$work/out" || fail "--version: $(cat "$work/out")"
[ -s "$work/err" ] && fail "--version: wrote to standard error"

run --H
[ "$status" = 1 ] || fail "--H: status $status"
[ "$(cat "$work/err")" = "$program: unknown option --H (see $program --help)" ] ||
    fail "--H: $(cat "$work/err")"
[ -s "$work/out" ] && fail "--H: wrote to standard output"

# An ID without a terminal is the program's run, which needs one.
run jd
[ "$status" = 2 ] || fail "jd: status $status"
[ "$(cat "$work/err")" = "$program: needs a terminal" ] || fail "jd: $(cat "$work/err")"
echo "PASS"
