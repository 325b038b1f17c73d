#pragma once

// Asking memory for the objects that a pass over a whole drawing reads next.

#include <cstddef>
#include <vector>

class TDrawAbstract;

// Before a pass over Objects reads the object at At, asks for the objects a
// few places ahead and for their links, one step of links further for each
// place closer (TDrawAbstract::FetchForSave): a pass over a large drawing
// (a save gathering its records, a load resolving its links) waits mostly
// for memory. Reads nothing that the pass would not read; changes nothing.
void FetchAhead(const std::vector<TDrawAbstract*>& Objects, size_t At);
