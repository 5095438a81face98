#!/bin/sh
# glu-rpt printing through a real CUPS queue (cupsd of its own with a PDF
# printer, cups-pdf): the daily-event list of Jürgen Müller, whose name and
# events hold Latin-1 letters, with a code list in UTF-8. CUPS reads a text
# job as UTF-8 only, so the printer stream's UTF-8 must reach the PDF whole:
# every page of the report, each page's lines where the same report for
# "Jurgen Muller" has them, the last page ending with the report's last line.
# With GLUCHARSET=latin1 the same job is cut at its first Latin-1 letter,
# which is why UTF-8 is the default.
#
# CUPS and cups-pdf are installed (apt-get, bounded in time) where the machine
# allows: run by root with apt-get. Elsewhere the test is skipped with a
# message.
#
#   cups_test.sh GLU-RPT
set -u
. "$(dirname "$0")/tmux_lib.sh"

tmux_require_faketime

program=$1
backend=/usr/lib/cups/backend/cups-pdf
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
# cups-pdf writes the jobs of a user the system does not know here.
spool=/var/spool/cups-pdf/ANONYMOUS

skip() {
    echo "SKIP: $*"
    exit 77
}

if [ "$(id -u)" != 0 ]; then
    skip "a cupsd of the test's own runs its PDF backend as root only; run as root"
fi
for tool in pdfinfo pdftoppm python3; do
    command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
if ! command -v cupsd >/dev/null 2>&1 || ! command -v lp >/dev/null 2>&1 || [ ! -x "$backend" ]; then
    command -v apt-get >/dev/null 2>&1 || skip "CUPS and cups-pdf are missing and there is no apt-get"
    echo "installing cups and printer-driver-cups-pdf"
    install() {
        DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -q \
            --no-install-recommends cups printer-driver-cups-pdf >"$TMUX_WORK/apt.log" 2>&1
    }
    install || { timeout 120 apt-get update -q >/dev/null 2>&1 && install; } ||
        skip "CUPS could not be installed: $(tail -n 1 "$TMUX_WORK/apt.log")"
fi

# A cupsd of the test's own, on a socket of its own; ended with the test. Its
# filters run as lp, which must reach the spooled job.
cups=$(mktemp -d "${TMPDIR:-/tmp}/glu-cups.XXXXXX")
chmod 755 "$cups"
mkdir -p "$cups/etc/ppd" "$cups/spool" "$cups/tmp" "$cups/cache" "$cups/state" "$cups/log"
cat >"$cups/etc/cupsd.conf" <<EOF
Listen $cups/cups.sock
LogLevel info
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$cups/etc/cups-files.conf" <<EOF
ServerRoot $cups/etc
RequestRoot $cups/spool
TempDir $cups/tmp
CacheDir $cups/cache
StateDir $cups/state
ErrorLog $cups/log/error_log
AccessLog $cups/log/access_log
PageLog $cups/log/page_log
Printcap $cups/printcap
User lp
Group lp
Sandboxing Relaxed
EOF
chmod -R a+rwX "$cups"
cupsd -f -c "$cups/etc/cupsd.conf" -s "$cups/etc/cups-files.conf" >"$cups/log/cupsd.out" 2>&1 &
cupsd_pid=$!
title="glu-cups-$$"
cleanup_cups() {
    kill "$cupsd_pid" 2>/dev/null
    wait "$cupsd_pid" 2>/dev/null
    rm -rf "$cups"
    rm -f "$spool/$title"*
    tmux_cleanup
}
trap cleanup_cups EXIT
export CUPS_SERVER="$cups/cups.sock"
tmux_wait_until cupsd 20 "cupsd to take requests" sh -c 'lpstat -r 2>/dev/null | grep -q "is running"'
lpadmin -p GLUPDF -E -v cups-pdf:/ -P "$ppd" >/dev/null 2>&1 || tmux_fail "lpadmin could not add the PDF queue"

