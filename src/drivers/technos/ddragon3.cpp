// Technos's 68000 board of Double Dragon 3 and The Combatribes: a 68000 interrupted twice a frame,
// a Z80 with a YM2151 and an OKIM6295, an opaque background and a transparent foreground of
// 16x16 tiles, and sprites that are strips of up to eight tiles stacked upwards. The bootleg and
// The Combatribes move sprite RAM, palette and I/O elsewhere, and read their inputs as byte pairs.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "audio/sound_latch.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "video/drawgfx.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// Builds one machine template for three memory maps. The 68000 writes tile RAM, scroll and I/O
// registers; the tile handlers mark changed tiles dirty, and the registers wait in board until the
// frame is drawn. Each frame then draws the background first, followed by the sprites and the
// foreground in an order that Double Dragon 3 chooses by a register bit and The Combatribes keeps
// fixed. Sound commands leave through the I/O registers and interrupt the Z80. The variants differ
// in map, input packing, palette format and sound map.
constexpr int sound_cpu = 1;

// The 0x1000 mapped bytes are 0x800 words, which at two words a tile is just the 32 x 32 tiles of
// the layer. The background needs half of that.
MappedRam<u16> fg_ram;      // two words a tile: colour and flip, then the code
MappedRam<u16> bg_ram;      // one word a tile: colour over the code
MappedRam<u16> sprite_ram;  // 256 entries of eight words

struct {
    // Holds each register as last merged, so that a byte write changes its own half and keeps the
    // other.
    std::array<u16, 8> io_reg{};
    u16 video_reg = 0;  // bit 6: Double Dragon 3 puts the sprites over the foreground
    u16 fg_scroll_x = 0;
    u16 fg_scroll_y = 0;
    u16 bg_scroll_x = 0;
    u16 bg_scroll_y = 0;
    // Bit 0 becomes the thirteenth bit of each background tile's code. It is not stored in tile
    // RAM, so changing it alters tiles whose RAM words have not been written.
    u16 bg_tilebase = 0;  // 9 bits, of which the tiles use bit 0
    // The start value cannot equal a 9-bit tile base, so the first frame marks the background
    // dirty.
    u16 old_bg_tilebase = 0xffff;
} board;

// Null until ddragon3_video_start has run. The tile RAM handlers therefore take these variables by
// reference and look at the pointer on each write.
Tilemap* background = nullptr;
Tilemap* foreground = nullptr;

// Used by the log alone. It gives the address of the instruction being executed, where the current
// program counter may already have moved on.
u32 program_counter() { return u32(activecpu_get_reg(REG_PREVIOUSPC)); }

// --- The main CPU's registers --------------------------------------------------------------------

void ddragon3_interrupt() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 6 : 5, LINE_HOLD); }

// The command goes by NMI, so it gets through even when the sound program has its maskable
// interrupts off.
constexpr SoundCommand ddragon3_command{.cpu = sound_cpu, .line = NMI_LINE, .state = LINE_PULSE};

// Merging comes before dispatch, so the cases act on the whole register and not on the raw bus
// value. For example, writing 0x0040 to word 0 sets bit 6 of video_reg, and the next frame has its
// sprites on top.
void ddragon3_io_w(u32 offset, u16 data, u16 mem_mask) {
    u16& reg = wrapped(board.io_reg, offset);
    combine_data(reg, data, mem_mask);
    switch (offset) {
    case 0: board.video_reg = reg; break;
    // The low byte of the merged register is sent on any write to this word, so even a write to
    // the high half alone repeats the last command.
    case 1: command_w<ddragon3_command>(0, u8(reg)); break;
    // These three words are stored but cause nothing else; they are listed so that they stay out
    // of the log.
    case 2:
    case 3:
    case 4: break;
    default:
        error_log_printf("OUTPUT 1400[%02x] %08x, pc=%06x \n", offset, unsigned(data),
                         program_counter());
        break;
    }
}

