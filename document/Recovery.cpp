#include "document/Recovery.h"

#include "drawing/Dispatcher.h"
#include "drawing/DrawingFileChecksum.h"
#include "headless/HeadlessDrawing.h"
#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileName.h"
#include "platform/ProcessAlive.h"
#include "platform/Streams.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>
#include <cstring>

namespace {

// A copy: the magic, the drawing file's name (a 4-byte length and UTF-8),
// the drawing's bytes (a 4-byte length and the bytes) and the CRC-32 of all
// that, numbers little-endian.
constexpr char Magic[] = "ZADUREC2";
// Without the literal's terminating zero: 8 bytes.
constexpr size_t MagicSize = sizeof Magic - 1;
constexpr size_t ChecksumSize = 4;
const QString CopyPrefix = QStringLiteral("drawing-");
const QString CopySuffix = QStringLiteral(".recovery");
const QString AsidePrefix = QStringLiteral("damaged-");

// The length goes first, low byte first: a block of 300 bytes starts with 2C 01 00 00.
void AppendBlock(std::vector<uint8_t>& Out, const uint8_t* Data, size_t Size) {
  uint8_t Length[4];
  qToLittleEndian<quint32>(static_cast<quint32>(Size), Length);
  Out.insert(Out.end(), Length, Length + 4);
  Out.insert(Out.end(), Data, Data + Size);
}

// The block at At, bounded by End; false when it does not fit.
bool ReadBlock(const std::vector<uint8_t>& In, size_t& At, size_t End, const uint8_t*& Data,
               size_t& Size) {
  // Compared by subtraction, so that a huge stored length cannot wrap the sum At + Size. This
  // needs At <= End on entry, which both checks keep.
  if (End - At < 4)
    return false;
  Size = qFromLittleEndian<quint32>(In.data() + At);
  At += 4;
  if (End - At < Size)
    return false;
  Data = In.data() + At;
  At += Size;
  return true;
}

// The checksum is taken before it is appended, so it covers everything ahead of it. With an empty
// name and an empty drawing the result is 8 + 4 + 4 + 4 = 20 bytes.
std::vector<uint8_t> CopyBytes(const std::vector<uint8_t>& Drawing, const QString& DrawingFile) {
  // An untitled drawing's copy names no file; a name keeps its bytes.
  const QByteArray Name =
      DrawingFile.isEmpty() ? QByteArray() : EncodeFileName(AbsoluteFileName(DrawingFile));
  std::vector<uint8_t> Content(Magic, Magic + MagicSize);
  AppendBlock(Content, reinterpret_cast<const uint8_t*>(Name.constData()),
              static_cast<size_t>(Name.size()));
  AppendBlock(Content, Drawing.data(), Drawing.size());
  uint8_t Checksum[ChecksumSize];
  qToLittleEndian<quint32>(DrawingFileChecksum(Content.data(), Content.size()), Checksum);
  Content.insert(Content.end(), Checksum, Checksum + ChecksumSize);
  return Content;
}

std::optional<TRecovery::RCopy> Parse(const std::vector<uint8_t>& In, QString& Why) {
  if (In.empty()) {
    Why = QCoreApplication::translate("TRecovery", "it is empty");
    return std::nullopt;
  }
  if (In.size() < MagicSize || std::memcmp(In.data(), Magic, MagicSize) != 0) {
    Why = QCoreApplication::translate("TRecovery", "it is not a recovery copy of this version");
    return std::nullopt;
  }
  Why = QCoreApplication::translate("TRecovery", "it is cut short or damaged");
  if (In.size() < MagicSize + ChecksumSize)
    return std::nullopt;
  const size_t End = In.size() - ChecksumSize;
  size_t At = MagicSize;
  const uint8_t* Name = nullptr;
  const uint8_t* Drawing = nullptr;
  size_t NameSize = 0, DrawingSize = 0;
  if (!ReadBlock(In, At, End, Name, NameSize) || !ReadBlock(In, At, End, Drawing, DrawingSize) ||
      At != End ||
      DrawingFileChecksum(In.data(), End) != qFromLittleEndian<quint32>(In.data() + End))
    return std::nullopt;
  Why.clear();
  return TRecovery::RCopy{
      DecodeFileName(QByteArray(reinterpret_cast<const char*>(Name), static_cast<qsizetype>(NameSize))),
      std::vector<uint8_t>(Drawing, Drawing + DrawingSize)};
}

} // namespace

