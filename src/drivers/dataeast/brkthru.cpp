// Data East's Break Thru board, also Darwin 4078's: a 6809 with a background 512 pixels wide of
// 16 x 16 tiles drawn into a bitmap, sprites of 16 x 16 or 16 x 32 and a layer of 8 x 8 text, and
// a second 6809 with a YM2203 and a YM3526. Darwin moves the main CPU's RAM and registers.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The text layer's codes, a byte for each of 32 x 32 cells. The memory map in use sets where it
// lies, 0x0000 or 0x1000, so the drawing code need not know which game runs.
MappedRam<u8> brkthru_fgram;

struct {
    // Put together from two registers: `brkthru_1800_w` replaces the low eight bits or the ninth
    // and keeps the rest.
    u16 bgscroll = 0;  // 9 bits
    // An even number from 0 to 14. The tile's attribute adds 0 or 1 to it, which covers the 16
    // colours of the tile sets.
    u8 bgbasecolor = 0;
    u8 flipscreen = 0;  // 0 or 0x40
    // Any value but zero lets the frame's NMI through. The two games write it with opposite
    // senses, so each has its own handler.
    u8 nmi_enable = 0;
} board;

void machine_start_brkthru() {
    start_state("brkthru", board, board.bgscroll, board.bgbasecolor, board.flipscreen,
                board.nmi_enable);
}

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout brkthru_charlayout{.width = 8,
                                            .height = 8,
                                            .total = 256,
                                            .planes = 3,
                                            .plane_offset = {0x8004, 0, 4},
                                            .x_offset = steps(0x4000, 4) + steps(0, 4),
                                            .y_offset = steps(0, 8, 8),
                                            .element_increment = 64};

// The two tile sets of a bank share their third plane: one takes its second nibble, the other
// its first.
constexpr GraphicsLayout brkthru_tilelayout1 = split_nibble_tile_layout(128, 3, {0x20004, 0, 4});
// The offset is smaller because this set starts 0x1000 bytes further into the bank. 0x18000 bits
// are 0x3000 bytes, and 0x1000 + 0x3000 is the same byte 0x4000 that the first layout reaches with
// 0x20000 bits.
constexpr GraphicsLayout brkthru_tilelayout2 = split_nibble_tile_layout(128, 3, {0x18000, 0, 4});

// Each plane fills 0x8000 bytes, 1024 sprites of 32 bytes, so the planes match the three ROMs
// loaded 0x8000 apart. The left half of a line lies 16 bytes after the right half.
constexpr GraphicsLayout brkthru_spritelayout{.width = 16,
                                              .height = 16,
                                              .total = 1024,
                                              .planes = 3,
                                              .plane_offset = {0x80000, 0x40000, 0},
                                              .x_offset = steps(128, 8) + steps(0, 8),
                                              .y_offset = steps(0, 16, 8),
                                              .element_increment = 256};

// The drawing code picks sets by their position here: 0 is the text, 1 to 8 are the tiles, two
// sets for each 0x8000 bytes, and 9 is the sprites. With eight pens to a colour, text takes
// palette entries 0 to 7, sprites 64 to 127 and tiles 128 to 255.
constexpr GraphicsDecodeEntry brkthru_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0x00000, &brkthru_charlayout, 0, 1},
    {REGION_TYPE_GFX2, 0x00000, &brkthru_tilelayout1, 128, 16},
    {REGION_TYPE_GFX2, 0x01000, &brkthru_tilelayout2, 128, 16},
    {REGION_TYPE_GFX2, 0x08000, &brkthru_tilelayout1, 128, 16},
    {REGION_TYPE_GFX2, 0x09000, &brkthru_tilelayout2, 128, 16},
    {REGION_TYPE_GFX2, 0x10000, &brkthru_tilelayout1, 128, 16},
    {REGION_TYPE_GFX2, 0x11000, &brkthru_tilelayout2, 128, 16},
    {REGION_TYPE_GFX2, 0x18000, &brkthru_tilelayout1, 128, 16},
    {REGION_TYPE_GFX2, 0x19000, &brkthru_tilelayout2, 128, 16},
    {REGION_TYPE_GFX3, 0x00000, &brkthru_spritelayout, 64, 8},
};

// The index of the last row above; it has to change if rows are added or removed before it.
constexpr int sprite_set = 9;

// Each colour takes both nibbles of a byte in the first 256 and one byte from the second 256, so
// the PROM region must hold 0x200 bytes.
void palette_init_brkthru(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 256; ++i) {
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[i + 256]));
    }
}

