/*
 * Runs one import from option text to stored days. The constructor turns the options into typed
 * settings and throws on a bad one, so Import starts with settings already checked. Import finds
 * the user, reads the CSV whole through ReadFile, which also refuses days after today, and then
 * merges the days into the diary and the sensor store, adding to one report as it goes. ReportText
 * formats that report with the user Import has set, so it is called after Import. Failures leave
 * these functions as exceptions.
 */
#include "import/import_program.h"

#include <array>
#include <cstring>
#include <string_view>

#include "common/command_line_output.h"
#include "common/console.h"
#include "common/date_range.h"
#include "common/dates.h"
#include "common/file_failure.h"
#include "common/text.h"
#include "data/command_line_diary.h"
#include "data/diary.h"
#include "data/record_file.h"
#include "data/sensor_day_codec.h"
#include "data/sensor_store.h"
#include "data/user_setup_file.h"
#include "import/csv_import.h"
#include "import/csv_layout.h"
#include "import/csv_text.h"

namespace glu::import {

namespace {

// The default and the limits of the window are typed out here as text, so a change to
// DefaultWindow, WidestWindow or ImportOptions has to be made in these lines as well.
constexpr std::string_view UsageText =
    "Usage: glu-import [--user ID] [--window MINUTES] [--replace] [--dry-run]\n"
    "                  [--unit mg|mmol] [--bg-kind sensor|meter] [--date-order mdy|dmy]\n"
    "                  [--date-column NAME] [--time-column NAME] [--bg-column NAME]\n"
    "                  [--kind-column NAME] [--verbose] FILE\n"
    "Stores the readings of a CSV file in a user's diary: the diary's own CSV, as\n"
    "glu-export writes it, or the download of a meter, a sensor, a pump or their app:\n"
    "every sensor reading in the sensor store, meter readings and insulin doses in\n"
    "their events. FILE - reads standard input.\n"
    "\n"
    "  --user ID            the user (default: GLUID)\n"
    "  --window MINUTES     how far from an event's usual time a meter reading or a\n"
    "                       dose may lie (0 to 720, default: 90)\n"
    "  --replace            replace the stored values that differ from the file's\n"
    "  --dry-run            report on standard output what would be stored; store\n"
    "                       nothing\n"
    "  --unit mg|mmol       the BG unit of a list that names none\n"
    "  --bg-kind sensor|meter  a sensor's or a meter's: the readings of a list whose\n"
    "                       layout is not known, where its columns do not say\n"
    "  --date-order mdy|dmy the order of month and day in dates such as 01/02/2026,\n"
    "                       where the file does not settle it\n"
    "  --date-column NAME   the column of the date (or of the date and time), the\n"
    "  --time-column NAME   time, the BG and the row's kind, for a layout not known\n"
    "  --bg-column NAME\n"
    "  --kind-column NAME\n"
    "  --verbose            list each value stored and each row skipped\n"
    "  --help               show this text\n"
    "  --version            show the version\n"
    "\n"
    "The whole file is read and checked before anything is stored, and a stored value\n"
    "is changed only with --replace. The report goes to standard error.\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\".\n"
    "Exit status: 0 done, 1 usage error, unknown user or a file that cannot be\n"
    "imported, 2 file error.\n";

// The flag says whether the option takes a value. The names must match the strings looked up in
// ownOptions below, since a lookup under another spelling would read as "not given". The array
// size goes with the list: a larger one would compile and add options with empty names.
constexpr std::array<ProgramOption, 11> ImportOptions{{
    {"bg-kind", true},
    {"window", true},
    {"replace", false},
    {"dry-run", false},
    {"unit", true},
    {"date-order", true},
    {"date-column", true},
    {"time-column", true},
    {"bg-column", true},
    {"kind-column", true},
    {"verbose", false},
}};

// Messages quote the file's text as the file holds it, and the file may hold
// UTF-8 or Latin-1.
constexpr CommandLineProgram ImportCommandLine{.name = "glu-import",
                                               .usage = UsageText,
                                               .messageText = MessageText,
                                               .ownOptions = ImportOptions,
                                               .takesRangeAndOutput = false,
                                               .takesOperand = true};

constexpr int DefaultWindow = 90;
// 720 minutes. WindowOf accepts up to three digits, so a limit of 1000 or more would need that
// check widened too.
constexpr int WidestWindow = 12 * 60;
constexpr std::string_view StandardInputName = "-";

// Being noreturn, it lets DateOrderOf and BgKindOf end with this call and no return value after
// it.
[[noreturn]] void FailUsage(const std::string& message) {
    throw CommandLineFailure(UsageErrorStatus, message + " (see glu-import --help)");
}

// The digit check stands before std::stoi, which would throw on text without a number and read
// "91x" as 91. "91x" fails the digit check, "721" passes it and fails the limit, and 0 is
// accepted.
int WindowOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("window");
    if (given == options.ownOptions.end()) return DefaultWindow;
    const std::string& text = given->second;
    if (!IsDigits(text, 1, 3) || std::stoi(text) > WidestWindow) {
        FailUsage("--window '" + text + "' is not a number of minutes from 0 to " +
                  std::to_string(WidestWindow));
    }
    return std::stoi(text);
}

// An empty result means that the option was not given, and the unit is then left to the file. A
// name that is not known never becomes an empty result, it ends the run.
std::optional<BgUnit> UnitOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("unit");
    if (given == options.ownOptions.end()) return std::nullopt;
    const std::optional<BgUnit> unit = UnitNamed(given->second);
    if (!unit) FailUsage("--unit '" + given->second + "' is neither mg nor mmol");
    return unit;
}

