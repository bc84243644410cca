// Technos's Xain'd Sleena: three 6809s. The main and sub CPUs share 8 KB of RAM and interrupt
// each other through write strobes, each with a banked program; the sound CPU has two YM2203. The
// video has two 16x16 scrolling layers, an 8x8 text layer and sprites of one or two tiles.
#include "audio/fm/ym2203.h"
#include "audio/sound_latch.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_video.h"
#include "drivers/technos/technos_inputs.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// These three must follow the order of the mdesc_add_cpu calls in construct_xain, because the
// interrupt strobes address processors by number.
constexpr int main_cpu = 0;
constexpr int sub_cpu = 1;
constexpr int sound_cpu = 2;

// Mapped once, in the main CPU's table. The sub CPU's table names the same two handlers, and that
// is how both reach the same bytes.
MappedRam<u8> shared_ram;
MappedRam<u8> text_ram;  // codes, then attributes from 0x400
// Both backgrounds are split the same way, 0x400 codes and then 0x400 attributes.
MappedRam<u8> bg0_ram;
MappedRam<u8> bg1_ram;
// Its 384 bytes make 96 entries of four.
MappedRam<u8> sprite_ram;

// The order matches the registers' addresses from 0x3a00, two bytes to each name.
enum Scroll { bg1_x, bg1_y, bg0_x, bg0_y };

struct {
    std::array<u16, 4> scroll{};  // indexed by Scroll
    // The last level reported by each YM2203, kept because one line has to stand for both.
    std::array<bool, 2> ym_irq{};
} board;

Tilemap* bg0 = nullptr;
Tilemap* bg1 = nullptr;
Tilemap* text = nullptr;

// --- The CPUs' registers ------------------------------------------------------------------------

u8 xain_shared_r(u32 offset) { return shared_ram[offset]; }

// The two CPUs hand work over through these two bytes: the writer gives the other its turn.
void xain_shared_w(u32 offset, u8 data) {
    // A reference, so that the test below compares with the old value before the last line
    // replaces it.
    u8& byte = shared_ram[offset];
    // Only a changed byte yields; writing the same value again keeps the processor running. The
    // store still follows in the same call, so the new byte is in place when the other CPU looks.
    if ((offset == 0x3d || offset == 0x3e) && byte != data) cpu_yield_until_timeslice();
    byte = data;
}

// The strobes differ only in these three constants. Address and data are ignored: the write itself
// is the signal, whatever its value.
template <int Cpu, int Line, LineState State>
void irq_line_w(u32, u8) {
    cpu_set_irq_line(Cpu, Line, State);
}

// The sub CPU calls this, and the main CPU answers through xain_main_irq_clear_w. The line stays
// asserted until that write, so a request is kept even if the receiver is busy.
constexpr auto& xain_main_irq_assert_w = irq_line_w<main_cpu, 0, LINE_ASSERT>;
constexpr auto& xain_main_irq_clear_w = irq_line_w<main_cpu, 0, LINE_CLEAR>;
// There is no matching assert strobe, as FIRQ is raised by xain_interrupt and only dropped by the
// program.
constexpr auto& xain_main_firq_clear_w = irq_line_w<main_cpu, M6809_FIRQ_LINE, LINE_CLEAR>;
// The same handshake in the other direction: the main CPU asserts at 0x3a0c, and the sub CPU
// clears at its own 0x2800.
constexpr auto& xain_sub_irq_assert_w = irq_line_w<sub_cpu, 0, LINE_ASSERT>;
constexpr auto& xain_sub_irq_clear_w = irq_line_w<sub_cpu, 0, LINE_CLEAR>;

// Four calls a frame: the third pulses NMI, the others raise FIRQ, which the program clears.
void xain_interrupt() {
    if (cpu_getiloops() == 2) {
        // NMI is a pulse and needs no answer. FIRQ is a level, so if the program has not cleared
        // it before the next call, the two requests merge into one.
        cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(main_cpu, M6809_FIRQ_LINE, LINE_ASSERT);
    }
}

