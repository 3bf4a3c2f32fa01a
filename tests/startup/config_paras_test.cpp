/*
 * Checks how GetConfigParas splits a comma-separated line into integers, stores them in the global
 * tempVars from slot 0 and returns how many it stored. The tests fill tempVars with a marker
 * first, so that a write past the last value shows.
 */
#include "startup/config_paras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

namespace {

// The marker must differ from the values in the cases, or a stray write of the same number would
// go unnoticed.
constexpr int UNTOUCHED = 4242;

struct TParseCase {
  const char* name;
  std::string line;
  std::vector<int> values;  // slots 0.. written; the next slot stays untouched
};

// Named in test listings by its case name.
void PrintTo(const TParseCase& c, std::ostream* os) {
  *os << c.name;
}

class GetConfigParasTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(GetConfigParasTest, WritesTheValuesAndNothingBeyond) {
  const TParseCase& c = GetParam();
  std::fill(std::begin(tempVars), std::end(tempVars), UNTOUCHED);
  EXPECT_EQ(GetConfigParas(c.line), int(c.values.size()));
  for (size_t i = 0; i < c.values.size(); ++i) EXPECT_EQ(tempVars[i], c.values[i]) << "slot " << i;
  // Reads the slot after the last value, so a case must have fewer values than tempVars has slots.
  EXPECT_EQ(tempVars[c.values.size()], UNTOUCHED);
}

// An empty field still counts as a 0, so "" gives one value and "5," gives two. A minus counts
// anywhere before a later digit of the same value: 12-3 is -123, but 3-,4 starts with 3. Other
// characters are skipped, which turns 0.5 into 05, that is 5.
INSTANTIATE_TEST_SUITE_P(
    Lines, GetConfigParasTest,
    ::testing::Values(TParseCase{"DisplayMode", "1024,768,16,60", {1024, 768, 16, 60}},
                      TParseCase{"Negatives", "-1,-2,-12", {-1, -2, -12}},
                      TParseCase{"BlankAfterComma", "1, 2", {1, 2}}, TParseCase{"Empty", "", {0}},
                      TParseCase{"TrailingComma", "5,", {5, 0}},
                      TParseCase{"TabEndsTheLine", "5,6\t7", {5, 6}},
                      TParseCase{"CarriageReturnEndsTheLine", "5\r,6", {5}},
                      TParseCase{"LineFeedEndsTheLine", "8,\n9", {8, 0}},
                      TParseCase{"DecimalPointSkipped", "0.5", {5}},
                      TParseCase{"MinusInsideTheValue", "12-3", {-123}},
                      TParseCase{"MinusAfterTheLastDigit", "3-,4", {3, 4}},
                      TParseCase{"MinusDoesNotCarryOver", "-3,4", {-3, 4}},
                      TParseCase{"PlusAndLettersIgnored", "+7,a1b", {7, 1}},
                      TParseCase{"NoDigits", "x,y", {0, 0}},
                      TParseCase{"LargestInt", "2147483647", {INT_MAX}},
                      TParseCase{"SmallestInt", "-2147483648", {INT_MIN}},
                      TParseCase{"JustTooLargeSaturates", "2147483648", {INT_MAX}},
                      TParseCase{"FarTooLargeSaturates", "99999999999999999999,1", {INT_MAX, 1}},
                      TParseCase{"FarTooSmallSaturates", "-99999999999999999999", {INT_MIN}}),
    [](const ::testing::TestParamInfo<TParseCase>& info) { return info.param.name; });

TEST(GetConfigParas, StopsStoringAtTheLastSlot) {
  std::string line;
  // Slot i should receive i + 1, so the last slot must hold TEMP_VARS; the values after it are
  // dropped, not wrapped round or counted.
  for (int i = 1; i <= 200; ++i) line += std::to_string(i) + ",";
  std::fill(std::begin(tempVars), std::end(tempVars), UNTOUCHED);
  EXPECT_EQ(GetConfigParas(line), TEMP_VARS);
  EXPECT_EQ(tempVars[0], 1);
  EXPECT_EQ(tempVars[TEMP_VARS - 1], TEMP_VARS);
}

}  // namespace
