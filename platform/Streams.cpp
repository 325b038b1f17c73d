#include "platform/Streams.h"

#include "platform/AtomicFile.h"
#include "platform/Errors.h"
#include "platform/FileName.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The whole-file reader keeps a file in memory; nothing this program writes
// comes near this size, so anything larger is refused instead of exhausting
// memory.
constexpr int64_t MaxWholeFileSize = int64_t{256} * 1024 * 1024;

std::string Utf8(const QString& Text) { return Text.toUtf8().toStdString(); }

TPhrase OpenFailure(const QString& FileName, const TPhrase& Reason) {
  return Phrase("Files", "Cannot open file \"%1\": %2").Arg(Utf8(ShownFileName(FileName))).Arg(Reason);
}

// A pipe or device would block or never end; only regular files (also behind
// a link) are read. The name reaches the system as its bytes, which QFile
// cannot do for a name that is not UTF-8. A pipe put in the file's place
// after the check is not waited on either: the open does not block, and what
// was opened is checked again.
std::unique_ptr<QFile> OpenForReading(const QString& FileName) {
  if (const TPhrase Why = NotAFileReasonPhrase(FileName); !Why.Empty())
    throw EFOpenError(OpenFailure(FileName, Why));
  int Handle;
  do
    Handle = ::open(EncodeFileName(FileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  while (Handle < 0 && errno == EINTR);
  if (Handle < 0) {
    const int Code = errno;
    throw EFOpenError(
        OpenFailure(FileName, SystemErrorPhrase(Code)));
  }
  struct stat Opened {};
  if (::fstat(Handle, &Opened) != 0 || !S_ISREG(Opened.st_mode)) {
    ::close(Handle);
    throw EFOpenError(OpenFailure(FileName, Phrase("Files", "not a regular file")));
  }
  auto File = std::make_unique<QFile>();
  if (!File->open(Handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(Handle);
    throw EFOpenError(OpenFailure(FileName, TPhrase::Verbatim(Utf8(File->errorString()))));
  }
  return File;
}

} // namespace

int64_t TStream::Remaining() const { return std::max<int64_t>(0, Size() - Position()); }

void TStream::WriteAll(const void* Buffer, int64_t Count) {
  if (Count > 0 && Write(Buffer, Count) != Count)
    throw EWriteError(ShortWriteText());
}

TPhrase TStream::ShortWriteText() const { return Phrase("Files", "Stream write error"); }

TFileStream::TFileStream(const QString& FileName, TFileMode Mode) {
  if (Mode == fmCreate) {
    Sink = std::make_unique<TAtomicFile>(FileName);
    return;
  }
  Source = OpenForReading(FileName);
}

TFileStream::~TFileStream() = default; // an uncommitted TAtomicFile discards its temporary

int64_t TFileStream::Read(void* Buffer, int64_t Count) {
  if (!Source || Count <= 0)
    return 0;
  const int64_t Got = Source->read(static_cast<char*>(Buffer), Count);
  return Got < 0 ? 0 : Got;
}

int64_t TFileStream::Write(const void* Buffer, int64_t Count) {
  return Sink && Sink->IsOpen() ? Sink->Write(Buffer, Count) : 0;
}

TPhrase TFileStream::ShortWriteText() const {
  return Sink ? Sink->FailureText() : TStream::ShortWriteText();
}

// A file being written only grows at its end.
int64_t TFileStream::Position() const {
  if (Sink)
    return Sink->Size();
  return Source ? Source->pos() : 0;
}

void TFileStream::SetPosition(int64_t Value) {
  if (Source)
    Source->seek(std::max<int64_t>(0, Value));
}

int64_t TFileStream::Size() const {
  if (Sink)
    return Sink->Size();
  return Source ? Source->size() : 0;
}

void TFileStream::Commit() {
  if (!Sink || !Sink->IsOpen())
    throw EWriteError("The file is not open for writing");
  Sink->Commit();
}

void TFileStream::Close() {
  Sink.reset();
  Source.reset();
}

int64_t TMemoryStream::Read(void* Buffer, int64_t Count) {
  const int64_t Got = std::min(std::max<int64_t>(0, Count), Remaining());
  if (Got > 0)
    std::memcpy(Buffer, Bytes.data() + Pos, static_cast<size_t>(Got));
  Pos += Got;
  return Got;
}

// The room offered at first is what the target held or Expected: the
// capacity beyond it is kept, but not filled again on every use, as one long
// record would have every short one after it fill its whole room.
TRecordBuffer::TRecordBuffer(std::vector<uint8_t>& Target, size_t Expected) : Bytes(Target) {
  Bytes.resize(std::max(Expected, Bytes.size()));
  Offer(0);
}

TRecordBuffer::~TRecordBuffer() { Bytes.resize(static_cast<size_t>(Size())); }

int64_t TRecordBuffer::Write(const void* Buffer, int64_t Count) {
  if (Count <= 0)
    return 0;
  const auto Length = static_cast<size_t>(Count);
  const size_t At = Here();
  if (Bytes.size() - At < Length) {
    Bytes.resize(std::max(Bytes.size() * 2, At + Length));
    Offer(At);
  }
  std::memcpy(PutNext, Buffer, Length);
  PutNext += Length;
  return Count;
}

void TRecordBuffer::SetPosition(int64_t Position) {
  Used = std::max(Used, Here());
  Offer(static_cast<size_t>(std::clamp<int64_t>(Position, 0, static_cast<int64_t>(Used))));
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
  const std::unique_ptr<QFile> Source = OpenForReading(FileName);
  if (Source->size() > MaxWholeFileSize)
    throw EFOpenError(OpenFailure(FileName, Phrase("Files", "the file is too large")));
  const QByteArray Content = Source->readAll();
  Bytes.assign(Content.begin(), Content.end());
  Pos = 0;
}

void TMemoryStream::SaveToFile(const QString& FileName) const {
  TAtomicFile Target(FileName);
  const auto Count = static_cast<int64_t>(Bytes.size());
  if (Target.Write(Bytes.data(), Count) != Count) {
    const TPhrase Failure = Target.FailureText();
    Target.Cancel();
    throw EWriteError(Failure);
  }
  Target.Commit();
}

void TMemoryStream::SetData(std::vector<uint8_t> Data) {
  Bytes = std::move(Data);
  Pos = 0;
}
