#include "data/diary.h"

#include <algorithm>
#include <span>

#include "common/date_range.h"
#include "common/dates.h"
#include "common/text.h"
#include "data/sensor_day_record.h"
#include "data/sensor_store.h"

namespace glu {

namespace {

constexpr std::string_view DataFileEnd = ".DAT";
// The year record: four digits and CR LF.
constexpr std::size_t YearRecordLength = 6;
// A reader that meets the year's end halfway looks again, a few times at most.
constexpr int ReaderAttempts = 8;

std::optional<int> FourDigitsOf(std::string_view text) {
    if (!IsDigits(text, 4, 4)) return std::nullopt;
    return static_cast<int>(ReadNumber(text));
}

// The day of a file's last change. The local calendar has a 02-29-2000 that
// the diary's has not; a change that day is taken as the day before's.
std::optional<DiaryDay> LastChangeDay(const DiskEntry& entry) {
    const auto day = [&entry](int dayOfMonth) {
        return CalendarDiaryDay(entry.modificationYear, entry.modificationMonth, dayOfMonth);
    };
    std::optional<DiaryDay> found = day(entry.modificationDay);
    return found ? found : day(entry.modificationDay - 1);
}

FileResult ReadWholeFile(Disk& disk, const std::string& name, std::string& bytes) {
    bytes.clear();
    std::unique_ptr<DiskFile> file;
    if (FileResult failure = disk.OpenFile(name, FileAccess::Read, FileLock::None, file)) {
        return failure;
    }
    std::int64_t length = 0;
    if (FileResult failure = file->Length(length)) return failure;
    bytes.resize(static_cast<std::size_t>(length));
    std::size_t count = 0;
    FileResult failure = file->ReadAt(0, bytes, count);
    bytes.resize(count);
    return failure;
}

// Records first to last of a ring, written in year, which go to its own file
// at their own numbers.
struct RingPart {
    int year;
    int first;
    int last;
};

// The records of a ring after the day of its last change were written the
// year before, up to that year's own length. A record 366 beyond it was
// written on 12-31 of the last leap year before, the last year the ring
// reached it; it is that day's, and no day of a shorter year.
std::vector<RingPart> RingPartsAfter(DiaryDay lastChange, int recordCount) {
    std::vector<RingPart> parts;
    const int yearBefore = lastChange.year - 1;
    const int yearBeforeLength = YearLength(TwoDigitYear(yearBefore));
    const int last = std::min(recordCount, yearBeforeLength);
    if (last > lastChange.dayOfYear) parts.push_back({yearBefore, lastChange.dayOfYear + 1, last});
    if (recordCount > yearBeforeLength && lastChange.dayOfYear < LongestYearDays) {
        int leapYear = yearBefore - 1;
        while (YearLength(TwoDigitYear(leapYear)) != LongestYearDays) --leapYear;
        parts.push_back(
            {leapYear, static_cast<int>(LongestYearDays), static_cast<int>(LongestYearDays)});
    }
    return parts;
}

std::string BlankDays(int count) {
    std::string days;
    const DayRecord blank = BlankDayRecord();
    for (int day = 0; day < count; ++day) days += RecordBytes(blank);
    return days;
}

FileResult RingPartsInCalendar(const std::vector<RingPart>& parts, const std::string& ringName) {
    for (const RingPart& part : parts) {
        if (!IsCalendarYear(part.year)) {
            return FileFailure{ErrorPathFileAccess, ringName,
                               "holds days of " + std::to_string(part.year) +
                                   ", before the calendar of " +
                                   std::to_string(FirstFourDigitYear) + " to " +
                                   std::to_string(LastFourDigitYear)};
        }
    }
    return std::nullopt;
}

// The part's own file: its records at their numbers, those before them
// blank, as they were written over.
std::string RingPartBytes(std::string_view ring, RingPart part) {
    const auto recordLength = static_cast<std::size_t>(DayRecordLength);
    return BlankDays(part.first - 1) +
           std::string(
               ring.substr(static_cast<std::size_t>(part.first - 1) * recordLength,
                           static_cast<std::size_t>(part.last - part.first + 1) * recordLength));
}

}  // namespace

Diary::Diary(Disk& disk) : disk_(&disk) {}

Diary::~Diary() = default;

std::string Diary::ShortNameFor(int year) const {
    return TakesCurrentName(year) ? shortName_ : shortName_ + "-" + std::to_string(year);
}

// GLUP-<ID>.DAT takes the newest year: the one it holds, a later one at the
// year's end, or, while it is missing, one later than every year's own file
// and not earlier than the year recorded, which is never set back.
bool Diary::TakesCurrentName(int year) const {
    if (currentYear_) return year >= *currentYear_;
    if (recordedYear_ && year < *recordedYear_) return false;
    return ownFileYears_.count(year) == 0 &&
           (ownFileYears_.empty() || year > *ownFileYears_.rbegin());
}

std::string Diary::FileNameFor(int year) const {
    return dataPath_ + ShortNameFor(year) + std::string(DataFileEnd);
}

std::string Diary::CurrentFileName() const {
    return dataPath_ + shortName_ + std::string(DataFileEnd);
}

std::string Diary::OwnFilePrefix() const {
    return dataPath_ + shortName_ + "-";
}

std::string Diary::OwnFileName(int year) const {
    return OwnFilePrefix() + std::to_string(year) + std::string(DataFileEnd);
}

std::string Diary::YearRecordName() const {
    return dataPath_ + shortName_ + ".YR";
}

std::string Diary::LockName() const {
    return dataPath_ + shortName_ + ".LCK";
}

FileFailure Diary::Damaged(const std::string& name, std::string reason) const {
    return FileFailure{ErrorPathFileAccess, name, std::move(reason)};
}

FileResult Diary::Open(const std::string& dataPath, std::string_view userId, DiaryAccess access,
                       DiaryDay today) {
    Close();
    dataPath_ = dataPath;
    today_ = today;
    userId_ = TrimTrailingBlanks(userId);
    shortName_ = "GLUP-" + userId_;
    access_ = access;
    // A diary that cannot be used holds nothing open, the writer's lock included.
    auto failure = OpenFiles();
    if (failure) Close();
    return failure;
}

FileResult Diary::OpenExisting(const std::string& dataPath, std::string_view userId,
                               DiaryAccess access, DiaryDay today) {
    if (FileResult failure = Open(dataPath, userId, access, today)) return failure;
    if (HasFiles() || !sensorYearsAtOpen_.empty()) return std::nullopt;
    const FileFailure failure{ErrorFileNotFound, CurrentFileName()};
    Close();
    return failure;
}

FileResult Diary::OpenFiles() {
    const std::string currentName = CurrentFileName();
    if (access_ == DiaryAccess::Write) {
        // A failure of the lock names the lock file, a second writer's too:
        // it is the file the user finds held or at fault.
        if (FileResult failure =
                disk_->OpenFile(LockName(), FileAccess::RandomAccess, FileLock::Exclusive, lock_)) {
            return failure;
        }
        // A writer killed while it replaced the year record left its
        // temporary file; under the lock, no other writer has one now.
        if (auto failure = disk_->RemoveStaleTemporaries(YearRecordName())) return failure;
    }
    // A writer holds the lock, so what it finds stays. A reader may meet a
    // writer's year's end halfway, the old year's file renamed between two of
    // its steps: it looks again, a few times at most.
    for (int attempt = 1;; ++attempt) {
        bool settled = true;
        auto failure = FindYears(settled);
        if (access_ == DiaryAccess::Write || settled) return failure;
        if (attempt == ReaderAttempts) {
            return failure ? failure : Damaged(currentName, "kept changing while it was read");
        }
    }
}

namespace {

// The years of the names that are prefix + four digits + ".DAT".
void AddYearsNamed(const std::vector<std::string>& names, std::string_view prefix,
                   std::set<int>& years) {
    for (const std::string& name : names) {
        if (!name.starts_with(prefix)) continue;
        const std::string_view rest = std::string_view(name).substr(prefix.size());
        if (rest.size() != 4 + DataFileEnd.size() || !rest.ends_with(DataFileEnd)) continue;
        const std::optional<int> year = FourDigitsOf(rest.substr(0, 4));
        if (year && IsCalendarYear(*year)) years.insert(*year);
    }
}

}  // namespace

FileResult Diary::YearsNamed(const std::string& prefix, std::set<int>& years) const {
    years.clear();
    std::vector<std::string> names;
    if (auto failure = disk_->NamesStartingWith(prefix, names)) return failure;
    AddYearsNamed(names, prefix, years);
    return std::nullopt;
}

FileResult Diary::ListYearFiles() {
    ownFileYears_.clear();
    sensorYearsAtOpen_.clear();
    // "GLUP-<ID>-" and "GLUS-<ID>-" after the data path begin alike.
    const std::string ownPrefix = OwnFilePrefix();
    const std::string sensorPrefix = SensorFilePrefix();
    std::size_t common = 0;
    while (common < ownPrefix.size() && ownPrefix[common] == sensorPrefix[common]) ++common;
    std::vector<std::string> names;
    if (auto failure = disk_->NamesStartingWith(ownPrefix.substr(0, common), names)) {
        return failure;
    }
    AddYearsNamed(names, ownPrefix, ownFileYears_);
    std::set<int> sensorYears;
    AddYearsNamed(names, sensorPrefix, sensorYears);
    sensorYearsAtOpen_.assign(sensorYears.begin(), sensorYears.end());
    return std::nullopt;
}

FileResult Diary::FindYears(bool& settled) {
    const std::string currentName = CurrentFileName();
    ownFileYears_.clear();
    std::optional<int> recorded;
    if (auto failure = ReadYearRecord(recorded)) return failure;
    recordedYear_ = recorded;
    if (auto failure = FindCurrentYear(recorded)) return failure;
    if (auto failure = ListYearFiles()) return failure;
    if (access_ == DiaryAccess::Read) {
        // The record read again tells of a year's end since the first read, as
        // the writer records the new year before it makes the new file.
        std::optional<int> again;
        if (auto failure = ReadYearRecord(again)) return failure;
        settled = again == recorded;
    }
    FileResult damage;
    if (currentYear_ && ownFileYears_.count(*currentYear_) != 0) {
        damage =
            Damaged(OwnFileName(*currentYear_), "holds days of " + std::to_string(*currentYear_) +
                                                    ", as " + currentName + " does");
    } else if (currentYear_ && !ownFileYears_.empty() && *ownFileYears_.rbegin() > *currentYear_) {
        damage = Damaged(OwnFileName(*ownFileYears_.rbegin()),
                         "holds a year later than " + currentName + " holds");
    }
    // A rename between the open of GLUP-<ID>.DAT and the listing shows a
    // reader the old year under both names until the new year is recorded:
    // only what it finds again is damage.
    if (damage && access_ == DiaryAccess::Read) settled = false;
    return damage ? damage : DivideRingCopy();
}

void Diary::Close() {
    openFiles_.clear();
    ownFileYears_.clear();
    sensorYearsAtOpen_.clear();
    currentYear_.reset();
    recordedYear_.reset();
    ringLastDay_.reset();
    lock_.reset();
}

FileResult Diary::ReadYearRecord(std::optional<int>& year) {
    year.reset();
    const std::string name = YearRecordName();
    std::unique_ptr<DiskFile> file;
    if (FileResult failure = disk_->OpenFile(name, FileAccess::Read, FileLock::None, file)) {
        if (failure->errorNumber == ErrorFileNotFound) return std::nullopt;
        // A data path that leads nowhere is told of the diary the user knows.
        if (failure->errorNumber == ErrorPathNotFound) {
            return FileFailure{ErrorPathNotFound, CurrentFileName()};
        }
        return failure;
    }
    // One byte more than a record shows a file that is too long.
    std::string bytes(YearRecordLength + 1, ' ');
    std::size_t count = 0;
    if (FileResult failure = file->ReadAt(0, bytes, count)) return failure;
    bytes.resize(count);
    const std::optional<int> read = FourDigitsOf(std::string_view(bytes).substr(0, 4));
    if (count != YearRecordLength || !bytes.ends_with("\r\n") || !read) {
        return Damaged(name, "is damaged: it should hold a year of four digits");
    }
    if (!IsCalendarYear(*read)) {
        return Damaged(name, "names the year " + std::to_string(*read) +
                                 ", outside the calendar of " + std::to_string(FirstFourDigitYear) +
                                 " to " + std::to_string(LastFourDigitYear));
    }
    if (*read > today_.year) {
        return Damaged(name, "names the year " + std::to_string(*read) +
                                 ", later than this year, " + std::to_string(today_.year));
    }
    year = read;
    return std::nullopt;
}

FileResult Diary::FindCurrentYear(std::optional<int> recorded) {
    currentYear_.reset();
    ringLastDay_.reset();
    openFiles_.clear();
    const std::string name = CurrentFileName();
    const DiskEntry entry = disk_->Examine(name);
    if (entry.kind == DiskEntry::Kind::Missing) return std::nullopt;
    if (entry.kind == DiskEntry::Kind::Other) return FileFailure{ErrorPathFileAccess, name};
    if (entry.kind == DiskEntry::Kind::Failed) return FileFailure{entry.errorNumber, name};
    if (recorded) {
        currentYear_ = recorded;
    } else {
        // A file from before years were recorded holds the year it was last
        // written in, up to the day of that change. A writer moves the days
        // after it to the year before's file and records the year, so it is
        // never guessed again; a reader divides its own copy.
        const std::optional<DiaryDay> lastChange = LastChangeDay(entry);
        if (!lastChange) {
            return Damaged(name, "was last changed in " + std::to_string(entry.modificationYear) +
                                     ", so the year of its days is unknown");
        }
        // A change in a year still to come was dated by a wrong clock: its
        // days would show as days to come, and the year recorded would be
        // one every program refuses.
        if (lastChange->year > today_.year) {
            return Damaged(name, "was last changed in " + std::to_string(lastChange->year) +
                                     ", later than this year, " + std::to_string(today_.year) +
                                     ", so the year of its days is unknown");
        }
        // So was a change later this year: the days up to it would show as
        // days to come.
        if (today_ < *lastChange) {
            return Damaged(name, "was last changed on " + IsoDate(*lastChange) + ", after today, " +
                                     IsoDate(today_) +
                                     ", so the day that divides its days is unknown");
        }
        currentYear_ = lastChange->year;
        if (access_ == DiaryAccess::Write) {
            if (auto failure = MoveRingsYearBefore(*lastChange)) return failure;
            if (auto failure = RecordYear(*currentYear_)) return failure;
        } else {
            ringLastDay_ = lastChange->dayOfYear;
        }
    }
    // The file is opened now, so that a reader keeps the file that held the
    // year even when a writer ends the year after this. A reader that finds
    // it gone meets a year's end halfway: the year's days are in its own file.
    YearFile* opened = nullptr;
    if (auto failure = OpenYearFile(*currentYear_, false, opened)) return failure;
    if (opened == nullptr) currentYear_.reset();
    return std::nullopt;
}

// The day of the last change divides the ring, so no step may move it. Each
// step is on the disk before the next, and a writer that runs after a crash
// at any point finds the same day and does the steps again or finds them
// done: the year before's file is put in place whole (a crash leaves it whole
// or missing; one found there is taken only when it holds what would be
// written); then GLUP-<ID>.DAT is put in place with its own year's days
// alone, keeping the time of its last change (a crash leaves the ring or the
// shortened file, last changed the same day, and the shortened one has nothing
// after that day to move); only then is the year recorded, which ends the
// ring. A record cut short at the end of the ring was never whole, and goes.
FileResult Diary::MoveRingsYearBefore(DiaryDay lastChange) {
    const std::string currentName = CurrentFileName();
    std::string ring;
    if (auto failure = ReadWholeFile(*disk_, currentName, ring)) return failure;
    const auto recordLength = static_cast<std::size_t>(DayRecordLength);
    const std::size_t kept = static_cast<std::size_t>(lastChange.dayOfYear) * recordLength;
    const std::size_t whole = ring.size() - ring.size() % recordLength;
    if (whole <= kept) return std::nullopt;
    if (whole > static_cast<std::size_t>(LongestYearDays) * recordLength) {
        return Damaged(currentName, "holds " + std::to_string(whole / recordLength) +
                                        " days, more than a year has");
    }
    const std::vector<RingPart> parts =
        RingPartsAfter(lastChange, static_cast<int>(whole / recordLength));
    if (auto failure = RingPartsInCalendar(parts, CurrentFileName())) return failure;
    for (const RingPart& part : parts) {
        const std::string days = RingPartBytes(ring, part);
        const std::string name = OwnFileName(part.year);
        if (disk_->Examine(name).kind == DiskEntry::Kind::Missing) {
            if (auto failure = disk_->RemoveStaleTemporaries(name)) return failure;
            if (auto failure = disk_->ReplaceFile(name, days)) return failure;
        } else {
            std::string found;
            if (auto failure = ReadWholeFile(*disk_, name, found)) return failure;
            if (found != days) return HoldsRingsDays(part.year);
        }
    }
    if (auto failure = disk_->RemoveStaleTemporaries(currentName)) return failure;
    return disk_->ReplaceFileKeepingChangeTime(currentName, std::string_view(ring).substr(0, kept));
}

FileFailure Diary::HoldsRingsDays(int year) const {
    return Damaged(OwnFileName(year), "holds days of " + std::to_string(year) + " that " +
                                          CurrentFileName() + " holds too");
}

// A reader's copy is divided as the writer divides the file. A year's own
// file found there is taken when it holds what the writer puts there, as one
// stopped after that step left it, and refused as the writer refuses it when
// it holds other days.
FileResult Diary::DivideRingCopy() {
    if (!ringLastDay_ || !currentYear_) return std::nullopt;
    YearFile& current = openFiles_.at(*currentYear_);
    const auto kept = static_cast<std::size_t>(*ringLastDay_);
    if (current.days.size() <= kept) return std::nullopt;
    std::string ring;
    for (const DayRecord& day : current.days) ring += RecordBytes(day);
    const std::vector<RingPart> parts =
        RingPartsAfter({*currentYear_, *ringLastDay_}, static_cast<int>(current.days.size()));
    if (auto failure = RingPartsInCalendar(parts, CurrentFileName())) return failure;
    for (const RingPart& part : parts) {
        const std::string days = RingPartBytes(ring, part);
        if (ownFileYears_.count(part.year) != 0) {
            YearFile* found = nullptr;
            if (auto failure = OpenYearFile(part.year, false, found)) return failure;
            std::string foundDays;
            if (found != nullptr) {
                for (const DayRecord& day : found->days) foundDays += RecordBytes(day);
            }
            if (foundDays != days) return HoldsRingsDays(part.year);
            continue;
        }
        YearFile copy{RecordFile(DayRecordLength, *disk_), 0, {}};
        copy.days.resize(days.size() / static_cast<std::size_t>(DayRecordLength));
        std::copy(days.begin(), days.end(), reinterpret_cast<char*>(copy.days.data()));
        copy.recordCount = static_cast<std::int64_t>(copy.days.size());
        openFiles_.emplace(part.year, std::move(copy));
        ownFileYears_.insert(part.year);
    }
    current.days.resize(kept);
    current.recordCount = static_cast<std::int64_t>(kept);
    return std::nullopt;
}

FileResult Diary::RecordYear(int year) {
    if (FileResult failure = disk_->ReplaceFile(YearRecordName(), std::to_string(year) + "\r\n")) {
        return failure;
    }
    recordedYear_ = year;
    return std::nullopt;
}

SensorStore Diary::Sensors() const {
    return SensorStore(*this, access_);
}

std::string Diary::SensorFilePrefix() const {
    return dataPath_ + "GLUS-" + userId_ + "-";
}

std::string Diary::SensorFileName(int year) const {
    return SensorFilePrefix() + std::to_string(year) + std::string(DataFileEnd);
}

FileResult Diary::SensorYearsOnFile(std::vector<int>& years) const {
    std::set<int> found;
    FileResult failure = YearsNamed(SensorFilePrefix(), found);
    years.assign(found.begin(), found.end());
    return failure;
}

FileResult Diary::OpenSensorFile(int year, bool create, std::optional<RecordFile>& file) const {
    file.reset();
    const std::string name = SensorFileName(year);
    const bool writer = access_ == DiaryAccess::Write;
    // A writer's open makes the file, which only a store may do.
    if (writer && !create && disk_->Examine(name).kind == DiskEntry::Kind::Missing) {
        return std::nullopt;
    }
    RecordFile opened(SensorDayRecordLength, *disk_);
    FileResult failure = writer ? opened.OpenForRandomAccess(name, FileLock::Exclusive)
                                : opened.OpenForReading(name);
    if (failure && failure->errorNumber == ErrorFileNotFound && !create) return std::nullopt;
    if (!failure) file = std::move(opened);
    return failure;
}

bool Diary::HasFiles() const {
    return currentYear_.has_value() || !ownFileYears_.empty();
}

FileResult Diary::OpenYearFile(int year, bool create, YearFile*& opened) {
    opened = nullptr;
    const auto found = openFiles_.find(year);
    if (found != openFiles_.end()) {
        opened = &found->second;
        return std::nullopt;
    }
    const bool isCurrent = currentYear_ && year == *currentYear_;
    if (!isCurrent && ownFileYears_.count(year) == 0 && !create) return std::nullopt;
    const std::string name = FileNameFor(year);
    YearFile yearFile{RecordFile(DayRecordLength, *disk_), 0, {}};
    const bool writer = access_ == DiaryAccess::Write;
    FileResult failure = writer ? yearFile.file.OpenForRandomAccess(name, FileLock::Exclusive)
                                : yearFile.file.OpenForReading(name);
    // A reader that finds no file where the year's end just moved it finds no days.
    if (failure && failure->errorNumber == ErrorFileNotFound && !writer) return std::nullopt;
    if (failure) return failure;
    if (FileResult countFailure = yearFile.file.CountRecords(yearFile.recordCount)) {
        return countFailure;
    }
    if (yearFile.recordCount > LongestYearDays) {
        return Damaged(
            name, "holds " + std::to_string(yearFile.recordCount) + " days, more than a year has");
    }
    if (!writer && yearFile.recordCount > 0) {
        // A reader takes the whole year in one read, so a run sees each day
        // as it was before or after a store, never a mix.
        yearFile.days.resize(static_cast<std::size_t>(yearFile.recordCount));
        const std::span<char> bytes(reinterpret_cast<char*>(yearFile.days.data()),
                                    yearFile.days.size() * sizeof(DayRecord));
        std::int64_t count = 0;
        if (FileResult readFailure = yearFile.file.ReadRecords(1, bytes, count)) {
            return readFailure;
        }
        yearFile.days.resize(static_cast<std::size_t>(count));
        yearFile.recordCount = count;
    }
    if (!isCurrent) ownFileYears_.insert(year);
    opened = &openFiles_.emplace(year, std::move(yearFile)).first->second;
    return std::nullopt;
}

FileResult Diary::LoadDay(DiaryDay day, DayRecord& record) {
    record = BlankDayRecord();
    if (!IsCalendarDay(day)) return std::nullopt;
    // A year later than the one GLUP-<ID>.DAT holds has no days yet.
    if (currentYear_ && day.year > *currentYear_) return std::nullopt;
    YearFile* yearFile = nullptr;
    if (auto failure = OpenYearFile(day.year, false, yearFile)) return failure;
    if (yearFile == nullptr || day.dayOfYear > yearFile->recordCount) return std::nullopt;
    if (access_ == DiaryAccess::Read) {
        record = yearFile->days[static_cast<std::size_t>(day.dayOfYear - 1)];
    } else {
        bool read = false;
        FileResult failure =
            yearFile->file.ReadRecord(day.dayOfYear, WritableRecordBytes(record), read);
        if (failure || !read) record = BlankDayRecord();
        return failure;
    }
    return std::nullopt;
}

FileResult Diary::EndYear() {
    const int oldYear = *currentYear_;
    const std::string currentName = FileNameFor(oldYear);
    const std::string ownName = OwnFileName(oldYear);
    // The old year's file goes to its own name first: from then on every
    // reader finds its days there, whatever the record says.
    openFiles_.erase(oldYear);
    if (FileResult failure = disk_->Rename(currentName, ownName)) return failure;
    // GLUP-<ID>.DAT is now missing; the store that follows records the new
    // year and makes it.
    currentYear_.reset();
    ownFileYears_.insert(oldYear);
    return std::nullopt;
}

FileResult Diary::StoreDay(DiaryDay day, const DayRecord& record) {
    // A day of a year after today's would record that year, which every
    // program then refuses.
    if (access_ != DiaryAccess::Write || !IsCalendarDay(day) || day.year > today_.year) {
        return Damaged(FileNameFor(day.year), "day " + std::to_string(day.dayOfYear) + " of " +
                                                  std::to_string(day.year) + " cannot be stored");
    }
    if (currentYear_ && day.year > *currentYear_) {
        if (auto failure = EndYear()) return failure;
    }
    if (!currentYear_ && TakesCurrentName(day.year)) {
        // GLUP-<ID>.DAT is missing and the day is the newest year's: the year
        // is recorded before the file holding it is made.
        if (auto failure = RecordYear(day.year)) return failure;
        currentYear_ = day.year;
    }
    YearFile* yearFile = nullptr;
    if (auto failure = OpenYearFile(day.year, true, yearFile)) return failure;
    // A day after the end of the file is preceded by empty days, so that the
    // count stays the highest day written; gap and day go out in one write.
    const std::int64_t first = std::min<std::int64_t>(yearFile->recordCount + 1, day.dayOfYear);
    const DayRecord blank = BlankDayRecord();
    std::string records;
    records.reserve(static_cast<std::size_t>((day.dayOfYear - first + 1) * DayRecordLength));
    for (std::int64_t number = first; number < day.dayOfYear; ++number) {
        records += RecordBytes(blank);
    }
    // A record always ends in CR LF, whatever the one it came from held.
    DayRecord stored = record;
    stored.recordEnd = RecordEnd;
    records += RecordBytes(stored);
    if (FileResult failure = yearFile->file.WriteRecords(first, records)) return failure;
    yearFile->recordCount = std::max<std::int64_t>(yearFile->recordCount, day.dayOfYear);
    return std::nullopt;
}

std::optional<DiaryDay> Diary::FirstDay() {
    std::optional<int> oldest = currentYear_;
    if (!ownFileYears_.empty()) oldest = *ownFileYears_.begin();
    if (!oldest) return std::nullopt;
    return DiaryDay{*oldest, 1};
}

FileResult Diary::DaysOnFile(std::vector<DiaryDay>& days) {
    days.clear();
    std::optional<DiaryDay> last;
    if (FileResult failure = LastStoredDay(last)) return failure;
    const std::optional<DiaryDay> first = FirstDay();
    if (first && last) days = DaysFromTo(*first, *last);
    return std::nullopt;
}

FileResult Diary::LastStoredDay(std::optional<DiaryDay>& last) {
    last.reset();
    std::vector<int> years(ownFileYears_.begin(), ownFileYears_.end());
    if (currentYear_) years.push_back(*currentYear_);
    std::sort(years.rbegin(), years.rend());
    for (const int year : years) {
        YearFile* yearFile = nullptr;
        if (auto failure = OpenYearFile(year, false, yearFile)) return failure;
        if (yearFile != nullptr && yearFile->recordCount > 0) {
            last = DiaryDay{year, static_cast<int>(yearFile->recordCount)};
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace glu
