/*
 * Writes finished pages either into one byte string or through a printer stream. Both walk the
 * pages alike, so a change to line or page endings belongs in both.
 */
#include "summary/page_output.h"

#include <string_view>

#include "common/command_line.h"
#include "common/keys.h"
#include "common/printer.h"
#include "common/text.h"

namespace glu::summary {

std::string PageBytes(const PrintedPages& pages, OutputCharset charset) {
    std::string bytes;
    for (const std::vector<std::string>& lines : pages) {
        for (const std::string& line : lines) {
            AppendPrintedText(bytes, TrimTrailingBlanks(line), charset);
            bytes += CrLf;
        }
        // The last page gets one too, and so does a page without lines.
        bytes += FormFeed;
    }
    return bytes;
}

void PrintPage(const Environment& environment, const std::string& defaultPath,
               const PrintedPages& pages) {
    PrinterStream printer(environment, defaultPath);
    for (const std::vector<std::string>& lines : pages) {
        for (const std::string& line : lines) {
            printer.Print(TrimTrailingBlanks(line));
            printer.EndLine();
        }
        printer.FormFeed();
    }
    // The calls above are not checked one by one; the job's outcome is asked once, at its end.
    if (!printer.EndJob()) throw CommandLineFailure(FileErrorStatus, printer.FailureMessage());
}

}  // namespace glu::summary
