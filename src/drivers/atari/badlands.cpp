// Atari Games' Bad Lands board: a 68000 and a 6502 whose only sound chip is a YM2151, with a
// banked sound ROM; a 64 x 32 playfield with one bank bit, and motion objects in a plain list,
// without a text layer. The steering wheels are dials; the pedals are switches whose counters the
// board steps once a frame.
#include <algorithm>

#include "audio/fm/ym2151.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Joins a 68000 main program and a 6502 sound program that exchange bytes through the atarisvc
// helpers. The vertical blank steps the pedal counters and then interrupts the 68000, while a
// scanline callback raises and lowers the sound processor's interrupt. Playfield and object memory
// are written through the shared Atari handlers; drawing puts the playfield down first, then the
// objects, with a callback deciding where the playfield shows over them. The playfield's lookup
// table is adjusted once at video start, after both layers are set up.
constexpr int main_clock = 7'159'090;
constexpr int sound_clock = 1'789'772;
// The second processor added in badlands_machine. The reset and speed-up calls use this number, so
// the order of the two mdesc_add_cpu calls matters.
constexpr int sound_cpu = 1;
constexpr int sound_window = 8;  // the 4 KB of the sound program at 0x3000, one of four

// One free-running byte per player. Counting down past 0 wraps to 0xff: from 0x80, an open switch
// reaches 0 after 128 frames and 0xff on the next.
struct {
    u8 pedal[2] = {0x80, 0x80};
} board;

// The shared services start first; the board then registers the state they do not know about.
void badlands_start() {
    atarisvc_start();
    start_state("badlands", board, board.pedal);
}

// Passed to atarisvc_interrupt_reset as the callback that recomputes the level. Sound overrides
// video: with both pending the 68000 sees level 2, and level 1 remains once the sound interrupt is
// gone.
void badlands_update_interrupts() {
    int level = 0;
    if (atarisvc_video_int_state()) level = 1;
    if (atarisvc_sound_int_state()) level = 2;
    atarisvc_main_irq_level(level);
}

// A pedal's counter runs down each frame while its switch is open.
void badlands_vblank_int() {
    // Bits 0 and 1 are the two pedal switches, active high, so a pressed pedal holds its counter
    // still.
    const u16 pedals = u16(input_port_read(4));
    for (int player = 0; player < 2; ++player) {
        if (!bit(pedals, player)) --board.pedal[player];
    }
    // Raised after the counters have moved, so a handler that reads the pedals gets this frame's
    // values.
    atarisvc_video_int_raise();
}

// One instance per player, because a map handler gets no player number. The byte is widened, so
// the upper half of the word reads as zero.
template <int Player>
u16 badlands_pedal_r(u32, u16) {
    return board.pedal[Player];
}

// Only bit 8 carries information: it is set while atarisvc_cpu_to_sound_ready() holds and clear
// otherwise. All the other bits read as ones.
u16 badlands_sound_busy_r(u32, u16) { return atarisvc_cpu_to_sound_ready() ? 0xffff : 0xfeff; }

// The bank bit becomes bit 16 of the tile value, the same bit that tile_mask 0x11fff lets through.
// It takes effect on the line after the current one, so lines already shown keep their old bank. A
// write to the upper byte alone changes nothing.
void badlands_pf_bank_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) {
        ataripf_set_bank(0, int(data & 1) << 16, cpu_current_scanline() + 1);
    }
}

// --- The sound section --------------------------------------------------------------------------

// The 6502's interrupt rises every 64 lines outside the vertical blank, and falls 32 lines later.
void badlands_scanline_update(int scanline) {
    if (bit(scanline, 5)) {
        atarisvc_6502_irq_ack_r(0);
    } else if (!bit(input_port_read(0), 6)) {
        // Port 0 bit 6 is the vertical blank, active high. A multiple of 64 that falls inside the
        // blank raises nothing.
        atarisvc_6502_irq_raise();
    }
}

// The mask keeps the address inside the four banks from 0x10000 to 0x13fff. Bank 3, for instance,
// starts at 0x13000.
void select_sound_bank(u32 bank) {
    bank_select(sound_window, REGION_TYPE_CPU2, 0x10000 + (bank & 3) * 0x1000);
}

