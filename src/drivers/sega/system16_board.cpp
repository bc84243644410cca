// The System 16A and 16B boards: the main CPU's latches, the sound boards and what all the games
// share. The 16A sound board hands a sample command to an N7751, which streams bytes from its
// sample ROM into a DAC; the 16B board's Z80 feeds a uPD7759 itself from banked ROM.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym2413.h"
#include "audio/pcm/dac.h"
#include "audio/speech/upd7759.h"
#include "cpu/i8039/i8039.h"
#include "drivers/common/characters.h"
#include "drivers/sega/system16.h"

namespace vesk::system16 {

// Latches shared by the handlers of several CPUs. A sample command enters on a Z80 port, waits in
// the timer and lands in rom_offset and command_7751; the N7751 then fetches it through P2 and
// moves sample_address over the ROM.
Board board;
MappedRam<u16> sys16_workram;
void (*sys16_vblank_hook)() = nullptr;

namespace {

// --- The N7751 sample CPU ---------------------------------------------------------------------

// The command's low nibble picks where in the sample ROM the N7751 reads; the rest is its command.
void sys16_7751_start(int data) {
    // Nibbles 0-5 and 9 keep the offset of the command before; 8 never gets here, as
    // sys16_7751_command_w drops it. Data 0xa6 gives offset 0x10000 and command 5.
    switch (data & 15) {
    case 6: board.rom_offset = 0x10000; break;
    case 7: board.rom_offset = 0x14000; break;
    case 10: board.rom_offset = 0x8000; break;
    case 11: board.rom_offset = 0xc000; break;
    case 12: board.rom_offset = 0; break;
    case 13: board.rom_offset = 0x4000; break;
    case 14: board.rom_offset = 0x18000; break;
    case 15: board.rom_offset = 0x1c000; break;
    default: break;
    }
    board.command_7751 = u8(data >> 5);
    // Raised last, so the offset and the command are in place when the N7751 answers the interrupt
    // and reads P2.
    cpu_set_irq_line(n7751_cpu, 0, LINE_PULSE);
}

void sys16_7751_command_w(u32, u8 data) {
    error_log_printf("7751: %4x %4x\n", data, data ^ 0xff);
    if ((data & 15) == 8) return;
    // The reset cuts off the sample in progress. An MCS-48 comes out of reset with its external
    // interrupt disabled, so the start waits on the timer while the program runs its start-up
    // code; an interrupt raised right here would come too early.
    cpu_drive_reset_line(n7751_cpu, LINE_PULSE);
    timer_arm(board.start_7751_timer, 0.0003, data);
}

// Command in bits 4-6, status in bit 7, low nibble 0: command 5 with the status set reads 0xd0.
// Writing 0xd0 through sys16_7751_bus_w gives the same value back.
u8 sys16_7751_command_r(u32) { return u8((board.command_7751 & 7) << 4 | board.status_7751); }

// The bus port's write moves the sample window to the offset that the last command chose; the
// address within the window stays as the offset ports set it.
void sys16_7751_bus_w(u32, u8 data) {
    board.command_7751 = bits(data, 4, 3);
    board.status_7751 = data & 0x80;
    // The offsets are multiples of 0x4000, so they never overlap the 14 address bits. Until this
    // write a new command's offset has no effect on sample reads.
    board.sample_address = board.rom_offset | (board.sample_address & 0x3fff);
}

// The four writes set nibbles 0, 1 and 2 and bits 12-13 of a 14-bit address.
template <int Nibble>
void sys16_7751_offset_w(u32, u8 data) {
    constexpr u32 width = Nibble == 3 ? 2 : 4;
    // Nibble 3 has two bits and the mask 0x3000, which keeps its data out of the window bits
    // above. With Nibble 1, data 0xa turns address 0x1234 into 0x12a4.
    constexpr u32 mask = ((1u << width) - 1) << (4 * Nibble);
    const u32 address = board.sample_address & 0x3fff;
    const u32 base = board.sample_address & ~0x3fffu;
    board.sample_address = base | (address & ~mask) | (u32(data) << (4 * Nibble) & mask);
}

// The offset register and the address together may reach past a small sample ROM: it repeats.
u8 sys16_7751_rom_r(u32) {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    return samples.empty() ? 0xff : wrapped(samples, board.sample_address);
}

u8 zero_r(u32) { return 0; }

// --- The uPD7759 ------------------------------------------------------------------------------

void sys16_7759_bank_w(u32, u8 data) {
    const u32 size = region_length(REGION_TYPE_CPU2);
    // The bank number is the low 3, 4 or 5 bits of the data, by region size, in 16K steps from
    // 0x10000. With a region of 0x30000 bytes, data 0x4b gives 0x12c000, masked to 0xc000, so the
    // bank starts at 0x1c000.
    const u32 mask = size <= 0x30000 ? 0x1ffff : size < 0x50000 ? 0x3ffff : 0x7ffff;
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + ((u32(data) << 14) & mask));
    // Bit 6 lies above the masked bank bits, so it drives the reset without moving the bank; each
    // bank write sets the reset line again too.
    UPD7759_reset_w(0, data & 0x40);
}

void sys16_7759_drq(int) { cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE); }