// Twice the screen's width, 512 pixels, holds all 32 columns of 16. The bitmap keeps its tiles
// between frames, so only changed ones are drawn again.
bool video_start_brkthru() {
    return start_character_bitmap(2 * Machine->mdesc->screen_width, Machine->mdesc->screen_height);
}

// 512 cells of a code and an attribute byte, 16 to a column.
void draw_background(Bitmap* bitmap) {
    const bool flip = board.flipscreen != 0;
    // True when the base colour or the flip has changed since the last drawing. These affect every
    // tile though no byte of video RAM was written, so the dirty flags alone would miss them.
    const bool all = vh_attribute_changed();
    // Counts down in whole pairs. Rounding the size to an even number and stopping below 2 keeps
    // the unsigned offset from running under zero, also when the size is 0.
    for (u32 offset = videoram_size & ~1u; offset >= 2;) {
        offset -= 2;
        // The single `|` is needed: `||` would skip the second exchange when the first flag is
        // set, and the attribute's flag would cause another redraw in the next frame.
        const bool dirty =
            std::exchange(videoram_dirty[offset], 0) | std::exchange(videoram_dirty[offset + 1], 0);
        if (!dirty && !all) continue;
        // Cells run down the columns. Offset 0x46 is cell 35, so column 2 and row 3, drawn at x
        // 32, y 48; on a flipped screen it goes to column 29 and row 12.
        const u32 cell = offset / 2;
        const int column = int(cell / 16) % 32;
        const int row = int(cell % 16);
        const u8 code = videoram[offset];
        const u8 attribute = videoram[offset + 1];
        // The attribute's low two bits choose the bank and the code's top bit one of its two sets.
        // Attribute 2 with code 0x85 gives set 1 + 5 = 6 and tile 5.
        const u32 set = 1 + (((attribute & 3u) << 1) | (code >> 7));
        const u32 color = ((attribute >> 2) & 1u) + board.bgbasecolor;
        drawgfx(generic_bitmap, Machine->gfx[set], code & 0x7f, color, flip, flip,
                16 * (flip ? 31 - column : column), 16 * (flip ? 15 - row : row), nullptr,
                DRAW_OPAQUE);
    }
    // The flipped bitmap is mirrored across all 512 pixels, so the half that belongs on the
    // 256-pixel screen is the right one. The extra 256 brings it into view, and the scroll runs
    // the other way.
    const int scroll[] = {flip ? board.bgscroll + 256 : -board.bgscroll};
    copybitmap_scroll(bitmap, generic_bitmap, scroll, {}, &Machine->visible_area, DRAW_OPAQUE);
}

// Four bytes a sprite: enable, code bits 8-9, height and colour; code; y; x. Each is drawn again
// 256 lines further on, so that what runs off one edge shows at the other: lower upright, and
// higher on a flipped screen, whose lines run the other way.
void draw_sprites(Bitmap* bitmap) {
    const bool flip = board.flipscreen != 0;
    const GraphicsElement* const gfx = Machine->gfx[sprite_set];
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        const u8 flags = sprite[0];
        if (!bit(flags, 0)) return;
        // Flag bits 1 and 2 become code bits 8 and 9: flags 0x03 with code 0x40 give sprite 0x140.
        const u32 code = sprite[1] + ((flags & 0x06u) << 7);
        const u32 color = flags >> 5;
        // The position counts from the right, and values from 248 wrap round: 247 gives -7, partly
        // off the left edge, while 248 gives 248, partly off the right.
        int sx = sprite[3] < 248 ? 240 - sprite[3] : 496 - sprite[3];
        int sy = 240 - sprite[2];
        if (flip) {
            // Mirrors the position already worked out. For y this undoes the subtraction from 240,
            // which leaves the raw byte.
            sx = 240 - sx;
            sy = sprite[2];
        }
        const int wrap = flip ? -256 : 256;
        const auto draw = [&](u32 element, int y) {
            drawgfx(bitmap, gfx, element, color, flip, flip, sx, y, &Machine->visible_area,
                    DRAW_PEN, 0);
        };
        if (!bit(flags, 4)) {
            draw(code, sy);
            draw(code, sy + wrap);
            return;
        }
        // A tall sprite is an even and an odd code, whichever of the two the entry names: 0x40 and
        // 0x41 both draw the same pair. The odd half stays at the sprite's y and the even half
        // goes above it, or below it on a flipped screen, where the picture is upside down.
        const int top = flip ? sy + 16 : sy - 16;
        draw(code & ~1u, top);
        draw(code | 1, sy);
        draw(code & ~1u, top + wrap);
        draw(code | 1, sy + wrap);
    });
}

