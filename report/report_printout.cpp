/*
 * Turns stored diary fields into their printed text. BG values are formatted on each call, while
 * display times and code descriptions are worked out on first use and then served from a map keyed
 * by the field's bytes.
 */
#include "report/report_printout.h"

#include "common/print_format.h"
#include "data/entry_fields.h"

namespace glu::report {

namespace {

// The bytes of a short field as one number, to look it up by.
std::uint32_t FieldKey(std::string_view field) {
    std::uint32_t key = 0;
    // Four bytes fill the key: "05" becomes 0x3035. The unsigned cast keeps a byte above 127 from
    // setting the bits of the bytes before it.
    for (char c : field.substr(0, 4)) key = key << 8 | static_cast<unsigned char>(c);
    return key;
}

}  // namespace

std::string FormatBg(const ReportPrintout& printout, double value) {
    return printout.mmol ? FormatPicture(value / 10.0, "##.#") : FormatPicture(value, "####");
}

const std::string& DisplayTimes::Of(std::string_view storedTime) {
    auto [shown, added] = shown_.try_emplace(FieldKey(storedTime));
    if (added) shown->second = ShownStoredTime(storedTime, timeFormat_);
    return shown->second;
}

const std::u32string& CodeDescriptions::Of(std::string_view code) {
    auto [described, added] = described_.try_emplace(FieldKey(code));
    if (added) described->second = codeList_.DescribeCode(code);
    return described->second;
}

}  // namespace glu::report
