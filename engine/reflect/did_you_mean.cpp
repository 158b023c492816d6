/*
 * Finds the known name nearest to a misspelt one and words the hint for an error message.
 * closestName scores the candidates with distance2, keeps the best and drops it when it is too far
 * off; didYouMean turns that answer into text, empty when there is none.
 */
#include "engine/reflect/did_you_mean.h"

#include <algorithm>
#include <cctype>

namespace sg {

namespace {
// Levenshtein distance, doubled, where a change of case alone costs 1 instead of 2.
std::size_t distance2(std::string_view a, std::string_view b) {
  // Two rows are enough, as a cell needs only the row above and the cell to its left.
  std::vector<std::size_t> prev(b.size() + 1), cur(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) prev[j] = 2 * j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    cur[0] = 2 * i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t change = a[i - 1] == b[j - 1] ? 0
                           : std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                                     std::tolower(static_cast<unsigned char>(b[j - 1]))
                               ? 1
                               : 2;
      cur[j] = std::min({prev[j] + 2, cur[j - 1] + 2, prev[j - 1] + change});
    }
    std::swap(prev, cur);
  }
  // The last swap left the finished row in prev; with an empty `a` it is still the starting row.
  return prev[b.size()];
}
}  // namespace

std::optional<std::string> closestName(std::string_view wrong, const std::vector<std::string>& known) {
  if (wrong.size() > 200) return std::nullopt;  // not a slip of the keyboard
  std::optional<std::string> best;
  std::size_t bestDistance = 0;
  for (const auto& name : known) {
    std::size_t d = distance2(wrong, name);
    // On a tie the name listed first stays.
    if (!best || d < bestDistance) best = name, bestDistance = d;
  }
  // `sortingOrdr` against `sortingOrder` costs 2 for one missing letter, and 2 * max(2, 12 / 3) =
  // 8 is allowed. Short names still get two full edits, a cost of 4.
  std::size_t allowed = 2 * std::max<std::size_t>(2, std::max(wrong.size(), best ? best->size() : 0) / 3);
  if (best && bestDistance <= allowed) return best;
  return std::nullopt;
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known) {
  auto best = closestName(wrong, known);
  return best ? "; did you mean `" + *best + "`?" : "";
}

std::string joinNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace sg
