/*
 * Checks the summary PDF from the outside: each fixture test runs the program on record files it
 * has written, then reads the result back. Poppler's tools turn the file into text, word boxes or
 * pixels, and the tests compare these with the printed page, with the chart frames and scales, and
 * with the palette. SummaryPdfTest holds what the runs share: a directory of records, a fixed
 * clock, an environment and a disk. Run starts the program and WritePdf builds on it, so a PDF has
 * to be written before CommandOutput or RenderedPage can look at it. The expected places and
 * colours follow from the readings in the constructor, so a change to those records moves them.
 */
#include "summary/summary_pdf.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "summary/pdf_pixel_colours.h"
#include "summary/pdf_word_boxes.h"
#include "summary/summary_program.h"
#include "testing/command_line_run.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::summary {
namespace {

using glu::testing::DailyLogBytes;
using glu::testing::DayOf;
using glu::testing::EntryFields;
using glu::testing::EventFields;
using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::UserSetupBytes;
using glu::testing::WriteDailyLog;
using glu::testing::WriteWholeFile;
using pdf_pixels::Bytes;
using pdf_pixels::SameColour;
using pdf_words::LeastMargin;
using pdf_words::Overlap;
using pdf_words::WordBox;
using pdf_words::WordBoxes;

// What the poppler tools say of a file, as a reader of the PDF sees it.
std::string CommandOutput(const std::string& command) {
    // Runs the command through the shell with its error output merged in, so a tool's complaint
    // lands in the text that a failed check prints. File names go in unquoted and must hold no
    // spaces or shell characters.
    std::string output;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return output;
    char buffer[4096];
    // fread returns 0 at the end of the output. Appending by count rather than as a C string keeps
    // any zero bytes.
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    // pclose waits for the command and gives its exit status. The check does not stop the test, so
    // the caller still receives the output and its own checks report as well.
    EXPECT_EQ(pclose(pipe), 0) << command << ": " << output;
    return output;
}

// Splits at white space, which includes the form feed pdftotext puts between pages, so the first
// word of a page comes out clean. No word is empty, and FigureWords relies on that when it looks
// at the last character.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream stream(text);
    std::vector<std::string> words;
    for (std::string word; stream >> word;) words.push_back(word);
    return words;
}

// The words that hold a figure, as often as each occurs, without the comma or
// colon of a sentence ("12-22-26,", "180:").
std::map<std::string, int> FigureWords(const std::string& text) {
    std::map<std::string, int> figures;
    for (std::string word : Words(text)) {
        if (word.find_first_of("0123456789") == std::string::npos) continue;
        // Takes off one mark at most, so that "180:" and "180" count as the same figure on both
        // sides of the comparison. Other punctuation stays part of the word.
        if (word.back() == ',' || word.back() == ':') word.pop_back();
        ++figures[word];
    }
    return figures;
}

// The printed page without the rows of its chart of digits, which the PDF
// draws as a chart, and without the heading of each page after the first
// (the PDF's pages are its own).
std::string PageWithoutChartRows(const std::string& page) {
    std::istringstream lines(page);
    std::string kept;
    bool inChart = false;
    for (std::string line; std::getline(lines, line);) {
        // The order of these three checks drops both ends of the chart: the heading sets the flag
        // before the line could be kept, and the axis line clears it only after it has been passed
        // over. Lines after the axis are kept again.
        if (line.starts_with("PICTURE OF THE DAY")) inChart = true;
        if (!inChart && !line.starts_with("\f")) kept += line + "\n";
        if (line.starts_with("     +---")) inChart = false;
    }
    return kept;
}

using SummaryRun = glu::testing::CommandLineRun;

// The fixture has a static method of the same name, so code inside the class has to write
// summary::LeapYearDays to reach this number.
constexpr int LeapYearDays = 366;