// Here the ports are 16 bits wide already, one for each word. The fallback reads as all ones,
// which for active-low inputs means nothing pressed.
u16 ddragon3_input_r(u32 offset, u16) {
    if (offset < 4) return input_port_read(int(offset));
    error_log_printf("INPUT 1800[%02x] \n", offset);
    return 0xffff;
}

// The other boards' ports are bytes, paired into words: the last word holds the two switches
// that do not fit, at bits 8-9 on the bootleg and at bits 14-15 on The Combatribes.
template <int LastShift>
u16 paired_input_r(u32 offset, u16) {
    // Port 3 gives its low four bits to word 0, and ports 4 and 5 six bits each to words 1 and 2.
    // A coin switch at bit 0 of port 3, for instance, is seen at bit 8 of word 0.
    const auto port = [](int n) { return input_port_read(n); };
    switch (offset) {
    case 0: return u16(port(0) | (port(3) & 0x0f) << 8);
    case 1: return u16(port(1) | (port(4) & 0x3f) << 8);
    case 2: return u16(port(2) | (port(5) & 0x3f) << 8);
    // Bits 6 and 7 of port 5 are left over from word 2. For 0xc0 the bootleg's shift of 2 gives
    // 0x0300 and The Combatribes' shift of 8 gives 0xc000.
    case 3: return u16((port(5) & 0xc0) << LastShift);
    default: return 0xffff;
    }
}

// The reference gives each version a plain name that can still be used as a template argument of
// moved_rows.
inline constexpr auto& ddrago3b_input_r = paired_input_r<2>;
inline constexpr auto& ctribe_input_r = paired_input_r<8>;

// Scroll values are just stored; draw_background hands them to both layers once a frame, so of
// several writes within one frame the last one counts.
void ddragon3_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    switch (offset) {
    case 0: combine_data(board.fg_scroll_x, data, mem_mask); break;
    case 1: combine_data(board.fg_scroll_y, data, mem_mask); break;
    case 2: combine_data(board.bg_scroll_x, data, mem_mask); break;
    case 3: combine_data(board.bg_scroll_y, data, mem_mask); break;
    case 6:
        // Merged first and masked afterwards, so bits above the ninth never reach the comparison
        // in draw_background.
        combine_data(board.bg_tilebase, data, mem_mask);
        board.bg_tilebase &= 0x1ff;
        break;
    default: error_log_printf("OUTPUT c00[%02x] %02x \n", offset, unsigned(data)); break;
    }
}

// --- Sound --------------------------------------------------------------------------------------

// --- Video --------------------------------------------------------------------------------------

void background_tile(u32 index) {
    // Word 0x3123 with tile base 1 gives code 0x1123 and colour 3 + 16 = 19. Adding 16 keeps the
    // background's colours in the upper half of the tile set's 32, clear of the foreground's 0-15.
    const u16 word = bg_ram[index];
    tile_info_set(0, (word & 0x0fffu) | u32(board.bg_tilebase & 1) << 12, (word >> 12) + 16u);
}

void foreground_tile(u32 index) {
    // The code has 13 bits in its own word, so the foreground reaches all 8192 tiles without the
    // tile base. It draws from the same graphics set as the background, with one flip available
    // and the other fixed off.
    const u16 attributes = fg_ram[2 * index];
    tile_info_set(0, fg_ram[2 * index + 1] & 0x1fffu, attributes & 0x0fu,
                  tile_flips(bit(attributes, 6), false));
}

// Both layers share this code and differ in how many words make a tile. Foreground word 5 belongs
// to tile 5 / 2 = 2, so changing either word of a pair redraws the same tile.
template <MappedRam<u16>& Ram, Tilemap*& Layer, int WordsPerTile>
void tile_ram_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = Ram[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    // Compared after merging, so rewriting the same value costs no redraw. Programs that refresh a
    // whole screen with unchanged data rely on this for speed, not for a correct picture.
    if (word != before) tilemap_dirty_tile(Layer, (offset % Ram.count()) / WordsPerTile);
}

