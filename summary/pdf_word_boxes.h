// The words of a PDF as pdftotext -bbox places them, for tests that look
// at a page as its reader does: no word over another, none past the margins.
#pragma once

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

namespace glu::summary::pdf_words {

struct WordBox {
    int page = 0;
    std::string text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

// The words of every page, each with its page counted from 1.
inline std::vector<WordBox> WordBoxes(const std::string& bboxHtml) {
    static const std::regex word(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<WordBox> boxes;
    int page = 0;
    for (auto match = std::sregex_iterator(bboxHtml.begin(), bboxHtml.end(), word);
         match != std::sregex_iterator(); ++match) {
        if (!(*match)[1].matched) {
            ++page;
            continue;
        }
        boxes.push_back({page, (*match)[5], std::stod((*match)[1]), std::stod((*match)[2]),
                         std::stod((*match)[3]), std::stod((*match)[4])});
    }
    return boxes;
}

// Boxes of neighbouring lines may touch by the fonts' ascent and descent;
// more than this is one word written over another.
inline constexpr double OverlapTolerance = 1.0;
// A printer cannot print at the paper's very edge.
inline constexpr double LeastMargin = 24;

inline bool Overlap(const WordBox& one, const WordBox& other) {
    if (one.page != other.page) return false;
    const double across = std::min(one.xMax, other.xMax) - std::max(one.xMin, other.xMin);
    const double down = std::min(one.yMax, other.yMax) - std::max(one.yMin, other.yMin);
    return across > OverlapTolerance && down > OverlapTolerance;
}

// Every two words of a page that overlap, each as "text at x,y and text at x,y".
inline std::vector<std::string> OverlappingWords(const std::vector<WordBox>& words) {
    std::vector<std::string> found;
    for (std::size_t one = 0; one < words.size(); ++one) {
        for (std::size_t other = one + 1; other < words.size(); ++other) {
            if (!Overlap(words[one], words[other])) continue;
            found.push_back("\"" + words[one].text + "\" at " + std::to_string(words[one].xMin) +
                            "," + std::to_string(words[one].yMin) + " and \"" + words[other].text +
                            "\" at " + std::to_string(words[other].xMin) + "," +
                            std::to_string(words[other].yMin));
        }
    }
    return found;
}

}  // namespace glu::summary::pdf_words
