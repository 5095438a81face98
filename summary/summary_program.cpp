#include "summary/summary_program.h"

#include <algorithm>

#include "common/console.h"
#include "common/dates.h"
#include "summary/diary_reader.h"
#include "summary/page_output.h"
#include "summary/printable_text.h"
#include "summary/summary_failure.h"
#include "summary/summary_page.h"
#include "summary/summary_range.h"

namespace glu {

namespace {

constexpr std::size_t UserIdLength = 3;
constexpr std::string_view PrinterFileName = "GLU-SUM.PRN";

// As every program takes its user ID: upper case, padded to three, a longer
// ID kept whole.
std::string NormalizeUserId(std::string id) {
    std::transform(id.begin(), id.end(), id.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    if (id.size() < UserIdLength) id.resize(UserIdLength, ' ');
    return id;
}

BgUnit UnitOf(const UserSetupRecord& user) {
    return user.bgUnit[0] == 'Y' ? BgUnit::MmolPerL : BgUnit::MgPerDl;
}

TargetRange TargetOf(const UserSetupRecord& user) {
    return {static_cast<int>(ReadNumber(FieldText(user.targetLow))),
            static_cast<int>(ReadNumber(FieldText(user.targetHigh)))};
}

}  // namespace

SummaryProgram::SummaryProgram(const Environment& environment, const Clock& clock,
                               SummaryOptions options)
    : environment_(environment), clock_(clock), options_(std::move(options)) {}

std::string SummaryProgram::UserId() const {
    std::string id = options_.userId;
    if (TrimBlanks(id).empty()) id = environment_.Value("GLUID");
    if (TrimBlanks(id).empty()) {
        throw SummaryFailure(SummaryUsageError, "no user: give --user ID or set GLUID");
    }
    return NormalizeUserId(std::move(id));
}

// The system date "mm-dd-yyyy" as "mm-dd-yy".
std::string SummaryProgram::TodayDate() const {
    const std::string date = clock_.SystemDate();
    return date.substr(0, 6) + date.substr(date.size() - 2);
}

std::string SummaryProgram::DataPath() const {
    return environment_.Value("GLUPATH");
}

std::string SummaryProgram::SummaryPage() const {
    const std::string userId = UserId();
    const SummaryRange range = ResolveSummaryRange(options_.fromDate, options_.toDate, TodayDate());
    const UserSetupRecord user = ReadUserSetup(DataPath(), userId);
    const DiaryReader diary(DataPath(), userId);

    SummaryContent content;
    content.userId = PrintableText(TrimBlanks(userId));
    content.fullName = PrintableText(TrimBlanks(FieldText(user.fullName)));
    content.printedDate = clock_.SystemDate();
    content.fromDate = range.fromDate;
    content.toDate = range.toDate;
    content.previousFromDate = range.previousFromDate;
    content.previousToDate = range.previousToDate;
    content.unit = UnitOf(user);
    content.target = TargetOf(user);
    content.events = user.events;
    content.entries = CollectPeriodEntries(diary.ReadDays(range.days));
    content.figures = ComputeSummaryFigures(content.entries, content.unit, content.target);
    if (!range.previousDays.empty()) {
        content.previousFigures = ComputeSummaryFigures(
            CollectPeriodEntries(diary.ReadDays(range.previousDays)), content.unit, content.target);
    }
    return PageBytes(LayOutSummaryPage(content));
}

void SummaryProgram::DeliverPage(const std::string& page, std::ostream& out) const {
    if (!options_.outputFile) {
        PrintPage(environment_, DataPath() + std::string(PrinterFileName), page);
    } else if (*options_.outputFile == StandardOutputName) {
        WritePageToStream(out, page);
    } else {
        WritePageToFile(*options_.outputFile, page);
    }
}

int RunSummaryProgram(int argc, char** argv, const Environment& environment, const Clock& clock,
                      std::ostream& out, std::ostream& err) {
    try {
        SummaryOptions options = ParseSummaryOptions(argc, argv);
        if (options.help) {
            out << SummaryUsageText();
            return 0;
        }
        if (options.version) {
            out << "glu-summary " << GLU_VERSION << "\n";
            return 0;
        }
        const SummaryProgram program(environment, clock, std::move(options));
        program.DeliverPage(program.SummaryPage(), out);
        return 0;
    } catch (const SummaryFailure& failure) {
        err << "glu-summary: " << failure.what() << "\n";
        return failure.ExitStatus();
    } catch (const FatalError& failure) {
        err << "glu-summary: " << failure.what() << "\n";
        return SummaryFileError;
    }
}

}  // namespace glu