// The word counts here have to match the way background_tile and foreground_tile index the RAM; a
// mismatch would mark the wrong tiles and leave stale ones on screen.
inline constexpr auto& ddragon3_bg_ram_w = tile_ram_w<bg_ram, background, 1>;
inline constexpr auto& ddragon3_fg_ram_w = tile_ram_w<fg_ram, foreground, 2>;

// Each field of board is listed by hand, so a new register has to be added here as well. The
// Combatribes uses the same start routine.
bool ddragon3_video_start() {
    start_state("ddragon3", board, board.io_reg, board.video_reg, board.fg_scroll_x,
                board.fg_scroll_y, board.bg_scroll_x, board.bg_scroll_y, board.bg_tilebase,
                board.old_bg_tilebase);
    background =
        tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 32, 32);
    foreground = tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 16, 32, 32);
    // The null check has to stay ahead of the next call, which uses the foreground. Returning
    // false reports that video could not be started.
    if (!background || !foreground) return false;
    // Pen 0 of the foreground is the see-through one, which lets the layers drawn earlier show
    // between its shapes.
    tilemap_set_clear_pen(foreground, 0);
    return true;
}

// Entries in RAM order. A strip's tiles count up as it climbs, whatever its flips.
void ddragon3_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    // The second graphics set, with 16 colours of its own. Since sprites are drawn straight into
    // the bitmap, a later entry covers an earlier one.
    const GraphicsElement* gfx = Machine->gfx[1];
    walk_sprites<8>(sprite_ram.span(), [&](auto sprite) {
        const u16 attributes = sprite[1];
        // Bit 0 switches the entry on. A clear bit skips this entry alone; it does not end the
        // list.
        if (!bit(attributes, 0)) return;
        // The ninth bit of x comes from the attributes. Values above 0x17f stand for positions
        // left of the screen: 0x1f0 becomes 0x1f0 - 0x200 = -16, so a sprite can slide in from the
        // edge.
        int x = (sprite[5] & 0xff) | (bit(attributes, 2) << 8);
        if (x > 0x17f) x -= 0x200;
        // Y counts upwards in the RAM, so it is subtracted. With bit 1 clear, 0x40 gives 0xf0 -
        // 0x40 = 176 as the top of the lowest tile.
        int y = (bit(attributes, 1) ? 0x1ef : 0xf0) - (sprite[0] & 0xff);
        // The code is split over two words, each giving its low byte: 0x34 in word 2 and 0x12 in
        // word 3 make 0x1234.
        const u32 code = (sprite[2] & 0xffu) | (sprite[3] & 0xffu) << 8;
        const u32 color = sprite[4] & 0x0f;
        const bool flip_x = bit(attributes, 4);
        const bool flip_y = bit(attributes, 3);
        // This counts the tiles beyond the first, hence the <= in the loop. Attributes 0x0041 give
        // (0x41 >> 5) & 7 = 2, so three tiles are drawn; starting at y = 176 they lie at 176, 160
        // and 144.
        const u32 extra = (attributes >> 5) & 7;
        for (u32 i = 0; i <= extra; ++i, y -= 16) {
            drawgfx(bitmap, gfx, code + i, color, flip_x, flip_y, x, y, clip, DRAW_PEN, 0);
        }
    });
}

// Has to run before any foreground is rendered, since it loads the scroll of both layers and not
// just that of the background.
void draw_background(Bitmap* bitmap, const Rectangle* clip) {
    // The tile base enters the tile codes through background_tile, so a change makes the whole
    // layer stale although its RAM is the same. Without this, tiles already drawn would keep
    // showing the old half of the set.
    if (board.bg_tilebase != board.old_bg_tilebase) {
        board.old_bg_tilebase = board.bg_tilebase;
        tilemap_dirty_all(background);
    }
    tilemap_set_col_yscroll(background, 0, board.bg_scroll_y);
    tilemap_set_row_xscroll(background, 0, board.bg_scroll_x);
    tilemap_set_col_yscroll(foreground, 0, board.fg_scroll_y);
    tilemap_set_row_xscroll(foreground, 0, board.fg_scroll_x);
    // The background is opaque and covers the clip area, so nothing clears the bitmap beforehand.
    // For the same reason it has to be drawn first.
    tilemap_render(bitmap, clip, background, 0, 0);
}

