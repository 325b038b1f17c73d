#include "drawing/ResizeBitmap.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "drawing/NotResizeRect.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/CodePage.h"
#include "surface/MyGraph.h"

#include <algorithm>
#include <typeinfo>

TResizeBitMapObj::TResizeBitMapObj()
    : Picture(std::make_unique<TBitmap>()), Image(std::make_unique<TBitmap>()) {}

TResizeBitMapObj::~TResizeBitMapObj() = default;

void TResizeBitMapObj::Paint() {
  if (Hidden || Canvas == nullptr)
    return;
  DrawImage(GetRect(), TRect{0, 0, Image->Width() - 1, Image->Height() - 1});
  if (Selected && (DrawMode == 2 || DrawMode == 3))
    DrawOutline();
}

// True with an empty R means that nothing is painted, so MayShow skips the object; false means the
// bounds cannot be told, so it is painted.
bool TResizeBitMapObj::BitmapPaintBounds(TRect& R) {
  R = {};
  if (Hidden || Canvas == nullptr)
    return true;
  R = ImageModeArea(TRectObj::GetRect(), DrawMode);
  if (!Selected || (DrawMode != 2 && DrawMode != 3) || Dispatcher == nullptr ||
      Dispatcher->Canvas == nullptr)
    return true;
  // DrawOutline draws on the dispatcher's canvas.
  if (Dispatcher->Canvas != Canvas)
    return false;
  TRect Frame = GetRect();
  Frame.Right = AddClamped(Frame.Right, -1);
  Frame.Bottom = AddClamped(Frame.Bottom, -1);
  RectToWindow(Frame);
  const TRect Outline =
      StrokedWindowArea(PointSpan({Frame.Left, Frame.Top}, {Frame.Right, Frame.Bottom}),
                        Canvas->Pen.Width);
  // An empty image area is left out of the union, as its corners would only widen the result.
  if (R.Left >= R.Right || R.Top >= R.Bottom)
    R = Outline;
  else
    R = {std::min(R.Left, Outline.Left), std::min(R.Top, Outline.Top),
         std::max(R.Right, Outline.Right), std::max(R.Bottom, Outline.Bottom)};
  return true;
}

bool TResizeBitMapObj::BitmapOpaqueArea(TRect& R) {
  return !Hidden && Canvas != nullptr &&
         ImageModeOpaqueArea(TRectObj::GetRect(), *Image, DrawMode, R);
}

bool TResizeBitMapObj::GetOpaqueArea(TRect& R) {
  return typeid(*this) == typeid(TResizeBitMapObj) && BitmapOpaqueArea(R);
}

bool TResizeBitMapObj::GetPaintBounds(TRect& R) {
  // A derived class may paint differently, so only the exact type uses the bitmap bounds here;
  // TResizeText opts in with its own override.
  if (typeid(*this) != typeid(TResizeBitMapObj))
    return TResizeRectObj::GetPaintBounds(R);
  return BitmapPaintBounds(R);
}

bool TResizeBitMapObj::MayBeHitAt(const TPoint& P) {
  if (typeid(*this) != typeid(TResizeBitMapObj))
    return TResizeRectObj::MayBeHitAt(P);
  return TRectObj::IsPointIn(P);
}

void TResizeBitMapObj::DrawImage(const TRect& Dest, const TRect& Source) {
  if (Canvas != nullptr)
    DrawImageMode(*Canvas, Dest, *Image, Source, DrawMode, TransparentColor);
}

void TResizeBitMapObj::GetParams(TParamList& List) {
  TResizeRectObj::GetParams(List);
  AddParam(List, vtInteger, Cp1251("Ротация"), &Rotation, "0;360");
}

void TResizeBitMapObj::ApplyParams() {
  // The turn adds up: Rotation 90 applied twice leaves Picture at 180.
  RotatePicture();
  if (!SizeSet)
    Image->SetSize(Picture->Width(), Picture->Height());
  StretchPicture();
  Paint();
}

void TResizeBitMapObj::SetSize(const TRect& R) {
  Image->SetSize(R.Right - R.Left + 1, R.Bottom - R.Top + 1);
  StretchPicture();
  SizeFromImage();
  MarkSizeSet();
}

void TResizeBitMapObj::LoadPicture(const QString& FileName) {
  // Comes before the other changes, so a throw leaves Rotation and Image as they were.
  Picture->LoadFromFile(FileName);
  Rotation = 0;
  // An Image of width 0 has no size yet and takes the picture's.
  if (Image->Width() == 0) {
    Image->SetSize(Picture->Width(), Picture->Height());
    SizeFromImage();
  }
  StretchPicture();
}

void TResizeBitMapObj::RotatePicture() {
  TBitmap Turned;
  RotateBitmap(*Picture, Turned, TransparentColor, Rotation);
  Picture->Assign(Turned);
}

// Starts from Picture each time, so repeated resizing does not add up scaling losses.
void TResizeBitMapObj::StretchPicture() {
  Image->Canvas().CopyRect(TRect{0, 0, Image->Width(), Image->Height()}, Picture->Canvas(),
                           TRect{0, 0, Picture->Width(), Picture->Height()});
}

void TResizeBitMapObj::SizeFromImage() {
  SetExtent(Image->Width() - 1, Image->Height() - 1);
}

void TResizeText::SaveToStream(TStreamAttach& Stream) {
  TResizeBitMapObj::SaveToStream(Stream);
  WriteTextRecord(Stream, BackColor, FontColor, Text);
}

void TResizeText::LoadFromStream(TStreamAttach& Stream) {
  TResizeBitMapObj::LoadFromStream(Stream);
  std::string Loaded = Text;
  ReadTextRecord(Stream, BackColor, FontColor, Loaded);
  // Comes last, since it renders with the colours just read.
  SetText(Loaded);
}

void TResizeText::GetParams(TParamList& List) {
  TResizeBitMapObj::GetParams(List);
  AddTextParams(List, Text, Picture->Canvas().Font);
}

void TResizeText::ApplyParams() {
  TCanvas& Surface = Picture->Canvas();
  Surface.Brush.Color = BackColor;
  Surface.FillRect(TRect{0, 0, Picture->Width(), Picture->Height()});
  const TFont Font = Surface.Font;
  TextToBitmap(Text, Picture.get(), Font.Color, BackColor, Font);
  RotatePicture();
  if (!SizeSet)
    Image->SetSize(Picture->Width(), Picture->Height());
  SizeFromImage();
  StretchPicture();
  Paint();
}

void TResizeText::SetText(const std::string& S) {
  Text = S;
  TextToBitmap(Text, Picture.get(), FontColor, BackColor, DispatcherFont(*this));
  Image->Assign(*Picture);
  SizeFromImage();
}
