// Names for code addresses, from the program's own symbol table.
#pragma once

#include <cstdint>

namespace vesk {

struct CodeSymbol {
    const char* name = nullptr;  // as the linker spells it; null when none is known
    std::uintptr_t start = 0;
};

// The function that holds the address. Allocates nothing, so a signal handler may ask.
CodeSymbol lookup_symbol(std::uintptr_t address);

}  // namespace vesk
