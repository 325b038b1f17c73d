#pragma once

#include <QString>

namespace bench {

// Registers every case at every object count, both sides of each, in the
// order they run: all cases of the smallest drawing first, so that each
// drawing is built once. Files go to WorkDir.
void RegisterCases(const QString& WorkDir);

} // namespace bench
