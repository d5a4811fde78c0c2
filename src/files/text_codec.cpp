/*
 * Converts between the bytes of a file and UTF-8 text. Reading keeps bytes that are valid UTF-8
 * and otherwise takes each byte as Windows-1252. Writing keeps ASCII as it is, narrows any other
 * text to Windows-1252 when every character has a byte there, and keeps UTF-8 otherwise. The
 * narrow form is used only when it is not itself valid UTF-8, since decodeFileText would read such
 * bytes back unchanged as different text.
 */
#include "files/text_codec.h"

#include <array>
#include <cstdint>

#include "model/text_util.h"

namespace rb {

namespace {

// Windows-1252 bytes 0x80 to 0x9F; the five unassigned bytes map to the C1
// control characters of the same number, as the platform's converter does.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

bool isAscii(std::string_view bytes) { return asciiPrefixLength(bytes) == bytes.size(); }

bool isValidUtf8(std::string_view bytes) { return invalidUtf8At(bytes) == std::string_view::npos; }

std::string windows1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char b : bytes) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte < 0x80) {
      out += b;
    } else if (byte < 0xA0) {
      appendUtf8(out, kHighControls[byte - 0x80]);
    } else {
      // Bytes 0xA0 to 0xFF stand for the code point of the same number.
      appendUtf8(out, byte);
    }
  }
  return out;
}

std::optional<std::string> utf8ToWindows1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  char32_t c = 0;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = decodeUtf8(text, i, c);
    if (length == 0) return std::nullopt;
    i += length;
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      out += static_cast<char>(c);
      continue;
    }
    bool found = false;
    for (std::size_t k = 0; k < kHighControls.size(); ++k) {
      if (kHighControls[k] == c) {
        // The table entry at index k is written as byte 0x80 + k.
        out += static_cast<char>(0x80 + k);
        found = true;
        break;
      }
    }
    // One character with no Windows-1252 byte makes encodeFileText keep the whole text in UTF-8.
    if (!found) return std::nullopt;
  }
  return out;
}

std::string decodeFileText(std::string_view bytes) {
  if (isValidUtf8(bytes)) return std::string(bytes);
  return windows1252ToUtf8(bytes);
}

std::string encodeFileText(std::string_view text) {
  if (isAscii(text)) return std::string(text);
  // For example "é" narrows to the lone byte 0xE9, which is not valid UTF-8, so it is written
  // narrow; "é©©" narrows to E9 A9 A9, a valid three-byte sequence, so it stays UTF-8.
  if (auto narrow = utf8ToWindows1252(text); narrow && !isValidUtf8(*narrow)) return *narrow;
  return std::string(text);
}

}  // namespace rb
