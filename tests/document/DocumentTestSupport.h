#pragma once

#include "diagram/CADDispatcher.h"
#include "document/DocumentView.h"
#include "document/DrawingDocument.h"
#include "drawing/NotResizeRect.h"
#include "platform/ScreenBuffer.h"
#include "tests/common/ScratchDir.h"
#include "tests/common/TestServices.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>

// A view that records what the document asks of it.
class TRecordingView final : public TDocumentView {
public:
  TPoint ScrollPosition() const override { return {}; }
  void RepaintDrawing() override { ++Repaints; }
  void RepaintAreas(const std::vector<TRect>&) override { ++Repaints; }
  void ShowStatus(const QString& Text) override { Status = Text; }
  void DocumentStateChanged() override { ++StateChanges; }
  void FileChosen(const QString& FileName) override { Chosen.append(FileName); }
  QString ChooseSaveFileName() override { return NameToChoose; }

  int Repaints = 0;
  int StateChanges = 0;
  QString Status;
  QStringList Chosen;
  // What the "file dialog" answers; empty: cancelled.
  QString NameToChoose;
};

// A document without a window, its drawing painted on a screen of its own,
// in a scratch working folder with message boxes recorded.
class TDocumentTest : public testing::Test {
public:
  TDocumentTest() { Document.Dispatcher().AttachScreen(Screen); }
  ~TDocumentTest() override { Screen.OnPaint = nullptr; }

  void AddText(const std::string& Text) {
    auto* Label = new TNotResizeText();
    Label->Dispatcher = &Document.Dispatcher();
    Label->SetText(Text);
    Document.Dispatcher().AddObject(Label);
  }

  TScratchDir Scratch;
  TMessageRecorder Messages;
  TScreenBuffer Screen{200, 200};
  TRecordingView View;
  TDrawingDocument Document{View};
};
