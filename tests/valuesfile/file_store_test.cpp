// The names the file stores use, apart from any file system: which entries of
// a folder are temporaries of a target's saves, and the match of a name in any
// case. The stores themselves are tested in tests/host.
#include "valuesfile/file_store.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace quellor {
namespace {

// The rule of planted links, by the folder's bits and the owners: user 1000
// saves, 0 owns the folder unless said, 65534 is a stranger.
TEST(FileStoreNames, LinkIsFollowedUnlessAStrangerPlantedItInAFolderEveryoneMayWrite) {
  using std::filesystem::perms;
  const perms shared = perms::all | perms::sticky_bit;  // 1777, as /tmp
  struct Case {
    perms folder;
    long folderOwner;
    long linkOwner;
    bool isFollowed;
  };
  const Case cases[] = {
      {shared, 0, 65534, false},     // the planted link
      {shared, 0, 1000, true},       // the user's own link
      {shared, 0, 0, true},          // the folder owner's
      {shared, 65534, 65534, true},  // the folder owner is the stranger
      {perms::all, 0, 65534, true},  // not sticky: the kernel follows too
      {perms::owner_all | perms::group_all | perms::others_read | perms::others_exec |
           perms::sticky_bit,
       0, 65534, true},  // sticky, not world-writable
      {perms::owner_all | perms::others_write | perms::sticky_bit, 0, 65534, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << static_cast<unsigned>(c.folder) << " " << c.folderOwner << " " << c.linkOwner);
    EXPECT_EQ(isLinkSafeToFollow({c.folder, c.folderOwner, c.linkOwner}, 1000), c.isFollowed);
  }
}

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
