#include "drawing/NotResizeRect.h"

#include "ShapeTestSupport.h"
#include "drawing/Geometry.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/PictureCache.h"
#include "surface/MyGraph.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <functional>
#include <gtest/gtest.h>

namespace {

struct TDragCase {
  TPoint Delta;
  std::vector<TRect> Invalidated;
};

class TNotResizeDrag : public ::testing::TestWithParam<TDragCase> {};

// The object is dragged live: only the strips of the old place that the new
// place does not cover are invalidated.
TEST_P(TNotResizeDrag, InvalidatesOnlyTheUncoveredStrips) {
  TDrawingBench Scene;
  TRecordingWindow Window;
  Scene.Dispatcher.WindowHandle = &Window;
  TNotResizeRectObj Object;
  Object.Dispatcher = &Scene.Dispatcher;
  Object.Canvas = &Scene.Screen.Canvas();
  Object.SetBounds(TRect{10, 10, 19, 19});
  ASSERT_EQ(Object.GetRect(), (TRect{10, 10, 20, 20}));

  const TPoint Press{12, 12};
  Object.MouseDown(Press);
  Object.MouseMove(TPoint{Press.X + GetParam().Delta.X, Press.Y + GetParam().Delta.Y});

  EXPECT_EQ(Window.Rects, GetParam().Invalidated);
  EXPECT_EQ(Object.Left(), 10 + GetParam().Delta.X);
  EXPECT_EQ(Object.Top(), 10 + GetParam().Delta.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, TNotResizeDrag,
    ::testing::Values(TDragCase{{3, 3}, {{9, 10, 13, 20}, {13, 9, 20, 13}}},
                      TDragCase{{-3, -3}, {{17, 10, 21, 20}, {10, 17, 17, 21}}},
                      TDragCase{{0, 3}, {{20, 10, 21, 20}, {10, 9, 20, 13}}},
                      TDragCase{{3, -3}, {{9, 10, 13, 20}, {13, 17, 20, 21}}},
                      TDragCase{{50, 0}, {{10, 10, 20, 20}}}));

TNotResizeText* AddLabel(TDrawingBench& Scene, const std::string& Text, TPoint At,
                         TColor Back = clWhite) {
  return AddText<TNotResizeText>(Scene, Text, At, Back);
}

TEST(TNotResizeText, TakesTheSizeOfTheRenderedText) {
  TDrawingBench Scene;
  TNotResizeText* Label = AddLabel(Scene, "Abc", {20, 20});
  EXPECT_GT(Label->Image->Width(), 1);
  EXPECT_EQ(Label->Width(), Label->Image->Width() - 1);
  EXPECT_EQ(Label->Height(), Label->Image->Height() - 1);

  Label->SetText("");
  EXPECT_EQ(Label->Image->Width(), 1);
  EXPECT_EQ(Label->Width(), 0);
}

// The picture is copied one to one, without its last column and row.
TEST(TNotResizeText, PaintsItsPictureOneToOne) {
  TDrawingBench Scene;
  TNotResizeText* Label = AddLabel(Scene, "Abc", {20, 20}, clYellow);
  for (int32_t Y = 0; Y < Label->Height(); ++Y)
    for (int32_t X = 0; X < Label->Width(); ++X)
      ASSERT_EQ(PixelAt(Scene, 20 + X, 20 + Y), Label->Image->Canvas().Pixels(X, Y)) << X << "," << Y;
  EXPECT_EQ(PixelAt(Scene, 20 + Label->Width(), 20), clWhite);
  EXPECT_EQ(PixelAt(Scene, 20, 20 + Label->Height()), clWhite);
}

TEST(TNotResizeText, TransparentModeLeavesOutTheTransparentColour) {
  TDrawingBench Scene;
  TNotResizeText* Label = AddLabel(Scene, "  ", {20, 20}, clYellow);
  Label->DrawMode = 2;
  for (const TColor Transparent : {clWhite, clYellow}) {
    Scene.Screen.Canvas().Brush.Color = clRed;
    Scene.Screen.Canvas().FillRect(TRect{0, 0, 100, 100});
    Label->TransparentColor = Transparent;
    Label->Paint();
    EXPECT_EQ(PixelAt(Scene, 21, 21), Transparent == clYellow ? clRed : clYellow);
  }
  EXPECT_EQ(Scene.Screen.Canvas().Brush.Style, bsSolid);
}

TEST(TNotResizeText, UnknownDrawModeAndSelectionDrawNothing) {
  TDrawingBench Scene;
  TNotResizeText* Label = AddLabel(Scene, "Abc", {20, 20});
  Scene.Screen.Canvas().Brush.Color = clRed;
  Scene.Screen.Canvas().FillRect(TRect{0, 0, 100, 100});
  const QImage Before = Scene.Screen.Image().copy();

  Label->DrawMode = 1;
  Label->Paint();
  Label->DrawMode = 0;
  Label->Selectable = true;
  Label->Select();

  EXPECT_TRUE(Label->Selected);
  EXPECT_EQ(Scene.Screen.Image(), Before);
}

TEST(TNotResizeText, RecordHoldsColoursThenText) {
  TNotResizeText Label;
  Label.BackColor = clYellow;
  Label.FontColor = clNavy;
  Label.SetText("Abc");
  const std::vector<uint8_t> Record = SaveRecord(Label);
  EXPECT_EQ(AfterBaseRecord(Record),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x03, 0x00, 0x00,
                                  0x00, 0x41, 0x62, 0x63}));

