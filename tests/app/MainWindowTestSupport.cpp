#include "tests/app/MainWindowTestSupport.h"

#include "app/UShow.h"
#include "drawing/Geometry.h"
#include "history/DrawingHistory.h"
#include "library/BlockResourceContainer.h"
#include "surface/SimpleCanvas.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTest>

void SendDoubleClick(QWidget& Target, QPoint At) {
  QMouseEvent Hover(QEvent::MouseMove, QPointF(At), QPointF(Target.mapToGlobal(At)), Qt::NoButton,
                    Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&Target, &Hover);
  for (const QEvent::Type Type : DoubleClickEvents) {
    // Once the button is released, none is held any more.
    const Qt::MouseButtons Held =
        Type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton);
    QMouseEvent Event(Type, QPointF(At), QPointF(Target.mapToGlobal(At)), Qt::LeftButton, Held,
                      Qt::NoModifier);
    QApplication::sendEvent(&Target, &Event);
  }
}

TSettingsIn::TSettingsIn(const QString& Folder) {
  // These are static defaults of QSettings: they apply to objects made later without a format of
  // their own.
  QSettings::setDefaultFormat(QSettings::IniFormat);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Folder);
}

// No right-click menu runs modally in the middle of a test.
TMainWindowTest::TMainWindowTest() { Form.RunContextMenu = nullptr; }

TMainWindowTest::TMainWindowTest(const TBytes& Library) : TMainWindowTest() {
  TScratchDir::Write(LibraryFileName, Library);
  Form.show();
}

TMainWindowTest::~TMainWindowTest() {
  ZoomFactor = 1.0;
  HandleSize = 7;
}

TBlockPro* TMainWindowTest::Place(const std::string& Type, TPoint P) {
  TBlockPro* Block = nullptr;
  Form.FShow().Library()->PlaceBlock(Type, Block, Form.Dispatcher(), P);
  Form.History().Rebase();
  return Block;
}

void TMainWindowTest::MouseDrag(TPoint From, std::initializer_list<TPoint> Moves) {
  QWidget* Canvas = &Form.SC();
  QTest::mouseMove(Canvas, QPoint(From.X, From.Y));
  QTest::mousePress(Canvas, Qt::LeftButton, {}, QPoint(From.X, From.Y));
  // With no Moves the release comes at From, as a plain click.
  TPoint Last = From;
  for (const TPoint& P : Moves) {
    QTest::mouseMove(Canvas, QPoint(P.X, P.Y));
    Last = P;
  }
  QTest::mouseRelease(Canvas, Qt::LeftButton, {}, QPoint(Last.X, Last.Y));
}

void TMainWindowTest::DoubleClick(TPoint At) { SendDoubleClick(Form.SC(), QPoint(At.X, At.Y)); }

void TMainWindowTest::Key(Qt::Key K, Qt::KeyboardModifiers Modifiers) {
  QApplication::setActiveWindow(&Form);
  QTest::keyClick(&Form.SC(), K, Modifiers);
}