// Draws all cells each time, straight onto the screen bitmap. Pen 0 is left out, so the sprites
// and background show between the letters. Cell 33 is column 1, row 1.
void draw_text(Bitmap* bitmap) {
    const bool flip = board.flipscreen != 0;
    for (u32 i = brkthru_fgram.count(); i-- > 0;) {
        const int column = int(i % 32);
        const int row = int(i / 32) % 32;
        drawgfx(bitmap, Machine->gfx[0], brkthru_fgram[i], 0, flip, flip,
                8 * (flip ? 31 - column : column), 8 * (flip ? 31 - row : row),
                &Machine->visible_area, DRAW_PEN, 0);
    }
}

void video_update_brkthru(Bitmap* bitmap, const Rectangle*) {
    // The background comes first because its copy is opaque and covers the whole visible area;
    // sprites and text then go on top in that order.
    draw_background(bitmap);
    draw_sprites(bitmap);
    draw_text(bitmap);
}

// --- The board ----------------------------------------------------------------------------------

// Offset 0 is the scroll's low byte; offset 1 the bank, the background's colours, the flip and
// the scroll's ninth bit.
void brkthru_1800_w(u32 offset, u8 data) {
    if (offset == 0) {
        board.bgscroll = u16((board.bgscroll & 0x100) | data);
        return;
    }
    // Picks one of eight 8 K banks, which lie past the CPU's first 64 K of the region and appear
    // at 0x2000. Data 0x9d selects bank 5 at 0x1a000, sets base colour 6, leaves the screen
    // unflipped and sets the scroll's ninth bit.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x2000 * (data & 7u));
    // Colour and flip are baked into the tiles of the kept bitmap, so they go through
    // `vh_set_attribute`, which lets `draw_background` notice a change. The scroll only shifts the
    // copy and is stored directly.
    vh_set_attribute(&board.bgbasecolor, u8((data >> 2) & 0x0e));
    vh_set_attribute(&board.flipscreen, u8(data & 0x40));
    board.bgscroll = u16((board.bgscroll & 0xff) | (bit(data, 7) << 8));
}

// A command from the main CPU pulses the sound CPU's NMI. The sound program then reads the latch
// at 0x4000.
constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& brkthru_soundlatch_w = command_w<sound_command>;

// Bit 0 is a mask here: writing 0 enables the NMI and writing 1 disables it.
void brkthru_1803_w(u32, u8 data) { board.nmi_enable = u8(~data & 1); }

// Takes the byte as it is, so that 0 disables the NMI and anything else enables it.
void darwin_0803_w(u32, u8 data) {
    error_log_printf("0803 %02X\n", data);
    board.nmi_enable = data;
}

// The frame's NMI on the last call; on the other a coin or the service switch interrupts.
void brkthru_interrupt() {
    // With two calls a frame, the count of calls left is 1 and then 0. The coin test on the first
    // call looks at the top three bits of port 2, which are low while active: 0xe0 means that none
    // is, and 0xc0 that the first coin switch is closed.
    if (cpu_getiloops() == 0) {
        if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else if ((input_port_read(2) & 0xe0) != 0xe0) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
}

// Follows the YM3526's interrupt output, so the sound CPU's line stays raised until the chip
// lowers it. The YM2203 has no such callback here.
void brkthru_irqhandler(int state) { cpu_set_irq_line(1, 0, line_state(state != 0)); }

// clang-format off
constexpr MapRow<u8> brkthru_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,   {HANDLER_RAM, &brkthru_fgram}},
    {0x0400, 0x0bff, HANDLER_RAM,   HANDLER_RAM},
    {0x0c00, 0x0fff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0x1000, 0x10ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1100, 0x17ff, HANDLER_RAM,   HANDLER_RAM},
    {0x1800, 0x1800, in_port_0_r,   {}},
    {0x1801, 0x1801, in_port_1_r,   {}},
    {0x1800, 0x1801, {},            brkthru_1800_w},
    {0x1802, 0x1802, in_port_3_r,   brkthru_soundlatch_w},
    {0x1803, 0x1803, in_port_2_r,   brkthru_1803_w},
    {0x2000, 0x3fff, HANDLER_BANK1, HANDLER_NOP},
    {0x4000, 0xffff, HANDLER_ROM,   HANDLER_NOP},
};

