// zlib, working in guarded memory.
#pragma once

#include <zlib.h>

#include "base/guarded_alloc.h"

namespace vesk {

// Ready for `inflateInit` or `deflateInit`.
inline z_stream guarded_z_stream() {
    z_stream stream{};
    stream.zalloc = [](void*, uInt count, uInt unit) { return guarded_calloc(count, unit); };
    stream.zfree = [](void*, void* block) { guarded_free(block); };
    return stream;
}

}  // namespace vesk
