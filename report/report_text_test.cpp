// Text beyond ASCII through glu-rpt: code descriptions as the parameter
// screen shows them and the list report prints them, and whole reports for a
// user whose name and events hold Latin-1 letters, every column where it is
// for an ASCII name.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/text_encoding.h"
#include "report/report_test_support.h"
#include "testing/text_samples.h"

namespace glu::testing {

using namespace glu::report;
namespace {

constexpr int SelectionRow = 11;
constexpr std::size_t RemarksOffset = 58;  // column 59

// The search goes on behind the text just put in, so a replacement holding the searched text is
// not replaced again. The searched text must not be empty: find would keep matching and the loop
// would not end.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// The printed line of the day's first event.
std::string EventLine(const std::string& printed) {
    for (const std::string& line : PrintedLines(printed)) {
        // The weekday and date must start at offset 4, so a line that names the event elsewhere is
        // passed over; npos never equals 4.
        if (line.find("AM-Fasting") != std::string::npos && line.find("WED 03-01") == 4)
            return line;
    }
    return "";
}

// Each sample runs once for each charset: the screen must show the same text both times, and only
// the printed remark depends on GLUCHARSET.
TEST(ReportTextTest, CodeDescriptionsAreShownAndPrintedByTheOneRule) {
    for (const TextSample& sample : CodeDescriptionSamples()) {
        for (const char* charset : {"", "latin1"}) {
            SCOPED_TRACE(std::string(sample.what) + " " + charset);
            // Day 60 of 1995 is March 1 (31 + 28 + 1), the one day the report is asked for below.
            ReportRunner runner(
                AnnCarter(),
                {{60,
                  DayOf(
                      {{.time = "0730", .bg = "120", .units = "10", .type = "R", .code = "01"}})}});
            runner.Environment().values["GLUCHARSET"] = charset;
            runner.WriteDataFile("GLU-CODE.DAT", "01   " + sample.written + "\r\n");
            runner.ScriptReport("C", "03-01-95", "03-01-95", "01");

            EXPECT_EQ(runner.RunReport().exitStatus, 0);

            const std::string row = runner.Row(SelectionRow);
            // Without a bracket, npos + 1 wraps to 0 and the whole row is compared, where a plain
            // npos would make substr throw.
            EXPECT_EQ(row.substr(row.find("]") + 1), " " + sample.shown);
            const std::string line = EventLine(runner.Printed());
            ASSERT_GT(line.size(), RemarksOffset);
            // The expected text includes the CR and LF, so blanks left behind the remark would
            // fail too.
            EXPECT_EQ(line.substr(RemarksOffset),
                      (*charset ? sample.printedLatin1 : sample.printed) + "\r\n");
        }
    }
}

// Jürgen Müller's diary, and the same diary written in ASCII letters: each
// "ü" of the one stands where the "u" of the other does.
struct Letters {
    std::string name;
    std::string breakfast;
    std::string supper;
};

const Letters& LettersOf(bool latin1) {
    static const Letters ascii{"Jurgen Muller", "Fruhstuck", "Musli"};
    // Latin-1 takes one byte for each letter, so both diaries have equal field lengths. The
    // literal is split before "ck" because a hex escape takes in every hex digit that follows, and
    // c is one.
    static const Letters accented{"J\xfcrgen M\xfcller",
                                  "Fr\xfchst\xfc"
                                  "ck",
                                  "M\xfcsli"};
    return latin1 ? accented : ascii;
}

UserFields User(bool latin1) {
    const Letters& letters = LettersOf(latin1);
    return {
        .id = "JMU",
        .name = letters.name,
        .events =
            {{.name = letters.breakfast, .time = "0730", .units = "10", .type = "R", .code = "01"},
             {.name = "Lunch", .time = "1200", .units = "6", .type = "R", .code = "02"},
             {.name = letters.supper, .time = "1730", .units = "8", .type = "R", .code = "03"},
             {.name = "Bedtime", .time = "2200", .units = "12", .type = "N", .code = "04"},
             {},
             {.name = "Night", .time = "0300"}},
        .date = "01-02-89"};
}

std::map<int, DayRecord> Days() {
    std::map<int, DayRecord> days;
    // Days 60 to 119 are March 1 to April 29 of 1995, the range PrintedReport asks for, and enough
    // days to fill more than one page.
    for (int day = 60; day <= 119; ++day) {
        // The first reading climbs with the day, from 150 on day 60 to 209 on day 119, so a
        // misplaced day shows; the third event has no reading.
        days[day] =
            DayOf({{.time = "0730",
                    .bg = std::to_string(90 + day),
                    .units = "10",
                    .type = "R",
                    .code = "01"},
                   {.time = "1200", .bg = "150", .units = "6", .type = "R", .code = "02"},
                   {.time = "1730", .units = "8", .type = "R", .code = "03"},
                   {.time = "2200", .bg = "200", .units = "12", .type = "N", .code = "04"}});
    }
    return days;
}

// The user record holds Latin-1, but this list holds each accented letter as two UTF-8 bytes, so
// one report has to bring both encodings together.
std::string CodeList(bool utf8) {
    const std::string_view u = utf8 ? "\xc3\xbc" : "u";
    const std::string_view e = utf8 ? "\xc3\xa9" : "e";
    return "~ Codes, in UTF-8\r\n01   Fr" + std::string(u) + "hst" + std::string(u) +
           "ck wie geplant\r\n02   Mittagessen\r\n03   M" + std::string(u) + "sli\r\n04   Caf" +
           std::string(e) + "\r\n";
}

std::string PrintedReport(bool latin1Letters, std::string_view type, const char* charset) {
    ReportRunner runner(User(latin1Letters), Days());
    runner.Environment().values["GLUCHARSET"] = charset;
    runner.WriteDataFile("GLU-CODE.DAT", CodeList(latin1Letters));
    runner.ScriptReport(type, "03-01-95", "04-29-95", type == "L" ? "0" : "");
    // A fatal ASSERT cannot stand in a function that returns a value, so the text is returned even
    // after a failed run.
    EXPECT_EQ(runner.RunReport().exitStatus, 0);
    return runner.Printed();
}

TEST(ReportTextTest, AWholeReportForJurgenMullerKeepsItsColumns) {
    for (const std::string_view type : {"B", "I", "L"}) {
        SCOPED_TRACE(type);
        const std::string ascii = PrintedReport(false, type, "");
        ASSERT_GE(std::count(ascii.begin(), ascii.end(), '\f'), 2);  // two pages at least

        const std::string utf8 = PrintedReport(true, type, "");
        EXPECT_TRUE(IsValidUtf8(utf8));
        EXPECT_NE(utf8.find("J\xc3\xbcrgen M\xc3\xbcller"), std::string::npos);
        // Padding counted in bytes would show here: Frühstück is 9 letters but 11 bytes in UTF-8,
        // so a 12-wide column would get 1 blank instead of 3, and the line would come out two
        // characters short of the ASCII one.
        EXPECT_EQ(Replaced(Replaced(utf8, "\xc3\xbc", "u"), "\xc3\xa9", "e"), ascii);

        // GLUCHARSET=latin1: the stored bytes, and the code list's letters as Latin-1.
        const std::string latin1 = PrintedReport(true, type, "latin1");
        EXPECT_NE(latin1.find("J\xfcrgen M\xfcller"), std::string::npos);
        EXPECT_EQ(Replaced(Replaced(latin1, "\xfc", "u"), "\xe9", "e"), ascii);
    }
}

TEST(ReportTextTest, AnUnknownGluCharsetEndsTheProgramWithAMessage) {
    ReportRunner runner;
    runner.Environment().values["GLUCHARSET"] = "cp437";
    runner.ScriptReport("B", "03-01-95", "03-01-95");

    const RunOutcome outcome = runner.RunReport();

    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_EQ(outcome.failure,
              "GLUCHARSET \"cp437\" is not known: leave it unset for UTF-8, or set it to latin1");
    // The setting has to be refused before the first byte goes to the printer.
    EXPECT_EQ(runner.Printed(), "");
}

}  // namespace
}  // namespace glu::testing
