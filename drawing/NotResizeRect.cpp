#include "drawing/NotResizeRect.h"

#include "drawing/Dispatcher.h"
#include "drawing/Geometry.h"
#include "platform/Bitmap.h"
#include "platform/CodePage.h"
#include "platform/PictureCache.h"
#include "support/NStream.h"
#include "surface/MyGraph.h"

#include <typeinfo>

void DrawImageMode(TCanvas& Canvas, TRect Dest, const TBitmap& Image, const TRect& Source,
                   uint8_t DrawMode, TColor TransparentColor) {
  RectToWindow(Dest);
  switch (DrawMode) {
  case 0:
  case 3:
    Canvas.CopyRect(Dest, Image.Canvas(), Source);
    break;
  case 2: {
    const TBrushStyle Saved = Canvas.Brush.Style;
    Canvas.Brush.Style = bsClear;
    Canvas.BrushCopy(Dest, Image, Source, TransparentColor);
    Canvas.Brush.Style = Saved;
    break;
  }
  default:
    break;
  }
}

bool ImageModeOpaqueArea(const TRect& Dest, const TBitmap& Image, uint8_t DrawMode, TRect& R) {
  // Paint copies the picture's pixels 0..Width-2 by 0..Height-2: a picture
  // of one column or row copies nothing.
  if ((DrawMode != 0 && DrawMode != 3) || Image.Width() < 2 || Image.Height() < 2)
    return false;
  const QImage& Picture = Image.Image();
  if (Picture.isNull() || Picture.hasAlphaChannel())
    return false;
  R = OrderedWindowArea(Dest);
  return R.Left < R.Right && R.Top < R.Bottom;
}

void AddTextParams(TParamList& List, std::string& Text, TFont& Font) {
  AddParam(List, vtString, Cp1251("Текст"), &Text, "50");
  AddParam(List, vtFont, Cp1251("Шрифт"), &Font);
}

void WriteTextRecord(TStreamAttach& Stream, TColor BackColor, TColor FontColor,
                     const std::string& Text) {
  Stream.WriteColor(BackColor);
  Stream.WriteColor(FontColor);
  Stream.WriteString(Text);
}

void ReadTextRecord(TStreamAttach& Stream, TColor& BackColor, TColor& FontColor,
                    std::string& Text) {
  BackColor = Stream.ReadColor();
  FontColor = Stream.ReadColor();
  Stream.ReadString(Text);
}

namespace {

// Renders Key's text into Bitmap as TextToBitmap does; returns the picture,
// kept for Key from then on.
QImage RenderAndKeep(const PictureCache::RTextPicture& Key, TBitmap& Bitmap) {
  TextToBitmap(Key.Text, &Bitmap, Key.Font.Color, Key.BackColor, Key.Font);
  // The copy leaves behind the paint engine that the rendering set up.
  return PictureCache::KeepText(Key, Bitmap.Image().copy());
}

// A label's picture as SharedTextToBitmap renders it: the one kept for its
// look, or a fresh one that is kept from then on.
class TTextPictureSource final : public TPictureSource {
public:
  explicit TTextPictureSource(PictureCache::RTextPicture Look) : Key(std::move(Look)) {}

  QImage Make() const override {
    const QImage Known = PictureCache::FindText(Key);
    if (!Known.isNull())
      return Known;
    TBitmap Own;
    return RenderAndKeep(Key, Own);
  }

private:
  PictureCache::RTextPicture Key;
};

// Larger pictures are rendered at once: making them later could fail where
// nothing could report it.
constexpr int64_t LargestDeferred = int64_t{1} << 18; // pixels

void SetTextCanvas(TCanvas& Canvas, const PictureCache::RTextPicture& Key) {
  Canvas.Font.Assign(Key.Font);
  Canvas.Brush.Color = Key.BackColor;
  Canvas.Brush.Style = bsSolid;
}

// TextToBitmap, with the picture shared among all labels of the same text,
// font and colours: the canvas is left as TextToBitmap leaves it. A picture
// not known yet is measured on Measuring, when there is one, and rendered
// only when it is first needed: a drawing's labels off the screen are
// never rendered by its load.
void SharedTextToBitmap(const std::string& Text, TBitmap& Bitmap, TColor FontColor,
                        TColor BackColor, const TFont& Font, TCanvas* Measuring) {
  PictureCache::RTextPicture Key{Text, Font, BackColor};
  Key.Font.Color = FontColor;
  const QImage Known = PictureCache::FindText(Key);
  // The picture it had goes first: made now, it would be made for nothing.
  Bitmap.SetImage(Known);
  if (!Known.isNull()) {
    SetTextCanvas(Bitmap.Canvas(), Key);
    return;
  }
  if (Measuring != nullptr) {
    const QSize Size = TextPictureSize(Text, *Measuring, FontColor, BackColor, Font);
    if (int64_t{Size.width()} * Size.height() <= LargestDeferred) {
      SetTextCanvas(Bitmap.Canvas(), Key);
      Bitmap.Defer(Size.width(), Size.height(), std::make_unique<TTextPictureSource>(Key));
      return;
    }
  }
  Bitmap.SetImage(RenderAndKeep(Key, Bitmap));
}

} // namespace

