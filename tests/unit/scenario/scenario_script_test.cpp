/*
 * Checks how scenario text becomes commands, first the splitting of one line into words, then the
 * parsing of a whole script. Malformed lines come from a table and are each placed in the same
 * small script, so the error must give the right line number as well as the fault. The last cases
 * parse good scripts and check that blank lines and comments yield no command yet still count
 * towards line numbers.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/scenario/scenario_script.h"

namespace sg {
namespace {

TEST(ScenarioWords, QuotesGroupAndCommentsEnd) {
  EXPECT_THAT(splitScenarioWords(R"(expect-log "Stage 2 done" # why)"), ::testing::ElementsAre("expect-log", "Stage 2 done"));
  EXPECT_THAT(splitScenarioWords("tap #Play_Btn"), ::testing::ElementsAre("tap", "#Play_Btn"));
  EXPECT_THAT(splitScenarioWords("   # only a comment"), ::testing::IsEmpty());
  // An empty pair of quotes is still a word, so a command can be given an empty argument. An
  // unclosed quote throws `std::invalid_argument` here, while `parseScenario` reports it as a
  // ScenarioParseError with file and line.
  EXPECT_THAT(splitScenarioWords(R"(print "")"), ::testing::ElementsAre("print", ""));
  EXPECT_THROW(splitScenarioWords(R"(expect-log "open)"), std::invalid_argument);
}

// `name` becomes the suffix of the generated test's name, so it must be unique in the table and
// hold just letters, digits and underscores. PrintTo makes GoogleTest show that name for the
// parameter.
struct BadLine {
  const char* name;
  friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }
  const char* text;
  const char* message;
};

class ScenarioParseErrors : public ::testing::TestWithParam<BadLine> {};

TEST_P(ScenarioParseErrors, NameTheLineAndTheFault) {
  std::string script = std::string("# a comment\n\nwait 1\n") + GetParam().text + "\nwait 1\n";
  try {
    parseScenario(script, "t.scenario");
    FAIL() << "parsed a malformed line";
  } catch (const ScenarioParseError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("t.scenario:4: ") + GetParam().text + ": " + GetParam().message);
  }
}

// Each message is compared in full, so a change of wording in the parser must be repeated here.
// The time cases are well-formed numbers over the limit: 1e10 s is far more than 86400 s.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioParseErrors,
    ::testing::Values(BadLine{"unknown", "jump 3", "unknown command `jump`"},
                      BadLine{"misspelt", "expect-feild @A.b 1", "unknown command `expect-feild`; did you mean `expect-field`?"},
                      BadLine{"too_few", "expect-field @A.b", "usage: expect-field REF VALUE"},
                      BadLine{"too_many", "wait 1 2", "usage: wait S"},
                      BadLine{"not_seconds", "until-log Ready later", "the time limit must be seconds (a decimal number), got `later`"},
                      BadLine{"negative_wait", "wait -1", "the wait must be seconds (a decimal number), got `-1`"},
                      BadLine{"quote", R"(expect-log "Arrived)", "a double quote is not closed"},
                      BadLine{"network", "network maybe", "expected on or off, got `maybe`"},
                      BadLine{"not_a_ref", "print GameManager.sceneNumber", "`GameManager.sceneNumber` is not a reference (@Type.Field or #Name)"},
                      BadLine{"pref_value", "set-pref Total_Coin lots", "the value must be a whole number, got `lots`"},
                      BadLine{"count", "expect-log-count Arrived two", "the count must be a whole number, got `two`"},
                      BadLine{"negative_count", "expect-log-count Arrived -1", "the count must not be negative, got `-1`"},
                      BadLine{"pref_past_64_bits", "set-pref K 99999999999999999999",
                              "the value `99999999999999999999` does not fit a stored setting (64-bit)"},
                      BadLine{"negative_index", "expect-field @WashingScene.Items[-1].active true",
                              "`@WashingScene.Items[-1].active`: a list index must be a whole number from 0, written [N]"},
                      BadLine{"endless_wait", "wait 1e10",
                              "the wait of 1e10 s is longer than a scenario may run (86400 s)"},
                      BadLine{"endless_until", "until-log X 1e12",
                              "the time limit of 1e12 s is longer than a scenario may run (86400 s)"},
                      BadLine{"endless_drag", "drag #A #B 1e12",
                              "the drag time of 1e12 s is longer than a scenario may run (86400 s)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioScriptTest, AByteOrderMarkIsNotPartOfTheFirstCommand) {
  // A `\x` escape takes in every hex digit that follows it. `w` is not one, so `\xBF` ends where
  // it should; a command starting with a letter from a to f would need the literal split in two.
  auto script = parseScenario("\xEF\xBB\xBFwait 0.5\nexpect-log x\n", "bom.scenario");
  ASSERT_EQ(script.lines.size(), 2u);
  EXPECT_EQ(script.lines[0].command, "wait");
}

TEST(ScenarioScriptTest, KeepsLineNumbersAndArguments) {
  auto script = parseScenario("# header\nset-pref Total_Coin 500\n\nwait 0.5\nexpect-log \"a b\"\n", "s.scenario");
  ASSERT_EQ(script.lines.size(), 3u);
  EXPECT_EQ(script.lines[0].number, 2);
  EXPECT_EQ(script.lines[2].number, 5);
  // `args` leaves out the command word, and the quoted words arrive as one argument without their
  // quotes.
  EXPECT_THAT(script.lines[2].args, ::testing::ElementsAre("a b"));
}

}  // namespace
}  // namespace sg
