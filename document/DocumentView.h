#pragma once

#include "platform/Types.h"

#include <QString>
#include <vector>

// What a document asks of the window that shows it: the document owns the
// drawing and its file, the window owns the screen, the dialogs and the
// status line.
class TDocumentView {
public:
  virtual ~TDocumentView() = default;
  // The scroll position in effect: the drawing's objects stand shifted by it.
  virtual TPoint ScrollPosition() const = 0;
  // Repaints the whole drawing at once: nothing of a previous drawing stays.
  virtual void RepaintDrawing() = 0;
  // Repaints at once what lies in Areas (window units), where the drawing
  // changed; what lies outside them shows the drawing as it is.
  virtual void RepaintAreas(const std::vector<TRect>& Areas) = 0;
  virtual void ShowStatus(const QString& Text) = 0;
  // The file name or the modified state changed.
  virtual void DocumentStateChanged() = 0;
  // FileName was opened or saved as by the user: one for the recent files.
  virtual void FileChosen(const QString& FileName) = 0;
  // Asks for the name to save an untitled drawing under; empty when
  // cancelled.
  virtual QString ChooseSaveFileName() = 0;
};
