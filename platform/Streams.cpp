#include "platform/Streams.h"

#include "platform/Errors.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstring>

namespace {

// The whole-file reader keeps a file in memory; nothing this program writes
// comes near this size, so anything larger is refused instead of exhausting
// memory.
constexpr int64_t MaxWholeFileSize = int64_t{256} * 1024 * 1024;
// A buffered QSaveFile reports a write that fails only at its final flush,
// after which commit() still replaces the previous file with the cut-short
// new one; unbuffered, every failed write is seen and commit() refuses.
constexpr QIODevice::OpenMode SaveFileMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

std::string Utf8(const QString& Text) { return Text.toUtf8().toStdString(); }

std::string OpenFailure(const QString& FileName, const QString& Reason) {
  return "Cannot open file \"" + Utf8(FileName) + "\": " + Utf8(Reason);
}

// A pipe or device would block or never end; only regular files (also behind
// a link) are read.
void RequireRegularFile(const QString& FileName) {
  const QFileInfo Info(FileName);
  if (!Info.exists())
    throw EFOpenError(OpenFailure(FileName, QStringLiteral("the file does not exist")));
  if (!Info.isFile())
    throw EFOpenError(OpenFailure(FileName, QStringLiteral("not a regular file")));
}

} // namespace

int64_t TStream::Remaining() const { return std::max<int64_t>(0, Size() - Position()); }

void TStream::WriteBuffer(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count)
    throw EWriteError("Stream write error");
}

TFileStream::TFileStream(const QString& FileName, TFileMode Mode) : OpenMode(Mode) {
  if (Mode == fmCreate) {
    auto Target = std::make_unique<QSaveFile>(FileName);
    if (!Target->open(SaveFileMode))
      throw EFOpenError(OpenFailure(FileName, Target->errorString()));
    File = std::move(Target);
  } else {
    RequireRegularFile(FileName);
    auto Source = std::make_unique<QFile>(FileName);
    if (!Source->open(QIODevice::ReadOnly))
      throw EFOpenError(OpenFailure(FileName, Source->errorString()));
    File = std::move(Source);
  }
}

TFileStream::~TFileStream() = default; // an uncommitted QSaveFile discards its temporary

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (!File || !File->isOpen() || OpenMode != fmOpenRead || Count <= 0)
    return 0;
  const int64_t Got = File->read(static_cast<char*>(Buffer), Count);
  return Got < 0 ? 0 : Got;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  if (!File || !File->isOpen() || OpenMode != fmCreate || Count <= 0)
    return 0;
  const int64_t Put = File->write(static_cast<const char*>(Buffer), Count);
  return Put < 0 ? 0 : Put;
}

int64_t TFileStream::Position() const { return File && File->isOpen() ? File->pos() : 0; }

void TFileStream::SetPosition(int64_t Value) {
  if (File && File->isOpen())
    File->seek(std::max<int64_t>(0, Value));
}

int64_t TFileStream::Size() const { return File && File->isOpen() ? File->size() : 0; }

void TFileStream::Commit() {
  auto* Target = dynamic_cast<QSaveFile*>(File.get());
  if (!Target || !Target->isOpen())
    throw EWriteError("The file is not open for writing");
  if (!Target->commit())
    throw EWriteError("Cannot write file \"" + Utf8(Target->fileName()) +
                      "\": " + Utf8(Target->errorString()));
}

void TFileStream::Close() {
  if (auto* Target = dynamic_cast<QSaveFile*>(File.get()))
    Target->cancelWriting();
  File.reset();
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  const int64_t Got = std::min(std::max<int64_t>(0, Count), Remaining());
  if (Got > 0)
    std::memcpy(Buffer, Bytes.data() + Pos, static_cast<size_t>(Got));
  Pos += Got;
  return Got;
}

int64_t TMemoryStream::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  const auto End = static_cast<size_t>(Pos + Count);
  if (End > Bytes.size())
    Bytes.resize(End);
  std::memcpy(Bytes.data() + Pos, Buffer, static_cast<size_t>(Count));
  Pos += Count;
  return Count;
}

void TMemoryStream::SetPosition(int64_t Value) { Pos = std::clamp<int64_t>(Value, 0, Size()); }

void TMemoryStream::Clear() {
  Bytes.clear();
  Pos = 0;
}

void TMemoryStream::LoadFromFile(const QString& FileName) {
  RequireRegularFile(FileName);
  QFile Source(FileName);
  if (!Source.open(QIODevice::ReadOnly))
    throw EFOpenError(OpenFailure(FileName, Source.errorString()));
  if (Source.size() > MaxWholeFileSize)
    throw EFOpenError(OpenFailure(FileName, QStringLiteral("the file is too large")));
  const QByteArray Content = Source.readAll();
  Bytes.assign(Content.begin(), Content.end());
  Pos = 0;
}

void TMemoryStream::SaveToFile(const QString& FileName) const {
  QSaveFile Target(FileName);
  if (!Target.open(SaveFileMode))
    throw EFOpenError(OpenFailure(FileName, Target.errorString()));
  const auto Count = static_cast<int64_t>(Bytes.size());
  if (Target.write(reinterpret_cast<const char*>(Bytes.data()), Count) != Count || !Target.commit())
    throw EWriteError("Cannot write file \"" + Utf8(FileName) + "\": " + Utf8(Target.errorString()));
}

void TMemoryStream::SetData(std::vector<uint8_t> Data) {
  Bytes = std::move(Data);
  Pos = 0;
}
