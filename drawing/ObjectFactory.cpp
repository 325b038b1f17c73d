#include "drawing/Dispatcher.h"

#include "drawing/Connect.h"
#include "drawing/Lines.h"
#include "drawing/NotResizeRect.h"
#include "drawing/ResizeBitmap.h"
#include "support/Mystr.h"

namespace {

struct TClassRow {
  const char* Name;
  TDrawAbstract* (*Make)();
};

template <class T> TDrawAbstract* Make() { return new T; }

// "TDrawText" is the older tag of the scalable text. "TSatoLine" stores only
// the base record, so a bar comes back with its constructor's size and colour.
constexpr TClassRow ClassTable[] = {
    {"TDrawAbstract", Make<TDrawAbstract>}, {"TDrawText", Make<TResizeText>},
    {"TResizeText", Make<TResizeText>},     {"TNotResizeText", Make<TNotResizeText>},
    {"TLine", Make<TLine>},                 {"TConnectPro", Make<TConnectPro>},
    {"TSatoLine", Make<TSatoLine>},
};

} // namespace

TDrawAbstract* TDrawDispecherPro::CreateObject(const std::string& Name) {
  for (const TClassRow& Row : ClassTable)
    if (EqualNoCase(Name, Row.Name))
      return Row.Make();
  return nullptr;
}
