#pragma once

#include "platform/Canvas.h"

#include <QImage>
#include <QString>
#include <memory>

// What makes a picture that a bitmap takes only once it is needed.
class TPictureSource {
public:
  virtual ~TPictureSource() = default;
  virtual QImage Make() const = 0;
};

// An off-screen picture with its own canvas. A new bitmap is empty (0 x 0).
// Resizing keeps the pixels that still fit and fills new ones with white.
//
// A picture may be left to be made when it is first needed: until then the
// bitmap knows only its size, and its pixels are made as soon as anything
// reads them, paints on them or reaches the canvas.
class TBitmap {
public:
  TBitmap();
  ~TBitmap();
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int32_t Width() const { return Pending ? PendingWidth : Picture.width(); }
  int32_t Height() const { return Pending ? PendingHeight : Picture.height(); }
  bool Empty() const { return !Pending && Picture.isNull(); }
  void SetWidth(int32_t Value) { SetSize(Value, Height()); }
  void SetHeight(int32_t Value) { SetSize(Width(), Value); }
  void SetSize(int32_t NewWidth, int32_t NewHeight);

  TCanvas& Canvas() {
    MakePending();
    return *Painter;
  }
  const TCanvas& Canvas() const {
    MakePending();
    return *Painter;
  }

  // Becomes a copy of Source (size and pixels).
  void Assign(const TBitmap& Source);
  // Reads a picture file through Qt's image reader. Throws EFOpenError when
  // the file cannot be opened and EInvalidGraphic when it is not a readable
  // picture; the bitmap is unchanged then.
  void LoadFromFile(const QString& FileName);

  const QImage& Image() const {
    MakePending();
    return Picture;
  }
  // Replaces the pixels (converted to Format_RGB32).
  void SetImage(const QImage& Source);
  // Source makes the picture, of Width x Height pixels, when it is first
  // needed. The canvas is kept as it is.
  void Defer(int32_t Width, int32_t Height, std::unique_ptr<const TPictureSource> Source);
  bool Deferred() const { return Pending != nullptr; }

private:
  void MakePending() const {
    if (Pending)
      MakeNow();
  }
  void MakeNow() const;

  mutable QImage Picture;
  std::unique_ptr<TCanvas> Painter;
  mutable std::unique_ptr<const TPictureSource> Pending;
  int32_t PendingWidth = 0;
  int32_t PendingHeight = 0;
};
