// The Neo-Geo system board, which every cartridge plugs into: a 68000 that boots from the board's
// BIOS and banks the cartridge's program by the megabyte, a Z80 with a YM2610 that banks its own
// program through the high byte of its port addresses, the video chip, a calendar, 8 KB of
// battery-backed SRAM and a slot for a 2 KB memory card.
#include "drivers/snk/neogeo.h"

#include "audio/fm/ym2610.h"
#include "audio/mixing_level.h"
#include "core/files.h"
#include "core/memory_card.h"

namespace vesk {
namespace {

constexpr u32 MEGABYTE = 0x100000;
constexpr u32 SRAM_SAVED = 0x2000;

MappedRam<u16> neogeo_ram;
MappedRam<u16> neogeo_sram;

struct {
    bool sram_locked = false;
    bool sound_pending = false;
    u8 sound_reply = 0;
    bool controller_select = false;
    bool alt_bios = false;
    FixBankMode fix_bank_mode = FixBankMode::none;
    u32 z80_bank[4] = {0xf000, 0xe000, 0xc000, 0x8000};  // of windows 8 down to 5
} board;

void neogeo_ym2610_irq(int state) { cpu_set_irq_line(1, 0, state ? LINE_ASSERT : LINE_CLEAR); }

// Written at init with the region that the set has for its Delta-T samples.
YM2610Interface neogeo_ym2610_interface{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {mixer_level(15, MIXER_PAN_BOTH, 2)},
    .irq_handler = {neogeo_ym2610_irq},
    .delta_t_region = {REGION_TYPE_SOUND1},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// --- The 68000's registers ----------------------------------------------------------------------

u16 port_high(int port) { return u16(input_port_read(port) << 8); }

u16 neogeo_controller1_16_r(u32, u16) {
    const int stick = board.alt_bios && board.controller_select ? 7 : 0;
    return u16(port_high(stick) + (input_port_read(3) & 0xff));
}

u16 neogeo_controller2_16_r(u32, u16) { return port_high(1); }

// With a card in the slot, its three status bits read 0.
u16 neogeo_controller3_16_r(u32, u16) {
    const u16 value = port_high(2);
    return neogeo_memcard_inserted ? u16(value & 0x8f00) : value;
}

u16 neogeo_test_switch_16_r(u32, u16) { return input_port_read(6); }

u16 neogeo_coin_sound_16_r(u32, u16) {
    const u16 coins = u16(input_port_read(4) ^ neogeo_calendar_bits());
    if (Machine->audio_sample_rate == 0) return coins | 0x0100;
    const u16 value = coins | u16(board.sound_reply << 8);
    return board.sound_pending ? u16(value & 0x7fff) : value;
}

void neogeo_select_controller_16_w(u32, u16 data, u16) { board.controller_select = bit(data, 0); }

constexpr SoundCommand neogeo_sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};

// Only a byte written to the even address reaches the latch. The 68000 then waits a while, so
// that the Z80 can take the command.
void neogeo_sound_command_16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) return;
    command_w<neogeo_sound_command>(offset, high_byte(data));
    board.sound_pending = true;
    cpu_spin_for_time(0.00005);
}

void neogeo_bankswitch_16_w(u32, u16 data, u16) {
    const u32 length = region_length(REGION_TYPE_CPU1);
    if (length <= MEGABYTE) {
        error_log_printf("warning: bankswitch to %02x but no banks available\n", data);
        return;
    }
    u32 offset = ((data & 7) + 1) * MEGABYTE;
    if (offset >= length) {
        error_log_printf("PC %06x: warning: bankswitch to empty bank %02x\n",
                         activecpu_get_pc_byte(), data & 7);
        offset = MEGABYTE;
    }
    bank_select(4, REGION_TYPE_CPU1, offset);
}

void neogeo_sram_16_w(u32 offset, u16 data, u16 mem_mask) {
    if (board.sram_locked) {
        error_log_printf("PC %06x: warning: write %02x to SRAM %04x while it was protected\n",
                         activecpu_get_pc_byte(), data, offset * 2);
        return;
    }
    combine_data(neogeo_sram[offset], data, mem_mask);
}

void neogeo_sram_lock_16_w(u32, u16, u16) { board.sram_locked = true; }
void neogeo_sram_unlock_16_w(u32, u16, u16) { board.sram_locked = false; }

