// A long run in memory: screen after screen chosen at the analysis menu (the
// time charts, V(Ts), the spectrum, the resonator and its menu, a save of the
// values file (into memory) and the master-oscillator analysis again),
// every other question answered with Enter. Memory in use and stack depth
// must be the same after tens of thousands of screens as after the first
// thousand. QUELLOR_SOAK_SCREENS sets the length (the default keeps the suite
// fast); the figures are printed for the record.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <string>

#include "app/design_state.h"
#include "app/program_flow.h"
#include "console/console.h"
#include "console/keys_and_frames.h"
#include "support/memory_file_store.h"
#include "valuesfile/values_file_writer_dialog.h"

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime (its header does not come with every compiler).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace quellor {
namespace {

// Bytes of heap in use now, from the allocator that serves this build.
std::size_t heapBytesInUse() {
#if defined(__SANITIZE_ADDRESS__)
  return __sanitizer_get_current_allocated_bytes();
#else
  return mallinfo2().uordblks;
#endif
}

const std::string ResonatorMenuPrompt = "Exit / Master Osc / Resonator / Save Values / RePeat";
const std::string MenuRow =
    "Vind(t)/Vind(f)/Resonator/Master Osc/VC2(t)/Save Val/V(Ts) (T/F/R/M/C/S/V)? ";

// Answers whatever the program asks: at the analysis menu the next letter of
// the cycle, at the resonator menu P (back to the analysis menu), to the
// question whether to replace a saved file Y, anywhere else Enter. Counts the
// screens (each menu shown, each display opened) and samples the heap and the
// stack at the analysis menu.
class SoakKeys : public KeysAndFrames {
 public:
  explicit SoakKeys(int screens) : screensWanted_(screens) {}

  std::string pollKey() override {
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    lowestFrame_ = std::min(lowestFrame_, frame);
    highestFrame_ = std::max(highestFrame_, frame);
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
  }

  void waitForInput(const ScreenGrid& grid) override {
    if (!keys_.empty()) return;
    if (grid.rowText(grid.cursor().row).rfind(ResonatorMenuPrompt, 0) == 0) {
      ++screens_;
      keysSinceMenu_ = 0;
      keys_ = {"P", "\r"};
      return;
    }
    if (grid.rowText(grid.cursor().row).find("Overwrite it (Y/N) [N]? ") != std::string::npos) {
      // The second save on: the file of the first is replaced.
      keys_ = {"Y", "\r"};
      return;
    }
    const bool isAtMenu = grid.rowText(24).rfind(MenuRow, 0) == 0 && grid.cursor().row == 24 &&
                          grid.cursor().column == 77;
    if (!isAtMenu) {
      // A question or a key wait: the default answer. A screen that keeps
      // asking without ever reaching a menu is a fault.
      if (++keysSinceMenu_ > 2000) throw InputClosed();
      keys_.emplace_back(1, '\r');
      return;
    }
    keysSinceMenu_ = 0;
    ++menuVisits_;
    ++screens_;
    if (menuVisits_ == WarmUpVisits) {
      heapAfterWarmUp = heapBytesInUse();
      stackSpreadAfterWarmUp = highestFrame_ - lowestFrame_;
    }
    if (menuVisits_ > WarmUpVisits) {
      const std::size_t heap = heapBytesInUse();
      heapLowest = std::min(heapLowest, heap);
      heapHighest = std::max(heapHighest, heap);
    }
    if (screens_ >= screensWanted_) {
      keys_ = {"Q", "\r"};
      return;
    }
    // Each letter opens one display, which comes back to the menu.
    constexpr std::array<char, 7> Letters{'T', 'C', 'V', 'F', 'R', 'S', 'M'};
    keys_ = {std::string(1, Letters[static_cast<std::size_t>(menuVisits_) % Letters.size()]), "\r"};
    ++screens_;
  }

  static constexpr int WarmUpVisits = 500;
  int screens() const { return screens_; }
  bool isStuck() const { return keysSinceMenu_ > 2000; }
  std::size_t stackSpread() const { return highestFrame_ - lowestFrame_; }

  std::size_t heapAfterWarmUp = 0;
  std::size_t heapLowest = SIZE_MAX;
  std::size_t heapHighest = 0;
  std::size_t stackSpreadAfterWarmUp = 0;

 private:
  int screensWanted_;
  int screens_ = 0;
  int menuVisits_ = 0;
  int keysSinceMenu_ = 0;
  std::deque<std::string> keys_;
  std::uintptr_t lowestFrame_ = UINTPTR_MAX;
  std::uintptr_t highestFrame_ = 0;
};

TEST(Soak, TensOfThousandsOfScreensRunInConstantMemoryAndStack) {
  int screens = 10'000;
  if (const char* text = std::getenv("QUELLOR_SOAK_SCREENS")) {
    screens = std::max(std::atoi(text), 2000);
  }
  SoakKeys keys(screens);
  Console console(keys);
  DesignState state;
  testing_support::MemoryFileStore files;
  testing_support::FixedClock clock;
  ValuesFileHost host{files, clock};
  runProgram(state, console, host);
  ASSERT_FALSE(keys.isStuck()) << "a screen kept asking without reaching a menu";
  ASSERT_GE(keys.screens(), screens);
  std::cout << "screens " << keys.screens() << ", heap in use after warm-up "
            << keys.heapAfterWarmUp << " bytes, later " << keys.heapLowest << " to "
            << keys.heapHighest << ", stack spread " << keys.stackSpreadAfterWarmUp << " then "
            << keys.stackSpread() << " bytes\n";
  // Constant: what is in use later never exceeds what was in use after the
  // first thousand screens by more than the odd string growing once.
  EXPECT_LE(keys.heapHighest, keys.heapAfterWarmUp + 4096);
  EXPECT_EQ(keys.stackSpread(), keys.stackSpreadAfterWarmUp);
}

}  // namespace
}  // namespace quellor
