// SNK's Prehistoric Isle in 1930 board: a 68000 with four layers, from the back: a far
// background whose tile map is a ROM, a RAM layer of 16x16 tiles, 256 sprites and an 8x8 text
// layer; the sound is the Z80, YM3812 and uPD7759 of snk68_audio.
#include "cpu/m68000/m68000.h"
#include "drivers/snk/snk68_audio.h"

namespace vesk {
namespace {

// The map rows further down bind these four to their address ranges. Handlers and drawing code
// index them in 16-bit words, so the 0x4000 bytes of work_ram are 0x2000 words.
MappedRam<u16> work_ram;
MappedRam<u16> text_ram;
MappedRam<u16> sprite_ram;
MappedRam<u16> layer_ram;

// Everything in here is registered for save states by `prehisle_video_start`; a field added here
// must be added to that list too.
struct {
    u16 fg_scrolly = 0;
    u16 fg_scrollx = 0;
    u16 bg_scrolly = 0;
    u16 bg_scrollx = 0;
    u16 stored[3] = {};  // words 0x28, 0x29 and 0x30, which the video does not read
    // Holds either 0x00 or 0xff, as the write to word 0x23 sets it, and is XORed into player 1's
    // port on reading.
    u8 invert_controls = 0;
} board;

// The far background is drawn into a bitmap of its own when its page changes.
constexpr u32 no_page = ~0u;

// `page` is the map index of the leftmost column drawn in `bitmap`. Real values end at 0x3ff * 32
// = 0x7fe0, so `no_page` never matches one and forces a redraw.
struct {
    Bitmap* bitmap = nullptr;
    u32 page = no_page;
} background;

// Where each game's program waits for the next frame: see `prehisle_idle_r`.
std::span<const u32> idle_loops;

// --- Control ------------------------------------------------------------------------------------

u16 prehisle_control_r(u32 offset, u16) {
    // Offsets count words from 0x0e0000: case 0x08 is byte address 0x0e0010.
    switch (offset) {
    case 0x08: return input_port_read(1);
    case 0x10: return input_port_read(2);
    // Port 0 is active low. With 0xff stored, a port of 0xfe (up pressed) reads as 0x01; with 0x00
    // it reads as it is.
    case 0x20: return u16(input_port_read(0) ^ board.invert_controls);
    case 0x21: return input_port_read(3);
    case 0x22: return input_port_read(4);
    default:
        error_log_printf("%06x: read unknown control %02x\n", activecpu_get_pc_byte(), offset);
        return 0;
    }
}

void prehisle_control_w(u32 offset, u16 data, u16 mem_mask) {
    // Words from 0x0f0000. combine_data changes only the bytes that mem_mask says were written, so
    // a byte write leaves the other half of a scroll register alone.
    switch (offset) {
    case 0x00: combine_data(board.fg_scrolly, data, mem_mask); break;
    case 0x08: combine_data(board.fg_scrollx, data, mem_mask); break;
    case 0x10: combine_data(board.bg_scrolly, data, mem_mask); break;
    case 0x18: combine_data(board.bg_scrollx, data, mem_mask); break;
    // A flag, not a pattern: whatever non-zero value is written inverts all eight bits.
    case 0x23: board.invert_controls = data ? 0xff : 0x00; break;
    case 0x28: combine_data(board.stored[0], data, mem_mask); break;
    case 0x29: combine_data(board.stored[1], data, mem_mask); break;
    case 0x30: combine_data(board.stored[2], data, mem_mask); break;
    default:
        error_log_printf("%06x: write unknown control %02x\n", activecpu_get_pc_byte(), offset);
    }
}

// The command is a single byte; the upper half of the word is dropped.
void prehisle_sound_command_w(u32, u16 data, u16) { snk68_sound_command(low_byte(data)); }

// The program polls this word until its top bit falls: where it does so in its idle loop, the CPU
// sleeps until the next interrupt instead.
u16 prehisle_idle_r(u32, u16) {
    // The handler replaces the plain RAM read, so it must fetch the word itself: byte 0x24 of
    // work_ram is address 0x070024.
    const u16 word = work_ram[0x24 / 2];
    // Other code reads this word too. Unless the top bit is set and the read comes from a listed
    // loop, the caller gets the plain contents and the CPU runs on.
    if (!bit(word, 15) ||
        std::ranges::find(idle_loops, activecpu_get_pc_byte()) == idle_loops.end())
        return word;
    // The CPU stops until an interrupt. The value handed back already has bit 15 clear, so the
    // loop ends when the program resumes, while the word in RAM keeps its bit.
    cpu_spinuntil_int();
    return word & 0x7fff;
}

// Taking the table as a template argument gives each game a function without parameters, which is
// the form the game record's init_fn needs.
template <const auto& Loops>
void install_idle_skip() {
    // The table is set before the handler that searches it is installed. The span only refers to
    // the array, which has static storage and so outlives it.
    idle_loops = Loops;
    // Covers the one word at 0x070024. The rest of work RAM stays directly mapped, and writes to
    // this word are not intercepted.
    install_mem_read16_handler(0, 0x070024, 0x070025, prehisle_idle_r);
}

// Program counter values, tied to the exact program of each set. An address that is missing only
// costs speed, since the read then returns the real word.
constexpr u32 prehisle_loops[] = {0x25ce, 0x260c, 0x268a, 0x29c4, 0x2b0a, 0x34a8, 0x6ae4, 0x83ac};
constexpr u32 prehislu_loops[] = {0x281e, 0x2868, 0x28a6, 0x295a, 0x3b1e, 0x8f98};
constexpr u32 gensitou_loops[] = {0x34b6};

constexpr auto init_prehisle = install_idle_skip<prehisle_loops>;
constexpr auto init_prehislu = install_idle_skip<prehislu_loops>;
constexpr auto init_gensitou = install_idle_skip<gensitou_loops>;

// --- Video --------------------------------------------------------------------------------------

void forget_background_page() { background.page = no_page; }

// The drawn background is not part of a save state, so its page is forgotten after every load and
// the next frame draws it again. It is forgotten here as well, because the new bitmap does not
// hold the page an earlier run left behind.
bool prehisle_video_start() {
    start_state("prehisle", board, board.fg_scrolly, board.fg_scrollx, board.bg_scrolly,
                board.bg_scrollx, board.stored, board.invert_controls);
    ss_register_postload_func(forget_background_page);
    forget_background_page();
    // 17 columns and 32 rows of 16 pixels give 272 by 512. A failed allocation makes the start
    // fail.
    background.bitmap = tracked_bitmap_create(272, 512);
    return background.bitmap != nullptr;
}

// 256 pixels need 16 columns; the seventeenth fills the gap at the right edge when the scroll is
// not a multiple of 16.
constexpr int columns_drawn = 17;
// A column of 32 tiles is 512 pixels, the full height of both tile layers. Their maps run down
// each column first, so stepping one column means adding 32 to the index.
constexpr int rows_drawn = 32;

// Redraws the cached bitmap only when the scroll passes a 16-pixel column, then copies it with the
// fine scroll. The map is ROM, so the page number alone decides whether the cache still holds.
void draw_rom_background(Bitmap* bitmap, const Rectangle* clip) {
    // Bits 4-13 of the scroll pick one of 1024 columns. A scroll of 0x0123 gives column 0x12, so
    // page 18 * 32 = 576, and leaves 3 pixels of fine scroll.
    const u32 page = (board.bg_scrollx >> 4 & 0x3ffu) * rows_drawn;
    if (page != background.page) {
        background.page = page;
        const std::span<const u8> map = region_bytes(REGION_TYPE_GFX5);
        u32 index = page;
        for (int column = 0; column < columns_drawn; ++column) {
            for (int row = 0; row < rows_drawn; ++row, ++index) {
                // The map has 0x8000 words, 1024 columns of 32. Near the end the 17 columns run
                // past it and carry on from column 0. Words are stored high byte first.
                const u32 at = 2 * (index % 0x8000);
                const u16 word = u16(wrapped(map, at) << 8 | wrapped(map, at + 1));
                // Bits 12-15 are the colour and bit 11 mirrors the tile left to right: 0x3a05 has
                // colour 3, is mirrored and has 0x205 in its tile bits.
                drawgfx(background.bitmap, Machine->gfx[1], (word & 0x7ffu) | 0x800, word >> 12,
                        bit(word, 11), false, 16 * column, 16 * row, nullptr, DRAW_OPAQUE);
            }
        }
    }
    // At most 15 pixels to the left, so screen column 255 comes from bitmap column 270 at the
    // furthest, still inside the 272 drawn.
    const int across[] = {-(board.bg_scrollx & 0x0f)};
    const int down[] = {-int(board.bg_scrolly)};
    copybitmap_scroll(bitmap, background.bitmap, across, down, clip, DRAW_OPAQUE);
}

// Drawn afresh each frame straight to the screen, since the CPU may change the map at will.
void draw_ram_layer(Bitmap* bitmap, const Rectangle* clip) {
    // 256 columns of 32 words are the 0x2000 words of layer_ram; the modulo below wraps the last
    // columns round to the first.
    u32 index = (board.fg_scrollx >> 4 & 0xffu) * rows_drawn;
    for (int column = 0; column < columns_drawn; ++column) {
        for (int row = 0; row < rows_drawn; ++row, ++index) {
            const u16 word = layer_ram[index % 0x2000];
            const int x = 16 * column - (board.fg_scrollx & 0x0f);
            const int y = (16 * row - board.fg_scrolly) & 0x1ff;
            // Bit 11 flips top to bottom here, whereas in the far background it mirrors left to
            // right. Pen 15 is transparent.
            drawgfx(bitmap, Machine->gfx[2], word & 0x7ffu, word >> 12, false, bit(word, 11), x, y,
                    clip, DRAW_PEN, 15);
        }
    }
}

// Four words a sprite: y, x, code with flips in bits 14 and 15, and colour in the top four bits.
// Later entries are drawn over earlier ones.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 256; ++n) {
        const u16 y = sprite_ram[4 * n];
        // The whole word is compared, so 0xff and everything above it hides the sprite.
        if (y >= 0xff) continue;
        int x = sprite_ram[4 * n + 1];
        // Bit 9 marks a position left of the screen: 0x2f5 becomes 0xf5 - 0xff = -10.
        if (bit(x, 9)) x = (x & 0xff) - 0xff;
        if (x > 256) continue;
        const u16 code = sprite_ram[4 * n + 2];
        // Codes are held to 0x13ff, the last of the 5120 tiles in `sprite_layout`.
        drawgfx(bitmap, Machine->gfx[3], std::min(code & 0x1fffu, 0x13ffu),
                sprite_ram[4 * n + 3] >> 12, bit(code, 14), bit(code, 15), x, y, clip, DRAW_PEN,
                15);
    }
}

