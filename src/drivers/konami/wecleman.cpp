// Konami's racing boards WEC Le Mans 24 (1986) and Hot Chase (1988): two 68000s that share 16 KB.
// The main CPU runs the game, reads the wheel and pedals and builds the sprite list, with a small
// blitter that copies blocks of its memory; the sub CPU, held in reset until the main CPU lets it
// go, computes the road into its own RAM. WEC Le Mans 24 plays a YM2151 and a K007232 from a Z80
// that also multiplies; Hot Chase three K007232s from a 6809. The picture is wecleman_video.cpp.
#include <algorithm>
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/pcm/k007232.h"
#include "core/bus.h"
#include "cpu/m68000/m68000.h"
#include "cpu/m6809/m6809.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/k051316.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/wecleman_video.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// The 16 KB that both 68000s reach.
std::array<u16, 0x2000> shared_ram;

struct {
    std::array<u16, 9> blitter_regs{};
    u8 gear = 0;
    std::array<u8, 2> multiply{};
    std::array<u8, 8> sound_control{};
} board;

void machine_start_wecleman() {
    start_state("wecleman", board, board.blitter_regs, board.gear, board.multiply,
                board.sound_control);
    shared_ram = {};
    state_save_add("wecleman", 0, "shared", shared_ram);
    wecleman_controls = {};
    state_save_add("wecleman", 0, "irqctrl", wecleman_controls.irqctrl);
    state_save_add("wecleman", 0, "selected_ip", wecleman_controls.selected_ip);
}

// The sub CPU waits for the main CPU's word.
void machine_init_wecleman() { cpu_drive_reset_line(sub_cpu, LINE_ASSERT); }

// --- The blitter --------------------------------------------------------------------------------

u32 blitter_address(size_t first) {
    return (u32{board.blitter_regs[first]} << 16 | board.blitter_regs[first + 1]) & ~1u;
}

// Through the main CPU's memory: mode 2 copies a list of lines, 16 bytes apart, each from its own
// offset in the source, and ends them with 0xffff; any other mode copies one block.
void run_blitter() {
    const u32 lines = board.blitter_regs[0] >> 8;
    const u32 mode = board.blitter_regs[0] & 0xff;
    const u32 words = board.blitter_regs[8] >> 8;
    const u32 source = blitter_address(2);
    u32 list = blitter_address(4);
    u32 dest = blitter_address(6);
    const auto copy = [&](u32 from, u32 to) {
        for (u32 i = 0; i < words; ++i) mem_write<u16>(to + 2 * i, mem_read<u16>(from + 2 * i));
    };
    if (mode != 2) {
        copy(source, dest);
        return;
    }
    for (u32 line = 0; line < lines; ++line) {
        const u32 offset = mem_read<u16>(list + 2);
        list += 4;
        copy(source + offset, dest);
        dest += 16;
    }
    mem_write<u16>(dest, 0xffff);
}

u16 wecleman_blitter_r(u32 offset, u16) {
    return board.blitter_regs[offset % board.blitter_regs.size()];
}

// The copies go through the main CPU's memory, so a destination over these registers writes
// them; a start that the blitter writes itself starts no copy of its own.
bool blitting = false;

void wecleman_blitter_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= board.blitter_regs.size();
    combine_data(board.blitter_regs[offset], data, mem_mask);
    if (offset != 8 || !accessing_low_byte(mem_mask) || blitting) return;
    blitting = true;
    run_blitter();
    blitting = false;
}

// --- The main CPU's ports -----------------------------------------------------------------------

// A falling bit 0 interrupts the sub CPU; bit 1 holds it in reset while clear.
void wecleman_irqctrl_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    const u16 before = wecleman_controls.irqctrl;
    if (bit(before, 0) && !bit(data, 0)) cpu_set_irq_line(sub_cpu, 4, LINE_HOLD);
    cpu_drive_reset_line(sub_cpu, bit(data, 1) ? LINE_CLEAR : LINE_ASSERT);
    wecleman_controls.irqctrl = data & 0xff;
}

void wecleman_selected_ip_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) wecleman_controls.selected_ip = u8(data);
}

// The accelerator or the wheel, by bits 5-6.
u16 wecleman_selected_ip_r(u32, u16) {
    switch (bits(wecleman_controls.selected_ip, 5, 2)) {
    case 0: return u16((input_port_read(4) & 1) << 7);
    case 2: return input_port_read(5);
    default: return 0xffff;
    }
}