// ANN (mg/dl) and BOB (mmol/l) as the page's own tests know them; LEE with
// six readings on each day of 1996, two without a time and a damaged field;
// ONE with a single day; NON without a reading.
class SummaryPdfTest : public ::testing::Test {
  protected:
    // GoogleTest builds the fixture anew for each test, so the records are written again each time
    // and a test may replace GLU-USU.DAT without changing what the next one reads. The clock's
    // date returns in the creation date that the first test expects.
    SummaryPdfTest() {
        environment.values["GLUPATH"] = directory.Path();
        clock.date = "01-05-1997";
        // The order matters: the entries of a day are given by position, so the third entry of a
        // full day goes with the third event here, Lunch.
        const std::vector<EventFields> events{{.name = "Breakfast"}, {.name = "Mid-morning"},
                                              {.name = "Lunch"},     {.name = "Afternoon"},
                                              {.name = "Dinner"},    {.name = "Bedtime"}};
        // The limits decide the colours and the place of the target band in the tests below. PIX's
        // 100 to 200, for example, is why the rendering test looks for the band at 199 and for
        // white at 206 and 94.
        WriteWholeFile(
            DataFile("GLU-USU.DAT"),
            UserSetupBytes({
                {.id = "ANN", .name = "Ann Example", .events = events, .low = "70", .high = "180"},
                {.id = "BOB",
                 .name = "Bob Example",
                 .events = events,
                 .low = "40",
                 .high = "100",
                 .bgUnit = "Y"},
                {.id = "LEE",
                 .name = "Lee Leap-Year",
                 .events = events,
                 .low = "80",
                 .high = "160"},
                {.id = "ONE", .name = "Otto One-Day", .events = events, .low = "70", .high = "180"},
                {.id = "NON", .name = "Nora None", .events = events, .low = "70", .high = "180"},
                {.id = "PIX", .name = "Pia Pixel", .events = events, .low = "100", .high = "200"},
            }));
        // Each log is written for one user and one year, its days keyed by their number in that
        // year. Day 100 of 1996, a leap year, is 31 + 29 + 31 + 9, so 04-09-96; in 1995 the same
        // number would be a day later.
        WriteDailyLog(directory.Path(), "ANN", 1996, DailyLogBytes(AnnDays()));
        WriteDailyLog(directory.Path(), "BOB", 1996, DailyLogBytes(BobDays()));
        WriteDailyLog(directory.Path(), "LEE", 1996, DailyLogBytes(LeapYearDays()));
        WriteDailyLog(
            directory.Path(), "ONE", 1996,
            DailyLogBytes({{100, DayOf({{.time = "0700", .bg = "95", .units = "6", .type = "R"},
                                        {.time = "1200", .bg = "210", .units = "4.5", .type = "N"},
                                        {.time = "1900", .bg = "48"}})}}));
        // The log exists but its only day is empty and lies outside the June period the tests ask
        // for, so the page has to be made without a reading or a dose.
        WriteDailyLog(directory.Path(), "NON", 1996, DailyLogBytes({{1, DayOf({})}}));
        // 06-01-95 (day 152): 06:00 300 above the band, 12:00 150 in it, 18:00
        // 400; 06-02-95: 03:00 60 below the band, 09:00 999, more than any
        // meter shows.
        WriteDailyLog(directory.Path(), "PIX", 1995,
                      DailyLogBytes({{152, DayOf({{.time = "0600", .bg = "300"},
                                                  {.time = "1200", .bg = "150"},
                                                  {.time = "1800", .bg = "400"}})},
                                     {153, DayOf({{},
                                                  {},
                                                  {},
                                                  {.time = "0300", .bg = "60"},
                                                  {.time = "0900", .bg = "999"}})}}));
    }

    // Four readings and three doses a day, the values cycling with different lengths (9, 7, 11 and
    // 5 days) so that the days differ. Day 336, 12-01-96, gets 80 + 3 * 15 = 125, 120 + 0 = 120,
    // 60 + 6 * 25 = 210 and 140 + 1 * 30 = 170. The empty entries keep the later ones at their
    // events.
    static std::map<int, DayRecord> AnnDays() {
        std::map<int, DayRecord> days;
        // These are 11-25-96 to 12-30-96, so a period from 12-01 to 12-30 has readings on each
        // day, while 12-31 and the days of 1997 have none.
        for (int day = 330; day <= 365; ++day) {
            days[day] = DayOf({{.time = "0730",
                                .bg = std::to_string(80 + day % 9 * 15),
                                .units = "8",
                                .type = "R"},
                               {},
                               {.time = "1215",
                                .bg = std::to_string(120 + day % 7 * 20),
                                .units = "4",
                                .type = "X"},
                               {},
                               {.time = "1800",
                                .bg = std::to_string(60 + day % 11 * 25),
                                .units = "10",
                                .type = "N"},
                               {.time = "2200", .bg = std::to_string(140 + day % 5 * 30)}});
        }
        return days;
    }

    // Days 40 to 70 are 02-09-96 to 03-10-96. The period the tests use, 02-01 to 03-01, therefore
    // begins with eight days without readings and ends before the log does.
    static std::map<int, DayRecord> BobDays() {
        std::map<int, DayRecord> days;
        for (int day = 40; day <= 70; ++day) {
            days[day] = DayOf({{.time = "0700",
                                .bg = std::to_string(29 + day % 8 * 11),
                                .units = "6",
                                .type = "R"},
                               {},
                               {.time = "1900", .bg = std::to_string(55 + day % 6 * 30)},
                               {},
                               {},
                               {.time = "2300", .bg = std::to_string(day % 10 == 0 ? 250 : 90)}});
        }
        return days;
    }

