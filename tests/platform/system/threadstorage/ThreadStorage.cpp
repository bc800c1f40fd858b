// Thread storage of a loaded library, which each thread gets as a block of the heap when it first
// touches it. Under the sanitizers' allocator a block of 48 bytes starts 16 bytes past a page
// boundary, where an old C library put a header before its blocks.

namespace {

thread_local void* slots[6];

}  // namespace

extern "C" [[gnu::visibility("default")]] void KeepInThreadStorage(void* pointer) {
    slots[0] = pointer;
}

extern "C" [[gnu::visibility("default")]] void* TakeFromThreadStorage() {
    void* const pointer = slots[0];
    slots[0] = nullptr;
    return pointer;
}
