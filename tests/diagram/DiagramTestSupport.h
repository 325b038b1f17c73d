#pragma once

#include "../common/TestServices.h"
#include "diagram/Block.h"
#include "diagram/CADConnect.h"
#include "diagram/CADDispatcher.h"
#include "diagram/ConnectAttach.h"
#include "diagram/Contur.h"
#include "diagram/MultiConnector.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "tests/common/ByteBuilder.h"
#include "tests/drawing/ShapeTestSupport.h"

#include <QColorSpace>
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

struct TPinSpec {
  int32_t Position;
  const char* Name;
  bool IsInput;
  TValueType Type;
};

// A diagram dispatcher on a 400 x 300 screen with a log memo, a message
// recorder and a fake clock.
class TDiagramBench {
public:
  TDiagramBench() : Screen(400, 300) {
    Dispatcher.AttachScreen(Screen);
    Dispatcher.Memo = &Memo;
    Dispatcher.BackColor = DefaultBackColor;
  }

  // A block built the way a block type builds one: caption and type name
  // labels, then one labelled pin per description.
  TBlockPro* AddBlock(TPoint At, std::initializer_list<TPinSpec> Pins,
                      const std::string& Caption = "Block", const std::string& TypeName = "Type") {
    auto* Block = new TBlockPro;
    Block->SetPosition(At.X, At.Y);
    Block->Dispatcher = &Dispatcher;
    Block->Clickable = true;
    Block->SetTypeName(TypeName);
    Block->SetCaption(Caption);
    for (const TPinSpec& Pin : Pins)
      Block->AddPin(Pin.Position, Pin.Name, Pin.IsInput, Pin.Type);
    Block->Prepare();
    Dispatcher.AddObject(Block);
    Block->Paint();
    return Block;
  }

  TDrawPoint* AddJunction(TPoint At) {
    auto* Point = new TDrawPoint;
    Point->Dispatcher = &Dispatcher;
    Point->SetPosition(At.X, At.Y);
    Point->Clickable = true;
    Point->Prepare();
    Dispatcher.AddObject(Point);
    return Point;
  }

  TNotResizeText* AddLabel(const std::string& Text, TPoint At) {
    auto* Label = new TNotResizeText;
    Label->Dispatcher = &Dispatcher;
    Label->SetPosition(At.X, At.Y);
    Label->SetText(Text);
    Dispatcher.AddObject(Label);
    return Label;
  }

  TCADConnect* AddConnect(std::initializer_list<TPoint> Points) {
    auto* Connect = new TCADConnect;
    Connect->Dispatcher = &Dispatcher;
    for (const TPoint& P : Points)
      Connect->AddPoint(P);
    Dispatcher.AddObject(Connect);
    return Connect;
  }

  // A connector from the pin's connection point to the junction's centre,
  // attached at both ends.
  TCADConnect* Wire(TInOut* Pin, TDrawPoint* Point) {
    TCADConnect* Connect = AddConnect({Pin->AttachPlace(), Point->Center()});
    Pin->Link(Connect, Connect->PointAt(0));
    Point->AttachEnd(Connect, Connect->PointAt(1));
    return Connect;
  }

  TCADConnect* Wire(TDrawPoint* From, TDrawPoint* To) {
    TCADConnect* Connect = AddConnect({From->Center(), To->Center()});
    From->AttachEnd(Connect, Connect->PointAt(0));
    To->AttachEnd(Connect, Connect->PointAt(1));
    return Connect;
  }

