/*
 * Checks that query values are percent-encoded byte by byte, so ü gives %C3%BC, and how a
 * parameter is joined to an address.
 */
#include <gtest/gtest.h>

#include "engine/app/url.h"

namespace sg {
namespace {

TEST(Url, QueryValuesAreEncodedSoTheyCannotReshapeTheAddress) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"org.sparklegarage.game", "org.sparklegarage.game"},
      {"a b&c=d", "a%20b%26c%3Dd"},
      {"x/../y?#", "x%2F..%2Fy%3F%23"},
      {"ü", "%C3%BC"},
  };
  for (auto& [raw, encoded] : cases) EXPECT_EQ(percentEncode(raw), encoded) << raw;
  EXPECT_EQ(withQuery("https://play.google.com/store/apps/details", "id", "org.sparklegarage.game"),
            "https://play.google.com/store/apps/details?id=org.sparklegarage.game");
  // The address already has a query, so the parameter follows & instead of a second ?.
  EXPECT_EQ(withQuery("https://example.org/p?hl=en", "id", "a&b"), "https://example.org/p?hl=en&id=a%26b");
}

}  // namespace
}  // namespace sg
