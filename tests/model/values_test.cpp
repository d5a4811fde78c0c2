/*
 * Checks the number helpers that turn doubles into text and text back into numbers, and the
 * rounding used for money and counts. floatToText is compared with fixed expected forms and, for
 * figures from 0.0001 up to 1E15, with the rule generalText spells out on many generated values.
 * parseFloat and parseInteger give a result that tests false for text they refuse, and the largest
 * doubles must survive a round trip through text. truncatedInt, toInteger32, RoundTo2, RoundTo1
 * and roundHalfEven cover clamping, refusal and rounding.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

#include "model/values.h"

namespace rb {
namespace {

// 1E15 and 1e-6 take exponent form with a capital E and no plus sign, while 999999999999999 and
// 0.00001 stay fixed; 0.1 + 0.2 prints as 0.3 because at most 15 significant digits are kept.
TEST(Values, FloatTextForm) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {123.5, "123.5"},         {150, "150"},       {0.25, "0.25"},   {1e-6, "1E-6"},
      {0.00001, "0.00001"},     {-2, "-2"},         {0, "0"},         {0.1 + 0.2, "0.3"},
      {1e15, "1E15"},           {999999999999999, "999999999999999"}, {1.5e20, "1.5E20"},
      {2.5e-7, "2.5E-7"},       {1234567.891, "1234567.891"},         {-0.0005, "-0.0005"},
      {1.0 / 3.0, "0.333333333333333"},
  };
  for (const Case& c : cases) EXPECT_EQ(floatToText(c.value), c.text) << c.value;
}

// The general rule for figures from 0.0001 to 1E15: the shortest decimal
// that reads back, or 15 significant digits when that needs more.
std::string generalText(double value) {
  char buffer[64];
  // to_chars in fixed format without a precision gives the shortest fixed text that reads back to
  // the same double.
  char* end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
  const std::string shortest(buffer, end);
  // Digits are counted from the first non-zero one, so the leading zeros of 0.0005 are not
  // significant, and the decimal point fails the digit test.
  const auto first = shortest.begin() + static_cast<std::ptrdiff_t>(shortest.find_first_of("123456789"));
  if (std::count_if(first, shortest.end(), [](char c) { return c >= '0' && c <= '9'; }) <= 15) return shortest;
  // With precision 15 the general format keeps 15 significant digits without trailing zeros, and
  // stays fixed for every value of the covered range.
  end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  return std::string(buffer, end);
}

TEST(Values, FiguresInCentsHaveTheGeneralRulesText) {
  // Whole cents of every size up to the largest a ledger holds, the cents
  // that read back inexactly, the doubles just beside them and figures with
  // more decimals, none of which may be taken for cents.
  std::mt19937_64 random(14);
  std::vector<double> values = {0.01, 0.1, 0.3, 1.05, 9.99, 100, 1e12, 9999999999999.99, 1e13 - 0.01, 1e13,
                                1e13 + 0.02, 4503599627370.49, 0.1 + 0.2, 1234.56 * 3};
  for (int digits = 1; digits <= 15; ++digits) {
    // For each digit count, values below 10 to that power are divided by 100 and 1000 for cents
    // and mills, by 8 for exact binary fractions and by 3 for repeating decimals.
    const auto range = static_cast<std::uint64_t>(std::pow(10.0, digits));
    for (int i = 0; i < 2000; ++i)
      for (const double divisor : {100.0, 1000.0, 8.0, 3.0}) values.push_back(static_cast<double>(random() % range) / divisor);
  }
  // Looping over a copy lets the neighbours of each value be appended without disturbing the
  // iteration.
  for (const double cents : std::vector<double>(values)) {
    values.push_back(std::nextafter(cents, 0.0));
    values.push_back(std::nextafter(cents, 1e300));
  }
  for (const double value : values) {
    // Only the range the general rule covers is compared, and the negative of each value must add
    // just a minus sign.
    if (value < 1e-4 || value >= 1e15) continue;
    ASSERT_EQ(floatToText(value), generalText(value)) << std::setprecision(17) << value;
    ASSERT_EQ(floatToText(-value), "-" + generalText(value)) << std::setprecision(17) << -value;
  }
}

TEST(Values, ParsingTypedNumbers) {
  EXPECT_EQ(parseFloat(" 12.5 "), 12.5);
  EXPECT_EQ(parseFloat("-.5"), -0.5);
  EXPECT_EQ(parseFloat("1E-6"), 1e-6);
  EXPECT_FALSE(parseFloat("1,5"));
  // A comma is taken as the decimal point only when the second argument is true.
  EXPECT_EQ(parseFloat("1,5", true), 1.5);
  for (const char* bad : {"", "abc", "1.2.3", "1e", "nan", "inf", "0x10", "1 000"}) EXPECT_FALSE(parseFloat(bad)) << bad;
  // Too small for a double is zero; too large is refused.
  EXPECT_EQ(parseFloat("1E-400"), 0.0);
  EXPECT_EQ(parseFloat("-2.5e-330"), 0.0);
  // The smallest positive double, written with 15 digits, still reads back to itself.
  EXPECT_EQ(parseFloat("4.94065645841247E-324"), 4.94065645841247E-324);
  EXPECT_FALSE(parseFloat("1E400"));
  EXPECT_EQ(parseInteger("+42"), 42);
  EXPECT_EQ(parseInteger("-7"), -7);
  // parseInteger accepts a sign but refuses decimals, trailing letters and values too large for
  // int.
  for (const char* bad : {"", "2.5", "12a", "99999999999"}) EXPECT_FALSE(parseInteger(bad)) << bad;
}

TEST(Values, TheLargestNumbersReadBackAsWritten) {
  constexpr double kLargest = std::numeric_limits<double>::max();
  for (double value : {kLargest, -kLargest, std::nextafter(kLargest, 0.0), 1.7976931348623e308}) {
    const std::string text = floatToText(value);
    ASSERT_TRUE(parseFloat(text)) << text;
    EXPECT_EQ(*parseFloat(text), value) << text;
  }
  // The largest double needs 17 significant digits to read back, more than the 15 used elsewhere.
  EXPECT_EQ(floatToText(kLargest), "1.7976931348623157E308");
  EXPECT_EQ(floatToText(1.7976931348623e308), "1.7976931348623E308") << "15 digits wherever they fit";
  // Earlier versions wrote the largest double rounded past it: still readable.
  EXPECT_EQ(parseFloat("1.79769313486232E308"), kLargest);
  EXPECT_EQ(parseFloat("-1.79769313486232E308"), -kLargest);
  // One step higher in the last digit of the accepted rounded form lies beyond the largest double
  // and is refused.
  EXPECT_FALSE(parseFloat("1.79769313486233E308"));
}

TEST(Values, CountsFromAFileStayWithinInt) {
  struct Case {
    double value;
    int whole;
  };
  const Case cases[] = {{3.9, 3},         {-3.9, -3},        {1e300, std::numeric_limits<int>::max()},
                        {-1e300, std::numeric_limits<int>::min()}, {std::nan(""), 0}, {2147483647.5, 2147483647}};
  // truncatedInt cuts toward zero, clamps values beyond int to its limits and maps NaN to 0;
  // toInteger32 instead throws, naming the value and the description it is given.
  for (const Case& c : cases) EXPECT_EQ(truncatedInt(c.value), c.whole) << c.value;
  try {
    toInteger32(4294967294.0, "the head count of cowcalf1");
    FAIL() << "a head count beyond 32 bits was accepted";
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(),
                 "'4294967294' is not a valid integer value for the head count of cowcalf1: a whole number here lies "
                 "between -2147483648 and 2147483647");
  }
}

TEST(Values, MoneyRounding) {
  struct Case {
    double x;
    double two;
    double one;
  };
  const Case cases[] = {
      {2.346, 2.35, 2.3}, {2.344, 2.34, 2.3}, {-2.346, -2.35, -2.3}, {1.25, 1.25, 1.3},
      {0.25, 0.25, 0.3},  {1.24, 1.24, 1.2},  {-1.24, -1.24, -1.2}, {0.05, 0.05, 0.1},
      {-0.25, -0.25, -0.3}, {0.005, 0.01, 0}, {0, 0, 0},
  };
  // RoundTo2 and RoundTo1 round halves away from zero (1.25 to 1.3, -0.25 to -0.3), even where the
  // decimal half is not exact in binary, as with 0.05 and 0.005; roundHalfEven sends halves to the
  // even neighbour.
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(RoundTo2(c.x), c.two) << c.x;
    EXPECT_DOUBLE_EQ(RoundTo1(c.x), c.one) << c.x;
  }
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
}

}  // namespace
}  // namespace rb