  // A hover at the point first, as a real pointer makes before it presses.
  void Press(int32_t X, int32_t Y, TShiftState Shift = 0) {
    Dispatcher.MouseMove({X, Y});
    Dispatcher.MouseDown(mbLeft, Shift, {X, Y});
  }
  void Move(int32_t X, int32_t Y) { Dispatcher.MouseMove({X, Y}); }
  void Release(int32_t X, int32_t Y) { Dispatcher.MouseUp({X, Y}); }
  // As the main window hands on a window system's double click: press,
  // release, then the double click with its own press, and a release.
  void DoubleClick(int32_t X, int32_t Y) {
    Dispatcher.MouseMove({X, Y});
    Dispatcher.MouseDown(mbLeft, 0, {X, Y});
    Dispatcher.MouseUp({X, Y});
    Dispatcher.DblClick();
    Dispatcher.MouseDown(mbLeft, ssDouble, {X, Y});
    Dispatcher.MouseUp({X, Y});
  }
  // Press, the moves, and the release where the last move ended. A press
  // held for more than 500 ms on a junction point starts a connector.
  void Drag(TPoint From, std::initializer_list<TPoint> Moves, uint32_t HoldMilliseconds = 0) {
    Press(From.X, From.Y);
    Clock.Now += HoldMilliseconds;
    TPoint Last = From;
    for (const TPoint& P : Moves) {
      Move(P.X, P.Y);
      Last = P;
    }
    Release(Last.X, Last.Y);
  }

  bool Listed(const TDrawAbstract* Object) const { return Dispatcher.IndexOf(Object) >= 0; }

  // As a key press deletes: inside an event, whose end frees what went.
  void DeleteInEvent(TDrawAbstract* Object) {
    TDrawDispecherPro::TEventScope Scope(Dispatcher);
    Object->Delete();
  }
  // Everything taken away and freed at once.
  void ClearAndFree() {
    Dispatcher.Clear();
    Dispatcher.FlushPendingFree();
  }
  // The drawing saved to FileName and loaded from it into an empty list.
  void SaveAndLoadAfresh(const QString& FileName) {
    Dispatcher.SaveToFile(FileName);
    ClearAndFree();
    Dispatcher.LoadFromFile(FileName);
  }

  template <class T> std::vector<T*> All() const { return ObjectsOf<T>(Dispatcher); }

  bool Logged(const std::string& Line) const {
    return std::find(Memo.Lines.begin(), Memo.Lines.end(), Line) != Memo.Lines.end();
  }

  TZoomGuard Zoom;
  TMessageRecorder Messages;
  TFakeClock Clock;
  TScreenBuffer Screen;
  TRecordingMemo Memo;
  // Declared last: destroyed first, while the screen still exists.
  TCADDrawDispecher Dispatcher;
};

// Two wires from a junction point at (150, 150), the free end of the lower one
// dragged onto the upper one's: merged, they would close a loop.
struct RLoopMerge {
  TDrawPoint* Point;
  TCADConnect* Up;
  TCADConnect* Down;
};
inline RLoopMerge DragIntoALoop(TDiagramBench& Bench) {
  TDrawPoint* Point = Bench.AddJunction({150, 150});
  TCADConnect* Up = Bench.AddConnect({{153, 153}, {210, 120}});
  TCADConnect* Down = Bench.AddConnect({{153, 153}, {210, 180}});
  Point->AttachEnd(Up, Up->PointAt(0));
  Point->AttachEnd(Down, Down->PointAt(0));
  Bench.Drag({210, 180}, {{210, 123}});
  return {Point, Up, Down};
}

// The screen after a repaint of all of it, comparable with operator==.
inline QImage FullRepaint(TDiagramBench& Bench) {
  Bench.Screen.InvalidateAll();
  Bench.Screen.Update();
  QImage Shot = Bench.Screen.Image().copy();
  Shot.setColorSpace(QColorSpace());
  return Shot;
}

inline std::vector<TPoint> PointsOf(const TConnectPro& Connect) {
  std::vector<TPoint> Result;
  for (int32_t I = 0; I < Connect.PointCount(); ++I)
    Result.push_back(Connect.GetPoint(I));
  return Result;
}

inline TPoint PointOf(const TConnectPoint* Point) { return Point->Place(); }

// Little-endian bytes of the values, for expected records.
class TRecordBytes final : public TByteBuilderOf<TRecordBytes> {};