// Open leaves the order to the file's own dates. A file whose dates all fit both orders, such as
// 01/02/2026 and 03/04/2026, is then refused with a request for this option.
DateOrder DateOrderOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("date-order");
    if (given == options.ownOptions.end()) return DateOrder::Open;
    if (given->second == "mdy") return DateOrder::MonthFirst;
    if (given->second == "dmy") return DateOrder::DayFirst;
    FailUsage("--date-order '" + given->second + "' is neither mdy nor dmy");
}

std::optional<RowKind> BgKindOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("bg-kind");
    if (given == options.ownOptions.end()) return std::nullopt;
    if (given->second == "sensor") return RowKind::Sensor;
    if (given->second == "meter") return RowKind::Meter;
    FailUsage("--bg-kind '" + given->second + "' is neither sensor nor meter");
}

ColumnNames ColumnNamesOf(const CommandLineOptions& options) {
    const auto named = [&](std::string_view option) -> std::optional<std::string> {
        const auto given = options.ownOptions.find(option);
        if (given == options.ownOptions.end()) return std::nullopt;
        return given->second;
    };
    ColumnNames names{.date = named("date-column"),
                      .time = named("time-column"),
                      .bg = named("bg-column"),
                      .kind = named("kind-column")};
    // Naming one column commits the user to naming the date and the BG too, so --bg-column alone
    // is refused. The time and kind columns stay optional, because the date column may hold the
    // time as well.
    if (names.Any() && (!names.date || !names.bg)) {
        FailUsage("--date-column and --bg-column name the columns a list needs at least");
    }
    return names;
}

bool Given(const CommandLineOptions& options, std::string_view name) {
    return options.ownOptions.contains(name);
}

// Wipes the progress line however the import ends, so that a failure's
// message starts a line of its own.
class ProgressScope {
  public:
    // Keeps a reference, so the progress line must outlive the scope.
    explicit ProgressScope(ProgressLine& progress) : progress_(progress) {}
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    // Runs during stack unwinding too. A destructor is noexcept by default, so an exception out of
    // Finish would end the program.
    ~ProgressScope() { progress_.Finish(); }

  private:
    ProgressLine& progress_;
};

}  // namespace

// Members are initialised in the order the class declares them, not the order written here.
// options_ must stay declared before window_ and the other settings, because their functions read
// the member; the parameter has been moved from by then.
ImportProgram::ImportProgram(const Environment& environment, const Clock& clock,
                             const TimeZone& timeZone, Disk& disk, CommandLineOptions options,
                             std::istream& standardInput, ProgressLine& progress)
    : environment_(environment),
      clock_(clock),
      timeZone_(timeZone),
      disk_(disk),
      options_(std::move(options)),
      standardInput_(standardInput),
      progress_(progress),
      window_(WindowOf(options_)),
      unit_(UnitOf(options_)),
      bgKind_(BgKindOf(options_)),
      dateOrder_(DateOrderOf(options_)),
      columns_(ColumnNamesOf(options_)),
      replace_(Given(options_, "replace")),
      dryRun_(Given(options_, "dry-run")),
      verbose_(Given(options_, "verbose")) {
    // Checked after the settings, so a bad option value is reported ahead of a missing file name.
    if (!options_.operand) FailUsage("no file: give FILE, or - for standard input");
}