// The card sits on the low byte lane: card byte i is at 0x800001 + 2i.
u16 neogeo_memcard_16_r(u32 offset, u16) {
    if (!neogeo_memcard_inserted) return 0xffff;
    return 0xff00 | wrapped(neogeo_memcard_data, offset);
}

void neogeo_memcard_16_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask) || !neogeo_memcard_inserted) return;
    wrapped(neogeo_memcard_data, offset) = low_byte(data);
}

// --- The Z80's ports: the low byte of the address decodes, the high byte picks a bank ----------

struct Z80Window {
    int bank;
    u32 size;
    u8 mask;
};

constexpr Z80Window z80_windows[] = {
    {8, 0x800, 0x7f}, {7, 0x1000, 0x3f}, {6, 0x2000, 0x1f}, {5, 0x4000, 0x0f}};

u8 select_z80_bank(const Z80Window& window, u32 port) {
    const u32 offset = (high_byte(u16(port)) & window.mask) * window.size;
    board.z80_bank[8 - window.bank] = offset;
    bank_select(window.bank, REGION_TYPE_CPU2, offset);
    return 0;
}

u8 neogeo_z80_port_r(u32 port) {
    switch (port & 0xff) {
    case 0x00: board.sound_pending = false; return sound_latch_r(0);
    case 0x04: return YM2610_status_a_0_r(0);
    case 0x05: return YM2610_data_0_r(0);
    case 0x06: return YM2610_status_b_0_r(0);
    case 0x08:
    case 0x09:
    case 0x0a:
    case 0x0b: return select_z80_bank(z80_windows[(port & 0xff) - 0x08], port);
    default:
        error_log_printf("CPU #1 PC %04x: read unmapped port %02x\n", activecpu_get_pc_byte(),
                         port & 0xff);
        return 0;
    }
}

void neogeo_z80_port_w(u32 port, u8 data) {
    switch (port & 0xff) {
    case 0x04: YM2610_select_a_0_w(0, data); return;
    case 0x05: YM2610_data_a_0_w(0, data); return;
    case 0x06: YM2610_select_b_0_w(0, data); return;
    case 0x07: YM2610_data_b_0_w(0, data); return;
    case 0x08:
    case 0x18: return;
    case 0x0c: board.sound_reply = data; return;
    default:
        error_log_printf("CPU #1 PC %04x: write %02x to unmapped port %02x\n",
                         activecpu_get_pc_byte(), data, port & 0xff);
    }
}

// --- The maps -----------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> neogeo_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,                HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,                {HANDLER_RAM, &neogeo_ram}},
    {0x2ffff0, 0x2fffff, {},                         neogeo_bankswitch_16_w},
    {0x200000, 0x2fffff, HANDLER_BANK4,              HANDLER_ROM},
    {0x300000, 0x300001, neogeo_controller1_16_r,    watchdog_kick16_w},
    {0x300080, 0x300081, neogeo_test_switch_16_r,    {}},
    {0x320000, 0x320001, neogeo_coin_sound_16_r,     neogeo_sound_command_16_w},
    {0x340000, 0x340001, neogeo_controller2_16_r,    {}},
    {0x380000, 0x380001, neogeo_controller3_16_r,    neogeo_select_controller_16_w},
    {0x380030, 0x380031, {},                         HANDLER_NOP},
    {0x380040, 0x380041, {},                         HANDLER_NOP},
    {0x380050, 0x380051, {},                         neogeo_calendar_16_w},
    {0x380060, 0x380063, {},                         HANDLER_NOP},
    {0x3800e0, 0x3800e3, {},                         HANDLER_NOP},
    {0x3a0000, 0x3a0003, {},                         HANDLER_NOP},
    {0x3a000a, 0x3a000b, {},                         neogeo_board_fix_16_w},
    {0x3a000c, 0x3a000d, {},                         neogeo_sram_lock_16_w},
    {0x3a000e, 0x3a000f, {},                         neogeo_palette_bank1_16_w},
    {0x3a0010, 0x3a0013, {},                         HANDLER_NOP},
    {0x3a001a, 0x3a001b, {},                         neogeo_game_fix_16_w},
    {0x3a001c, 0x3a001d, {},                         neogeo_sram_unlock_16_w},
    {0x3a001e, 0x3a001f, {},                         neogeo_palette_bank0_16_w},
    {0x3c0000, 0x3c0001, neogeo_vram_data_16_r,      neogeo_vram_address_16_w},
    {0x3c0002, 0x3c0003, neogeo_vram_data_16_r,      neogeo_vram_data_16_w},
    {0x3c0004, 0x3c0005, neogeo_vram_modulo_16_r,    neogeo_vram_modulo_16_w},
    {0x3c0006, 0x3c0007, neo_control_16_r,           neo_control_16_w},
    {0x3c0008, 0x3c000b, {},                         neo_irq2pos_16_w},
    {0x3c000a, 0x3c000b, neogeo_vram_data_16_r,      {}},
    {0x3c000c, 0x3c000d, {},                         neogeo_irq_ack_16_w},
    {0x400000, 0x401fff, neogeo_paletteram_16_r,     neogeo_paletteram_16_w},
    {0x6a0000, 0x6a1fff, HANDLER_RAM,                HANDLER_RAM},
    {0x800000, 0x800fff, neogeo_memcard_16_r,        neogeo_memcard_16_w},
    {0xc00000, 0xc1ffff, HANDLER_BANK3,              HANDLER_ROM},
    {0xd00000, 0xd0ffff, HANDLER_RAM,                {neogeo_sram_16_w, &neogeo_sram}},
};

