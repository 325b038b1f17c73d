// The main window's side of its document: what it shows of it (the title,
// the drawing's state), the view it gives the document, and the document's
// parts that tests and the other windows reach through the window.
#include "app/Unit1.h"

#include "diagram/CADDispatcher.h"
#include "document/DrawingDocument.h"
#include "surface/SimpleCanvas.h"

#include <QScrollBar>

namespace {

const char* const Caption = "Zadu Cad. zadu.cad@example.com. Simple demo. Sorry about ugly form.";

} // namespace

TDrawDispecherPro& TForm1::Dispatcher() { return FDocument->Dispatcher(); }

QUndoStack& TForm1::UndoStack() { return FDocument->UndoStack(); }

TDrawingHistory& TForm1::History() { return FDocument->History(); }

TRecovery& TForm1::Recovery() { return FDocument->Recovery(); }

const QString& TForm1::DrawingFile() const { return FDocument->DrawingFile(); }

bool TForm1::IsUntitled() const { return FDocument->IsUntitled(); }

bool TForm1::IsModified() const { return FDocument->IsModified(); }

void TForm1::GestureDone() { FDocument->ChangeDone(); }

void TForm1::WriteRecoveryCopy() { FDocument->WriteRecoveryCopy(); }

bool TForm1::OfferRecovery() { return FDocument->OfferRecovery(); }

TPoint TForm1::ScrollPosition() const { return TPoint{FSBX->value(), FSBY->value()}; }

void TForm1::RepaintDrawing() { FSC->Paint(); }

void TForm1::RepaintAreas(const std::vector<TRect>& Areas) {
  for (const TRect& Area : Areas)
    FSC->Screen().InvalidateRect(Area);
  FSC->Screen().Update();
}

void TForm1::DocumentStateChanged() { UpdateTitle(); }

void TForm1::FileChosen(const QString& FileName) { RememberFile(FileName); }

QString TForm1::ChooseSaveFileName() { return ChooseSaveFile ? ChooseSaveFile() : QString(); }

void TForm1::UpdateTitle() {
  setWindowTitle(FDocument->DisplayName() + QStringLiteral("[*] - ") +
                 QString::fromLatin1(Caption));
  setWindowModified(FDocument->IsModified());
}
