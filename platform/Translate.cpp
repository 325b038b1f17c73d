// Our own texts translated for code that keeps Windows-1251 bytes.
#include "platform/Translate.h"

#include "platform/CodePage.h"

#include <QCoreApplication>

std::string TrCp1251(const char* Context, const char* Source) {
  return ToCp1251(QCoreApplication::translate(Context, Source));
}

std::string ArgsCp1251(const std::string& Pattern, std::initializer_list<std::string> Args) {
  return ArgsCp1251(Pattern, std::vector<std::string>(Args));
}

std::string ArgsCp1251(const std::string& Pattern, const std::vector<std::string>& Args) {
  std::string Result;
  for (size_t At = 0; At < Pattern.size(); ++At) {
    const char C = Pattern[At];
    const size_t Number = At + 1 < Pattern.size() ? static_cast<size_t>(Pattern[At + 1] - '0') : 0;
    if (C == '%' && Number >= 1 && Number <= Args.size()) {
      Result += *(Args.begin() + (Number - 1));
      ++At;
    } else {
      Result += C;
    }
  }
  return Result;
}
