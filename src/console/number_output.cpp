// Numbers printed through the console.
#include "console/number_output.h"

#include "console/console.h"
#include "numbers/plain_number.h"

namespace quellor {

// An int or double argument fits both overloads equally badly and is ambiguous, so callers must
// hold or cast to exactly float or std::int16_t.
void writeNumber(Console& console, float value) { console.write(formatPlain(value)); }

void writeNumber(Console& console, std::int16_t value) { console.write(formatPlain(value)); }

void writeUsing(Console& console, std::string_view mask, const std::vector<UsingItem>& items,
                bool endLine) {
  console.writeCharacters(formatUsing(mask, items));
  if (endLine) console.newLine();
}

}  // namespace quellor
