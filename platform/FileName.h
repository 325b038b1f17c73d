#pragma once

#include <QByteArray>
#include "platform/Phrase.h"

#include <QString>
#include <QStringList>

// File names as the system holds them: any bytes but '/' and NUL. Qt decodes
// a name that is not valid UTF-8 with replacement characters and can then no
// longer reach the file, so names pass through here on their way in (command
// line, directory entries) and out (every open, stat, rename).
//
// Valid UTF-8 becomes its text; every byte that is not part of valid UTF-8
// becomes the lone surrogate U+DC00 + byte (U+DC80..U+DCFF), and encoding
// gives that byte back, so every name makes the round trip unchanged.
QString DecodeFileName(const QByteArray& Bytes);
QByteArray EncodeFileName(const QString& Name);

// argv as the bytes they are, the program's name first: a file name that is
// not UTF-8 still names its file. Qt's arguments() cannot be used for that.
QStringList DecodedArguments(int Count, const char* const* Values);

// Name made absolute against the working folder and cleaned ("." and ".."
// taken out), as text: QFileInfo's absoluteFilePath decodes the name anew
// and loses bytes that are not UTF-8.
QString AbsoluteFileName(const QString& Name);

// The name as a message shows it on one line: control characters and bytes
// that are not valid UTF-8 are escaped (\n, \t, \x7F, \xFF), a backslash is
// doubled. Plain names are shown unchanged.
QString ShownFileName(const QString& Name);

enum class TFileKind { Missing, Unreachable, Regular, Other };
// What the name leads to after following links. Other is a folder, a pipe, a
// device or a socket, which a reader may wait on forever or never finish;
// Unreachable is a name the system refuses to look up (no permission, a loop
// of links).
TFileKind FileKindOf(const QString& Name);
// The reason a name cannot be read as a file, in words, or "" when it is a
// regular file.
QString NotAFileReason(const QString& Name);
// The same, UTF-8, to be shown in the language chosen; empty for a regular file.
TPhrase NotAFileReasonPhrase(const QString& Name);
