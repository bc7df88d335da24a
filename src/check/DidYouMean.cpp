#include "DidYouMean.h"

#include <algorithm>
#include <cctype>

namespace {

// A name more edits away than this is not suggested, however long: a slip is a letter or
// a few, and the bound keeps the comparison of long names linear in their length.
const std::size_t mostEditsSuggested = 5;
// The table cells one suggestion may work out, some tens of milliseconds: a script of many
// long ids that differ only late would otherwise cost the product of their counts times
// their lengths. Past it the nearest name found so far is given.
const std::size_t cellsPerSuggestion = std::size_t(1) << 21;

// Names are compared as lower case, letter by letter, without copies of long names.
char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string lowerCase(std::string text) {
    for (char& c : text) c = lower(c);
    return text;
}

bool sameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Slips come more often late in a word: of two equally near names, the one that starts
// like the word is more likely meant ("m#fft10" was "m#fft1" sooner than "m#fft0").
std::size_t commonPrefix(const std::string& a, const std::string& b) {
    std::size_t length = 0;
    while (length < a.size() && length < b.size() && lower(a[length]) == lower(b[length])) ++length;
    return length;
}

// editDistance within `limit`, adding the table cells it worked out to `cells`. A common
// start and end take no edits and are stepped over first: a slip in a long id then costs
// only the part around it.
std::size_t boundedDistance(const std::string& fullFrom, const std::string& fullTo, std::size_t limit,
                            std::size_t& cells) {
    std::size_t start = commonPrefix(fullFrom, fullTo);
    std::size_t end = 0;
    while (end < fullFrom.size() - start && end < fullTo.size() - start &&
           lower(fullFrom[fullFrom.size() - 1 - end]) == lower(fullTo[fullTo.size() - 1 - end])) {
        ++end;
    }
    // One letter is kept on each side of a swap that the trimming would cut in half.
    start = start > 0 ? start - 1 : 0;
    end = end > 0 ? end - 1 : 0;
    const std::string from = lowerCase(fullFrom.substr(start, fullFrom.size() - start - end));
    const std::string to = lowerCase(fullTo.substr(start, fullTo.size() - start - end));
    const std::size_t beyond = limit + 1;
    const std::size_t lengthGap = from.size() > to.size() ? from.size() - to.size() : to.size() - from.size();
    if (lengthGap > limit) return beyond;
    // Rows of the usual table: costs for prefixes of `from` against prefixes of `to`. Only
    // the band of cells within `limit` of the diagonal can stay within `limit`; cells
    // outside it read as `beyond`, so the work grows with the length times the limit.
    const std::size_t width = to.size() + 1;
    std::vector<std::size_t> twoBack(width, beyond), previous(width, beyond), current(width, beyond);
    for (std::size_t j = 0; j < width && j <= limit; ++j) previous[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        const std::size_t first = i > limit ? i - limit : 1;
        const std::size_t last = std::min(to.size(), i + limit);
        cells += last + 1 - first;
        current[first - 1] = first == 1 && i <= limit ? i : beyond;
        std::size_t rowBest = current[first - 1];
        for (std::size_t j = first; j <= last; ++j) {
            const std::size_t replace = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            std::size_t cost = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                cost = std::min(cost, twoBack[j - 2] + 1);
            }
            current[j] = std::min(cost, beyond);
            rowBest = std::min(rowBest, current[j]);
        }
        // The next row reads one cell past this row's band.
        if (last + 1 < width) current[last + 1] = beyond;
        if (rowBest > limit) return beyond;
        twoBack.swap(previous);
        previous.swap(current);
    }
    return previous[to.size()];
}

}  // namespace

std::size_t editDistance(const std::string& from, const std::string& to) {
    return editDistance(from, to, std::max(from.size(), to.size()));
}

std::size_t editDistance(const std::string& from, const std::string& to, std::size_t limit) {
    std::size_t cells = 0;
    return boundedDistance(from, to, limit, cells);
}

std::string closestName(const std::string& word, const std::vector<std::string>& candidates) {
    for (const std::string& candidate : candidates) {
        if (candidate != word && sameIgnoringCase(candidate, word)) return candidate;
    }
    std::string best;
    std::size_t bestDistance = 0;
    std::size_t bestPrefix = 0;
    std::size_t cells = 0;
    for (const std::string& candidate : candidates) {
        if (candidate == word) continue;
        if (cells > cellsPerSuggestion) break;
        const std::size_t allowed = std::min(std::max(word.size(), candidate.size()) / 3, mostEditsSuggested);
        // Names far apart in length are never near: skipped before any work on them.
        if (std::max(word.size(), candidate.size()) - std::min(word.size(), candidate.size()) > allowed) continue;
        const std::size_t distance = boundedDistance(word, candidate, allowed, cells);
        if (distance > allowed) continue;
        const std::size_t prefix = commonPrefix(word, candidate);
        if (best.empty() || distance < bestDistance || (distance == bestDistance && prefix > bestPrefix)) {
            best = candidate;
            bestDistance = distance;
            bestPrefix = prefix;
        }
    }
    return best;
}

std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string closest = closestName(word, candidates);
    return closest.empty() ? "" : "did you mean \"" + closest + "\"?";
}
