// Battery-backed RAM that is saved just as it lies. A row of the memory map names it,
//
//     {0x4000, 0x43ff, HANDLER_RAM, {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
//
// and the machine's `nvram_fn` is the handler of that bus width. Its suffix is the byte that
// fresh memory holds.
#pragma once

#include <span>

#include "base/types.h"

namespace vesk {

class OsdFile;

// Saves or loads `memory`. Whatever a missing or short file does not supply becomes `blank`.
void nvram_transfer(OsdFile* file, bool write, std::span<u8> memory, u8 blank);

template <typename T>
inline T* generic_nvram = nullptr;
inline u32 generic_nvram_length = 0;

template <typename T, u8 Blank>
void generic_nvram_handler(OsdFile* file, bool write) {
    if (!generic_nvram<T>) return;
    u8* const bytes = reinterpret_cast<u8*>(generic_nvram<T>);
    nvram_transfer(file, write, {bytes, generic_nvram_length}, Blank);
}

inline constexpr auto& generic_nvram_base = generic_nvram<u8>;
inline constexpr auto& generic_nvram_handler_00 = generic_nvram_handler<u8, 0x00>;
inline constexpr auto& generic_nvram_handler_ff = generic_nvram_handler<u8, 0xff>;

inline constexpr auto& generic_nvram16_base = generic_nvram<u16>;
inline constexpr auto& generic_nvram16_handler_00 = generic_nvram_handler<u16, 0x00>;
inline constexpr auto& generic_nvram16_handler_ff = generic_nvram_handler<u16, 0xff>;

inline constexpr auto& generic_nvram32_base = generic_nvram<u32>;
inline constexpr auto& generic_nvram32_handler_00 = generic_nvram_handler<u32, 0x00>;
inline constexpr auto& generic_nvram32_handler_ff = generic_nvram_handler<u32, 0xff>;

}  // namespace vesk
