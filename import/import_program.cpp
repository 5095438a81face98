#include "import/import_program.h"

#include <array>
#include <cstring>
#include <string_view>

#include "common/command_line_output.h"
#include "common/console.h"
#include "common/open_failure_text.h"
#include "data/diary.h"
#include "data/record_file.h"
#include "data/user_setup_file.h"
#include "import/csv_import.h"
#include "import/csv_layout.h"
#include "import/csv_text.h"

namespace glu {

namespace {

constexpr std::string_view UsageText =
    "Usage: glu-import [--user ID] [--window MINUTES] [--replace] [--dry-run]\n"
    "                  [--unit mg|mmol] [--verbose] FILE\n"
    "Stores the readings of a CSV file in a user's diary: the diary's own CSV, as\n"
    "glu-export writes it, or a meter's or a sensor's list of readings. FILE - reads\n"
    "standard input.\n"
    "\n"
    "  --user ID          the user (default: GLUID)\n"
    "  --window MINUTES   how far from an event's usual time a reading may lie\n"
    "                     (0 to 720, default: 90)\n"
    "  --replace          replace the stored values that differ from the file's\n"
    "  --dry-run          report on standard output what would be stored; store nothing\n"
    "  --unit mg|mmol     the BG unit of a list that names none\n"
    "  --verbose          list each value stored and each row skipped\n"
    "  --help             show this text\n"
    "  --version          show the version\n"
    "\n"
    "The whole file is read and checked before anything is stored, and a stored value\n"
    "is changed only with --replace. The report goes to standard error.\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\".\n"
    "Exit status: 0 done, 1 usage error, unknown user or a file that cannot be\n"
    "imported, 2 file error.\n";

constexpr std::array<ProgramOption, 5> ImportOptions{{
    {"window", true},
    {"replace", false},
    {"dry-run", false},
    {"unit", true},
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
constexpr int WidestWindow = 12 * 60;
constexpr std::string_view StandardInputName = "-";

[[noreturn]] void FailUsage(const std::string& message) {
    throw CommandLineFailure(UsageErrorStatus, message + " (see glu-import --help)");
}

int WindowOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("window");
    if (given == options.ownOptions.end()) return DefaultWindow;
    const std::string& text = given->second;
    const bool digits = !text.empty() && text.size() <= 3 &&
                        text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || std::stoi(text) > WidestWindow) {
        FailUsage("--window '" + text + "' is not a number of minutes from 0 to " +
                  std::to_string(WidestWindow));
    }
    return std::stoi(text);
}

std::optional<BgUnit> UnitOf(const CommandLineOptions& options) {
    const auto given = options.ownOptions.find("unit");
    if (given == options.ownOptions.end()) return std::nullopt;
    const std::optional<BgUnit> unit = UnitNamed(given->second);
    if (!unit) FailUsage("--unit '" + given->second + "' is neither mg nor mmol");
    return unit;
}

bool Given(const CommandLineOptions& options, std::string_view name) {
    return options.ownOptions.contains(name);
}

void ThrowOnOpenFailure(const std::optional<FileOpenFailure>& failure) {
    if (failure) {
        throw CommandLineFailure(FileErrorStatus,
                                 failure->fileName + ": " + FailureReason(*failure));
    }
}

// Wipes the progress line however the import ends, so that a failure's
// message starts a line of its own.
class ProgressScope {
  public:
    explicit ProgressScope(ProgressLine& progress) : progress_(progress) {}
    ProgressScope(const ProgressScope&) = delete;
    ProgressScope& operator=(const ProgressScope&) = delete;
    ~ProgressScope() { progress_.Finish(); }

