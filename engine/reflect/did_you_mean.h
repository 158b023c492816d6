// did_you_mean.h — the nearest known name to a misspelt one, for load errors that say how
// to fix them ("no field `sortingOrdr`; did you mean `sortingOrder`?").
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sg {

// The closest of `known` by edit distance (case counts half), when it is close enough to
// be a slip of the keyboard.
std::optional<std::string> closestName(std::string_view wrong, const std::vector<std::string>& known);

// " did you mean `x`?" or "", ready to append to a message.
std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known);

// "a, b, c" — the known names, for messages that list them.
std::string joinNames(const std::vector<std::string>& names);

}  // namespace sg