    // Readings 40 to 390 mg/dl, on every day of a leap year.
    static std::map<int, DayRecord> LeapYearDays() {
        std::map<int, DayRecord> days;
        for (int day = 1; day <= summary::LeapYearDays; ++day) {
            std::vector<EntryFields> entries;
            for (int event = 1; event <= 6; ++event) {
                // 08:00 to 23:30, three hours apart.
                const std::string time = std::to_string(100 * (5 + event * 3) + day % 4 * 10);
                // The remainder is 0 to 350, which gives the range 40 to 390. Day 1, event 1: 37 +
                // 53 = 90, so 130.
                const int value = 40 + (day * 37 + event * 53) % 351;
                // Times before 10:00 have three digits as a number and need the leading zero: 810
                // becomes "0810".
                entries.push_back({.time = std::string(4 - time.size(), '0') + time,
                                   .bg = std::to_string(value),
                                   .units = event % 2 == 0 ? "4.5" : "12",
                                   .type = event == 3 ? "L" : "N"});
            }
            days[day] = DayOf(entries);
        }
        // These two days replace what the loop made, so they have to come after it. Each then has
        // two entries instead of six; on day 11 the first has neither a readable time nor a
        // readable value, and the second is sound.
        days[10] = DayOf({{.time = "    ", .bg = "120"}, {.time = "    ", .bg = "130"}});
        days[11] = DayOf({{.time = "9x:0", .bg = "abc"}, {.time = "0800", .bg = "140"}});
        return days;
    }

    // Joins without a separator, so the directory's path has to end in one.
    std::string DataFile(const std::string& name) const { return directory.Path() + name; }

    // Calls the program's entry function with the fixture's environment, clock and disk in place
    // of the real surroundings, and gives back its status and both output streams. Checking them
    // is left to the caller, since some tests expect a failure.
    SummaryRun Run(std::vector<std::string> arguments) {
        return glu::testing::RunCommandLine(RunSummaryProgram, "glu-summary", std::move(arguments),
                                            environment, clock, *disk);
    }

    // The PDF of a period, written to a file of the test's directory.
    std::string WritePdf(const std::vector<std::string>& period, const std::string& paper) {
        // The name is the same for each call, so a second call in a test replaces the first PDF.
        // Read or render one before writing the next.
        const std::string name = DataFile("summary.pdf");
        std::vector<std::string> arguments = period;
        arguments.insert(arguments.end(), {"--pdf", name, "--paper", paper});
        const SummaryRun run = Run(arguments);
        EXPECT_EQ(run.status, 0) << run.err;
        // A run that writes to a file has to be silent on both streams; joining them lets one
        // check cover both.
        EXPECT_EQ(run.out + run.err, "");
        return name;
    }

    TempDirectory directory;
    glu::testing::FixedClock clock;
    glu::testing::MapEnvironment environment;
    OperatingSystemDisk systemDisk;
    Disk* disk = &systemDisk;
};

// One run of the program and what to expect of it: the arguments that choose user and days, the
// paper as given to --paper, and the page count. The name only labels failures.
struct PeriodCase {
    const char* name;
    std::vector<std::string> period;
    // The page test tells Letter from A4 by a lower-case 'l' at the start, so a case on Letter has
    // to be written "letter". For A4 either case will do, and the list holds both spellings.
    const char* paper;
    int pages;
};

// A year of readings at every event holds many patterns: on Letter, shorter
// than A4, their lines run onto a third page.
const std::vector<PeriodCase> PeriodCases{
    {"a month in mg/dl on A4", {"--user", "ann", "--from", "12-1-96", "--to", "12-30-96"}, "a4", 2},
    {"a month in mmol/l on Letter",
     {"--user", "bob", "--from", "2-1-96", "--to", "3-1-96"},
     "letter",
     2},
    {"366 days, every event, on Letter",
     {"--user", "lee", "--from", "1-1-96", "--to", "12-31-96"},
     "letter",
     3},
    {"366 days on A4", {"--user", "lee", "--from", "1-1-96", "--to", "12-31-96"}, "A4", 2},
    {"one day", {"--user", "one", "--from", "4-9-96", "--to", "4-9-96"}, "letter", 2},
    {"no readings", {"--user", "non", "--from", "6-1-96", "--to", "6-30-96"}, "a4", 2},
};

