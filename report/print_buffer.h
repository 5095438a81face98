// The report's side of the printer stream: the printed text gathers here and
// goes to the stream in large blocks. A report is one print job, and every
// write to the stream's destination costs as much as thousands of printed
// characters, so a year's report would otherwise spend most of its time in
// writes of a line or a few kilobytes each.
#pragma once

#include <string>
#include <string_view>

#include "common/printer.h"

namespace glu {

class PrintBuffer {
  public:
    explicit PrintBuffer(PrinterStream& printer) : printer_(printer) {}

    void Print(std::string_view item);
    // Blanks up to the column; past it, the item starts at that column of the
    // next line, as the printer stream places it.
    void PrintAtColumn(int column, std::string_view item);
    void EndLine();
    // Starts a new page; the next character is in the page's first column.
    void FormFeed();
    // Hands what has gathered to the printer stream.
    void Flush();

  private:
    PrinterStream& printer_;
    std::string text_;
    int position_ = 1;  // the column the next character goes to
};

}  // namespace glu
