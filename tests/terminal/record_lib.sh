# The records of the shared files built from their fields, for the shell
# tests: source it (tmux_lib.sh does). Text is left-aligned and numbers are
# right-aligned in their fields, as the programs store them; each prints its
# bytes, so records are written with a redirection, never kept in a variable
# (command substitution would drop their LF).
#
#   setup_record -d 12-01-95 JD "Jane Doe" "$(setup_event Breakfast 0730 8 R 01)" >GLU-USU.DAT
#   { day_record -n 3; day_record "$(day_entry 0730 98 10 R 01)"; } >GLUP-JD.DAT

# setup_event NAME TIME UNITS TYPE CODE: one 25-byte event of a set-up record.
setup_event() {
    LC_ALL=C printf '%-12.12s%-4.4s%3.3s%-1.1s%-2.2s%-3s' "$1" "$2" "$3" "$4" "$5" ""
}

# setup_record [-i INSULIN] [-t TIMES] [-l LOW] [-h HIGH] [-u MMOL] [-d DATE] ID NAME [EVENT...]:
# one 222-byte record of the user set-up file with the events given
# (setup_event) first and blank ones after them. The settings not given are a
# new user's: insulin dependent (-i Y), 12-hour times (-t 12), target 60 to
# 140 (-l, -h), mg/dl (-u N); DATE, the date of the last change, is blank
# unless given.
setup_record() {
    setup_insulin=Y setup_times=12 setup_low=60 setup_high=140 setup_mmol=N setup_date=
    OPTIND=1
    while getopts i:t:l:h:u:d: setup_option; do
        case $setup_option in
            i) setup_insulin=$OPTARG ;;
            t) setup_times=$OPTARG ;;
            l) setup_low=$OPTARG ;;
            h) setup_high=$OPTARG ;;
            u) setup_mmol=$OPTARG ;;
            d) setup_date=$OPTARG ;;
            *) return 1 ;;
        esac
    done
    shift $((OPTIND - 1))
    setup_id=$1
    setup_name=$2
    shift 2
    setup_events=$(printf '%s' "$@")
    LC_ALL=C printf '%-3.3s%-30.30s%-150.150s%-1.1s%-2.2s%3.3s%3.3s%-1.1s%19s%-8.8s\r\n' \
        "$setup_id" "$setup_name" "$setup_events" "$setup_insulin" "$setup_times" "$setup_low" \
        "$setup_high" "$setup_mmol" "" "$setup_date"
}

# day_entry TIME BG UNITS TYPE CODE: one 13-byte entry of a day record.
day_entry() {
    LC_ALL=C printf '%-4.4s%3.3s%3.3s%-1.1s%-2.2s' "$1" "$2" "$3" "$4" "$5"
}

# day_record [-n COUNT] [ENTRY...]: COUNT days (1 unless given) of the entries
# given (day_entry) for events 1 on, the rest blank; day_record -n 3 alone is
# three days without a reading.
day_record() {
    day_count=1
    OPTIND=1
    while getopts n: day_option; do
        case $day_option in
            n) day_count=$OPTARG ;;
            *) return 1 ;;
        esac
    done
    shift $((OPTIND - 1))
    day_entries=$(printf '%s' "$@")
    while [ "$day_count" -gt 0 ]; do
        LC_ALL=C printf '%-78.78s\r\n' "$day_entries"
        day_count=$((day_count - 1))
    done
}

# daily_log_year DIR ID YEAR: records that DIR/GLUP-ID.DAT holds the days of
# YEAR (four digits), in GLUP-ID.YR as the programs record it. A file without
# the record holds the year of its last change, and faketime shifts the change
# times a program sees along with its clock: only the record fixes the year.
daily_log_year() {
    printf '%s\r\n' "$3" >"$1/GLUP-$2.YR"
}
