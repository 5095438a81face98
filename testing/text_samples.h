// Texts as people write them in a code list, each through the programs' one
// rule for text: what a screen shows, what the printer is sent (UTF-8, and the
// single bytes of GLUCHARSET=latin1) and what an export's CSV holds. The text
// is an entry's description, positions 6 on of its line; the screen and the
// CSV are given in UTF-8, the printer as its bytes.
#pragma once

#include <string>
#include <vector>

namespace glu::testing {

struct TextSample {
    const char* what;
    std::string written;  // the bytes of the line after "01   "
    std::string shown;
    std::string printed;
    std::string printedLatin1;
    std::string csv;
};

inline const std::vector<TextSample>& CodeDescriptionSamples() {
    using namespace std::string_literals;
    static const std::vector<TextSample> samples = {
        {"ASCII", "meal as planned", "meal as planned", "meal as planned", "meal as planned",
         "meal as planned"},
        {"Latin-1 bytes",
         "Fr\xfchst\xfc"
         "ck",
         "Frühstück",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck",
         "Fr\xfchst\xfc"
         "ck",
         "Frühstück"},
        {"valid UTF-8",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck",
         "Frühstück",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck",
         "Fr\xfchst\xfc"
         "ck",
         "Frühstück"},
        {"UTF-8 beyond Latin-1", "2 \xe2\x82\xac Kaffee", "2 € Kaffee", "2 \xe2\x82\xac Kaffee",
         "2 ? Kaffee", "2 € Kaffee"},
        // One byte that is no UTF-8 makes the line Latin-1, its UTF-8 pair too.
        {"invalid UTF-8", "\xc3\xa9t\xe9", "Ã©té", "\xc3\x83\xc2\xa9t\xc3\xa9", "\xc3\xa9t\xe9",
         "Ã©té"},
        // Twenty characters of 22 bytes: the cut counts characters.
        {"a character cut at the width",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck wie geplant",
         "Frühstück wie geplan",
         "Fr\xc3\xbchst\xc3\xbc"
         "ck wie geplan",
         "Fr\xfchst\xfc"
         "ck wie geplan",
         "Frühstück wie geplan"},
        {"control characters", "bell\a NUL\0 DEL\x7f"s, "bell? NUL? DEL?", "bell? NUL  DEL?",
         "bell? NUL  DEL?", "bell NUL DEL"},
    };
    return samples;
}

}  // namespace glu::testing
