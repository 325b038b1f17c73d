// The platform layer's failures, told to a person.
#include "platform/Errors.h"

#include <QtGlobal>
#include <cstring>

namespace {

// The refresh of the catalogues reads these: the system's words for the
// failures a file command meets most.
[[maybe_unused]] const char* const CommonSystemErrors[] = {
    QT_TRANSLATE_NOOP("SystemError", "No such file or directory"),
    QT_TRANSLATE_NOOP("SystemError", "Permission denied"),
    QT_TRANSLATE_NOOP("SystemError", "Operation not permitted"),
    QT_TRANSLATE_NOOP("SystemError", "Is a directory"),
    QT_TRANSLATE_NOOP("SystemError", "Not a directory"),
    QT_TRANSLATE_NOOP("SystemError", "Read-only file system"),
    QT_TRANSLATE_NOOP("SystemError", "File name too long"),
    QT_TRANSLATE_NOOP("SystemError", "Too many levels of symbolic links"),
    QT_TRANSLATE_NOOP("SystemError", "Input/output error"),
};

} // namespace

TPhrase SystemErrorPhrase(int Code) {
  // A text holding '%' would be read as a pattern: it is kept as it is.
  const std::string Text = std::strerror(Code);
  if (Text.find('%') != std::string::npos)
    return TPhrase::Verbatim(Text);
  return Phrase("SystemError", Text);
}

std::string ShownErrorText(const std::exception& Error) { return ErrorWords(Error).ShownUtf8(); }

TPhrase ErrorWords(const std::exception& Error) {
  if (const auto* Ours = dynamic_cast<const EPlatformError*>(&Error))
    return Ours->Words();
  return TPhrase::Verbatim(Error.what());
}
