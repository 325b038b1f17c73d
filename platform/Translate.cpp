#include "platform/Translate.h"

#include "platform/CodePage.h"

#include <QCoreApplication>

std::string TrCp1251(const char* Context, const char* Source) {
  return ToCp1251(QCoreApplication::translate(Context, Source));
}
