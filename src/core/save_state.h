// Save states. Whatever a machine needs in order to continue is registered once, while the machine
// is built, under a module, an instance (0 to 24) and a name. The memory must outlive the run.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/types.h"

namespace vesk {

enum SaveStateType : u8 {
    SS_TYPE_INT8,
    SS_TYPE_UINT8,
    SS_TYPE_INT16,
    SS_TYPE_UINT16,
    SS_TYPE_INT32,
    SS_TYPE_UINT32,
    SS_TYPE_INT,
    SS_TYPE_DOUBLE,
};

void state_save_add_entry(std::string_view module, int instance, std::string_view name,
                          SaveStateType type, void* data, size_t count);

// Flags are bytes in the file; whatever a file holds, they load as false or true.
void state_save_add_flags(std::string_view module, int instance, std::string_view name, bool* data,
                          size_t count);

// Registers `count` numbers or flags. A loaded file can put any value there: a post-load function
// must bring back into range whatever serves as an index or a divisor.
template <typename T>
void state_save_add_items(std::string_view module, int instance, std::string_view name, T* data,
                          size_t count) {
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    if constexpr (std::is_same_v<T, bool>) {
        state_save_add_flags(module, instance, name, data, count);
    } else if constexpr (std::is_same_v<T, double>) {
        state_save_add_entry(module, instance, name, SS_TYPE_DOUBLE, data, count);
    } else if constexpr (sizeof(T) == 8) {
        state_save_add_entry(module, instance, name, SS_TYPE_UINT32, data, 2 * count);
    } else {
        constexpr auto type = SaveStateType(sizeof(T) / 2 * 2 + !std::is_signed_v<T>);
        state_save_add_entry(module, instance, name, type, data, count);
    }
}

// Registers one number or flag, or a whole array of them.
template <typename T>
void state_save_add(std::string_view module, int instance, std::string_view name, T& item) {
    using Element = std::remove_all_extents_t<T>;
    constexpr size_t element_size = sizeof(Element);
    state_save_add_items(module, instance, name, reinterpret_cast<Element*>(&item),
                         sizeof item / element_size);
}

template <typename T, size_t N>
void state_save_add(std::string_view module, int instance, std::string_view name,
                    std::array<T, N>& items) {
    state_save_add_items(module, instance, name, items.data(), N);
}

inline constexpr auto& state_save_add_i8 = state_save_add_items<i8>;
inline constexpr auto& state_save_add_u8 = state_save_add_items<u8>;
inline constexpr auto& state_save_add_i16 = state_save_add_items<i16>;
inline constexpr auto& state_save_add_u16 = state_save_add_items<u16>;
inline constexpr auto& state_save_add_i32 = state_save_add_items<i32>;
inline constexpr auto& state_save_add_u32 = state_save_add_items<u32>;
inline constexpr auto& state_save_add_double = state_save_add_items<double>;

inline void state_save_add_int(std::string_view module, int instance, std::string_view name,
                               int* data) {
    state_save_add_entry(module, instance, name, SS_TYPE_INT, data, 1);
}

// Each list runs in the reverse order of registration. Registering a function twice is fatal.
void ss_register_presave_func(void (*function)());
void ss_register_postload_func(void (*function)());

// For the services whose restored values the other post-load functions use (the clock, the mixer):
// these run before all others of their tag, in the order of registration.
void ss_register_early_postload_func(void (*function)());

// Entries and functions belong to the tag in force when they are registered: n + 1 for CPU n,
// which is the active CPU while they are saved and loaded, and 0 for everything else.
void state_save_set_tag(int tag);
int state_save_get_tag();

// The entry whose items lie at `offset` of a state's image, as "module instance name"; "header"
// before the first entry, empty past the last. For telling what differs between two images.
std::string state_save_entry_at(size_t offset);

// The memory of every entry, for what more than one piece of the machine might register.
std::vector<std::span<const u8>> state_save_held_memory();

// Empties the registry.
void state_save_reset();

// Counts the registry's resets, so that what registers once in a registry can tell a new one.
int state_save_generation();

}  // namespace vesk
