#include "platform/Bitmap.h"

#include "platform/Errors.h"

#include <QColorSpace>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include <algorithm>

TBitmap::TBitmap() : Painter(std::make_unique<TCanvas>(&Picture)) {}

TBitmap::~TBitmap() = default;

void TBitmap::SetSize(int32_t NewWidth, int32_t NewHeight) {
  if (NewWidth == Width() && NewHeight == Height())
    return;
  MakePending();
  // One zero side empties both: on a new bitmap SetWidth(5) asks for 5 x 0 and leaves it 0 x 0, so
  // the first size must come from SetSize with both sides.
  if (NewWidth <= 0 || NewHeight <= 0) {
    Picture = QImage();
    return;
  }
  QImage Resized(NewWidth, NewHeight, QImage::Format_RGB32);
  if (Resized.isNull()) // more than the image allocator allows
    throw EInvalidGraphic("Picture too large: " + std::to_string(NewWidth) + " x " +
                          std::to_string(NewHeight));
  Resized.fill(Qt::white);
  if (!Picture.isNull()) {
    QPainter P(&Resized);
    P.drawImage(QPoint(0, 0), Picture);
  }
  Picture = std::move(Resized);
}

void TBitmap::Assign(const TBitmap& Source) {
  if (&Source == this)
    return;
  Pending.reset();
  Picture = Source.Image();
}

void TBitmap::LoadFromFile(const QString& FileName) {
  const std::string Name = FileName.toUtf8().toStdString();
  if (!QFileInfo(FileName).isFile())
    throw EFOpenError(Phrase("Files", "Cannot open file \"%1\"").Arg(Name));
  QImageReader Reader(FileName, "bmp");
  const QImage Loaded = Reader.read();
  if (Loaded.isNull())
    throw EInvalidGraphic("\"" + Name + "\" is not a readable bitmap: " +
                          Reader.errorString().toUtf8().toStdString());
  SetImage(Loaded);
}

void TBitmap::SetImage(const QImage& Source) {
  Pending.reset();
  Picture = Source.convertToFormat(QImage::Format_RGB32);
  Picture.setColorSpace(QColorSpace());
}

void TBitmap::Defer(int32_t Width, int32_t Height,
                    std::unique_ptr<const TPictureSource> Source) {
  Picture = QImage();
  PendingWidth = std::max(Width, 0);
  PendingHeight = std::max(Height, 0);
  Pending = std::move(Source);
}

// Taken off first: the source's picture may be empty, and a source that
// failed must not be asked again.
void TBitmap::MakeNow() const {
  // If Make throws, Picture is still the null image that Defer stored, and the bitmap counts as
  // empty.
  const std::unique_ptr<const TPictureSource> Source = std::move(Pending);
  Picture = Source->Make().convertToFormat(QImage::Format_RGB32);
  Picture.setColorSpace(QColorSpace());
}
