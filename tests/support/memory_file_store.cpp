/*
 * Serves reads from an in-memory map, handing out either an ordinary string stream or one that
 * breaks off after its last byte.
 */
#include "support/memory_file_store.h"

#include <streambuf>

namespace quellor::testing_support {

namespace {

// The bytes, then a failure of the medium.
class FailingStream : public std::istream {
 public:
  explicit FailingStream(std::string bytes) : std::istream(&buffer_), buffer_(std::move(bytes)) {}

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(std::string bytes) : bytes_(std::move(bytes)) {
      setg(bytes_.data(), bytes_.data(), bytes_.data() + bytes_.size());
    }

   protected:
    // Runs once the stored bytes are used up. The istream catches the exception and sets badbit,
    // so a reader sees a fault, not a plain end of file.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

   private:
    std::string bytes_;
  };
  Buffer buffer_;
};

}  // namespace

std::unique_ptr<std::istream> MemoryFileStore::openForReading(const std::string& name) {
  const auto file = files.find(name);
  if (file == files.end()) return nullptr;
  if (readFailures.count(name) != 0) return std::make_unique<FailingStream>(file->second);
  return std::make_unique<std::istringstream>(file->second);
}

}  // namespace quellor::testing_support
