#!/bin/sh
# glu-summary as a person runs it from a shell: the real executable, the date
# fixed with faketime, a small diary written here by the shell tests' record builder.
#   command_line_test.sh GLU_SUMMARY
set -u
summary=$1

# faketime's library without the faketime command's semaphores, as in the
# terminal tests.
PATH="$(cd "$(dirname "$0")/../tests/terminal/faketime_shim" && pwd):$PATH"
if ! ls /usr/lib/*/faketime/libfaketime.so.1 >/dev/null 2>&1; then
    echo "SKIP: faketime is not installed"
    exit 77
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/glu-summary.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
. "$(dirname "$0")/../tests/terminal/record_lib.sh"

# ANN, mg/dl, target 70 to 180; on 01-04-96 (day 4) Breakfast 07:30, BG 120,
# 8 units of R. GLUP-ANN.YR records that GLUP-ANN.DAT holds 1996.
setup_record -l 70 -h 180 -d 01-01-96 ANN 'Ann Example' >"$work/GLU-USU.DAT"
{
    day_record -n 3
    day_record "$(day_entry 0730 120 8 R "")"
} >"$work/GLUP-ANN.DAT"
daily_log_year "$work" ANN 1996

# faketime's library is loaded ahead of a sanitizer's run-time in a sanitized
# build, which the sanitizer would refuse.
sanitizer_options="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
run() {
    GLUPATH="$work/" GLUPRN= ASAN_OPTIONS="$sanitizer_options" \
        faketime '1996-01-05 10:30:00' "$summary" "$@"
}

# The 30 days ending yesterday, to standard output, nothing on standard error.
# The diary begins on 01-01-96, after the previous period's first day.
run --user ann --output - >"$work/page" 2>"$work/err" || fail "exit status $? for a good run"
[ -s "$work/err" ] && fail "standard error: $(cat "$work/err")"
grep -q '^Period: 12-06-1995 to 01-04-1996, 30 days' "$work/page" ||
    fail "period line: $(sed -n 3p "$work/page")"
grep -q '^No previous period within the diary' "$work/page" ||
    fail "previous period line: $(sed -n 4p "$work/page")"
grep -q '^  Mean                             120           -' \
    "$work/page" || fail "mean line: $(sed -n 11p "$work/page")"

# 1995 in a file of its own, 95 on 11-20-95 (day 324): the previous period is
# the diary's too.
{
    day_record -n 323
    day_record "$(day_entry 0800 95 "" "" "")"
} >"$work/GLUP-ANN-1995.DAT"
run --user ann --output - >"$work/page" 2>"$work/err" || fail "exit status $? with 1995: $(cat "$work/err")"
grep -q '^Previous period: 11-06-1995 to 12-05-1995, 30 days' "$work/page" ||
    fail "period line with 1995: $(sed -n 4p "$work/page")"
# Its one reading is counted, too few to compare.
grep -q '^  Readings                           1           1    Days with 3+ readings    0' \
    "$work/page" || fail "readings line with 1995: $(sed -n 9p "$work/page")"
[ "$(tail -c 1 "$work/page" | od -An -c | tr -d ' ')" = '\f' ] || fail "no form feed at the end"
awk 'BEGIN { RS = "\f" } { if (gsub(/\r\n/, "") > 60) long = 1 } END { exit long }' "$work/page" ||
    fail "a page of more than 60 lines"

# Without --output the page is one print job appended to GLU-SUM.PRN.
run --user ANN || fail "exit status $? printing"
cmp -s "$work/page" "$work/GLU-SUM.PRN" || fail "GLU-SUM.PRN differs from the page"

# The PDF, on Letter, to a file: two pages, its fonts embedded. It runs
# on the real clock, its dates given: under faketime's library a sanitized
# build's leak check at the end sometimes fails once fontconfig is loaded
# ("The futex facility returned an unexpected error code").
GLUPATH="$work/" GLUPRN= "$summary" --user ann --from 12-06-95 --to 01-04-96 \
    --pdf "$work/page.pdf" --paper letter 2>"$work/err" ||
    fail "exit status $? for --pdf: $(cat "$work/err")"
[ -s "$work/err" ] && fail "standard error for --pdf: $(cat "$work/err")"
[ "$(head -c 5 "$work/page.pdf")" = '%PDF-' ] || fail "no PDF in page.pdf"
if command -v pdfinfo >/dev/null 2>&1; then
    pdfinfo "$work/page.pdf" | grep -q '^Pages: *2$' || fail "the PDF is not two pages"
    pdfinfo "$work/page.pdf" | grep -q '^Page size: *612 x 792 pts (letter)' ||
        fail "the PDF is not on Letter"
    pdffonts "$work/page.pdf" | tail -n +3 | awk '$(NF-4) != "yes" { exit 1 }' ||
        fail "a font is not embedded: $(pdffonts "$work/page.pdf")"
fi

# An unknown user: one line on standard error, exit status 1.
run --user ZZ >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "exit status $status for an unknown user"
[ "$(cat "$work/err")" = "glu-summary: $work/GLU-USU.DAT: no user 'ZZ'" ] ||
    fail "unknown user said: $(cat "$work/err")"
[ -s "$work/out" ] && fail "output for an unknown user"

echo "PASS"
