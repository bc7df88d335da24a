#pragma once
#include <string>
#include <vector>

// The number of single-letter edits (insert, delete, replace, or swap two neighbours) that
// turn one text into the other.
std::size_t editDistance(const std::string& from, const std::string& to);
// The same when it is at most `limit`; otherwise limit + 1, found in time proportional to
// the texts' length times the limit.
std::size_t editDistance(const std::string& from, const std::string& to, std::size_t limit);

// The candidate that `word` was most likely meant to be: one that differs only in case
// first, otherwise the nearest by edits, when at most one letter in three (and at most
// five in all) differs. Empty
// when no candidate is that close. Of equally near ones, the one starting most like the
// word wins, then the earlier.
std::string closestName(const std::string& word, const std::vector<std::string>& candidates);

// `did you mean "r"?`, or empty when no candidate is close.
std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);
