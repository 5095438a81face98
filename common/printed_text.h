// Text as it leaves the programs on paper: the printer stream and the summary
// page. Columns are placed in characters before the text is encoded, so a
// report keeps its columns whatever the names hold.
//
// A NUL (what a damaged file holds) prints as a blank, any other control
// character as "?", never as the byte that would steer the printer. The rest
// goes out in UTF-8, or, with GLUCHARSET=latin1, as the stored Latin-1 bytes
// for a printer that wants one byte a character (a character beyond Latin-1,
// from a file, then prints as "?").
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/platform.h"

namespace glu {

enum class OutputCharset { Utf8, Latin1 };

inline constexpr std::string_view CharsetSetting = "GLUCHARSET";

// The character set a GLUCHARSET value names: UTF-8 when it is empty or
// "utf-8", Latin-1 for "latin1", in any case; none for any other value.
std::optional<OutputCharset> CharsetNamed(std::string_view setting);

// The message that refuses a GLUCHARSET value naming no character set.
std::string UnknownCharsetMessage(std::string_view setting);

// The character set of the environment's GLUCHARSET. Throws FatalError with
// UnknownCharsetMessage for a value that names none.
OutputCharset PrinterCharset(const Environment& environment);

// The check a program that prints makes before it shows anything: throws
// FatalError as PrinterCharset does.
void RequireKnownCharset(const Environment& environment);

// Appends the printed form of Latin-1 bytes (the text of the records) or of
// decoded text.
void AppendPrintedText(std::string& bytes, std::string_view latin1, OutputCharset charset);
void AppendPrintedText(std::string& bytes, std::u32string_view text, OutputCharset charset);

}  // namespace glu
