// GLU-RPT, the report program: prints reports of a user's diary over a date
// range, one report per cycle, until Esc at the prompt for another report.
#pragma once

#include "common/platform.h"

namespace glu::report {

RunOutcome RunReportProgram(const Platform& platform);

}  // namespace glu::report
