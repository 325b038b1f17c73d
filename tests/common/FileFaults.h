#pragma once

#include <cstdint>
#include <sys/resource.h>

// While it lives, no file of this process may grow beyond Bytes: a write past
// that fails as on a file system that has filled up. This works for every
// user, root included, unlike a read-only directory.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(uint64_t Bytes);
  ~TFileSizeLimit();
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit Previous{};
  void (*PreviousHandler)(int) = nullptr;
};