void xain_main_bankswitch_w(u32, u8 data) {
    // The two pages lie at 0x4000 and 0x10000 in the region, where program() loads them, because
    // the fixed program takes up 0x8000 to 0xffff between them.
    bank_select(1, REGION_TYPE_CPU1, bit(data, 3) ? 0x10000 : 0x4000);
}

void xain_sub_bankswitch_w(u32, u8 data) {
    // The same two offsets as for the main CPU, but in its own region and window, and chosen by
    // bit 0 instead of bit 3.
    bank_select(2, REGION_TYPE_CPU2, bit(data, 0) ? 0x10000 : 0x4000);
}

void xain_flip_w(u32, u8 data) { screen_flip_set(bit(data, 0)); }

// Commands arrive on IRQ and the music chips use FIRQ, so the sound program can tell them apart by
// vector.
constexpr SoundCommand xain_command{.cpu = sound_cpu, .line = 0, .state = LINE_HOLD};

// The two chips' interrupt outputs are wired together onto FIRQ.
template <int Chip>
void xain_ym2203_irq(int state) {
    // The chip's own level is stored before the two are combined. If chip 0 lets go while chip 1
    // still asks, the line has to stay asserted; passing state straight through would lose chip
    // 1's request.
    board.ym_irq[Chip] = state != 0;
    cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, line_state(board.ym_irq[0] || board.ym_irq[1]));
}

// Offset 0 is the low byte, 1 the high.
template <Scroll S>
void xain_scroll_w(u32 offset, u8 data) {
    u16& scroll = board.scroll[S];
    // The half not written is kept: from 0x0120, writing 0x34 at offset 0 gives 0x0134, then 0x02
    // at offset 1 gives 0x0234. The mixed value between the two writes is not shown unless a frame
    // is drawn just then.
    scroll = offset & 1 ? make_word(data, u8(scroll)) : u16((scroll & 0xff00) | data);
}

// --- Video --------------------------------------------------------------------------------------

template <MappedRam<u8>& Ram, int Set>
void background_tile(u32 index) {
    // Tile numbers stay below 0x400, so setting that bit finds the attribute of the same tile.
    // Code 0x12 with attribute 0xa3 gives tile 0x312 in colour 2, flipped.
    const u8 attribute = Ram[index | 0x400];
    tile_info_set(Set, Ram[index] | u32(attribute & 7) << 8, (attribute & 0x70) >> 4,
                  tile_flips(bit(attribute, 7), false));
}

void text_tile(u32 index) {
    // Text has two code bits in place of three, and colour sits in the top three bits: code 0x30
    // with attribute 0x62 gives tile 0x230 in colour 3.
    const u8 attribute = text_ram[index | 0x400];
    tile_info_set(0, text_ram[index] | u32(attribute & 3) << 8, attribute >> 5);
}

// Taking the tilemap pointer by reference lets one function serve all three layers before any of
// them has been created.
template <MappedRam<u8>& Ram, Tilemap*& Layer>
void layer_ram_w(u32 offset, u8 data) {
    u8& byte = Ram[offset];
    if (byte == data) return;
    byte = data;
    // The mask folds the attribute half onto the codes: offsets 0x005 and 0x405 both mark tile 5.
    tilemap_dirty_tile(Layer, offset & 0x3ff);
}

bool xain_video_start() {
    start_state("xain", board, board.scroll, board.ym_irq);
    // bg0 is the bottom layer and opaque, so it covers the old frame. bg1 and text lie over it and
    // need a clear pen, set further down.
    bg0 = tilemap_new(background_tile<bg0_ram, 2>, technos_quadrant_scan, TILEMAP_TYPE_OPAQUE, 16,
                      16, 32, 32);
    bg1 = tilemap_new(background_tile<bg1_ram, 1>, technos_quadrant_scan, TILEMAP_TYPE_PEN, 16, 16,
                      32, 32);
    text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // A missing layer stops the start here, before the clear pens are set on a null pointer.
    if (!bg0 || !bg1 || !text) return false;
    tilemap_set_clear_pen(bg1, 0);
    tilemap_set_clear_pen(text, 0);
    return true;
}

