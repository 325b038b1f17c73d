// The main window's hints: the one hint window, shown when the pointer rests
// on an object for a second and hidden when it moves or leaves the canvas.
#include "app/Unit1.h"

#include "app/HintWindow.h"
#include "diagram/CADDispatcher.h"
#include "diagram/HintNote.h"
#include "drawing/Dispatcher.h"
#include "platform/CodePage.h"
#include "support/WaitTmr.h"

void TForm1::TOTTimeOutEvent() {
  std::string Text;
  const TDrawAbstract* Hinted = FDispatcher->GetHintAt(FHintPoint, Text);
  if (Text.empty())
    return;
  if (const std::string Note = HintNote(*Hinted); !Note.empty())
    Text += "\n" + Note;
  // One hint window serves every hint.
  if (!FHintWindow)
    FHintWindow = new THintWindow(this);
  // The window's outer position plus the canvas point, as the hint has always
  // been placed.
  FHintWindow->ShowAt(pos() + QPoint(FHintPoint.X, FHintPoint.Y), FromCp1251(Text));
}

// A hint belongs to where the pointer rests on the canvas: leaving the canvas
// hides it, and one still waiting for its second is not shown.
void TForm1::SCMouseLeave() {
  FPointerOnCanvas = false;
  FTOT->StopAll();
  if (FHintWindow)
    FHintWindow->hide();
}
