#pragma once

#include "platform/Phrase.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

class QFile;
class TAtomicFile;

// Byte streams as the files are written and read. Read and Write return the
// number of bytes actually moved; a short count is how a full disk, a closed
// stream or the end of the data shows.
class TStream {
public:
  virtual ~TStream() = default;
  virtual int64_t Read(void* Buffer, int64_t Count) = 0;
  virtual int64_t Write(const void* Buffer, int64_t Count) = 0;
  virtual int64_t Position() const = 0;
  virtual void SetPosition(int64_t Value) = 0;
  virtual int64_t Size() const = 0;
  int64_t Remaining() const;
  // Writes all of Buffer or throws EWriteError with ShortWriteText.
  void WriteBuffer(const void* Buffer, int64_t Count) {
    if (!PutInRoom(Buffer, Count))
      WriteAll(Buffer, Count);
  }
  // Writes as Write does.
  int64_t Put(const void* Buffer, int64_t Count) {
    return PutInRoom(Buffer, Count) ? Count : Write(Buffer, Count);
  }

protected:
  // Why the last write was short, in words for the user (UTF-8).
  virtual TPhrase ShortWriteText() const;

  // Room that a stream in memory offers the writes to come: a write of a
  // value at a time costs a call each otherwise. A write that fits is copied
  // to PutNext, which moves on; the stream keeps both where its bytes are.
  uint8_t* PutNext = nullptr;
  uint8_t* PutEnd = nullptr;

private:
  bool PutInRoom(const void* Buffer, int64_t Count) {
    if (Count <= 0 || Count > PutEnd - PutNext)
      return false;
    std::memcpy(PutNext, Buffer, static_cast<size_t>(Count));
    PutNext += Count;
    return true;
  }
  void WriteAll(const void* Buffer, int64_t Count);
};

enum TFileMode : uint8_t { fmCreate, fmOpenRead };

// fmCreate writes to a temporary file that replaces FileName only on Commit
// (TAtomicFile), so a failed save or a killed process leaves the previous
// file intact; destroying the stream without Commit discards what was written. fmOpenRead reads an existing file.
// The constructor throws EFOpenError when the file cannot be opened.
class TFileStream final : public TStream {
public:
  TFileStream(const QString& FileName, TFileMode Mode);
  ~TFileStream() override;
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Position() const override;
  void SetPosition(int64_t Value) override;
  int64_t Size() const override;
  // Throws EWriteError when the file could not be written or replaced.
  void Commit();
  void Close();

protected:
  TPhrase ShortWriteText() const override;

private:
  std::unique_ptr<QFile> Source;
  std::unique_ptr<TAtomicFile> Sink;
};

// Bytes gathered in a caller's vector, which keeps its room from one use to
// the next: the adapter writes a value at a time, so the room made ahead is
// offered to it, and a value that fits is copied with no call (a drawing
// gathered for saving, a record of the undo history). The target holds
// exactly the bytes written once the buffer is gone.
class TRecordBuffer final : public TStream {
public:
  TRecordBuffer(std::vector<uint8_t>& Target, size_t Expected);
  ~TRecordBuffer() override;
  TRecordBuffer(const TRecordBuffer&) = delete;
  TRecordBuffer& operator=(const TRecordBuffer&) = delete;
  int64_t Read(void*, int64_t) override { return 0; }
  // Reached only when the room is used up.
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Position() const override { return static_cast<int64_t>(Here()); }
  void SetPosition(int64_t Position) override;
  int64_t Size() const override { return static_cast<int64_t>(std::max(Used, Here())); }

private:
  size_t Here() const { return static_cast<size_t>(PutNext - Bytes.data()); }
  void Offer(size_t At) {
    PutNext = Bytes.data() + At;
    PutEnd = Bytes.data() + Bytes.size();
  }

  std::vector<uint8_t>& Bytes;
  // The end of the bytes written before the latest move back.
  size_t Used = 0;
};

// A growable block of bytes in memory.
class TMemoryStream final : public TStream {
public:
  int64_t Read(void* Buffer, int64_t Count) override;
  int64_t Write(const void* Buffer, int64_t Count) override;
  int64_t Position() const override { return Pos; }
  void SetPosition(int64_t Value) override;
  int64_t Size() const override { return static_cast<int64_t>(Bytes.size()); }
  void Clear();
  // Replaces the content with the whole file and rewinds. Throws EFOpenError.
  void LoadFromFile(const QString& FileName);
  // Writes the whole content atomically. Throws EFOpenError or EWriteError.
  void SaveToFile(const QString& FileName) const;
  const std::vector<uint8_t>& Data() const { return Bytes; }
  void SetData(std::vector<uint8_t> Data);

private:
  std::vector<uint8_t> Bytes;
  int64_t Pos = 0;
};
