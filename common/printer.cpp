#include "common/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <exception>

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

// How long an ended print command is given to go after SIGTERM before SIGKILL.
constexpr int CommandEndSlices = 50;
// A command ends soon after its input does: only one that takes longer is
// waited for with the stop check, so keys typed meanwhile stay for the program.
constexpr int CommandGraceSlices = 25;

// A destination row keeps this much of a long destination beside its reason;
// a reason too long for that goes on rows of its own, at most this many.
constexpr std::size_t ShortestDestination = 20;
constexpr std::size_t MaxReasonLines = 2;
constexpr std::string_view Ellipsis = "...";

constexpr const char* StoppedWriting = "printing stopped while the printer took no more";
constexpr const char* StoppedWaiting = "printing stopped before the print command ended";
constexpr const char* RunEndedWhilePrinting = "the program ended before the job did";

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

void SleepOneSlice() {
    timespec slice{0, WaitSliceMilliseconds * 1'000'000L};
    nanosleep(&slice, nullptr);
}

// The text whole when it fits the width, else its end after "...".
std::string EndOf(std::string_view text, std::size_t width) {
    if (text.size() <= width) return std::string(text);
    if (width <= Ellipsis.size()) return std::string(Ellipsis.substr(0, width));
    return std::string(Ellipsis) +
           std::string(text.substr(text.size() - (width - Ellipsis.size())));
}

// The text whole when it fits the width, else its start before "...".
std::string StartOf(std::string_view text, std::size_t width) {
    if (text.size() <= width) return std::string(text);
    if (width <= Ellipsis.size()) return std::string(Ellipsis.substr(0, width));
    return std::string(text.substr(0, width - Ellipsis.size())) + std::string(Ellipsis);
}

// The text in rows of the width, broken after a blank where there is one; what
// does not fit the last row is cut after "...".
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width,
                                      std::size_t maxLines) {
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() + 1 < maxLines && text.size() > width) {
        std::size_t cut = text.rfind(' ', width);
        if (cut == std::string_view::npos || cut == 0) cut = width;
        lines.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        if (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (!text.empty()) lines.push_back(StartOf(text, width));
    return lines;
}

}  // namespace

PrinterStream::PrinterStream(const Environment& environment, std::string defaultPath)
    : charset_(PrinterCharset(environment)) {
    std::string setting = environment.Value("GLUPRN");
    if (setting.empty()) {
        destination_ = std::move(defaultPath);
        dataDirectoryFile_ = true;
    } else {
        destination_ = setting;
        piped_ = setting.front() == '|';
        if (piped_) command_ = setting.substr(1);
    }
}

PrinterStream::~PrinterStream() {
    if (std::uncaught_exceptions() > 0) {
        // The run is unwinding (a signal, the end of input): nothing may be
        // asked of it any more, and a job it left is not to be printed half.
        stopWanted_ = nullptr;
        if (state_ != JobState::Idle) Abandon(RunEndedWhilePrinting);
    }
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
    ColumnMove move = MoveToColumn(position_, column);
    if (move.newLine) EndLine();
    if (move.blanks <= 0) return;
    // Blanks are printed as they are, with no look for what a text may hold.
    position_ += move.blanks;
    if (!ReadyToWrite()) return;
    pending_.append(static_cast<std::size_t>(move.blanks), ' ');
    FlushWhenFull();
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
    // is opened without waiting, and fails at once when nothing reads it. The
    // printer file of the data directory, which others may write to, is
    // never opened through a link and must be a regular file; a destination
    // the user gives in GLUPRN is opened as a shell's ">>" would open it.
    const int flags = O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
                      (dataDirectoryFile_ ? O_NOFOLLOW : 0);
    descriptor_ = open(destination_.c_str(), flags, NewFileMode(destination_));
    if (descriptor_ < 0) {
        const int error = errno;
        struct stat status {};
        const bool named = lstat(destination_.c_str(), &status) == 0;
        if (error == ELOOP && named && S_ISLNK(status.st_mode)) {
            Fail("a symbolic link, never followed in the data directory");
        } else if (error == ENXIO && named && S_ISFIFO(status.st_mode) && !dataDirectoryFile_) {
            Fail("nothing reads from the pipe");
        } else {
            Fail(SystemReason(error));
        }
        return;
    }
    struct stat status {};
    if (dataDirectoryFile_ && (fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode))) {
        Fail("not a regular file");
        return;
    }
    // A hard link to a file outside would be written as surely as a symbolic one.
    if (dataDirectoryFile_ && status.st_nlink > 1) {
        Fail("a file with another name, never written in the data directory");
        return;
    }
    // Writes never block: a device or pipe that takes no more is waited for in AwaitRoom.
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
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
    // A program that can give a job up puts the command in a group of its
    // own, so that ending the group ends all the command started. One that
    // cannot leaves it in its own group, where Ctrl+C at the terminal ends
    // the command with the program, as it ends a shell's pipeline.
    commandGrouped_ = static_cast<bool>(stopWanted_);
    short spawnFlags = POSIX_SPAWN_SETSIGDEF;
    if (commandGrouped_) {
        posix_spawnattr_setpgroup(&attributes, 0);
        spawnFlags |= POSIX_SPAWN_SETPGROUP;
    }
    posix_spawnattr_setflags(&attributes, spawnFlags);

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
    fcntl(descriptor_, F_SETFL, fcntl(descriptor_, F_GETFL) | O_NONBLOCK);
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
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                if (!AwaitRoom()) return;
                continue;
            }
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

