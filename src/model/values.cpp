#include "model/values.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "model/text_util.h"

namespace rb {

const char* typeName(FieldType type) {
  switch (type) {
    case FieldType::String: return "STRING";
    case FieldType::Integer: return "INTEGER";
    case FieldType::Float: return "FLOAT";
    case FieldType::Boolean: return "BOOLEAN";
    default: return "DATE";
  }
}

namespace {

// The text of a double rounded to 15 significant digits, as digits without
// trailing zeros and the decimal exponent of the first digit. A value within
// the last rounding step of the largest double would round past it and never
// read back, so it keeps the digits it needs to stay finite.
void fifteenDigits(double magnitude, std::string& digits, int& exponent) {
  char buffer[40];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
  std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
  double back = 0;
  if (magnitude > 1e308 &&
      std::from_chars(text.data(), text.data() + text.size(), back).ec == std::errc::result_out_of_range) {
    end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific).ptr;
    text = std::string_view(buffer, static_cast<std::size_t>(end - buffer));
  }
  const std::size_t ePos = text.find('e');
  digits.clear();
  for (char c : text.substr(0, ePos))
    if (c != '.') digits += c;
  const char* exponentStart = text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0);
  std::from_chars(exponentStart, text.data() + text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// The text of values outside the plain decimal range, and of the values
// that general form would round to the exponent form.
std::string exponentFormText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";

  std::string digits;
  int exponent = 0;
  fifteenDigits(std::fabs(value), digits, exponent);

  std::string result = value < 0 ? "-" : "";
  const int digitsBeforePoint = exponent + 1;
  if (exponent < -5 || digitsBeforePoint > 15) {
    result += digits[0];
    if (digits.size() > 1) result += "." + digits.substr(1);
    result += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const auto before = static_cast<std::size_t>(digitsBeforePoint);
    if (digits.size() <= before) {
      result += digits + std::string(before - digits.size(), '0');
    } else {
      result += digits.substr(0, before) + "." + digits.substr(before);
    }
  } else {
    result += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return result;
}

}  // namespace

std::string floatToText(double value) {
  std::string text;
  appendFloatText(text, value);
  return text;
}

namespace {

// A figure that is a whole number of cents, as nearly every money figure is,
// written from its cents. Below 1E13 neighbouring cents lie more than two
// rounding steps of a double apart, so no other text of at most two decimals
// reads back to the figure, and any text with more decimals has more
// digits: "units.cents", trailing zeros dropped, is its shortest text.
bool appendCents(std::string& out, double value) {
  if (!(std::fabs(value) < 1e13)) return false;
  const double scaled = std::nearbyint(value * 100);
  if (scaled / 100 != value) return false;
  const auto cents = static_cast<std::int64_t>(std::fabs(scaled));
  char buffer[24];
  char* end = std::to_chars(buffer, buffer + sizeof buffer, cents / 100).ptr;
  if (const auto fraction = cents % 100; fraction != 0) {
    *end++ = '.';
    *end++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0) *end++ = static_cast<char>('0' + fraction % 10);
  }
  if (scaled < 0) out += '-';
  out.append(buffer, end);
  return true;
}

}  // namespace

void appendFloatText(std::string& out, double value) {
  if (appendCents(out, value)) return;
  // Most figures of a farm lie where the plain decimal form is ours, and most
  // have a shortest form of at most 15 digits, which is then also their
  // rounding to 15 digits.
  const double magnitude = std::fabs(value);
  if (magnitude >= 1e-4 && magnitude < 1e15) {
    char buffer[40];
    const auto shortEnd = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    const std::string_view shortest(buffer, static_cast<std::size_t>(shortEnd - buffer));
    std::size_t significant = 0;
    bool leading = true;
    for (char c : shortest) {
      if (c < '0' || c > '9' || (leading && c == '0')) continue;
      leading = false;
      ++significant;
    }
    if (significant <= 15) {
      out += shortest;
      return;
    }
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    if (text.find('e') == std::string_view::npos) {
      out += text;
      return;
    }
  }
  out += exponentFormText(value);
}

std::string integerToText(std::int32_t value) { return std::to_string(value); }