// Entries of 4 bytes: y, attribute, code, x.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[3];
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        const u8 attributes = sprite[1];
        // Three attribute bits extend the code to 11 bits, the next three are the colour, bit 6
        // flips x and bit 7 makes a pair. No bit flips y, so only a flipped screen turns a sprite
        // over.
        const u32 code = sprite[2] | u32(attributes & 7) << 8;
        const u32 color = (attributes >> 3) & 7;
        bool flip_x = bit(attributes, 6);
        int x = 239 - sprite[3];
        // Keeps x between -6 and 249: a stored 250 gives -11, which becomes 245, while 245 gives
        // -6 and stays. y is treated likewise, from a base of 240.
        if (x < -6) x += 256;
        int y = 240 - sprite[0];
        if (y < -6) y += 256;
        // Flipped, each sprite lands at the mirror of its upright place across the 256-pixel line,
        // and a pair's one-pixel step to the left becomes one to the right.
        if (flipped) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
        }
        // Applied after the mirroring, so its sign has to turn: a pair at 100 is drawn at 99
        // upright and at 141 flipped, and 240 - 99 is 141.
        if (bit(attributes, 7)) x += flipped ? 1 : -1;
        // The line is 256 pixels round: a sprite across one side edge shows its rest at the other.
        const auto draw = [&](u32 tile, int ty) {
            drawgfx(bitmap, gfx, tile, color, flip_x, flipped, x, ty, clip, DRAW_PEN, 0);
            // Past 240 a 16-pixel tile runs over the right edge: at x = 245 the second copy goes
            // to -11 and shows the missing columns on the left. Only x is treated this way; a tile
            // across the top or bottom is simply cut by the clip.
            if (x < 0 || x > 240) {
                drawgfx(bitmap, gfx, tile, color, flip_x, flipped, x < 0 ? x + 256 : x - 256, ty,
                        clip, DRAW_PEN, 0);
            }
        };
        // y is the lower tile's place, and code, the upper one, goes 16 lines above it. On a
        // flipped screen above becomes below, while code + 1 stays at y in both cases.
        if (bit(attributes, 7)) {
            draw(code, flipped ? y + 16 : y - 16);
            draw(code + 1, y);
        } else {
            draw(code, y);
        }
    });
}

