// Data East's Battle Rangers board: two HuC6280s, main and sound, and one video display controller
// of the HuC6270 kind. Its 64 K words of video RAM hold the 8 x 8 background tiles, a 64 x 64 map
// of them, 16 x 16 sprite patterns and a table of 64 sprites, all reached through an address
// latch and a data port. The main CPU's interrupt draws the screen band by band, so that what the
// program changes between bands (a raster split) shows below it. The sound is a YM2203 and an
// MSM5205 that the sound CPU feeds a byte for every two samples.
#include "audio/fm/ym2203.h"
#include "audio/pcm/msm5205.h"
#include "cpu/h6280/h6280.h"
#include "drivers/driver.h"
#include "video/gfx.h"

namespace vesk {
namespace {

constexpr u32 vram_words = 0x10000;
constexpr u32 map_cells = 64 * 64;
// A tile is 16 words and a pattern 64, so 4096 tiles or 1024 patterns each fill the 0x10000 words
// exactly. Any word of video RAM therefore belongs to one tile and to one pattern at the same
// time, and a write has to be taken as a change to both.
constexpr u32 tiles = 4096;
constexpr u32 patterns = 1024;
constexpr u32 sprites = 64;
constexpr u32 raster_offset = 56;  // the raster compare counts from 56 lines before the first

// Registers of the controller that the board uses.
enum Register : u32 {
    // The values are indexes into `vdc.registers`. DATA and CONTROL never reach that array: a
    // write to DATA goes on to video RAM and one to CONTROL is split into fields of its own.
    WRITE_ADDRESS = 0,
    READ_ADDRESS = 1,
    DATA = 2,
    CONTROL = 5,
    RASTER_COMPARE = 6,
    SCROLL_X = 7,
    SCROLL_Y = 8,
    SPRITE_TABLE = 19,
};

// The two CPUs' work RAM, which lies past the end of their program regions.
struct {
    std::array<u8, 0x2000> main{};
    std::array<u8, 0x2000> sound{};
} work_ram;

// The memory maps name the work RAM only as banks 8 and 7, so these two bases must be set before
// either CPU touches its RAM at 0x1f0000.
void machine_start_battlera() {
    start_state("battlera_ram", work_ram, work_ram.main, work_ram.sound);
    bank_set_base(8, work_ram.main.data());
    bank_set_base(7, work_ram.sound.data());
}

struct {
    std::array<u8, 2 * vram_words> vram{};  // each word high byte first
    std::array<u16, 32> registers{};
    // The register that the data port writes to, until another is latched. It can hold any byte,
    // so `HuC6270_data_w` uses it as an index only for the registers it knows.
    u8 selected = 0;
    // Words added to the write address after each complete word. The initial 1 is also what
    // `increments[0]` gives.
    u16 inc_value = 1;
    bool rcr_enable = false;
    bool irq_enable = false;
    bool sb_enable = false;
    bool bb_enable = false;
    // Set by the interrupt on each line and read back by the status port, so a program that polls
    // the status sees the line of the latest interrupt.
    int current_scanline = 0;
    // Where the next band starts: the line at which the last raster match drew, or 0 at the start
    // of a frame.
    int last_line = 0;
    bool bldwolf_vblank = false;
    u8 control_port_select = 0;
    // The byte being played, with the nibble that is due next in its upper half.
    u8 msm5205_next = 0;
    bool adpcm_toggle = false;
} vdc;

// None of this is passed to `start_state`. The decoded sets and the two background bitmaps follow
// from video RAM, and setting every dirty flag is enough to have them rebuilt at the next band.
struct {
    // One flag a tile, raised when any of its 16 words changes. It is used twice, to decode the
    // tile and then to redraw the map cells that show it, so it may be cleared only after both.
    std::array<u8, tiles> vram_dirty{};
    std::array<u8, patterns> sprite_dirty{};
    // One flag a map cell, raised when the cell's own word changes, even if the tile it now names
    // was decoded long ago.
    std::array<u8, map_cells> vram_ptr_dirty{};
    Bitmap* tile_bitmap = nullptr;   // the whole background
    Bitmap* front_bitmap = nullptr;  // its pixels that stand in front of sprites of priority 0,
                                     // in the tiles' own colours
    Bitmap* frame = nullptr;         // the bands drawn so far, shown by the screen update
    GraphicsElement* tile_gfx = nullptr;
    GraphicsElement* sprite_gfx = nullptr;
    // Only its blank element 0 is drawn, in its colour 0: the pen that marks the background's
    // clear pixels in `front_bitmap`. It is never decoded again, so it stays blank whatever the
    // words of tile 0 (the first cells of the map) hold.
    GraphicsElement* front_gfx = nullptr;
} drawn;

// The address wraps, so a sprite table near the end of video RAM runs on at its start: with the
// table at 0xfffe, word 3 of the first entry is read from address 1.
u16 vram_word(u32 address) {
    address %= vram_words;
    return u16(vdc.vram[2 * address] << 8 | vdc.vram[2 * address + 1]);
}

void everything_dirty() {
    drawn.vram_dirty.fill(1);
    drawn.sprite_dirty.fill(1);
    drawn.vram_ptr_dirty.fill(1);
}

// --- Graphics, decoded from video RAM as it is written -------------------------------------------

constexpr GraphicsLayout battlera_tilelayout{.width = 8,
                                             .height = 8,
                                             .total = tiles,
                                             .planes = 4,
                                             .plane_offset = {128, 136, 0, 8},
                                             .x_offset = steps(0, 8),
                                             .y_offset = steps(0, 8, 16),
                                             .element_increment = 256};

// Here the four planes follow one another, 16 words each and 256 bits apart, while a tile packs
// two planes into the two bytes of each word. The 1024 bits of an element are the 64 words of one
// pattern.
constexpr GraphicsLayout battlera_spritelayout{.width = 16,
                                               .height = 16,
                                               .total = patterns,
                                               .planes = 4,
                                               .plane_offset = {768, 512, 256, 0},
                                               .x_offset = steps(0, 16),
                                               .y_offset = steps(0, 16, 16),
                                               .element_increment = 1024};

// Makes a set from video RAM and hands its ownership to the slot it is installed in. The result is
// null when no slot is free or the set can't be made, which `video_start_battlera` turns into a
// failed start.
GraphicsElement* install_set(const GraphicsLayout& layout, int first_color, int colors) {
    const int slot = gfx_first_free_slot();
    GfxPtr gfx = gfx_element_create(vdc.vram, layout);
    if (slot < 0 || !gfx) return nullptr;
    gfx_set_colors(*gfx, first_color, colors);
    return gfx_install(slot, std::move(gfx));
}

bool video_start_battlera() {
    start_state("battlera", vdc, vdc.vram, vdc.registers, vdc.selected, vdc.inc_value,
                vdc.rcr_enable, vdc.irq_enable, vdc.sb_enable, vdc.bb_enable, vdc.current_scanline,
                vdc.last_line, vdc.bldwolf_vblank, vdc.control_port_select, vdc.msm5205_next,
                vdc.adpcm_toggle);
    // Drops the pointers of an earlier start. It has to come before `everything_dirty`, whose
    // flags it would otherwise clear again.
    drawn = {};
    everything_dirty();
    // A loaded state replaces video RAM without passing through `write_vram_byte`, so no flag
    // would show that the decoded graphics are out of date.
    ss_register_postload_func(everything_dirty);
    drawn.tile_gfx = install_set(battlera_tilelayout, 0, 16);
    drawn.sprite_gfx = install_set(battlera_spritelayout, 256, 16);
    // It starts at colour 256 so that its pen 0 is palette entry 256, the one `partial_refresh`
    // treats as clear. Tiles use entries 0 to 255 and can't be mistaken for it.
    drawn.front_gfx = install_set(battlera_tilelayout, 256, 16);
    // 64 cells of 8 pixels make 512 each way, the whole map, so that scrolling is only a shifted
    // copy.
    drawn.tile_bitmap = tracked_bitmap_create(512, 512);
    drawn.front_bitmap = tracked_bitmap_create(512, 512);
    drawn.frame =
        tracked_bitmap_create(Machine->mdesc->screen_width, Machine->mdesc->screen_height);
    return drawn.tile_gfx && drawn.sprite_gfx && drawn.front_gfx && drawn.tile_bitmap &&
           drawn.front_bitmap && drawn.frame;
}

// --- The controller's ports ---------------------------------------------------------------------

u8 HuC6270_register_r(u32) {
    const bool at_compare =
        u32(vdc.current_scanline) + raster_offset == vdc.registers[RASTER_COMPARE];
    return u8(at_compare << 2 | vdc.bldwolf_vblank << 5);
}

void HuC6270_register_w(u32 offset, u8 data) {
    if (offset == 0) vdc.selected = data;
}

void write_vram_byte(u32 byte, u8 data) {
    u8& stored = vdc.vram[byte % vdc.vram.size()];
    // Writing the value already there leaves the flags alone, so a program that rewrites the same
    // graphics causes no decoding or redrawing.
    if (stored == data) return;
    stored = data;
    const u32 address = (byte / 2) % vram_words;
    // Nothing tells what a word is used for, so each possible use is flagged. Word 0x1234 marks
    // tile 0x123 and pattern 0x48; word 0x0234 also marks map cell 0x234, as it lies in the first
    // 4096 words.
    drawn.vram_dirty[(address >> 4) % tiles] = 1;
    drawn.sprite_dirty[(address >> 6) % patterns] = 1;
    if (address < map_cells) drawn.vram_ptr_dirty[address] = 1;
}

// Chosen by bits 3 and 4 of the control register's high byte: 0x08 gives 32 and 0x18 gives 128. A
// step of 64 goes one row down the map, since a row has 64 cells.
constexpr u16 increments[] = {1, 32, 64, 128};

void set_byte(u16& value, u32 offset, u8 data) {
    value = offset == 0 ? u16((value & 0xff00) | data) : u16((value & 0x00ff) | data << 8);
}

// The data port takes a register's low byte at offset 0 and its high byte at offset 1. What
// happens to the byte depends on the register last latched by `HuC6270_register_w`, so the latch
// must be written first.
void HuC6270_data_w(u32 offset, u8 data) {
    offset &= 1;
    const u32 selected = vdc.selected;
    switch (selected) {
    case DATA: {
        const u16 address = vdc.registers[WRITE_ADDRESS];
        // Words are stored high byte first, so the low byte goes to the odd position. With write
        // address 0x1000, the low byte lands at byte 0x2001 and the high byte at 0x2000.
        write_vram_byte(2 * address + (offset == 0 ? 1 : 0), data);
        // Only the high byte completes a word and moves the address on, so a program writes low,
        // then high. Address 0x1000 with a step of 32 becomes 0x1020, and the cast wraps past
        // 0xffff to the start.
        if (offset == 1) vdc.registers[WRITE_ADDRESS] = u16(address + vdc.inc_value);
        return;
    }
    case CONTROL:
        if (offset == 0) {
            vdc.rcr_enable = bit(data, 2);
            vdc.irq_enable = bit(data, 3);
            vdc.sb_enable = bit(data, 6);
            vdc.bb_enable = bit(data, 7);
        } else {
            vdc.inc_value = increments[bits(data, 3, 2)];
        }
        return;
    case WRITE_ADDRESS:
    case READ_ADDRESS:
    case RASTER_COMPARE:
    case SCROLL_X:
    case SCROLL_Y:
    case SPRITE_TABLE: set_byte(vdc.registers[selected], offset, data); return;
    default:
        if (selected >= 15 && selected <= 18) {
            error_log_printf("%04x: dma 2 %02x\n", activecpu_get_reg(REG_PREVIOUSPC), data);
        }
        error_log_printf("%04x: unknown write to  VDC_register %02x (%02x) at %02x\n",
                         activecpu_get_reg(REG_PREVIOUSPC), selected, data, offset);
        return;
    }
}

// Video RAM byte by byte, bypassing the ports. What is written here is drawn like the rest, so the
// decoded graphics never lag behind the RAM.
u8 HuC6270_debug_r(u32 offset) { return vdc.vram[offset % vdc.vram.size()]; }
void HuC6270_debug_w(u32 offset, u8 data) { write_vram_byte(offset, data); }

// --- Drawing ------------------------------------------------------------------------------------

void decode_dirty() {
    // The flags are left set here, because `redraw_background` still needs them to find the cells
    // that show a changed tile. It must therefore run straight after this.
    for (u32 tile = 0; tile < tiles; ++tile) {
        if (!drawn.vram_dirty[tile]) continue;
        gfx_decode_element(drawn.tile_gfx, tile, vdc.vram, battlera_tilelayout);
    }
    for (u32 pattern = 0; pattern < patterns; ++pattern) {
        if (drawn.sprite_dirty[pattern]) {
            gfx_decode_element(drawn.sprite_gfx, pattern, vdc.vram, battlera_spritelayout);
        }
    }
}

// Redraws the cells whose word changed or whose tile was decoded anew, into both bitmaps. A map
// word has the tile in its low 12 bits and the colour above: 0x3123 is tile 0x123 in colour 3.
void redraw_background() {
    for (u32 cell = 0; cell < map_cells; ++cell) {
        const u16 word = vram_word(cell);
        const u32 tile = word & 0xfff;
        if (!drawn.vram_dirty[tile] && !std::exchange(drawn.vram_ptr_dirty[cell], 0)) continue;
        // When the tile itself is dirty the test above stops before its `std::exchange`, so the
        // cell's flag is still set and has to be cleared here.
        drawn.vram_ptr_dirty[cell] = 0;
        const int x = 8 * int(cell % 64);
        const int y = 8 * int(cell / 64);
        drawgfx(drawn.tile_bitmap, drawn.tile_gfx, tile, word >> 12, false, false, x, y, nullptr,
                DRAW_OPAQUE);
        // The cell is first filled with the clear pen and then gets the tile without its pen 0.
        // Without the fill, pixels of the cell's former tile would remain in front of the sprites.
        drawgfx(drawn.front_bitmap, drawn.front_gfx, 0, 0, false, false, x, y, nullptr,
                DRAW_OPAQUE);
        drawgfx(drawn.front_bitmap, drawn.tile_gfx, tile, word >> 12, false, false, x, y, nullptr,
                DRAW_PEN, 0);
    }
    // Cleared only after the whole map is done, as one tile may appear in many cells. The
    // patterns' flags were used by `decode_dirty` and end here too.
    drawn.vram_dirty.fill(0);
    drawn.sprite_dirty.fill(0);
}

// 64 entries of four words from the table's address, which wraps round video RAM: y, x, the
// pattern, and colour, priority, size and flips. The first entry lies on top.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool priority) {
    const u32 table = vdc.registers[SPRITE_TABLE];
    // Runs from entry 63 down to 0, so that earlier entries are painted over later ones.
    for (u32 n = sprites; n-- > 0;) {
        const u32 entry = table + 4 * n;
        const u16 attributes = vram_word(entry + 3);
        if (bit(attributes, 7) != priority) continue;
        // Codes 0, 1 and 3 give sprites of 1, 2 and 4 patterns in height; an entry with code 2 is
        // not drawn.
        const u32 height_code = bits(attributes, 12, 2);
        if (height_code == 2) continue;
        const int rows = height_code == 3 ? 4 : int(height_code) + 1;
        const bool wide = bit(attributes, 8);
        const bool flip_x = bit(attributes, 11);
        const bool flip_y = bit(attributes, 15);
        u32 code = vram_word(entry + 2) >> 1;
        // A wide sprite starts on a multiple of four and takes two patterns a row. A pattern word
        // of 0x020a gives code 0x105, rounded down to 0x104: the first row is 0x104 and 0x105, the
        // second 0x106 and 0x107. Flipping in x swaps the two columns as well as mirroring each
        // pattern.
        if (wide) code &= 0x3fc;
        const u32 left = wide && flip_x ? code + 1 : code;
        const u32 right = wide && flip_x ? code : code + 1;
        const int x = vram_word(entry + 1);
        const int y = vram_word(entry);
        const u32 color = attributes & 0x0f;
        for (int row = 0; row < rows; ++row) {
            const int sy = y - 57 + 16 * row;
            drawgfx(bitmap, drawn.sprite_gfx, left + 2u * u32(row), color, flip_x, flip_y, x - 32,
                    sy, clip, DRAW_PEN, 0);
            if (wide) {
                drawgfx(bitmap, drawn.sprite_gfx, right + 2u * u32(row), color, flip_x, flip_y,
                        x - 16, sy, clip, DRAW_PEN, 0);
            }
        }
    }
}

// Draws the lines from `first` to `last` of the screen as the registers now stand.
void partial_refresh(int first, int last) {
    Rectangle clip = Machine->visible_area;
    clip.min_y = std::max(first, clip.min_y);
    clip.max_y = std::min(last, clip.max_y);
    if (clip.min_y >= clip.max_y) return;
    Bitmap* const bitmap = drawn.frame;

    decode_dirty();
    redraw_background();

    const int rows[] = {-int(vdc.registers[SCROLL_X])};
    const int columns[] = {int(u16(~vdc.registers[SCROLL_Y])) + clip.min_y};
    // The order makes the priorities: whole background, sprites of priority 0, the background's
    // solid pixels again, then sprites of priority 1. Only pen 0 of a tile lets a sprite of
    // priority 0 show through.
    copybitmap_scroll(bitmap, drawn.tile_bitmap, rows, columns, &clip, DRAW_OPAQUE);
    if (vdc.sb_enable) draw_sprites(bitmap, &clip, false);
    copybitmap_scroll(bitmap, drawn.front_bitmap, rows, columns, &clip, DRAW_PEN,
                      Machine->pens[256 % Machine->pens.size()]);
    if (vdc.sb_enable) draw_sprites(bitmap, &clip, true);
}

// 256 calls a frame, one for each line.
void battlera_interrupt() {
    // The count of calls left runs from 255 down to 0, which makes the line run from 0 to 255.
    // This holds only while the CPU is set up with 256 calls a frame.
    vdc.current_scanline = 255 - cpu_getiloops();
    const int line = vdc.current_scanline;
    if (vdc.rcr_enable && u32(line) + raster_offset == vdc.registers[RASTER_COMPARE]) {
        // The band is drawn before the interrupt is raised, while the registers still hold what
        // applied above this line. What the handler then changes shows from here down.
        partial_refresh(vdc.last_line, line);
        vdc.last_line = line;
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else if (line == 240) {
        vdc.bldwolf_vblank = true;
        // The last band, closed at the first line below the visible area. It is drawn even when
        // the interrupt is disabled, or the bottom of the picture would stay as it was in the
        // frame before.
        partial_refresh(vdc.last_line, 240);
        if (vdc.irq_enable) cpu_set_irq_line(0, 0, LINE_HOLD);
    }
    if (line == 254) {
        vdc.bldwolf_vblank = false;
        vdc.last_line = 0;
    }
}

// The picture is drawn by the interrupt, band by band.
void video_update_battlera(Bitmap* bitmap, const Rectangle*) {
    copybitmap(bitmap, drawn.frame, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- The board ----------------------------------------------------------------------------------

void battlera_palette_w(u32 offset, u8 data) {
    offset &= 0x3ff;
    paletteram[offset] = data;
    // Either byte of a pair rebuilds the colour from both, low byte first. Each component has
    // three bits, scaled by 32 to at most 224: 0x38 at offset 0x10 with 0 at 0x11 sets colour 8 to
    // red 224.
    const u32 first = offset & ~1u;
    const u16 word = u16(paletteram[first] | paletteram[first + 1] << 8);
    palette_set_color(first / 2, u8(((word >> 3) & 7) * 32), u8(((word >> 6) & 7) * 32),
                      u8((word & 7) * 32));
}

void battlera_control_data_w(u32, u8 data) { vdc.control_port_select = data; }

// The select byte has a single zero bit that picks the port. With no port picked, or several, the
// read gives 0xff, which looks like nothing pressed.
u8 battlera_control_data_r(u32) {
    switch (vdc.control_port_select) {
    case 0xfe: return u8(input_port_read(0));
    case 0xfd: return u8(input_port_read(1));
    case 0xfb: return u8(input_port_read(2));
    case 0xf7: return u8(input_port_read(4));
    case 0xef: return u8(input_port_read(3));
    default: return 0xff;
    }
}

void battlera_sound_w(u32 offset, u8 data) {
    if (offset != 0) return;
    // The latch is filled before the interrupt is raised, so that the sound CPU finds the new
    // command there.
    sound_latch_write(1, data);
    cpu_set_irq_line(1, 0, LINE_HOLD);
}

void battlera_ym2203_w(u32 offset, u8 data) {
    if (offset == 0) {
        YM2203_select_0_w(0, data);
    } else {
        YM2203_data_0_w(0, data);
    }
}

void battlera_adpcm_data_w(u32, u8 data) { vdc.msm5205_next = data; }
void battlera_adpcm_reset_w(u32, u8) { MSM5205_reset_w(0, false); }

// The high nibble plays first; the sound CPU is asked for the next byte after it.
void battlera_adpcm_int(int) {
    MSM5205_nibble_w(0, vdc.msm5205_next >> 4);
    // Moves the low nibble up for the next call: 0xa5 plays 10, becomes 0x50, and then plays 5.
    // The toggle lets every second call interrupt, as one byte lasts two samples.
    vdc.msm5205_next = u8(vdc.msm5205_next << 4);
    vdc.adpcm_toggle = !vdc.adpcm_toggle;
    if (vdc.adpcm_toggle) cpu_set_irq_line(1, 1, LINE_HOLD);
}

// clang-format off
constexpr MapRow<u8> battlera_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,             HANDLER_ROM},
    {0x100000, 0x10ffff, HuC6270_debug_r,         HuC6270_debug_w},
    {0x1e0800, 0x1e0801, {},                      battlera_sound_w},
    {0x1e1000, 0x1e13ff, {},                      {battlera_palette_w, &paletteram}},
    {0x1f0000, 0x1f1fff, HANDLER_BANK8,           HANDLER_BANK8},
    {0x1fe000, 0x1fe001, HuC6270_register_r,      HuC6270_register_w},
    {0x1fe002, 0x1fe003, {},                      HuC6270_data_w},
    {0x1ff000, 0x1ff001, battlera_control_data_r, battlera_control_data_w},
    {0x1ff402, 0x1ff403, {},                      h6280_irq_status_w},
};

// The same handlers as in the memory map, so writes through ports and through memory share one
// latch, one write address and one increment.
constexpr MapRow<u8> battlera_portwrite[] = {
    {0x00, 0x01, {}, HuC6270_register_w},
    {0x02, 0x03, {}, HuC6270_data_w},
};

// Address 0x1ff000 has two roles: a read fetches the main CPU's command, a write releases the
// ADPCM chip from reset whatever the value.
constexpr MapRow<u8> battlera_sound_map[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,   HANDLER_ROM},
    {0x040000, 0x040001, {},            battlera_ym2203_w},
    {0x080000, 0x080001, {},            battlera_adpcm_data_w},
    {0x1fe800, 0x1fe807, {},            HANDLER_NOP},
    {0x1f0000, 0x1f1fff, HANDLER_BANK7, HANDLER_BANK7},
    {0x1ff000, 0x1ff001, sound_latch_r, battlera_adpcm_reset_w},
    {0x1ff402, 0x1ff403, {},            h6280_irq_status_w},
};
// clang-format on

constexpr YM2203Interface battlera_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(40, 40)}};
// The clock divided by 48 gives 8000 samples a second. The callback runs for each of them, so the
// sound CPU has to deliver 4000 bytes a second.
constexpr MSM5205Interface battlera_msm5205_interface{.num = 1,
                                                      .baseclock = 384'000,
                                                      .vclk_callback = {battlera_adpcm_int},
                                                      .select = {MSM5205_SELECT_48_4BIT},
                                                      .mixing_level = {85}};