void draw_text(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 n = 0; n < 1024; ++n) {
        const u16 word = text_ram[n];
        // Only the low byte counts, so a coloured blank such as 0x3020 is skipped like 0x0020.
        if (low_byte(word) == 0x20) continue;  // a space
        drawgfx(bitmap, Machine->gfx[0], word & 0xfffu, word >> 12, false, false, int(n % 32) * 8,
                int(n / 32) * 8, clip, DRAW_PEN, 15);
    }
}

// The order is the layers' priority. The first layer is opaque and covers the clip, so no separate
// clearing is needed; the other three leave out pen 15.
void prehisle_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_rom_background(bitmap, clip);
    draw_ram_layer(bitmap, clip);
    draw_sprites(bitmap, clip);
    draw_text(bitmap, clip);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> prehisle_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x070000, 0x073fff, HANDLER_RAM,        {HANDLER_RAM, &work_ram}},
    {0x090000, 0x0907ff, HANDLER_RAM,        {HANDLER_RAM, &text_ram}},
    {0x0a0000, 0x0a07ff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x0b0000, 0x0b3fff, HANDLER_RAM,        {HANDLER_RAM, &layer_ram}},
    {0x0d0000, 0x0d07ff, HANDLER_RAM,        {paletteram16_RRRRGGGGBBBBxxxx_w, &paletteram16}},
    {0x0e0000, 0x0e00ff, prehisle_control_r, {}},
    {0x0f0070, 0x0ff071, {},                 prehisle_sound_command_w},
    {0x0f0000, 0x0ff0ff, {},                 prehisle_control_w},
};
// clang-format on

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(0, 8, 4),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