# The user JMU and the same user in ASCII letters, JAS; twenty days of four events.
data="$TMUX_WORK/data"
mkdir -p "$data"
# user ID NAME BREAKFAST SUPPER: a user of four events.
user() {
    setup_record -d 12-01-95 "$1" "$2" "$(setup_event "$3" 0730 10 R 01)" \
        "$(setup_event Lunch 1200 4 R 02)" "$(setup_event "$4" 1730 12 N 03)" \
        "$(setup_event Bedtime 2215 2 R 04)"
}
{
    user JMU "$(printf 'J\374rgen M\374ller')" "$(printf 'Fr\374hst\374ck')" "$(printf 'M\374sli')"
    user JAS 'Jurgen Muller' Fruhstuck Musli
} >"$data/GLU-USU.DAT"
[ "$(wc -c <"$data/GLU-USU.DAT")" -eq 444 ] || tmux_fail "the set-up file is not two records"
for id in JMU JAS; do
    day_record -n 20 "$(day_entry 0730 98 10 R 01)" "$(day_entry 1200 212 4 R 02)" \
        "$(day_entry 1730 143 12 N 03)" "$(day_entry 2215 120 2 R 04)" >"$data/GLUP-$id.DAT"
    daily_log_year "$data" "$id" 1996
done
printf '01   Fr\303\274hst\303\274ck wie geplant\r\n02   Mittagessen\r\n03   M\303\274sli\r\n' \
    >"$data/GLU-CODE.DAT"

# print NAME ID PRINTER [GLUCHARSET]: the daily-event list of 01-01-96 to
# 01-20-96 for ID, printed by glu-rpt in a terminal.
print() {
    tmux_start_reported "$1" 80 25 "env TERM=xterm-256color GLUPATH='$data/' GLUPRN='$3' \
GLUCHARSET='${4:-}' CUPS_SERVER='$CUPS_SERVER' ASAN_OPTIONS='$FAKETIME_ASAN_OPTIONS' \
faketime '1996-01-25 10:30:00' '$program' $2"
    tmux_wait_for "$1" '^    Report Type\. \(Bgs/Insulin/List/Code\) -> \[B\]$'
    tmux_text "$1" L
    tmux_keys "$1" Enter Enter
    tmux_text "$1" 01-01-96
    tmux_keys "$1" Enter
    tmux_text "$1" 01-20-96
    tmux_keys "$1" Enter
    tmux_wait_for "$1" 'ENTER to Begin --> \[ \]'
    tmux_keys "$1" Enter
    tmux_wait_for "$1" '^ESC to Exit  -  ENTER for another Report --> \[ \]' 60
    tmux_keys "$1" Escape
    status=$(tmux_wait_status "$1")
    [ "$status" = 0 ] || tmux_fail "glu-rpt ended with status $status for $1"
}

print file JMU "$data/report.prn"
pages=$(tr -cd '\f' <"$data/report.prn" | wc -c)
[ "$pages" -ge 3 ] || tmux_fail "the report has $pages pages, not several"
# Ten characters an inch and six lines, as the checks of the pages count them.
lp="lp -d GLUPDF -U glu-test -o cpi=10 -o lpi=6"
print utf8 JMU "|$lp -t $title-utf8"
print ascii JAS "|$lp -t $title-ascii"
print latin1 JMU "|$lp -t $title-latin1" latin1
tmux_wait_until cups 60 "CUPS to finish the jobs" sh -c '[ -z "$(lpstat -o GLUPDF)" ]'
for job in utf8 ascii latin1; do
    ls "$spool/$title-$job"*.pdf >/dev/null 2>&1 || tmux_fail "CUPS made no PDF of the $job job"
done
utf8_pdf=$(ls "$spool/$title-utf8"*.pdf)
ascii_pdf=$(ls "$spool/$title-ascii"*.pdf)
latin1_pdf=$(ls "$spool/$title-latin1"*.pdf)