  private:
    ProgressLine& progress_;
};

}  // namespace

ImportProgram::ImportProgram(const Environment& environment, Disk& disk, CommandLineOptions options,
                             std::istream& standardInput, ProgressLine& progress)
    : environment_(environment),
      disk_(disk),
      options_(std::move(options)),
      standardInput_(standardInput),
      progress_(progress),
      window_(WindowOf(options_)),
      unit_(UnitOf(options_)),
      replace_(Given(options_, "replace")),
      dryRun_(Given(options_, "dry-run")),
      verbose_(Given(options_, "verbose")) {
    if (!options_.operand) FailUsage("no file: give FILE, or - for standard input");
}

ImportReport ImportProgram::Import() {
    const std::string userId = CommandLineUserId(options_, environment_);
    const std::string dataPath = environment_.Value("GLUPATH");
    RecordFile users(UserSetupRecordLength, disk_);
    const std::string usersName = dataPath + std::string(UserSetupFileName);
    if (const int error = users.OpenForReading(usersName); error != 0) {
        ThrowOnOpenFailure(FileOpenFailure{error, usersName});
    }
    const std::optional<FoundUserSetup> found =
        FindUserSetupRecord(users, users.RecordCount(), userId);
    if (!found) {
        const std::string_view shown =
            std::string_view(userId).substr(0, userId.find_last_not_of(' ') + 1);
        throw CommandLineFailure(UsageErrorStatus,
                                 usersName + ": no user '" + std::string(shown) + "'");
    }
    user_ = found->record;

    const ProgressScope progressScope(progress_);
    const ImportedFile file = ReadFile(user_);
    ImportReport report;
    report.skipped = file.skipped;
    report.skippedRows = file.skippedRows;
    if (file.days.empty()) return report;
    // Only a file that has been read and checked whole opens the diary: the
    // writer's lock is held from the first day loaded to the last one stored.
    Diary diary(disk_);
    ThrowOnOpenFailure(
        diary.Open(dataPath, userId, dryRun_ ? DiaryAccess::Read : DiaryAccess::Write));
    std::size_t dayCount = 0;
    for (const auto& [day, imported] : file.days) {
        progress_.Show("glu-import: storing day " + std::to_string(++dayCount) + " of " +
                       std::to_string(file.days.size()));
        DayRecord stored = BlankDayRecord();
        ThrowOnOpenFailure(diary.LoadDay(day, stored));
        const MergedDay merged = MergeDay(stored, imported, replace_);
        if (merged.Changed() && !dryRun_) ThrowOnOpenFailure(diary.StoreDay(day, merged.record));
        AddMergedDay(report, day, imported, merged);
    }
    return report;
}

ImportedFile ImportProgram::ReadFile(const UserSetupRecord& user) {
    const std::string& name = *options_.operand;
    const bool standardInput = name == StandardInputName;
    const std::string source = standardInput ? "standard input" : name;
    File file;
    ReadBlock readBlock;
    if (standardInput) {
        readBlock = [this](std::span<char> buffer) {
            standardInput_.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            if (standardInput_.bad()) throw FatalError("standard input: the read failed");
            return static_cast<std::size_t>(standardInput_.gcount());
        };
    } else {
        const int error = file.OpenNamedInput(name);
        if (error != 0) {
            throw CommandLineFailure(FileErrorStatus, name + ": " + OpenFailureReason(error));
        }
        readBlock = [&file, offset = std::int64_t{0}](std::span<char> buffer) mutable {
            const std::size_t count = file.ReadAt(offset, buffer);
            offset += static_cast<std::int64_t>(count);
            return count;
        };
    }
    CsvReader reader(readBlock);
    const ReadingListSettings settings{
        .window = window_, .unit = unit_, .keepSkippedLines = verbose_};
    try {
        return ReadCsvImport(reader, user, settings, [this](std::int64_t line) {
            progress_.Show("glu-import: reading line " + std::to_string(line));
        });
    } catch (const CsvRowError& error) {
        const std::string at =
            error.Line() > 0 ? "line " + std::to_string(error.Line()) + ": " : "";
        throw CommandLineFailure(UsageErrorStatus, source + ": " + at + error.what());
    }
}

std::string ImportProgram::ReportText(const ImportReport& report) const {
    return ImportReportText(
        report, user_,
        {.dryRun = dryRun_, .verbose = verbose_, .replace = replace_, .window = window_});
}

int RunImportProgram(int argc, char** argv, const Environment& environment, Disk& disk,
                     std::istream& in, std::ostream& out, std::ostream& err,
                     ProgressLine& progress) {
    return RunCommandLineProgram(
        argc, argv, ImportCommandLine, out, err, [&](CommandLineOptions options) {
            ImportProgram program(environment, disk, std::move(options), in, progress);
            const ImportReport report = program.Import();
            const std::string text = program.ReportText(report);
            if (program.DryRun()) {
                WriteStandardOutput(out, text);
            } else {
                err << text;
            }
        });
}

}  // namespace glu