// The shifter's two positions set the gear, which stays until it is moved again.
template <u8 Low, u8 High>
u16 gearshift_r(u32, u16) {
    const u32 shifter = bits(input_port_read(4), 2, 2);
    if (shifter == 1) board.gear = Low;
    if (shifter == 2) board.gear = High;
    return u16(input_port_read(0) | board.gear);
}

void soundlatch_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    sound_latch_write(1, u8(data));
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

// IRQ 5 five times in the picture, IRQ 4 at the vertical blank.
void wecleman_interrupt() { generate_interrupt(cpu_getiloops() == 0 ? 4 : 5, LINE_HOLD); }

// --- WEC Le Mans 24's sound CPU -----------------------------------------------------------------

void wecleman_multiply_w(u32 offset, u8 data) { board.multiply[offset & 1] = data; }

u8 wecleman_multiply_r(u32) { return u8(board.multiply[0] * board.multiply[1]); }

// Channel B plays from the second bank while bit 0 is clear; the two banks lie end to end.
constexpr u32 wecleman_bank_bytes = 0x20000;

void wecleman_K007232_bank_w(u32, u8 data) {
    K007232_set_bank(0, 0, bit(data, 0) ? 0 : wecleman_bank_bytes);
}

void machine_init_wecleman_sound() {
    machine_init_wecleman();
    wecleman_K007232_bank_w(0, 0);
}

// --- Hot Chase's sound CPU ----------------------------------------------------------------------

// Registers 0-5: two volume nibbles a register, a register a channel; 6 and 7: the sample banks.
void hotchase_sound_control_w(u32 offset, u8 data) {
    offset &= 7;
    board.sound_control[offset] = data;
    const auto& reg = board.sound_control;
    if (offset < 6) {
        const int chip = int(offset / 2), channel = int(offset % 2);
        K007232_set_volume(chip, channel, u8((data >> 4) * 0x11), u8((data & 0x0f) * 0x11));
    } else if (offset == 6) {
        K007232_set_bank(0, bit(reg[6], 1) * 0x20000u, bit(reg[6], 3) * 0x20000u);
        K007232_set_bank(1, bit(reg[6], 2) * 0x20000u, bit(reg[6], 4) * 0x20000u);
    } else {
        K007232_set_bank(2, (data & 7) * 0x20000u, (data & 7) * 0x20000u);
    }
}

template <int Chip>
u8 hotchase_K007232_r(u32 offset) {
    return K007232_read_reg(offset ^ 1, Chip);
}

template <int Chip>
void hotchase_K007232_w(u32 offset, u8 data) {
    K007232_write_reg(offset ^ 1, data, Chip);
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto& shared_ram_r = shared_wide_ram_r<shared_ram, 0x1fff>;
constexpr auto& shared_ram_w = shared_wide_ram_w<shared_ram, 0x1fff>;

// clang-format off
constexpr MapRow<u16> board_rows[] = {
    {0x080000, 0x080011, wecleman_blitter_r,       wecleman_blitter_w},
    {0x130000, 0x130fff, HANDLER_RAM,              {HANDLER_RAM, &wecleman_spriteram}},
    {0x140000, 0x140001, {},                       soundlatch_w},
    {0x140002, 0x140003, {},                       wecleman_selected_ip_w},
    {0x140004, 0x140005, {},                       wecleman_irqctrl_w},
    {0x140012, 0x140013, in_port_1_word_r,         {}},
    {0x140014, 0x140015, in_port_2_word_r,         {}},
    {0x140016, 0x140017, in_port_3_word_r,         {}},
    {0x140020, 0x140021, wecleman_selected_ip_r,   HANDLER_NOP},
};

constexpr auto wecleman_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x040000, 0x043fff, HANDLER_RAM,              HANDLER_RAM},
    {0x060000, 0x060007, HANDLER_RAM,              HANDLER_RAM},
    {0x100000, 0x103fff, HANDLER_RAM,              {wecleman_pageram_w, &wecleman_pageram}},
    {0x108000, 0x108fff, HANDLER_RAM,              {wecleman_txtram_w, &wecleman_txtram}},
    {0x110000, 0x110fff, HANDLER_RAM,              {wecleman_paletteram_w, &paletteram16}},
    {0x124000, 0x127fff, shared_ram_r,             shared_ram_w},
    {0x140006, 0x140007, {},                       HANDLER_NOP},
    {0x140010, 0x140011, gearshift_r<0x00, 0x20>,  {}},
    {0x140030, 0x140031, {},                       HANDLER_RAM},
}), board_rows);