  TNotResizeText Loaded;
  EXPECT_EQ(LoadRecord(Loaded, Record), 0);
  EXPECT_EQ(Loaded.Text, "Abc");
  EXPECT_EQ(Loaded.BackColor, clYellow);
  EXPECT_EQ(Loaded.FontColor, clNavy);
  EXPECT_EQ(Loaded.Width(), Label.Width());
  EXPECT_EQ(Loaded.Image->Image(), Label.Image->Image());
}

TEST(TNotResizeText, ParametersPointAtTheObject) {
  TNotResizeText Label;
  EXPECT_EQ(OwnParamsOf(Label),
            (std::vector<TParamRow>{{Cp1251("Прозрачен цвят"), vtColor, &Label.TransparentColor, ""},
                                    {Cp1251("Текст"), vtString, &Label.Text, "50"},
                                    {Cp1251("Шрифт"), vtFont, &Label.Image->Canvas().Font, ""}}));
}

// A drag through the dispatcher leaves the label drawn at its new place only.
TEST(TNotResizeText, DragThroughTheDispatcher) {
  TDrawingBench Scene;
  TNotResizeText* Label = AddLabel(Scene, "Abc", {30, 30}, clYellow);
  Label->Clickable = true;
  DragBy(Scene, {33, 33}, {6, 3}, 5);

  EXPECT_EQ(Label->Left(), 60);
  EXPECT_EQ(Label->Top(), 45);
  EXPECT_EQ(PixelAt(Scene, 30, 30), clWhite);
  EXPECT_EQ(PixelAt(Scene, 60 + Label->Width() - 1, 45), clYellow);
}

// The look of one label: its text and colours and the font of the
// dispatcher's canvas when it renders.
struct RLabelLook {
  std::string Text;
  TColor FontColor = clBlack;
  TColor BackColor = clWhite;
  int32_t FontHeight = -11;
};

TNotResizeText* AddLooking(TDrawingBench& Scene, const RLabelLook& Look, TPoint At) {
  Scene.Screen.Canvas().Font.Height = Look.FontHeight;
  auto* Label = new TNotResizeText;
  Label->Dispatcher = &Scene.Dispatcher;
  Label->SetPosition(At.X, At.Y);
  Label->FontColor = Look.FontColor;
  Label->BackColor = Look.BackColor;
  Label->SetText(Look.Text);
  return Scene.Add(Label);
}