// --- The sound CPU's maps ---------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0xe800, 0xe800, sound_latch_r, {}},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> sound_7759_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xdfff, HANDLER_BANK1, HANDLER_ROM},
    {0xe800, 0xe800, sound_latch_r, {}},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};


constexpr auto sound_7751_io = amend_map(sys16_sound_io, {
    {0x80, 0x80, {}, sys16_7751_command_w},
});

constexpr auto sound_7759_io = amend_map(sys16_sound_io, {
    {0x40, 0x40, {}, sys16_7759_bank_w},
    {0x80, 0x80, {}, UPD7759_port_0_w},
});

constexpr MapRow<u8> n7751_map[] = {
    {0x000, 0x3ff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> n7751_io[] = {
    {MCS48_PORT_T1,  MCS48_PORT_T1,  zero_r,         {}},
    {MCS48_PORT_P2,  MCS48_PORT_P2,  sys16_7751_command_r, sys16_7751_bus_w},
    {MCS48_PORT_BUS, MCS48_PORT_BUS, sys16_7751_rom_r,     {}},
    {MCS48_PORT_P1,  MCS48_PORT_P1,  {},             DAC_data_0_w},
    {MCS48_PORT_P4,  MCS48_PORT_P4,  {},             sys16_7751_offset_w<0>},
    {MCS48_PORT_P5,  MCS48_PORT_P5,  {},             sys16_7751_offset_w<1>},
    {MCS48_PORT_P6,  MCS48_PORT_P6,  {},             sys16_7751_offset_w<2>},
    {MCS48_PORT_P7,  MCS48_PORT_P7,  {},             sys16_7751_offset_w<3>},
};
// clang-format on

constexpr YM2413Interface atomicp_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {30}};

constexpr DACInterface sys16_dac{.num = 1, .mixing_level = {100}};

constexpr UPD7759Interface sys16_upd7759{.num = 1,
                                         .volume = {60},
                                         .region = {REGION_TYPE_CPU2},
                                         .mode = UPD7759_MODE_SLAVE,
                                         .drq_callback = {sys16_7759_drq}};

void machine_start() {
    start_state("system16", board, board.control, board.rom_offset, board.sample_address,
                board.command_7751, board.status_7751, board.tile_bank_latch, board.analog_counter,
                board.analog_phase, board.four_player_words, board.multiplier, board.comparator,
                board.comparator_mask, board.comparator_result);
    board.start_7751_timer = board_timer("system16", "7751_start", sys16_7751_start);
}

}  // namespace

// --- The main CPU's doors ----------------------------------------------------------------------

void write_control_latch(u16& latch, u16 data, u16 mem_mask, int refresh_bit) {
    // A write to the high byte alone changes nothing. The latch keeps the low byte because
    // mjleague_input_r later reads its bit 2 to pick the trackball axis. Only the picture bit
    // differs between the boards: data 0x20 shows the picture on a 16B and blanks it on a 16A.
    if (!accessing_low_byte(mem_mask)) return;
    latch = data & 0xff;
    picture.refresh_enable = bit(data, refresh_bit);
    coin_counter_update(0, bit(data, 0));
    board_led_set(0, bit(data, 2));
    board_led_set(1, bit(data, 3));
}

