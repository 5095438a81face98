// The printer: a character stream with CR LF line ends and form feeds between
// pages. GLUPRN says where it goes: unset or empty, appended to the program's
// default file in the data directory; "|command", piped to that command run by
// /bin/sh; anything else, a file or device path appended to.
//
// The printer file of the data directory is never written through a symbolic
// link and must be a regular file; a file or device that GLUPRN names is
// opened as the shell's ">>" opens it. A print command is the shell's to run,
// with the user's rights: whoever sets GLUPRN chooses what runs.
//
// Each report or log sheet is one print job: the destination is opened when
// the job's first byte is printed and closed by EndJob, so a command such as
// "|lp" gets one job per report. A print command's output never reaches the
// terminal; it is kept to word the message when the command fails. A
// destination that cannot be opened or written fails the job with a message
// naming it and the reason; the rest of that job's output is dropped and the
// program goes on.
//
// Text is printed by the rule of printed_text.h: placed in characters, then
// sent in the character set GLUCHARSET names (UTF-8 unless it says latin1).
//
// A command that stops reading would raise SIGPIPE; the stream holds SIGPIPE
// blocked while it writes and takes the signal back, so the program's own
// handling of signals is left as it was.
//
// A destination that takes no more (a command that does not read) and a
// command that does not end hold the job; a program that reads the keyboard
// meanwhile gives a stop check, asked every WaitSliceMilliseconds, which can
// give the job up. A job given up, or left open by a run that ends by an
// exception, is abandoned: the output not taken is dropped and the print
// command is ended; with a stop check it runs in a process group of its own
// and is ended with all it started. Without one it stays in the program's
// group, so that Ctrl+C at the terminal ends it with the program.
#pragma once

#include <sys/types.h>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform.h"
#include "common/printed_text.h"

namespace glu {

inline constexpr int WaitSliceMilliseconds = 20;

class PrinterStream {
  public:
    // defaultPath: the file used when GLUPRN is unset or empty, for example
    // DataPath + "GLU-RPT.PRN". Throws FatalError when GLUCHARSET names no
    // character set.
    PrinterStream(const Environment& environment, std::string defaultPath);
    ~PrinterStream();
    PrinterStream(const PrinterStream&) = delete;
    PrinterStream& operator=(const PrinterStream&) = delete;

    // True from the check gives the job up; it is asked only while the job
    // waits for its destination or its command.
    void SetStopCheck(std::function<bool()> stopWanted) { stopWanted_ = std::move(stopWanted); }

    // Latin-1 bytes, one a character (the text of the records), or decoded text.
    void Print(std::string_view text);
    void Print(std::u32string_view text);
    // Blanks up to the column; past it, the item starts at that column of the next line.
    void PrintAtColumn(int column, std::string_view text);
    void PrintAtColumn(int column, std::u32string_view text);
    void EndLine();
    // Starts a new page; the next character is in the page's first column.
    void FormFeed();

    // Ends the print job: the destination is closed and a print command waited
    // for. True when the job reached its destination whole (or printed nothing).
    bool EndJob();

    // The column the next character goes to, 1 being the first.
    int Position() const { return position_; }
    // The message of the current or last job's failure, for example
    // `Printer "/x/y.PRN": No such file or directory`; empty when it did not fail.
    const std::string& FailureMessage() const { return failure_; }
    bool Failed() const { return !failure_.empty(); }
    // The failure message for rows of `width` columns: one row when it fits;
    // else one row with the destination shortened to its end after "...";
    // else the destination so shortened on a row of its own and the reason
    // on the next two. The reason always shows.
    std::vector<std::string> FailureLines(std::size_t width) const;
    // The destination as the messages name it: the path, or GLUPRN's "|command".
    const std::string& Destination() const { return destination_; }

  private:
    enum class JobState { Idle, Open, Failed };

    void PrintBlanksToColumn(int column);
    // Opens the job on its first output; false when the job has failed.
    bool ReadyToWrite();
    void Send(std::string_view bytes);
    void FlushWhenFull();
    void OpenJob();
    void OpenFile();
    void StartCommand();
    void Flush();
    void WriteAll(std::string_view bytes);
    bool AwaitRoom();
    bool StopWanted(const char* reason);
    void CloseDestination();
    void WaitForCommand();
    void Fail(const std::string& reason);
    void Abandon(const std::string& reason);
    void EndCommand();

    OutputCharset charset_;
    std::function<bool()> stopWanted_;
    std::string destination_;
    bool piped_ = false;              // GLUPRN starts with "|"
    bool dataDirectoryFile_ = false;  // GLUPRN is unset or empty
    std::string command_;
    JobState state_ = JobState::Idle;
    int descriptor_ = -1;
    pid_t commandId_ = -1;
    bool commandGrouped_ = false;  // the command leads a process group of its own
    std::FILE* commandOutput_ = nullptr;
    bool commandStoppedReading_ = false;
    std::string pending_;
    int position_ = 1;
    std::string failure_;
    std::string failureReason_;
};

}  // namespace glu
