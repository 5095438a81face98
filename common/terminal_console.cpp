#include "common/terminal_console.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS
#include <curses.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <string>

#include "common/terminal_keys.h"

namespace glu {
namespace {

// The signal that asked the run to stop, 0 while none has: a signal handler
// can reach nothing but a flag of the process.
volatile std::sig_atomic_t stopSignal = 0;

void NoteStopSignal(int signal) {
    stopSignal = signal;
}

constexpr std::array<int, 4> StopSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int EndOfInputStatus = 1;
// Esc alone must act at once; a longer delay only helps over slow links.
constexpr int EscapeDelayMilliseconds = 25;
constexpr char SizeMessage[] = "This program needs a terminal of 80 columns by 25 rows.";

// A run stopped by a signal ends, as the shell has it, with 128 plus its number.
void ThrowIfStopped() {
    if (stopSignal != 0) throw RunEnded(128 + stopSignal);
}

// Blocks the stop signals and SIGWINCH for its lifetime. The wait for input
// lets them in atomically, so none slips in between the check of the flag and
// the wait and leaves the program asleep.
class SignalBlock {
  public:
    SignalBlock() {
        sigset_t blocked;
        sigemptyset(&blocked);
        for (int signal : StopSignals) sigaddset(&blocked, signal);
        sigaddset(&blocked, SIGWINCH);
        sigprocmask(SIG_BLOCK, &blocked, &previous_);
    }
    ~SignalBlock() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

    const sigset_t& Previous() const { return previous_; }

  private:
    sigset_t previous_;
};

enum class InputState { Ready, Timeout, Interrupted, Gone };

InputState AwaitInput(bool block, const sigset_t& openMask) {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    const timespec noWait{0, 0};
    int ready = ppoll(&input, 1, block ? nullptr : &noWait, &openMask);
    if (ready < 0) return errno == EINTR ? InputState::Interrupted : InputState::Gone;
    if (ready == 0) return InputState::Timeout;
    return (input.revents & POLLNVAL) ? InputState::Gone : InputState::Ready;
}

// An input that is ready to read with nothing in it has ended, as a terminal
// that has hung up is.
bool InputHasEnded(const sigset_t& openMask) {
    int waiting = 0;
    if (ioctl(STDIN_FILENO, FIONREAD, &waiting) == 0 && waiting > 0) return false;
    const InputState state = AwaitInput(false, openMask);
    return state == InputState::Ready || state == InputState::Gone;
}

// BIOS colour numbers hold blue in bit 0 and red in bit 2; curses the reverse.
short CursesColor(int biosColor) {
    int low = ((biosColor & 1) << 2) | (biosColor & 2) | ((biosColor & 4) >> 2);
    return static_cast<short>(low | (biosColor & 8));
}

// A character of the screen as the terminal shows it (the screen holds no
// control characters). Characters the terminal's character set lacks and
// characters that do not take exactly one column show as '?', so every row
// keeps its columns.
wchar_t ShownCharacter(char32_t character) {
    if (character < 127) return static_cast<wchar_t>(character);
    const auto wide = static_cast<wchar_t>(character);
    char bytes[MB_LEN_MAX];
    std::mbstate_t state{};
    bool representable = std::wcrtomb(bytes, wide, &state) != static_cast<std::size_t>(-1);
    return representable && wcwidth(wide) == 1 ? wide : L'?';
}

// Asked before newterm, which leaks what it has set up when the type is unknown.
void RequireKnownTerminal() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) {
        const char* type = std::getenv("TERM");
        throw std::runtime_error(std::string("cannot use the terminal type \"") +
                                 (type ? type : "") + "\"");
    }
    del_curterm(cur_term);
}

bool IsStringCapability(const char* capability) {
    return capability != nullptr && capability != reinterpret_cast<const char*>(-1);
}

void WriteCapability(const char* capability) {
    tputs(capability, 1, [](int c) { return std::putchar(c); });
    std::fflush(stdout);
}

}  // namespace

class TerminalConsole::Terminal {
  public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool HasColors() const { return hasColors_; }
    Key ReadKey(KeyWait wait, const ScreenBuffer& buffer);
    // Brings the terminal up to date with the screen.
    void Show(const ScreenBuffer& buffer);

  private:
    struct CursorState {
        int row = 0;
        int column = 0;
        bool visible = false;
        bool block = false;
    };

    void KeepLastScreen();
    void TeachKeySequences();
    void InstallSignalHandlers();
    void RestoreSignalHandlers();