// Waits until the destination takes more; false when the stop check gave
// the job up meanwhile.
bool PrinterStream::AwaitRoom() {
    pollfd destination{descriptor_, POLLOUT, 0};
    while (true) {
        const int ready = poll(&destination, 1, stopWanted_ ? WaitSliceMilliseconds : -1);
        // A failed wait or an error on the destination: the next write names it.
        if (ready > 0 || (ready < 0 && errno != EINTR)) return true;
        if (StopWanted(StoppedWriting)) return false;
    }
}

// Asks the stop check; a job given up is abandoned with the reason. One that
// the check ends by an exception (a signal, the end of input) is abandoned too.
bool PrinterStream::StopWanted(const char* reason) {
    if (!stopWanted_) return false;
    bool stop = false;
    try {
        stop = stopWanted_();
    } catch (...) {
        Abandon(RunEndedWhilePrinting);
        throw;
    }
    if (stop) Abandon(reason);
    return stop;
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
        for (int slice = 0;; ++slice) {
            waited = waitpid(commandId_, &status, stopWanted_ ? WNOHANG : 0);
            if (waited < 0 && errno == EINTR) continue;
            if (waited != 0) break;
            SleepOneSlice();
            // Given up, the command has been ended and its output closed.
            if (slice >= CommandGraceSlices && StopWanted(StoppedWaiting)) return;
        }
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
    failureReason_ = reason;
    failure_ = "Printer \"" + destination_ + "\": " + reason;
    state_ = JobState::Failed;
    pending_.clear();
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
}

// Gives the job up at once: the output not taken is dropped, and a print
// command is ended before the closed pipe could tell it the job is whole.
void PrinterStream::Abandon(const std::string& reason) {
    EndCommand();
    Fail(reason);
}

void PrinterStream::EndCommand() {
    if (commandId_ > 0) {
        const pid_t ended = commandGrouped_ ? -commandId_ : commandId_;
        kill(ended, SIGTERM);
        int status = 0;
        pid_t waited = 0;
        for (int slice = 0; slice < CommandEndSlices && waited == 0; ++slice) {
            waited = waitpid(commandId_, &status, WNOHANG);
            if (waited == 0) SleepOneSlice();
        }
        if (waited == 0) {
            kill(ended, SIGKILL);
            while (waitpid(commandId_, &status, 0) < 0 && errno == EINTR) {
            }
        }
        commandId_ = -1;
    }
    if (commandOutput_) std::fclose(commandOutput_);
    commandOutput_ = nullptr;
}

std::vector<std::string> PrinterStream::FailureLines(std::size_t width) const {
    if (failure_.size() <= width) return {failure_};
    const std::string opening = "Printer \"";
    const std::string closing = "\": ";
    const std::size_t frame = opening.size() + closing.size();
    if (frame + failureReason_.size() + ShortestDestination <= width) {
        const std::size_t room = width - frame - failureReason_.size();
        return {opening + EndOf(destination_, room) + closing + failureReason_};
    }
    const std::size_t room = width > frame ? width - frame + 1 : 0;
    std::vector<std::string> lines{opening + EndOf(destination_, room) + "\":"};
    for (std::string& line : WrappedLines(failureReason_, width, MaxReasonLines)) {
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace glu
