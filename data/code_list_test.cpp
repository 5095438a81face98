/*
 * Checks how CodeList reads a list file and answers codes from it. Tests write GLU-CODE.DAT into a
 * scratch directory, load it through the real disk, then compare the parsed entries or the text
 * DescribeCode gives for a code. The last test puts objects that cannot be read in the file's
 * place, then makes a read fail on an in-memory disk.
 */
#include "data/code_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "common/system_disk.h"
#include "testing/memory_disk.h"
#include "testing/scratch_directory.h"

namespace glu {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in glu beside
// CodeListEntry; in the unnamed namespace below it would not be found.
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
    // A failed ASSERT_EQ here returns from Load alone; the calling test runs on with whatever
    // codes then holds.
    void Load(std::string_view contents) {
        directory.WriteFile(CodeListFileName, contents);
        ASSERT_EQ(codes.LoadCodeList(disk, directory.DataPath()), std::nullopt);
    }

    ScratchDirectory directory;
    OperatingSystemDisk disk;
    CodeList codes;
};

// Two blanks and "9A" match nothing, since "##" wants digits or blanks in both places and at least
// one digit. "A9" fails "#9" because A is no digit. The empty code comes back as itself, which is
// empty text.
TEST_F(CodeListTest, TheExampleFile) {
    Load(ExampleFile);
    struct Case {
        const char* code;
        const char32_t* description;
    } cases[] = {
        {"01", U"before exercise"},
        {"02", U"after exercise"},
        {"29", U"day off work"},
        {"09", U"day off work"},  // #9 comes before ##
        {"45", U"other"},
        {" 7", U"other"},
        {"7 ", U"other"},
        {"00", U"other"},
        {"AB", U"AB"},
        {"  ", U"  "},
        {"9A", U"9A"},
        {"A9", U"A9"},
        {"", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(codes.DescribeCode(c.code), c.description);
    }
}

// One blank before another character begins a code, but two blanks, or a blank and a TAB, do not.
// A lone X is an entry too, with an empty description.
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
    // The cut comes before trailing blanks go: "lines may end in LF alone" is cut after the blank
    // behind LF, which leaves 19 characters.
    EXPECT_THAT(codes.Entries(), ElementsAre(FieldsAre(U" 5", U"a code that begins w"),
                                             FieldsAre(U"éé", U"above ASCII"), FieldsAre(U"X", U""),
                                             FieldsAre(U"AB", U"lines may end in LF"),
                                             FieldsAre(U"CD", U"and the last may hav")));
}

TEST_F(CodeListTest, DescriptionsAreCutAfterPosition25AndTabsBecomeFourBlanks) {
    // The length is given because the NUL would end a plain literal early: 5 characters before the
    // description, 19 in it and 2 of line end make 26.
    const std::string controls("07   bell\a and NUL\0 kept\r\n", 26);
    Load(
        "01   a description longer than twenty\r\n"
        "02   a\tb\r\n"
        "03\t\t\tafter TABs at 3 to 5\r\n"
        "04   \t\t\t\t\t\tpast the end\r\n"
        "05   trailing blanks   \t\r\n"
        "06   " +
        std::string(100000, 'y') + "\r\n" + controls);
    // Entry 03 shows that a TAB counts as one character when position 6 is found and becomes
    // blanks afterwards. In entry 04 six TABs make 24 blanks, which fill all 20 places and are
    // then trimmed.
    EXPECT_THAT(codes.Entries(),
                ElementsAre(FieldsAre(U"01", U"a description longer"), FieldsAre(U"02", U"a    b"),
                            FieldsAre(U"03", U"after TABs at 3 to 5"), FieldsAre(U"04", U""),
                            FieldsAre(U"05", U"trailing blanks"),
                            FieldsAre(U"06", std::u32string(20, U'y')),
                            FieldsAre(U"07", std::u32string(U"bell\a and NUL\0 kept", 19))));
}

// The file is read as its editor wrote it, each line on its own: a
// description of 20 characters is cut after the 20th character, not byte, and
// a code's letters match the Latin-1 bytes the records hold.
TEST_F(CodeListTest, LinesAreReadAsUtf8OrLatin1AndCutInCharacters) {
    // The literals are split where a hex digit follows an escape, since the c of "ck" would
    // otherwise be read as part of it.
    Load(
        "01   Fr\xc3\xbchst\xc3\xbc"
        "ck wie geplant\r\n"
        "02   Fr\xfchst\xfc"
        "ck wie geplant\r\n"
        "\xc3\x84"
        "B   \xe2\x82\xac f\xc3\xbcr den Kaffee\r\n"
        "\xc4"
        "C   Latin-1 code\r\n"
        "04   \xc3\xa9 and \xe9 together\r\n"
        "05   a\tb\xc3\xa9\r\n");
    // The first description has 21 characters in 23 bytes, and only its final t is cut. Entry 04
    // holds a lone \xe9, which is not valid UTF-8, so the whole line is taken as Latin-1 and its
    // \xc3\xa9 becomes two characters.
    EXPECT_THAT(
        codes.Entries(),
        ElementsAre(FieldsAre(U"01", U"Frühstück wie geplan"),
                    FieldsAre(U"02", U"Frühstück wie geplan"),
                    FieldsAre(U"ÄB", U"€ für den Kaffee"), FieldsAre(U"ÄC", U"Latin-1 code"),
                    FieldsAre(U"04", U"Ã© and é together"), FieldsAre(U"05", U"a    bé")));
    EXPECT_EQ(codes.DescribeCode("\xc4"
                                 "B"),
              U"€ für den Kaffee");
    EXPECT_EQ(codes.DescribeCode("\xc4"
                                 "C"),
              U"Latin-1 code");
    EXPECT_EQ(codes.DescribeCode("\xe9"
                                 "1"),
              U"é1");
}

