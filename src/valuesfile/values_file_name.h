// The name a values file is saved and loaded under, from the name typed:
// the rules both dialogs follow. Pure: no I/O.
#pragma once

#include <string>
#include <string_view>

namespace quellor {

// The typed name with its last part (the file's own name, after the last "/")
// folded to capitals; the folders stay as typed, as the host spells them.
std::string foldedFileName(std::string_view answer);

// True when the file's own name (the last part) holds a character a values
// file name may not: a blank, "*" or "?". The folders are the host's names
// as typed, blanks and all, as on every desktop.
bool hasInvalidCharacter(std::string_view name);

// The name, with ".VAL" added when its last part holds no point.
std::string withDefaultExtension(std::string name);

// The folded name with its extension, as a load looks for it.
std::string valuesFileNameFor(std::string_view answer);

// The name the charts are saved under beside the values file of that name
// (quellor --svg): its extension made ".SVG" (TCVALUE.VAL gives TCVALUE.SVG,
// COIL gives COIL.SVG), and ".SVG" added to a name whose extension is already
// SVG, so that the charts never replace the values file itself.
std::string chartsSvgFileName(std::string_view valuesFileName);

}  // namespace quellor