page_count() {
    pdfinfo "$1" | sed -n 's/^Pages: *//p'
}
[ "$(page_count "$utf8_pdf")" = "$pages" ] ||
    tmux_fail "the PDF has $(page_count "$utf8_pdf") pages, the report $pages"
[ "$(page_count "$ascii_pdf")" = "$pages" ] || tmux_fail "the ASCII report's PDF has $(page_count "$ascii_pdf") pages"
[ "$(page_count "$latin1_pdf")" -lt "$pages" ] ||
    tmux_fail "CUPS printed the Latin-1 job whole: the test no longer shows why UTF-8 is the default"

# Each rendered page, the same report for both names: the rows of ink fall on
# the page's lines (6 an inch, 12 pixels at 72 dpi), and a line has ink exactly
# where the report's page has a line that is not blank, the last line of the
# last page too; each line's ink spans the same character columns (10 an
# inch) for "Jürgen Müller" as for "Jurgen Muller".
for page in $(seq 1 "$pages"); do
    pdftoppm -gray -r 72 -f "$page" -l "$page" "$utf8_pdf" "$TMUX_WORK/utf8-$page" 2>/dev/null
    pdftoppm -gray -r 72 -f "$page" -l "$page" "$ascii_pdf" "$TMUX_WORK/ascii-$page" 2>/dev/null
done
python3 - "$TMUX_WORK" "$pages" "$data/report.prn" <<'EOF' || tmux_fail "the PDF pages differ from the report"
import glob, sys

work, pages, report = sys.argv[1], int(sys.argv[2]), sys.argv[3]
LINE_PIXELS = 12.0
COLUMN_PIXELS = 7.2


def read_pgm(path):
    data = open(path, 'rb').read()
    magic, width, height, maximum, pixels = data.split(maxsplit=4)
    width, height = int(width), int(height)
    return width, height, data[len(data) - width * height:]


# The ink of a page: for each of its lines, counted from the first line with
# ink, the leftmost and rightmost character column that holds ink.
def ink_lines(path):
    width, height, pixels = read_pgm(path)
    bands, start, extent = [], None, None
    for y in range(height + 1):
        row = pixels[y * width:(y + 1) * width] if y < height else b''
        dark = [x for x, value in enumerate(row) if value < 128]
        if dark:
            start = y if start is None else start
            extent = (dark[0], dark[-1]) if extent is None else (min(extent[0], dark[0]),
                                                                max(extent[1], dark[-1]))
        elif start is not None:
            bands.append(((start + y - 1) / 2, extent))
            start, extent = None, None
    lines = {}
    for middle, (left, right) in bands:
        line = round((middle - bands[0][0]) / LINE_PIXELS)
        known = lines.get(line, (left, right))
        lines[line] = (min(known[0], left), max(known[1], right))
    return {line: (round(left / COLUMN_PIXELS), round(right / COLUMN_PIXELS))
            for line, (left, right) in lines.items()}


printed_pages = open(report, 'rb').read().split(b'\f')[:pages]
failed = False
for page in range(1, pages + 1):
    (utf8,) = glob.glob(f'{work}/utf8-{page}*.pgm')
    (ascii,) = glob.glob(f'{work}/ascii-{page}*.pgm')
    utf8_lines, ascii_lines = ink_lines(utf8), ink_lines(ascii)
    printed = printed_pages[page - 1].split(b'\r\n')
    text_lines = {index for index, line in enumerate(printed) if line.strip()}
    if utf8_lines != ascii_lines:
        print(f'page {page}: the lines stand elsewhere than for an ASCII name', file=sys.stderr)
        failed = True
    if set(utf8_lines) != text_lines:
        print(f'page {page}: ink on lines {sorted(utf8_lines)}, text on {sorted(text_lines)}',
              file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
EOF
echo "PASS: $pages pages through CUPS"