TRecovery::TRecovery(QString Folder) : FFolder(std::move(Folder)) {}

QString TRecovery::DefaultFolder() {
  QString State = qEnvironmentVariable("XDG_STATE_HOME");
  if (State.isEmpty())
    State = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
            QStringLiteral("/.local/state");
  return State + QStringLiteral("/zaducad");
}

QString TRecovery::OwnCopy() const {
  return FFolder + QLatin1Char('/') + CopyPrefix + QString::number(OwnProcessId()) + CopySuffix;
}

bool TRecovery::Write(TDrawDispecherPro& Drawing, const QString& DrawingFile) {
  TMemoryStream Copy;
  // The bytes are built before the disk is touched: a failure here leaves an earlier copy as it
  // was.
  try {
    Copy.SetData(CopyBytes(Drawing.FileBytes(), DrawingFile));
  } catch (const EPlatformError&) {
    return false;
  }
  if (!QDir().mkpath(FFolder))
    return false;
  // Each program writes a copy of its own name, so the temporaries of killed
  // programs are cleared here rather than by a later save of the same copy.
  TAtomicFile::RemoveStraysIn(FFolder);
  try {
    Copy.SaveToFile(OwnCopy());
  } catch (const EPlatformError&) {
    return false;
  }
  return true;
}

void TRecovery::Remove() { QFile::remove(OwnCopy()); }

// Cuts the process id out of the name: drawing-4242.recovery has 21 characters, less 8 and 9
// leaves the 4 of 4242.
QString TRecovery::FindOrphan() const {
  QDirIterator Entries(FFolder, {CopyPrefix + QLatin1Char('*') + CopySuffix}, QDir::Files);
  while (Entries.hasNext()) {
    const QString Path = Entries.next();
    const QString Name = QFileInfo(Path).fileName();
    bool IsNumber = false;
    const qint64 Writer =
        Name.mid(CopyPrefix.size(), Name.size() - CopyPrefix.size() - CopySuffix.size())
            .toLongLong(&IsNumber);
    // A name without a number, such as drawing-old.recovery, is skipped.
    if (IsNumber && !IsProcessRunning(Writer))
      return Path;
  }
  return QString();
}

std::optional<TRecovery::RCopy> TRecovery::Read(const QString& Copy, QString& Why) {
  TMemoryStream Whole;
  try {
    Whole.LoadFromFile(Copy);
  } catch (const EPlatformError& Error) {
    Why = QCoreApplication::translate("TRecovery", "it cannot be read: %1").arg(QString::fromStdString(Error.ShownUtf8()));
    return std::nullopt;
  }
  return Parse(Whole.Data(), Why);
}

std::vector<std::string> TRecovery::Losses(const RCopy& Copy) {
  THeadlessDrawing Trial;
  Restore(Copy, Trial.Dispatcher());
  return Trial.ProblemsShown();
}

void TRecovery::Restore(const RCopy& Copy, TDrawDispecherPro& Drawing) {
  TMemoryStream Source;
  Source.SetData(Copy.Drawing);
  Drawing.ReadFile(Source);
}

QString TRecovery::KeepAside(const QString& Copy) {
  const QFileInfo Info(Copy);
  QString Aside = Info.absolutePath() + QLatin1Char('/') + AsidePrefix + Info.fileName();
  // Looks for a free name: damaged-drawing-4242.recovery, then damaged-2-drawing-4242.recovery and
  // so on, so earlier damaged copies are kept.
  for (int Number = 2; QFile::exists(Aside); ++Number)
    Aside = Info.absolutePath() + QLatin1Char('/') + AsidePrefix + QString::number(Number) +
            QLatin1Char('-') + Info.fileName();
  return QFile::rename(Copy, Aside) ? Aside : QString();
}
