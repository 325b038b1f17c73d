#pragma once

// Which language the windows and the command line speak, and the translators
// that make them speak it. Only the texts of our own change with it; the
// captions, messages and log lines the system has always had stay as they
// are in every language, and so do file bytes, JSON keys and exit codes.

#include <QString>
#include <optional>

enum class TLanguage { lgEnglish, lgBulgarian };

// The language a --lang value names ("bg", "en", any case); none for others.
std::optional<TLanguage> LanguageNamed(const QString& Name);

// The language the environment asks for: the first of LANGUAGE's list that
// we speak, else the system locale's; English for any other.
TLanguage LanguageFromEnvironment();

// A --lang value when one is given and valid, else the environment's.
TLanguage ChosenLanguage(const std::optional<TLanguage>& Given);

// Installs the translators of Language on the application, replacing those
// an earlier call installed: ours from the program's resources, Qt's own
// (dialogs, message box buttons) from Qt's translations folder when present.
// English is the language of the source: its catalogue only holds what
// differs from the source (none yet), so an untranslated text shows as is.
void UseLanguage(TLanguage Language);

// The language the last UseLanguage call chose (English before any).
TLanguage CurrentLanguage();
