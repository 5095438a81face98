// The command line of the four screen programs: a user ID is their only
// argument, and --help and --version answer without a terminal.
//   PROGRAM [ID]
//   PROGRAM --help | --version
#pragma once

#include <optional>
#include <ostream>
#include <string_view>

namespace glu {

// What a screen program's command line names: the usage text shown for
// --help, what the program is called in its messages.
struct ScreenProgramText {
    std::string_view name;   // "glu-su"
    std::string_view usage;  // the text --help shows
};

// Answers --help (the usage on out, 0) and --version (on out, 0); any other
// argument that starts with "-" is no ID but a usage error (one line on err,
// 1). The first such argument decides. None when the arguments are for the
// program to run with.
std::optional<int> AnswerScreenArguments(int argc, const char* const* argv,
                                         const ScreenProgramText& program, std::ostream& out,
                                         std::ostream& err);

}  // namespace glu