constexpr auto hotchase_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM,              HANDLER_ROM},
    {0x040000, 0x063fff, HANDLER_RAM,              HANDLER_RAM},
    {0x100000, 0x100fff, lsb_r<K051316_ram_0_r>,   lsb_w<K051316_ram_0_w>},
    {0x101000, 0x10101f, {},                       lsb_w<K051316_reg_0_w>},
    {0x102000, 0x102fff, lsb_r<K051316_ram_1_r>,   lsb_w<K051316_ram_1_w>},
    {0x103000, 0x10301f, {},                       lsb_w<K051316_reg_1_w>},
    {0x110000, 0x111fff, HANDLER_RAM,              {wecleman_paletteram_w, &paletteram16}},
    {0x120000, 0x123fff, shared_ram_r,             shared_ram_w},
    {0x140006, 0x140007, HANDLER_NOP,              {}},
    {0x140010, 0x140011, gearshift_r<0x20, 0x00>,  {}},
}), board_rows);

constexpr MapRow<u16> wecleman_sub_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,   HANDLER_ROM},
    {0x060000, 0x060fff, HANDLER_RAM,   {HANDLER_RAM, &wecleman_roadram}},
    {0x070000, 0x073fff, shared_ram_r,  shared_ram_w},
};

constexpr MapRow<u16> hotchase_sub_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,   HANDLER_ROM},
    {0x020000, 0x020fff, HANDLER_RAM,   {HANDLER_RAM, &wecleman_roadram}},
    {0x040000, 0x043fff, shared_ram_r,  shared_ram_w},
    {0x060000, 0x060fff, HANDLER_RAM,   HANDLER_RAM},
};

constexpr MapRow<u8> wecleman_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,          HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,          HANDLER_RAM},
    {0x9000, 0x9000, wecleman_multiply_r,  {}},
    {0x9000, 0x9001, {},                   wecleman_multiply_w},
    {0xa000, 0xa000, sound_latch_r,        {}},
    {0xb000, 0xb00d, K007232_read_0_r,     K007232_write_0_w},
    {0xc000, 0xc000, {},                   YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r,    YM2151_data_0_w},
    {0xf000, 0xf000, {},                   wecleman_K007232_bank_w},
};

constexpr MapRow<u8> hotchase_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,             HANDLER_RAM},
    {0x1000, 0x100d, hotchase_K007232_r<0>,   hotchase_K007232_w<0>},
    {0x2000, 0x200d, hotchase_K007232_r<1>,   hotchase_K007232_w<1>},
    {0x3000, 0x300d, hotchase_K007232_r<2>,   hotchase_K007232_w<2>},
    {0x4000, 0x4007, {},                      hotchase_sound_control_w},
    {0x5000, 0x5000, {},                      HANDLER_NOP},
    {0x6000, 0x6000, sound_latch_r,           {}},
    {0x7000, 0x7000, {},                      HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout wecleman_bg_layout{.width = 8,
                                            .height = 8,
                                            .total = 4096,
                                            .planes = 3,
                                            .plane_offset = {0, 0x40000, 0x80000},
                                            .x_offset = {0, 7, 6, 5, 4, 3, 2, 1},
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 64};

constexpr BitOffsets road_byte = {0, 7, 6, 5, 4, 3, 2, 1};

constexpr GraphicsLayout wecleman_road_layout{.width = 64,
                                              .height = 1,
                                              .total = 2048,
                                              .planes = 3,
                                              .plane_offset = {0x40000, 0x20000, 0},
                                              .x_offset = road_byte.repeated(8, 8),
                                              .y_offset = {0},
                                              .element_increment = 64};

// Each 4-bit pixel twice.
constexpr GraphicsLayout hotchase_road_layout{.width = 64,
                                              .height = 1,
                                              .total = WHOLE_REGION,
                                              .planes = 4,
                                              .plane_offset = {0, 1, 2, 3},
                                              .x_offset = BitOffsets{0, 0}.repeated(32, 4),
                                              .y_offset = {0},
                                              .element_increment = 128};

constexpr GraphicsDecodeEntry wecleman_graphics[] = {
    {REGION_TYPE_GFX2, 0, &wecleman_bg_layout, 0, 256},
    {REGION_TYPE_GFX3, 0, &wecleman_road_layout, 0, 256},
};

constexpr GraphicsDecodeEntry hotchase_graphics[] = {
    {REGION_TYPE_GFX4, 0, &hotchase_road_layout, 1792, 16},
};

// --- The machines -------------------------------------------------------------------------------

constexpr YM2151Interface wecleman_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(80, 0)}};

constexpr K007232Interface wecleman_k007232{
    .num_chips = 1, .bank = {REGION_TYPE_SOUND1}, .volume = {stereo_levels(20, 20)}};

