// The report parameter screen that begins every report cycle: whose diary is
// reported (asked for only until a user has been found), the report type, an
// event or user-code selection and the date range.
#pragma once

#include <string>
#include <string_view>

#include "common/session.h"
#include "data/code_list.h"
#include "data/user_setup_file.h"
#include "report/report_statistics.h"

namespace glu::report {

// One set for the whole run: the user and the date range carry over from one
// cycle to the next, the type and the selections start again in every cycle.
struct ReportParameters {
    std::string userId = "   ";    // blank until a user is found
    std::string reportType = "B";  // "B", "I", "L", "C"; any other letter prints as "B"
    ReportSelection selection;
    std::string fromDate;  // "mm-dd-yy"; empty until the first cycle sets the defaults
    std::string toDate;
    int fromDay = 0;  // days of the year, and the two-digit year of the From date
    int toDay = 0;
    int fromYear = 0;
    std::string reportTitle;
};

enum class ParameterOutcome {
    Start,   // Enter at the confirmation prompt
    Cancel,  // Esc after a field or at the confirmation prompt
    NoUser,  // nothing typed for the user ID
};

// Runs the screen. On Start the user's record is the current record of
// userSetup (with its working events) and the report title is set.
ParameterOutcome EditReportParameters(Session& session, UserSetupFile& userSetup,
                                      const CodeList& codeList, ReportParameters& parameters);

// "Blood Glucose Detail Report" for "B" and every letter without a title of its own.
std::string ReportTitle(std::string_view reportType);

}  // namespace glu::report