ImportReport ImportProgram::Import() {
    const std::string userId = CommandLineUserId(options_, environment_);
    const std::string dataPath = environment_.Value("GLUPATH");
    // Kept in a member because ReportText needs the user after Import has returned.
    user_ = CommandLineUser(disk_, dataPath, userId);

    // Stands before ReadFile, so that a failure while reading also wipes the line.
    const ProgressScope progressScope(progress_);
    const ImportedFile file = ReadFile(user_);
    ImportReport report;
    report.readingList = file.readingList;
    report.rows = file.rows;
    report.skipped = file.skipped;
    report.skippedRows = file.skippedRows;
    report.layoutName = file.layoutName;
    report.dateOrder = file.dateOrder;
    report.times = file.times;
    // Returns before the diary is opened, so a file with nothing to store leaves no lock file or
    // year record behind. The counts of skipped rows are already in the report.
    if (file.days.empty() && file.sensorDays.empty()) return report;
    // Only a file that has been read and checked whole opens the diary: the
    // writer's lock is held from the first day loaded to the last one stored.
    Diary diary(disk_);
    // Read access takes no writer's lock, so a dry run works while another program has the diary
    // open for writing.
    ThrowOnFileFailure(diary.Open(
        dataPath, userId, dryRun_ ? DiaryAccess::Read : DiaryAccess::Write, SystemToday(clock_)));
    std::size_t dayCount = 0;
    // The container is sorted by day, so days are stored oldest first. An import that is stopped
    // leaves the earlier days stored, and running it again adds the rest.
    for (const auto& [day, imported] : file.days) {
        progress_.Show("glu-import: storing day " + std::to_string(++dayCount) + " of " +
                       std::to_string(file.days.size()));
        DayRecord stored = BlankDayRecord();
        ThrowOnFileFailure(diary.LoadDay(day, stored));
        const MergedDay merged = MergeDay(stored, imported, replace_);
        // A day the merge leaves as it was is not written again, so a second import of the same
        // file keeps the diary's bytes. The report takes such days as well, for the values kept
        // and those already there.
        if (merged.Changed() && !dryRun_) ThrowOnFileFailure(diary.StoreDay(day, merged.record));
        AddMergedDay(report, day, stored, imported, merged);
    }
    // Comes after the event days, under the same open diary and its lock.
    StoreSensorDays(diary, file.sensorDays, report);
    return report;
}

void ImportProgram::StoreSensorDays(const Diary& diary, const SensorDays& days,
                                    ImportReport& report) {
    SensorStore sensors = diary.Sensors();
    std::size_t dayCount = 0;
    for (const auto& [day, readings] : days) {
        progress_.Show("glu-import: storing sensor day " + std::to_string(++dayCount) + " of " +
                       std::to_string(days.size()));
        if (dryRun_) {
            // What a merge would do, on a copy of the stored day.
            StoredSensorReadings stored;
            ThrowOnFileFailure(sensors.LoadDay(day, stored));
            SensorDayRecord record = BlankRecord<SensorDayRecord>();
            // This first merge puts the stored readings into the blank record, and its counts are
            // dropped. The next one, with the file's readings, gives the counts a real merge would
            // report.
            MergeSensorDay(day, stored.readings, record);
            report.sensors += MergeSensorDay(day, readings, record);
        } else {
            ThrowOnFileFailure(sensors.MergeDay(day, readings, report.sensors));
        }
    }
    // Added once after the loop, because report.sensors grows over all the days; inside the loop
    // the earlier days would be counted again. The += keeps the rows that reading the file had
    // already counted under the same reason.
    report.skipped[static_cast<std::size_t>(SkipReason::SensorSameSlot)] += report.sensors.extra;
    report.skipped[static_cast<std::size_t>(SkipReason::OutOfRange)] += report.sensors.refused;
}

