#pragma once

#include <QJsonObject>
#include <QString>

class TBlockResourceContainer;
class TDrawDispecherPro;

// What a drawing or a library holds, for people and for programs. The JSON
// keys are stable and listed in the README; texts are Unicode, links are the
// list indices the file stores.

// {"file", "objects": [{"index", "class", "left", "top", "clickable", ...}]}
QJsonObject DumpDrawing(const QString& FileName, const TDrawDispecherPro& Drawing);
// {"file", "types": [{"name", "caption", "cell", "size", "pins": [...]}]}
QJsonObject DumpLibrary(const QString& FileName, const TBlockResourceContainer& Library);

// One line per object or block type, with its fields.
QString DumpText(const QJsonObject& Dump);