// No decode list is given, because the graphics come from video RAM and their sets are made at
// video start. The 512 colours are 256 for tiles and 256 for sprites.
void construct_battlera(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_H6280, 7'159'066)
        ->memory(battlera_map)
        .ports(battlera_portwrite)
        .vblank_irq(battlera_interrupt, 256);
    mdesc_add_cpu(md, "audio", CPU_H6280 | CPU_FLAG_AUDIO, 7'159'066)->memory(battlera_sound_map);
    md.machine_start_fn = machine_start_battlera;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 239});
    mdesc_set_palette(md, 512, 0);
    mdesc_set_video(md, video_start_battlera, video_update_battlera);
    mdesc_add_sound(md, "", battlera_ym2203_interface);
    mdesc_add_sound(md, "msm", battlera_msm5205_interface);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int number, u32 start) {
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20, 0x40}), active_low(0x80, start));
}

constexpr DipSetting coinage[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

// The order gives the port numbers that `battlera_control_data_r` reads: 0 and 1 the players, 2
// the coins, 3 the coinage and 4 the game settings.
constexpr auto input_ports_battlera = join(
    player(1, IPT_START1), player(2, IPT_START2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3)),
    port(dip_field(0x03, "Coin A", coinage), dip_field(0x0c, "Coin B", coinage),
         on_when_low(0x20, "Demo Sounds", is_default)),
    port(dip(0x03, "Lives", {{0x00, "0"}, {0x01, "1"}, {0x02, "2"}, {0x03, "3", is_default}}),
         dip(0x0c, "Difficulty",
             {{0x08, "Easy"}, {0x0c, "Normal", is_default}, {0x04, "Hard"}, {0x00, "Very Hard"}}),
         on_when_low(0x10, "Allow Continue", is_default)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto battlera_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x100000), unnamed_series<3>(REGION_TYPE_CPU1, 0x00000, 0x10000),
    unnamed_series<6>(REGION_TYPE_CPU1, 0x80000, 0x10000, 4),
    rom_image(REGION_TYPE_CPU2, "", 0x10000)));

constexpr u32 flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord battlera{"battlera",
                              "",
                              "1988",
                              "Battle Rangers (World)",
                              "Data East Corporation",
                              construct_battlera,
                              input_ports_battlera,
                              battlera_roms,
                              flags};

constexpr GameRecord games[] = {
    battlera,
    clone_of(battlera, "bldwolf", "Bloody Wolf (US)", {.manufacturer = "Data East USA"}),
};

}  // namespace

// A const object at namespace scope is private to its file unless it is declared `extern`.
extern const GameTable battlera_games{games};

}  // namespace vesk
