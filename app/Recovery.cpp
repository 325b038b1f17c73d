/*
 * Saves an unsaved drawing to a copy named after the process, finds copies whose process is gone
 * and rebuilds a drawing from them. A copy holds, in this order, the magic bytes, the drawing's
 * file name, the drawing file's bytes, a count and that many extra records. Write and Restore must
 * agree on this order and on the field types, since the stream carries no names. Restore first
 * loads the drawing's bytes and then lets ReadExtra correct or add objects at their saved
 * positions.
 */
#include "app/Recovery.h"

#include "drawing/Dispatcher.h"
#include "drawing/Lines.h"
#include "drawing/ResizeBitmap.h"
#include "platform/AtomicFile.h"
#include "platform/Bitmap.h"
#include "platform/Errors.h"
#include "platform/Streams.h"

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

namespace {

// Restore refuses a copy that does not begin with these eight bytes.
const QByteArray Magic("ZADUREC1");
const QString CopyPrefix = QStringLiteral("drawing-");
const QString CopySuffix = QStringLiteral(".recovery");
// Far more than any drawing's extras; a damaged count stops there.
constexpr quint32 MaxExtras = 1u << 20;
// The greatest width or height accepted from a copy, 32768; it is checked before an object is
// sized by it.
constexpr qint32 MaxSide = 1 << 15;

// These numbers are stored in the copies, so changing one would make existing copies unreadable.
enum TExtraKind : qint32 { ekBitmap = 1, ekBar = 2 };

// Signal 0 sends nothing and only tests whether the process exists; EPERM means that it exists but
// belongs to another user. Zero and negative ids are ruled out first, because kill takes those for
// process groups.
bool IsRunning(qint64 ProcessId) {
  return ProcessId > 0 &&
         (ProcessId == getpid() || kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM);
}

QByteArray PngOf(const TBitmap& Picture) {
  QBuffer Bytes;
  Bytes.open(QIODevice::WriteOnly);
  Picture.Image().save(&Bytes, "PNG");
  return Bytes.data();
}

// The order and types are those ReadRect reads: four 32-bit integers, then two booleans.
void WriteRect(QDataStream& Out, const TRectObj& Object) {
  Out << Object.Left() << Object.Top() << Object.Width() << Object.Height() << Object.Clickable
      << Object.Selectable;
}

// The objects whose state the drawing file does not hold, with their list
// index.
void WriteExtras(QDataStream& Out, TDrawDispecherPro& Drawing) {
  // Collected in rising index order, which Restore needs. Say the drawing was A, bitmap, C, bar
  // and the file brings back A, C, bar: inserting the bitmap at 1 moves the bar to 3, its saved
  // index, where ReadExtra then finds it.
  std::vector<std::pair<qint32, TDrawAbstract*>> Extras;
  for (int32_t Index = 0; Index < Drawing.Count(); ++Index) {
    const std::string Name = Drawing.Item(Index)->ClassName();
    if (Name == "TResizeBitMapObj" || Name == "TSatoLine")
      Extras.emplace_back(Index, Drawing.Item(Index));
  }
  // The number of records comes first, so the list is collected before anything is written.
  Out << static_cast<quint32>(Extras.size());
  for (const auto& [Index, Object] : Extras) {
    if (auto* Bar = dynamic_cast<TSatoLine*>(Object)) {
      Out << Index << qint32{ekBar};
      WriteRect(Out, *Bar);
      Out << Bar->Color << Bar->TransparentColor;
    } else if (auto* Bitmap = dynamic_cast<TResizeBitMapObj*>(Object)) {
      Out << Index << qint32{ekBitmap};
      WriteRect(Out, *Bitmap);
      Out << Bitmap->TransparentColor << Bitmap->Rotation
          << (Bitmap->Picture ? PngOf(*Bitmap->Picture) : QByteArray());
    }
  }
}

struct RRectState {
  qint32 Left = 0, Top = 0, Width = 0, Height = 0;
  bool Clickable = false, Selectable = false;
};

// Does no checking itself: a short stream only sets the stream's status, which the caller must
// test before using the result.
RRectState ReadRect(QDataStream& In) {
  RRectState R;
  // A damaged size would make an image without bound.
  In >> R.Left >> R.Top >> R.Width >> R.Height >> R.Clickable >> R.Selectable;
  return R;
}

// The stored size is put back after the image is made, so it is exactly the
// saved one.
void Place(TDrawDispecherPro& Drawing, TResizeRectObj* Object, const RRectState& R, qint32 Index) {
  Object->SetSize(TRect{0, 0, R.Width, R.Height});
  Object->SetPosition(R.Left, R.Top);
  Object->SetExtent(R.Width, R.Height);
  Object->Dispatcher = &Drawing;
  Object->Clickable = R.Clickable;
  Object->Selectable = R.Selectable;
  Object->Canvas = Drawing.Canvas;
  Object->Control = Drawing.CanvasControl;
  // The raw pointer goes into the drawing's list; callers give up their own hold on the object
  // before they call.
  Drawing.Insert(Index, Object);
}

// Reads one record; false means damaged data or an unknown kind. Objects changed or inserted by
// earlier records stay in the drawing.
bool ReadExtra(QDataStream& In, TDrawDispecherPro& Drawing) {
  qint32 Index = 0, Kind = 0;
  In >> Index >> Kind;
  const RRectState R = ReadRect(In);
  // Tested before Place, which sizes the object by these numbers.
  if (In.status() != QDataStream::Ok || R.Width < 0 || R.Height < 0 || R.Width > MaxSide ||
      R.Height > MaxSide)
    return false;
  if (Kind == ekBar) {
    // The drawing file brings a bar back without its size and colour; those
    // are put on it, or on a new bar where the file's entry was lost.
    TSatoLine* Loaded = Index >= 0 && Index < Drawing.Count()
                            ? dynamic_cast<TSatoLine*>(Drawing.Item(Index))
                            : nullptr;
    // Made only where the list has no bar at this index; until it is released, an early return
    // frees it.
    auto Bar = Loaded ? nullptr : std::make_unique<TSatoLine>();
    TSatoLine& Target = Loaded ? *Loaded : *Bar;
    In >> Target.Color >> Target.TransparentColor;
    if (In.status() != QDataStream::Ok)
      return false;
    // Place inserts, so a bar that is already in the list is taken out first; otherwise it would
    // stand there twice.
    if (Loaded)
      Drawing.RemoveAt(Index);
    Place(Drawing, Loaded ? Loaded : Bar.release(), R, Index);
    return true;
  }
  if (Kind != ekBitmap)
    return false;
  // Held by a unique_ptr until the picture has been decoded, so a damaged picture leaves no object
  // behind.
  auto Bitmap = std::make_unique<TResizeBitMapObj>();
  QByteArray Png;
  In >> Bitmap->TransparentColor >> Bitmap->Rotation >> Png;
  QImage Picture;
  if (In.status() != QDataStream::Ok || !Picture.loadFromData(Png, "PNG"))
    return false;
  Bitmap->Picture->SetImage(Picture);
  Place(Drawing, Bitmap.release(), R, Index);
  return true;
}

} // namespace

