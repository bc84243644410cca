// Guarded pages. The system backs a page only when it is first touched, so a large block that is
// barely used costs next to nothing.
#include <sys/mman.h>

#include "base/guarded_alloc.h"

namespace vesk {

u8* host_map_guarded_pages(size_t size) {
    void* const reservation = mmap(nullptr, size + 2 * host_page_size, PROT_NONE,
                                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reservation == MAP_FAILED) return nullptr;

    u8* const pages = static_cast<u8*>(reservation) + host_page_size;
    if (mprotect(pages, size, PROT_READ | PROT_WRITE) == 0) return pages;
    host_unmap_guarded_pages(pages, size);
    return nullptr;
}

void host_unmap_guarded_pages(u8* pages, size_t size) {
    munmap(pages - host_page_size, size + 2 * host_page_size);
}

}  // namespace vesk
