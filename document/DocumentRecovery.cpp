// The document's recovery copy: when it is written, and the offer to restore
// one that an earlier run left behind.
#include "document/DrawingDocument.h"

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "platform/CodePage.h"
#include "platform/Services.h"
#include "platform/Translate.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <algorithm>

namespace {

// Both periods are in milliseconds, as QTimer and currentMSecsSinceEpoch() count.
constexpr int RecoveryPeriod = 30000;
constexpr int64_t MinRecoveryInterval = 1000;
// How much of what a partial restore would lose the question shows; the log
// has it all.
constexpr size_t ShownLosses = 3;

std::string LossesText(const std::vector<std::string>& Losses) {
  std::string Text;
  for (size_t At = 0; At < std::min(Losses.size(), ShownLosses); ++At)
    Text += "\n" + Losses[At];
  if (Losses.size() > ShownLosses)
    Text += "\n" + ArgsCp1251(TrCp1251("TDrawingDocument", "(%1 more)"),
                             {std::to_string(Losses.size() - ShownLosses)});
  return Text;
}

} // namespace

void TDrawingDocument::CreateRecoveryTimers() {
  // The flag is tested when a timer fires, not when it was started, so a save made in between
  // leaves nothing to write.
  const auto WriteWhileModified = [this] {
    if (FModified)
      WriteRecoveryCopy();
  };
  FRecoveryTimer = std::make_unique<QTimer>();
  FRecoveryTimer->setInterval(RecoveryPeriod);
  // The timer is also the connection's context object, so the lambda, which holds this, goes away
  // with it.
  QObject::connect(FRecoveryTimer.get(), &QTimer::timeout, FRecoveryTimer.get(),
                   WriteWhileModified);
  FRecoveryTimer->start();
  FChangeCopyTimer = std::make_unique<QTimer>();
  FChangeCopyTimer->setSingleShot(true);
  QObject::connect(FChangeCopyTimer.get(), &QTimer::timeout, FChangeCopyTimer.get(),
                   WriteWhileModified);
}

// Limits copies after changes to one a second. If the last write was 400 ms ago, the timer is
// started for the remaining 600 ms; changes during that wait do not restart it, so one copy covers
// them all. FLastRecoveryWrite starts at 0, so the first change is written at once.
void TDrawingDocument::ScheduleRecoveryCopy() {
  const int64_t Since = QDateTime::currentMSecsSinceEpoch() - FLastRecoveryWrite;
  if (Since >= MinRecoveryInterval)
    WriteRecoveryCopy();
  else if (!FChangeCopyTimer->isActive())
    FChangeCopyTimer->start(static_cast<int>(MinRecoveryInterval - Since));
}

void TDrawingDocument::WriteRecoveryCopy() {
  FLastRecoveryWrite = QDateTime::currentMSecsSinceEpoch();
  if (!FRecovery.Write(*FDispatcher, FDrawingFile))
    View.ShowStatus(
        tr("The recovery copy could not be written to %1").arg(FRecovery.Folder()));
}

bool TDrawingDocument::OfferRecovery() {
  const QString Orphan = FRecovery.FindOrphan();
  if (Orphan.isEmpty())
    return false;
  QString Why;
  const std::optional<TRecovery::RCopy> Copy = TRecovery::Read(Orphan, Why);
  if (!Copy) {
    OfferDamagedCopy(Orphan, Why);
    return false;
  }
  const std::vector<std::string> Losses = TRecovery::Losses(*Copy);
  std::string Text = TrCp1251("TDrawingDocument",
                              "The program did not end properly last time and kept the drawing "
                              "it had not saved.");
  if (!Losses.empty())
    Text += TrCp1251("TDrawingDocument",
                     " Only part of it can be restored; a restore would report:") +
            LossesText(Losses) + "\n";
  Text += TrCp1251("TDrawingDocument",
                   " Restore restores it, Discard deletes it, Later keeps it for the next start.");
  const TQuestionAnswer Answer =
      AskQuestion(Text, {TrCp1251("TDrawingDocument", "Restore"),
                         TrCp1251("TDrawingDocument", "Discard"), TrCp1251("TDrawingDocument", "Later")});
  if (Answer == qaDiscard)
    QFile::remove(Orphan);
  if (Answer != qaSave)
    return false;
  {
    TDrawDispecherPro::TEventScope Scope(*FDispatcher);
    FDispatcher->Clear();
    TRecovery::Restore(*Copy, *FDispatcher);
  }
  View.RepaintDrawing();
  // A copy of an untitled drawing names no file: the drawing stays untitled.
  FDrawingFile = Copy->DrawingFile;
  FRestoredUnsaved = true;
  FModified = true;
  View.DocumentStateChanged();
  WriteRecoveryCopy();
  QFile::remove(Orphan);
  const QString Name = DisplayName();
  View.ShowStatus(Losses.empty()
                      ? tr("Restored the unsaved drawing of %1").arg(Name)
                      : tr("Restored part of the unsaved drawing of %1; the log says "
                           "what is missing")
                            .arg(Name));
  return true;
}

// Nothing of a damaged copy is put on the screen, so neither the drawing
// shown nor its file can be overwritten by a part of it.
void TDrawingDocument::OfferDamagedCopy(const QString& Copy, const QString& Why) {
  const std::string Text = ArgsCp1251(
      TrCp1251("TDrawingDocument",
               "The program did not end properly last time, but the copy it kept of the drawing "
               "it had not saved is damaged (%1) and cannot be restored: %2. The drawing on the "
               "screen and on disk stays as it is. Keep Aside renames the copy for you to look "
               "at, Delete deletes it, Later keeps it for the next start."),
      {ToCp1251(Why), ToCp1251(Copy)});
  const TQuestionAnswer Answer =
      AskQuestion(Text, {TrCp1251("TDrawingDocument", "Keep Aside"),
                         TrCp1251("TDrawingDocument", "Delete"), TrCp1251("TDrawingDocument", "Later")});
  // The log keeps the English words; the status line speaks the language.
  const char* Done = nullptr;
  QString Named = Copy;
  if (Answer == qaSave) {
    const QString Aside = TRecovery::KeepAside(Copy);
    Done = Aside.isEmpty()
               ? QT_TRANSLATE_NOOP("TDrawingDocument", "The damaged recovery copy %1 could not be renamed")
               : QT_TRANSLATE_NOOP("TDrawingDocument", "The damaged recovery copy was kept as %1");
    if (!Aside.isEmpty())
      Named = Aside;
  } else if (Answer == qaDiscard) {
    QFile::remove(Copy);
    Done = QT_TRANSLATE_NOOP("TDrawingDocument", "The damaged recovery copy %1 was deleted");
  } else {
    Done = QT_TRANSLATE_NOOP("TDrawingDocument", "The damaged recovery copy %1 is kept for the next start");
  }
  Log(ToCp1251(QString::fromLatin1(Done).arg(Named)));
  View.ShowStatus(tr(Done).arg(Named));
}
