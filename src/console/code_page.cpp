// Decoding of program texts into the screen's repertoire.
#include "console/code_page.h"

#include <algorithm>

#include "console/screen_grid.h"

namespace quellor {

// Control characters and DEL (0x7F) fail both tests, so the screen never holds them.
bool isShowable(char32_t codePoint) {
  if (codePoint >= 0x20 && codePoint < 0x7F) return true;
  return std::any_of(DrawingCharacters.begin(), DrawingCharacters.end(),
                     [codePoint](const CodePageCharacter& c) { return c.unicode == codePoint; });
}

char asciiStandIn(char32_t cell) {
  if (cell < 0x80) return static_cast<char>(cell);
  const auto* found =
      std::find_if(DrawingCharacters.begin(), DrawingCharacters.end(),
                   [cell](const CodePageCharacter& c) { return c.unicode == cell; });
  return found == DrawingCharacters.end() ? '?' : found->asciiStandIn;
}

// Writes no terminator; the caller takes the length from the returned end, as appendCell does.
char* writeCell(char* out, char32_t cell, CharacterSet characterSet) {
  if (cell < 0x80) {
    // Itself in either character set.
    *out = static_cast<char>(cell);
    return out + 1;
  }
  if (characterSet == CharacterSet::Ascii) {
    *out = asciiStandIn(cell);
    return out + 1;
  }
  return writeUtf8(out, cell);
}

void appendCell(std::string& out, char32_t cell, CharacterSet characterSet) {
  char bytes[MaxUtf8Bytes];
  out.append(bytes, writeCell(bytes, cell, characterSet));
}

std::u32string decodeScreenText(std::string_view utf8) {
  // Never more cells than bytes: written in place, then cut to length.
  std::u32string cells(utf8.size(), U'?');
  std::size_t count = 0;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      // Most program text: printable ASCII is itself, a control character '?'.
      cells[count++] = lead >= 0x20 && lead < 0x7F ? char32_t{lead} : U'?';
      ++i;
      continue;
    }
    int length = 0;  // a stray continuation byte, unless a lead byte
    char32_t codePoint = lead;
    if (lead >= 0xF0 && lead < 0xF8) {
      length = 4;
      codePoint = lead & 0x07;
    } else if (lead >= 0xE0) {
      length = 3;
      codePoint = lead & 0x0F;
    } else if (lead >= 0xC0) {
      length = 2;
      codePoint = lead & 0x1F;
    }
    // The length test comes first, so a sequence cut off by the end of the text is refused before
    // the loop could read past it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      // Each continuation byte adds six low bits. For E2 94 82 the lead leaves 2, then 0x94, then
      // 0x2502, the vertical line.
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (!valid) {
      cells[count++] = U'?';
      // Only the lead is skipped, so decoding resumes at the very next byte: E2 41 gives '?' and
      // then 'A', and the letter is not lost.
      ++i;
      continue;
    }
    // A well-formed character outside the repertoire costs one '?' for the whole sequence, not one
    // per byte, so the columns after it stay aligned.
    cells[count++] = isShowable(codePoint) ? codePoint : U'?';
    i += static_cast<std::size_t>(length);
  }
  cells.resize(count);
  return cells;
}

}  // namespace quellor
