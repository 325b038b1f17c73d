#include "diagram/HintNote.h"

#include "diagram/MultiConnector.h"
#include "platform/Translate.h"

// A press on a junction point drags it; only a press held there before the
// pointer moves starts a new wire from it.
std::string HintNote(const TDrawAbstract& Object) {
  if (dynamic_cast<const TDrawPoint*>(&Object) != nullptr)
    return TrCp1251("Hint", "hold to start a branch");
  return std::string();
}