TRecovery::TRecovery(QString Folder) : FFolder(std::move(Folder)) {}

QString TRecovery::DefaultFolder() {
  QString State = qEnvironmentVariable("XDG_STATE_HOME");
  // An unset and an empty variable are treated alike: both lead to .local/state in the home
  // folder.
  if (State.isEmpty())
    State = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
            QStringLiteral("/.local/state");
  return State + QStringLiteral("/zaducad");
}

// Process 4711 gets "drawing-4711.recovery"; FindOrphan takes the number out of the name again.
QString TRecovery::OwnCopy() const {
  return FFolder + QLatin1Char('/') + CopyPrefix + QString::number(getpid()) + CopySuffix;
}

bool TRecovery::Write(TDrawDispecherPro& Drawing, const QString& DrawingFile) {
  // The whole copy is built in memory first, so a drawing that cannot be turned into bytes fails
  // before anything on disk is touched.
  QByteArray Content;
  {
    QDataStream Out(&Content, QIODevice::WriteOnly);
    // Fixed to the version Restore also sets, so the encoding does not depend on the Qt release in
    // use.
    Out.setVersion(QDataStream::Qt_6_0);
    try {
      const std::vector<uint8_t> Bytes = Drawing.FileBytes();
      // Written raw, without the length a QByteArray would get, so the copy begins with the magic
      // itself.
      Out.writeRawData(Magic.constData(), static_cast<int>(Magic.size()));
      // An untitled drawing's copy names no file.
      Out << (DrawingFile.isEmpty() ? QString() : QFileInfo(DrawingFile).absoluteFilePath())
          << QByteArray(reinterpret_cast<const char*>(Bytes.data()),
                        static_cast<qsizetype>(Bytes.size()));
    } catch (const EPlatformError&) {
      return false;
    }
    WriteExtras(Out, Drawing);
  }
  if (!QDir().mkpath(FFolder))
    return false;
  // Each program writes a copy of its own name, so the temporaries of killed
  // programs are cleared here rather than by a later save of the same copy.
  TAtomicFile::RemoveStraysIn(FFolder);
  TMemoryStream Copy;
  Copy.Write(Content.constData(), Content.size());
  try {
    Copy.SaveToFile(OwnCopy());
  } catch (const EPlatformError&) {
    return false;
  }
  return true;
}