    static bool TooSmall() { return LINES < ScreenRows || COLS < ScreenColumns; }
    void ShowSizeMessage();
    bool ShowChangedCells(const ScreenBuffer& buffer);
    void PutCell(int row, int column, const Cell& cell);
    attr_t Attributes(const Cell& cell) const;
    short ColorPair(const Cell& cell);
    void ShowCursor(const CursorState& cursor);
    void ForgetShownScreen();
    // A byte of a character or a KEY_ code, as curses reads them.
    Key Accept(int input);

    SCREEN* screen_ = nullptr;
    TerminalCharacterDecoder characters_;
    bool hasColors_ = false;
    bool colorsOf16_ = false;
    std::array<short, 16 * 8> colorPairs_{};
    short nextColorPair_ = 1;
    std::array<wchar_t, 256> shownLatin1_{};  // the characters of the records, worked out once
    const char* setCursorStyle_ = nullptr;
    const char* resetCursorStyle_ = nullptr;
    bool cursorStyleSet_ = false;

    std::array<Cell, ScreenRows * ScreenColumns> shownCells_{};
    bool screenShown_ = false;
    bool sizeMessageShown_ = false;
    CursorState shownCursor_;
    bool cursorShown_ = false;

    std::array<struct sigaction, StopSignals.size()> previousStopActions_{};
    struct sigaction previousPipeAction_ {};
};

TerminalConsole::Terminal::Terminal() {
    // Curses takes the character set from the locale; only the character type
    // is wanted, so numbers keep their C form everywhere.
    std::setlocale(LC_CTYPE, "");
    for (char32_t code = 0; code < shownLatin1_.size(); ++code) {
        shownLatin1_[code] = ShownCharacter(code);
    }
    for (std::size_t i = 0; i < StopSignals.size(); ++i) {
        sigaction(StopSignals[i], nullptr, &previousStopActions_[i]);
    }
    sigaction(SIGPIPE, nullptr, &previousPipeAction_);

    RequireKnownTerminal();
    screen_ = newterm(nullptr, stdout, stdin);
    if (screen_ == nullptr) throw std::runtime_error("cannot set up the terminal");
    KeepLastScreen();
    cbreak();
    noecho();
    nonl();
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    nodelay(stdscr, TRUE);
    // After newterm: it reads ESCDELAY from the environment over what was set before.
    set_escdelay(EscapeDelayMilliseconds);
    TeachKeySequences();

    hasColors_ = has_colors();
    if (hasColors_) {
        start_color();
        // Beyond the 80x25 screen the terminal keeps its own colours; and
        // without this, endwin clears the bottom row, the message line.
        use_default_colors();
        colorsOf16_ = COLORS >= 16;
    }
    const char* setStyle = tigetstr("Ss");
    const char* resetStyle = tigetstr("Se");
    if (IsStringCapability(setStyle)) setCursorStyle_ = setStyle;
    if (IsStringCapability(resetStyle)) resetCursorStyle_ = resetStyle;

    // After newterm: it installs SIGINT and SIGTERM handlers that leave at once.
    InstallSignalHandlers();
}

TerminalConsole::Terminal::~Terminal() {
    endwin();
    if (cursorStyleSet_) {
        WriteCapability(resetCursorStyle_ ? resetCursorStyle_ : tiparm(setCursorStyle_, 0));
    }
    // endwin leaves the cursor on the bottom row: where that is the message
    // line, the shell's prompt goes below it instead of over it.
    if (LINES <= ScreenRows) {
        std::fputs("\n", stdout);
        std::fflush(stdout);
    }
    delscreen(screen_);
    RestoreSignalHandlers();
}

// Curses would show the program on the terminal's alternate screen, which
// endwin takes away with the program's last screen. Leaving it at once and
// never entering it again keeps the program on the normal screen.
void TerminalConsole::Terminal::KeepLastScreen() {
    char* enter = tigetstr("smcup");
    char* leave = tigetstr("rmcup");
    if (!IsStringCapability(enter) || !IsStringCapability(leave)) return;
    // newterm has entered it through curses' own output buffer, which only a
    // refresh sends; the capability goes out through stdout.
    wrefresh(stdscr);
    WriteCapability(leave);
    // Curses sends the strings it holds: emptied, they send nothing.
    enter[0] = '\0';
    leave[0] = '\0';
    // The normal screen still holds what was there before the program.
    clearok(curscr, TRUE);
}

