// The characters above code 127 that the program may show: their code-page-437
// codes and the Unicode code points the screen and the terminal use for them.
// Pure: no I/O.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace quellor {

struct CodePageCharacter {
  unsigned char code;  // code-page-437 code
  char32_t unicode;
  // What a terminal whose character set is not UTF-8 is sent instead: one
  // ASCII character, so that every column stays where it is.
  char asciiStandIn;
};

inline constexpr std::array<CodePageCharacter, 19> DrawingCharacters{{
    {179, U'\u2502', '|'},  // │ vertical lines, chart axis
    {180, U'\u2524', '+'},  // ┤
    {191, U'\u2510', '+'},  // ┐
    {192, U'\u2514', '+'},  // └
    {193, U'\u2534', '+'},  // ┴ drawings, chart ticks
    {194, U'\u252C', '+'},  // ┬
    {195, U'\u251C', '+'},  // ├
    {196, U'\u2500', '-'},  // ─ horizontal lines, chart axis
    {197, U'\u253C', '+'},  // ┼ chart axis ticks
    {217, U'\u2518', '+'},  // ┘
    {218, U'\u250C', '+'},  // ┌
    {219, U'\u2588', '#'},  // █ chart markers, a full cell
    {220, U'\u2584', ':'},  // ▄ chart markers, the lower half of a cell
    {224, U'\u03B1', 'a'},  // α alpha
    {227, U'\u03C0', 'p'},  // π pi
    {230, U'\u00B5', 'u'},  // µ micro, as in "uF"
    {231, U'\u03C4', 't'},  // τ tau
    {233, U'\u0398', 'T'},  // Θ theta
    {251, U'\u221A', 'V'},  // √ square root
}};

// How the host writes cells: UTF-8, or one ASCII byte each where the
// terminal's character set is not UTF-8 (a C or Latin-1 locale).
enum class CharacterSet { Utf8, Ascii };

// The one character a cell is written as in ASCII: itself when it is ASCII,
// its stand-in when it is a drawing character, '?' otherwise.
char asciiStandIn(char32_t cell);

// Writes a cell as the character set writes it at `out` (at most
// MaxUtf8Bytes); returns the end.
char* writeCell(char* out, char32_t cell, CharacterSet characterSet);
// Appends a cell as the character set writes it.
void appendCell(std::string& out, char32_t cell, CharacterSet characterSet);

// True for printable ASCII and the drawing characters above.
bool isShowable(char32_t codePoint);

// Decodes program text (UTF-8) into screen cells. A byte sequence that is not
// valid UTF-8, or a character the screen cannot show, becomes '?', so nothing
// outside the repertoire ever reaches the terminal.
std::u32string decodeScreenText(std::string_view utf8);

}  // namespace quellor
