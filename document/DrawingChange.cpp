/*
 * Ties an undo step to a C++ scope and keeps the depth by which the document checks nesting.
 */
#include "document/DrawingChange.h"

#include "document/DrawingDocument.h"

TDrawingChange::TDrawingChange(TDrawingDocument& Document, QString What)
    : Owner(Document), Name(std::move(What)) {
  Depth = Owner.OpenChange();
}

TDrawingChange::~TDrawingChange() { Owner.CloseChange(Depth, Name); }

void TDrawingChange::Reopen() { Owner.ReopenChange(); }