// Sequences the terminal description does not know would arrive as Esc and
// letters: Esc alone cancels a screen. Those it knows under a name of its own
// only (the Linux console's kcbt2 for Shift+Tab) are taught as the key.
void TerminalConsole::Terminal::TeachKeySequences() {
    for (const KeySequence& sequence : TerminalKeySequences()) {
        int known = key_defined(sequence.sequence.c_str());
        if (known == 0 || known > KEY_MAX)
            define_key(sequence.sequence.c_str(), sequence.cursesKey);
    }
}

void TerminalConsole::Terminal::InstallSignalHandlers() {
    stopSignal = 0;
    struct sigaction stop {};
    stop.sa_handler = NoteStopSignal;
    sigemptyset(&stop.sa_mask);
    for (std::size_t i = 0; i < StopSignals.size(); ++i) {
        // A signal ignored by whoever started the program (nohup) stays ignored.
        if (previousStopActions_[i].sa_handler != SIG_IGN)
            sigaction(StopSignals[i], &stop, nullptr);
    }
    // A print command that has exited must not end the program: writing to it
    // fails with EPIPE instead.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, nullptr);
}

void TerminalConsole::Terminal::RestoreSignalHandlers() {
    for (std::size_t i = 0; i < StopSignals.size(); ++i) {
        sigaction(StopSignals[i], &previousStopActions_[i], nullptr);
    }
    sigaction(SIGPIPE, &previousPipeAction_, nullptr);
}

Key TerminalConsole::Terminal::ReadKey(KeyWait wait, const ScreenBuffer& buffer) {
    bool inputWaiting = false;
    bool inputEnded = false;
    while (!inputEnded) {
        SignalBlock signalBlock;
        ThrowIfStopped();
        Show(buffer);
        errno = 0;
        int got = wgetch(stdscr);
        if (got != ERR) {
            inputWaiting = false;
            Key key = Accept(got);
            if (!key.empty()) return key;
        } else if (errno == EINTR) {
            continue;
        } else if (inputWaiting) {
            // Input was there, yet curses read none of it: the terminal has
            // hung up (EIO) or the input has ended, unless more input has
            // come meanwhile.
            inputWaiting = false;
            inputEnded = InputHasEnded(signalBlock.Previous());
        } else {
            switch (AwaitInput(wait == KeyWait::Wait || TooSmall(), signalBlock.Previous())) {
                case InputState::Ready:
                    inputWaiting = true;
                    break;
                case InputState::Timeout:
                    return {};
                case InputState::Interrupted:
                    break;
                case InputState::Gone:
                    inputEnded = true;
                    break;
            }
        }
    }
    // Out of the signal block, the SIGHUP that comes with a hang-up is in and
    // names the end.
    ThrowIfStopped();
    throw RunEnded(EndOfInputStatus);
}

Key TerminalConsole::Terminal::Accept(int input) {
    if (input >= KEY_MIN) {
        characters_.Drop();
        if (input == KEY_RESIZE) {
            ForgetShownScreen();
            return {};
        }
        return TooSmall() ? Key{} : MapTerminalKey(input);
    }
    std::optional<char32_t> character = characters_.Take(static_cast<unsigned char>(input));
    if (!character || TooSmall()) return {};
    return MapTerminalCharacter(*character);
}

void TerminalConsole::Terminal::ForgetShownScreen() {
    screenShown_ = false;
    sizeMessageShown_ = false;
    cursorShown_ = false;
    werase(stdscr);
    // The terminal may have rewrapped what it showed: draw it all anew.
    clearok(stdscr, TRUE);
}

void TerminalConsole::Terminal::Show(const ScreenBuffer& buffer) {
    if (TooSmall()) {
        ShowSizeMessage();
        return;
    }
    if (sizeMessageShown_) ForgetShownScreen();
    bool cellsChanged = ShowChangedCells(buffer);
    CursorState cursor{buffer.CursorRow(), std::min(buffer.CursorColumn(), ScreenColumns),
                       buffer.CursorVisible(), buffer.CursorFirstLine() == 0};
    bool cursorMoved =
        !cursorShown_ || cursor.row != shownCursor_.row || cursor.column != shownCursor_.column;
    bool cursorReshaped = !cursorShown_ || cursor.visible != shownCursor_.visible ||
                          cursor.block != shownCursor_.block;
    if (cellsChanged || cursorMoved) {
        wmove(stdscr, cursor.row - 1, cursor.column - 1);
        wrefresh(stdscr);
    }
    if (cursorReshaped) ShowCursor(cursor);
    // Remembered after every key, not only when its shape changes: a move back
    // to where the cursor stood at the last change of shape is a move too.
    shownCursor_ = cursor;
    cursorShown_ = true;
}

