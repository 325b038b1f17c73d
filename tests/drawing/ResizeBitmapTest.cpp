/*
 * Checks resizable pictures and texts by loading or rendering them into a bench scene and reading
 * back sizes, bitmaps and screen pixels. Picture holds the source bitmap with its turns applied,
 * and Image holds the version fitted to the object's size. Loads, handle drags and ApplyParams
 * each change one or both, and the tests pin down which. Width and Height of an object are one
 * less than the pixel count, so a 40 pixel wide image gives a Width of 39.
 */
#include "drawing/ResizeBitmap.h"

#include "ShapeTestSupport.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/Errors.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The top byte is alpha, kept at FF so that an exact comparison with an opaque pixel holds.
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb White = 0xFFFFFFFF;

// Small .BMP files: white with the top-left quadrant red, so a turn or a
// scaling shows where the quadrant went.
class TBitmapFiles : public ::testing::Test {
protected:
  // The name comes from the size alone, so a second call with the same size overwrites the first
  // file. At 40 x 30 the red part covers columns 0 to 19 and rows 0 to 14.
  QString Write(int Width, int Height) {
    QImage Image(Width, Height, QImage::Format_RGB32);
    Image.fill(White);
    for (int Y = 0; Y < Height / 2; ++Y)
      for (int X = 0; X < Width / 2; ++X)
        Image.setPixel(X, Y, Red);
    const QString Name = Dir.filePath(QString("%1x%2.bmp").arg(Width).arg(Height));
    EXPECT_TRUE(Image.save(Name, "BMP"));
    return Name;
  }

  // What the main window's "BitMap" button makes.
  TResizeBitMapObj* Place(const QString& FileName) {
    // No position is set here, and the tests count on the object standing at (50, 30).
    auto* Object = new TResizeBitMapObj;
    Object->TransparentColor = Scene.Dispatcher.BackColor;
    Object->Dispatcher = &Scene.Dispatcher;
    Object->Selectable = true;
    Object->LoadPicture(FileName);
    Object->Clickable = true;
    return Scene.Add(Object);
  }

  static bool IsRed(const TBitmap& Bitmap, int X, int Y) { return Bitmap.Image().pixel(X, Y) == Red; }

  QTemporaryDir Dir;
  TDrawingBench Scene;
};

TEST_F(TBitmapFiles, LoadTakesThePictureSizeAndPaintsOneToOne) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  EXPECT_EQ(Object->Image->Width(), 40);
  EXPECT_EQ(Object->Image->Height(), 30);
  // Right and bottom name the last pixel: 50 + 40 - 1 = 89 and 30 + 30 - 1 = 59.
  EXPECT_EQ(Object->GetRect(), (TRect{50, 30, 89, 59}));
  EXPECT_EQ(Object->Rotation, 0);
  EXPECT_EQ(PixelAt(Scene, 50, 30), clRed);
  // The last red pixel is (50 + 19, 30 + 14); one step right or down must already be white.
  EXPECT_EQ(PixelAt(Scene, 69, 44), clRed);
  EXPECT_EQ(PixelAt(Scene, 70, 44), clWhite);
  EXPECT_EQ(PixelAt(Scene, 69, 45), clWhite);
}

TEST_F(TBitmapFiles, SecondLoadIsScaledIntoTheFirstSize) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  Object->LoadPicture(Write(80, 80));
  EXPECT_EQ(Object->Picture->Width(), 80);
  EXPECT_EQ(Object->Image->Width(), 40);
  EXPECT_EQ(Object->Image->Height(), 30);
  EXPECT_EQ(Object->Width(), 39);
  // The 40 x 40 red quadrant of the second file shrinks to 20 x 15, so (15, 10) is inside it and
  // (25, 20) is not.
  EXPECT_TRUE(IsRed(*Object->Image, 15, 10));
  EXPECT_FALSE(IsRed(*Object->Image, 25, 20));
}

TEST_F(TBitmapFiles, UnreadableFilesRaiseAndChangeNothing) {
  QFile Garbage(Dir.filePath("garbage.bmp"));
  ASSERT_TRUE(Garbage.open(QIODevice::WriteOnly));
  // The file opens and starts like a bitmap, so the failure comes from its content and raises
  // another exception than the missing file does.
  Garbage.write("BM not really a bitmap");
  Garbage.close();

  TResizeBitMapObj Object;
  // A value other than zero shows whether a failing load resets the rotation.
  Object.Rotation = 90;
  EXPECT_THROW(Object.LoadPicture(Dir.filePath("missing.bmp")), EFOpenError);
  EXPECT_THROW(Object.LoadPicture(Garbage.fileName()), EInvalidGraphic);
  EXPECT_EQ(Object.Image->Width(), 0);
  EXPECT_EQ(Object.Width(), 0);
  EXPECT_EQ(Object.Rotation, 90);
}

