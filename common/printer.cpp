#include "common/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "common/column_placement.h"
#include "common/file_system.h"
#include "common/keys.h"

extern char** environ;

namespace glu {
namespace {

// Output gathers until this much is there or the job ends: a write to the
// destination costs as much as thousands of printed characters, so a year's
// report written line by line would spend most of its time in writes.
constexpr std::size_t FlushThreshold = 64 * 1024;

// The part of a print command's output a failure message quotes.
constexpr std::size_t QuotedOutputLength = 100;

std::string SystemReason(int errorNumber) {
    return std::strerror(errorNumber);
}

// Holds SIGPIPE blocked while the stream writes, so that a print command that
// has stopped reading gives EPIPE instead of ending the program. A SIGPIPE the
// writes raised is taken back before the old mask returns.
class PipeSignalBlock {
  public:
    PipeSignalBlock() {
        sigemptyset(&pipeSignal_);
        sigaddset(&pipeSignal_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipeSignal_, &previousMask_);
        sigset_t pending;
        sigpending(&pending);
        wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalBlock() {
        if (raised_ && !wasPending_) {
            timespec noWait{};
            while (sigtimedwait(&pipeSignal_, nullptr, &noWait) < 0 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
    }
    PipeSignalBlock(const PipeSignalBlock&) = delete;
    PipeSignalBlock& operator=(const PipeSignalBlock&) = delete;

    void NoteBrokenPipe() { raised_ = true; }

  private:
    sigset_t pipeSignal_;
    sigset_t previousMask_;
    bool wasPending_ = false;
    bool raised_ = false;
};

// The first line of what a print command wrote, fit to be shown on one screen
// row: control characters become "?".
std::string FirstOutputLine(std::FILE* output) {
    std::rewind(output);
    std::string line;
    for (int c = std::fgetc(output); c != EOF; c = std::fgetc(output)) {
        if (c == '\n' || c == '\r') {
            if (!line.empty()) break;
            continue;
        }
        line += c < 32 || c == 127 ? '?' : static_cast<char>(c);
        if (line.size() == QuotedOutputLength) break;
    }
    return line;
}

std::string CommandFailure(int status, std::FILE* output) {
    std::string reason;
    if (WIFEXITED(status)) {
        reason = "print command failed with exit status " + std::to_string(WEXITSTATUS(status));
    } else {
        reason = std::string("print command ended by signal: ") + strsignal(WTERMSIG(status));
    }
    std::string said = output ? FirstOutputLine(output) : "";
    return said.empty() ? reason : reason + ": " + said;
}

bool CommandSucceeded(int status) {
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

PrinterStream::PrinterStream(const Environment& environment, std::string defaultPath)
    : charset_(PrinterCharset(environment)) {
    std::string setting = environment.Value("GLUPRN");
    if (setting.empty()) {
        destination_ = std::move(defaultPath);
    } else {
        destination_ = setting;
        piped_ = setting.front() == '|';
        if (piped_) command_ = setting.substr(1);
    }
}

PrinterStream::~PrinterStream() {
    EndJob();
}

void PrinterStream::Print(std::string_view text) {
    if (text.empty()) return;
    position_ += static_cast<int>(text.size());
    if (!ReadyToWrite()) return;
    AppendPrintedText(pending_, text, charset_);
    FlushWhenFull();
}

void PrinterStream::Print(std::u32string_view text) {
    if (text.empty()) return;
    position_ += static_cast<int>(text.size());
    if (!ReadyToWrite()) return;
    AppendPrintedText(pending_, text, charset_);
    FlushWhenFull();
}

void PrinterStream::PrintAtColumn(int column, std::string_view text) {
    PrintBlanksToColumn(column);
    Print(text);
}

void PrinterStream::PrintAtColumn(int column, std::u32string_view text) {
    PrintBlanksToColumn(column);
    Print(text);
}

void PrinterStream::PrintBlanksToColumn(int column) {
    static constexpr std::string_view Blanks = "                                        ";
    ColumnMove move = MoveToColumn(position_, column);
    if (move.newLine) EndLine();
    for (std::size_t left = static_cast<std::size_t>(move.blanks); left > 0;) {
        const std::size_t part = std::min(left, Blanks.size());
        Print(Blanks.substr(0, part));
        left -= part;
    }
}

void PrinterStream::EndLine() {
    Send(CrLf);
}

void PrinterStream::FormFeed() {
    Send(glu::FormFeed);
}

// The stream's own line ends and form feeds, which no text printed holds.
void PrinterStream::Send(std::string_view bytes) {
    position_ = 1;
    if (!ReadyToWrite()) return;
    pending_ += bytes;
    FlushWhenFull();
}

bool PrinterStream::ReadyToWrite() {
    if (state_ == JobState::Idle) OpenJob();
    return state_ == JobState::Open;
}

void PrinterStream::FlushWhenFull() {
    if (pending_.size() >= FlushThreshold) Flush();
}

bool PrinterStream::EndJob() {
    if (state_ == JobState::Idle) return !Failed();
    Flush();
    CloseDestination();
    WaitForCommand();
    state_ = JobState::Idle;
    position_ = 1;
    return !Failed();
}

void PrinterStream::OpenJob() {
    failure_.clear();
    commandStoppedReading_ = false;
    state_ = JobState::Open;
    if (!piped_) {
        OpenFile();
    } else if (command_.find_first_not_of(' ') == std::string::npos) {
        // A bare "|" names no command; it is not a file called "|".
        Fail("no print command after \"|\"");
    } else {
        StartCommand();
    }
}

void PrinterStream::OpenFile() {
    // Opening a named pipe waits for its reader, for ever when none comes: it
    // is opened without waiting, and fails at once when nothing reads it.
    struct stat status {};
    const bool namedPipe = stat(destination_.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
    const int flags =
        O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | (namedPipe ? O_NONBLOCK : 0);
    descriptor_ = open(destination_.c_str(), flags, NewFileMode(destination_));
    if (descriptor_ < 0) {
        Fail(namedPipe && errno == ENXIO ? "nothing reads from the pipe" : SystemReason(errno));
        return;
    }
    if (namedPipe) fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) & ~O_NONBLOCK);
}

void PrinterStream::StartCommand() {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) < 0) {
        Fail(SystemReason(errno));
        return;
    }
    commandOutput_ = std::tmpfile();
    int output = commandOutput_ ? fileno(commandOutput_) : open("/dev/null", O_WRONLY | O_CLOEXEC);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // The command starts with the default action for SIGPIPE whatever the program does with it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    const char* arguments[] = {"sh", "-c", command_.c_str(), nullptr};
    int result = posix_spawn(&commandId_, "/bin/sh", &actions, &attributes,
                             const_cast<char* const*>(arguments), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (!commandOutput_ && output >= 0) close(output);
    close(ends[0]);
    if (result != 0) {
        commandId_ = -1;
        close(ends[1]);
        Fail(SystemReason(result));
        return;
    }
    descriptor_ = ends[1];
}

void PrinterStream::Flush() {
    if (state_ == JobState::Open && !pending_.empty()) WriteAll(pending_);
    pending_.clear();
}

void PrinterStream::WriteAll(std::string_view bytes) {
    PipeSignalBlock block;
    while (!bytes.empty()) {
        ssize_t written = write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            if (error == EPIPE) block.NoteBrokenPipe();
            if (error == EPIPE && piped_) {
                commandStoppedReading_ = true;
                Fail("print command stopped reading before the end of the output");
            } else {
                Fail(SystemReason(error));
            }
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void PrinterStream::CloseDestination() {
    if (descriptor_ < 0) return;
    int result = close(descriptor_);
    descriptor_ = -1;
    if (result < 0 && errno != EINTR && state_ == JobState::Open) Fail(SystemReason(errno));
}

void PrinterStream::WaitForCommand() {
    if (commandId_ > 0) {
        int status = 0;
        pid_t waited;
        do {
            waited = waitpid(commandId_, &status, 0);
        } while (waited < 0 && errno == EINTR);
        commandId_ = -1;
        // The command's own word on its failure says more than a broken pipe.
        if (waited > 0 && !CommandSucceeded(status) &&
            (state_ == JobState::Open || commandStoppedReading_)) {
            Fail(CommandFailure(status, commandOutput_));
        }
    }
    if (commandOutput_) std::fclose(commandOutput_);
    commandOutput_ = nullptr;
}

void PrinterStream::Fail(const std::string& reason) {
    failure_ = "Printer \"" + destination_ + "\": " + reason;
    state_ = JobState::Failed;
    pending_.clear();
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

}  // namespace glu
