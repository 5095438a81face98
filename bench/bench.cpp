// glu-bench: each benchmark runs a program in-process on generated data and
// times it against its floor, the file input and output the same work cannot
// do without.
//
// A sample times many runs of the program and as many of the floor, back to
// back on one processor, so that each lasts long enough for the clock to be
// exact; the samples take the processors in turn and alternate which of the
// two goes first. On a shared machine the other work only ever adds time, and
// a processor whose neighbours are busy runs the program's own code slower
// than the system's file input and output, so the figures are the fastest
// sample of each, the least disturbed, and their ratio. Times are the
// processor time of the bench, so that waiting for a processor counts for
// nothing.
//
// `glu-bench TEXT` runs only the benchmarks whose name holds TEXT.
#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/command_line.h"
#include "common/keys.h"
#include "common/progress_line.h"
#include "common/time_zone.h"
#include "data/day_record.h"
#include "data/diary.h"
#include "data/record_fields.h"
#include "data/sensor_reading.h"
#include "data/sensor_store.h"
#include "data/user_setup_file.h"
#include "export/export_program.h"
#include "import/import_program.h"
#include "report/report_program.h"
#include "summary/summary_program.h"
#include "testing/program_runner.h"
#include "testing/record_builder.h"

namespace glu::bench {
namespace {

// Each processor twice, and never fewer samples than this.
constexpr int LeastSamples = 15;
constexpr int SamplesPerProcessor = 2;
// The diaries the bench lays out hold no day later than this, 12-31-25.
constexpr DiaryDay Today{2025, 365};
// The floor, the shorter of the two, runs this long at least in a sample.
constexpr double LeastSampleSeconds = 0.01;
constexpr double TargetRatio = 5.0;
// A sensor's readings are many and short: their export must stay near the
// bytes it reads and writes.
constexpr double SensorExportTargetRatio = 3.0;
// The summary's printed page of a sensor's 90 days: its figures are sums and
// counts over readings already in memory, so it must stay near its reading.
constexpr double SensorSummaryTextTargetRatio = 3.0;

struct Benchmark {
    std::string name;
    std::function<void()> program;  // leaves its output where the floor measures it
    std::function<void()> floor;
    // None where the time is another library's and is measured only to be
    // seen: the PDF's drawing, compressing and fonts are cairo's.
    std::optional<double> targetRatio = TargetRatio;
};

struct Measurement {
    double programSeconds = 0;  // of one run in the fastest sample
    double floorSeconds = 0;
};

// The processors the bench was allowed when it started, taken in turn and
// allowed again at the end. Where the system refuses a move, the sample runs
// where it is.
class ProcessorRotation {
  public:
    ProcessorRotation() {
        CPU_ZERO(&allowed_);
        if (sched_getaffinity(0, sizeof allowed_, &allowed_) != 0) return;
        for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
            if (CPU_ISSET(processor, &allowed_)) processors_.push_back(processor);
        }
    }
    ~ProcessorRotation() {
        if (!processors_.empty()) sched_setaffinity(0, sizeof allowed_, &allowed_);
    }
    ProcessorRotation(const ProcessorRotation&) = delete;
    ProcessorRotation& operator=(const ProcessorRotation&) = delete;

    int Count() const { return static_cast<int>(processors_.size()); }

    void MoveTo(int sample) const {
        if (processors_.empty()) return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(processors_[static_cast<std::size_t>(sample) % processors_.size()], &one);
        sched_setaffinity(0, sizeof one, &one);
    }

