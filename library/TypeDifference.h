#pragma once

#include "platform/Phrase.h"

#include <string>

class TBlockPro;
class TBlockResource;
class TBlockResourceContainer;

// How a placed block (as BlockToResource gives it) differs from its type, in
// English ("size, pin 2 value type"); "" when it agrees. Compared: the size in
// cells and every pin in list order, by position, name, direction and value
// type. Caption, colours and cell size are the block's own.
std::string TypeDifferences(const TBlockResource& Placed, const TBlockResource& Type);
// The same, to be shown in the language chosen.
TPhrase TypeDifferencePhrase(const TBlockResource& Placed, const TBlockResource& Type);

// The type of Block in Library when Block differs from it; null when Block
// agrees with its type or its type is not in Library.
const TBlockResource* ChangedTypeOf(const TBlockPro& Block, const TBlockResourceContainer& Library);

// How the pins of a type change from Old to New, in the language chosen, each pin by
// its name ("removes in2, moves out"); "" when the pins stay.
std::string PinChanges(const TBlockResource& Old, const TBlockResource& New);