// A repaint draws the outline of a selected picture only in modes 2 and 3.
TEST_F(TBitmapFiles, SelectedPictureKeepsItsOutlineInModesTwoAndThree) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  Object->Select();
  for (const uint8_t Mode : {0, 2, 3}) {
    Object->DrawMode = Mode;
    // DrawMode is a plain field here, so the test asks for the repaint itself before it reads the
    // screen.
    Scene.Screen.InvalidateAll();
    Scene.Screen.Update();
    // Column 88 is the right side of the outline, one short of the rectangle's right edge 89. The
    // picture is white there, so black can only come from the outline.
    EXPECT_EQ(PixelAt(Scene, 88, 45), Mode == 0 ? clWhite : clBlack) << int{Mode};
  }
}

TEST_F(TBitmapFiles, HandleDragScalesTheImageNotThePicture) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  Object->Select();
  TResizePoint* Handle = Object->Handles[5];
  ASSERT_NE(Handle, nullptr);
  Handle->MouseDown(TPoint{Handle->Left(), Handle->Top()});
  const TPoint Offset = Handle->GrabOffset;
  // Adding the grab offset puts the handle's top-left corner, and with it the owner's bottom-right
  // corner, exactly at (150, 80).
  Handle->MouseMove(TPoint{150 + Offset.X, 80 + Offset.Y});
  Handle->MouseUp(TPoint{150, 80});

  EXPECT_EQ(Object->GetRect(), (TRect{50, 30, 150, 80}));
  // Both edges count: 150 - 50 + 1 = 101 and 80 - 30 + 1 = 51.
  EXPECT_EQ(Object->Image->Width(), 101);
  EXPECT_EQ(Object->Image->Height(), 51);
  EXPECT_TRUE(Object->SizeSet);
  EXPECT_EQ(Object->Picture->Width(), 40);
  EXPECT_EQ(Object->Picture->Height(), 30);
  // This point lay outside the old rectangle, so red here proves that the quadrant grew with the
  // image.
  EXPECT_EQ(PixelAt(Scene, 90, 50), clRed);
  EXPECT_EQ(PixelAt(Scene, 110, 65), clWhite);
}

struct TRotationCase {
  int32_t Rotation;
  int Calls;
  int Width;
  int Height;
  QPoint RedAt; // a point inside the red quadrant afterwards
};

class TBitmapRotation : public TBitmapFiles, public ::testing::WithParamInterface<TRotationCase> {};

// Each ApplyParams turns the picture again from its current state; the object
// keeps its rectangle.
TEST_P(TBitmapRotation, TurnsThePictureFromItsCurrentState) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  Object->Rotation = GetParam().Rotation;
  for (int I = 0; I < GetParam().Calls; ++I)
    Object->ApplyParams();
  EXPECT_EQ(Object->Picture->Width(), GetParam().Width);
  EXPECT_EQ(Object->Picture->Height(), GetParam().Height);
  const QPoint Red = GetParam().RedAt;
  EXPECT_TRUE(IsRed(*Object->Picture, Red.x(), Red.y()));
  // The point mirrored through the centre must be white. For the single turn by 90 that is (29 -
  // 7, 39 - 30) = (22, 9).
  EXPECT_FALSE(IsRed(*Object->Picture, GetParam().Width - 1 - Red.x(), GetParam().Height - 1 - Red.y()));
  EXPECT_EQ(Object->Image->Width(), GetParam().Width);
  EXPECT_EQ(Object->GetRect(), (TRect{50, 30, 89, 59}));
}

// Positive angles turn counter-clockwise: 90 degrees bring the top-left quadrant to the bottom
// left. Two such turns give the same result as one of 180.
INSTANTIATE_TEST_SUITE_P(Angles, TBitmapRotation,
                         ::testing::Values(TRotationCase{0, 1, 40, 30, {10, 7}},
                                           TRotationCase{90, 1, 30, 40, {7, 30}},
                                           TRotationCase{90, 2, 40, 30, {30, 22}},
                                           TRotationCase{180, 1, 40, 30, {30, 22}}));

TEST(TResizeBitMapObj, ParametersAddRotation) {
  TResizeBitMapObj Object;
  // Rows compare the address of the value, so each parameter must point at the object's own field
  // and not at a copy.
  EXPECT_EQ(OwnParamsOf(Object),
            (std::vector<TParamRow>{{Cp1251("Прозрачен цвят"), vtColor, &Object.TransparentColor, ""},
                                    {Cp1251("Ротация"), vtInteger, &Object.Rotation, "0;360"}}));
}