  private:
    cpu_set_t allowed_;
    std::vector<int> processors_;
};

double SampleSeconds(const std::function<void()>& work, int runs) {
    const std::clock_t start = std::clock();
    for (int run = 0; run < runs; ++run) work();
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / runs;
}

// Doubles the runs until the floor's runs last long enough.
int RunsPerSample(const Benchmark& benchmark) {
    int runs = 1;
    while (SampleSeconds(benchmark.floor, runs) * runs < LeastSampleSeconds) runs *= 2;
    return runs;
}

Measurement Measure(const Benchmark& benchmark) {
    const ProcessorRotation rotation;
    const int samples = std::max(LeastSamples, SamplesPerProcessor * rotation.Count());
    const int runs = RunsPerSample(benchmark);
    std::vector<double> program;
    std::vector<double> floor;
    for (int sample = 0; sample < samples; ++sample) {
        rotation.MoveTo(sample);
        if (sample % 2 == 0) {
            program.push_back(SampleSeconds(benchmark.program, runs));
            floor.push_back(SampleSeconds(benchmark.floor, runs));
        } else {
            floor.push_back(SampleSeconds(benchmark.floor, runs));
            program.push_back(SampleSeconds(benchmark.program, runs));
        }
    }
    return {*std::min_element(program.begin(), program.end()),
            *std::min_element(floor.begin(), floor.end())};
}

[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

int OpenOrFail(const std::string& path, int flags) {
    const int descriptor = open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (descriptor < 0) Fail("cannot open " + path);
    return descriptor;
}

// Reads records 1 to count of a file of fixed-length records, one read each,
// as a reader of the diary must.
void ReadRecords(const std::string& path, std::int64_t recordLength, std::int64_t count) {
    const int descriptor = OpenOrFail(path, O_RDONLY);
    std::vector<char> record(static_cast<std::size_t>(recordLength));
    for (std::int64_t number = 1; number <= count; ++number) {
        if (pread(descriptor, record.data(), record.size(), (number - 1) * recordLength) !=
            static_cast<ssize_t>(record.size())) {
            Fail("cannot read " + path);
        }
    }
    close(descriptor);
}

// Reads a whole file in the blocks a stream is read in.
void ReadInBlocks(const std::string& path) {
    const int descriptor = OpenOrFail(path, O_RDONLY);
    std::vector<char> block(64 * 1024);
    for (;;) {
        const ssize_t count = read(descriptor, block.data(), block.size());
        if (count < 0) Fail("cannot read " + path);
        if (count == 0) break;
    }
    close(descriptor);
}

// Appends the bytes to a file in one write.
void AppendBytes(const std::string& path, const std::string& bytes) {
    const int descriptor = OpenOrFail(path, O_WRONLY | O_CREAT | O_APPEND);
    if (write(descriptor, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        Fail("cannot write " + path);
    }
    close(descriptor);
}

// glu-rpt: each report type over a whole leap year of six readings a day.

constexpr std::int64_t ReportDays = 366;

testing::UserFields BenchUser() {
    constexpr const char* names[] = {"Breakfast", "Morning", "Lunch",
                                     "Afternoon", "Dinner",  "Bedtime"};
    constexpr const char* times[] = {"0700", "1000", "1200", "1500", "1800", "2200"};
    testing::UserFields user{.id = "BEN", .name = "Bench Mark", .low = "70", .high = "180"};
    for (std::size_t k = 0; k < EventCount; ++k) {
        user.events.push_back(
            {.name = names[k], .time = times[k], .units = "8", .type = "R", .code = "01"});
    }
    return user;
}

std::string BenchDiary() {
    std::map<int, DayRecord> days;
    for (int day = 1; day <= ReportDays; ++day) {
        std::vector<testing::EntryFields> entries;
        for (int k = 0; k < EventCount; ++k) {
            const int seed = day * 7 + k * 13;
            char time[16];
            std::snprintf(time, sizeof time, "%02d%02d", 6 + k * 3, seed % 60);
            entries.push_back({.time = time,
                               .bg = std::to_string(50 + seed % 250),
                               .units = std::to_string(2 + seed % 15),
                               .type = seed % 11 == 0 ? "X" : "R",
                               .code = "0" + std::to_string(1 + seed % 5)});
        }
        days[day] = testing::DayOf(entries);
    }
    return testing::DailyLogBytes(days);
}

constexpr std::string_view BenchCodeList =
    "01   planned meal\r\n02   large meal\r\n03   small meal\r\n04   snack\r\n##   other\r\n";

// A date range as typed, the number of day records it reads, and how many of
// them lie in 1995, whose days are in a file of their own.
struct BenchRange {
    const char* from;
    const char* to;
    std::int64_t days;
    std::int64_t earlierYearDays = 0;
};

constexpr BenchRange WholeYear{"01-01-96", "12-31-96", ReportDays};
// A year across the year's end: 07-01-95 to 06-29-96, 184 days of 1995's file
// and 181 of 1996's.
constexpr BenchRange AcrossTheYearsEnd{"07-01-95", "06-29-96", 365, 184};

// The diary of 1995 (its own file) and 1996 (GLUP-BEN.DAT), each day full.
void WriteBenchDiary(const testing::ProgramRunner& runner) {
    runner.WriteDataFile("GLUP-BEN.DAT", BenchDiary());
    runner.WriteDataFile("GLUP-BEN.YR", "1996\r\n");
    runner.WriteDataFile("GLUP-BEN-1995.DAT",
                         BenchDiary().substr(0, 365 * static_cast<std::size_t>(DayRecordLength)));
}

// The floor's reading of the range's day records, from the files they lie in.
void ReadRangeRecords(const testing::ProgramRunner& runner, const BenchRange& range) {
    ReadRecords(runner.DataFile("GLUP-BEN.DAT"), DayRecordLength,
                range.days - range.earlierYearDays);
    if (range.earlierYearDays > 0) {
        ReadRecords(runner.DataFile("GLUP-BEN-1995.DAT"), DayRecordLength, range.earlierYearDays);
    }
}

// A run of glu-rpt: the report type, the event or code it selects, the range.
struct ReportRun {
    const char* name;
    const char* letter;
    const char* selection;
    BenchRange range;
};

const ReportRun ReportRuns[] = {
    {"blood glucose", "B", "", WholeYear},      {"insulin", "I", "", WholeYear},
    {"daily event list", "L", "0", WholeYear},  {"user code list", "C", "##", WholeYear},
    {"year's end", "B", "", AcrossTheYearsEnd},
};

// One report run: the runner with its data directory, and what the last run printed.
struct ReportFixture {
    explicit ReportFixture(const ReportRun& reportRun) : run(reportRun) {
        runner.Clock().date = "01-05-1997";
        runner.SetArguments("BEN");
        runner.WriteDataFile("GLU-USU.DAT", testing::UserSetupBytes({BenchUser()}));
        WriteBenchDiary(runner);
        runner.WriteDataFile("GLU-CODE.DAT", BenchCodeList);
        runner.Environment().values["GLUPRN"] = runner.DataFile("report.prn");
        floorFile = runner.DataFile("floor.prn");
    }

    void RunReport() {
        std::filesystem::remove(runner.DataFile("report.prn"));
        testing::MemoryConsole& console = runner.Console();
        console.Type(run.letter);
        console.Press(KeyEnter);
        if (*run.selection != '\0') {
            console.Type(run.selection);
            console.Press(KeyEnter);
        }
        console.Type(run.range.from);
        console.Press(KeyEnter);
        console.Type(run.range.to);
        console.Press(KeyEnter);
        console.Press(KeyEnter);
        // Seen only by the prompt for another report, never by the day loop.
        console.PressAfterPolls(1000000, KeyEsc);
        const RunOutcome outcome = runner.Run(report::RunReportProgram);
        if (outcome.exitStatus != 0) throw std::runtime_error("glu-rpt: " + outcome.failure);
    }

    void ReadAndWrite() {
        std::filesystem::remove(floorFile);
        ReadRangeRecords(runner, run.range);
        AppendBytes(floorFile, printed);
    }

    ReportRun run;
    testing::ProgramRunner runner;
    std::string floorFile;
    std::string printed;  // the bytes of the last report, written again by the floor
};

std::vector<Benchmark> ReportBenchmarks() {
    std::vector<Benchmark> benchmarks;
    for (const ReportRun& run : ReportRuns) {
        auto fixture = std::make_shared<ReportFixture>(run);
        fixture->RunReport();
        fixture->printed = fixture->runner.ReadDataFile("report.prn");
        benchmarks.push_back({std::string("glu-rpt ") + run.letter + ", " + run.name + ", " +
                                  std::to_string(run.range.days) + " days, " +
                                  std::to_string(fixture->printed.size()) + " bytes",
                              [fixture] { fixture->RunReport(); },
                              [fixture] { fixture->ReadAndWrite(); }});
    }
    return benchmarks;
}

// A runner for a command-line program: its clock reads the bench's today,
// after every day its diaries hold, as the programs refuse days to come.
std::shared_ptr<testing::ProgramRunner> BenchRunner() {
    auto runner = std::make_shared<testing::ProgramRunner>();
    runner->Clock().date = "12-31-2025";
    runner->WriteDataFile("GLU-USU.DAT", testing::UserSetupBytes({BenchUser()}));
    return runner;
}

// Runs a command-line program on the real disk as its main does, its standard
// output into `out`; a failure ends the bench with the program's message.
void RunCommandLineProgram(CommandLineMain program, std::vector<std::string> arguments,
                           testing::ProgramRunner& runner, std::ostream& out) {
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    std::istringstream in;
    std::ostringstream err;
    OperatingSystemDisk disk;
    NoProgressLine progress;
    if (program(static_cast<int>(arguments.size()), argv.data(),
                {runner.Environment(), runner.Clock(), SystemTimeZone(), disk, in, out, err,
                 progress}) != 0) {
        throw std::runtime_error(err.str());
    }
}

// glu-export: the ranges as CSV, written to a file as `glu-export > file` writes it.
const BenchRange ExportRanges[] = {WholeYear, AcrossTheYearsEnd};

Benchmark ExportBenchmark(const BenchRange& range) {
    const auto runner = BenchRunner();
    WriteBenchDiary(*runner);
    runner->WriteDataFile("GLU-CODE.DAT", BenchCodeList);
    const auto exportRange = [runner, range] {
        std::filesystem::remove(runner->DataFile("export.csv"));
        std::ofstream out(runner->DataFile("export.csv"), std::ios::binary);
        RunCommandLineProgram(
            exporting::RunExportProgram,
            {"glu-export", "--user", "BEN", "--from", range.from, "--to", range.to}, *runner, out);
    };
    exportRange();
    const auto csv = std::make_shared<std::string>(runner->ReadDataFile("export.csv"));
    const auto readAndWrite = [runner, csv, range] {
        std::filesystem::remove(runner->DataFile("floor.csv"));
        ReadRangeRecords(*runner, range);
        AppendBytes(runner->DataFile("floor.csv"), *csv);
    };
    const std::string across = range.earlierYearDays > 0 ? ", year's end" : "";
    return {"glu-export" + across + ", " + std::to_string(range.days) + " days, " +
                std::to_string(csv->size()) + " bytes",
            exportRange, readAndWrite};
}

// glu-export --sensor: a year of a 5-minute sensor's readings, 105,120 of
// them, against reading the year's file and writing the same CSV. The
// readings are stored through the sensor store, as an import stores them.

constexpr int SensorExportYear = 2025;
// A sensor that reads above its range now and then, below it more rarely.
constexpr int HighEvery = 997;
constexpr int LowEvery = 2003;

void StoreSensorYear(const std::string& dataPath) {
    std::vector<SensorReading> readings;
    for (int day = 1; day <= 365; ++day) {
        for (int slot = 0; slot < SensorSlotsPerDay; ++slot) {
            const int number = (day - 1) * SensorSlotsPerDay + slot;
            SensorReading reading{
                {SensorExportYear, day}, slot * 5 + day % 5, 40 + (day * 37 + slot * 11) % 300};
            if (number % HighEvery == 0)
                reading = {reading.day, reading.minuteOfDay, 0, SensorMark::High};
            if (number % LowEvery == 0)
                reading = {reading.day, reading.minuteOfDay, 0, SensorMark::Low};
            readings.push_back(reading);
        }
    }
    OperatingSystemDisk disk;
    Diary diary(disk);
    if (diary.Open(dataPath, "BEN", DiaryAccess::Write, Today)) {
        throw std::runtime_error("no diary");
    }
    SensorMergeCount count;
    if (diary.Sensors().Merge(readings, count) || count.added != 105'120) {
        throw std::runtime_error("cannot store the sensor's year");
    }
}

Benchmark SensorExportBenchmark() {
    const auto runner = BenchRunner();
    WriteBenchDiary(*runner);
    StoreSensorYear(runner->DataPath());
    const auto exportYear = [runner] {
        std::filesystem::remove(runner->DataFile("export.csv"));
        std::ofstream out(runner->DataFile("export.csv"), std::ios::binary);
        RunCommandLineProgram(
            exporting::RunExportProgram,
            {"glu-export", "--user", "BEN", "--sensor", "--from", "1/1/25", "--to", "12/31/25"},
            *runner, out);
    };
    exportYear();
    const auto csv = std::make_shared<std::string>(runner->ReadDataFile("export.csv"));
    const auto readAndWrite = [runner, csv] {
        std::filesystem::remove(runner->DataFile("floor.csv"));
        ReadInBlocks(runner->DataFile("GLUS-BEN-2025.DAT"));
        AppendBytes(runner->DataFile("floor.csv"), *csv);
    };
    return {"glu-export --sensor, 105,120 readings, " + std::to_string(csv->size()) + " bytes",
            exportYear, readAndWrite, SensorExportTargetRatio};
}

std::vector<Benchmark> ExportBenchmarks() {
    std::vector<Benchmark> benchmarks;
    for (const BenchRange& range : ExportRanges) benchmarks.push_back(ExportBenchmark(range));
    benchmarks.push_back(SensorExportBenchmark());
    return benchmarks;
}

// glu-import: a year of a sensor's readings, one every 15 or 5 minutes, into
// an empty diary, against reading the same CSV and storing what the import
// stored: its days through the diary and its sensor readings through the
// sensor store, each day on the disk before the next as the import does.

constexpr int SensorYear = 2025;

std::string SensorYearCsv(int minutesApart) {
    std::string csv = "Device Timestamp,Historic Glucose mg/dL\r\n";
    for (int day = 1; day <= 365; ++day) {
        WorkArea work;
        work.WorkYear = SensorYear % 100;
        work.WorkDayNumber = day;
        DayNumberToDate(work);  // "mm-dd-yy"
        const std::string date = work.WorkText.substr(0, 6) + std::to_string(SensorYear);
        for (int minute = 0; minute < 24 * 60; minute += minutesApart) {
            char row[64];
            std::snprintf(row, sizeof row, "%s %02d:%02d,%d\r\n", date.c_str(), minute / 60,
                          minute % 60, 70 + (day * 37 + minute / minutesApart * 11) % 160);
            csv += row;
        }
    }
    return csv;
}

// Removes the user's diary files, so that each run starts from an empty diary.
void RemoveDiary(const std::string& dataPath) {
    for (const auto& entry : std::filesystem::directory_iterator(dataPath)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("GLUP-BEN") || name.starts_with("GLUS-BEN")) {
            std::filesystem::remove(entry.path());
        }
    }
}

// What an import left in the diary: the days it stored and the sensor's readings.
struct StoredYear {
    std::map<int, DayRecord> days;
    std::vector<SensorReading> readings;
};

StoredYear ReadStoredYear(const std::string& dataPath) {
    StoredYear stored;
    OperatingSystemDisk disk;
    Diary diary(disk);
    if (diary.Open(dataPath, "BEN", DiaryAccess::Read, Today)) {
        throw std::runtime_error("no diary");
    }
    for (int day = 1; day <= 365; ++day) {
        DayRecord record = BlankDayRecord();
        if (diary.LoadDay({SensorYear, day}, record)) throw std::runtime_error("no day");
        if (RecordBytes(record) != RecordBytes(BlankDayRecord())) stored.days[day] = record;
    }
    StoredSensorReadings sensor;
    if (diary.Sensors().LoadDays({SensorYear, 1}, {SensorYear, 365}, sensor)) {
        throw std::runtime_error("no sensor readings");
    }
    stored.readings = std::move(sensor.readings);
    return stored;
}

Benchmark ImportBenchmark(int minutesApart, double targetRatio) {
    const auto runner = BenchRunner();
    const std::string csv = SensorYearCsv(minutesApart);
    runner->WriteDataFile("sensor.csv", csv);
    const std::string dataPath = runner->DataPath();
    const auto importYear = [runner, dataPath] {
        RemoveDiary(dataPath);
        std::ostringstream out;
        RunCommandLineProgram(import::RunImportProgram,
                              {"glu-import", "--user", "BEN", runner->DataFile("sensor.csv")},
                              *runner, out);
    };
    importYear();
    const auto stored = std::make_shared<StoredYear>(ReadStoredYear(dataPath));
    const std::size_t rows = static_cast<std::size_t>(365 * 24 * 60 / minutesApart);
    if (stored->readings.size() != rows) throw std::runtime_error("the import lost readings");
    const auto readAndStore = [runner, dataPath, stored] {
        RemoveDiary(dataPath);
        ReadInBlocks(runner->DataFile("sensor.csv"));
        OperatingSystemDisk disk;
        Diary diary(disk);
        if (diary.Open(dataPath, "BEN", DiaryAccess::Write, Today)) {
            throw std::runtime_error("no diary");
        }
        for (const auto& [day, record] : stored->days) {
            if (diary.StoreDay({SensorYear, day}, record)) {
                throw std::runtime_error("cannot store a day");
            }
        }
        SensorMergeCount count;
        if (diary.Sensors().Merge(stored->readings, count)) {
            throw std::runtime_error("cannot store the sensor's readings");
        }
    };
    return {"glu-import, " + std::to_string(minutesApart) + "-minute sensor, " +
                std::to_string(rows) + " rows, " + std::to_string(csv.size()) + " bytes",
            importYear, readAndStore, targetRatio};
}

// An import of a sensor's readings must stay near the cost of storing them.
constexpr double SensorImportTargetRatio = 2.0;

std::vector<Benchmark> ImportBenchmarks() {
    return {ImportBenchmark(15, TargetRatio), ImportBenchmark(5, SensorImportTargetRatio)};
}

// glu-summary over 90 days of a 5-minute sensor, 25,920 readings, beside the
// diary's six readings a day, as the printed page and as PDF, each against
// reading the same records (the period's days and the 90 before them, and the
// sensor's year, which the store reads whole) and writing the same bytes. The
// page goes to standard output, a file the bench opens, as glu-export's CSV
// does: replacing a named file whole instead (a temporary file, its flush, the
// rename and the directory's flush) costs about as much as the whole floor on
// a local disk, the same for any page, and would hide the program's own work.

constexpr int SensorSummaryYear = 1996;
constexpr int SensorSummaryDays = 90;  // 01-01-96 to 03-30-96
constexpr int SensorSummaryPreviousDays = 90;

void StoreSensorDays(const std::string& dataPath) {
    std::vector<SensorReading> readings;
    for (int day = 1; day <= SensorSummaryDays; ++day) {
        for (int slot = 0; slot < SensorSlotsPerDay; ++slot) {
            const int minute = slot * 5;
            // Meals rise at 08:00, 13:00 and 19:00; every sixth night falls low.
            const int hour = minute / 60;
            int value = 110 + (day * 37 + slot * 11) % 40;
            if (hour == 8 || hour == 13 || hour == 19) value += 90 + (day * 13) % 70;
            if (day % 6 == 0 && hour == 3) value = 50 + day % 10;
            readings.push_back({{SensorSummaryYear, day}, minute, value});
        }
    }
    OperatingSystemDisk disk;
    Diary diary(disk);
    if (diary.Open(dataPath, "BEN", DiaryAccess::Write, Today)) {
        throw std::runtime_error("no diary");
    }
    SensorMergeCount count;
    if (diary.Sensors().Merge(readings, count) ||
        count.added != SensorSummaryDays * SensorSlotsPerDay) {
        throw std::runtime_error("cannot store the sensor's days");
    }
}

Benchmark SensorSummaryBenchmark(bool pdf) {
    auto runner = std::make_shared<testing::ProgramRunner>();
    runner->Clock().date = "01-05-1997";
    runner->WriteDataFile("GLU-USU.DAT", testing::UserSetupBytes({BenchUser()}));
    WriteBenchDiary(*runner);
    StoreSensorDays(runner->DataPath());
    const std::string output = runner->DataFile("summary.out");
    const auto summarize = [runner, pdf, output] {
        std::filesystem::remove(output);
        std::ofstream out(output, std::ios::binary);
        RunCommandLineProgram(summary::RunSummaryProgram,
                              {"glu-summary", "--user", "BEN", "--from", "1/1/96", "--to",
                               "3/30/96", pdf ? "--pdf" : "--output", "-"},
                              *runner, out);
    };
    summarize();
    const auto bytes = std::make_shared<std::string>(runner->ReadDataFile("summary.out"));
    const auto readAndWrite = [runner, bytes] {
        std::filesystem::remove(runner->DataFile("floor.out"));
        ReadRecords(runner->DataFile("GLUP-BEN.DAT"), DayRecordLength, SensorSummaryDays);
        ReadRecords(runner->DataFile("GLUP-BEN-1995.DAT"), DayRecordLength,
                    SensorSummaryPreviousDays);
        ReadInBlocks(runner->DataFile("GLUS-BEN-1996.DAT"));
        AppendBytes(runner->DataFile("floor.out"), *bytes);
    };
    return {std::string("glu-summary ") + (pdf ? "--pdf" : "text") + ", 25,920 readings, " +
                std::to_string(bytes->size()) + " bytes",
            summarize, readAndWrite,
            pdf ? std::nullopt : std::optional(SensorSummaryTextTargetRatio)};
}

std::vector<Benchmark> SummaryBenchmarks() {
    return {SensorSummaryBenchmark(false), SensorSummaryBenchmark(true)};
}

// The benchmark table: one entry per program, each giving its named cases.
struct BenchmarkSet {
    std::string_view program;
    std::vector<Benchmark> (*make)();
};

const BenchmarkSet BenchmarkSets[] = {
    {"glu-rpt", ReportBenchmarks},
    {"glu-export", ExportBenchmarks},
    {"glu-import", ImportBenchmarks},
    {"glu-summary", SummaryBenchmarks},
};

int RunBenchmarks(std::string_view only) {
    std::printf("%-52s %10s %10s %7s %7s\n", "benchmark", "fastest ms", "floor ms", "ratio",
                "target");
    bool withinTarget = true;
    for (const BenchmarkSet& set : BenchmarkSets) {
        for (const Benchmark& benchmark : set.make()) {
            if (benchmark.name.find(only) == std::string::npos) continue;
            const Measurement measurement = Measure(benchmark);
            const double ratio = measurement.programSeconds / measurement.floorSeconds;
            const std::optional<double> target = benchmark.targetRatio;
            if (target) withinTarget = withinTarget && ratio <= *target;
            std::printf(
                "%-52s %10.3f %10.3f %6.1fx %7s\n", benchmark.name.c_str(),
                measurement.programSeconds * 1e3, measurement.floorSeconds * 1e3, ratio,
                target ? (std::to_string(static_cast<int>(*target)) + "x").c_str() : "none");
        }
    }
    std::printf("targets: each within its times the floor: %s\n", withinTarget ? "met" : "NOT met");
    return 0;
}

}  // namespace
}  // namespace glu::bench

int main(int argc, char** argv) {
    try {
        return glu::bench::RunBenchmarks(argc > 1 ? argv[1] : "");
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "glu-bench: %s\n", failure.what());
        return 1;
    }
}