// The picture and canvas that TextToBitmap makes for Label with Font, on a
// bitmap of its own.
void ExpectRenderedAfresh(const TNotResizeText& Label, const TFont& Font) {
  TBitmap Fresh;
  TextToBitmap(Label.Text, &Fresh, Label.FontColor, Label.BackColor, Font);
  EXPECT_TRUE(Label.Image->Image() == Fresh.Image()) << Label.Text;
  const TCanvas& Canvas = Label.Image->Canvas();
  EXPECT_EQ(Canvas.Font, Fresh.Canvas().Font) << Label.Text;
  EXPECT_EQ(Canvas.Brush.Color, Fresh.Canvas().Brush.Color) << Label.Text;
  EXPECT_EQ(Canvas.Brush.Style, Fresh.Canvas().Brush.Style) << Label.Text;
}

bool SharePixels(const TNotResizeText& A, const TNotResizeText& B) {
  return A.Image->Image().constBits() == B.Image->Image().constBits();
}

// Labels that render alike share one picture; a label that differs in
// anything its picture depends on has its own, and every label, the first
// of its look or a later one, has the picture and canvas a rendering of its
// own would give.
TEST(TNotResizeText, AlikeLabelsShareTheirPictureOthersKeepTheirOwn) {
  TDrawingBench Scene;
  const RLabelLook Base{"In1"};
  const RLabelLook Looks[] = {
      Base,
      {"In2"},
      {"In1", clRed},
      {"In1", clBlack, clYellow},
      {"In1", clBlack, clWhite, -15},
  };
  std::vector<std::pair<TNotResizeText*, TNotResizeText*>> Pairs;
  for (const RLabelLook& Look : Looks) {
    const int32_t Y = 20 + 40 * static_cast<int32_t>(Pairs.size());
    Pairs.emplace_back(AddLooking(Scene, Look, {10, Y}), AddLooking(Scene, Look, {100, Y}));
    TFont Font;
    Font.Height = Look.FontHeight;
    ExpectRenderedAfresh(*Pairs.back().first, Font);
    ExpectRenderedAfresh(*Pairs.back().second, Font);
    EXPECT_TRUE(SharePixels(*Pairs.back().first, *Pairs.back().second)) << Look.Text;
  }
  for (size_t I = 1; I < Pairs.size(); ++I)
    EXPECT_FALSE(SharePixels(*Pairs[0].first, *Pairs[I].first)) << I;
}

// A label's new picture is rendered only when it is first needed: a label
// off the screen keeps only its size, which is what the rendering gives; a
// text replaced before it showed is never rendered; once needed, the picture
// and canvas are what a rendering of its own gives.
TEST(TNotResizeText, NewPictureWaitsUntilItIsFirstNeeded) {
  TDrawingBench Scene;
  TNotResizeText* Shown = AddLooking(Scene, {"Shown at once, gy"}, {10, 10});
  TNotResizeText* Away = AddLooking(Scene, {"Replaced before shown"}, {5000, 5000});
  Away->SetText("Far away, gy");
  Scene.Screen.InvalidateAll();
  Scene.Screen.Update();
  EXPECT_FALSE(Shown->Image->Deferred());
  EXPECT_TRUE(Away->Image->Deferred());
  TBitmap Fresh;
  TextToBitmap(Away->Text, &Fresh, Away->FontColor, Away->BackColor, TFont());
  EXPECT_EQ(Away->Width(), Fresh.Width() - 1);
  EXPECT_EQ(Away->Height(), Fresh.Height() - 1);
  PictureCache::RTextPicture Replaced{"Replaced before shown", TFont(), Away->BackColor};
  Replaced.Font.Color = Away->FontColor;
  EXPECT_TRUE(PictureCache::FindText(Replaced).isNull());
  ExpectRenderedAfresh(*Shown, TFont());
  ExpectRenderedAfresh(*Away, TFont());
  // A picture too large to wait is rendered at once, where a failure shows.
  TNotResizeText* Long = AddLooking(Scene, {std::string(3000, 'W')}, {5000, 6000});
  EXPECT_FALSE(Long->Image->Deferred());
}

