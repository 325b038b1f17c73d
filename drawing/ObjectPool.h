#pragma once

#include <cstddef>

// Storage of drawing objects. Repaints and hit tests ask every object of a
// drawing something cheap, one after another; objects kept close together in
// memory, in the order they were made, let such a pass over a large drawing
// read a few megabytes in a stream instead of a new page per object.
//
// Blocks up to a few hundred bytes are cut from large chunks in turn, and a
// freed block is kept for the next block of its size; chunks are never given
// back. Larger blocks, and every block under AddressSanitizer (which must see
// each allocation and free to find a use after free), come from the global
// heap. Safe to use from any thread.
namespace ObjectPool {

void* Allocate(std::size_t Size);
// Size is the size the block was allocated with.
void Release(void* Block, std::size_t Size) noexcept;

} // namespace ObjectPool
