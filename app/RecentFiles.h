#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QMenu;

// A list of recently used files kept in the program's settings under a key,
// newest first, each as an absolute name.
namespace RecentFiles {

constexpr qsizetype MostKept = 8;

QStringList Read(const char* Key);
// Puts FileName first in the list under Key, once, and keeps MostKept names.
void Remember(const char* Key, const QString& FileName);
// Fills Menu with one entry per file, shown by its name, that runs Open with
// it; an empty menu is disabled.
void FillMenu(QMenu& Menu, const QStringList& Files,
              const std::function<void(const QString&)>& Open);

} // namespace RecentFiles
