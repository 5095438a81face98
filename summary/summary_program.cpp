/*
 * Builds a summary of one user's readings over a range of days and sends it to a printer, a text
 * file, a PDF or standard output. RunSummaryProgram hands the parsed options to a SummaryProgram,
 * whose Deliver checks the option mix, has Content gather the figures, lays them out and writes
 * the bytes. Content resolves the range, opens the diary and fills one SummaryContent from day
 * records, sensor files and the code list. Usage and file failures leave as exceptions, so a
 * failed read ends the run before a page is written.
 */
#include "summary/summary_program.h"

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <optional>
#include <string_view>

#include "common/command_line_output.h"
#include "common/dates.h"
#include "common/file_failure.h"
#include "common/text.h"
#include "common/text_encoding.h"
#include "data/code_list.h"
#include "data/command_line_diary.h"
#include "data/entry_fields.h"
#include "data/sensor_store.h"
#include "summary/event_times.h"
#include "summary/page_output.h"
#include "summary/printable_text.h"
#include "summary/sensor_page.h"
#include "summary/summary_page.h"
#include "summary/summary_pdf.h"
#include "summary/summary_range.h"

namespace glu::summary {

namespace {

// Joined directly to DataPath() in Deliver, with no separator added, so the data path must already
// end in one.
constexpr std::string_view PrinterFileName = "GLU-SUM.PRN";
// The name --output and --pdf take for standard output.

constexpr std::string_view UsageText =
    "Usage: glu-summary [--user ID] [--from DATE] [--to DATE] [--output FILE]\n"
    "       glu-summary [--user ID] [--from DATE] [--to DATE] --pdf FILE [--paper SIZE]\n"
    "Prints a summary of a user's readings over a date range: counts, mean and\n"
    "spread, the readings in the consensus ranges and their goals, estimated A1c,\n"
    "each daily event, insulin, a chart of the day, patterns and user codes; as\n"
    "PDF, with charts in colour. A figure needs enough readings (see the footer).\n"
    "\n"
    "  --user ID       the user (default: GLUID)\n"
    "  --from DATE     the first day, mm-dd-yy or mm/dd/yy, the year of two digits or\n"
    "                  four, or yyyy-mm-dd: 12-31-95, 1/5/1996, 1996-01-05\n"
    "                  (default: 29 days before the last day)\n"
    "  --to DATE       the last day (default: yesterday; the period ends today at\n"
    "                  the latest)\n"
    "  --output FILE   write the page to FILE, replaced whole, instead of the printer;\n"
    "                  - is standard output\n"
    "  --pdf FILE      write the page as PDF with charts to FILE, replaced whole;\n"
    "                  - is standard output\n"
    "  --paper SIZE    the PDF's paper: a4 (the default) or letter\n"
    "  --help          show this text\n"
    "  --version       show the version\n"
    "\n"
    "The data directory is GLUPATH, a plain prefix ending in \"/\". The printer is\n"
    "GLUPRN (a file, a device or \"|command\"); unset, the page is appended to\n"
    "GLUPATH + \"GLU-SUM.PRN\".\n"
    "Exit status: 0 done, 1 usage error or unknown user, 2 file error.\n";

// The option names without their dashes, as both the option table and the OwnOption lookups use
// them; the two must agree or a given option would go unnoticed.
constexpr const char* PdfOption = "pdf";
constexpr const char* PaperOption = "paper";
constexpr std::array<ProgramOption, 2> SummaryOptions{{{PdfOption, true}, {PaperOption, true}}};

// The messages take the page's rule: a control character becomes a blank.
constexpr CommandLineProgram SummaryCommandLine{"glu-summary", UsageText, PrintableText,
                                                SummaryOptions};

// An option that was not given yields nullopt, which stays distinct from one given with an empty
// value.
std::optional<std::string> OwnOption(const CommandLineOptions& options, std::string_view name) {
    const auto found = options.ownOptions.find(name);
    if (found == options.ownOptions.end()) return std::nullopt;
    return found->second;
}

// Being noreturn, it lets callers test an optional, fail, and dereference it on the next line
// without an else branch.
[[noreturn]] void FailUsage(const std::string& message) {
    throw CommandLineFailure(UsageErrorStatus, message);
}

// The paper of --paper, A4 when not given; a call that mixes the outputs
// fails before any file is read.
Paper PaperOf(const CommandLineOptions& options) {
    // The order of the tests matters. The clash of --pdf with --output is tested before the early
    // return for a missing --paper, so it is caught without --paper too. --paper letter alone then
    // fails for want of --pdf, and --pdf x --paper a5 fails on the name.
    const std::optional<std::string> pdf = OwnOption(options, PdfOption);
    const std::optional<std::string> paper = OwnOption(options, PaperOption);
    if (pdf && options.outputFile) FailUsage("give --output or --pdf, not both");
    if (!paper) return Paper::A4;
    if (!pdf) FailUsage("--paper goes with --pdf");
    const std::optional<Paper> named = PaperNamed(*paper);
    if (!named) FailUsage("--paper '" + *paper + "' is not a4 or letter");
    return *named;
}

// The casts to int cut off any fraction of the user's limits rather than rounding it.
OwnTargetRange TargetOf(const UserSetupRecord& user) {
    const UserTargets targets = UserTargetsOf(user);
    return {static_cast<int>(targets.low), static_cast<int>(targets.high)};
}

// The days' records, one per day in order.
std::vector<DayRecord> ReadDays(Diary& diary, const std::vector<DiaryDay>& days) {
    // records[i] belongs to days[i]; Content relies on this pairing when it passes both lists to
    // EventTimesOf. Each slot starts blank before LoadDay fills it, and an empty list of days
    // gives an empty result.
    std::vector<DayRecord> records(days.size(), BlankDayRecord());
    for (std::size_t index = 0; index < days.size(); ++index) {
        ThrowOnFileFailure(diary.LoadDay(days[index], records[index]));
    }
    return records;
}

// The days' sensor readings laid on the period's timeline as they are read
// from the store's records, from each year's file they reach.
SensorTimelineBuilder ReadSensorDays(SensorStore& sensors, const std::vector<DiaryDay>& days,
                                     const SensorPeriod& period) {
    // days must not be empty, since front() and back() bound the visit. The callback may run
    // several times, so the readings gather in one builder, which is returned unfinished: the
    // caller can ask AnyGiven before calling Finish.
    SensorTimelineBuilder builder(period);
    ThrowOnFileFailure(
        sensors.VisitDays(days.front(), days.back(),
                          [&builder](DiaryDay firstDay, std::span<const SensorDayRecord> records) {
                              builder.AddDays(firstDay, records);
                          }));
    return builder;
}

// The first day of the oldest year that the diary's daily log or its
// sensor's files hold: a sensor's readings may reach back before the first
// day posted, or stand alone.
std::optional<DiaryDay> FirstDayOnFile(Diary& diary) {
    // Only a sensor year strictly before the diary's first year moves the result. With a first day
    // in 1996, sensor years starting at 1996 change nothing, while 1995 gives day 1 of 1995.
    // front() is taken as the oldest year, so the list must be ascending. With neither source the
    // result is empty.
    std::optional<DiaryDay> first = diary.FirstDay();
    const std::vector<int>& sensorYears = diary.SensorYearsAtOpen();
    if (!sensorYears.empty() && (!first || sensorYears.front() < first->year)) {
        first = DiaryDay{sensorYears.front(), 1};
    }
    return first;
}

// The date travels through a WorkArea: the text goes in first, MakeRealDate converts it in place,
// and DiaryDayOf reads the outcome from the same area.
DiaryDay DiaryDayOfDate(const std::string& date) {
    WorkArea work;
    work.WorkText = date;
    MakeRealDate(work);
    return DiaryDayOf(work);
}

// The minute of the day of a system time "hh:mm:ss".
int MinuteOfTime(const std::string& time) {
    // "13:45:10" gives 13 * 60 + 45 = 825; the seconds are ignored. The fixed positions need
    // two-digit hours and minutes.
    return static_cast<int>(ReadNumber(time.substr(0, 2)) * 60 + ReadNumber(time.substr(3, 2)));
}

// FILE of --output or --pdf: standard output for "-", else the file replaced
// whole.
void WriteOutput(Disk& disk, const std::string& destination, std::string_view bytes,
                 std::ostream& out) {
    if (destination == StandardOutputName) {
        WriteStandardOutput(out, bytes);
    } else {
        WriteOutputFile(disk, destination, bytes);
    }
}

// The page's character set: the printer's, on paper and in a file alike.
OutputCharset CharsetOfSetting(const Environment& environment) {
    // Called while SummaryProgram is constructed, so an unknown setting ends the run as a usage
    // error before the diary is opened, even when the output is a PDF.
    const std::string setting = environment.Value(CharsetSetting);
    const std::optional<OutputCharset> charset = CharsetNamed(setting);
    if (!charset) throw CommandLineFailure(UsageErrorStatus, UnknownCharsetMessage(setting));
    return *charset;
}

// Each code of the period once, with its description and how often it was
// written, the most used first.
std::vector<CodeUse> CodeUses(const std::vector<CodeEntry>& entries, const CodeList& codeList) {
    // A code's two bytes as one number, which orders as their text does.
    constexpr unsigned ByteValues = 1U << CHAR_BIT;
    // The code "A1" becomes 65 * 256 + 49 = 16689. The casts to unsigned char keep bytes above 127
    // from turning negative, which would spoil both the order and the way back to text. operator[]
    // starts a new code at 0.
    std::map<unsigned, int> counts;
    for (const CodeEntry& entry : entries) {
        ++counts[static_cast<unsigned char>(entry.code[0]) * ByteValues +
                 static_cast<unsigned char>(entry.code[1])];
    }
    std::vector<CodeUse> uses;
    for (const auto& [key, count] : counts) {
        // Undoes the key: 16689 / 256 = 65 and 16689 % 256 = 49, which is "A1" again.
        const std::string code{static_cast<char>(key / ByteValues),
                               static_cast<char>(key % ByteValues)};
        const std::u32string description = codeList.DescribeCode(code);
        // A description that merely repeats the code counts as none, so the use carries an empty
        // text instead of the code twice.
        const bool described = !description.empty() && description != Latin1Text(code);
        uses.push_back({code, described ? Latin1Bytes(description) : "", count});
    }
    // The sort must be stable: the map delivered the codes in byte order, and codes with equal
    // counts keep it. Counts A1 2, B1 5, C1 2 come out as B1, A1, C1.
    std::stable_sort(uses.begin(), uses.end(), [](const CodeUse& one, const CodeUse& other) {
        return one.count > other.count;
    });
    return uses;
}

}  // namespace

SummaryProgram::SummaryProgram(const Environment& environment, const Clock& clock, Disk& disk,
                               CommandLineOptions options)
    : environment_(environment),
      charset_(CharsetOfSetting(environment)),
      clock_(clock),
      disk_(disk),
      options_(std::move(options)) {}

std::string SummaryProgram::DataPath() const {
    return environment_.Value("GLUPATH");
}

// Reads everything the page shows; drawings is passed on to the sensor summary only. A file
// failure at any step throws, so no half-filled content is returned.
SummaryContent SummaryProgram::Content(SensorDrawings drawings) const {
    const std::string userId = CommandLineUserId(options_, environment_);
    SummaryRange range = ResolveSummaryRange(options_.fromDate, options_.toDate, TodayDate(clock_));
    CommandLineDiary opened = OpenCommandLineDiary(disk_, clock_, DataPath(), userId);
    Diary& diary = opened.diary;
    // The previous period is shown when the diary reaches back to it.
    const std::optional<DiaryDay> firstDay = FirstDayOnFile(diary);
    // The previous period is dropped whole if even its first day lies before the first day on
    // file, since a partly covered period would not compare fairly. This must precede the copy of
    // previousDays into content and the later tests for an empty list.
    if (!range.previousDays.empty() && (!firstDay || range.previousDays.front() < *firstDay)) {
        DropPreviousPeriod(range);
    }
    // user and diary are references into opened, which therefore has to live until the end of this
    // method.
    const UserSetupRecord& user = opened.user;

    SummaryContent content;
    content.userId = PrintableText(TrimBlanks(userId));
    content.fullName = PrintableText(TrimBlanks(FieldText(user.fullName)));
    content.printedDate = clock_.SystemDate();
    content.days = range.days;
    content.previousDays = range.previousDays;
    content.askedLastDay = range.askedLastDay;
    content.unit = BgUnitOf(user);
    content.target = TargetOf(user);
    content.events = user.events;
    const std::vector<DayRecord> records = ReadDays(diary, range.days);
    content.entries = CollectPeriodEntries(records);
    SensorStore sensors = diary.Sensors();
    // The period may end today, so the timeline is given today's date and the current minute; the
    // previous period below is made of whole days and needs neither.
    const SensorPeriod period = SensorPeriodOf(range.days, DiaryDayOfDate(TodayDate(clock_)),
                                               MinuteOfTime(clock_.SystemTime()));
    // Without sensor readings in the current period both sensor parts stay unset, and the previous
    // period's sensor files are not read at all.
    if (SensorTimelineBuilder read = ReadSensorDays(sensors, range.days, period); read.AnyGiven()) {
        content.sensor = ComputeSensorSummary(
            read.Finish(), EventTimesOf(range.days, records, user.events), drawings);
        if (!range.previousDays.empty()) {
            const SensorPeriod previous = WholeDaysPeriod(
                range.previousDays.front(), static_cast<int>(range.previousDays.size()));
            content.previousSensor = SensorPeriodFiguresOf(
                ReadSensorDays(sensors, range.previousDays, previous).Finish());
        }
    }
    content.figures = ComputeSummaryFigures(content.entries, content.unit, content.target);
    // The same unit and target serve both periods, so their figures can be set side by side.
    if (!range.previousDays.empty()) {
        content.previousFigures =
            ComputeSummaryFigures(CollectPeriodEntries(ReadDays(diary, range.previousDays)),
                                  content.unit, content.target);
    }
    CodeList codeList;
    ThrowOnFileFailure(codeList.LoadCodeList(disk_, DataPath()));
    content.codes = CodeUses(content.entries.codes, codeList);
    return content;
}

void SummaryProgram::Deliver(std::ostream& out) const {
    // Called before the output is chosen, although only the PDF uses the paper, because it also
    // rejects bad option mixes before Content opens a file.
    const Paper paper = PaperOf(options_);
    if (const std::optional<std::string> pdf = OwnOption(options_, PdfOption)) {
        // Sensor drawings are made only for the PDF; the two text outputs ask for them to be left
        // out. In all three branches the content is an argument of the writing call, so it is
        // complete before the destination is touched.
        WriteOutput(disk_, *pdf,
                    SummaryPdf(Content(SensorDrawings::Made), paper, clock_.SystemTime()), out);
    } else if (options_.outputFile) {
        WriteOutput(disk_, *options_.outputFile,
                    PageBytes(LayOutSummaryPages(Content(SensorDrawings::Left)), charset_), out);
    } else {
        PrintPage(environment_, DataPath() + std::string(PrinterFileName),
                  LayOutSummaryPages(Content(SensorDrawings::Left)));
    }
}

int RunSummaryProgram(int argc, char** argv, const CommandLineContext& context) {
    return RunCommandLineProgram(
        argc, argv, SummaryCommandLine, context.out, context.err, [&](CommandLineOptions options) {
            // The program object lives for this one call. Its constructor settles the character
            // set, so that failure comes before the option checks in Deliver.
            const SummaryProgram program(context.environment, context.clock, context.disk,
                                         std::move(options));
            program.Deliver(context.out);
        });
}

}  // namespace glu::summary
