// Decoding of program texts into the screen's repertoire.
#include "console/code_page.h"

#include <algorithm>

#include "console/screen_grid.h"

namespace quellor {

bool isShowable(char32_t codePoint) {
  // DEL (0x7F) and the control codes below the space fail here, and as the table holds none of
  // them, they count as not showable.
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

void appendCell(std::string& out, char32_t cell, CharacterSet characterSet) {
  if (characterSet == CharacterSet::Ascii) {
    out += asciiStandIn(cell);
  } else {
    // One cell can add several bytes here, three for U+2502, so the size of out is no column
    // count.
    appendUtf8(out, cell);
  }
}

std::u32string decodeScreenText(std::string_view utf8) {
  std::u32string cells;
  // Each pass adds one cell and uses up at least one byte, so the byte count is an upper bound.
  cells.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int length = 1;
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
    } else if (lead >= 0x80) {
      length = 0;  // a stray continuation byte
    }
    // Checked before the loop, so a character cut off at the end of the text is never read past
    // it.
    bool valid = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = (next & 0xC0) == 0x80;
      // Each continuation byte brings six bits: E2 94 82 goes 0x2, 0x94, 0x2502.
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    if (!valid) {
      cells += U'?';
      // Only the lead is skipped, so a good byte after it still counts: E2 41 gives "?A".
      ++i;
      continue;
    }
    cells += isShowable(codePoint) ? codePoint : U'?';
    i += static_cast<std::size_t>(length);
  }
  return cells;
}

}  // namespace quellor
