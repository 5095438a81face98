#include "summary/page_output.h"

#include "common/command_line.h"
#include "common/keys.h"
#include "common/printer.h"

namespace glu {

std::string PageBytes(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        const std::size_t end = line.find_last_not_of(' ');
        if (end != std::string::npos) bytes.append(line, 0, end + 1);
        bytes += CrLf;
    }
    bytes += FormFeed;
    return bytes;
}

void PrintPage(const Environment& environment, const std::string& defaultPath,
               std::string_view page) {
    PrinterStream printer(environment, defaultPath);
    printer.Print(page);
    if (!printer.EndJob()) throw CommandLineFailure(FileErrorStatus, printer.FailureMessage());
}

}  // namespace glu