void ddragon3_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(bitmap, clip);
    // The bit is read once a frame, so the order holds for the whole picture: set, the sprites
    // hide the foreground; clear, the foreground hides the sprites.
    if (bit(board.video_reg, 6)) {
        tilemap_render(bitmap, clip, foreground, 0, 0);
        ddragon3_draw_sprites(bitmap, clip);
    } else {
        ddragon3_draw_sprites(bitmap, clip);
        tilemap_render(bitmap, clip, foreground, 0, 0);
    }
}

// Sprites are on top here whatever video_reg holds, though the game's I/O writes still store it.
void ctribe_video_update(Bitmap* bitmap, const Rectangle* clip) {
    draw_background(bitmap, clip);
    tilemap_render(bitmap, clip, foreground, 0, 0);
    ddragon3_draw_sprites(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> video_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x080000, 0x080fff, HANDLER_RAM, {ddragon3_fg_ram_w, &fg_ram}},
    {0x082000, 0x0827ff, HANDLER_RAM, {ddragon3_bg_ram_w, &bg_ram}},
    {0x0c0000, 0x0c000f, {},          ddragon3_scroll_w},
};

// Two rows share address 0x100000, one for reads and one for writes: reading gives the four input
// words and writing reaches the eight I/O registers. What was written cannot be read back.
constexpr MapRow<u16> ddragon3_rows[] = {
    {0x100000, 0x100007, ddragon3_input_r, {}},
    {0x100000, 0x10000f, {},               ddragon3_io_w},
    {0x140000, 0x1405ff, HANDLER_RAM,      {paletteram16_xBBBBBGGGGGRRRRR_w, &paletteram16}},
    {0x180000, 0x180fff, HANDLER_RAM,      {HANDLER_RAM, &sprite_ram}},
};

// The bootleg and The Combatribes have the same addresses and differ in how the input bytes are
// packed and how a colour is laid out, so those two handlers are the parameters.
template <ReadFunction<u16> Inputs, WriteFunction<u16> Palette>
constexpr MapRow<u16> moved_rows[] = {
    {0x081000, 0x081fff, HANDLER_RAM, {HANDLER_RAM, &sprite_ram}},
    {0x100000, 0x1005ff, HANDLER_RAM, {Palette, &paletteram16}},
    {0x140000, 0x14000f, {},          ddragon3_io_w},
    {0x180000, 0x180007, Inputs,      {}},
};

constexpr MapRow<u16> work_ram_rows[] = {
    {0x1c0000, 0x1c3fff, HANDLER_RAM, HANDLER_RAM},
};

constexpr auto ddragon3_map = join_maps(video_rows, ddragon3_rows, work_ram_rows);
constexpr auto ddrago3b_map = join_maps(
    video_rows, moved_rows<ddrago3b_input_r, paletteram16_xBBBBBGGGGGRRRRR_w>, work_ram_rows);
// This game has four bits for each colour component where the other two have five, hence the
// different palette handler.
constexpr auto ctribe_map = join_maps(
    video_rows, moved_rows<ctribe_input_r, paletteram16_xxxxBBBBGGGGRRRR_w>, work_ram_rows);

// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr int sound_clock = 3'579'545;

// Four planes, each a quarter of the loaded chips; the right half of a tile 128 bits on.
constexpr GraphicsLayout layout_of(u32 total, u32 plane_bits) {
    // Offsets are in bits. A tile takes 256 bits, or 32 bytes, in each plane: the left eight
    // columns fill the first 16 bytes and the right eight the next 16. The planes lie far apart,
    // so one tile is gathered from four places in the region.
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 4,
            .plane_offset = {0, plane_bits, 2 * plane_bits, 3 * plane_bits},
            .x_offset = steps(0, 8) + steps(128, 8),
            .y_offset = steps(0, 16, 8),
            .element_increment = 256};
}

