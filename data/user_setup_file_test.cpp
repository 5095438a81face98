/*
 * Checks UserSetupFile by the exact bytes it leaves on disk, mostly in a scratch directory on the
 * real file system and at the end on a MemoryDisk told to fail. A typical test writes a prepared
 * file, opens it, looks a user up, edits the current record or the working events, saves and reads
 * the file back. Offsets follow a 222-byte record: ID at 0, name at 3, six events of 25 bytes from
 * 33, settings from 183, save date at 212, CR LF at 220. Whether a save appends or overwrites
 * depends on the look-up or save before it.
 */
#include "data/user_setup_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/system_disk.h"
#include "testing/memory_disk.h"
#include "testing/record_builder.h"
#include "testing/scratch_directory.h"

namespace glu {
namespace {

using testing::UserSetupBytes;

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

// The two empty events hold places 0 and 1, so AM-Fasting at 0730 lands at index 2, where the
// tests look for it.
std::string StoredUser(std::string id, std::string name) {
    return UserSetupBytes({{.id = std::move(id),
                            .name = std::move(name),
                            .events = {{}, {}, {.name = "AM-Fasting", .time = "0730"}}}});
}

// The look-up's outcome; a read failure fails the test.
bool Find(UserSetupFile& file, std::string_view key) {
    // EXPECT is needed here: a fatal GoogleTest assertion compiles only in a function that returns
    // void.
    bool found = false;
    EXPECT_EQ(file.FindUserSetup(key, found), std::nullopt);
    return found;
}

void Save(UserSetupFile& file, std::string_view todayDate) {
    EXPECT_EQ(file.SaveUserSetup(todayDate), std::nullopt);
}

class UserSetupFileTest : public ::testing::Test {
  protected:
    void SetUp() override { setup.InitDefaultUserSetup(); }

    // A failed ASSERT_EQ leaves Open only; the calling test goes on with its next line. The
    // defaults let the file be created and take the exclusive lock, as the saving tests need.
    void Open(bool mustExist = false, FileLock lock = FileLock::Exclusive) {
        ASSERT_EQ(setup.OpenUserSetupFile(directory.DataPath(), mustExist, lock), std::nullopt);
    }

    std::string FileBytes() const { return directory.ReadFile(UserSetupFileName); }