constexpr MapRow<u8> neogeo_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK5, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_BANK6, HANDLER_ROM},
    {0xe000, 0xefff, HANDLER_BANK7, HANDLER_ROM},
    {0xf000, 0xf7ff, HANDLER_BANK8, HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> neogeo_sound_ports[] = {
    {0x0000, 0xffff, neogeo_z80_port_r, neogeo_z80_port_w},
};
// clang-format on

// --- The BIOS -----------------------------------------------------------------------------------

// Words as the 68000 reads them, at byte offsets into the BIOS.
struct Patch {
    u32 offset;
    u16 word;
};

constexpr u16 NOP = 0x4e71;
constexpr u16 JMP = 0x4ef9;
constexpr u32 BOOT_TARGET = 0x11b1a;  // the low word of the patched boot jump's target
constexpr u16 BOOT_NORMAL = 0x1b6a;
constexpr u16 BOOT_CARD_MANAGER = 0x500a;

// The checks that the board's hardware would fail on a copy are stepped over.
constexpr Patch standard_bios_patches[] = {
    {0x11b00, NOP},         {0x11b02, NOP}, {0x11b16, JMP}, {0x11b18, 0x00c1},
    {0x11b1a, BOOT_NORMAL}, {0x11c14, NOP}, {0x11c16, NOP}, {0x11c1c, NOP},
    {0x11c1e, NOP},         {0x11c62, NOP}, {0x11c64, NOP},
};

constexpr Patch alternate_bios_patches[] = {
    {0x10c2a, NOP},    {0x10c2c, NOP}, {0x10c40, JMP}, {0x10c42, 0x00c1},
    {0x10c44, 0x0c94}, {0x10d3e, NOP}, {0x10d40, NOP}, {0x10d46, NOP},
    {0x10d48, NOP},    {0x10d8c, NOP}, {0x10d8e, NOP},
};

std::span<u16> bios_words() {
    const std::span<u8> bytes = region_bytes(REGION_TYPE_USER1);
    return {reinterpret_cast<u16*>(bytes.data()), bytes.size() / 2};
}

void bios_write(u32 offset, u16 word) {
    const std::span<u16> words = bios_words();
    if (offset / 2 < words.size()) words[offset / 2] = word;
}

void patch_bios() {
    const std::span<u16> words = bios_words();
    board.alt_bios = !(0x11b00 / 2 < words.size() && words[0x11b00 / 2] == 0x4eba);
    for (const Patch& patch : board.alt_bios ? alternate_bios_patches : standard_bios_patches) {
        bios_write(patch.offset, patch.word);
    }
}

// --- Start, reset and the SRAM's file ------------------------------------------------------------

void neogeo_machine_start() {
    start_state("neogeo", board, board.sram_locked, board.sound_pending, board.sound_reply,
                board.controller_select, board.z80_bank);
    neogeo_timing_start();
}

// The card manager's entry in the other BIOS layout is not known, so that BIOS boots as it is.
void neogeo_machine_init() {
    std::ranges::fill(neogeo_ram.span(), 0);
    bios_write(0x400, u16((input_port_read(5) & 3) | 0x8000));
    const bool manager = std::exchange(neogeo_memcard_manager_request, false);
    if (!board.alt_bios) bios_write(BOOT_TARGET, manager ? BOOT_CARD_MANAGER : BOOT_NORMAL);
}

// The memory card is a file of its own: the slot is empty at power-on, and a card that the menu
// put in it is written back at the end, whether or not the SRAM's file is.
void neogeo_nvram_handler(OsdFile* file, bool write) {
    const std::span<u8> sram{reinterpret_cast<u8*>(neogeo_sram.base), neogeo_sram.size};
    if (sram.empty()) return;
    if (write) {
        if (file) osd_fwrite_swap(*file, sram.first(SRAM_SAVED));
        return;
    }
    std::ranges::fill(sram, 0);
    if (file) osd_fread_swap(*file, sram.first(SRAM_SAVED));
}

// --- The graphics -------------------------------------------------------------------------------

// A fix tile's pixels come in pairs from four groups of eight bytes, one byte a row.
constexpr GraphicsLayout fix_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 1),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {132, 128, 196, 192, 4, 0, 68, 64},
    .y_offset = steps(0, 8, 8),
    .element_increment = 256,
};

