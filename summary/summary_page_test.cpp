#include "summary/summary_page.h"

#include <gtest/gtest.h>

#include "testing/record_builder.h"

namespace glu {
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
    content.fromDate = "12-06-95";
    content.toDate = "01-04-96";
    content.previousFromDate = "11-06-95";
    content.previousToDate = "12-05-95";
    content.unit = BgUnit::MmolPerL;
    content.target = {40, 100};
    for (EventSetup& event : content.events) SetFieldText(event.name, "WWWWWWWWWWWW");
    SetFieldText(content.events[5].name, "");
    content.entries = CollectPeriodEntries(days);
    content.figures = ComputeSummaryFigures(content.entries, content.unit, content.target);
    content.previousFigures = content.figures;
    return content;
}

TEST(LayOutSummaryPageTest, ACrowdedPageStaysWithinSixtyLinesOfEightyColumns) {
    const std::vector<std::string> lines = LayOutSummaryPage(CrowdedContent());
    EXPECT_EQ(lines.size(), 60u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    // Each event used five types: three letters and "+".
    EXPECT_TRUE(lines[23].ends_with("  999.0 A B C+")) << lines[23];
    // An event without a name but with readings is named by its number.
    EXPECT_TRUE(lines[28].starts_with("Event 6 ")) << lines[28];
    // Units by type: 12, 13, 14 ... doses of 999 units, as many as fit in the
    // line and the rest of the 179820 together.
    EXPECT_EQ(lines[31],
              "          Units by type      A 11988   B 12987   C 13986   others 140859");
    // Six days without times, one of whose readings is damaged.
    EXPECT_EQ(lines[52], "35 readings without a time: counted above, not on the chart.");
    EXPECT_EQ(lines[53], "1 damaged field (time, BG or units) left out.");
}

}  // namespace
}  // namespace glu