    ScratchDirectory directory;
    // Must stand before setup, which is constructed from it. Members are destroyed in reverse
    // order, so setup goes first and the scratch directory last.
    OperatingSystemDisk disk;
    UserSetupFile setup{disk};
};

TEST_F(UserSetupFileTest, ANewUserSavedWithoutChanges) {
    Open();
    EXPECT_TRUE(directory.Exists(UserSetupFileName));
    EXPECT_EQ(setup.RecordCount(), 0);
    EXPECT_FALSE(Find(setup, "AB"));
    EXPECT_TRUE(setup.NotFound());

    // The failed look-up selected no stored record, so setting the ID and saving appends the
    // default record as number 1.
    SetFieldText(setup.CurrentRecord().userId, "AB");
    Save(setup, "01-10-97");

    // 3 + 30 + 150 + 10 + 19 + 8 + 2 = 222 bytes. The test sets only the ID and the date; the ten
    // characters after the events are defaults.
    EXPECT_EQ(FileBytes(),
              "AB " + Blanks(30) + Blanks(150) + "Y12 60140N" + Blanks(19) + "01-10-97\r\n");
    EXPECT_EQ(setup.RecordCount(), 1);
    EXPECT_EQ(setup.CurrentRecordNumber(), 1);
    EXPECT_FALSE(setup.NotFound());
}

TEST_F(UserSetupFileTest, SavingPutsTheWorkingEventsIntoTheRecord) {
    directory.WriteFile(UserSetupFileName, StoredUser("XY", "First") + StoredUser("AB", "Ann"));
    Open();
    ASSERT_TRUE(Find(setup, "AB"));
    EXPECT_EQ(FieldText(setup.WorkingEvents()[2].name), "AM-Fasting  ");
    // The change is made to the working events alone, so it can reach the file only if the save
    // copies them into the record.
    SetFieldText(setup.WorkingEvents()[5].name, "Bedtime");
    SetFieldRightAligned(setup.WorkingEvents()[5].usualUnits, "8");
    Save(setup, "12-31-97");

    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 444u);
    // AB is the second record, so the first must come through the save unchanged.
    EXPECT_EQ(bytes.substr(0, 222), StoredUser("XY", "First"));
    const std::string second = bytes.substr(222);
    // Event index 5 starts at 33 + 125 = 158: 12 bytes of name, 4 of time still blank, the units
    // right aligned in 3, then 6 blanks.
    EXPECT_EQ(second.substr(33 + 5 * 25, 25),
              "Bedtime     "
              "    "
              "  8" +
                  Blanks(6));
    EXPECT_EQ(second.substr(33 + 2 * 25, 16), "AM-Fasting  0730");
    EXPECT_EQ(second.substr(212), "12-31-97\r\n");
}

TEST_F(UserSetupFileTest, LookUpsMatchTheWholePaddedKey) {
    directory.WriteFile(UserSetupFileName, StoredUser("AB", "Ann") + StoredUser("ABC", "Abe") +
                                               StoredUser("AB", "Al"));
    Open(true, FileLock::None);
    ASSERT_EQ(setup.RecordCount(), 3);

    struct Case {
        const char* key;
        bool found;
        std::int64_t number;
        const char* name;
    } cases[] = {
        {"AB", true, 1, "Ann"},  // the first of two equal IDs wins
        {"AB ", true, 1, "Ann"}, {"ABC", true, 2, "Abe"},
        {"ab", false, 0, ""},    // IDs are stored upper case
        {"ABCD", false, 0, ""},  // a longer key is not shortened
        {"A", false, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Find(setup, c.key), c.found);
        EXPECT_EQ(setup.NotFound(), !c.found);
        if (c.found) {
            EXPECT_EQ(setup.CurrentRecordNumber(), c.number);
            // Each name in the table that is found has three letters, so 27 blanks fill the
            // 30-byte field.
            EXPECT_EQ(FieldText(setup.CurrentRecord().fullName), c.name + Blanks(27));
            EXPECT_EQ(FieldText(setup.WorkingEvents()[2].usualTime), "0730");
        } else {
            // A miss must put back the defaults in both the record and the working events. The
            // order of the cases matters: "ab" comes straight after the hit on ABC, so anything
            // left of Abe would show here.
            EXPECT_EQ(RecordBytes(setup.CurrentRecord()), RecordBytes(setup.DefaultRecord()));
            EXPECT_EQ(FieldText(setup.WorkingEvents()[2].usualTime), "    ");
        }
    }
}

// The first save appends and makes the new record current, so the second must overwrite it;
// appending twice would give three records and 666 bytes.
TEST_F(UserSetupFileTest, AFailedLookUpThenTwoSavesAddsOneRecord) {
    directory.WriteFile(UserSetupFileName, StoredUser("XY", "First"));
    Open();
    EXPECT_FALSE(Find(setup, "AB"));
    SetFieldText(setup.CurrentRecord().userId, "AB");
    Save(setup, "01-10-97");
    SetFieldText(setup.CurrentRecord().fullName, "Ann");
    Save(setup, "01-11-97");

    EXPECT_EQ(setup.RecordCount(), 2);
    EXPECT_EQ(setup.CurrentRecordNumber(), 2);
    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 444u);
    EXPECT_EQ(bytes.substr(222, 6), "AB Ann");
    EXPECT_EQ(bytes.substr(222 + 212), "01-11-97\r\n");
}

TEST_F(UserSetupFileTest, APartialRecordIsNotCountedAndTheNextAppendOverwritesIt) {
    // The 23 stray bytes begin like a record of AB, but 245 / 222 gives one whole record, so the
    // look-up must not see them.
    directory.WriteFile(UserSetupFileName, StoredUser("XY", "First") + "AB junk of a lost write");
    Open();
    EXPECT_EQ(setup.RecordCount(), 1);
    EXPECT_FALSE(Find(setup, "AB"));
    SetFieldText(setup.CurrentRecord().userId, "CD");
    Save(setup, "01-10-97");

    const std::string bytes = FileBytes();
    // The append goes to offset 1 * 222, not to the end of the file; written after the stray bytes
    // it would give 467.
    ASSERT_EQ(bytes.size(), 444u);
    EXPECT_EQ(bytes.substr(222, 3), "CD ");
    EXPECT_EQ(bytes.substr(442), "\r\n");
}

