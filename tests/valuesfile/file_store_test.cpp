// The names the file stores use, apart from any file system: which entries of
// a folder are temporaries of a target's saves, and the match of a name in any
// case. The stores themselves are tested in tests/host.
#include "valuesfile/file_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quellor {
namespace {

TEST(FileStoreNames, TemporaryOfATargetGivesItsProcessAndNoOtherNameDoes) {
  struct Case {
    std::string entry;
    std::optional<long> processId;
  };
  const Case cases[] = {
      {".COIL.VAL.4242.quellor.tmp", 4242},
      {".COIL.VAL.4294967295.quellor.tmp", 4294967295L},
      {".COIL.VAL.12x4.quellor.tmp", std::nullopt},         // not all digits
      {".COIL.VAL..quellor.tmp", std::nullopt},             // no digits
      {".COIL.VAL.12345678901.quellor.tmp", std::nullopt},  // longer than any id
      {".OTHER.VAL.4242.quellor.tmp", std::nullopt},        // another target's
      {"COIL.VAL.4242.quellor.tmp", std::nullopt},          // not hidden
      {".COIL.VAL.4242.quellor", std::nullopt},             // other ending
      {".coil.val.4242.quellor.tmp", std::nullopt},         // the case counts
      {"COIL.VAL", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(temporaryProcessOf(c.entry, "COIL.VAL"), c.processId) << c.entry;
  }
  // What temporaryNameFor writes reads back, the longest target included.
  const std::string longest = std::string(251, 'C') + ".VAL";
  EXPECT_EQ(temporaryProcessOf(temporaryNameFor(longest, 77), longest), 77);
}

TEST(FileStoreNames, NamesMatchInAnyMixOfCapitalsAndSmallLetters) {
  EXPECT_TRUE(isSameNameIgnoringCase("COIL.VAL", "coil.val"));
  EXPECT_TRUE(isSameNameIgnoringCase("Coil.Val", "cOIL.vAL"));
  EXPECT_FALSE(isSameNameIgnoringCase("COIL.VAL", "COIL.VA"));
  EXPECT_FALSE(isSameNameIgnoringCase("COIL_VAL", "COIL.VAL"));
  // Only the Latin letters fold: a byte of another character is compared as it is.
  EXPECT_FALSE(isSameNameIgnoringCase("\xc3\xa9.VAL", "\xc3\x89.VAL"));
}

}  // namespace
}  // namespace quellor
