#pragma once

#include <QApplication>

#include <functional>

// The editor's application object. An error that escapes an event handler
// (a picture too large to allocate, a file that vanished between two steps)
// is shown in a message box and the program goes on with the next event, as
// the design's application shows every error the platform raises. Qt itself
// would end the program: an exception may not leave an event handler.
class TApplication final : public QApplication {
public:
  TApplication(int& Argc, char** Argv);
  bool notify(QObject* Receiver, QEvent* Event) override;
};

// Runs Deliver; an error it raises is shown through ShowMessage and the event
// counts as not handled.
bool DeliverShowingErrors(const std::function<bool()>& Deliver);