TEST_F(UserSetupFileTest, ATruncatedFileNeverFailsAndCountsOnlyGoDown) {
    const std::string users =
        StoredUser("AB", "Ann") + StoredUser("CD", "Cy") + StoredUser("EF", "Eve");
    std::int64_t lastCount = 3;
    // The condition tests before it decrements, so the body runs from 665, one byte short of three
    // records, down to 0, the empty file.
    for (std::size_t length = users.size(); length-- > 0;) {
        SCOPED_TRACE(length);
        directory.WriteFile(UserSetupFileName, users.substr(0, length));
        UserSetupFile cut(disk);
        cut.InitDefaultUserSetup();
        ASSERT_EQ(cut.OpenUserSetupFile(directory.DataPath(), true, FileLock::None), std::nullopt);
        // Integer division drops the partial record: 444 bytes count as 2, 443 as 1.
        EXPECT_EQ(cut.RecordCount(), static_cast<std::int64_t>(length / 222));
        EXPECT_LE(cut.RecordCount(), lastCount);
        lastCount = cut.RecordCount();
        EXPECT_EQ(Find(cut, "AB"), length >= 222);
        // The third record lacks at least one byte at every length tried, so EF is never found.
        EXPECT_EQ(Find(cut, "EF"), false);
    }
}

TEST_F(UserSetupFileTest, FieldsAreReadAsStored) {
    std::string odd = StoredUser("AB", "Ann");
    // The explicit length keeps the NUL bytes; without it the string would end at the first one
    // and be empty.
    odd.replace(186, 3, std::string("\0\0x", 3));  // target range low
    odd.replace(33 + 16, 3, "1a2");                // usual units of event 1
    odd.replace(220, 2, std::string("\n\0", 2));   // a damaged record end
    directory.WriteFile(UserSetupFileName, odd);
    Open();
    ASSERT_TRUE(Find(setup, "AB"));
    // The whole record is compared, so the NULs, the "1a2" and the damaged end must all survive
    // the read unaltered.
    EXPECT_EQ(RecordBytes(setup.CurrentRecord()), odd);
    EXPECT_EQ(FieldText(setup.WorkingEvents()[0].usualUnits), "1a2");

    // A save writes the record end again.
    Save(setup, "01-10-97");
    EXPECT_EQ(FileBytes().substr(186, 3), std::string("\0\0x", 3));
    EXPECT_EQ(FileBytes().substr(220), "\r\n");
}

TEST_F(UserSetupFileTest, LookUpsReachEveryRecordPast32767) {
    // A sparse file of 40,000 records of NUL bytes, then the user.
    directory.WriteFile(UserSetupFileName, "");
    // Only the length is set, 8,880,000 bytes, which spares writing 40,000 records.
    directory.ResizeFile(UserSetupFileName, 40000 * 222);
    {
        // The inner block closes the stream, so the last record is in the file before Open counts
        // the records.
        std::ofstream out(directory.FileName(UserSetupFileName), std::ios::binary | std::ios::app);
        out << StoredUser("ZZ", "Last");
    }
    Open();
    // The count is above 32767, the largest signed 16-bit number, so a narrower counter would fail
    // here.
    ASSERT_EQ(setup.RecordCount(), 40001);
    ASSERT_TRUE(Find(setup, "ZZ"));
    EXPECT_EQ(setup.CurrentRecordNumber(), 40001);

    SetFieldText(setup.CurrentRecord().fullName, "Zed");
    Save(setup, "01-10-97");
    EXPECT_EQ(directory.FileSize(UserSetupFileName), 40001u * 222);
    EXPECT_EQ(FileBytes().substr(40000 * 222, 6), "ZZ Zed");

    // A miss has to pass all 40,001 records, and the save after it must append at number 40002.
    EXPECT_FALSE(Find(setup, "QQ"));
    SetFieldText(setup.CurrentRecord().userId, "QQ");
    Save(setup, "01-10-97");
    EXPECT_EQ(setup.CurrentRecordNumber(), 40002);
    EXPECT_EQ(FileBytes().substr(40001 * 222, 3), "QQ ");
}

TEST_F(UserSetupFileTest, FailedOpensGiveTheNumberAndTheFullName) {
    struct Case {
        const char* what;
        std::string dataPath;
        bool mustExist;
        int errorNumber;
    } cases[] = {
        {"a missing file that must exist", directory.DataPath(), true, ErrorFileNotFound},
        {"a missing directory", directory.DataPath() + "none/", false, ErrorPathNotFound},
        {"a missing directory, file must exist", directory.DataPath() + "none/", true,
         ErrorPathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object for each case, so that the zero record count cannot come from an earlier
        // open.
        UserSetupFile file(disk);
        const auto failure = file.OpenUserSetupFile(c.dataPath, c.mustExist, FileLock::None);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->errorNumber, c.errorNumber);
        EXPECT_EQ(failure->fileName, c.dataPath + "GLU-USU.DAT");
        EXPECT_EQ(file.RecordCount(), 0);
    }
    // None of the failed opens may leave a file behind, above all the first, whose directory does
    // exist.
    EXPECT_FALSE(directory.Exists(UserSetupFileName));

    // A directory now bears the file's name: the path exists but cannot be opened as a file, which
    // gives a different error from a missing one.
    std::filesystem::create_directory(directory.FileName(UserSetupFileName));
    const auto failure = setup.OpenUserSetupFile(directory.DataPath(), false, FileLock::None);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->errorNumber, ErrorPathFileAccess);
}

