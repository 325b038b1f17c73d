#pragma once

#include <QString>
#include <cstddef>
#include <cstdint>

// Starts the headless GUI application the text objects need for their fonts,
// silences message boxes and warms the font caches. Call once from
// LLVMFuzzerInitialize.
void StartHeadless(int* Argc, char*** Argv);

// Writes one fuzz input to a scratch file of that name and returns its path.
QString WriteInput(const char* Name, const uint8_t* Data, size_t Size);
