#include "export/export_program.h"

#include <algorithm>

#include "common/console.h"
#include "common/day_sequence.h"
#include "data/code_list.h"
#include "export/diary_csv.h"
#include "export/diary_files.h"
#include "export/export_failure.h"
#include "export/export_range.h"
#include "export/export_text.h"
#include "export/output_file.h"

namespace glu {

namespace {

constexpr std::size_t UserIdLength = 3;

bool IsBlank(std::string_view text) {
    return TrimBlanks(text).empty();
}

// As every program takes its user ID: upper case, padded to three, a longer
// ID kept whole.
std::string NormalizeUserId(std::string id) {
    std::transform(id.begin(), id.end(), id.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    if (id.size() < UserIdLength) id.resize(UserIdLength, ' ');
    return id;
}

void WriteCsv(const ExportOptions& options, const std::string& csv, std::ostream& out) {
    if (!options.outputFile) {
        out.write(csv.data(), static_cast<std::streamsize>(csv.size()));
        out.flush();
        if (!out) throw ExportFailure(FileErrorStatus, "standard output: write failed");
        return;
    }
    const std::optional<std::string> failure = ReplaceFile(*options.outputFile, csv);
    if (failure) {
        throw ExportFailure(FileErrorStatus,
                            RecordTextToUtf8(*options.outputFile) + ": " + *failure);
    }
}

}  // namespace

ExportProgram::ExportProgram(const Environment& environment, const Clock& clock,
                             ExportOptions options)
    : environment_(environment), clock_(clock), options_(std::move(options)) {}

std::string ExportProgram::UserId() const {
    std::string id = options_.userId;
    if (IsBlank(id)) id = environment_.Value("GLUID");
    if (IsBlank(id)) {
        throw ExportFailure(UsageErrorStatus, "no user: give --user ID or set GLUID");
    }
    return NormalizeUserId(std::move(id));
}

// The system date "mm-dd-yyyy" as "mm-dd-yy".
std::string ExportProgram::TodayDate() const {
    const std::string date = clock_.SystemDate();
    return date.substr(0, 6) + date.substr(date.size() - 2);
}

std::string ExportProgram::ExportDiary() const {
    const std::string userId = UserId();
    const ExportRange range = ResolveExportRange(options_.fromDate, options_.toDate, TodayDate());
    const std::string dataPath = environment_.Value("GLUPATH");
    const UserSetupRecord user = ReadUserSetup(dataPath, userId);
    const DayLog log = ReadDayLog(dataPath, userId);
    CodeList codes;
    codes.LoadCodeList(dataPath);
    return DiaryCsv(user, log, codes, DaySequence(range.fromYear, range.fromDay, range.toDay));
}

int RunExportProgram(int argc, char** argv, const Environment& environment, const Clock& clock,
                     std::ostream& out, std::ostream& err) {
    try {
        ExportOptions options = ParseExportOptions(argc, argv);
        if (options.help) {
            out << ExportUsageText();
            return 0;
        }
        if (options.version) {
            out << "glu-export " << GLU_VERSION << "\n";
            return 0;
        }
        const ExportProgram program(environment, clock, std::move(options));
        WriteCsv(program.Options(), program.ExportDiary(), out);
        return 0;
    } catch (const ExportFailure& failure) {
        err << "glu-export: " << failure.what() << "\n";
        return failure.ExitStatus();
    } catch (const FatalError& failure) {
        err << "glu-export: " << failure.what() << "\n";
        return FileErrorStatus;
    }
}

}  // namespace glu