// Converted at init to 16 pixels a line in 8 bytes, which the video reads as they stand.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 1),
    .planes = 4,
    .plane_offset = {GFX_RAW_LAYOUT},
    .x_offset = {0},
    .y_offset = {64},
    .element_increment = 1024,
};

constexpr GraphicsDecodeEntry neogeo_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fix_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &fix_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 256},
};

// The chips hold each line as two halves of four bit planes; the video wants a nibble a pixel.
void convert_sprites() {
    const std::span<u8> region = region_bytes(REGION_TYPE_GFX3);
    for (size_t start = 0; start + 128 <= region.size(); start += 128) {
        u8* const tile = &region[start];
        std::array<u8, 128> copy;
        std::copy_n(tile, copy.size(), copy.begin());
        for (int y = 0; y < 16; ++y) {
            const u8* const right = &copy[64 + 4 * y];
            const u8* const left = &copy[4 * y];
            u64 line = 0;
            for (int x = 0; x < 8; ++x) {
                const auto pen = [x](const u8* planes) {
                    return u64(bit(planes[3], x) << 3 | bit(planes[1], x) << 2 |
                               bit(planes[2], x) << 1 | bit(planes[0], x));
                };
                line |= pen(right) << (4 * x) | pen(left) << (4 * (x + 8));
            }
            for (int byte = 0; byte < 8; ++byte) tile[8 * y + byte] = u8(line >> (8 * byte));
        }
    }
}

void neogeo_common_init();

// --- The machines -------------------------------------------------------------------------------

void neogeo_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(neogeo_map)
        .vblank_irq(neogeo_vblank_interrupt, 262);
    mdesc_add_cpu(md, "audio", CPU_Z80 | CPU_FLAG_AUDIO | CPU_FLAG_16BIT_PORTS, 6'000'000)
        ->memory(neogeo_sound_map)
        .ports(neogeo_sound_ports);

    mdesc_set_timing(md, 60, 0);
    md.machine_start_fn = neogeo_machine_start;
    md.machine_reset_fn = neogeo_machine_init;
    md.nvram_fn = neogeo_nvram_handler;
    md.machine_stop_fn = neogeo_memcard_save;
    mdesc_set_screen(md, 320, 256, {8, 311, 16, 239});
    md.gfx_decode_list = neogeo_graphics;
    mdesc_set_palette(md, 4096);
    mdesc_set_video(md, neogeo_video_start, neogeo_video_update);

    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "", neogeo_ym2610_interface);
}

// These draw the screen in bands, so that what the program changes between lines shows.
void neogeo_raster_machine(MachineDescription& md) {
    neogeo_machine(md);
    mdesc_find_cpu(md, "main")->vblank_irq(neogeo_raster_interrupt_normal, 262);
    md.video_flags = VIDEO_RGB_DIRECT;
}

void neogeo_raster_busy_machine(MachineDescription& md) {
    neogeo_raster_machine(md);
    mdesc_find_cpu(md, "main")->vblank_irq(neogeo_raster_interrupt_busy, 262);
}

