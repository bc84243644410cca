// Atari Games' Vindicators board: a 68010 with a JSA I sound board and a POKEY, with video like
// the Gauntlet board's, but whose scrolls, bank and scanline interrupts are commands that the
// program writes into the unused right-hand columns of the text RAM, carried out band by band as
// the beam passes. The tanks' two sticks may be played with one stick a player.
#include "drivers/atari/atari_an.h"
#include "drivers/atari/atari_jsa.h"
#include "drivers/atari/atari_mo.h"
#include "drivers/atari/atari_treads.h"
#include "drivers/atari/atarigen.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Joins the 68010's memory map to the shared Atari playfield, motion object, text and sound code.
// Writes to video RAM go to those layers' own handlers, while a timer callback reads command words
// back out of the text RAM as the frame advances and turns them into scroll, bank and interrupt
// changes. The renderer then draws the three layers with the values recorded for each scanline.
// The reset routine has to install the interrupt and scanline callbacks before any of this runs,
// and video start has to prepare the colour table that the shadow callback relies on.
constexpr int main_clock = 7'159'090;

// The part of the video RAM that no layer claims: 0x3000 bytes, or 6,144 words, reached through
// both windows. The map row at 0x3f5000 supplies its base, so the handlers test for null first.
MappedRam<u16> other_ram;

void vindictr_update_interrupts() {
    // The level is worked out afresh from both pending flags on each call. Sound is tested last so
    // that it wins: with both pending the CPU sees 6, and once sound is served the next call drops
    // to 4, not to 0.
    int level = 0;
    if (atarisvc_scanline_int_state()) level = 4;
    if (atarisvc_sound_int_state()) level = 6;
    atarisvc_main_irq_level(level);
}

u16 vindictr_port0_r(u32, u16) {
    // Input port 3 is player 1's single-stick port and port 4 is player 2's. These numbers are
    // positions in vindictr_ports, so a port inserted there shifts them.
    return treads_from_stick(u16(input_port_read(0)), input_port_read(3), 8);
}

u16 vindictr_port1_r(u32, u16) {
    u16 value = treads_from_stick(u16(input_port_read(1)), input_port_read(4), 8);
    // Bits 2 to 7 are declared active low and unused, so they idle at 1 and each XOR pulls one
    // down. A ready flag therefore reads as 0, in bit 2 for sound to CPU and bit 3 for CPU to
    // sound, and bit 4 is inverted on each read whatever the state.
    if (atarisvc_sound_to_cpu_ready()) value ^= 0x0004;
    if (atarisvc_cpu_to_sound_ready()) value ^= 0x0008;
    return u16(value ^ 0x0010);
}

// The commands of a band lie in columns 42-63 of the text row above it.
void vindictr_scanline_update(int scanline) {
    int row = (scanline - 8) >> 3;
    if (row < 0) row = 30;
    // The timer may call before the map has given the text RAM an address, and there are no
    // commands to read then.
    if (!atarian_0_base.base) return;
    // The screen is 336 pixels wide, which is 42 characters, so columns 42 to 63 never show. Their
    // 22 words are carried out from left to right, so a later command of the same kind is applied
    // after an earlier one.
    for (u32 col = 42; col < 64; ++col) {
        const u32 index = u32(row) * 64 + col;
        // The text RAM ends at word 0x7c0, which is 31 rows of 64, because slip RAM takes the
        // addresses after it. Lines from 256 give row 31 and stop here at once.
        if (index >= 0x7c0) break;
        const u16 word = atarian_0_base[index];
        // Bits 9 to 11 pick the command and the low bits carry its value. For example, 0x0605 is
        // command 3 with 0x005, a playfield x scroll of 5.
        switch (bits(word, 9, 3)) {
        // The three bank bits land on bits 16 to 18, the upper part of the playfield's tile_mask
        // 0x70fff. Eight banks of 4,096 tiles make 32,768, the number that GFX1 decodes to.
        case 2: ataripf_set_bank(0, int(word & 7) << 16, scanline); break;
        case 3: ataripf_set_xscroll(0, word & 0x1ff, scanline); break;
        case 4: atarimo_set_xscroll(0, word & 0x1ff, scanline); break;
        // The request stays pending until the program writes to 0x360000, and reaches the CPU as
        // level 4 through vindictr_update_interrupts.
        case 6: atarisvc_scanline_int_raise(); break;
        case 7: {
            const int base = scanline > 239 ? scanline - 240 : scanline;
            const int yscroll = (word - base) & 0x1ff;
            ataripf_set_yscroll(0, yscroll, scanline);
            atarimo_set_yscroll(0, yscroll, scanline);
            break;
        }
        default: break;
        }
    }
}