void xain_video_update(Bitmap* bitmap, const Rectangle* clip) {
    // Scroll bytes may have changed many times since the last frame; only their values at this
    // moment are used. The draws below then run from back to front.
    tilemap_set_row_xscroll(bg0, 0, board.scroll[bg0_x]);
    tilemap_set_col_yscroll(bg0, 0, board.scroll[bg0_y]);
    tilemap_set_row_xscroll(bg1, 0, board.scroll[bg1_x]);
    tilemap_set_col_yscroll(bg1, 0, board.scroll[bg1_y]);
    tilemap_render(bitmap, clip, bg0, 0, 0);
    tilemap_render(bitmap, clip, bg1, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// The board's device at 0x3a04 and 0x3a0e is not known: it answers 0 and takes what is written.
// clang-format off
constexpr MapRow<u8> xain_main_map[] = {
    {0x0000, 0x1fff, xain_shared_r, {xain_shared_w, &shared_ram}},
    {0x2000, 0x27ff, HANDLER_RAM,   {layer_ram_w<text_ram, text>, &text_ram}},
    {0x2800, 0x2fff, HANDLER_RAM,   {layer_ram_w<bg1_ram, bg1>, &bg1_ram}},
    {0x3000, 0x37ff, HANDLER_RAM,   {layer_ram_w<bg0_ram, bg0>, &bg0_ram}},
    {0x3800, 0x397f, {},            {HANDLER_RAM, &sprite_ram}},
    {0x3a00, 0x3a00, in_port_0_r,   {}},
    {0x3a01, 0x3a01, in_port_1_r,   {}},
    {0x3a02, 0x3a02, in_port_2_r,   {}},
    {0x3a03, 0x3a03, in_port_3_r,   {}},
    {0x3a04, 0x3a04, HANDLER_NOP,   {}},
    {0x3a05, 0x3a05, in_port_4_r,   {}},
    {0x3a00, 0x3a01, {},            xain_scroll_w<bg1_x>},
    {0x3a02, 0x3a03, {},            xain_scroll_w<bg1_y>},
    {0x3a04, 0x3a05, {},            xain_scroll_w<bg0_x>},
    {0x3a06, 0x3a07, {},            xain_scroll_w<bg0_y>},
    {0x3a08, 0x3a08, {},            command_w<xain_command>},
    {0x3a09, 0x3a09, {},            HANDLER_NOP},
    {0x3a0a, 0x3a0a, {},            xain_main_firq_clear_w},
    {0x3a0b, 0x3a0b, {},            xain_main_irq_clear_w},
    {0x3a0c, 0x3a0c, {},            xain_sub_irq_assert_w},
    {0x3a0d, 0x3a0d, {},            xain_flip_w},
    {0x3a0e, 0x3a0e, {},            HANDLER_NOP},
    {0x3a0f, 0x3a0f, {},            xain_main_bankswitch_w},
    {0x3c00, 0x3dff, {},            {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x3e00, 0x3fff, {},            {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The sub CPU sees shared RAM and its strobes but no video RAM, scrolls or inputs, so whatever it
// works out for the picture has to pass through the main CPU.
constexpr MapRow<u8> xain_sub_map[] = {
    {0x0000, 0x1fff, xain_shared_r, xain_shared_w},
    {0x2000, 0x2000, {},            xain_main_irq_assert_w},
    {0x2800, 0x2800, {},            xain_sub_irq_clear_w},
    {0x3000, 0x3000, {},            xain_sub_bankswitch_w},
    {0x4000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The command is read at 0x1000, and each YM2203 has a pair of addresses: select and status at the
// even one, data at the odd one.
constexpr MapRow<u8> xain_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0x1000, sound_latch_r,     {}},
    {0x2800, 0x2800, YM2203_status_0_r, YM2203_select_0_w},
    {0x2801, 0x2801, YM2203_data_0_r,   YM2203_data_0_w},
    {0x3000, 0x3000, YM2203_status_1_r, YM2203_select_1_w},
    {0x3001, 0x3001, YM2203_data_1_r,   YM2203_data_1_w},
    {0x4000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry xain_graphics[] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 8},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 256, 8},
    {REGION_TYPE_GFX3, 0, &technos_tile_layout, 384, 8},
    {REGION_TYPE_GFX4, 0, &technos_tile_layout, 128, 8},
};

// The handlers' order is the chips' order, and each has its number built in so that it updates its
// own entry in ym_irq.
constexpr YM2203Interface xain_ym2203{
    .num = 2,
    .baseclock = 3'000'000,
    .mixing_level = {level_pair(50, 40), level_pair(50, 40)},
    .irq_handler = {xain_ym2203_irq<0>, xain_ym2203_irq<1>},
};

// The order of the CPUs fixes the numbers used by the strobes, and the four calls a frame are what
// xain_interrupt's test counts on.
void construct_xain(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)
        ->memory(xain_main_map)
        .vblank_irq(xain_interrupt, 4);
    mdesc_add_cpu(md, "sub", CPU_M6809, 2'000'000)->memory(xain_sub_map);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(xain_sound_map);
    mdesc_set_timing(md, 60, 2500);
    // Fine slicing keeps the main and sub CPUs close in step over shared RAM. At 60 frames a
    // second and 2 MHz, a slice is about 333 clocks, which also bounds how far one can run before
    // the other sees its writes.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = xain_graphics;
    // The 512 entries are 128 for each of the four graphics sets, whose bases are 0, 128, 256 and
    // 384.
    mdesc_set_palette(md, 512, 0);
    mdesc_set_video(md, xain_video_start, xain_video_update);
    mdesc_add_sound(md, "ym", xain_ym2203);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto xain_ports = join(
    technos_controls,
    port(unknown_settings<0x03>("Coin B", 0x03), unknown_settings<0x0c>("Coin A", 0x0c),
         on_when_low(0x10, "Demo Sounds", is_default),
         unknown_settings<0x20>("Allow Continue", 0x20), cabinet(0x40, 0x40),
         on_when_low(0x80, "Flip Screen")),
    port(unknown_settings<0x03>("Difficulty", 0x03), unknown_settings<0x0c>("Game Time", 0x0c),
         unknown_settings<0x30>("Bonus Life", 0x30), unknown_settings<0xc0>("Lives", 0xc0)),
    port(active_low(0x03, IPT_UNUSED), active_low(0x04, IPT_COIN3),
         active_high(0x08, IPT_UNKNOWN), active_low(0x10, IPT_UNKNOWN),
         active_high(0x20, IPT_VBLANK), active_low(0xc0, IPT_UNUSED)));
// clang-format on

// A fixed program at 0x8000, and two 16 KB pages for the window at 0x4000.
constexpr auto program(int region, const char* fixed, const char* pages) {
    // The page ROM is split: its first 16 KB go to 0x4000 and rom_continue puts the rest at
    // 0x10000, past the fixed program. The region ends at 0x14000 for that reason, and both bank
    // handlers use the same two offsets.
    return join(rom_region(region, 0x14000), rom_load(fixed, 0x8000, 0x8000),
                rom_load(pages, 0x4000, 0x4000), rom_continue(0x10000, 0x4000));
}

// GFX3 has three files for each half of its region, not four, so the second run is given its start
// at 0x20000. Listed as one series, its files would slide down into the first half.
constexpr auto xsleena_roms = join(
    program(REGION_TYPE_CPU1, "s-10.7d", "s-11.7c"), program(REGION_TYPE_CPU2, "s-2.3b", "s-1.2b"),
    rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("s-3.4s", 0x8000, 0x8000),
    rom_region_series(REGION_TYPE_GFX1, 0x8000, {"s-12.8b"}, REGIONFLAG_DISPOSE),
    rom_region_series(REGION_TYPE_GFX2, 0x40000,
                      {"s-21.16i", "s-22.15i", "s-23.14i", "s-24.13i", "s-13.16g", "s-14.15g",
                       "s-15.14g", "s-16.13g"},
                      REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX3, 0x40000, REGIONFLAG_DISPOSE),
    rom_series(0, 0x8000, {"s-6.4h", "s-5.4l", "s-4.4m"}),
    rom_series(0x20000, 0x8000, {"s-7.4f", "s-8.4d", "s-9.4c"}),
    rom_region_series(
        REGION_TYPE_GFX4, 0x40000,
        {"s-25.10i", "s-26.9i", "s-27.8i", "s-28.7i", "s-17.10g", "s-18.9g", "s-19.8g", "s-20.7g"},
        REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_PROMS, "mb7114e.59", 0x100));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord xsleena{"xsleena",       "",           "1986",
                             "Xain'd Sleena", "Technos",    construct_xain,
                             xain_ports,      xsleena_roms, ORIENT_ROT0 | GAMEFLAG_PROTECTION};

// The bootleg gives its own flags, the orientation alone, and so leaves out the protection flag
// that the parent carries; solarwar names only a different maker.
constexpr GameRecord games[] = {
    xsleena,
    clone_of(xsleena, "xsleenab", "Xain'd Sleena (bootleg)",
             {.manufacturer = "bootleg", .flags = ORIENT_ROT0}),
    clone_of(xsleena, "solarwar", "Solar Warrior",
             {.manufacturer = "[Technos] Taito (Memetron license)"}),
};

}  // namespace

// extern gives the const table external linkage, so that code outside this source file can refer
// to it.
extern const GameTable xain_games{games};

}  // namespace vesk