namespace {

std::string_view stripBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A decimal of at most 15 digits without exponent ("-1234.5"), the most
// common number of a farm, computed directly: its digits as a whole number
// are exact in a double, as is the power of ten, so one division rounds
// correctly. Anything else is left to the full parser.
std::optional<double> plainDecimal(std::string_view text) {
  constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  std::uint64_t digits = 0;
  int count = 0, decimals = -1;
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
      continue;
    }
    if (!isDigit(c) || ++count > 15) return std::nullopt;
    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (count == 0) return std::nullopt;
  const double value = static_cast<double>(digits) / kPowers[decimals < 0 ? 0 : decimals];
  return negative ? -value : value;
}

}  // namespace

std::optional<double> parseFloat(std::string_view text, bool allowComma) {
  text = stripBlanks(text);
  // Most numbers of a farm are plain decimals, which need no shape check.
  if (const auto plain = plainDecimal(text)) return plain;
  // Shape check first: [sign] digits [point digits] [e [sign] digits], with at
  // least one digit in the mantissa; no hex, no "inf", no "nan". Only a "+"
  // sign or a "," point need the text rewritten for the number parser.
  bool rewrite = false;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) rewrite = text[i++] == '+';
  std::size_t mantissaDigits = 0;
  while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  if (i < text.size() && (text[i] == '.' || (allowComma && text[i] == ','))) {
    rewrite = rewrite || text[i] == ',';
    ++i;
    while (i < text.size() && isDigit(text[i])) ++i, ++mantissaDigits;
  }
  if (mantissaDigits == 0) return std::nullopt;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < text.size() && isDigit(text[i])) ++i, ++exponentDigits;
    if (exponentDigits == 0) return std::nullopt;
  }
  if (i != text.size()) return std::nullopt;
  std::string rewritten;
  if (rewrite)
    for (char c : text.substr(text.front() == '+' ? 1 : 0)) rewritten += c == ',' ? '.' : c;
  const std::string_view number = rewrite ? std::string_view(rewritten) : text;

  double value = 0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as zero, as an extended-precision number
    // stored into a double does; too large stays refused.
    long double wide = 0;
    const auto [wideEnd, wideError] = std::from_chars(number.data(), number.data() + number.size(), wide);
    if (wideError != std::errc() || wideEnd != number.data() + number.size()) return std::nullopt;
    // Files of earlier versions stored the largest doubles rounded to 15
    // digits, just past the largest double: those still read as the largest.
    constexpr long double kLargestWritten = 1.79769313486232E308L;
    constexpr double kLargest = std::numeric_limits<double>::max();
    if (std::fabs(wide) > kLargestWritten) return std::nullopt;
    if (std::fabs(wide) > static_cast<long double>(kLargest)) return wide < 0 ? -kLargest : kLargest;
    return static_cast<double>(wide);
  }
  if (error != std::errc() || end != number.data() + number.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<std::int32_t> parseInteger(std::string_view text) {
  text = stripBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<bool> parseBoolean(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (startsWithNoCase("False", text)) return false;
  if (startsWithNoCase("True", text)) return true;
  return std::nullopt;
}

double roundHalfEven(double value) { return std::nearbyint(value); }

std::int32_t toInteger32(double value, std::string_view what) {
  const double rounded = roundHalfEven(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
    throw Error(format("'%s' is not a valid integer value for %s: a whole number here lies between -2147483648 "
                       "and 2147483647",
                       floatToText(value).c_str(), std::string(what).c_str()));
  return static_cast<std::int32_t>(rounded);
}

int truncatedInt(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (value >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(value);
}

namespace {

// trunc toward zero of an extended-precision value, as the 64-bit integer the
// money helpers were defined with; values beyond its range are returned whole.
long double truncExtended(long double x) {
  if (std::fabs(x) >= 9.2e18L) return x;
  return static_cast<long double>(static_cast<long long>(x));
}

}  // namespace

double RoundTo2(double x) {
  const long double wide = x;
  const long double shifted = (wide > 0) ? (wide + 0.005L) * 100.0L : (wide - 0.005L) * 100.0L;
  return static_cast<double>(truncExtended(shifted) / 100.0L);
}

double RoundTo1(double x) {
  if (x < 0) return -RoundTo1(-x);
  const long double wide = x;
  return static_cast<double>(truncExtended(wide * 10.0L + 0.5L) / 10.0L);
}

}  // namespace rb