void zedblade_machine(MachineDescription& md) {
    neogeo_raster_machine(md);
    mdesc_find_cpu(md, "main")->vblank_irq(neogeo_raster_interrupt_zedblade, 262);
}

// A cartridge that shows more than 4096 fix tiles says in the video RAM which it means.
template <FixBankMode Mode>
void init_fix_banks() {
    board.fix_bank_mode = Mode;
    neogeo_common_init();
}

// With sound off the program would wait at this place for the Z80's answer.
u16 neogeo_popbounc_sound_wait_16_r(u32, u16) {
    return activecpu_get_pc_byte() == 0x6b10 ? 0 : neogeo_ram[0x4fbc / 2];
}

void init_popbounc() {
    neogeo_common_init();
    if (Machine->audio_sample_rate == 0) {
        install_mem_read16_handler(0, 0x104fbc, 0x104fbd, neogeo_popbounc_sound_wait_16_r);
    }
}

// The reset's stack pointer, which the program's first word gives wrongly.
void init_fatfury3() {
    neogeo_common_init();
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    if (program.size() >= 2) *reinterpret_cast<u16*>(program.data()) = 0x0010;
}

void neogeo_common_init() {
    convert_sprites();

    const int delta_t = region_length(REGION_TYPE_SOUND2) ? REGION_TYPE_SOUND2 : REGION_TYPE_SOUND1;
    error_log_printf("using memory region %d for Delta T samples\n", delta_t);
    neogeo_ym2610_interface.delta_t_region[0] = delta_t;

    bank_select(3, REGION_TYPE_USER1, 0);
    const bool banked = region_length(REGION_TYPE_CPU1) > MEGABYTE;
    bank_select(4, REGION_TYPE_CPU1, banked ? MEGABYTE : 0);
    for (const Z80Window& window : z80_windows) {
        bank_select(window.bank, REGION_TYPE_CPU2, board.z80_bank[8 - window.bank]);
    }
    neogeo_memcard_clear();
    patch_bios();
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto neogeo_player(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40, 0x80}));
}

// Bits 4 to 6 of the third port tell of the memory card.
constexpr auto neogeo_starts = port(
    active_low(0x01, IPT_START1),
    with_key(active_low(0x02, IPT_BUTTON5 | ipf_player(1), "SELECT 1"), KEY_6),
    active_low(0x04, IPT_START2),
    with_key(active_low(0x08, IPT_BUTTON5 | ipf_player(2), "SELECT 2"), KEY_7),
    active_low(0x30, IPT_UNKNOWN), active_low(0x40, IPT_UNKNOWN), active_low(0x80, IPT_UNKNOWN));

constexpr auto neogeo_switches =
    port(on_when_low(0x01, "Test Switch"), unknown_settings<0x02>("Coin Chutes?"),
         on_when_low(0x04, "Autofire (in some games)"), unknown_settings<0x38>("COMM Setting"),
         on_when_low(0x40, "Free Play"), on_when_low(0x80, "Freeze"));

// Bits 6 and 7 are the calendar's.
constexpr auto neogeo_coins =
    join(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1));

constexpr auto neogeo_territory =
    port(dip(0x03, "Territory", {{0x00, "Japan"}, {0x01, "USA"}, {0x02, "Europe", is_default}}));

constexpr auto neogeo_test_port(Active bit6) {
    return port(active_high(0x3f, IPT_UNKNOWN), input_bit(bit6, 0x40, IPT_UNKNOWN),
                with_key(active_low(0x80, IPT_SERVICE_SWITCH, "Test Switch"), KEY_F2));
}

constexpr auto neogeo_input_ports =
    join(neogeo_player(1), neogeo_player(2), neogeo_starts, neogeo_switches,
         port(neogeo_coins, active_low(0x20, IPT_UNKNOWN)), neogeo_territory,
         neogeo_test_port(Active::low));

// Both axes of the trackball share the high byte of the first port; the BIOS picks one.
constexpr auto irrmaze_axis(u32 type) {
    return port(
        analog(0xff, type | IPF_REVERSE, {.rest = 0x7f, .sensitivity = 10, .key_delta = 20}));
}

