#include "app/RecentFiles.h"

#include "platform/FileName.h"

#include <QAction>
#include <QMenu>
#include <QSettings>

namespace RecentFiles {

QStringList Read(const char* Key) { return QSettings().value(QString::fromLatin1(Key)).toStringList(); }

void Remember(const char* Key, const QString& FileName) {
  QStringList Files = Read(Key);
  const QString Path = AbsoluteFileName(FileName);
  Files.removeAll(Path);
  Files.prepend(Path);
  QSettings().setValue(QString::fromLatin1(Key), Files.mid(0, MostKept));
}

void FillMenu(QMenu& Menu, const QStringList& Files,
              const std::function<void(const QString&)>& Open) {
  Menu.clear();
  for (const QString& File : Files)
    QObject::connect(Menu.addAction(ShownFileName(File)), &QAction::triggered, &Menu,
                     [Open, File] { Open(File); });
  Menu.setEnabled(!Menu.isEmpty());
}

} // namespace RecentFiles