const TFont& DispatcherFont(const TDrawAbstract& Object) {
  static const TFont DefaultFont;
  if (Object.Dispatcher == nullptr || Object.Dispatcher->Canvas == nullptr)
    return DefaultFont;
  return Object.Dispatcher->Canvas->Font;
}

TNotResizeRectObj::TNotResizeRectObj() : Image(std::make_unique<TBitmap>()) {
  SetPosition(50, 30);
}

TNotResizeRectObj::~TNotResizeRectObj() = default;

void TNotResizeRectObj::Paint() {
  if (Hidden || Canvas == nullptr)
    return;
  DrawImage(GetRect(), TRect{0, 0, Image->Width() - 1, Image->Height() - 1});
}

bool TNotResizeRectObj::ImagePaintBounds(TRect& R) {
  // Neither class that asks this has a GetRect of its own.
  R = Hidden || Canvas == nullptr ? TRect{} : ImageModeArea(TRectObj::GetRect(), DrawMode);
  return true;
}

bool TNotResizeRectObj::ImageOpaqueArea(TRect& R) {
  return !Hidden && Canvas != nullptr &&
         ImageModeOpaqueArea(TRectObj::GetRect(), *Image, DrawMode, R);
}

bool TNotResizeRectObj::GetOpaqueArea(TRect& R) {
  return typeid(*this) == typeid(TNotResizeRectObj) && ImageOpaqueArea(R);
}

bool TNotResizeRectObj::GetPaintBounds(TRect& R) {
  if (typeid(*this) != typeid(TNotResizeRectObj))
    return TRectObj::GetPaintBounds(R);
  return ImagePaintBounds(R);
}

bool TNotResizeRectObj::MayBeHitAt(const TPoint& P) {
  if (typeid(*this) != typeid(TNotResizeRectObj))
    return TRectObj::MayBeHitAt(P);
  return TRectObj::IsPointIn(P);
}

void TNotResizeRectObj::DrawImage(const TRect& Dest, const TRect& Source) {
  if (Canvas != nullptr)
    DrawImageMode(*Canvas, Dest, *Image, Source, DrawMode, TransparentColor);
}

// Only the parts of the old place that the new place leaves bare are
// invalidated; the object itself is painted at once where it now is.
// Coordinates read from a file may lie at the ends of the 32-bit range, so
// the strips' one-unit margins saturate.
void TNotResizeRectObj::MouseMove(const TPoint& P) {
  const TRect O = GetRect();
  SetPosition(AddClamped(P.X, -int64_t{GrabOffset.X}), AddClamped(P.Y, -int64_t{GrabOffset.Y}));
  const TRect N = GetRect();
  TRect Common;
  if (!IntersectRects(O, N, Common)) {
    Dispatcher->InvalidateArea(O);
  } else {
    const bool Right = N.Left > O.Left;
    const bool Down = N.Top > O.Top;
    const TRect A = Right ? TRect{AddClamped(O.Left, -1), O.Top, N.Left, O.Bottom}
                          : TRect{N.Right, O.Top, AddClamped(O.Right, 1), O.Bottom};
    const int32_t BLeft = Right ? N.Left : O.Left;
    const int32_t BRight = Right ? O.Right : N.Right;
    const TRect B = Down ? TRect{BLeft, AddClamped(O.Top, -1), BRight, N.Top}
                         : TRect{BLeft, N.Bottom, BRight, AddClamped(O.Bottom, 1)};
    Dispatcher->InvalidateArea(A);
    Dispatcher->InvalidateArea(B);
  }
  Paint();
}

void TNotResizeRectObj::Erase() { Dispatcher->InvalidateWithEdges(GetRect()); }

void TNotResizeRectObj::GetParams(TParamList& List) {
  TRectObj::GetParams(List);
  AddParam(List, vtColor, Cp1251("Прозрачен цвят"), &TransparentColor);
}

void TNotResizeText::SaveToStream(TStreamAttach& Stream) {
  TNotResizeRectObj::SaveToStream(Stream);
  WriteTextRecord(Stream, BackColor, FontColor, Text);
}

void TNotResizeText::LoadFromStream(TStreamAttach& Stream) {
  TNotResizeRectObj::LoadFromStream(Stream);
  std::string Loaded = Text;
  ReadTextRecord(Stream, BackColor, FontColor, Loaded);
  SetText(Loaded);
}

void TNotResizeText::GetParams(TParamList& List) {
  TNotResizeRectObj::GetParams(List);
  AddTextParams(List, Text, Image->Canvas().Font);
}

void TNotResizeText::ApplyParams() {
  SetText(Text);
  Paint();
}

void TNotResizeText::SetText(const std::string& S) {
  Text = S;
  SharedTextToBitmap(Text, *Image, FontColor, BackColor, DispatcherFont(*this),
                     Dispatcher != nullptr ? &Dispatcher->MeasuringCanvas() : nullptr);
  SetExtent(Image->Width() - 1, Image->Height() - 1);
}