constexpr auto irrmaze_input_ports =
    join(irrmaze_axis(IPT_TRACK_X),
         port(active_low(0x0f, IPT_UNKNOWN), buttons(1, {0x10, 0x20}), buttons(2, {0x40, 0x80})),
         neogeo_starts, neogeo_switches, port(neogeo_coins), neogeo_territory,
         neogeo_test_port(Active::high), irrmaze_axis(IPT_TRACK_Y));

// --- The ROMs -----------------------------------------------------------------------------------

enum class Bios { standard, irrmaze, none };

// What a cartridge holds. Its files' own names are not known, so each says what goes in it.
struct CartridgeLayout {
    u32 program = MEGABYTE;
    u32 sound_space = 0x40000;  // the board's sound program, and the cartridge's over it
    u32 sound_program = 0x10000;
    u32 fix = 0x20000;
    bool fix_from_file = true;  // where it is not, the region is blank
    u32 sprites = MEGABYTE;     // a pair of chips, on even and odd bytes
    u32 adpcm_a = 0x80000;
    u32 delta_t = 0;               // without it the Delta-T unit reads the ADPCM-A samples
    u32 second_sound_program = 0;  // a copy that nothing reads
    Bios bios = Bios::standard;
};

struct BiosFiles {
    const char* program;
    const char* sound;
    const char* shrink;
    const char* fix;
};

constexpr BiosFiles bios_files(Bios bios) {
    if (bios == Bios::irrmaze) return {"236-bios.bin", "ng-sm1.bin", "ng-lo.bin", "ng-sfix.rom"};
    return {"neo-geo.rom", "ng-sm1.rom", "ng-lo.rom", "ng-sfix.rom"};
}

constexpr RomRows<24> cartridge_rom_list(const CartridgeLayout& cart) {
    const BiosFiles bios = bios_files(cart.bios);
    const bool game = cart.bios != Bios::none;
    const auto region = [&](RomRows<24>& rows, int type, u32 length, u32 flags = 0) {
        rows.append(rom_region(type, length, flags));
    };
    RomRows<24> rows;
    if (game) {
        region(rows, REGION_TYPE_CPU1, cart.program);
        rows.append(rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, cart.program, swapped_bytes));
    }
    region(rows, REGION_TYPE_CPU2, cart.sound_space);
    rows.append(rom_load(bios.sound, 0, 0x20000));
    if (game) rows.append(rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, cart.sound_program));
    region(rows, REGION_TYPE_GFX1, cart.fix, REGIONFLAG_DISPOSE);
    if (game && cart.fix_from_file) {
        rows.append(rom_load(unknown_file_name(REGION_TYPE_GFX1), 0, cart.fix));
    }
    region(rows, REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE);
    rows.append(rom_load(bios.fix, 0, 0x20000));
    if (game) {
        region(rows, REGION_TYPE_GFX3, cart.sprites);
        rows.append(rom_interleaved(
            0, cart.sprites / 2,
            {unknown_file_name(REGION_TYPE_GFX3, 1), unknown_file_name(REGION_TYPE_GFX3, 2)}));
    }
    region(rows, REGION_TYPE_GFX4, 0x10000);
    rows.append(rom_load(bios.shrink, 0, 0x10000));
    if (game) {
        region(rows, REGION_TYPE_SOUND1, cart.adpcm_a, REGIONFLAG_SOUND_ONLY);
        rows.append(rom_load(unknown_file_name(REGION_TYPE_SOUND1), 0, cart.adpcm_a));
    }
    if (game && cart.delta_t) {
        region(rows, REGION_TYPE_SOUND2, cart.delta_t, REGIONFLAG_SOUND_ONLY);
        rows.append(rom_load(unknown_file_name(REGION_TYPE_SOUND2), 0, cart.delta_t));
    }
    region(rows, REGION_TYPE_USER1, 0x20000, REGIONFLAG_16BIT | REGIONFLAG_BIG_ENDIAN);
    rows.append(rom_load(bios.program, 0, 0x20000, swapped_bytes));
    if (cart.second_sound_program) {
        region(rows, REGION_TYPE_USER4, cart.second_sound_program);
        rows.append(rom_load(unknown_file_name(REGION_TYPE_USER4), 0, cart.second_sound_program));
    }
    return rows;
}

template <CartridgeLayout Layout>
constexpr auto roms_of = cartridge_rom_list(Layout);