// The rows use the same handlers and pointers as the other map, so the drawing code serves both
// games. Tile RAM is written through `generic_videoram_w` and not as plain RAM, since
// `draw_background` redraws only cells flagged in `videoram_dirty`. Rows may share an address when
// one handles reads and the other writes, as at 0x0800.
constexpr MapRow<u8> darwin_map[] = {
    {0x0000, 0x00ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0100, 0x01ff, {},            HANDLER_NOP},
    {0x0400, 0x07ff, HANDLER_RAM,   {}},
    {0x0800, 0x0800, in_port_0_r,   {}},
    {0x0801, 0x0801, in_port_1_r,   {}},
    {0x0800, 0x0801, {},            brkthru_1800_w},
    {0x0802, 0x0802, in_port_3_r,   brkthru_soundlatch_w},
    {0x0803, 0x0803, in_port_2_r,   darwin_0803_w},
    {0x1000, 0x13ff, HANDLER_RAM,   {HANDLER_RAM, &brkthru_fgram}},
    {0x1400, 0x1bff, HANDLER_RAM,   HANDLER_RAM},
    {0x1c00, 0x1fff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x3fff, HANDLER_BANK1, HANDLER_ROM},
    {0x4000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The YM3526 is written through the YM3812's handlers. Nothing reads its status here; it reports
// through its interrupt, while the YM2203's status can be read at 0x6000.
constexpr MapRow<u8> brkthru_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM,       HANDLER_RAM},
    {0x2000, 0x2000, {},                YM3812_select_0_w},
    {0x2001, 0x2001, {},                YM3812_data_0_w},
    {0x4000, 0x4000, sound_latch_r,     {}},
    {0x6000, 0x6000, YM2203_status_0_r, YM2203_select_0_w},
    {0x6001, 0x6001, {},                YM2203_data_0_w},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface brkthru_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(10, 50)}};
constexpr YM3526Interface brkthru_ym3526_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {50}, .irq_handler = {brkthru_irqhandler}};

void construct_brkthru(MachineDescription& md) {
    // The two calls a frame are what `brkthru_interrupt` counts on: one for the coins, one for the
    // NMI.
    mdesc_add_cpu(md, "main", CPU_M6809, 1'250'000)
        ->memory(brkthru_map)
        .vblank_irq(brkthru_interrupt, 2);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 1'250'000)->memory(brkthru_sound_map);
    md.machine_start_fn = machine_start_brkthru;
    mdesc_set_timing(md, 58, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = brkthru_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_brkthru);
    mdesc_set_video(md, video_start_brkthru, video_update_brkthru);
    mdesc_add_sound(md, "", brkthru_ym2203_interface);
    mdesc_add_sound(md, "opl", brkthru_ym3526_interface);
}

// Builds the other machine first and then replaces what differs: the main map, both clocks and the
// frame rate. The order matters, because the CPUs are looked up by names that `construct_brkthru`
// adds. Video, sound and interrupts stay the same.
void construct_darwin(MachineDescription& md) {
    construct_brkthru(md);
    CpuSlot* const main = mdesc_find_cpu(md, "main");
    main->memory(darwin_map);
    main->clock = 1'500'000;
    mdesc_find_cpu(md, "audio")->clock = 1'500'000;
    mdesc_set_timing(md, 57.444854736328125f, 2500);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto controls(Active vblank) {
    // The two games' controls differ only in the sense of the vertical blank bit, 0x80 of the
    // second port, so it is a parameter: low while active for Break Thru, high for Darwin.
    return join(port(buttons(1, {0x01, 0x02}),
                     joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x10, .right = 0x20}),
                     active_low(0x40, IPT_START1), active_low(0x80, IPT_START2)),
                port(buttons(2, {0x01, 0x02}),
                     joystick_8way(2, {.up = 0x08, .down = 0x04, .left = 0x10, .right = 0x20}),
                     active_low(0x40, IPT_UNKNOWN), input_bit(vblank, 0x80, IPT_VBLANK)));
}

// Together these masks are the 0xe0 that `brkthru_interrupt` tests, and they are low while active.
// Moving a switch to another bit means changing that test too.
constexpr auto coin_inputs =
    join(active_low(0x20, IPT_COIN1 | ipf_impulse(2)), active_low(0x40, IPT_COIN2 | ipf_impulse(2)),
         active_low(0x80, IPT_SERVICE1 | ipf_impulse(2)));

constexpr DipSetting coinage[] = {
    {0, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
    {1, "1 Coin/3 Credits"},
};

// Both slots share one table. Its values count within the two-bit field, so setting 3 is 0x03 for
// coin A and 0x0c for coin B.
constexpr auto coins = join(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage));