ImportedFile ImportProgram::ReadFile(const UserSetupRecord& user) {
    const std::string& name = *options_.operand;
    const bool standardInput = name == StandardInputName;
    const std::string source = standardInput ? "standard input" : name;
    std::unique_ptr<DiskFile> file;
    ReadBlock readBlock;
    if (standardInput) {
        readBlock = [this](std::span<char> buffer) {
            // A read that reaches the end of the input sets failbit and still delivers bytes, so
            // only bad() counts as an error and gcount() gives the size of the short last block.
            standardInput_.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            if (standardInput_.bad()) throw FatalError("standard input: the read failed");
            return static_cast<std::size_t>(standardInput_.gcount());
        };
    } else {
        ThrowOnFileFailure(disk_.OpenNamedInput(name, file));
        // The lambda keeps its own offset between calls, which is why it is mutable, and holds
        // file by reference, so file must live as long as the reader uses the block function.
        readBlock = [&file, offset = std::int64_t{0}](std::span<char> buffer) mutable {
            std::size_t count = 0;
            ThrowOnFileFailure(file->ReadAt(offset, buffer, count));
            offset += static_cast<std::int64_t>(count);
            return count;
        };
    }
    CsvReader reader(readBlock);
    const ReadingListSettings settings{.window = window_,
                                       .unit = unit_,
                                       .dateOrder = dateOrder_,
                                       .timeZone = &timeZone_,
                                       .columns = columns_,
                                       .bgKind = bgKind_,
                                       .keepSkippedLines = verbose_};
    ImportedFile imported;
    try {
        imported = ReadCsvImport(reader, user, settings, [this](std::int64_t line) {
            progress_.Show("glu-import: reading line " + std::to_string(line));
        });
    } catch (const CsvRowError& error) {
        const std::string at =
            error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
        throw CommandLineFailure(UsageErrorStatus, source + ": " + at + error.what());
    }
    RefuseDaysAfterToday(imported, source);
    return imported;
}

// A reading or dose dated after today is a wrong date, in the file or the
// device's clock, as glu-pst posts no such day: storing it would end the
// diary's year early, and a year after the clock's is refused by every
// program. The file is refused before the diary is opened.
void ImportProgram::RefuseDaysAfterToday(const ImportedFile& file,
                                         const std::string& source) const {
    // Without a readable clock date there is no day to compare with, and the file goes on
    // unchecked.
    const std::optional<DiaryDay> today = ReadCommandLineDate(clock_.SystemDate());
    if (!today) return;
    const auto refuse = [&](DiaryDay day, const std::string& at) {
        throw CommandLineFailure(UsageErrorStatus, source + ": " + at + IsoDate(day) +
                                                       " is after today, " + IsoDate(*today));
    };
    // The last day decides whether anything lies after today, which also ensures that upper_bound
    // finds a day. With today 2027-03-01 and days 03-01, 03-02 and 03-05 it gives 03-02; today
    // itself is accepted.
    if (!file.days.empty() && *today < file.days.rbegin()->first) {
        const auto& [day, entries] = *file.days.upper_bound(*today);
        std::int64_t line = 0;
        for (const std::optional<ImportedEntry>& entry : entries) {
            // Takes the smallest line number among the day's entries, with 0 standing for none
            // found yet.
            if (entry && (line == 0 || entry->line < line)) line = entry->line;
        }
        refuse(day, line > 0 ? "line " + std::to_string(line) + ": " : "");
    }
    if (!file.sensorDays.empty() && *today < file.sensorDays.rbegin()->first) {
        refuse(file.sensorDays.upper_bound(*today)->first, "a sensor reading of ");
    }
}

// Before Import has run, user_ is still the blank record.
std::string ImportProgram::ReportText(const ImportReport& report) const {
    return ImportReportText(
        report, user_,
        {.dryRun = dryRun_, .verbose = verbose_, .replace = replace_, .window = window_});
}

int RunImportProgram(int argc, char** argv, const CommandLineContext& context) {
    return RunCommandLineProgram(
        argc, argv, ImportCommandLine, context.out, context.err, [&](CommandLineOptions options) {
            ImportProgram program(context.environment, context.clock, context.timeZone,
                                  context.disk, std::move(options), context.in, context.progress);
            const ImportReport report = program.Import();
            const std::string text = program.ReportText(report);
            // With --dry-run the report is the program's result and goes to standard output, where
            // it can be piped; otherwise it is a message beside the work done.
            if (program.DryRun()) {
                WriteStandardOutput(context.out, text);
            } else {
                context.err << text;
            }
        });
}

}  // namespace glu::import
