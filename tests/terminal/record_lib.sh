# The records of the shared files built from their fields, for the shell
# tests: source it (tmux_lib.sh does). Each prints the bytes glu-records (in
# $GLU_BIN) gives, the C++ tests' record builder on a command line, so the
# records and a new user's settings are those the C++ tests build: text is
# left-aligned and numbers are right-aligned in their fields, and a value
# longer than its field keeps its leftmost bytes. Records are written with a
# redirection, never kept in a variable (command substitution would drop their
# LF).
#
#   setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" >GLU-USU.DAT
#   { day_record -n 3; day_record "$(day_entry 0730 98 10 R 01)"; } >GLUP-JD.DAT

# setup_event [NAME [TIME [UNITS [TYPE [CODE]]]]]: one 25-byte event of a set-up
# record, the fields not given blank.
setup_event() {
    "$GLU_BIN/glu-records" event "$@"
}

# setup_record [-i INSULIN] [-t TIMES] [-l LOW] [-h HIGH] [-u MMOL] [-d DATE] ID [NAME [EVENT...]]:
# one 222-byte record of the user set-up file with the events given
# (setup_event) first and blank ones after them: -i insulin dependent, -t the
# time format, -l and -h the target range, -u the BG unit (Y for mmol/l), -d
# the date of the last change. The settings not given are a new user's
# (NewUserSetupRecord in data/user_setup_file.h), the date blank.
setup_record() {
    "$GLU_BIN/glu-records" user "$@"
}

# day_entry [TIME [BG [UNITS [TYPE [CODE]]]]]: one 13-byte entry of a day
# record, the fields not given blank.
day_entry() {
    "$GLU_BIN/glu-records" entry "$@"
}

# day_record [-n COUNT] [ENTRY...]: COUNT days (1 unless given) of the entries
# given (day_entry) for events 1 on, the rest blank; day_record -n 3 alone is
# three days without a reading.
day_record() {
    "$GLU_BIN/glu-records" day "$@"
}

# daily_log_year DIR ID YEAR: records that DIR/GLUP-ID.DAT holds the days of
# YEAR (four digits), in GLUP-ID.YR as the programs record it. A file without
# the record is divided at the day of its last change, and faketime shifts the
# change times a program sees along with its clock: only the record fixes the
# year.
daily_log_year() {
    printf '%s\r\n' "$3" >"$1/GLUP-$2.YR"
}