// The 8 passed to the timer matches the height of a text row, and vindictr_scanline_update depends
// on it: a different step would skip command rows or run them twice.
void vindictr_machine_reset() {
    atarisvc_eeprom_reset();
    atarisvc_interrupt_reset(vindictr_update_interrupts);
    atarisvc_scanline_timer_reset(vindictr_scanline_update, 8);
    atarijsa_reset();
}

void init_vindictr() {
    atarisvc_eeprom_default = {};
    // Port 5 holds the coin switches, and port 1 with mask 0x0002 is the service switch, both as
    // laid out in vindictr_ports. Change these arguments together with the ports.
    atarijsa_init(1, 5, 1, 0x0002);
    atarisvc_init_6502_speedup(1, 0x4150, 0x4168);
}

// --- Video --------------------------------------------------------------------------------------

constexpr AtariPlayfieldDesc vindictr_playfield{.gfx_index = 0,
                                                .cols = 64,
                                                .rows = 64,
                                                .xmult = 64,
                                                .ymult = 1,
                                                .palette_base = 0x200,
                                                .max_colors = 0x100,
                                                .reserved = 1,
                                                .tile_mask = 0x70fff,
                                                .color_mask = 0x7000,
                                                .hflip_mask = 0x8000};

// An entry is four words and links are ten bits, so 1,024 entries fill the 0x2000 bytes of sprite
// RAM exactly. The slip RAM's 64 words, one for 8 lines, cover the 512 lines that a nine-bit y can
// reach.
constexpr AtariMotionObjectDesc vindictr_motion_objects{.gfx_index = 0,
                                                        .banks = 1,
                                                        .linked = 1,
                                                        .slip_height = 8,
                                                        .update_interval = 1,
                                                        .palette_base = 0x100,
                                                        .max_colors = 0x100,
                                                        .link = mo_word(3, 0x03ff),
                                                        .code = mo_word(0, 0x7fff),
                                                        .color = mo_word(1, 0x000f),
                                                        .x = mo_word(1, 0xff80),
                                                        .y = mo_word(2, 0xff80),
                                                        .width = mo_word(2, 0x0038),
                                                        .height = mo_word(2, 0x0007),
                                                        .hflip = mo_word(2, 0x0040)};

// The ten tile bits reach 1,024 characters, which is all that GFX2 holds at 16 bytes each. The
// layer keeps to the first 0x100 palette entries, below the objects' range.
constexpr AtariAlphaDesc vindictr_alpha{.gfx_index = 1,
                                        .cols = 64,
                                        .rows = 32,
                                        .palette_base = 0,
                                        .max_colors = 0x100,
                                        .color_spread_mask = 0x000f,
                                        .tile_mask = 0x03ff,
                                        .color_mask = 0x7c00,
                                        .opaque_mask = 0x8000};

bool vindictr_video_start() {
    // The lookup changed below is built by ataripf_init, so the loop must follow it. If one layer
    // fails, the start is refused as a whole.
    if (!ataripf_init(0, vindictr_playfield) || !atarimo_init(0, vindictr_motion_objects) ||
        !atarian_init(0, vindictr_alpha)) {
        return false;
    }
    // The playfield's colours come in pairs, the odd one its shadow.
    for (u32& entry : ataripf_get_lookup(0)) {
        // Doubling the colour in bits 16 to 23 leaves bit 0 free for the shadow: tile colour 3
        // becomes 6, and 7 is its shadow. Eight tile colours thus take 16 sets of 16 pens, the
        // 0x100 entries of max_colors. The other bits of the entry are kept.
        entry = (entry & ~0x00ff0000u) | ((bits(entry, 16, 8) * 2) & 0xff) << 16;
    }
    return true;
}

// Draws shadows by repainting playfield tiles where an object has pen 1. Stage 0 sets up the
// redraw for an object, and one without pen 1 leaves with 0. The mask has only bit 1 clear, which
// singles out that pen. Stage 1 is asked about a tile and flips its colour to the odd partner, 6
// to 7; this works only because vindictr_video_start made the colours even.
int vindictr_overrender_cb(AtariPfOverrenderData& data, int stage) {
    if (stage == 0) {
        if (!bit(data.mo_pens_used, 1)) return 0;
        data.draw_mode = DRAW_OPAQUE;
        data.transparent = 0;
        data.priority_mask = ~0x02;
        return data.mo_color == 0 ? 2 : 1;
    }
    if (stage != 1) return 0;
    data.pf_color ^= 1;
    return 1;
}

