// Splitting of table cells, above all the brace form "{a,b,c}" in which tool tables write lists and points.
#pragma once

#include <string>
#include <vector>

class StringHelper {
public:
    // Appends every piece between delimiters, empty ones included ("a,,b" gives "a", "", "b"); the list is
    // not cleared. An empty delimiter is logged and the whole text becomes one piece.
    static void split(const std::string& text, const std::string& delimiter, std::vector<std::string>& out);
    // Appends the comma-separated pieces between the first "{" and the first "}"; blanks stay in the pieces.
    // False, with the list untouched, when there is no such pair, nothing between them, or a nested brace.
    static bool splitWithForm(const std::string& text, std::vector<std::string>& out);
};
