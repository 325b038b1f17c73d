#include "platform/FileName.h"

#include "platform/Errors.h"

#include <QDir>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

constexpr char16_t EscapedByteBase = 0xDC00;

// Starts at 0xDC80 because bytes below 0x80 are valid UTF-8 by themselves and are never escaped.
bool IsEscapedByte(char16_t Unit) { return Unit >= 0xDC80 && Unit <= 0xDCFF; }

// The length of the valid UTF-8 sequence that starts at Bytes[At], or 0 when
// none starts there (overlong forms, surrogates and values past U+10FFFF are
// not valid).
qsizetype Utf8SequenceAt(const QByteArray& Bytes, qsizetype At) {
  const auto Lead = static_cast<unsigned char>(Bytes[At]);
  if (Lead < 0x80)
    return 1;
  qsizetype Length = 0;
  char32_t Value = 0;
  // Least is the smallest value that needs this many bytes; a smaller one is an overlong form.
  char32_t Least = 0;
  if ((Lead & 0xE0) == 0xC0) {
    Length = 2, Value = Lead & 0x1F, Least = 0x80;
  } else if ((Lead & 0xF0) == 0xE0) {
    Length = 3, Value = Lead & 0x0F, Least = 0x800;
  } else if ((Lead & 0xF8) == 0xF0) {
    Length = 4, Value = Lead & 0x07, Least = 0x10000;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the name is refused before its missing bytes are read.
  if (At + Length > Bytes.size())
    return 0;
  for (qsizetype Next = 1; Next < Length; ++Next) {
    const auto Byte = static_cast<unsigned char>(Bytes[At + Next]);
    if ((Byte & 0xC0) != 0x80)
      return 0;
    Value = (Value << 6) | (Byte & 0x3F);
  }
  // For example, C0 AF gives Value 0x2F, below Least 0x80, so both bytes end up escaped one by
  // one.
  if (Value < Least || Value > 0x10FFFF || (Value >= 0xD800 && Value <= 0xDFFF))
    return 0;
  return Length;
}

QString Hex(unsigned Value) {
  return QStringLiteral("\\x") + QString::number(Value, 16).toUpper().rightJustified(2, u'0');
}

QString ShownCharacter(QChar Character) {
  const char16_t Unit = Character.unicode();
  switch (Unit) {
  case '\n':
    return QStringLiteral("\\n");
  case '\r':
    return QStringLiteral("\\r");
  case '\t':
    return QStringLiteral("\\t");
  case '\\':
    return QStringLiteral("\\\\");
  default:
    break;
  }
  // Tested on a single unit, so the caller must first rule out the low half of a surrogate pair.
  if (IsEscapedByte(Unit))
    return Hex(Unit - EscapedByteBase);
  if (Unit < 0x20 || Unit == 0x7F)
    return Hex(Unit);
  return QString(Character);
}

} // namespace

QString DecodeFileName(const QByteArray& Bytes) {
  // Nearly every name is valid UTF-8, which Qt decodes without a
  // replacement character.
  if (QString Plain = QString::fromUtf8(Bytes); !Plain.contains(QChar::ReplacementCharacter))
    return Plain;
  // A name that truly contains U+FFFD also gets here; its three bytes are a valid sequence and are
  // decoded as such.
  QString Result;
  Result.reserve(Bytes.size());
  qsizetype At = 0;
  while (At < Bytes.size()) {
    const qsizetype Length = Utf8SequenceAt(Bytes, At);
    if (Length == 0) {
      // Only this one byte is escaped, and the scan resumes at the next: FF 41 gives U+DCFF, then
      // 'A'.
      Result += QChar(static_cast<char16_t>(EscapedByteBase + static_cast<unsigned char>(Bytes[At])));
      ++At;
      continue;
    }
    Result += QString::fromUtf8(Bytes.constData() + At, Length);
    At += Length;
  }
  return Result;
}

QByteArray EncodeFileName(const QString& Name) {
  QByteArray Result;
  Result.reserve(Name.size());
  qsizetype Start = 0;
  // Runs one step past the last unit, so that the text after the last escaped byte is written too.
  for (qsizetype At = 0; At <= Name.size(); ++At) {
    const bool End = At == Name.size();
    if (!End && !IsEscapedByte(Name[At].unicode()))
      continue;
    // A surrogate pair is not split: its low half is no escaped byte only
    // because it follows a high half.
    if (!End && At > 0 && Name[At - 1].isHighSurrogate())
      continue;
    // Plain text is converted in whole stretches, which keeps surrogate pairs together for toUtf8.
    Result += QStringView(Name).mid(Start, At - Start).toUtf8();
    if (!End)
      Result += static_cast<char>(Name[At].unicode() - EscapedByteBase);
    Start = At + 1;
  }
  return Result;
}

QStringList DecodedArguments(int Count, const char* const* Values) {
  QStringList Arguments;
  for (int Index = 0; Index < Count; ++Index)
    Arguments << DecodeFileName(QByteArray(Values[Index]));
  return Arguments;
}

QString AbsoluteFileName(const QString& Name) {
  if (Name.startsWith(QLatin1Char('/')))
    return QDir::cleanPath(Name);
  // The cleaning works on the text alone: in folder /a/b, the name ../c gives /a/c, whether or not
  // it exists.
  return QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + Name);
}

QString ShownFileName(const QString& Name) {
  QString Result;
  Result.reserve(Name.size());
  for (qsizetype At = 0; At < Name.size(); ++At) {
    // U+1F480 is the pair D83D DC80. Its low half lies in the escaped range and would otherwise be
    // shown as \x80.
    const bool PairedLow = At > 0 && Name[At - 1].isHighSurrogate() && Name[At].isLowSurrogate();
    Result += PairedLow ? QString(Name[At]) : ShownCharacter(Name[At]);
  }
  return Result;
}

namespace {

// The kind, and the system's error when the name leads nowhere.
TFileKind KindOf(const QString& Name, int& Error) {
  struct stat Status {};
  Error = 0;
  if (::stat(EncodeFileName(Name).constData(), &Status) != 0) {
    // Copied at once, since later library calls may change errno before the reason is worded.
    Error = errno;
    // ENOTDIR means that a part of the path used as a folder is not one, so nothing can exist
    // under the name.
    return Error == ENOENT || Error == ENOTDIR ? TFileKind::Missing : TFileKind::Unreachable;
  }
  return S_ISREG(Status.st_mode) ? TFileKind::Regular : TFileKind::Other;
}

} // namespace

TFileKind FileKindOf(const QString& Name) {
  int Error = 0;
  return KindOf(Name, Error);
}

QString NotAFileReason(const QString& Name) {
  return QString::fromStdString(NotAFileReasonPhrase(Name).English());
}

TPhrase NotAFileReasonPhrase(const QString& Name) {
  int Error = 0;
  switch (KindOf(Name, Error)) {
  case TFileKind::Regular:
    return {};
  case TFileKind::Missing:
    return Phrase("Files", "the file does not exist");
  case TFileKind::Unreachable:
    return SystemErrorPhrase(Error);
  case TFileKind::Other:
    break;
  }
  return Phrase("Files", "not a regular file");
}
