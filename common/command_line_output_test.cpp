#include "common/command_line_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "common/command_line.h"
#include "testing/program_runner.h"

namespace glu {
namespace {

using glu::testing::ReadWholeFile;
using glu::testing::TempDirectory;
using glu::testing::WriteWholeFile;

std::vector<std::string> FileNames(const std::string& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The message of the failure of write, which must fail as a file error.
template <typename Write>
std::string FailureOf(Write write) {
    try {
        write();
    } catch (const CommandLineFailure& failure) {
        EXPECT_EQ(failure.ExitStatus(), FileErrorStatus);
        return failure.what();
    }
    ADD_FAILURE() << "no failure";
    return "";
}

TEST(WriteOutputFileTest, ReplacesTheFileWholeAndLeavesNothingElse) {
    const TempDirectory directory;
    const std::string name = directory.Path() + "page.txt";
    WriteWholeFile(name, std::string(20000, 'x'));
    WriteOutputFile(name, "the new page");
    EXPECT_EQ(ReadWholeFile(name), "the new page");
    WriteOutputFile(directory.Path() + "new.csv", "");
    EXPECT_EQ(ReadWholeFile(directory.Path() + "new.csv"), "");
    EXPECT_EQ(FileNames(directory.Path()), (std::vector<std::string>{"new.csv", "page.txt"}));
}

TEST(WriteOutputFileTest, AFailureNamesTheFileAndLeavesWhatWasThere) {
    const TempDirectory directory;
    const std::string& path = directory.Path();
    WriteWholeFile(path + "page.txt", "an earlier page");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(path + "gone/page.txt", "page"); }),
              path + "gone/page.txt: path not found (error 76)");
    EXPECT_EQ(FailureOf([&] { WriteOutputFile(path, "page"); }), path + ": is a directory");
    EXPECT_EQ(FileNames(path), std::vector<std::string>{"page.txt"});
    EXPECT_EQ(ReadWholeFile(path + "page.txt"), "an earlier page");
}

TEST(WriteStandardOutputTest, WritesTheBytesOrFails) {
    std::ostringstream out;
    WriteStandardOutput(out, std::string_view("a\0b\f", 4));
    EXPECT_EQ(out.str(), std::string_view("a\0b\f", 4));
    out.setstate(std::ios::badbit);
    EXPECT_EQ(FailureOf([&] { WriteStandardOutput(out, "page"); }),
              "standard output: write failed");
}

}  // namespace
}  // namespace glu
