#include "platform/runtime/FreedMemory.h"

#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreedMemory::giveBack() {
#if defined(__GLIBC__)
    // 0 keeps no padding at the top of the main heap; every arena is walked and its whole
    // free pages are released too, not only the heap's end.
    malloc_trim(0);
#endif
}

void FreedMemory::giveBackLargeBlocks() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, SeparateBlockBytes);
#endif
}
