/*
 * Text helpers for the core: ASCII-only case folding for name matching, trimming, UTF-8 encoding,
 * decoding and validation, code-point counting and truncation, and printf-style formatting.
 * invalidUtf8At skips ASCII runs with asciiPrefixLength and hands each other byte to decodeUtf8.
 */
#include "model/text_util.h"

#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <cstdio>
#include <vector>

namespace rb {

// Only A to Z are folded, so the bytes of a UTF-8 letter such as "É" never match those of "é".
char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiLower(c);
  return result;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (asciiLower(a[i]) != asciiLower(b[i])) return false;
  return true;
}

// Unlike its neighbours this match is case-sensitive; an empty part is found in any text.
bool containsText(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && equalsNoCase(text.substr(0, prefix.size()), prefix);
}

std::string trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = text.size();
  while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
  return std::string(text.substr(begin, end - begin));
}

// The sequence length follows the size of the code point: U+00E9 is below 0x800, so it is written
// as 0xC3 0xA9.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when invalid.
std::size_t decodeUtf8(std::string_view text, std::size_t i, char32_t& c) {
  // byte(i) is read before any bounds check, so callers must pass i below text.size().
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    c = lead;
    return 1;
  } else if ((lead & 0xE0) == 0xC0) {
    length = 2, c = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, c = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, c = lead & 0x07, minimum = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut short by the end of the text fails here, before its continuation bytes are
  // read.
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  // The minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, so it fails.
  if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}
std::size_t asciiPrefixLength(std::string_view text) {
  // 64 bytes at a time: a farm file is almost all ASCII.
  std::size_t i = 0;
  // The eight words are ORed, and one high bit marks a non-ASCII byte somewhere in the block. The
  // byte loop below then finds its exact position.
  for (; i + 64 <= text.size(); i += 64) {
    std::uint64_t words[8];
    std::memcpy(words, text.data() + i, 64);
    std::uint64_t any = 0;
    for (std::uint64_t word : words) any |= word;
    if (any & 0x8080808080808080ull) break;
  }
  while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80) ++i;
  return i;
}

std::size_t invalidUtf8At(std::string_view text) {
  char32_t c = 0;
  for (std::size_t i = 0; i < text.size();) {
    // Plain ASCII runs, most of any farm, skip the decoder.
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      // text[i] is ASCII, so this returns at least 1 and the loop always advances.
      i += asciiPrefixLength(text.substr(i));
      continue;
    }
    const std::size_t length = decodeUtf8(text, i, c);
    if (length == 0) return i;
    i += length;
  }
  return std::string_view::npos;
}

namespace {
bool isContinuationByte
(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

std::size_t characterCount(std::string_view text) {
  std::size_t count = 0;
  for (char c : text)
    if (!isContinuationByte(c)) ++count;
  return count;
}

std::string firstCharacters(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!isContinuationByte(text[i])) {
      // A cut is made only at a lead byte, so the last kept character keeps its continuation
      // bytes: "héllo" with count 2 gives "hé". A count of 0 gives an empty string.
      if (seen == count) return std::string(text.substr(0, i));
      ++seen;
    }
  }
  return std::string(text);
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // A null buffer only measures the text. The measuring call uses up its va_list, so it gets a
  // copy. An empty result or an error (size 0 or less) gives an empty string.
  const int size = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string result;
  if (size > 0) {
    std::vector<char> buffer(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    result.assign(buffer.data(), static_cast<std::size_t>(size));
  }
  va_end(args);
  return result;
}

}  // namespace rb