// Editing one of two alike labels, through its text or through its
// parameters, renders that label afresh and leaves the other as it was.
TEST(TNotResizeText, EditingOneOfTwoAlikeLabelsLeavesTheOther) {
  TDrawingBench Scene;
  TNotResizeText* Edited = AddLooking(Scene, {"In1"}, {10, 10});
  TNotResizeText* Other = AddLooking(Scene, {"In1"}, {10, 60});
  const QImage Before = Other->Image->Image().copy();
  const std::vector<std::function<void()>> Edits = {
      [&] { Edited->SetText("Out"); },
      [&] {
        Edited->BackColor = clYellow;
        Edited->ApplyParams();
      },
      [&] {
        Edited->FontColor = clRed;
        Edited->Text = "In1";
        Edited->ApplyParams();
      },
  };
  for (size_t I = 0; I < Edits.size(); ++I) {
    Edits[I]();
    ExpectRenderedAfresh(*Edited, TFont());
    EXPECT_TRUE(Other->Image->Image() == Before) << "edit " << I;
  }
  Scene.Screen.InvalidateAll();
  Scene.Screen.Update();
  // The corners of their last shown row and column are background.
  EXPECT_EQ(PixelAt(Scene, 10 + Edited->Width() - 1, 10 + Edited->Height() - 1), clYellow);
  EXPECT_EQ(PixelAt(Scene, 10 + Other->Width() - 1, 60 + Other->Height() - 1), clWhite);
}

struct TZoomedPictureCase {
  friend void PrintTo(const TZoomedPictureCase& Case, std::ostream* Out) { *Out << Case.Name; }
  const char* Name;
  double Zoom;
  bool Clipped;
};

class TNotResizeZoomedPaint : public ::testing::TestWithParam<TZoomedPictureCase> {};

// At any zoom a picture is painted as stretching a copy of its part without
// the last column and row: every pixel of the picture a colour of its own,
// so that a sample taken from a neighbour shows, and places reaching past
// the screen's edges.
TEST_P(TNotResizeZoomedPaint, StretchesAsACopyOfThePart) {
  const TZoomedPictureCase& Case = GetParam();
  TZoomGuard Zoom;
  ZoomFactor = Case.Zoom;
  QImage Picture(29, 17, QImage::Format_RGB32);
  for (int Y = 0; Y < Picture.height(); ++Y)
    for (int X = 0; X < Picture.width(); ++X)
      Picture.setPixel(X, Y, qRgb(X * 9 % 256, Y * 15 % 256, (X + Y) * 4 % 256));
  const QRect Clip(5, 4, 100, 70);
  QImage Screen(120, 90, QImage::Format_RGB32);
  Screen.fill(Qt::white);
  QImage Expected = Screen.copy();
  TCanvas Canvas(&Screen);
  if (Case.Clipped)
    Canvas.SetClip(QRegion(Clip));
  Canvas.BeginBatch();
  QPainter Reference(&Expected);
  if (Case.Clipped)
    Reference.setClipRect(Clip);
  for (int32_t I = 0; I < 40; ++I) {
    TNotResizeRectObj Object;
    Object.Canvas = &Canvas;
    Object.DrawMode = I % 2 == 0 ? 0 : 3;
    Object.Image->SetImage(Picture);
    Object.SetPosition((I * 71) % 500 - 40, (I * 43) % 380 - 30);
    Object.SetExtent(Picture.width() - 1, Picture.height() - 1);
    Object.Paint();
    TRect Place = Object.GetRect();
    RectToWindow(Place);
    Reference.drawImage(QRect(Place.Left, Place.Top, Place.Right - Place.Left,
                              Place.Bottom - Place.Top),
                        Picture.copy(0, 0, Picture.width() - 1, Picture.height() - 1));
  }
  Canvas.EndBatch();
  Reference.end();
  EXPECT_TRUE(Screen == Expected);
}

INSTANTIATE_TEST_SUITE_P(Zooms, TNotResizeZoomedPaint,
                         ::testing::Values(TZoomedPictureCase{"Smallest", 0.2, false},
                                           TZoomedPictureCase{"SmallestClipped", 0.2, true},
                                           TZoomedPictureCase{"Odd", 0.37, true},
                                           TZoomedPictureCase{"One", 1.0, false},
                                           TZoomedPictureCase{"Grown", 2.5, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