// Compares the PDF with the printed page of the same period rather than with fixed text, so a
// figure added to the printed page but left out of the PDF fails here.
TEST_F(SummaryPdfTest, PagesWithTheirFontsEmbeddedAndEveryFigureOfThePrintedPage) {
    for (const PeriodCase& c : PeriodCases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = WritePdf(c.period, c.paper);
        const std::string info = CommandOutput("pdfinfo " + pdf);
        // The line break at the end is part of the search, so that 2 pages are not found in "20".
        // The spaces are pdfinfo's own column layout and have to match exactly.
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"),
                  std::string::npos)
            << info;
        EXPECT_NE(info.find(std::string(c.paper)[0] == 'l' ? "612 x 792 pts (letter)"
                                                           : "595.28 x 841.89 pts (A4)"),
                  std::string::npos)
            << info;
        EXPECT_NE(info.find("Creator:         glu-summary "), std::string::npos) << info;
        EXPECT_NE(info.find("CreationDate:    Sun Jan  5 10:30:00 1997"), std::string::npos)
            << info;

        // After two heading lines, one line a font: its name first, "yes" for
        // embedded the third word from the end.
        const std::string fonts = CommandOutput("pdffonts " + pdf);
        std::istringstream fontLines(fonts);
        std::string line;
        int count = 0;
        for (int heading = 0; heading < 2; ++heading) std::getline(fontLines, line);
        while (std::getline(fontLines, line)) {
            const std::vector<std::string> words = Words(line);
            // Stops the test on a short line, because the index below, size() - 5, is unsigned and
            // would wrap round to a huge number.
            ASSERT_GE(words.size(), 5u) << line;
            // A font embedded as a subset has a tag of letters and a plus sign before its name.
            // The search also accepts names that go on after DejaVuSans, such as a bold one.
            EXPECT_NE(words[0].find("+DejaVuSans"), std::string::npos) << line;
            // Counted from the end because the type and encoding columns before it can take more
            // than one word. Behind the "emb" column come "sub", "uni" and the object's two
            // numbers, which makes it the fifth word from the end.
            EXPECT_EQ(words[words.size() - 5], "yes") << line;
            ++count;
        }
        EXPECT_EQ(count, 3) << fonts;

        // The same period again, this time as the printed page on standard output.
        std::vector<std::string> printed = c.period;
        printed.insert(printed.end(), {"--output", "-"});
        const std::map<std::string, int> pageFigures =
            FigureWords(PageWithoutChartRows(Run(printed).out));
        const std::map<std::string, int> pdfFigures =
            FigureWords(CommandOutput("pdftotext " + pdf + " -"));
        for (const auto& [figure, times] : pageFigures) {
            const auto found = pdfFigures.find(figure);
            // At least as often, not exactly: the PDF may show a figure more times, on the scale
            // of a chart for instance. A figure the PDF lacks counts as 0 and fails.
            EXPECT_GE(found == pdfFigures.end() ? 0 : found->second, times) << figure;
        }
    }
}

TEST_F(SummaryPdfTest, NoWordOverlapsAnotherAndNoneIsCut) {
    for (const PeriodCase& c : PeriodCases) {
        SCOPED_TRACE(c.name);
        // Reading the optional without a check requires that PaperNamed knows each paper named in
        // PeriodCases.
        const PaperSize paper = SizeOf(*PaperNamed(c.paper));
        const std::vector<WordBox> words =
            WordBoxes(CommandOutput("pdftotext -bbox " + WritePdf(c.period, c.paper) + " -"));
        // Without this the loops below would pass on an empty or unread list. The bound has to
        // hold for the emptiest case too, the month without readings.
        ASSERT_GT(words.size(), 300u);
        for (std::size_t one = 0; one < words.size(); ++one) {
            const WordBox& word = words[one];
            EXPECT_GE(word.xMin, LeastMargin) << word.text;
            EXPECT_GE(word.yMin, LeastMargin) << word.text;
            EXPECT_LE(word.xMax, paper.width - LeastMargin) << word.text;
            EXPECT_LE(word.yMax, paper.height - LeastMargin) << word.text;
            // Starts after the current word, so each pair is compared once and no word with
            // itself.
            for (std::size_t other = one + 1; other < words.size(); ++other) {
                EXPECT_FALSE(Overlap(word, words[other]))
                    << "\"" << word.text << "\" at " << word.xMin << "," << word.yMin << " and \""
                    << words[other].text << "\" at " << words[other].xMin << ","
                    << words[other].yMin;
            }
        }
    }
}

// Two texts set side by side must not read as one: the words of a line stand
// at least a space apart, and the narrowest space the pages set (6.5-point
// DejaVu Sans) is 2 points. The mmol/l limits make the labels the longest,
// and A4 the columns the narrowest.
TEST_F(SummaryPdfTest, WordsOfOneLineStandASpaceApart) {
    constexpr double NarrowestSpace = 2.0;
    // A copy, since the added case matters to this test alone and PeriodCases is constant.
    std::vector<PeriodCase> cases = PeriodCases;
    cases.push_back({"a month in mmol/l on A4, narrower than Letter",
                     {"--user", "bob", "--from", "2-1-96", "--to", "3-1-96"},
                     "a4",
                     2});
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<WordBox> words =
            WordBoxes(CommandOutput("pdftotext -bbox " + WritePdf(c.period, c.paper) + " -"));
        for (const WordBox& word : words) {
            // Goes through all words, not just the later ones, because the list need not run from
            // left to right. Each pair is met both ways round, and only the way with the second
            // word to the right has a gap of 0 or more; a word against itself has a negative one.
            for (const WordBox& next : words) {
                const bool sameLine =
                    next.page == word.page && std::abs(next.yMin - word.yMin) < 0.5;
                const double gap = next.xMin - word.xMax;
                // A negative gap means the word lies to the left or overlaps, which is the
                // previous test's concern. With one word ending at 100, a next one at 101.5 fails
                // and one at 102 passes.
                EXPECT_FALSE(sameLine && gap >= 0 && gap < NarrowestSpace)
                    << "\"" << word.text << "\" and \"" << next.text << "\" at " << word.xMax << ","
                    << word.yMin << ", " << gap << " points apart";
            }
        }
    }
}

