/*
 * Cuts text at a delimiter into pieces added to the caller's list. The brace form makes its checks
 * first and only then hands the inner text to the general splitter, so a refused cell leaves the
 * list as it was.
 */
#include "util/StringHelper.h"

#include "engine/base/Log.h"

void StringHelper::split(const std::string& text, const std::string& delimiter,
                         std::vector<std::string>& out) {
    if (delimiter.empty()) {
        // Would never advance past the first piece.
        engine::log("StringHelper::split: empty delimiter, \"%s\" kept whole", text.c_str());
        out.push_back(text);
        return;
    }
    size_t start = 0;
    while (true) {
        const size_t p = text.find(delimiter, start);
        if (p == std::string::npos) {
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, p - start));
        start = p + delimiter.size();
    }
}

bool StringHelper::splitWithForm(const std::string& text, std::vector<std::string>& out) {
    if (text.empty())
        return false;
    const size_t l = text.find('{');
    const size_t r = text.find('}');
    if (l == std::string::npos || r == std::string::npos || r < l)
        return false;
    const std::string inner = text.substr(l + 1, r - l - 1);
    // With "{{1,2},{3,4}}" the first closing brace cuts the inner text to "{1,2", whose leftover
    // brace fails here.
    if (inner.empty() || inner.find_first_of("{}") != std::string::npos)
        return false;
    split(inner, ",", out);
    return true;
}
