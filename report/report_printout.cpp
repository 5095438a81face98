#include "report/report_printout.h"

#include "common/dates.h"
#include "common/print_format.h"

namespace glu {

std::string FormatBg(const ReportPrintout& printout, double value) {
    return printout.mmol ? FormatPicture(value / 10.0, "##.#") : FormatPicture(value, "####");
}

std::string DisplayTime(std::string_view storedTime, const std::string& timeFormat) {
    WorkArea work;
    work.WorkText = std::string(storedTime);
    work.TimeFormat = timeFormat;
    NormalizeTime(work);
    FormatTime(work);
    return work.WorkText;
}

int CentredColumn(std::size_t length) {
    return static_cast<int>(RoundHalfEven((80.0 - static_cast<double>(length)) / 2.0));
}

}  // namespace glu