// Planes 0x200000 bits apart are 0x40000 bytes apart, the size of one tile file, and 8192 tiles of
// 32 bytes fill just that.
constexpr GraphicsLayout tile_layout = layout_of(8192, 0x200000);
// Here the planes are 0x100000 bytes apart, but 18432 tiles of 32 bytes use 0x90000 of each. The
// rest is padding that no sprite code should reach.
constexpr GraphicsLayout sprite_layout = layout_of(18432, 0x800000);

// Sprites take palette entries 0-255 and tiles start at 256 with 32 colours of 16, of which the
// foreground uses 256-511 and the background 512-767. Together they fill the 768 entries set in
// construct_board.
constexpr GraphicsDecodeEntry ddragon3_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 256, 32},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0, 16},
};

constexpr YM2151Interface ddragon3_ym2151{
    .num = 1,
    .baseclock = sound_clock,
    .mixing_level = {stereo_levels(45, 45)},
    .irq_handler = {technos_68000_ym2151_irq},
};

constexpr OKIM6295Interface ddragon3_okim6295{
    .num = 1, .frequency = {8500}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};

// The main CPU must come first, because ddragon3_interrupt addresses it as number 0, and the sound
// CPU second to match sound_cpu. The interrupt routine runs twice a frame and tells its calls
// apart by cpu_getiloops: at 0 it raises level 6, otherwise level 5.
template <const auto& MainMap, const auto& SoundMap>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(MainMap)
        .vblank_irq(ddragon3_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, sound_clock)->memory(SoundMap);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 240, {0, 319, 8, 239});
    md.gfx_decode_list = ddragon3_graphics;
    mdesc_set_palette(md, 768, 0);
    mdesc_set_video(md, ddragon3_video_start, ddragon3_video_update);
    mdesc_add_sound(md, "ym", ddragon3_ym2151);
    mdesc_add_sound(md, "oki", ddragon3_okim6295);
}

constexpr auto construct_ddragon3 = construct_board<ddragon3_map, technos_68000_sound_map>;
constexpr auto construct_ddrago3b = construct_board<ddrago3b_map, technos_68000_sound_map>;

void construct_ctribe(MachineDescription& md) {
    // The overrides below must follow this call, which sets the timing and the update routine for
    // Double Dragon 3 and would undo them.
    construct_board<ctribe_map, technos_sound_map>(md);
    mdesc_set_timing(md, 60, 2500);
    md.video_update_fn = ctribe_video_update;
}

// --- Inputs -------------------------------------------------------------------------------------

// A player's byte, shifted up by 8 for the high half of a word.
constexpr auto player(int n, int shift = 0) {
    // For the high half of a word the up bit 0x04 becomes 0x0400 and the start bit 0x80 becomes
    // 0x8000. The start input is found by adding n - 1 to the first player's, so the start types
    // have to be consecutive.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(
        joystick_8way(n, {.up = at(0x04), .down = at(0x08), .left = at(0x02), .right = at(0x01)}),
        buttons(n, {at(0x10), at(0x20), at(0x40)}), active_low(at(0x80), IPT_START1 + u32(n - 1)));
}

// clang-format off
constexpr auto ddragon3_ports = join(
    port(player(1), player(2, 8)),
    port(active_low(0x0001, IPT_COIN1), active_low(0x0002, IPT_COIN2),
         active_low(0x0004, IPT_COIN3), active_low(0x0008, IPT_COIN4),
         active_low(0xfff0, IPT_UNKNOWN)),
    port(player(3),
         unknown_settings<0x0300>("Coinage", 0x0300), unknown_switches<0x0c00>(),
         on_when_low(0x1000, "Coin Statistics"), on_when_low(0x2000, "Demo Sounds", is_default),
         on_when_low(0x4000, "Invert Screen"), unknown_switches<0x8000>()),
    port(active_low(0x00ff, IPT_UNKNOWN),
         unknown_settings<0x0100>("Starting Power"),
         unknown_settings<0x0200>("Simultaneous Players"),
         unknown_settings<0x0400>("Stage Clear Power"),
         on_when_low(0x0800, "Test Mode?"), unknown_switches<0x1000>(),
         on_when_low(0x2000, "P1 hurt P2"),
         dip(0xc000, "Difficulty", {{0x4000, "Easy"}, {0xc000, "Normal", is_default},
                                    {0x8000, "Hard"}, {0x0000, "Hardest"}})));

