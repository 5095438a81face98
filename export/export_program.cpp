/*
 * Runs the glu-export command: RunExportProgram hands the parsed options to an ExportProgram,
 * which builds the whole CSV as a string and then writes it to a file or standard output.
 * ExportDiary settles the user and the days, opens the diary, and branches to the sensor readings
 * or the diary rows. Failures leave as exceptions from any of these steps, before WriteCsv is
 * reached, so a failed export writes no partial CSV.
 */
#include "export/export_program.h"

#include <array>
#include <string_view>

#include "common/command_line_output.h"
#include "common/date_range.h"
#include "common/file_failure.h"
#include "common/utf8_text.h"
#include "data/code_list.h"
#include "data/command_line_diary.h"
#include "data/sensor_store.h"
#include "export/diary_csv.h"
#include "export/sensor_csv.h"

namespace glu::exporting {

namespace {

// Must be kept in step with the option table below and with the rules in ExportDiary, since
// nothing ties the text to them.
constexpr std::string_view UsageText =
    "Usage: glu-export [--user ID] [--from DATE] [--to DATE | --all] [--sensor]\n"
    "                  [--output FILE]\n"
    "Writes a user's diary over a date range as CSV, one row per recorded event.\n"
    "\n"
    "  --user ID       the user (default: GLUID)\n"
    "  --from DATE     the first day, mm-dd-yy or mm/dd/yy, the year of two digits or\n"
    "                  four, or yyyy-mm-dd: 12-31-95, 1/5/1996, 1996-01-05\n"
    "                  (default: 29 days before the last day)\n"
    "  --to DATE       the last day (default: yesterday)\n"
    "  --all           every day on file, from the oldest year's first day to the\n"
    "                  last day stored\n"
    "  --sensor        the glucose sensor's readings instead, one row per reading:\n"
    "                  date,time,bg,bg_unit,mark\n"
    "  --output FILE   write FILE, replaced whole, instead of standard output (\"-\")\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\".\n"
    "Exit status: 0 done, 1 usage error or unknown user, 2 file error.\n";

// --all: every day on file; --sensor: the sensor's readings.
constexpr std::array<ProgramOption, 2> ExportOptions{{{"all", false}, {"sensor", false}}};

// The messages go to a terminal as UTF-8, as the CSV does.
constexpr CommandLineProgram ExportCommandLine{"glu-export", UsageText, RecordTextToUtf8,
                                               ExportOptions};

}  // namespace

ExportProgram::ExportProgram(const Environment& environment, const Clock& clock, Disk& disk,
                             CommandLineOptions options)
    : environment_(environment), clock_(clock), disk_(disk), options_(std::move(options)) {}

DiaryCsvText ExportProgram::ExportDiary() const {
    const std::string userId = CommandLineUserId(options_, environment_);
    const bool allDays = options_.ownOptions.contains("all");
    // Checked before anything is opened, so this usage error is reported even when the data
    // directory cannot be read.
    if (allDays && (options_.fromDate || options_.toDate)) {
        throw CommandLineFailure(UsageErrorStatus,
                                 "--all takes no --from or --to (see glu-export --help)");
    }
    std::vector<DiaryDay> days;
    if (!allDays) {
        // Resolved ahead of the diary too; with --all the list stays empty until the diary is open
        // and can say which days it holds.
        days = ResolveDateRange(options_.fromDate, options_.toDate, TodayDate(clock_));
    }
    const std::string dataPath = environment_.Value("GLUPATH");
    CommandLineDiary opened = OpenCommandLineDiary(disk_, clock_, dataPath, userId);
    // Returns before the code list is loaded, so a code file that cannot be read does not stop a
    // sensor export. The count of 0 keeps the damaged-field message from appearing.
    if (options_.ownOptions.contains("sensor")) {
        return {.csv = ExportSensorReadings(opened, allDays, days), .damagedFields = 0};
    }
    if (allDays) ThrowOnFileFailure(opened.diary.DaysOnFile(days));
    CodeList codes;
    ThrowOnFileFailure(codes.LoadCodeList(disk_, dataPath));
    return DiaryCsv(opened.user, opened.diary, codes, days);
}

std::string ExportProgram::ExportSensorReadings(CommandLineDiary& opened, bool allDays,
                                                const std::vector<DiaryDay>& days) const {
    SensorStore store = opened.diary.Sensors();
    // With --all the list is still empty here, and front() or back() on an empty vector is
    // undefined, hence the test. Without --all the range must hold at least one day.
    DiaryDay first = allDays ? DiaryDay{} : days.front();
    DiaryDay last = allDays ? DiaryDay{} : days.back();
    if (allDays) {
        // Every day of every year that has a file.
        std::vector<int> years;
        ThrowOnFileFailure(store.YearsOnFile(years));
        if (!years.empty()) {
            // Taking the front as the oldest and the back as the newest relies on YearsOnFile
            // giving the years in ascending order. With no years, both ends stay default days.
            first = {years.front(), 1};
            // The last year is taken to the longest possible day number, whatever its real length,
            // so a leap year's last day is not lost.
            last = {years.back(), static_cast<int>(LongestYearDays)};
        }
    }
    SensorCsv csv(BgUnitOf(opened.user));
    // The callback may run several times, each time with a run of consecutive records starting at
    // firstDay. It holds csv by reference, so the text is taken only after the visit has ended.
    ThrowOnFileFailure(store.VisitDays(
        first, last, [&](DiaryDay firstDay, std::span<const SensorDayRecord> records) {
            csv.AddDays(firstDay, records);
        }));
    return csv.Take();
}

void ExportProgram::WriteCsv(const std::string& csv, std::ostream& out) const {
    // Naming standard output explicitly does the same as giving no --output.
    if (options_.outputFile && *options_.outputFile != StandardOutputName) {
        WriteOutputFile(disk_, *options_.outputFile, csv);
    } else {
        WriteStandardOutput(out, csv);
    }
}

int RunExportProgram(int argc, char** argv, const CommandLineContext& context) {
    return RunCommandLineProgram(
        argc, argv, ExportCommandLine, context.out, context.err, [&](CommandLineOptions options) {
            // The options are moved into the program and must not be used here afterwards.
            const ExportProgram program(context.environment, context.clock, context.disk,
                                        std::move(options));
            // The export is complete before WriteCsv touches the output, so an existing file is
            // not replaced when reading the diary fails.
            const DiaryCsvText exported = program.ExportDiary();
            program.WriteCsv(exported.csv, context.out);
            // The CSV keeps what the file holds; the reader is told that
            // some of it is no value a program wrote.
            if (exported.damagedFields > 0) {
                // Goes to the error stream, so the CSV on standard output stays free of it. It is
                // a notice only: nothing is thrown, and the CSV has already been written.
                context.err << "glu-export: " << exported.damagedFields
                            << (exported.damagedFields == 1 ? " damaged field" : " damaged fields")
                            << " (time, BG or units) written as stored\n";
            }
        });
}

}  // namespace glu::exporting
