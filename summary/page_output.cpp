#include "summary/page_output.h"

#include <filesystem>
#include <system_error>

#include "common/command_line.h"
#include "common/console.h"
#include "common/file_system.h"
#include "common/keys.h"
#include "common/open_failure_text.h"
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

void WritePageToFile(const std::string& name, std::string_view page) {
    File file;
    const int error = file.Open(name, FileAccess::RandomAccess);
    if (error != 0) {
        throw CommandLineFailure(FileErrorStatus, name + ": " + OpenFailureReason(error));
    }
    // An older, longer page must not leave its tail behind.
    std::error_code truncation;
    std::filesystem::resize_file(name, 0, truncation);
    if (truncation) {
        throw CommandLineFailure(FileErrorStatus, name + ": " + truncation.message());
    }
    try {
        file.WriteAt(0, page);
    } catch (const FatalError& failure) {
        throw CommandLineFailure(FileErrorStatus, failure.what());
    }
}

}  // namespace glu
