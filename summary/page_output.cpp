#include "summary/page_output.h"

#include <string_view>

#include "common/command_line.h"
#include "common/keys.h"
#include "common/printer.h"

namespace glu {

namespace {

std::string_view WithoutTrailingBlanks(std::string_view line) {
    const std::size_t end = line.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
}

}  // namespace

std::string PageBytes(const std::vector<std::string>& lines, OutputCharset charset) {
    std::string bytes;
    for (const std::string& line : lines) {
        AppendPrintedText(bytes, WithoutTrailingBlanks(line), charset);
        bytes += CrLf;
    }
    bytes += FormFeed;
    return bytes;
}

void PrintPage(const Environment& environment, const std::string& defaultPath,
               const std::vector<std::string>& lines) {
    PrinterStream printer(environment, defaultPath);
    for (const std::string& line : lines) {
        printer.Print(WithoutTrailingBlanks(line));
        printer.EndLine();
    }
    printer.FormFeed();
    if (!printer.EndJob()) throw CommandLineFailure(FileErrorStatus, printer.FailureMessage());
}

}  // namespace glu