// The last setting is offered only with cheats on.
constexpr auto brkthru_lives = with_cheat_setting(
    dip(0x03, "Lives", {{0x02, "2"}, {0x03, "3", is_default}, {0x01, "5"}, {0x00, "99"}}), 0x00);

// The order gives the port numbers: 0 and 1 the controls, 2 the lives and coins, 3 the coinage.
// The memory maps read port 3 at the lower address, 0x1802, and port 2 at 0x1803.
constexpr auto input_ports_brkthru =
    join(controls(Active::low),
         port(brkthru_lives, unknown_switches<0x0c>(),
              dip(0x10, "Allow Continue", {{0x00, "No"}, {0x10, "Yes", is_default}}), coin_inputs),
         port(coins, unknown_switches<0x30>(), cabinet(0x40, 0x00), unknown_switches<0x80>()));

// Differs from the set above only in bit 0x10 of port 2, which is the service mode here and not
// the choice of continuing.
constexpr auto input_ports_brkthruj =
    join(controls(Active::low),
         port(brkthru_lives, unknown_switches<0x0c>(), service_mode(0x10), coin_inputs),
         port(coins, unknown_switches<0x30>(), cabinet(0x40, 0x00), unknown_switches<0x80>()));

// Port 2 keeps the coins on the same three bits, as the interrupt is shared, but the switches
// around them differ: the cabinet switch, for one, is 0x20 and not 0x40.
constexpr auto input_ports_darwin = join(
    controls(Active::high),
    port(dip(0x01, "Lives", {{0x01, "3", is_default}, {0x00, "5"}}),
         dip(0x02, "Bonus Life",
             {{0x02, "20k, 50k and every 50k", is_default}, {0x00, "30k, 80k and every 80k"}}),
         dip(0x0c, "Difficulty",
             {{0x0c, "Easy", is_default}, {0x08, "Medium"}, {0x04, "Hard"}, {0x00, "Hardest"}}),
         unknown_switches<0x10>(), coin_inputs),
    port(coins, unknown_switches<0x10>(), cabinet(0x20, 0x00),
         dip(0x40, "Demo Sounds", {{0x00, "Off"}, {0x40, "On", is_default}}),
         unknown_switches<0x80>()));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto third_plane_pieces = join(
    rom_load("", 0x04000, 0x1000), rom_continue(0x06000, 0x1000), rom_continue(0x0c000, 0x1000),
    rom_continue(0x0e000, 0x1000), rom_continue(0x14000, 0x1000), rom_continue(0x16000, 0x1000),
    rom_continue(0x1c000, 0x1000), rom_continue(0x1e000, 0x1000));

// The first program ROM fills 0x4000 to 0xffff and the second holds the eight switched banks. The
// tile ROMs are split so that each half starts a 0x8000 bank, and the third plane's ROM is cut
// into 4 K pieces placed at 0x4000 and 0x6000 of each bank, where the tile layouts look for it.
constexpr auto brkthru_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("", 0x04000, 0xc000),
         rom_load("", 0x10000, 0x10000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("", 0x8000, 0x8000), rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         rom_load("", 0, 0x2000), rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         rom_load("", 0x00000, 0x4000), rom_continue(0x08000, 0x4000),
         rom_load("", 0x10000, 0x4000), rom_continue(0x18000, 0x4000), third_plane_pieces,
         rom_region(REGION_TYPE_GFX3, 0x18000, REGIONFLAG_DISPOSE), rom_load("", 0x00000, 0x8000),
         rom_load("", 0x08000, 0x8000), rom_load("", 0x10000, 0x8000),
         rom_region(REGION_TYPE_PROMS, 0x200), rom_load("", 0, 0x100), rom_load("", 0x100, 0x100)));

constexpr GameRecord brkthru{"brkthru",
                             "",
                             "1986",
                             "Break Thru (US)",
                             "Data East USA",
                             construct_brkthru,
                             input_ports_brkthru,
                             brkthru_roms,
                             ORIENT_ROT0};

// The clone replaces only its maker and its inputs. Darwin is a game of its own with no parent,
// but has the same ROM layout; its screen is turned by 270 degrees.
constexpr GameRecord games[] = {
    brkthru,
    clone_of(brkthru, "brkthruj", "Kyohkoh-Toppa (Japan)",
             {.manufacturer = "Data East Corporation", .input_port_list = input_ports_brkthruj}),
    {"darwin", "", "1986", "Darwin 4078 (Japan)", "Data East Corporation", construct_darwin,
     input_ports_darwin, brkthru_roms, ORIENT_ROT270},
};

}  // namespace

extern const GameTable brkthru_games{games};

}  // namespace vesk