void TRecovery::Remove() { QFile::remove(OwnCopy()); }

QString TRecovery::FindOrphan() const {
  // The pattern only narrows the search; the part between prefix and suffix must still be a
  // number.
  QDirIterator Entries(FFolder, {CopyPrefix + QLatin1Char('*') + CopySuffix}, QDir::Files);
  while (Entries.hasNext()) {
    const QString Path = Entries.next();
    const QString Name = QFileInfo(Path).fileName();
    bool IsNumber = false;
    // For "drawing-4711.recovery" that is 21 - 8 - 9 = 4 characters from position 8: "4711".
    const qint64 Writer =
        Name.mid(CopyPrefix.size(), Name.size() - CopyPrefix.size() - CopySuffix.size())
            .toLongLong(&IsNumber);
    // IsRunning also counts this very process, so the program's own copy is never returned.
    if (IsNumber && !IsRunning(Writer))
      return Path;
  }
  return QString();
}

bool TRecovery::Restore(const QString& Copy, TDrawDispecherPro& Drawing, QString& DrawingFile) {
  TMemoryStream Whole;
  try {
    Whole.LoadFromFile(Copy);
  } catch (const EPlatformError&) {
    return false;
  }
  const QByteArray Content(reinterpret_cast<const char*>(Whole.Data().data()),
                           static_cast<qsizetype>(Whole.Data().size()));
  QDataStream In(Content);
  In.setVersion(QDataStream::Qt_6_0);
  QByteArray Head(static_cast<qsizetype>(Magic.size()), '\0');
  QByteArray Bytes;
  // A file shorter than the magic gives a smaller read count and is refused here.
  if (In.readRawData(Head.data(), static_cast<int>(Head.size())) != Head.size() || Head != Magic)
    return false;
  // DrawingFile is overwritten here, so it may have changed even when a later step returns false.
  In >> DrawingFile >> Bytes;
  if (In.status() != QDataStream::Ok)
    return false;
  // The drawing's own bytes go through the drawing file's loader.
  QTemporaryFile Scratch(QFileInfo(Copy).absolutePath() + QStringLiteral("/restore-XXXXXX"));
  // The bytes must be flushed, because the loader opens the file by name. The temporary file is
  // removed when Scratch goes out of scope.
  if (!Scratch.open() || Scratch.write(Bytes) != Bytes.size() || !Scratch.flush())
    return false;
  try {
    Drawing.LoadFromFile(Scratch.fileName());
  } catch (const EPlatformError&) {
    return false;
  }
  quint32 Count = 0;
  In >> Count;
  if (In.status() != QDataStream::Ok || Count > MaxExtras)
    return false;
  // Records are read strictly in turn: each one starts where the last ended, so after a bad one
  // the rest cannot be located.
  for (quint32 Extra = 0; Extra < Count; ++Extra)
    if (!ReadExtra(In, Drawing))
      return false;
  return true;
}