// These are ports 0-3 as paired_input_r numbers them. The two switch banks have to follow as ports
// 4 and 5.
constexpr auto paired_controls = join(
    port(player(1)), port(player(2)), port(player(3)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4)));

constexpr auto coin_switches = join(
    unknown_settings<0x03>("Coinage"), off_on(Active::low, 0x04, "Unused"),
    off_on(Active::low, 0x08, "Unused"));

constexpr auto ddrago3b_ports = join(
    paired_controls,
    port(coin_switches, on_when_low(0x10, "Continue Discount"),
         on_when_low(0x20, "Demo Sounds", is_default), on_when_low(0x40, "Flip Screen"),
         off_on(Active::low, 0x80, "Unused")),
    port(unknown_settings<0x03>("Difficulty"), on_when_low(0x04, "P1 hurt P2"),
         unknown_switches<0x08>(), on_when_low(0x10, "Test Mode"),
         unknown_settings<0x20>("Stage Clear Power"), unknown_settings<0x40>("Starting Power"),
         unknown_settings<0x80>("Simultaneous Players")));

// The Combatribes has vblank where the others have the fourth coin input. Bit 3 of port 3 ends up
// at bit 11 of the first input word.
constexpr auto ctribe_ports = join(
    amend_port(paired_controls, 3, active_high(0x08, IPT_VBLANK)),
    port(coin_switches,
         dip(0x10, "Continue Discount", {{0x10, "No", is_default}, {0x00, "Yes"}}),
         on_when_low(0x20, "Demo Sounds", is_default), on_when_low(0x40, "Flip Screen"),
         off_on(Active::low, 0x80, "Unused")),
    port(unknown_settings<0x03>("Difficulty"), unknown_settings<0x04>("Timer Speed"),
         off_on(Active::low, 0x08, "Unused"), on_when_low(0x10, "Test Mode"),
         unknown_settings<0x60>("Stage Clear Power"),
         unknown_settings<0x80>("Simultaneous Players")));
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// Each plane's sprite chips: four of 0x20000 and a fifth of 0x10000.
template <size_t N>
constexpr auto sprite_plane(u32 offset, const char* const (&names)[N]) {
    // The five files cover 0x90000 bytes in a row from the plane's start, which is the part
    // sprite_layout decodes. Order matters: a swapped pair would mix one plane of some sprites
    // with another's.
    return join(rom_series(offset, 0x20000, {names[0], names[1], names[2], names[3]}),
                rom_load(names[4], offset + 0x80000, 0x10000));
}

// The two files hold alternate bytes of the 68000's words. The even address is the high byte, so
// 30a15 supplies the high halves and 30a14 the low ones.
constexpr auto ddragon3_program =
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("30a14", 1, 0x40000, every_other_byte),
         rom_load("30a15", 0, 0x20000, every_other_byte));

