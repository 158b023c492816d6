// Numbers and sizes a scenario may not have: each refused when the file is read, naming the
// file and line, so nothing runs and nothing throws past the reader.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "engine/scenario/scenario_number.h"
#include "engine/scenario/scenario_script.h"
#include "tests/unit/support/engine_fixture.h"

namespace sg::test {
namespace {

struct BadNumber {
  // Becomes part of the test's name, so it must be unique in the table and use only letters,
  // digits and underscores.
  const char* name;
  friend void PrintTo(const BadNumber& c, std::ostream* os) { *os << c.name; }
  const char* text;
  // The end of the full error, after the file, the line number and the echoed command.
  const char* message;
};

class ScenarioNumberErrors : public ::testing::TestWithParam<BadNumber> {};

TEST_P(ScenarioNumberErrors, RefusedWithFileAndLine) {
  std::string script = std::string("wait 1\n") + GetParam().text + "\n";
  try {
    parseScenario(script, "n.scenario");
    FAIL() << "read a line with a bad number";
  } catch (const ScenarioParseError& e) {
    EXPECT_EQ(std::string(e.what()), std::string("n.scenario:2: ") + GetParam().text + ": " + GetParam().message);
  }
}

// A macro and not a constant, so that the literals beside it are joined at compile time. The limit
// it quotes is about the smallest normal double.
#define NEAR_ZERO "is too close to zero to be a number here (write 0, or at least 2.22507e-308)"
// 1e-320 is subnormal and 1e-400 underflows to zero, yet both get the same message. nan, inf and
// 0x10 are forms that C's strtod accepts, so these rows pin a narrower grammar. 1e400 is past the
// largest double, about 1.8e308, and the twenty-digit counts are past the signed 64-bit limit of
// about 9.2e18.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioNumberErrors,
    ::testing::Values(
        BadNumber{"subnormal_wait", "wait 1e-320", "the wait `1e-320` " NEAR_ZERO},
        BadNumber{"underflowing_wait", "wait 1e-400", "the wait `1e-400` " NEAR_ZERO},
        BadNumber{"subnormal_until_log", "until-log Ready 1e-320", "the time limit `1e-320` " NEAR_ZERO},
        BadNumber{"subnormal_until_scene", "until-scene 3 1e-320", "the time limit `1e-320` " NEAR_ZERO},
        BadNumber{"subnormal_drag", "drag #A #B 1e-320", "the drag time `1e-320` " NEAR_ZERO},
        BadNumber{"subnormal_hold", "drag #A #B 1 hold 4e-310", "the hold `4e-310` " NEAR_ZERO},
        BadNumber{"subnormal_move", "move #A 1e-320", "the move time `1e-320` " NEAR_ZERO},
        BadNumber{"subnormal_latency", "ads latency 1e-320", "the latency `1e-320` " NEAR_ZERO},
        BadNumber{"nan_wait", "wait nan", "the wait must be seconds (a decimal number), got `nan`"},
        BadNumber{"infinite_wait", "wait inf", "the wait must be seconds (a decimal number), got `inf`"},
        BadNumber{"hexadecimal_wait", "wait 0x10", "the wait must be seconds (a decimal number), got `0x10`"},
        BadNumber{"overflowing_wait", "wait 1e400", "the wait must be seconds (a decimal number), got `1e400`"},
        BadNumber{"far_point", "tap 1e30,5", "the target `1e30,5` is not a target (#Name, @Type.Field or X,Y)"},
        BadNumber{"events_past_64_bits", "expect-analytics GameExitted 99999999999999999999",
                  "the number of events must be a whole number, got `99999999999999999999`"},
        BadNumber{"failures_past_64_bits", "ads init fail 99999999999999999999",
                  "the number of failed attempts must be a whole number from 1 to 1000000, got `99999999999999999999`"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScenarioNumberReader, TakesPlainDecimalsInRange) {
  EXPECT_EQ(readScenarioNumber("0", {0, 10}).value, 0);
  EXPECT_EQ(readScenarioNumber("-0", {0, 10}).value, 0);
  EXPECT_EQ(readScenarioNumber("2.5e1", {0, 100}).value, 25);
  // The fault tells the cases apart: 11 is a proper decimal above the limit, 1e-320 lies between
  // the limits but is subnormal, and a leading space makes the text no decimal at all.
  EXPECT_EQ(readScenarioNumber("11", {0, 10}).fault, NumberFault::OutOfRange);
  EXPECT_EQ(readScenarioNumber("1e-320", {0, 10}).fault, NumberFault::TooNearZero);
  EXPECT_EQ(readScenarioNumber(" 1", {0, 10}).fault, NumberFault::NotDecimal);
  // A plus sign is allowed, but `7.0` is refused even though its value is whole.
  EXPECT_EQ(readScenarioWhole("+7", 0, 10), 7);
  EXPECT_EQ(readScenarioWhole("7.0", 0, 10), std::nullopt);
}

// What is refused before the whole file is read.
class ScenarioFileCaps : public ::testing::Test {
 protected:
  TempDir dir_;
  // Gives the error text, or `read` if the file was accepted, so a missing refusal shows up as a
  // mismatch.
  std::string refusal(const std::filesystem::path& file) {
    try {
      readScenario(file);
    } catch (const ScenarioParseError& e) {
      return e.what();
    }
    return "read";
  }
};

TEST_F(ScenarioFileCaps, AnEndlessDeviceIsRefusedAtTheLineCap) {
  EXPECT_EQ(refusal("/dev/zero"), "/dev/zero:1: the line is longer than a scenario line may be (64 KB)");
}

TEST_F(ScenarioFileCaps, ALongLineIsRefusedWithItsNumber) {
  auto file = dir_.path() / "long.scenario";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(file) << "wait 1\nexpect-log " << std::string(kMaxScenarioLineBytes + 1, 'x') << "\n";
  EXPECT_EQ(refusal(file), file.string() + ":2: the line is longer than a scenario line may be (64 KB)");
  // The same cap holds for text handed straight to parseScenario, here without a final line break.
  std::string text = "wait 1\n" + std::string(kMaxScenarioLineBytes + 1, 'y');
  EXPECT_THROW(parseScenario(text, "t.scenario"), ScenarioParseError);
}

TEST_F(ScenarioFileCaps, AFileOverTheSizeCapIsRefused) {
  auto file = dir_.path() / "big.scenario";
  {
    // The inner scope closes the stream before the file is read. Each line is a 1003-byte comment,
    // far below the line cap, so only the total can be refused; `<=` makes that total end above
    // the cap.
    std::ofstream out(file);
    std::string line = "# " + std::string(1000, '-') + "\n";
    for (std::size_t written = 0; written <= kMaxScenarioBytes; written += line.size()) out << line;
  }
  EXPECT_EQ(refusal(file), file.string() + ": is larger than a scenario may be (16 MB)");
  auto folder = dir_.path() / "folder.scenario";
  std::filesystem::create_directory(folder);
  EXPECT_EQ(refusal(folder), folder.string() + ": is a folder, not a scenario");
}

}  // namespace
}  // namespace sg::test