// A tile is two halves of 8x16 pixels stored one after the other: 16 lines of 32 bits are 512
// bits, where the right half begins, and 1024 bits, or 128 bytes, make a tile.
constexpr GraphicsLayout tile_layout(u32 total) {
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 4,
            .plane_offset = {0, 1, 2, 3},
            .x_offset = steps(0, 8, 4) + steps(512, 8, 4),
            .y_offset = steps(0, 16, 32),
            .element_increment = 1024};
}

// 2048 tiles of 128 bytes fill the 0x40000 bytes of each layer's ROM; 5120 fill the 0xa0000 of the
// sprites.
constexpr GraphicsLayout layer_layout = tile_layout(2048);
constexpr GraphicsLayout sprite_layout = tile_layout(5120);

// The drawing functions use these by position: 0 text, 1 far background, 2 RAM layer, 3 sprites.
// Each takes 16 colours of 16 pens, so the four bases 256 apart fill the 1024 palette entries
// exactly.
constexpr GraphicsDecodeEntry prehisle_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &layer_layout, 768, 16},
    {REGION_TYPE_GFX3, 0, &layer_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 256, 16},
};

constexpr UPD7759Interface prehisle_upd7759{
    .num = 1, .volume = {90}, .region = {REGION_TYPE_SOUND1}, .mode = UPD7759_MODE_STANDALONE};