// Shared with the bootleg, which has the same sound program, graphics and samples. The four sprite
// planes start 0x100000 bytes apart, as sprite_layout requires.
constexpr auto ddragon3_rest =
    join(rom_image(REGION_TYPE_CPU2, "dd3.06", 0x10000),
         rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x40000, {"dd3.f", "dd3.e", "dd3.b", "dd3.a"}),
         rom_region(REGION_TYPE_GFX2, 0x400000, REGIONFLAG_DISPOSE),
         sprite_plane(0x000000, {"dd3.3e", "dd3.3d", "dd3.3c", "dd3.3b", "dd3.3a"}),
         sprite_plane(0x100000, {"dd3.2e", "dd3.2d", "dd3.2c", "dd3.2b", "dd3.2a"}),
         sprite_plane(0x200000, {"dd3.1e", "dd3.1d", "dd3.1c", "dd3.1b", "dd3.1a"}),
         sprite_plane(0x300000, {"dd3.0e", "dd3.0d", "dd3.0c", "dd3.0b", "dd3.0a"}),
         rom_region(REGION_TYPE_SOUND1, 0x80000), rom_series(0, 0x40000, {"dd3.j7", "dd3.j8"}));

constexpr auto ddragon3_roms = join(ddragon3_program, ddragon3_rest);

// The bootleg's program is in dd3.01, dd3.03 and dd3.02, but where each lies is not known: the
// region is asked for as one image.
constexpr auto ddrago3b_roms = join(unnamed_image(REGION_TYPE_CPU1, 0x80000), ddragon3_rest);

// The big sprite files hold 0x80000 bytes each and are followed by one of 0x10000, so the planes
// come out at the same addresses as in Double Dragon 3 and the same layouts serve. The sample file
// is loaded with its halves exchanged: its first 0x20000 bytes go to the upper half of the region
// and the rest to the lower.
constexpr auto ctribe_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_interleaved(0, 0x20000, {"ic-25", "ic-26"}),
         rom_load("ct_ep2.rom", 0x40001, 0x10000, every_other_byte),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("ct_ep4.rom", 0, 0x8000),
         rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x40000, {"ct_mr7.rom", "ct_mr6.rom", "ct_mr5.rom", "ct_mr4.rom"}),
         rom_region(REGION_TYPE_GFX2, 0x400000, REGIONFLAG_DISPOSE),
         rom_load("ct_mr3.rom", 0x000000, 0x80000), rom_load("ct_ep5.rom", 0x080000, 0x10000),
         rom_load("ct_mr2.rom", 0x100000, 0x80000), rom_load("ct_ep6.rom", 0x180000, 0x10000),
         rom_load("ct_mr1.rom", 0x200000, 0x80000), rom_load("ct_ep7.rom", 0x280000, 0x10000),
         rom_load("ct_mr0.rom", 0x300000, 0x80000), rom_load("ct_ep8.rom", 0x380000, 0x10000),
         rom_region(REGION_TYPE_SOUND1, 0x40000), rom_load("ct_mr8.rom", 0x20000, 0x20000),
         rom_continue(0, 0x20000));

// The bootleg's own file names are not known.
constexpr auto ctribeb_roms = unnamed(ctribe_roms);

// --- Games --------------------------------------------------------------------------------------

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord ddragon3{"ddragon3",     "",
                              "1990",         "Double Dragon 3 - The Rosetta Stone",
                              "Technos",      construct_ddragon3,
                              ddragon3_ports, ddragon3_roms,
                              flags};

constexpr GameRecord ctribe{
    "ctribe",     "",          "1990", "The Combatribes (US)", "Technos", construct_ctribe,
    ctribe_ports, ctribe_roms, flags};

// The Double Dragon 3 bootleg replaces the machine, inputs and ROMs because its map differs. The
// Combatribes bootleg keeps its parent's machine and inputs and changes just the ROM list.
constexpr GameRecord games[] = {
    ddragon3,
    clone_of(ddragon3, "ddrago3b", "Double Dragon 3 - The Rosetta Stone (bootleg)",
             {.manufacturer = "bootleg",
              .construct_fn = construct_ddrago3b,
              .input_port_list = ddrago3b_ports,
              .rom_list = ddrago3b_roms}),
    ctribe,
    clone_of(ctribe, "ctribeb", "The Combatribes (bootleg)",
             {.manufacturer = "bootleg", .rom_list = ctribeb_roms}),
};

}  // namespace

// Without extern this const table would have internal linkage and could not be reached from other
// files.
extern const GameTable ddragon3_games{games};

}  // namespace vesk