TEST_F(UserSetupFileTest, ASecondWriterGets55AndAReaderIsNotRefused) {
    Open(false, FileLock::Exclusive);
    UserSetupFile secondWriter(disk);
    const auto refused =
        secondWriter.OpenUserSetupFile(directory.DataPath(), false, FileLock::Exclusive);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->errorNumber, ErrorFileAlreadyOpen);

    // Asking for no lock is what lets this open succeed while setup still holds the exclusive one.
    UserSetupFile reader(disk);
    EXPECT_EQ(reader.OpenUserSetupFile(directory.DataPath(), true, FileLock::None), std::nullopt);

    // Closing gives up the lock, and the object refused before can then be opened, even with the
    // reader still open.
    setup.Close();
    EXPECT_EQ(secondWriter.OpenUserSetupFile(directory.DataPath(), false, FileLock::Exclusive),
              std::nullopt);
}

TEST_F(UserSetupFileTest, TheDataPathIsAPlainPrefix) {
    std::filesystem::create_directory(directory.FileName("sub"));
    // No separator is added: "sub/x" and the file name run together as "sub/xGLU-USU.DAT".
    ASSERT_EQ(setup.OpenUserSetupFile(directory.DataPath() + "sub/x", false, FileLock::None),
              std::nullopt);
    EXPECT_TRUE(directory.Exists("sub/xGLU-USU.DAT"));
}

// A set-up file that cannot be read or written: the look-up and the save give
// the failure back, and a failed save leaves the file as it was.
TEST(UserSetupFileFaultTest, AReadOrWriteThatFailsIsGivenBack) {
    const std::string name = "/d/GLU-USU.DAT";
    const std::string users = StoredUser("AB", "Ann");
    testing::MemoryDisk disk;
    disk.PutFile(name, users);
    UserSetupFile setup(disk);
    setup.InitDefaultUserSetup();
    ASSERT_EQ(setup.OpenUserSetupFile("/d/", true, FileLock::Exclusive), std::nullopt);

    disk.SetFault({.on = testing::DiskFault::On::Reads, .persistent = true});
    // Starts true, so the check below proves that a failed look-up clears it.
    bool found = true;
    EXPECT_EQ(setup.FindUserSetup("AB", found), (FileFailure{ErrorDeviceIo, name}));
    EXPECT_FALSE(found);

    disk.SetFault({.on = testing::DiskFault::On::Changes, .errorNumber = ErrorDiskFull});
    SetFieldText(setup.CurrentRecord().userId, "CD");
    EXPECT_EQ(setup.SaveUserSetup("01-10-97"), (FileFailure{ErrorDiskFull, name}));
    // The count must not go up for a record that was never written; otherwise the next append
    // would leave a gap.
    EXPECT_EQ(setup.RecordCount(), 1);
    EXPECT_EQ(disk.FileBytes(name), users);

    // A full disk that takes part of the new record: it is cut off again,
    // and once there is room the save adds the record whole.
    disk.SetFault({.errorNumber = ErrorDiskFull, .tornBytes = 100});
    // 100 of the 222 new bytes get in, which would leave 322; equal bytes afterwards show that the
    // tail was cut off. This fault is not persistent, so the same save then succeeds.
    EXPECT_EQ(setup.SaveUserSetup("01-10-97"), (FileFailure{ErrorDiskFull, name}));
    EXPECT_EQ(disk.FileBytes(name), users);
    ASSERT_EQ(setup.SaveUserSetup("01-10-97"), std::nullopt);
    EXPECT_EQ(setup.RecordCount(), 2);
    EXPECT_EQ(disk.FileBytes(name)->size(), 2 * users.size());
    EXPECT_EQ(disk.FileBytes(name)->substr(0, users.size()), users);
}

}  // namespace
}  // namespace glu