void construct_prehisle(MachineDescription& md) {
    // Interrupt 4 at vertical blank is also what wakes the CPU from `prehisle_idle_r`.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(AddressMap(prehisle_map, 24))
        .vblank_irq(gen_irq4_hold);
    add_snk68_sound(md, prehisle_upd7759);
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = prehisle_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, prehisle_video_start, prehisle_video_update);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto player(int number) {
    // Both players have the same layout in a port each, and the start button takes the last bit.
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20, 0x40}),
                active_low(0x80, number == 1 ? IPT_START1 : IPT_START2));
}

// Which values the settings have is not known.
constexpr auto prehisle_ports =
    join(player(1), player(2),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              service_mode(0x08), active_low(0x10, IPT_TILT), active_low(0xe0, IPT_UNKNOWN)),
         port(on_when_low(0x01, "Flip Screen"), on_when_low(0x02, "Level Select"),
              unknown_settings<0x04>("Bonus Life"), unknown_switches<0x08>(),
              unknown_settings<0x30>("Coinage"), unknown_settings<0xc0>("Lives")),
         port(unknown_settings<0x03>("Difficulty"), unknown_settings<0x0c>("Game Mode"),
              unknown_settings<0x30>("Bonus Life"), on_when_low(0x40, "Allow Continue"),
              active_high(0x80, IPT_VBLANK)));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto prehisle_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"gt.2", "gt.3"}),
    rom_image(REGION_TYPE_CPU2, "gt.1", 0x10000),
    rom_image(REGION_TYPE_GFX1, "gt15.b15", 0x8000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "pi8914.b14", 0x40000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX3, "pi8916.h16", 0x40000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX4, 0xa0000, REGIONFLAG_DISPOSE), rom_load("pi8910.k14", 0, 0x80000),
    rom_load("gt.5", 0x80000, 0x20000), rom_image(REGION_TYPE_GFX5, "gt.11", 0x10000),
    rom_image(REGION_TYPE_SOUND1, "gt.4", 0x20000));

// The clones' own programs, in files whose names are not known.
constexpr auto clone_roms = with_regions(
    prehisle_roms,
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x40000), rom_interleaved(0, 0x20000, {"", ""}))));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord prehisle{"prehisle",     "",
                              "1989",         "Prehistoric Isle in 1930 (World)",
                              "SNK",          construct_prehisle,
                              prehisle_ports, prehisle_roms,
                              ORIENT_ROT0,    init_prehisle};

// A clone keeps whatever it does not name. Each needs its own init function, because the idle
// loops lie at other addresses in its program.
constexpr GameRecord games[] = {
    prehisle,
    clone_of(prehisle, "prehislu", "Prehistoric Isle in 1930 (US)",
             {.manufacturer = "SNK of America", .rom_list = clone_roms, .init_fn = init_prehislu}),
    clone_of(prehisle, "gensitou", "Genshi-Tou 1930's",
             {.rom_list = clone_roms, .init_fn = init_gensitou}),
};

}  // namespace

// A const object at namespace scope is private to its file by default; `extern` lets the driver
// list refer to it.
extern const GameTable prehisle_games{games};

}  // namespace vesk
