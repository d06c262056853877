// The folding, the refused characters and the default extension of a values
// file name.
#include "valuesfile/values_file_name.h"

#include <cctype>

namespace quellor {

namespace {

std::string capitals(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return folded;
}

}  // namespace

std::string foldedFileName(std::string_view answer) {
  // Folders are file names of the host as they were typed; only the name of
  // the file itself is the program's own, in capitals.
  const std::size_t lastPart = answer.rfind('/') + 1;  // 0 without a folder
  return std::string(answer.substr(0, lastPart)) + capitals(answer.substr(lastPart));
}

bool hasInvalidCharacter(std::string_view name) {
  const std::string_view lastPart = name.substr(name.rfind('/') + 1);
  return lastPart.find_first_of(" *?") != std::string_view::npos;
}

// A point in a folder's name is no extension of the file; a name that ends in
// "/" names a folder, and a hidden ".VAL" inside it would be no answer.
std::string withDefaultExtension(std::string name) {
  const std::string_view lastPart = std::string_view(name).substr(name.rfind('/') + 1);
  if (!lastPart.empty() && lastPart.find('.') == std::string_view::npos) name += ".VAL";
  return name;
}

std::string valuesFileNameFor(std::string_view answer) {
  return withDefaultExtension(foldedFileName(answer));
}

std::string chartsSvgFileName(std::string_view valuesFileName) {
  const std::size_t lastPart = valuesFileName.rfind('/') + 1;
  const std::size_t point = valuesFileName.rfind('.');
  const bool hasExtension = point != std::string_view::npos && point >= lastPart;
  if (!hasExtension || capitals(valuesFileName.substr(point)) == ".SVG") {
    return std::string(valuesFileName) + ".SVG";
  }
  return std::string(valuesFileName.substr(0, point)) + ".SVG";
}

}  // namespace quellor