// A page rendered as a reader's viewer shows it, two pixels to a point.
class RenderedPage {
  public:
    // Renders one page to a PNG beside the PDF and loads it at once. The PNG has the same name for
    // any page, so a second RenderedPage overwrites the file, but the first keeps its own image in
    // memory.
    RenderedPage(const std::string& pdf, int page) : image_(nullptr, cairo_surface_destroy) {
        // Cuts off the four characters of ".pdf". With -singlefile pdftoppm adds only ".png" to
        // the prefix and no page number, which gives the name loaded below.
        const std::string prefix = pdf.substr(0, pdf.size() - 4);
        const std::string number = std::to_string(page);
        CommandOutput("pdftoppm -r " + std::to_string(PixelsPerInch) + " -f " + number + " -l " +
                      number + " -png -singlefile " + pdf + " " + prefix);
        image_.reset(cairo_image_surface_create_from_png((prefix + ".png").c_str()));
        // On failure cairo returns a surface in an error state rather than null, so the status is
        // what tells whether the file was read.
        EXPECT_EQ(cairo_surface_status(image_.get()), CAIRO_STATUS_SUCCESS);
    }

    // The colour of the pixel that holds the point, each part 0 to 255.
    std::array<int, 3> ColourAt(PagePoint point) const {
        cairo_surface_t* image = image_.get();
        // Rounds down to the pixel that covers the point: at two pixels to a point, x = 100.3
        // gives 200.6 and so pixel 200.
        const auto x = static_cast<int>(std::floor(point.x * PixelsPerPoint));
        const auto y = static_cast<int>(std::floor(point.y * PixelsPerPoint));
        EXPECT_LT(x, cairo_image_surface_get_width(image));
        EXPECT_LT(y, cairo_image_surface_get_height(image));
        // Rows are a stride apart, which cairo may make larger than four bytes times the width.
        const unsigned char* row =
            cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        // Cairo keeps a pixel as a 32-bit number in the machine's byte order. Copied whole into an
        // integer, it has red, green and blue at the same bits on any machine, which reading
        // single bytes would not give.
        std::uint32_t pixel;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        return {static_cast<int>(pixel >> 16 & 0xFF), static_cast<int>(pixel >> 8 & 0xFF),
                static_cast<int>(pixel & 0xFF)};
    }

  private:
    static constexpr int PixelsPerInch = 144;
    // A point is 1/72 inch, so 144 pixels an inch make 2 pixels a point. ColourAt depends on this
    // being the resolution that pdftoppm was given.
    static constexpr double PixelsPerPoint = PixelsPerInch / 72.0;
    // The deleter is a function pointer, so it has to be handed over in the constructor; the later
    // reset keeps it and changes only the surface.
    std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> image_;
};