void vindictr_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // The order matters: the object pass repaints playfield tiles through its callback, so the
    // playfield must be there already, and the text goes on last to cover both.
    ataripf_render(0, bitmap, clip);
    atarimo_render(0, bitmap, clip, vindictr_overrender_cb, nullptr);
    atarian_render(0, bitmap, clip);
}

// --- The machine: the video RAM answers at two places -------------------------------------------

template <MappedRam<u16>& Ram>
u16 video_ram_r(u32 offset, u16) {
    // Until its RAM has a base, a window reads as all ones. The template gives each RAM its own
    // handler, used in both windows: 0x3f0000 and 0xff8000 reach the same first word.
    return Ram.base ? Ram[offset] : 0xffff;
}

void vindictr_other_w(u32 offset, u16 data, u16 mem_mask) {
    // Only the bytes that mem_mask selects change, so a byte write keeps the other half of the
    // word.
    if (other_ram.base) combine_data(other_ram[offset], data, mem_mask);
}

// clang-format off
constexpr MapRow<u16> vindictr_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,                       HANDLER_ROM},
    {0x0e0000, 0x0e0fff, atarisvc_eeprom_r,                 {atarisvc_eeprom_w, &atarisvc_eeprom}},
    {0x1f0000, 0x1fffff, {},                                atarisvc_eeprom_enable_w},
    {0x260000, 0x26000f, vindictr_port0_r,                  {}},
    {0x260010, 0x26001f, vindictr_port1_r,                  {}},
    {0x260020, 0x26002f, in_port_2_word_r,                  {}},
    {0x260030, 0x260031, atarisvc_sound_r,                  {}},
    {0x2e0000, 0x2e0001, {},                                watchdog_kick16_w},
    {0x360000, 0x360001, {},                                atarisvc_scanline_int_ack_w},
    {0x360010, 0x360011, {},                                HANDLER_NOP},
    {0x360020, 0x360021, {},                                atarisvc_sound_reset_w},
    {0x360030, 0x360031, {},                                atarisvc_sound_w},
    {0x3e0000, 0x3e0fff, HANDLER_RAM,                       {paletteram16_IIIIRRRRGGGGBBBB_w, &paletteram16}},
    {0x3f0000, 0x3f1fff, video_ram_r<ataripf_0_base>,       {ataripf_0_simple_w, &ataripf_0_base}},
    {0x3f2000, 0x3f3fff, video_ram_r<atarimo_0_spriteram>,  {atarimo_0_spriteram_w, &atarimo_0_spriteram}},
    {0x3f4000, 0x3f4f7f, video_ram_r<atarian_0_base>,       {atarian_0_vram_w, &atarian_0_base}},
    {0x3f4f80, 0x3f4fff, video_ram_r<atarimo_0_slipram>,    {atarimo_0_slipram_w, &atarimo_0_slipram}},
    {0x3f5000, 0x3f7fff, video_ram_r<other_ram>,            {vindictr_other_w, &other_ram}},
    {0xff8000, 0xff9fff, video_ram_r<ataripf_0_base>,       ataripf_0_simple_w},
    {0xffa000, 0xffbfff, video_ram_r<atarimo_0_spriteram>,  atarimo_0_spriteram_w},
    {0xffc000, 0xffcf7f, video_ram_r<atarian_0_base>,       atarian_0_vram_w},
    {0xffcf80, 0xffcfff, video_ram_r<atarimo_0_slipram>,    atarimo_0_slipram_w},
    {0xffd000, 0xffffff, video_ram_r<other_ram>,            vindictr_other_w},
};
// clang-format on

constexpr GraphicsLayout vindictr_tile_layout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {0, REGION_FRACTION(1, 4), REGION_FRACTION(1, 2), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8),
    .y_offset = steps(0, 8, 8),
    .element_increment = 64};

// Each row is two bytes, with four pixels in each: the high nibble holds one plane and the low
// nibble the other. Hence the second plane lies 4 bits on, and x jumps from 3 to 8.
constexpr GraphicsLayout vindictr_alpha_layout{.width = 8,
                                               .height = 8,
                                               .total = WHOLE_REGION,
                                               .planes = 2,
                                               .plane_offset = {0, 4},
                                               .x_offset = {0, 1, 2, 3, 8, 9, 10, 11},
                                               .y_offset = steps(0, 8, 16),
                                               .element_increment = 128};

// The 32 sets of 16 pens from entry 256 serve objects (0x100-0x1ff) and playfield (0x200-0x2ff)
// alike, as both draw from GFX1. The text's 64 sets of 4 fill the entries below.
constexpr GraphicsDecodeEntry vindictr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &vindictr_tile_layout, 256, 32},
    {REGION_TYPE_GFX2, 0, &vindictr_alpha_layout, 0, 64},
};