// Only address bits 1, 2 and 9 are decoded, so the registers repeat through 0x2800-0x2bff: 0x280a
// gives 0x00a & 0x206 = 0x002, the sound command.
u8 audio_io_r(u32 offset) {
    const u32 reg = offset & 0x206;
    switch (reg) {
    case 0x002: return atarisvc_6502_sound_r(0);
    case 0x004: {
        // With no coins the port reads 0xf8, and the final exclusive-or makes it 0xe8. When
        // cpu_to_sound is ready, bit 6 drops and the result is 0xa8.
        u8 status = u8(input_port_read(3));
        // Port 0 bit 7 low flips bits 7 and 4, and the closing 0x10 flips bit 4 once more. An idle
        // 0xf8 thus becomes 0x78 instead of 0xe8: bit 7 clear, bit 4 set.
        if (!bit(input_port_read(0), 7)) status ^= 0x90;
        if (atarisvc_cpu_to_sound_ready()) status ^= 0x40;
        if (atarisvc_sound_to_cpu_ready()) status ^= 0x20;
        return u8(status ^ 0x10);
    }
    // Reading has the same effect as writing this register: both acknowledge the 6502's interrupt.
    // The 0xff carries no information.
    case 0x006: atarisvc_6502_irq_ack_r(0); return 0xff;
    default: error_log_printf("audio_io_r: Unknown read at %04X\n", reg); return 0xff;
    }
}

// Uses the same decoding as audio_io_r, but bit 9 now matters: 0x202 sends a reply to the 68000
// and 0x204 selects the ROM bank. Addresses that decode to 0x200 or 0x206 are ignored without a
// log entry.
void audio_io_w(u32 offset, u8 data) {
    const u32 reg = offset & 0x206;
    switch (reg) {
    case 0x000:
    case 0x002:
    case 0x004: error_log_printf("audio_io_w: Unknown write (%02X) at %04X\n", data, reg); break;
    case 0x006: atarisvc_6502_irq_ack_r(0); break;
    case 0x202: atarisvc_6502_sound_w(0, data); break;
    // The bank number sits in the top two bits, so 0xc0 selects bank 3 and 0x3f selects bank 0.
    case 0x204: select_sound_bank(bits(data, 6, 2)); break;
    default: break;
    }
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc badlands_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 32,
                                                .xmult = 1,
                                                .ymult = 64,
                                                .palette_base = 0,
                                                .max_colors = 0x80,
                                                .tile_mask = 0x11fff,
                                                .color_mask = 0xe000};

// The fields are spread over words 0, 1 and 3 of an entry. Word 3 holds three at once: 0x400a
// gives 128 in the x field, priority 1 and colour 2. Eight colours of sixteen pens account for the
// 0x80 entries from 0x80 on.
constexpr AtariMotionObjectDesc badlands_motion_objects{.gfx_index = 1,
                                                        .banks = 1,
                                                        .linked = 0,
                                                        .split = 1,
                                                        .update_interval = 8,
                                                        .palette_base = 0x80,
                                                        .max_colors = 0x80,
                                                        .link = mo_word(0, 0x001f),
                                                        .code = mo_word(0, 0x0fff),
                                                        .color = mo_word(3, 0x0007),
                                                        .x = mo_word(3, 0xff80),
                                                        .y = mo_word(1, 0xff80),
                                                        .height = mo_word(1, 0x000f),
                                                        .priority = mo_word(3, 0x0008)};

bool badlands_video_start() {
    // The lookup table read below belongs to playfield 0, so its init has to succeed before the
    // table is changed.
    if (!ataripf_init(0, badlands_playfield) || !atarimo_init(0, badlands_motion_objects)) {
        return false;
    }
    // Tile bit 12 and the bank bit choose among three ranges of codes, not four.
    const std::span<u32> lookup = ataripf_get_lookup(0);
    // The index holds tile bits 8 and up, so bit 4 is tile bit 12 and bit 8 is the bank. For i =
    // 0x113, high is 3 + 16 + 16 = 0x23, giving codes 0x2300-0x23ff; without the bank bit it would
    // be 0x13. With tile bit 12 clear the bank has no effect.
    for (u32 i = 0; i < lookup.size(); ++i) {
        u32 high = i & 15;
        if (bit(i, 4)) high += 16;
        if (bit(i, 4) && bit(i, 8)) high += 16;
        // Only bits 8 to 15 are replaced, so whatever else the entry holds survives. The largest
        // high, 0x2f, matches the 0x3000 tiles in the graphics region.
        lookup[i] = (lookup[i] & ~0xff00u) | high << 8;
    }
    return true;
}

