// What the printed lines of one report read: the printed text, the user and
// the parameters, the day being printed and the figures counted so far. Built
// once per report, so the day loop derives nothing from the user's record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "common/day_sequence.h"
#include "common/printer.h"
#include "data/code_list.h"
#include "data/day_record.h"
#include "data/user_setup_file.h"
#include "report/report_parameters.h"
#include "report/report_statistics.h"

namespace glu::report {

// The state of the report being printed.
struct ReportRun {
    int pageNumber = 0;  // pages started; 0 while nothing is printed
    int lineCount = 0;   // lines counted on the current page
    int dayCounter = 0;  // days handled so far
    int numberOfDays = 0;
    YearDay currentDay;
    std::string weekday;   // "MON"
    std::string dateText;  // "mm-dd-yy"
};

// A page is full once more lines than this have been counted.
inline constexpr int PageLineLimit = 58;

// A stored time's display form, or a user code's description, looked up once
// per report: a diary repeats its few usual times and codes, and each lookup
// builds several texts.
class DisplayTimes {
  public:
    explicit DisplayTimes(std::string timeFormat) : timeFormat_(std::move(timeFormat)) {}
    // The four stored characters in the user's 12- or 24-hour form, 7 characters.
    const std::string& Of(std::string_view storedTime);

  private:
    std::string timeFormat_;
    std::unordered_map<std::uint32_t, std::string> shown_;  // by the four bytes
};

class CodeDescriptions {
  public:
    explicit CodeDescriptions(const CodeList& codeList) : codeList_(codeList) {}
    const std::u32string& Of(std::string_view code);

  private:
    const CodeList& codeList_;
    std::unordered_map<std::uint32_t, std::u32string> described_;  // by the two bytes
};

struct ReportPrintout {
    PrinterStream& out;
    const ReportParameters& parameters;
    const UserSetupRecord& user;
    const EventSetups& events;
    const EventEntries& entries;  // the day being printed
    const CodeList& codeList;
    const ReportFigures& figures;
    ReportRun& run;
    std::string systemDate;  // "mm-dd-yyyy"
    std::string programTitle;
    std::string timeFormat;
    TargetRange targets;
    bool mmol = false;  // BG values are tenths of mmol/l
    bool insulinDependent = false;
    bool listReport = false;  // types "L" and "C"
    DisplayTimes displayTimes{timeFormat};
    CodeDescriptions codeDescriptions{codeList};
};

// A BG value (mg/dl, or tenths of mmol/l) as "####", or for mmol/l as the
// value / 10 in "##.#".
std::string FormatBg(const ReportPrintout& printout, double value);

}  // namespace glu::report
