#include "data/code_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/scratch_directory.h"

namespace glu {

void PrintTo(const CodeListEntry& entry, std::ostream* out) {
    *out << ::testing::PrintToString(entry.code) << " "
         << ::testing::PrintToString(entry.description);
}

namespace {

using ::testing::ElementsAre;
using ::testing::FieldsAre;

const char* const ExampleFile =
    "~ codes used in my diary\r\n"
    "01   before exercise\r\n"
    "02   after exercise\r\n"
    "#9   day off work\r\n"
    "##   other\r\n";

class CodeListTest : public ::testing::Test {
  protected:
    void Load(std::string_view contents) {
        directory.WriteFile(CodeListFileName, contents);
        codes.LoadCodeList(directory.DataPath());
    }

    ScratchDirectory directory;
    CodeList codes;
};

TEST_F(CodeListTest, TheExampleFile) {
    Load(ExampleFile);
    struct Case {
        const char* code;
        const char* description;
    } cases[] = {
        {"01", "before exercise"},
        {"02", "after exercise"},
        {"29", "day off work"},
        {"09", "day off work"},  // #9 comes before ##
        {"45", "other"},
        {" 7", "other"},
        {"7 ", "other"},
        {"00", "other"},
        {"AB", "AB"},
        {"  ", "  "},
        {"9A", "9A"},
        {"A9", "A9"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codes.DescribeCode(c.code), c.description);
    }
}

TEST_F(CodeListTest, OnlyEntryLinesBecomeEntries) {
    Load(
        "~ a comment\r\n"
        "\r\n"
        "  two blanks first\r\n"
        " 5   a code that begins with a blank\r\n"
        "\tAB  a TAB first\r\n"
        " \tAB a blank and a TAB\r\n"
        "\x1b[2J escape\r\n"
        "\xe9\xe9   above ASCII\r\n"
        "X\r\n"
        "AB   lines may end in LF alone\n"
        "CD   and the last may have no end");
    EXPECT_THAT(
        codes.Entries(),
        ElementsAre(FieldsAre(" 5", "a code that begins w"), FieldsAre("\xe9\xe9", "above ASCII"),
                    FieldsAre("X", ""), FieldsAre("AB", "lines may end in LF"),
                    FieldsAre("CD", "and the last may hav")));
}

TEST_F(CodeListTest, DescriptionsAreCutAfterPosition25AndTabsBecomeFourBlanks) {
    const std::string controls("07   bell\a and NUL\0 kept\r\n", 26);
    Load(
        "01   a description longer than twenty\r\n"
        "02   a\tb\r\n"
        "03\t\t\tafter TABs at 3 to 5\r\n"
        "04   \t\t\t\t\t\tpast the end\r\n"
        "05   trailing blanks   \t\r\n"
        "06   " +
        std::string(100000, 'y') + "\r\n" + controls);
    EXPECT_THAT(
        codes.Entries(),
        ElementsAre(FieldsAre("01", "a description longer"), FieldsAre("02", "a    b"),
                    FieldsAre("03", "after TABs at 3 to 5"), FieldsAre("04", ""),
                    FieldsAre("05", "trailing blanks"), FieldsAre("06", std::string(20, 'y')),
                    FieldsAre("07", std::string("bell\a and NUL\0 kept", 19))));
}

TEST_F(CodeListTest, TheFirstOfTwoEntriesWins) {
    Load(
        "01   first\r\n"
        "01   second\r\n"
        "1#   one and a digit\r\n"
        "#9   a digit and nine\r\n");
    EXPECT_EQ(codes.DescribeCode("01"), "first");
    EXPECT_EQ(codes.DescribeCode("19"), "one and a digit");
    EXPECT_EQ(codes.DescribeCode("29"), "a digit and nine");
    EXPECT_EQ(codes.DescribeCode("1 "), "1 ");
    EXPECT_EQ(codes.DescribeCode("1"), "1");
}

TEST_F(CodeListTest, AtMostAHundredEntriesAreKept) {
    std::string contents;
    for (int i = 0; i < 150; ++i) {
        contents += std::string{static_cast<char>('A' + i / 10), static_cast<char>('0' + i % 10)} +
                    "   entry " + std::to_string(i) + "\r\n~ comment\r\n";
    }
    Load(contents);
    ASSERT_EQ(codes.Entries().size(), 100u);
    EXPECT_EQ(codes.DescribeCode("J9"), "entry 99");
    EXPECT_EQ(codes.DescribeCode("K0"), "K0");
}

TEST_F(CodeListTest, EveryLoadStartsAfresh) {
    Load(ExampleFile);
    ASSERT_EQ(codes.DescribeCode("01"), "before exercise");
    Load("01   changed\r\n");
    EXPECT_EQ(codes.DescribeCode("01"), "changed");
    EXPECT_EQ(codes.DescribeCode("45"), "45");

    std::filesystem::remove(directory.FileName(CodeListFileName));
    codes.LoadCodeList(directory.DataPath());
    EXPECT_TRUE(codes.Entries().empty());
    EXPECT_EQ(codes.DescribeCode("01"), "");

    std::filesystem::create_directory(directory.FileName(CodeListFileName));
    codes.LoadCodeList(directory.DataPath());
    EXPECT_TRUE(codes.Entries().empty());
}

}  // namespace
}  // namespace glu
