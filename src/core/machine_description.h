// A board as its constructor describes it: CPUs, frame timing, screen, colours and sound chips.
// A variant calls its base constructor, finds slots by their tags and changes what differs.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/rectangle.h"
#include "core/cpu_type.h"
#include "core/graphics_layout.h"
#include "core/memory_map.h"

namespace vesk {

struct Bitmap;
class OsdFile;

inline constexpr int MAX_SOUNDS = 5;

inline constexpr u32 VIDEO_VECTOR = 0x0001;
inline constexpr u32 VIDEO_MARKS_DIRTY = 0x0002;
inline constexpr u32 VIDEO_NEEDS_6BITS_PER_GUN = 0x0008;
inline constexpr u32 VIDEO_DRAW_AT_VBLANK_END = 0x0010;
inline constexpr u32 VIDEO_PIXEL_SHAPE_1_2 = 0x0020;  // twice as tall as wide
inline constexpr u32 VIDEO_PIXEL_SHAPE_2_1 = 0x0040;
inline constexpr u32 VIDEO_PIXEL_SHAPE_MASK = 0x0060;
// Two monitors side by side or one above the other, drawn into one bitmap; such a board gives the
// shape of the pair with `video_aspect`.
inline constexpr u32 VIDEO_DUAL_MONITOR = 0x0080;
inline constexpr u32 VIDEO_SPRITERAM_BUFFERED = 0x0100;
inline constexpr u32 VIDEO_RGB_DIRECT = 0x0200;
inline constexpr u32 VIDEO_HAS_SHADOWS = 0x0400;
inline constexpr u32 VIDEO_HAS_HIGHLIGHTS = 0x0800;

// The monitor's shape, where it is not the usual one, in the upper half of the video flags.
constexpr u32 video_aspect(u32 x, u32 y) { return x << 24 | y << 16; }
constexpr int aspect_x(u32 video_flags) { return int(video_flags >> 24); }
constexpr int aspect_y(u32 video_flags) { return int(video_flags >> 16 & 0xff); }

inline constexpr u32 SOUNDFLAG_STEREO = 0x1;

struct CpuSlot {
    u32 cpu_type = CPU_DUMMY;  // with any CPU_FLAG_ bits; CPU_DUMMY marks a free slot
    int clock = 0;
    AddressMap memory_map;
    AddressMap port_map;
    void (*vblank_irq_fn)() = nullptr;
    int vblank_irqs_per_frame = 0;
    void (*timed_irq_fn)() = nullptr;
    int timed_irq_rate = 0;           // in Hz; from 50,000 on, a period in nanoseconds
    const void* reset_arg = nullptr;  // the core's configuration record, if it has one
    std::string_view tag;

    // A core that is not in the type table, to run in place of the type's own.
    const CpuTypeEntry* custom_core = nullptr;

    CpuType type() const { return CpuType(cpu_type & ~CPU_FLAGS_MASK); }
    const CpuTypeEntry& entry() const {
        return custom_core ? *custom_core : *cpu_type_table[type()];
    }

    // For describing a CPU in one statement.
    CpuSlot& memory(const AddressMap& map) {
        memory_map = map;
        return *this;
    }
    CpuSlot& ports(const AddressMap& map) {
        port_map = map;
        return *this;
    }
    CpuSlot& vblank_irq(void (*generator)(), int per_frame = 1) {
        vblank_irq_fn = generator;
        vblank_irqs_per_frame = per_frame;
        return *this;
    }
    CpuSlot& timed_irq(void (*generator)(), int rate) {
        timed_irq_fn = generator;
        timed_irq_rate = rate;
        return *this;
    }
    CpuSlot& configuration(const void* record) {
        reset_arg = record;
        return *this;
    }
};

struct SoundSlot {
    int sound_type = 0;  // 0 marks a free slot
    const void* interface = nullptr;
    std::string_view tag;
};

struct MachineDescription {
    std::array<CpuSlot, MAX_CPUS> cpus;  // the used slots come first

    float frame_rate = 0;
    int vblank_duration = 0;  // in microseconds
    int slices_per_frame = 0;

    void (*machine_start_fn)() = nullptr;  // once in a run, before the game's init function
    void (*machine_reset_fn)() = nullptr;  // before the CPUs are reset
    void (*machine_stop_fn)() = nullptr;   // at the end of the run, and before each further reset

    // Saves or loads the non-volatile memory. Loading without a file sets its defaults.
    void (*nvram_fn)(OsdFile* file, bool write) = nullptr;

    u32 video_flags = 0;
    int screen_width = 0;
    int screen_height = 0;
    Rectangle initial_visible_area;
    std::span<const GraphicsDecodeEntry> gfx_decode_list;
    int total_colors = 0;
    int color_table_len = 0;

    // `palette` takes red, green and blue of each colour in turn.
    void (*palette_init_fn)(std::span<u8> palette, std::span<u16> colortable,
                            std::span<const u8> color_prom) = nullptr;
    bool (*video_start_fn)() = nullptr;  // false on failure
    void (*video_stop_fn)() = nullptr;
    void (*video_eof_fn)() = nullptr;
    void (*video_update_fn)(Bitmap* bitmap, const Rectangle* clip) = nullptr;

    u32 sound_flags = 0;
    std::array<SoundSlot, MAX_SOUNDS> sounds;  // the used slots come first

    std::span<const CpuSlot> used_cpus() const;
    std::span<const SoundSlot> used_sounds() const;
};

using MachineConstructor = void (*)(MachineDescription& md);

MachineDescription build_machine_description(MachineConstructor construct);

// Where there is no free slot or no such tag, these log it and give null.
CpuSlot* mdesc_add_cpu(MachineDescription& md, std::string_view tag, u32 type, int clock);
CpuSlot* mdesc_find_cpu(MachineDescription& md, std::string_view tag);
void mdesc_remove_cpu(MachineDescription& md, std::string_view tag);
SoundSlot* mdesc_add_sound(MachineDescription& md, std::string_view tag, int type,
                           const void* interface);
SoundSlot* mdesc_find_sound(MachineDescription& md, std::string_view tag);
void mdesc_remove_sound(MachineDescription& md, std::string_view tag);

}  // namespace vesk
