/*
 * Moves the process into a fresh temporary folder for the object's lifetime, so that the static
 * byte helpers can take plain relative names. The working folder belongs to the whole process, so
 * objects that overlap must end in the reverse order of their making.
 */
#pragma once

#include "tests/common/ByteBuilder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A scratch folder that is the working folder while the test runs.
class TScratchDir {
public:
  TScratchDir() : Previous(QDir::currentPath()) { QDir::setCurrent(Dir.path()); }
  // Steps out of the folder first: Dir removes it only after this body has run.
  ~TScratchDir() { QDir::setCurrent(Previous); }
  TScratchDir(const TScratchDir&) = delete;
  TScratchDir& operator=(const TScratchDir&) = delete;

  QString path() const { return Dir.path(); }
  QString filePath(const QString& Name) const { return Dir.filePath(Name); }

  static void Write(const QString& Name, const TBytes& Bytes) {
    QFile File(Name);
    File.open(QIODevice::WriteOnly);
    File.write(reinterpret_cast<const char*>(Bytes.data()), qint64(Bytes.size()));
  }
  static TBytes Read(const QString& Name) {
    QFile File(Name);
    File.open(QIODevice::ReadOnly);
    const QByteArray Content = File.readAll();
    return TBytes(Content.begin(), Content.end());
  }

private:
  QTemporaryDir Dir;
  QString Previous;
};