// PIX's readings drawn at their values in their ranges' colours, on a scale
// grown to 600 mg/dl by the 999 that no meter shows, which is marked on the
// top edge: the charts of the time of day (first page) and of the days
// (second page).
TEST_F(SummaryPdfTest, RenderedPagesShowEachReadingAndTheBandAtTheirPlace) {
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        SCOPED_TRACE(paper == Paper::A4 ? "A4" : "Letter");
        const std::string pdf = WritePdf({"--user", "PIX", "--from", "6-1-95", "--to", "6-2-95"},
                                         paper == Paper::A4 ? "a4" : "letter");
        const RenderedPage first(pdf, 1);
        const RenderedPage second(pdf, 2);
        const PdfChartFrames frames = ChartFramesOf(paper);
        // The 600 repeats the top that the page has to choose for a reading of 999. If the page
        // chose another, the places worked out here would miss the drawn dots.
        const ChartScale day = TimeOfDayScale(frames.timeOfDay, 600);
        // Days are counted from 0 with the middle of each at a half: 0.5 is 06-01-95, 1.5 is
        // 06-02-95, and 1.0 is the border between them, where no bar hides the band.
        const ChartScale period = DayByDayScale(frames.dayByDay, 600, 2);
        const std::array<int, 3> white{255, 255, 255};
        // Y grows down the page, so taking 2.5 points away moves up, out of the plot and into the
        // mark. This takes Place to hold a value beyond the scale at the top edge.
        const auto above = [](PagePoint edge) { return PagePoint{edge.x, edge.y - 2.5}; };
        // The time is in minutes since midnight, so 06:00 is 360 and 18:00 is 1080. The band is
        // sampled at 21:00 because PIX has no reading near it. The page is held by reference, as a
        // RenderedPage cannot be copied.
        const struct {
            const char* name;
            const RenderedPage& page;
            PagePoint place;
            std::array<int, 3> colour;
        } cases[] = {
            {"06:00 300, very high", first, day.Place(360, 300), Bytes(pdf_palette::VeryHigh)},
            {"12:00 150, in range", first, day.Place(720, 150), Bytes(pdf_palette::InRange)},
            {"03:00 60, low", first, day.Place(180, 60), Bytes(pdf_palette::Low)},
            {"18:00 400, at its place", first, day.Place(1080, 400), Bytes(pdf_palette::VeryHigh)},
            {"09:00 999, a mark over the top edge", first, above(day.Place(540, 999)),
             Bytes(pdf_palette::BeyondMark)},
            {"the band at 21:00", first, day.Place(21 * 60, 150), Bytes(pdf_palette::TargetBand)},
            {"the band's top", first, day.Place(21 * 60, 199), Bytes(pdf_palette::TargetBand)},
            {"above the band", first, day.Place(21 * 60, 206), white},
            {"below the band", first, day.Place(21 * 60, 94), white},
            // The first day runs from 150 to 400, its mean 283.3; the second
            // from 60 to 999, its mean 529.5.
            {"the first day's bar", second, period.Place(0.5, 200), Bytes(pdf_palette::DayRange)},
            {"the first day's mean", second, period.Place(0.5, 283.3), Bytes(pdf_palette::DayMean)},
            {"the second day's mean", second, period.Place(1.5, 529.5),
             Bytes(pdf_palette::DayMean)},
            {"the second day's mark", second, above(period.Place(1.5, 999)),
             Bytes(pdf_palette::BeyondMark)},
            {"the band between the days", second, period.Place(1.0, 150),
             Bytes(pdf_palette::TargetBand)},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            const std::array<int, 3> seen = c.page.ColourAt(c.place);
            EXPECT_TRUE(SameColour(seen, c.colour))
                << seen[0] << "," << seen[1] << "," << seen[2] << " instead of " << c.colour[0]
                << "," << c.colour[1] << "," << c.colour[2];
        }
    }
}

// The bar of readings in ranges is drawn in proportion only where the shares
// are shown: ANN's month of 144 readings has one, mostly in range; ONE's day
// of 3 readings (95, 210 and 48) would show a third of the bar very low, and
// has a grey bar that says why it has none.
TEST_F(SummaryPdfTest, TheRangeBarIsInProportionOnlyWithEnoughReadingsForShares) {
    const ChartFrame bar = ChartFramesOf(Paper::A4).rangeBar;
    // A share of 0 is the bar's left end and 1 its right end. In proportion, ONE's three readings
    // would fill a third each, so 0.1 would fall in the very low part and 0.95 in the high one.
    const auto at = [&bar](double share) {
        return PagePoint{bar.left + bar.width * share, bar.top + 2};
    };
    // Written out here rather than taken from pdf_palette, so it has to be changed together with
    // the grey that the page draws.
    const std::array<int, 3> emptyGrey = Bytes({0.93, 0.93, 0.93});
    const struct {
        const char* name;
        std::vector<std::string> period;
        double share;
        std::array<int, 3> colour;
    } cases[] = {
        {"a month: its middle in range",
         {"--user", "ann", "--from", "12-1-96", "--to", "12-30-96"},
         0.5,
         Bytes(pdf_palette::InRange)},
        {"one day: where the very low third would be",
         {"--user", "one", "--from", "4-9-96", "--to", "4-9-96"},
         0.1,
         emptyGrey},
        {"one day: its middle",
         {"--user", "one", "--from", "4-9-96", "--to", "4-9-96"},
         0.5,
         emptyGrey},
        {"one day: where the high third would be",
         {"--user", "one", "--from", "4-9-96", "--to", "4-9-96"},
         0.95,
         emptyGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RenderedPage first(WritePdf(c.period, "a4"), 1);
        const std::array<int, 3> seen = first.ColourAt(at(c.share));
        EXPECT_TRUE(SameColour(seen, c.colour))
            << seen[0] << "," << seen[1] << "," << seen[2] << " instead of " << c.colour[0] << ","
            << c.colour[1] << "," << c.colour[2];
    }
    // Only the first page is read, so the sentence has to stand with the bar itself.
    const std::string text = CommandOutput(
        "pdftotext -f 1 -l 1 " +
        WritePdf({"--user", "one", "--from", "4-9-96", "--to", "4-9-96"}, "a4") + " -");
    EXPECT_NE(text.find("Too few readings for shares (need 30 on 7 days): 3 readings on 1 day"),
              std::string::npos)
        << text;
}

// The insulin chart's heading leads to its legend of each type's units a
// day with insulin; without a dose it has none to lead to.
TEST_F(SummaryPdfTest, TheInsulinHeadingLeadsToALegendOnlyWithDoses) {
    // The headings are compared whole. ONE has 6 units of R and 4.5 of N, so its heading ends in a
    // colon before the legend; NON has no dose, and a colon left there would fail.
    const struct {
        const char* name;
        std::vector<std::string> period;
        const char* heading;
    } cases[] = {
        {"doses of N and R",
         {"--user", "one", "--from", "4-9-96", "--to", "4-9-96"},
         "Insulin units day by day, by type; a day with insulin:"},
        {"no dose",
         {"--user", "non", "--from", "6-1-96", "--to", "6-30-96"},
         "Insulin units day by day, by type"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream lines(
            CommandOutput("pdftotext -f 2 -l 2 " + WritePdf(c.period, "a4") + " -"));
        std::string heading;
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with("Insulin units")) heading = line;
        }
        EXPECT_EQ(heading, c.heading);
    }
}

