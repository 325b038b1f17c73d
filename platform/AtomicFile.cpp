#include "platform/AtomicFile.h"

#include "platform/Errors.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString TempMarker = QStringLiteral(".zadu-save-");

std::function<void(const QString&)>& BeforeReplaceHook() {
  static std::function<void(const QString&)> Hook;
  return Hook;
}

std::string Utf8(const QString& Text) { return Text.toUtf8().toStdString(); }

std::string SystemError(int Code) { return std::strerror(Code); }

std::string WriteFailure(const QString& FileName, const std::string& Reason) {
  return "Cannot write file \"" + Utf8(FileName) + "\": " + Reason;
}

// A link is followed, so the file it names gets the new content and the link
// stays.
QString ResolvedTarget(const QString& FileName) {
  const QFileInfo Info(FileName);
  return Info.isSymLink() ? Info.symLinkTarget() : FileName;
}

bool ProcessIsRunning(int64_t ProcessId) {
  if (ProcessId <= 0 || ProcessId == getpid())
    return false;
  return kill(static_cast<pid_t>(ProcessId), 0) == 0 || errno == EPERM;
}

int OpenRetrying(const QByteArray& Path, int Flags, mode_t Mode = 0) {
  int Handle;
  do
    Handle = ::open(Path.constData(), Flags, Mode);
  while (Handle < 0 && errno == EINTR);
  return Handle;
}

// Makes a finished rename survive a power cut. File systems that cannot sync
// a folder say EINVAL; there is nothing more to do on them.
int SyncFolder(const QString& Folder) {
  const int Handle = OpenRetrying(QFile::encodeName(Folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (Handle < 0)
    return errno;
  const int Result = ::fsync(Handle) == 0 || errno == EINVAL ? 0 : errno;
  ::close(Handle);
  return Result;
}

} // namespace

TAtomicFile::TAtomicFile(const QString& FileName) : Target(ResolvedTarget(FileName)) {
  const QFileInfo TargetInfo(Target);
  Temp = TempNameFor(Target, getpid());
  RemoveStrays();
  Handle = OpenRetrying(QFile::encodeName(Temp), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (Handle < 0)
    throw EFOpenError("Cannot open file \"" + Utf8(FileName) + "\": " + SystemError(errno));
  struct stat Existing {};
  if (::stat(QFile::encodeName(Target).constData(), &Existing) == 0 && S_ISREG(Existing.st_mode))
    ::fchmod(Handle, Existing.st_mode & 07777);
}

TAtomicFile::~TAtomicFile() { Cancel(); }

QString TAtomicFile::TempNameFor(const QString& FileName, int64_t ProcessId) {
  const QFileInfo Info(FileName);
  return Info.absolutePath() + QLatin1String("/.") + Info.fileName() + TempMarker +
         QString::number(ProcessId);
}

void TAtomicFile::SetBeforeReplaceHook(std::function<void(const QString&)> Hook) {
  BeforeReplaceHook() = std::move(Hook);
}

void TAtomicFile::RemoveStrays() const {
  const QFileInfo Info(Target);
  RemoveStraysIn(Info.absolutePath(), Info.fileName());
}

// Only temporaries whose writer no longer runs are removed: another process
// may be saving the same file right now.
void TAtomicFile::RemoveStraysIn(const QString& Folder, const QString& FileName) {
  const QString Prefix = QLatin1Char('.') + FileName;
  QDirIterator Entries(Folder, QDir::Files | QDir::Hidden | QDir::System);
  while (Entries.hasNext()) {
    const QString Name = QFileInfo(Entries.next()).fileName();
    const qsizetype Marker = Name.lastIndexOf(TempMarker);
    if (!Name.startsWith(Prefix) || Marker < 0 || (!FileName.isEmpty() && Marker != Prefix.size()))
      continue;
    bool IsNumber = false;
    const qint64 Writer = Name.mid(Marker + TempMarker.size()).toLongLong(&IsNumber);
    if (IsNumber && !ProcessIsRunning(Writer))
      QFile::remove(Entries.filePath());
  }
}

int64_t TAtomicFile::Write(const void* Buffer, int64_t Count) {
  if (Handle < 0 || Failed || Count <= 0)
    return 0;
  const auto* Next = static_cast<const char*>(Buffer);
  int64_t Done = 0;
  while (Done < Count) {
    const ssize_t Put = ::write(Handle, Next + Done, static_cast<size_t>(Count - Done));
    if (Put < 0 && errno == EINTR)
      continue;
    if (Put <= 0) {
      Failed = true;
      break;
    }
    Done += Put;
  }
  Written += Done;
  return Done;
}

void TAtomicFile::Commit() {
  if (Handle < 0)
    throw EWriteError("The file is not open for writing");
  if (Failed) {
    Cancel();
    throw EWriteError(WriteFailure(Target, "the disk did not take the whole content"));
  }
  if (::fsync(Handle) != 0) {
    const int Code = errno;
    Cancel();
    throw EWriteError(WriteFailure(Target, SystemError(Code)));
  }
  ::close(Handle);
  Handle = -1;
  if (BeforeReplaceHook())
    BeforeReplaceHook()(Temp);
  if (::rename(QFile::encodeName(Temp).constData(), QFile::encodeName(Target).constData()) != 0) {
    const int Code = errno;
    ::unlink(QFile::encodeName(Temp).constData());
    throw EWriteError(WriteFailure(Target, SystemError(Code)));
  }
  if (const int Code = SyncFolder(QFileInfo(Target).absolutePath()))
    throw EWriteError(WriteFailure(Target, SystemError(Code)));
}

void TAtomicFile::Cancel() {
  if (Handle < 0)
    return;
  ::close(Handle);
  Handle = -1;
  ::unlink(QFile::encodeName(Temp).constData());
}
