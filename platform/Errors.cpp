// The platform layer's failures, told to a person.
#include "platform/Errors.h"

std::string ShownErrorText(const std::exception& Error) {
  if (const auto* Ours = dynamic_cast<const EPlatformError*>(&Error))
    return Ours->ShownUtf8();
  return Error.what();
}