// The playfield covers the pens 8 to 15 of objects of priority 0.
int badlands_overrender_cb(AtariPfOverrenderData& data, int stage) {
    // Objects of priority 1 stay entirely in front of the playfield, and nothing is requested
    // after stage 0.
    if (stage != 0 || data.mo_priority == 1) return 0;
    data.draw_mode = DRAW_PENS;
    // A mask with one bit per pen: 0xff marks pens 0 to 7 and leaves 8 to 15 unmarked.
    data.transparent = 0xff;
    data.priority_mask = 1;
    return 2;
}

// The objects must come second: they are drawn over the finished playfield, and the callback then
// brings parts of it back on top.
void badlands_video_update(Bitmap* bitmap, const Rectangle* clip) {
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, badlands_overrender_cb, nullptr);
}

// --- The machine --------------------------------------------------------------------------------

void badlands_machine_reset() {
    // Repeats the struct's initial value, so a reset during play starts the counters from the same
    // point as power-on.
    std::ranges::fill(board.pedal, u8{0x80});
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(badlands_update_interrupts);
    // The interval has to stay at 32 lines, because badlands_scanline_update tells raising from
    // lowering by bit 5 alone.
    atarisvc_scanline_timer_reset(badlands_scanline_update, 32);
    atarisvc_sound_io_reset(sound_cpu);
    // Gives the window at 0x3000 a defined bank before the sound program first writes to 0x2a04.
    select_sound_bank(0);
}

void init_badlands() {
    atarisvc_eeprom_default = {};
    atarisvc_init_6502_speedup(sound_cpu, 0x4155, 0x416d);
}

// clang-format off
constexpr MapRow<u16> badlands_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0xfc0000, 0xfc1fff, badlands_sound_busy_r, atarisvc_sound_reset_w},
    {0xfd0000, 0xfd1fff, atarisvc_eeprom_r,     {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0xfe0000, 0xfe1fff, {},                    watchdog_kick16_w},
    {0xfe2000, 0xfe3fff, {},                    atarisvc_video_int_ack_w},
    {0xfe4000, 0xfe5fff, in_port_0_word_r,      {}},
    {0xfe6000, 0xfe6001, in_port_1_word_r,      {}},
    {0xfe6002, 0xfe6003, in_port_2_word_r,      {}},
    {0xfe6004, 0xfe6005, badlands_pedal_r<0>,   {}},
    {0xfe6006, 0xfe6007, badlands_pedal_r<1>,   {}},
    {0xfe8000, 0xfe9fff, {},                    atarisvc_sound_upper_w},
    {0xfea000, 0xfebfff, atarisvc_sound_upper_r, {}},
    {0xfec000, 0xfedfff, {},                    badlands_pf_bank_w},
    {0xfee000, 0xfeffff, {},                    atarisvc_eeprom_enable_w},
    {0xffc000, 0xffc3ff, HANDLER_RAM,           {atarisvc_expanded_666_paletteram_w, &paletteram16}},
    {0xffe000, 0xffefff, HANDLER_RAM,           {ataripf_0_simple_w, &ataripf_0_base}},
    {0xfff000, 0xfff1ff, HANDLER_RAM,           {atarimo_0_spriteram_expanded_w, &atarimo_0_spriteram}},
    {0xfff200, 0xffffff, HANDLER_RAM,           HANDLER_RAM},
};

