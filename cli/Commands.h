#pragma once

#include <QStringList>
#include <QTextStream>

// The commands of zaducad-cli. Run takes the arguments after the program's
// name and returns the exit status: 0 done and no errors, 1 the diagram has
// errors, 2 a file cannot be read or is damaged, 64 a wrong command line.
// "--lang bg|en" anywhere among them switches the language for the run;
// without it the language installed before (the environment's) stays.
namespace Cli {

constexpr int ExitOk = 0;
constexpr int ExitFindings = 1;
constexpr int ExitUnreadable = 2;
constexpr int ExitUsage = 64;

int Run(const QStringList& Arguments, QTextStream& Out, QTextStream& Err);

} // namespace Cli