// The year's first day marked on the chart of the days, its year written
// inside the plot however near its right edge the day lies: the last day of
// a period is the one the label has least room beside.
TEST_F(SummaryPdfTest, TheYearOfItsFirstDayIsWrittenInsideTheChartOfTheDays) {
    // ANN has no readings after 12-30-96, so the label has to appear on days without any. In the
    // first period 1-1-97 is the 15th of 18 days, in the second the last of 30.
    const struct {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"in the middle", "12-18-96", "1-4-97"},
        {"the period's last day", "12-3-96", "1-1-97"},
    };
    for (const Paper paper : {Paper::A4, Paper::Letter}) {
        const ChartFrame frame = ChartFramesOf(paper).dayByDay;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (paper == Paper::A4 ? " on A4" : " on Letter"));
            const std::vector<WordBox> words =
                WordBoxes(CommandOutput("pdftotext -bbox -f 2 -l 2 " +
                                        WritePdf({"--user", "ann", "--from", c.from, "--to", c.to},
                                                 paper == Paper::A4 ? "a4" : "letter") +
                                        " -"));
            // Looks for a word that is exactly "1997", so a full date such as 01-05-1997 does not
            // match. Reading only the second page keeps the first page's words out.
            const auto year = std::find_if(words.begin(), words.end(),
                                           [](const WordBox& word) { return word.text == "1997"; });
            // Has to stop the test, because the iterator is read below and would point past the
            // last word.
            ASSERT_NE(year, words.end());
            // The word boxes and the chart frame are both in points from the page's top left
            // corner, so they compare directly.
            EXPECT_GE(year->xMin, frame.left);
            EXPECT_LE(year->xMax, frame.left + frame.width);
            EXPECT_GE(year->yMin, frame.top);
        }
    }
}

// Two readings a mg/dl apart at one time of day, on two days: the one of the
// range further from the target is seen on top whichever day came first, so
// a very low 53 never shows as the low 54 drawn over it.
TEST_F(SummaryPdfTest, WhereTwoReadingsMeetTheOneFurtherFromTheTargetIsSeen) {
    // Replaces the whole user file, so TOP is the only user in this test, with limits of 70 and
    // 180.
    WriteWholeFile(DataFile("GLU-USU.DAT"),
                   UserSetupBytes({{.id = "TOP", .name = "Tess Top", .low = "70", .high = "180"}}));
    // In each row the first day holds the reading further from the target, so drawing in the order
    // of the days would put the other on top and fail. The rows have times six hours apart, which
    // lets one PDF hold the four pairs without their touching.
    const struct {
        const char* name;
        const char* time;
        int minute;
        int first;
        int second;
        Colour seen;
    } cases[] = {
        {"very low under low", "0300", 180, 53, 54, pdf_palette::VeryLow},
        {"very high under high", "0900", 540, 251, 250, pdf_palette::VeryHigh},
        {"low under in range", "1500", 900, 69, 70, pdf_palette::Low},
        {"high under in range", "2100", 1260, 181, 180, pdf_palette::High},
    };
    // The rows are turned into two days: each day gets one entry from each row, at the row's time.
    std::vector<EntryFields> firstDay;
    std::vector<EntryFields> secondDay;
    for (const auto& c : cases) {
        firstDay.push_back({.time = c.time, .bg = std::to_string(c.first)});
        secondDay.push_back({.time = c.time, .bg = std::to_string(c.second)});
    }
    // 06-01-96 and 06-02-96, days 153 and 154 of the leap year.
    WriteDailyLog(directory.Path(), "TOP", 1996,
                  DailyLogBytes({{153, DayOf(firstDay)}, {154, DayOf(secondDay)}}));
    const RenderedPage first(
        WritePdf({"--user", "TOP", "--from", "6-1-96", "--to", "6-2-96"}, "a4"), 1);
    // No reading here goes above 251, so the scale ends at 400, not at the 600 that PIX's 999
    // calls for.
    const ChartScale day = TimeOfDayScale(ChartFramesOf(Paper::A4).timeOfDay, 400);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Samples halfway between the two values, where both dots lie: 53 and 54 give 53.5. The
        // 2.0 keeps the half, which a division of whole numbers would drop.
        const std::array<int, 3> seen =
            first.ColourAt(day.Place(c.minute, (c.first + c.second) / 2.0));
        EXPECT_TRUE(SameColour(seen, Bytes(c.seen))) << seen[0] << "," << seen[1] << "," << seen[2];
    }
}

