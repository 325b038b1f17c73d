#pragma once

#include "platform/Font.h"
#include "platform/Types.h"

#include <QImage>
#include <cstddef>
#include <string>

class TBitmap;

// One QImage for all the object pictures that are the same. A large diagram
// holds tens of thousands of labels and blocks, most of them made alike (the
// pin names, the type names, the blocks of one type); each of them keeps its
// own picture, which shares its pixels with the others through QImage's
// implicit sharing. A picture that is painted on afterwards (a selection, a
// highlight, a new text) is copied first, by QImage itself, so changing one
// object's picture never changes another's.
//
// A picture that the cache hands out also sheds the paint engine that Qt
// keeps in every image that has been painted on, which outweighs a small
// picture's pixels.
//
// The cache holds a reference to each picture it knows; Trim lets go of
// those that no object holds any more. It trims itself as it grows and as
// objects are freed (Released), so it stays within a small multiple of the
// pictures in use. Safe to use from any thread.
namespace PictureCache {

// What TextToBitmap's picture depends on.
struct RTextPicture {
  std::string Text; // Windows-1251
  TFont Font;       // with the font colour as its Color
  TColor BackColor = clWhite;
  friend bool operator==(const RTextPicture&, const RTextPicture&) = default;
};

// An image with the pixels of Picture: the one already known for them, or a
// fresh copy of Picture that is known from now on. Pictures larger than
// LargestShared, and all pictures while sharing is off, come back as they
// are.
QImage Shared(const QImage& Picture);

// Bitmap takes the image that Shared gives for its pixels.
void Share(TBitmap& Bitmap);

// The picture once kept for Key, or a null image.
QImage FindText(const RTextPicture& Key);
// Keeps Picture as what Key renders to and returns the image to use, which
// shares its pixels with the cache. Picture is kept as it is: it is to be one
// that no painter has painted on, such as a copy of one that was.
QImage KeepText(const RTextPicture& Key, const QImage& Picture);

// Count objects that may have held pictures were freed: once they add up to
// a good part of the cache, the cache is trimmed.
void Released(std::size_t Count);
// Lets go of every picture that only the cache still holds.
void Trim();
// Pictures known (both kinds).
std::size_t Size();

// While off, nothing is shared or kept; tests compare both ways.
void SetSharing(bool On);
bool Sharing();

inline constexpr qsizetype LargestShared = 1 << 20;

} // namespace PictureCache
