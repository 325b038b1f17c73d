#include "app/Application.h"

#include "platform/CodePage.h"
#include "platform/Errors.h"
#include "platform/Services.h"
#include "platform/Translate.h"

#include <exception>

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  return DeliverShowingErrors([&] { return QApplication::notify(Receiver, Event); });
}

bool DeliverShowingErrors(const std::function<bool()>& Deliver) {
  try {
    return Deliver();
  } catch (const std::exception& Error) {
    ShowMessage(ToCp1251(QString::fromStdString(ShownErrorText(Error))));
  } catch (...) {
    ShowMessage(TrCp1251("TApplication", "An unknown error stopped the last command."));
  }
  return false;
}