constexpr CartridgeLayout cartridge{};
constexpr CartridgeLayout blank_fix{.fix_from_file = false};
constexpr CartridgeLayout wide_blank_fix{.fix = 0x80000, .fix_from_file = false};
constexpr CartridgeLayout kof2000_cartridge{
    .fix = 0x80000, .fix_from_file = false, .second_sound_program = 0x40000};

// --- The games ----------------------------------------------------------------------------------

// How a cartridge uses the board.
struct Setup {
    MachineConstructor machine = neogeo_machine;
    void (*init)() = neogeo_common_init;
    RomList roms = roms_of<cartridge>;
    std::span<const InputPortDef> ports = neogeo_input_ports;
};

constexpr auto& by_row = init_fix_banks<FixBankMode::by_row>;

constexpr Setup raster{.machine = neogeo_raster_machine};
constexpr Setup row_banks{.init = by_row, .roms = roms_of<blank_fix>};
constexpr Setup raster_row_banks{
    .machine = neogeo_raster_machine, .init = by_row, .roms = roms_of<blank_fix>};
constexpr Setup raster_wide_row_banks{
    .machine = neogeo_raster_machine, .init = by_row, .roms = roms_of<wide_blank_fix>};
constexpr Setup cell_banks{.init = init_fix_banks<FixBankMode::by_cell>,
                           .roms = roms_of<kof2000_cartridge>};
constexpr Setup busy{.machine = neogeo_raster_busy_machine};
constexpr Setup zedblade{.machine = zedblade_machine};
constexpr Setup fatfury3{.machine = neogeo_raster_machine, .init = init_fatfury3};
constexpr Setup popbounc{.init = init_popbounc};
constexpr Setup irrmaze{.roms = roms_of<CartridgeLayout{.bios = Bios::irrmaze}>,
                        .ports = irrmaze_input_ports};

// What a record tells of a game beyond its short name.
struct About {
    const char* year = "????";
    const char* description = nullptr;  // the short name where it is not known
    const char* manufacturer = "unknown";
};

constexpr GameRecord game(const char* name, const Setup& setup = {}, const About& about = {}) {
    return {name,
            "neogeo",
            about.year,
            about.description ? about.description : name,
            about.manufacturer,
            setup.machine,
            setup.ports,
            setup.roms,
            ORIENT_ROT0,
            setup.init};
}

// The parents of clones, which share what their parents have unless they say otherwise.
// clang-format off
constexpr GameRecord ridhero = game("ridhero", raster);
constexpr GameRecord sengoku = game("sengoku", raster);
constexpr GameRecord burningf = game("burningf");
constexpr GameRecord bb2020 = game("2020bb");
constexpr GameRecord kof99 = game("kof99", raster_row_banks);
constexpr GameRecord garou = game("garou", raster_wide_row_banks);
constexpr GameRecord mslug3 = game("mslug3", raster_wide_row_banks);
constexpr GameRecord kof2000 = game("kof2000", cell_banks);
constexpr GameRecord maglord = game("maglord");
constexpr GameRecord shocktro = game("shocktro");
constexpr GameRecord puzzledp = game("puzzledp");
constexpr GameRecord breakers = game("breakers");