// The fixed ROM starts right after the banked window and reaches the top of memory, so the 6502's
// vectors stay in place whichever bank is chosen.
constexpr MapRow<u8> badlands_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2000, {},                YM2151_select_0_w},
    {0x2001, 0x2001, YM2151_status_0_r, YM2151_data_0_w},
    {0x2800, 0x2bff, audio_io_r,        audio_io_w},
    {0x3000, 0x3fff, HANDLER_BANK8,     HANDLER_ROM},
    {0x4000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout badlands_tile_layout{.width = 8,
                                              .height = 8,
                                              .total = WHOLE_REGION,
                                              .planes = 4,
                                              .plane_offset = {0, 1, 2, 3},
                                              .x_offset = steps(0, 8, 4),
                                              .y_offset = steps(0, 8, 32),
                                              .element_increment = 256};

// An object cell is 16 pixels by 8 lines, eight bytes a line and 64 bytes in all, twice the size
// of a playfield tile.
constexpr GraphicsLayout badlands_object_layout{.width = 16,
                                                .height = 8,
                                                .total = WHOLE_REGION,
                                                .planes = 4,
                                                .plane_offset = {0, 1, 2, 3},
                                                .x_offset = steps(0, 16, 4),
                                                .y_offset = steps(0, 8, 64),
                                                .element_increment = 512};

// The order is the gfx_index used by the layer descriptions: 0 for the playfield, 1 for the
// objects. Their colours take entries 0-127 and 128-255.
constexpr GraphicsDecodeEntry badlands_graphics[] = {
    {REGION_TYPE_GFX1, 0, &badlands_tile_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &badlands_object_layout, 128, 8},
};

constexpr YM2151Interface badlands_ym2151{
    .num = 1, .baseclock = 3'579'545, .mixing_level = {level_pair(30, 30)}};

void badlands_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock)
        ->memory(badlands_map)
        .vblank_irq(badlands_vblank_int);
    mdesc_add_cpu(md, "sound", CPU_M6502, sound_clock)->memory(badlands_sound_map);
    md.machine_start_fn = badlands_start;
    md.machine_reset_fn = badlands_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = badlands_graphics;
    // The palette RAM is 512 words for these 256 colours, so each colour takes two words.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, badlands_video_start, badlands_video_update);
    mdesc_add_sound(md, "", badlands_ym2151);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto wheel(int player) {
    // Called once per player to make ports 1 and 2. The position in the join is the number
    // input_port_read takes, which makes the coins port 3 and the pedals port 4; inserting a port
    // would shift those.
    return port(
        analog(0x00ff, IPT_DIAL | ipf_player(player), {.sensitivity = 50, .key_delta = 10}));
}

// clang-format off
// The start buttons are each player's second button too.
constexpr auto badlands_ports = join(
    port(active_low(0x000f, IPT_UNUSED), active_low(0x0010, IPT_START1),
         active_low(0x0010, IPT_BUTTON2 | ipf_player(1)), active_low(0x0020, IPT_START2),
         active_low(0x0020, IPT_BUTTON2 | ipf_player(2)), active_high(0x0040, IPT_VBLANK), service_mode(0x0080),
         active_low(0xff00, IPT_UNUSED)),
    wheel(1),
    wheel(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0x08, IPT_UNUSED),
         active_low(0xf0, IPT_UNUSED)),
    port(buttons(1, {0x01}, Active::high), buttons(2, {0x02}, Active::high),
         active_high(0xfc, IPT_UNUSED)));

// The sound ROM is split on loading: its first 0x4000 bytes become the four banks at 0x10000, and
// the other 0xc000 land at their own addresses from 0x4000. The region's lowest 0x4000 bytes
// receive no ROM, as the 6502 has RAM, registers and the window there.
constexpr auto badlands_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000),
    rom_interleaved(0x00000, 0x10000, {"1008.20f", "1006.27f"}),
    rom_interleaved(0x20000, 0x10000, {"1009.17f", "1007.24f"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("1018.9c", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region_series(REGION_TYPE_GFX1, 0x60000,
                      {"1012.4n", "1013.2n", "1014.4s", "1015.2s", "1016.4u", "1017.2u"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x30000, {"1010.14r", "1011.10r", "1019.14t"},
                      REGIONFLAG_INVERT | REGIONFLAG_DISPOSE));
// clang-format on

constexpr GameRecord games[] = {
    {"badlands", "", "1989", "Bad Lands", "Atari Games", badlands_machine, badlands_ports,
     badlands_roms, ORIENT_ROT0, init_badlands},
};

}  // namespace

// The records stay private to this file; only the table that refers to them is visible outside,
// which extern ensures for a const object.
extern const GameTable badlands_games{games};

}  // namespace vesk
