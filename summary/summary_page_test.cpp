#include "summary/summary_page.h"

#include <gtest/gtest.h>

#include "common/date_range.h"
#include "testing/record_builder.h"

namespace glu::summary {
namespace {

// Everything a page can hold at once: six events with readings and doses,
// readings without a time, damaged fields, many insulin types, large values.
SummaryContent CrowdedContent() {
    std::vector<DayRecord> days;
    const std::string types = "ABCDEFGHIJKL";
    for (int day = 0; day < 30; ++day) {
        std::vector<glu::testing::EntryFields> entries;
        for (int event = 1; event <= 6; ++event) {
            const std::string type(1, types[static_cast<std::size_t>((day + event) % 12)]);
            entries.push_back({.time = day % 5 == 0 ? "    " : "0130",
                               .bg = day % 2 == 0 ? "999" : "1",
                               .units = "999",
                               .type = type});
        }
        days.push_back(glu::testing::DayOf(entries));
    }
    SetFieldText(days[0].entries[0].bg, "1x1");
    SummaryContent content;
    content.userId = "ABC";
    content.fullName = std::string(30, 'N');
    content.printedDate = "01-05-1996";
    content.days = DaysFromTo({1995, 340}, {1996, 4});
    content.previousDays = DaysFromTo({1995, 310}, {1995, 339});
    content.unit = BgUnit::MmolPerL;
    content.target = {40, 100};
    for (EventSetup& event : content.events) SetFieldText(event.name, "WWWWWWWWWWWW");
    SetFieldText(content.events[5].name, "");
    content.entries = CollectPeriodEntries(days);
    content.figures = ComputeSummaryFigures(content.entries, content.unit, content.target);
    content.previousFigures = content.figures;
    return content;
}

const std::string* LineStartingWith(const std::vector<std::string>& lines,
                                    const std::string& start) {
    for (const std::string& line : lines) {
        if (line.starts_with(start)) return &line;
    }
    return nullptr;
}

TEST(LayOutSummaryPageTest, ACrowdedSummaryKeepsEachPageWithinSixtyLinesOfEightyColumns) {
    const std::vector<PageLines> pages = LayOutSummaryPages(CrowdedContent());
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> lines;
    for (const PageLines& page : pages) {
        EXPECT_LE(page.size(), 60u);
        for (const std::string& line : page) EXPECT_LE(line.size(), 80u) << line;
        lines.insert(lines.end(), page.begin(), page.end());
    }
    // The first page ends with its last whole block; the second says whose it is.
    EXPECT_EQ(pages[1][0],
              "ABC  NNNNNNNNNNNNNNNNNNNNNNNNNNNNNN, 12-06-1995 to 01-04-1996        Page 2 of 3");
    EXPECT_EQ(pages[1][2].substr(0, 18), "PICTURE OF THE DAY");
    // Each event used five types: three letters and "+".
    const std::string* first = LineStartingWith(lines, "WWWWWWWWWWWW ");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->ends_with("  999.0 A B C+")) << *first;
    // An event without a name but with readings is named by its number.
    EXPECT_TRUE(LineStartingWith(lines, "Event 6 "));
    // Units by type: 12, 13, 14 ... doses of 999 units, as many as fit in the
    // line and the rest of the 179820 together; a day with insulin has 5994.
    const std::string* byType = LineStartingWith(lines, "          Units by type");
    ASSERT_TRUE(byType);
    EXPECT_EQ(*byType, "          Units by type      A 11988   B 12987   C 13986   others 140859");
    const std::string* perDay = LineStartingWith(lines, "          Per day by type");
    ASSERT_TRUE(perDay);
    EXPECT_EQ(*perDay, "          Per day by type    A 399.6   B 432.9   C 466.2   others 4695.3");
    // Six days without times, one of whose readings is damaged.
    EXPECT_TRUE(
        LineStartingWith(lines, "35 readings without a time: counted above, not on the chart."));
    EXPECT_TRUE(LineStartingWith(lines, "1 damaged field (time, BG or units) left out."));
}

}  // namespace
}  // namespace glu::summary
