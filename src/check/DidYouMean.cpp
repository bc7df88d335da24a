#include "DidYouMean.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Slips come more often late in a word: of two equally near names, the one that starts
// like the word is more likely meant ("m#fft10" was "m#fft1" sooner than "m#fft0").
std::size_t commonPrefix(const std::string& a, const std::string& b) {
    std::size_t length = 0;
    while (length < a.size() && length < b.size() && a[length] == b[length]) ++length;
    return length;
}

}  // namespace

std::size_t editDistance(const std::string& from, const std::string& to) {
    // Rows of the usual table: costs for prefixes of `from` against prefixes of `to`.
    const std::size_t width = to.size() + 1;
    std::vector<std::size_t> twoBack(width), previous(width), current(width);
    for (std::size_t j = 0; j < width; ++j) previous[j] = j;
    for (std::size_t i = 1; i <= from.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < width; ++j) {
            const std::size_t replace = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, replace});
            if (i > 1 && j > 1 && from[i - 1] == to[j - 2] && from[i - 2] == to[j - 1]) {
                current[j] = std::min(current[j], twoBack[j - 2] + 1);
            }
        }
        twoBack.swap(previous);
        previous.swap(current);
    }
    return previous[to.size()];
}

std::string closestName(const std::string& word, const std::vector<std::string>& candidates) {
    const std::string lowerWord = lowerCase(word);
    for (const std::string& candidate : candidates) {
        if (candidate != word && lowerCase(candidate) == lowerWord) return candidate;
    }
    std::string best;
    std::size_t bestDistance = 0;
    std::size_t bestPrefix = 0;
    for (const std::string& candidate : candidates) {
        if (candidate == word) continue;
        const std::string lowerCandidate = lowerCase(candidate);
        const std::size_t distance = editDistance(lowerWord, lowerCandidate);
        const std::size_t allowed = std::max(word.size(), candidate.size()) / 3;
        if (distance > allowed) continue;
        const std::size_t prefix = commonPrefix(lowerWord, lowerCandidate);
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