constexpr GameRecord games[] = {
    {"neogeo", "", "1990", "Neo-Geo", "SNK", neogeo_machine, neogeo_input_ports,
     roms_of<CartridgeLayout{.bios = Bios::none}>, GAMEFLAG_NOT_A_GAME, neogeo_common_init},
    game("nam1975"), game("bstars"), game("tpgolf", raster), game("mahretsu"), ridhero,
    clone_of(ridhero, "ridheroh", "ridheroh"), game("alpham2"), game("cyberlip"), game("superspy"),
    game("mutnat"), game("kotm"), sengoku, clone_of(sengoku, "sengokh", "sengokh"), burningf,
    clone_of(burningf, "burningh", "burningh"), game("lbowling"), game("gpilots"), game("joyjoy"),
    game("quizdais"), game("lresort"), game("eightman", raster), game("legendos"), bb2020,
    clone_of(bb2020, "2020bbh", "2020bbh"), game("socbrawl"), game("fatfury1"), game("roboarmy"),
    game("fbfrenzy"), game("kotm2"), game("sengoku2", raster), game("bstars2"), game("quizdai2"),
    game("3countb"), game("aof", raster), game("samsho"), game("tophuntr", raster),
    game("fatfury2"), game("ssideki"), game("kof94"), game("aof2"), game("fatfursp"),
    game("savagere"), game("ssideki2", raster), game("samsho2"),
    game("fatfury3", fatfury3, {"1995", "Fatal Fury 3 - Road to the Final Victory / "
                                        "Garou Densetsu 3 - haruka-naru tatakai", "SNK"}),
    game("ssideki3", raster), game("kof95"), game("samsho3", raster), game("rbff1"), game("aof3"),
    game("kof96"), game("ssideki4", raster), game("kizuna"), game("samsho4"), game("rbffspec"),
    game("kof97"), game("lastblad"),
    game("irrmaze", irrmaze,
         {"1997", "The Irritating Maze / Ultra Denryu Iraira Bou", "SNK / Saurus"}),
    game("rbff2"), game("mslug2", raster), game("kof98"), game("lastbld2", raster),
    game("neocup98", raster), game("mslugx"), kof99, clone_of(kof99, "kof99e", "kof99e"),
    clone_of(kof99, "kof99n", "kof99n"),
    clone_of(kof99, "kof99p", "The King of Fighters '99 - Millennium Battle (prototype)",
             {.year = "1999", .manufacturer = "SNK", .rom_list = roms_of<cartridge>,
              .init_fn = neogeo_common_init}),
    garou,
    clone_of(garou, "garouo", "Garou - Mark of the Wolves (set 2))",
             {.year = "1999", .manufacturer = "SNK"}),
    clone_of(garou, "garoup", "garoup",
             {.rom_list = roms_of<cartridge>, .init_fn = neogeo_common_init}),
    mslug3, clone_of(mslug3, "mslug3n", "mslug3n"), kof2000,
    clone_of(kof2000, "kof2000n", "The King of Fighters 2000 (not encrypted)",
             {.year = "2000", .manufacturer = "SNK"}),
    game("zupapa", row_banks), game("sengoku3", row_banks), maglord,
    clone_of(maglord, "maglordh", "maglordh"), game("ncombat"), game("bjourney"), game("crsword"),
    game("trally", raster), game("ncommand"), game("wh1", raster), game("wh2", raster),
    game("wh2j", raster), game("aodk", raster), game("whp"),
    game("mosyougi", busy, {"1995", "Syougi No Tatsujin - Master of Syougi", "ADK / SNK"}),
    game("overtop"), game("ninjamas"), game("twinspri"), game("janshin"), game("pulstar", raster),
    game("spinmast", raster), game("wjammers"), game("karnovr", raster), game("strhoop", raster),
    game("magdrop2"), game("magdrop3"), game("nitd", row_banks), game("gururin"), game("miexchng"),
    game("panicbom"), game("kabukikl"), game("neobombe"), game("minasan"), game("bakatono"),
    game("turfmast", raster), game("mslug"),
    game("zedblade", zedblade, {"1994", "Zed Blade / Operation Ragnarok", "NMK"}),
    game("s1945p", row_banks), game("viewpoin", raster), game("quizkof"), game("stakwin"),
    game("ragnagrd"), game("pgoal"), game("stakwin2"), shocktro,
    clone_of(shocktro, "shocktrj", "shocktrj"), game("shocktr2"), game("galaxyfg", raster),
    game("wakuwak7"), game("pbobblen"), game("pbobbl2n"), game("marukodq"),
    game("doubledr", raster), game("gowcaizr"), game("sdodgeb", raster), game("tws96"),
    game("blazstar"), game("preisle2", row_banks), game("fightfev"), game("pspikes2", raster),
    game("sonicwi2"), game("sonicwi3"),
    game("popbounc", popbounc, {"1997", "Pop 'n Bounce / Gapporin", "Video System Co."}),
    game("androdun"), puzzledp, game("neomrdo"), game("goalx3"), game("neodrift", raster), breakers,
    clone_of(puzzledp, "puzzldpr", "puzzldpr"), clone_of(breakers, "breakrev", "breakrev"),
    game("flipshot"), game("ctomaday"), game("ganryu", row_banks),
};
// clang-format on

}  // namespace

FixBankMode neogeo_fix_bank_mode() { return board.fix_bank_mode; }

extern const GameTable neogeo_games{games};

}  // namespace vesk