TEST_F(SummaryPdfTest, StandardOutputAndAFileReplacedWholeOrLeftAlone) {
    const std::vector<std::string> period{"--user", "ONE", "--from", "4-9-96", "--to", "4-9-96"};
    std::vector<std::string> toOut = period;
    // A dash sends the PDF to standard output, and no --paper is given, so this also runs the
    // program with its own choice of paper.
    toOut.insert(toOut.end(), {"--pdf", "-"});
    const SummaryRun out = Run(toOut);
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(out.err, "");
    EXPECT_TRUE(out.out.starts_with("%PDF-"));
    // The start and the end marker together show that the document arrived whole and that nothing
    // was printed around it.
    EXPECT_TRUE(out.out.ends_with("%%EOF\n"));

    // The same clock gives the same bytes.
    const std::string name = DataFile("page.pdf");
    std::vector<std::string> toFile = period;
    toFile.insert(toFile.end(), {"--pdf", name});
    EXPECT_EQ(Run(toFile).status, 0);
    // Equal bytes are possible only while what goes into the file, such as its creation date,
    // comes from the fixed clock and not from the real time.
    EXPECT_EQ(ReadWholeFile(name), out.out);

    // A failed summary leaves the file as it was.
    const SummaryRun failed = Run({"--user", "ZZ", "--pdf", name});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(ReadWholeFile(name), out.out);
}

TEST_F(SummaryPdfTest, AWrongCallOfThePdfOptionsIsAUsageError) {
    const std::string name = DataFile("page.pdf");
    // The cases are an unknown paper, --paper without --pdf, two outputs at once, and --pdf
    // without its value. The messages are compared whole, with the program's name and the line
    // break.
    const struct {
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {{"--user", "ANN", "--pdf", name, "--paper", "a5"},
         "glu-summary: --paper 'a5' is not a4 or letter\n"},
        {{"--user", "ANN", "--paper", "letter"}, "glu-summary: --paper goes with --pdf\n"},
        {{"--user", "ANN", "--pdf", name, "--output", "-"},
         "glu-summary: give --output or --pdf, not both\n"},
        {{"--user", "ANN", "--pdf"}, "glu-summary: --pdf needs a value (see glu-summary --help)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.err);
        const SummaryRun run = Run(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
        // A refused call must not leave even an empty file behind, so the arguments have to be
        // checked before any output is opened.
        EXPECT_FALSE(glu::testing::FileExists(name));
    }
}

// The record files hold Latin-1, which cairo would refuse as text; the page
// shows it as the export does.
TEST_F(SummaryPdfTest, ANameInLatin1ShowsAsWritten) {
    // In Latin-1 each accented letter is one byte. A hex escape in C++ takes in as many hex digits
    // as follow it, so these strings work only because the letter after each escape is not one of
    // a to f.
    WriteWholeFile(DataFile("GLU-USU.DAT"), UserSetupBytes({{.id = "ZOE",
                                                             .name = "Zo\xeb M\xfcller\x07",
                                                             .events = {{.name = "D\xeejeuner"}},
                                                             .low = "70",
                                                             .high = "180"}}));
    WriteDailyLog(directory.Path(), "ZOE", 1996,
                  DailyLogBytes({{100, DayOf({{.time = "0700", .bg = "95"}})}}));
    const std::string text = CommandOutput(
        "pdftotext " + WritePdf({"--user", "zoe", "--from", "4-9-96", "--to", "4-9-96"}, "a4") +
        " -");
    // The PDF's text comes back as UTF-8, where each of these letters takes two bytes: 0xEB
    // becomes C3 AB and 0xFC becomes C3 BC. The lower-case "zoe" of the call has to find the user
    // ZOE.
    EXPECT_NE(text.find("User: ZOE Zo\xc3\xab M\xc3\xbcller"), std::string::npos) << text;
    EXPECT_NE(text.find("D\xc3\xaejeuner"), std::string::npos) << text;
}

// A name that is neither paper, the empty one included, gives no value rather than a default,
// which is what lets the program refuse "a5" above.
TEST(PaperNamedTest, A4OrLetterInAnyCase) {
    EXPECT_EQ(PaperNamed("a4"), Paper::A4);
    EXPECT_EQ(PaperNamed("A4"), Paper::A4);
    EXPECT_EQ(PaperNamed("Letter"), Paper::Letter);
    EXPECT_EQ(PaperNamed("legal"), std::nullopt);
    EXPECT_EQ(PaperNamed(""), std::nullopt);
}

}  // namespace
}  // namespace glu::summary