constexpr K007232Interface hotchase_k007232{
    .num_chips = 3,
    .bank = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2, REGION_TYPE_SOUND3},
    .volume = {level_pair(33, 33), stereo_levels(33, 33), stereo_levels(33, 33)}};

void construct_board(MachineDescription& md) {
    md.machine_start_fn = machine_start_wecleman;
    md.machine_reset_fn = machine_init_wecleman;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 224, {0, 319, 0, 223});
    mdesc_set_palette(md, 2048);
}

void construct_wecleman(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(wecleman_map)
        .vblank_irq(wecleman_interrupt, 6);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)->memory(wecleman_sub_map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)->memory(wecleman_sound_map);
    construct_board(md);
    md.machine_reset_fn = machine_init_wecleman_sound;
    md.gfx_decode_list = wecleman_graphics;
    mdesc_set_video(md, video_start_wecleman, video_update_wecleman);
    mdesc_add_sound(md, "ym", wecleman_ym2151);
    mdesc_add_sound(md, "k007232", wecleman_k007232);
}

void construct_hotchase(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(hotchase_map)
        .vblank_irq(gen_irq4_hold);
    mdesc_add_cpu(md, "sub", CPU_M68000, 10'000'000)->memory(hotchase_sub_map);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 3'579'545)
        ->memory(hotchase_sound_map)
        .vblank_irq(gen_irq1_hold, 8);
    construct_board(md);
    md.gfx_decode_list = hotchase_graphics;
    mdesc_set_video(md, video_start_hotchase, video_update_hotchase);
    mdesc_add_sound(md, "k007232", hotchase_k007232);
}

// --- The graphics ROMs' wiring ------------------------------------------------------------------

// Destination byte a takes source byte p(a); `from[i]` is the bit of a that gives bit 23 - i of p.
void reorder(int region, const std::array<u8, 24>& from) {
    const std::span<u8> bytes = region_bytes(region);
    if (bytes.empty()) return;
    const std::vector<u8> source(bytes.begin(), bytes.end());
    for (u32 a = 0; a < bytes.size(); ++a) {
        u32 p = 0;
        for (size_t i = 0; i < from.size(); ++i) p |= u32(bit(a, from[i])) << (23 - i);
        bytes[a] = source[p % source.size()];
    }
}

// Two pixels a byte, the high nibble first, 15 being clear.
void unpack_byte(u8 byte, u8* pixels) {
    pixels[0] = byte >> 4 == 15 ? 0 : byte >> 4;
    pixels[1] = (byte & 15) == 15 ? 0 : byte & 15;
}

void init_wecleman() {
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX1);
    for (u8& byte : sprites) {
        u8 reversed = 0;
        for (int b = 0; b < 7; ++b) reversed |= u8(bit(byte, b) << (6 - b));
        byte = u8((byte & 0x80) | reversed);
    }
    reorder(REGION_TYPE_GFX1,
            {23, 22, 21, 0, 1, 20, 19, 18, 17, 14, 9, 16, 6, 4, 7, 8, 15, 10, 11, 13, 5, 12, 3, 2});
    for (size_t i = sprites.size() / 2; i-- > 0;) unpack_byte(sprites[i], &sprites[2 * i]);
    reorder(REGION_TYPE_GFX2,
            {23, 22, 21, 20, 19, 18, 17, 16, 15, 12, 7, 14, 4, 2, 5, 6, 13, 8, 9, 11, 3, 10, 1, 0});
    reorder(REGION_TYPE_GFX3,
            {23, 22, 21, 20, 19, 18, 17, 16, 15, 14, 7, 12, 4, 2, 5, 6, 13, 8, 9, 11, 3, 10, 1, 0});
}

// Three chunks of 1 MB, each twice as large unpacked: two bytes of its first half, then two of its
// second, in turn.
void init_hotchase() {
    const std::span<u8> sprites = region_bytes(REGION_TYPE_GFX1);
    constexpr size_t chunk = 0x100000;
    for (size_t n = std::min<size_t>(3, sprites.size() / (2 * chunk)); n-- > 0;) {
        const std::vector<u8> packed(sprites.begin() + n * chunk,
                                     sprites.begin() + (n + 1) * chunk);
        u8* out = &sprites[2 * n * chunk];
        for (size_t i = 0; i < chunk / 2; i += 2) {
            for (const size_t from : {i, i + 1, chunk / 2 + i, chunk / 2 + i + 1}) {
                unpack_byte(packed[from], out);
                out += 2;
            }
        }
    }
    const std::span<u8> zoom = region_bytes(REGION_TYPE_GFX3);
    if (zoom.size() >= 0x10000) std::copy_n(zoom.begin() + 0x8000, 0x8000, zoom.begin());
}