// Body and handle drags through the dispatcher, with the handles coming and
// going as objects of the list.
TEST_F(TBitmapFiles, DragsThroughTheDispatcher) {
  TResizeBitMapObj* Object = Place(Write(40, 30));
  // Two moves of (6, 3) shift the object by (12, 6), from (50, 30) to (62, 36).
  DragBy(Scene, {60, 45}, {6, 3}, 2);
  EXPECT_EQ(Object->GetRect(), (TRect{62, 36, 101, 65}));
  ASSERT_NE(Object->Handles[5], nullptr);

  const TPoint Corner{Object->Handles[5]->Left(), Object->Handles[5]->Top()};
  // Rounding down to a multiple of 3 leaves the press 1 to 3 units inside the handle: its corner
  // (102, 66) gives (105, 69).
  DragBy(Scene, {(Corner.X + 3) / 3 * 3, (Corner.Y + 3) / 3 * 3}, {30, 24}, 3);
  EXPECT_EQ(Object->Left(), 62);
  EXPECT_GT(Object->Width(), 100);
  EXPECT_EQ(Object->Image->Width(), Object->Width() + 1);

  // With no steps this is a click on empty ground, which ends the selection and takes the handles
  // off the list.
  DragBy(Scene, {3, 150}, {0, 0}, 0);
  EXPECT_FALSE(Object->Selected);
  EXPECT_EQ(Scene.Dispatcher.Count(), 1);
  EXPECT_EQ(PixelAt(Scene, 62, 36), clRed);
}

TEST(TResizeText, SetTextRendersAtTheTextSize) {
  TDrawingBench Scene;
  auto* Text = AddText<TResizeText>(Scene, "Abc", {50, 30});
  EXPECT_EQ(Text->Image->Image(), Text->Picture->Image());
  EXPECT_EQ(Text->Width(), Text->Picture->Width() - 1);

  Text->SetSize(TRect{0, 0, 99, 49});
  EXPECT_EQ(Text->Width(), 99);
  // New text takes its own rendered size again, even after SetSize, while SizeSet stays true.
  Text->SetText("Abcd");
  EXPECT_TRUE(Text->SizeSet);
  EXPECT_EQ(Text->Image->Width(), Text->Picture->Width());
  EXPECT_EQ(Text->Width(), Text->Picture->Width() - 1);
}

// The text is rendered afresh before each turn, so two turns by 90 degrees
// leave it turned once.
TEST(TResizeText, ApplyParamsTurnsFromTheHorizontalText) {
  TDrawingBench Scene;
  auto* Text = AddText<TResizeText>(Scene, "Abc", {50, 30});
  const int Wide = Text->Picture->Width();
  const int High = Text->Picture->Height();
  // With equal sides a turn could not be told from no turn.
  ASSERT_NE(Wide, High);
  Text->Rotation = 90;
  Text->ApplyParams();
  Text->ApplyParams();
  EXPECT_EQ(Text->Picture->Width(), High);
  EXPECT_EQ(Text->Picture->Height(), Wide);
  // Unlike a turned picture, a turned text brings its rectangle along.
  EXPECT_EQ(Text->Width(), High - 1);
  EXPECT_EQ(Text->Height(), Wide - 1);
}

TEST(TResizeText, RecordHoldsColoursThenText) {
  TDrawingBench Scene;
  TResizeText Text;
  Text.Dispatcher = &Scene.Dispatcher;
  Text.BackColor = clYellow;
  Text.FontColor = clNavy;
  Text.SetText("Abc");
  // Each colour is written as red, green, blue and a zero byte, then the text length as four
  // bytes, low byte first, then the characters.
  EXPECT_EQ(AfterBaseRecord(SaveRecord(Text)),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0x03, 0x00, 0x00,
                                  0x00, 0x41, 0x62, 0x63}));
}

TEST(TResizeText, ParametersPointAtPictureFont) {
  TResizeText Text;
  const std::vector<TParamRow> Rows = OwnParamsOf(Text);
  ASSERT_EQ(Rows.size(), 4U);
  EXPECT_EQ(Rows[2], (TParamRow{Cp1251("Текст"), vtString, &Text.Text, "50"}));
  // The font row points into the canvas of the current Picture, so it is good only as long as that
  // bitmap object lives.
  EXPECT_EQ(Rows[3], (TParamRow{Cp1251("Шрифт"), vtFont, &Text.Picture->Canvas().Font, ""}));
}

} // namespace
