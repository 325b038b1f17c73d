#pragma once

// The SaveGather rows: a save's records gathered in memory, without the file
// and the disk's wait that the Save rows include.

namespace bench {

// Registered after the table's cases, so that the fixtures they build do not
// change the memory the table's cases run in.
void RegisterSaveGather();

} // namespace bench