TEST_F(CodeListTest, TheFirstOfTwoEntriesWins) {
    Load(
        "01   first\r\n"
        "01   second\r\n"
        "1#   one and a digit\r\n"
        "#9   a digit and nine\r\n");
    EXPECT_EQ(codes.DescribeCode("01"), U"first");
    EXPECT_EQ(codes.DescribeCode("19"), U"one and a digit");
    EXPECT_EQ(codes.DescribeCode("29"), U"a digit and nine");
    // Beside a fixed character "#" takes only a digit, so neither a blank nor a missing second
    // character matches "1#".
    EXPECT_EQ(codes.DescribeCode("1 "), U"1 ");
    EXPECT_EQ(codes.DescribeCode("1"), U"1");
}

TEST_F(CodeListTest, AtMostAHundredEntriesAreKept) {
    std::string contents;
    // Codes run from A0 to O9 without repeats: i = 99 gives J9, the last one kept, and i = 100
    // gives K0. The comment lines between them must not use up places.
    for (int i = 0; i < 150; ++i) {
        contents += std::string{static_cast<char>('A' + i / 10), static_cast<char>('0' + i % 10)} +
                    "   entry " + std::to_string(i) + "\r\n~ comment\r\n";
    }
    Load(contents);
    ASSERT_EQ(codes.Entries().size(), 100u);
    EXPECT_EQ(codes.DescribeCode("J9"), U"entry 99");
    EXPECT_EQ(codes.DescribeCode("K0"), U"K0");
}

TEST_F(CodeListTest, EveryLoadStartsAfresh) {
    Load(ExampleFile);
    ASSERT_EQ(codes.DescribeCode("01"), U"before exercise");
    Load("01   changed\r\n");
    EXPECT_EQ(codes.DescribeCode("01"), U"changed");
    EXPECT_EQ(codes.DescribeCode("45"), U"45");

    std::filesystem::remove(directory.FileName(CodeListFileName));
    EXPECT_EQ(codes.LoadCodeList(disk, directory.DataPath()), std::nullopt);
    EXPECT_TRUE(codes.Entries().empty());
    EXPECT_EQ(codes.DescribeCode("01"), U"");
}

// Only a list that is not there is an empty one. A file that is there but
// cannot be used is the failure, naming it, and leaves no entries: not even
// those read before a read failed, so that no description is shown as
// another code's.
TEST_F(CodeListTest, AFileThatCannotBeReadIsAFailureNotAnEmptyList) {
    const std::string name = directory.FileName(CodeListFileName);
    const struct {
        const char* what;
        std::function<void()> plant;
        FileResult failure;
    } cases[] = {
        {"no file", [] {}, std::nullopt},
        {"a directory", [&] { std::filesystem::create_directory(name); },
         FileFailure{ErrorPathFileAccess, name}},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0); },
         FileFailure{ErrorPathFileAccess, name}},
        {"a link to a file",
         [&] { std::filesystem::create_symlink(directory.FileName("x"), name); },
         FileFailure{ErrorPathFileAccess, name}},
        {"a dangling link",
         [&] { std::filesystem::create_symlink(directory.FileName("gone"), name); },
         FileFailure{ErrorPathFileAccess, name}},
    };
    // A target that can be read, so the link to it fails for being a link.
    directory.WriteFile("x", ExampleFile);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A full list first, so that an empty one afterwards is the reload's doing.
        Load(ExampleFile);
        std::filesystem::remove(name);
        c.plant();
        EXPECT_EQ(codes.LoadCodeList(disk, directory.DataPath()), c.failure);
        EXPECT_TRUE(codes.Entries().empty());
        // This removes a link itself, not its target, and also the empty directory, so the next
        // round's Load can write a plain file here again.
        std::filesystem::remove(name);
    }
    CodeList none;
    EXPECT_EQ(none.LoadCodeList(disk, directory.DataPath() + "gone/"), std::nullopt);

    testing::MemoryDisk memory;
    // The entries, then comments beyond the first block read.
    std::string lines = ExampleFile;
    for (int line = 0; line < 10000; ++line) lines += "~ a comment\r\n";
    memory.PutFile("/d/GLU-CODE.DAT", lines + ExampleFile);
    memory.SetFault({.on = testing::DiskFault::On::Reads, .at = 2});
    EXPECT_EQ(codes.LoadCodeList(memory, "/d/"), (FileFailure{ErrorDeviceIo, "/d/GLU-CODE.DAT"}));
    EXPECT_TRUE(codes.Entries().empty());
}

}  // namespace
}  // namespace glu