void vindictr_machine(MachineDescription& md) {
    // No vblank interrupt is attached: the program polls vblank in bit 0 of port 1 and gets its
    // timed interrupts from command 6. The main CPU is added first, since the sound setup refers
    // to CPU 1.
    mdesc_add_cpu(md, "main", CPU_M68010, main_clock)->memory(vindictr_map);
    jsa_i_pokey_config(md);
    md.machine_start_fn = atarisvc_start;
    md.machine_reset_fn = vindictr_machine_reset;
    md.nvram_fn = atarisvc_nvram_handler;
    mdesc_set_timing(md, 60, 2500);
    // Palette words hold a four-bit intensity that scales four-bit guns, which gives finer steps
    // than five bits a gun can show.
    md.video_flags |= VIDEO_NEEDS_6BITS_PER_GUN;
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = vindictr_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, vindictr_video_start, vindictr_video_update);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto tank_controls(int player) {
    // These masks fill the high byte exactly, 0x0100 to 0x8000, so each port that uses them
    // declares only its low byte.
    return join(buttons(player, {0x0100, 0x0400, 0x0200, 0x0800}),
                left_joystick(player, {.up = 0x1000, .down = 0x4000}),
                right_joystick(player, {.up = 0x2000, .down = 0x8000}));
}

// clang-format off
constexpr auto vindictr_ports = join(
    port(active_low(0x00ff, IPT_UNUSED), tank_controls(1)),
    port(active_low(0x0001, IPT_VBLANK), service_mode(0x0002), active_low(0x00fc, IPT_UNUSED),
         tank_controls(2)),
    port(active_low(0x00ff, IPT_UNUSED), active_low(0x0100, IPT_START1),
         active_low(0x0200, IPT_START2), active_low(0xfc00, IPT_UNUSED)),
    treads_stick_port(1),
    treads_stick_port(2),
    port(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         active_high(0x04, IPT_COIN3), active_low(0xf8, IPT_UNUSED)));

// The sound ROM is split: its first 0x4000 bytes go above the 6502's 64K, at 0x10000, and the rest
// fills 0x4000 to 0xffff. In GFX1 each plane takes a quarter, 0x40000 bytes, and the half-size
// chips are loaded twice to fill theirs.
constexpr auto vindictr_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x60000),
    rom_interleaved(0x00000, 0x10000, {"vin.d1", "vin.d3"}),
    rom_interleaved(0x20000, 0x10000, {"romalot.j1", "romalot.j3"}),
    rom_interleaved(0x40000, 0x10000, {"romalot.k1", "romalot.k3"}),
    rom_region(REGION_TYPE_CPU2, 0x14000),
    rom_load("vin.snd", 0x10000, 0x4000),
    rom_continue(0x04000, 0xc000),
    rom_region(REGION_TYPE_GFX1, 0x100000, REGIONFLAG_INVERT | REGIONFLAG_DISPOSE),
    rom_load("vin.p13", 0x00000, 0x20000),
    rom_load("vin.p14", 0x20000, 0x10000), rom_reload(0x30000, 0x10000),
    rom_load("vin.p8",  0x40000, 0x20000),
    rom_load("vin.p6",  0x60000, 0x10000), rom_reload(0x70000, 0x10000),
    rom_load("vin.r13", 0x80000, 0x20000),
    rom_load("vin.r14", 0xa0000, 0x10000), rom_reload(0xb0000, 0x10000),
    rom_load("vin.r8",  0xc0000, 0x20000),
    rom_load("vin.r6",  0xe0000, 0x10000), rom_reload(0xf0000, 0x10000),
    rom_image(REGION_TYPE_GFX2, "vin.n17", 0x4000, REGIONFLAG_DISPOSE));
// clang-format on

constexpr auto vindicta_roms = unnamed(vindictr_roms);

// Kept as a named record because the table below both lists it and derives the clone from it. The
// clone replaces just the ROM list.
constexpr GameRecord vindictr{"vindictr",     "",
                              "1988",         "Vindicators (4/26/88)",
                              "Atari Games",  vindictr_machine,
                              vindictr_ports, vindictr_roms,
                              ORIENT_ROT0,    init_vindictr};

constexpr GameRecord games[] = {
    vindictr,
    clone_of(vindictr, "vindicta", "Vindicators (4/20/88)", {.rom_list = vindicta_roms}),
};

}  // namespace

// A const at namespace scope has internal linkage by default; extern lets other files link to the
// table.
extern const GameTable vindictr_games{games};

}  // namespace vesk