void TerminalConsole::Terminal::ShowSizeMessage() {
    if (sizeMessageShown_) return;
    werase(stdscr);
    // The message wraps on a narrow terminal; what does not fit is cut.
    mvwaddstr(stdscr, 0, 0, SizeMessage);
    curs_set(0);
    wrefresh(stdscr);
    sizeMessageShown_ = true;
    screenShown_ = false;
    cursorShown_ = false;
}

bool TerminalConsole::Terminal::ShowChangedCells(const ScreenBuffer& buffer) {
    bool changed = false;
    for (int row = 1; row <= ScreenRows; ++row) {
        for (int column = 1; column <= ScreenColumns; ++column) {
            const Cell& cell = buffer.At(row, column);
            Cell& shown = shownCells_[(row - 1) * ScreenColumns + (column - 1)];
            if (screenShown_ && shown == cell) continue;
            PutCell(row, column, cell);
            shown = cell;
            changed = true;
        }
    }
    screenShown_ = true;
    return changed;
}

void TerminalConsole::Terminal::PutCell(int row, int column, const Cell& cell) {
    const char32_t c = cell.character;
    wchar_t text[] = {c < shownLatin1_.size() ? shownLatin1_[c] : ShownCharacter(c), L'\0'};
    cchar_t shown;
    setcchar(&shown, text, Attributes(cell), ColorPair(cell), nullptr);
    // Adding a character in the lower-right corner would scroll the screen;
    // inserting it there does not.
    if (row == LINES && column == COLS) {
        mvwins_wch(stdscr, row - 1, column - 1, &shown);
    } else {
        mvwadd_wch(stdscr, row - 1, column - 1, &shown);
    }
}

attr_t TerminalConsole::Terminal::Attributes(const Cell& cell) const {
    bool bright = cell.foreground >= 8;
    if (!hasColors_) {
        // Without colours the message line's black on white becomes reverse video.
        return (cell.background != BackgroundColor ? A_REVERSE : A_NORMAL) |
               (bright ? A_BOLD : A_NORMAL);
    }
    return bright && !colorsOf16_ ? A_BOLD : A_NORMAL;
}

// Colour pairs are made as the screen first uses them: terminals with eight
// colours may offer fewer pairs than there are colour combinations.
short TerminalConsole::Terminal::ColorPair(const Cell& cell) {
    if (!hasColors_) return 0;
    int foreground = colorsOf16_ ? cell.foreground : cell.foreground & 7;
    std::size_t index = static_cast<std::size_t>(foreground * 8 + cell.background);
    if (colorPairs_[index] == 0 && nextColorPair_ < COLOR_PAIRS) {
        init_pair(nextColorPair_, CursesColor(foreground), CursesColor(cell.background));
        colorPairs_[index] = nextColorPair_++;
    }
    return colorPairs_[index];
}

// Overtype shows an underline, insert a block: through the terminal's cursor
// style where it has one, else through curses' normal and very visible cursor.
void TerminalConsole::Terminal::ShowCursor(const CursorState& cursor) {
    constexpr int BlinkingBlock = 1;
    constexpr int BlinkingUnderline = 3;
    if (!cursor.visible) {
        curs_set(0);
    } else if (setCursorStyle_ != nullptr) {
        curs_set(1);
        WriteCapability(tiparm(setCursorStyle_, cursor.block ? BlinkingBlock : BlinkingUnderline));
        cursorStyleSet_ = true;
    } else {
        curs_set(cursor.block ? 2 : 1);
    }
}

TerminalConsole::TerminalConsole() : terminal_(std::make_unique<Terminal>()) {
    videoMode_ = terminal_->HasColors() ? 3 : 7;
}

TerminalConsole::~TerminalConsole() {
    Close();
}

void TerminalConsole::Close() {
    if (!terminal_) return;
    // What the program wrote after its last key is its last screen.
    terminal_->Show(buffer_);
    terminal_.reset();
}

Key TerminalConsole::ReadKey(KeyWait wait) {
    if (!terminal_) throw RunEnded(EndOfInputStatus);
    return terminal_->ReadKey(wait, buffer_);
}

}  // namespace glu
