#include "tests/common/FileFaults.h"

#include <csignal>

// A write beyond the limit raises SIGXFSZ, which would end the process; with
// the signal ignored the write fails with EFBIG instead.
TFileSizeLimit::TFileSizeLimit(uint64_t Bytes) {
  PreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
  getrlimit(RLIMIT_FSIZE, &Previous);
  rlimit Limited = Previous;
  Limited.rlim_cur = Bytes;
  setrlimit(RLIMIT_FSIZE, &Limited);
}

TFileSizeLimit::~TFileSizeLimit() {
  setrlimit(RLIMIT_FSIZE, &Previous);
  std::signal(SIGXFSZ, PreviousHandler);
}
