/*
 * Finds out what memory a CPU has and where its bytes lie in the host. write_map_rows flattens the
 * three map widths into one list, map_ram_byte uses that list to accept only addresses the map
 * mentions for writing, and cheat_host_byte picks the lookup by the type's target. CPU numbers are
 * checked with cpu_exists before they index the machine's description.
 */
#include "ui/cheat/cheat_memory.h"

#include "base/log.h"
#include "base/text.h"
#include "core/cpu_interface.h"
#include "core/hooks.h"
#include "core/machine.h"
#include "core/memory.h"
#include "ui/list_menu.h"

namespace vesk {
namespace {

template <typename T>
void add_rows(std::vector<WriteRow>& rows, std::span<const MapRow<T>> map) {
    for (const MapRow<T>& row : map) {
        if (row.write.value == HANDLER_NONE && !row.write.function) continue;
        rows.push_back({row.start, row.end, row.write.value, row.write.base_out != nullptr});
    }
}

u8* byte_at(std::span<u8> bytes, u32 offset) {
    // An offset past the end gives null, and so does any offset into an empty span.
    return offset < bytes.size() ? &bytes[offset] : nullptr;
}

u8* map_ram_byte(int cpu, u32 address) {
    const bool mapped = std::ranges::any_of(write_map_rows(cpu), [&](const WriteRow& row) {
        return row.start <= address && address <= row.end;
    });
    return mapped ? byte_at(memory_host_bytes(cpu, address), 0) : nullptr;
}

// On each of these buses, cheat files count bytes as they lie in the host's memory.
bool bus_width_is_supported(int cpu) {
    const int width = cpunum_databus_width(cpu);
    if (width == 8 || width == 16 || width == 32) return true;
    error_log_printf("poke_endian_fix: cpu %d databus width (%d) unsupported\n", cpu, width);
    return false;
}

}  // namespace

std::vector<WriteRow> write_map_rows(int cpu) {
    std::vector<WriteRow> rows;
    if (!cpu_exists(cpu)) return rows;
    const AddressMap& map = Machine->mdesc->cpus[cpu].memory_map;
    add_rows(rows, map.rows8);
    add_rows(rows, map.rows16);
    add_rows(rows, map.rows32);
    return rows;
}

bool cpu_exists(int cpu) { return cpu >= 0 && cpu < cpu_count; }

int cpu_step(int cpu, int direction) {
    if (!cpu_exists(cpu)) return 0;
    // The count of tries ends the loop even if every CPU is an audio one and the sound is off.
    // With two CPUs, the second for audio, and no sound, a step up from 0 passes 1 and ends at 0
    // again.
    for (int tries = 0; tries < cpu_count; ++tries) {
        cpu = wrap_around(cpu + direction, cpu_count);
        const bool is_audio = Machine->mdesc->cpus[cpu].cpu_type & CPU_FLAG_AUDIO;
        if (!is_audio || Machine->audio_sample_rate != 0) break;
    }
    return cpu;
}

std::string address_text(int cpu, u32 address) {
    // Rounded up to whole digits: 16 address bits need 4 and 17 need 5.
    const int digits = cpu_exists(cpu) ? (cpunum_address_bits(cpu) + 3) / 4 : 1;
    return string_printf("%0*X", digits, address);
}

u8* cheat_host_byte(const CheatType& type, int cpu, u32 address) {
    if (!cpu_exists(cpu)) return nullptr;
    if (type.checks_bus_width && !bus_width_is_supported(cpu)) return nullptr;
    switch (type.target) {
    case CheatTarget::region: return byte_at(region_bytes(REGION_TYPE_CPU1 + cpu), address);
    case CheatTarget::map_ram: return map_ram_byte(cpu, address);
    case CheatTarget::eeprom: return byte_at(eeprom_get_data(), address);
    default: return nullptr;
    }
}

}  // namespace vesk
