#pragma once

#include <QString>

namespace bench {

// Registers every case at every object count, both sides of each, in the
// order they run: all cases of the smallest drawing first, so that each
// drawing is built once. Files go to WorkDir. With Million, the cases at
// 1,000,000 objects only (our side; the scene's in children where it has
// them).
void RegisterCases(const QString& WorkDir, bool Million = false);

} // namespace bench
