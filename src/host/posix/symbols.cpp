/*
 * Turns a code address into the function around it, first from the symbol table in the
 * executable's own file, then from the dynamic loader. A symbol's address in memory is its value
 * in the file plus the distance the program was moved at loading. The file is mapped at the first
 * lookup and stays mapped, because the names handed out from it point straight into the mapping.
 */
#include "host/posix/symbols.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <span>

namespace vesk {
namespace {

using FileHeader = ElfW(Ehdr);
using Section = ElfW(Shdr);
using Symbol = ElfW(Sym);

// The symbol table is not among what the loader maps. Null when the file cannot be read.
const char* map_program_file() {
    const int file = open("/proc/self/exe", O_RDONLY);
    if (file < 0) return nullptr;
    const off_t size = lseek(file, 0, SEEK_END);
    void* const bytes = mmap(nullptr, size_t(size), PROT_READ, MAP_PRIVATE, file, 0);
    // The mapping outlives its descriptor.
    close(file);
    return bytes == MAP_FAILED ? nullptr : static_cast<const char*>(bytes);
}

// How far the program was moved from the addresses in its file. It is the first object listed.
std::uintptr_t load_offset() {
    std::uintptr_t offset = 0;
    const auto take_first = [](dl_phdr_info* object, size_t, void* result) {
        *static_cast<std::uintptr_t*>(result) = object->dlpi_addr;
        // A nonzero result ends the walk, so later objects cannot overwrite the first one's
        // offset.
        return 1;
    };
    dl_iterate_phdr(take_first, &offset);
    return offset;
}

CodeSymbol lookup_in_program(std::uintptr_t address) {
    // A failed mapping is remembered too and is not tried again.
    static const char* const file = map_program_file();
    if (!file) return {};
    const auto* const header = reinterpret_cast<const FileHeader*>(file);
    const std::span sections(reinterpret_cast<const Section*>(file + header->e_shoff),
                             header->e_shnum);
    const std::uintptr_t offset = load_offset();

    for (const Section& section : sections) {
        if (section.sh_type != SHT_SYMTAB) continue;
        // In a symbol table's header, `sh_link` is the index of the section with its names.
        const char* const names = file + sections[section.sh_link].sh_offset;
        const std::span symbols(reinterpret_cast<const Symbol*>(file + section.sh_offset),
                                section.sh_size / sizeof(Symbol));
        for (const Symbol& symbol : symbols) {
            const std::uintptr_t start = symbol.st_value + offset;
            // The subtraction is unsigned: with a start of 0x1000 and a size of 0x20, 0x101f
            // matches, 0x1020 does not, and 0xfff wraps to a huge distance. A symbol of size 0
            // matches nothing.
            if (ELF64_ST_TYPE(symbol.st_info) == STT_FUNC && address - start < symbol.st_size) {
                return {names + symbol.st_name, start};
            }
        }
    }
    return {};
}

}  // namespace

CodeSymbol lookup_symbol(std::uintptr_t address) {
    if (const CodeSymbol symbol = lookup_in_program(address); symbol.name) return symbol;

    Dl_info exported;
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    if (!dladdr(reinterpret_cast<void*>(address), &exported)) return {};
    // The loader may know the object but no symbol near the address; the name is then null, as for
    // an unknown function.
    return {exported.dli_sname, reinterpret_cast<std::uintptr_t>(exported.dli_saddr)};
}

}  // namespace vesk