void sys16_control_w(u32, u16 data, u16 mem_mask) {
    write_control_latch(board.control, data, mem_mask, 5);
}

void sys16a_control_w(u32, u16 data, u16 mem_mask) {
    write_control_latch(board.control, data, mem_mask, 4);
}

u16 sys16_control_r(u32, u16) { return board.control; }

void sys16_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The latch is filled before the interrupt, so the Z80 can't fetch the previous command.
    // LINE_HOLD keeps the request up until the Z80 takes it.
    sound_latch_write(1, data & 0xff);
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

void sys16_7751_soundcmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    sound_latch_write(1, data & 0xff);
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// The road boards' main CPU reads the sub CPU's program, and restarts it by a read.
u16 sys16_sub_rom_r(u32 offset, u16) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU3);
    if (rom.size() < 2) return 0;
    const std::span<const u16> words{reinterpret_cast<const u16*>(rom.data()), rom.size() / 2};
    return wrapped(words, offset);
}

u16 sys16_sub_reset_r(u32, u16) {
    cpu_drive_reset_line(sub_cpu, LINE_PULSE);
    return 0;
}

void sys16_interrupt() {
    // The hook runs before the level 4 interrupt, so the program's handler finds the work RAM as
    // the hook left it.
    if (sys16_vblank_hook) sys16_vblank_hook();
    generate_interrupt(4, LINE_HOLD);
}

// --- The machines -----------------------------------------------------------------------------

void construct_base(MachineDescription& md, AddressMap main_map, Sound sound) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)->memory(main_map).vblank_irq(sys16_interrupt);
    if (sound != Sound::ym2413) {
        CpuSlot* const z80 = mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'096'000);
        if (sound == Sound::upd7759) {
            z80->memory(sound_7759_map).ports(sound_7759_io);
        } else if (sound == Sound::n7751) {
            z80->memory(sound_map).ports(sound_7751_io);
        } else {
            z80->memory(sound_map).ports(sys16_sound_io);
        }
    }
    if (sound == Sound::n7751) {
        mdesc_add_cpu(md, "", CPU_N7751 | CPU_FLAG_AUDIO, 400'000)
            ->memory(n7751_map)
            .ports(n7751_io);
    }
    md.machine_start_fn = machine_start;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 40 * 8, 28 * 8, {0, 319, 0, 223});
    md.gfx_decode_list = sys16_gfxdecodeinfo;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_system16, video_update_system16);

    if (sound == Sound::ym2413) {
        mdesc_add_sound(md, "2413", atomicp_ym2413);
        return;
    }
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "2151", sys16_ym2151);
    if (sound == Sound::n7751) mdesc_add_sound(md, "dac", sys16_dac);
    if (sound == Sound::upd7759) mdesc_add_sound(md, "7759", sys16_upd7759);
}

void apply_patches(std::span<const Patch> patches) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    const std::span<u16> words{reinterpret_cast<u16*>(rom.data()), rom.size() / 2};
    for (const Patch& patch : patches) {
        // Addresses count bytes as the 68000 does, and the even byte is the high half of the word:
        // 0xab at an even address turns 0x1234 into 0xab34, at an odd one into 0x12ab. Patches
        // past the end of the ROM are skipped.
        if (patch.address / 2 >= words.size()) continue;
        u16& word = words[patch.address / 2];
        word = patch.address & 1 ? u16((word & 0xff00) | patch.value)
                                 : u16((word & 0x00ff) | patch.value << 8);
    }
}

void sys16_common_init() {
    // Clears what the last game left, so a game's own init must set its hook and setup after this
    // call.
    setup = {};
    sys16_vblank_hook = nullptr;
}

void invert_tiles(u32 length) {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX1);
    for (u8& byte : tiles.first(std::min<size_t>(length, tiles.size()))) byte ^= 0xff;
}

}  // namespace vesk::system16