// --- Inputs -------------------------------------------------------------------------------------

// Bit 5 of the first port is where the gear reads. Bit 6 is the second button, which the
// controls' port holds too; the accelerator, the first, is read through the selected input alone.
constexpr auto wecleman_system_port = port(
    active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), service_switch(0x04),
    active_low(0x08, IPT_SERVICE1), active_low(0x10, IPT_START1), active_high(0x20, IPT_UNUSED),
    active_low(0x40, IPT_BUTTON2 | ipf_player(1)), active_low(0x80, IPT_UNKNOWN));

constexpr auto konami_coin_tables = port(konami_coinage_known(0x0f, "Coin A", "Free Play"),
                                         konami_coinage_known(0xf0, "Coin B", "Free Play"));

// The accelerator, a button, and the shifter's two positions; then the wheel.
constexpr auto wecleman_controls_ports =
    join(port(buttons(1, {0x01, 0x02, 0x04, 0x08}), active_low(0xf0, IPT_UNKNOWN)),
         port(analog(0xff, IPT_AD_STICK_X | IPF_SELF_CENTER,
                     {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 50, .key_delta = 5})));

constexpr auto wecleman_ports = join(
    wecleman_system_port, port(unknown_switches<0xff>()), konami_coin_tables,
    port(dip(0x01, "Speed Unit", {{0x01, "Km/h", is_default}, {0x00, "mph"}}),
         unknown_settings<0x02>("Unknown B-1"), unknown_settings<0x04>("Unknown B-2"),
         dip(0x18, "Difficulty",
             {{0x18, "Easy"}, {0x10, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
         on_when_low(0x20, "Demo Sounds", is_default), unknown_settings<0x40>("Unknown B-6"),
         unknown_settings<0x80>("Unknown B-7")),
    wecleman_controls_ports);

constexpr auto hotchase_ports =
    join(wecleman_system_port, port(unknown_switches<0xff>()),
         port(unknown_settings<0x01>("Unknown 2-0"), unknown_settings<0x02>("Unknown 2-1"),
              unknown_settings<0x04>("Unknown 2-2"),
              dip(0x18, "Unknown 2-3&4",
                  {{0x18, "0", is_default}, {0x10, "4"}, {0x08, "8"}, {0x00, "c"}}),
              unknown_settings<0x20>("Unknown 2-5"), unknown_settings<0x40>("Unknown 2-6"),
              unknown_settings<0x80>("Unknown 2-7")),
         konami_coin_tables, wecleman_controls_ports);

// --- ROMs ---------------------------------------------------------------------------------------

// The sprites fill the first half of their region, which they are unpacked over; the K007232's
// two banks lie end to end in one region.
constexpr auto wecleman_roms = unnamed(join(
    rom_image(REGION_TYPE_CPU1, "", 0x40000), rom_image(REGION_TYPE_CPU2, "", 0x10000),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0, 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x400000), rom_load("", 0, 0x200000),
    rom_image(REGION_TYPE_GFX2, "", 0x18000), rom_image(REGION_TYPE_GFX3, "", 0xc000),
    rom_region(REGION_TYPE_SOUND1, 2 * wecleman_bank_bytes), rom_load("", 0, wecleman_bank_bytes),
    rom_load("", wecleman_bank_bytes, wecleman_bank_bytes),
    rom_image(REGION_TYPE_USER1, "", 0x4000)));

constexpr auto hotchase_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0x40000), rom_image(REGION_TYPE_CPU2, "", 0x20000),
         rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("", 0x8000, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x600000), rom_load("", 0, 0x300000),
         rom_image(REGION_TYPE_GFX2, "", 0x20000), rom_image(REGION_TYPE_GFX3, "", 0x10000),
         rom_image(REGION_TYPE_GFX4, "", 0x20000), rom_image(REGION_TYPE_SOUND1, "", 0x40000),
         rom_image(REGION_TYPE_SOUND2, "", 0x40000), rom_image(REGION_TYPE_SOUND3, "", 0x100000)));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord games[] = {
    {"wecleman", "", "1986", "WEC Le Mans 24", "Konami", construct_wecleman, wecleman_ports,
     wecleman_roms, ORIENT_ROT0 | GAMEFLAG_WRONG_COLORS, init_wecleman},
    {"hotchase", "", "1988", "Hot Chase", "Konami", construct_hotchase, hotchase_ports,
     hotchase_roms, ORIENT_ROT0, init_hotchase},
};

}  // namespace

extern const GameTable wecleman_games{games};

}  // namespace vesk
