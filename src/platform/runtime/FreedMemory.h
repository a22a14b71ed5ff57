#pragma once
// Hands memory the program has freed back to the system. The allocator keeps freed blocks
// for later requests: after the start (the content's parse buffers, a music track's working
// buffers on its own thread's arena) that is tens of megabytes the program will not ask for
// again, still counted as the program's resident memory until it is given back.

class FreedMemory {
public:
    /// Blocks at least this large come from the system on their own and go back to it when
    /// freed (bytes). The allocator would otherwise raise its own limit to the largest block
    /// freed so far (a music track, an image being decoded) and keep every later block up to
    /// that size once freed.
    static constexpr int SeparateBlockBytes = 4 << 20;

    /// Fixes the size above which blocks are given back when freed (SeparateBlockBytes);
    /// call it once, before the start's large allocations.
    static void giveBackLargeBlocks();
    /// Returns the allocator's free pages of every arena to the system; nothing where the
    /// allocator offers no way to (the page, other C libraries). Costs a few milliseconds:
    /// call it after a burst of work, never every frame.
    static void giveBack();
};
