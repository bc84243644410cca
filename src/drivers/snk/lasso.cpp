// SNK's Lasso and the boards Jaleco built on it, Chameleon and Wai Wai Jockey Gate-In!: a 6502 with
// a layer of 8x8 characters and 16x16 sprites, and a 6502 that plays two SN76496 through a latch
// whose bits are wired in reverse. Lasso adds a third 6502 that draws a one-bit overlay into RAM
// of its own; Wai Wai Jockey a race track of tiles laid out in ROM, a DAC and colours written at
// run time.
#include "audio/pcm/dac.h"
#include "audio/psg/sn76496.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> tile_ram;    // codes, then colours
MappedRam<u8> shared_ram;  // the bitmap CPU's, which the main CPU sees too
MappedRam<u8> bitmap_ram;  // 256 lines of 32 bytes, the leftmost pixel in bit 7
// Four bytes: horizontal scroll low and high, then vertical scroll low and high.
MappedRam<u8> track_scroll;

Tilemap* background = nullptr;
// Created by wwjgtin_video_start alone and null on the other boards, whose update functions do not
// touch it.
Tilemap* track = nullptr;

struct {
    // Shared by characters and sprites: one step is 256 characters or 64 sprites.
    u8 gfxbank = 0;
    bool track_enabled = false;
    // The last byte for the sound chips, already put back into its right bit order, waiting for a
    // select write.
    u8 sound_data = 0;
    // The coin inputs seen at the last half-frame call, in port bits 4 and 5 with 1 meaning
    // pressed.
    u8 last_coins = 0;
} board;

void lasso_machine_start() {
    start_state("lasso", board, board.gfxbank, board.track_enabled, board.sound_data,
                board.last_coins);
}

// --- Interrupts and sound -----------------------------------------------------------------------

// The IRQ comes at vertical blank; half a frame before it, a coin that has just come in raises
// the NMI, once however long it is held.
void lasso_interrupt() {
    // The handler is registered for two calls a frame, and cpu_getiloops tells them apart: 0 is
    // vertical blank, the other call the coin check.
    if (cpu_getiloops() == 0) return gen_irq0_hold();
    // The coin bits are active low, so inverting makes 1 mean pressed. The mask has to match the
    // bits in coins_and_starts.
    const u8 coins = ~input_port_read(3) & 0x30;
    // Picks out coins that are down now and were not before. With 0x10 held and 0x30 read, 0x20 is
    // new and raises the NMI; at the next call nothing is new.
    if (coins & ~board.last_coins) gen_nmi_pulse();
    // Stored on releases as well, otherwise a second coin in the same slot would go unnoticed.
    board.last_coins = coins;
}

// Lasso's sound CPU is the third one added, after the bitmap CPU, hence index 2.
constexpr SoundCommand lasso_command{.cpu = 2, .state = LINE_PULSE};
// Without a bitmap CPU the sound CPU is the second. Wai Wai Jockey uses this one too, because it
// starts from Chameleon's machine.
constexpr SoundCommand chameleo_command{.cpu = 1, .state = LINE_PULSE};

// Moves bit n to bit 7 - n, so 0x01 becomes 0x80 and 0x1d becomes 0xb8.
constexpr u8 reversed(u8 data) {
    u8 result = 0;
    for (int n = 0; n < 8; ++n) result |= u8(bit(data, n) << (7 - n));
    return result;
}

// Nothing reaches a chip yet. The program writes the data first and then strobes it out through
// lasso_sound_select_w.
void lasso_sound_data_w(u32, u8 data) { board.sound_data = reversed(data); }

// A low bit sends the latch to its chip; both low, to both.
void lasso_sound_select_w(u32, u8 data) {
    // Writing 2 feeds chip 0, 1 feeds chip 1 and 3 neither. The latch keeps its byte afterwards,
    // so a further select write can send it again.
    if (!bit(data, 0)) SN76496_write(0, board.sound_data);
    if (!bit(data, 1)) SN76496_write(1, board.sound_data);
}

// --- Colours ------------------------------------------------------------------------------------

constexpr ResistorWeights lasso_blue{{79, 168}};

// From bit 0 up: three bits of red, three of green and two of blue. The PROMs and the run-time
// colour registers share this format.
Rgb lasso_color(u8 byte) { return color_from_BBGGGRRR(byte, lasso_blue); }

void lasso_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    // A PROM region shorter than 64 bytes is padded with zero bytes instead of being read past its
    // end.
    for (u32 i = 0; i < 64; ++i) palette_set_color(i, lasso_color(i < prom.size() ? prom[i] : 0));
    // Characters and sprites use the colours directly, so the table maps each entry to itself.
    for (size_t i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// The track's colours take four steps for each colour code.
void wwjgtin_palette_init(std::span<u8> palette, std::span<u16> colortable,
                          std::span<const u8> prom) {
    // Has to come first: it fills the whole table with the identity, and the loop below then
    // overwrites the entries from 64 up.
    lasso_palette_init(palette, colortable, prom);
    for (u32 i = 64; i < colortable.size(); ++i) {
        const u32 c = (i - 64) / 16, p = (i - 64) % 16;
        // Code 3, pen 5 is entry 64 + 48 + 5 = 117 and gets colour 5 + 12 = 17. Code 15, pen 15
        // would be 75, which the mask wraps to 11, within the 64 PROM colours.
        colortable[i] = u16((p + 4 * c) & 63);
    }
}

// Pen 0 of every group of four.
void lasso_backcolor_w(u32, u8 data) {
    // Characters and sprites have four pens per colour code, so this sets the first pen in all 16
    // codes at once, replacing what the PROM gave.
    for (u32 color = 0; color < 64; color += 4) palette_set_color(color, lasso_color(data));
}

// The four addresses count down from the top: offset 0 sets colour 63 and offset 3 colour 60.
void wwjgtin_lastcolor_w(u32 offset, u8 data) {
    palette_set_color(63 - (offset & 3), lasso_color(data));
}

// --- Video --------------------------------------------------------------------------------------

void set_gfxbank(u8 bank) {
    // The tilemap keeps tiles that were built with the old bank, so they must be marked for
    // rebuilding. Testing for a change first spares that work when the same value is written
    // again.
    if (bank != board.gfxbank) tilemap_dirty_all(background);
    board.gfxbank = bank;
}

void lasso_video_control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    set_gfxbank(bit(data, 2));
}

// Differs from Lasso's register in bit 3, which turns on the track, and in having two bank bits.
void wwjgtin_video_control_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    board.track_enabled = bit(data, 3);
    // Bit 2 counts when clear and bit 4 is worth 2: 0x04 gives bank 0, 0x00 bank 1, 0x14 bank 2
    // and 0x10 bank 3.
    set_gfxbank(u8((bit(data, 2) ? 0 : 1) + (bit(data, 4) ? 2 : 0)));
}

// Called by the tilemap for the cell it needs. The result depends on gfxbank as well as on
// tile_ram, which is why set_gfxbank has to invalidate the layer.
void background_tile(u32 i) {
    const GraphicsElement* gfx = Machine->gfx[0];
    // The remainder keeps the code within the decoded characters whatever bank and byte combine
    // to.
    const u32 code = (board.gfxbank * 256u + tile_ram[i]) % gfx->element_count;
    // A cell's colour lies 0x400 bytes after its code, and its low four bits are used.
    tile_info_set(gfx, code, tile_ram[i + 0x400] & 0x0f);
}

// The map ROM holds 0x2000 tile codes, one for each cell of 128x64, followed by as many colours.
void track_tile(u32 i) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX3);
    // With no map ROM the whole track becomes tile 0 in colour 0.
    if (map.empty()) return tile_info_set(2, 0, 0);
    tile_info_set(2, wrapped(map, i), wrapped(map, i + 0x2000) & 0x0f);
}

// Codes lie at offsets 0 to 0x3ff and colours at 0x400 to 0x7ff, so the low ten bits of an offset
// name the cell that either write belongs to.
constexpr auto& lasso_videoram_w = tile_ram_w<tile_ram, background, 0, 0x3ff>;

bool lasso_video_start() {
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 32, 32);
    return background != nullptr;
}

bool wwjgtin_video_start() {
    // Unlike on the other boards this layer is drawn last, over track and sprites, so it needs a
    // transparent pen; pen 0 is set below.
    background = tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // 128 by 64 tiles of 16 pixels make a track of 2048 by 1024 pixels, of which the scroll
    // registers choose the part shown.
    track = tilemap_new(track_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 128, 64);
    // Both layers are checked before the clear pen is set on one of them.
    if (!background || !track) return false;
    tilemap_set_clear_pen(background, 0);
    return true;
}

// An entry is four bytes: y, code with flip bits, colour, x. Sprites painted later cover earlier
// ones, so backwards decides which end of the list wins where they overlap.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip, bool backwards) {
    const bool flipped = screen_flipped_x != 0;
    walk_sprites<4>(std::span(spriteram, spriteram_size),
                    [&](auto sprite) {
                        const u8 attr = sprite[1];
                        // Six bits of code and the bank, so bank 1 with 0x05 is sprite 69.
                        const u32 code = 64u * board.gfxbank + (attr & 0x3f);
                        // Comparing with the screen flip inverts the sprite's own flip bit on a
                        // turned screen and leaves it alone otherwise.
                        const bool flip_x = bit(attr, 6) != flipped;
                        const bool flip_y = bit(attr, 7) != flipped;
                        // 240 is 256 less the sprite's 16 pixels, so mirroring moves the top left
                        // corner correctly. The y byte counts from the bottom, so it is the normal
                        // screen that subtracts it.
                        const int x = flipped ? 240 - sprite[3] : sprite[3];
                        const int y = flipped ? sprite[0] : 240 - sprite[0];
                        // The eight-bit x counter runs on past column 255 to column 0: what a
                        // sprite puts past one side shows at the other.
                        for (const int at : {x, x < 128 ? x + 256 : x - 256}) {
                            // A sprite at x 250 is drawn at 250 and at -6: six of its columns show
                            // at the right edge and the other ten at the left. Pen 0 is left
                            // transparent.
                            drawgfx(bitmap, Machine->gfx[1], code, sprite[2], flip_x, flip_y, at, y,
                                    clip, DRAW_PEN, 0);
                        }
                    },
                    {.backwards = backwards});
}

// Colour 63 wherever the bitmap CPU has set a bit.
void draw_overlay(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    // Pixels are put one by one, without a drawing call that clips, so the limits are tested here.
    // Without a clip rectangle the visible area serves.
    const Rectangle area = clip ? *clip : Machine->visible_area;
    const u32 pen = Machine->pens[63];
    for (int line = 0; line < 256; ++line) {
        const int y = flipped ? 255 - line : line;
        // Skips the line before any of its 32 bytes are read.
        if (y < area.min_y || y > area.max_y) continue;
        for (int byte = 0; byte < 32; ++byte) {
            const u8 data = bitmap_ram[u32(line * 32 + byte)];
            // Testing data in the loop condition passes over an empty byte at once, which pays off
            // where little of the overlay is set.
            for (int n = 0; n < 8 && data; ++n) {
                if (!bit(data, 7 - n)) continue;
                // Byte 2, n 3 is column 19, or 236 on a flipped screen.
                const int x = flipped ? 255 - (byte * 8 + n) : byte * 8 + n;
                if (x >= area.min_x && x <= area.max_x) bitmap->put_pixel(x, y, pen);
            }
        }
    }
}

// Tells the tilemaps about the flip at the start of each frame. Sprites and overlay are not
// tilemaps and mirror their own coordinates from the same screen_flipped_x.
void set_flip() {
    const u32 flags = screen_flipped_x ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0;
    tilemap_set_flip_flags(ALL_TILEMAPS, flags);
}

// The background is opaque and covers the whole clip area, so it goes first and no separate
// clearing is needed.
void chameleo_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_flip();
    tilemap_render(bitmap, clip, background);
    draw_sprites(bitmap, clip, true);
}

// As Chameleon's, with the overlay between the layers: over the characters but under the sprites.
void lasso_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_flip();
    tilemap_render(bitmap, clip, background);
    draw_overlay(bitmap, clip);
    draw_sprites(bitmap, clip, true);
}

void wwjgtin_video_update(Bitmap* bitmap, const Rectangle* clip) {
    set_flip();
    // The low byte comes first: 0x34 then 0x12 scrolls by 0x1234.
    tilemap_set_row_xscroll(track, 0, track_scroll[0] | track_scroll[1] << 8);
    tilemap_set_col_yscroll(track, 0, track_scroll[2] | track_scroll[3] << 8);
    if (board.track_enabled) {
        tilemap_render(bitmap, clip, track);
    } else {
        // With the track off something must still clear the last frame. Colour 64 lies beyond the
        // 64 that the PROM and the colour registers set.
        bitmap_fill(bitmap, Machine->pens[64], clip);
    }
    draw_sprites(bitmap, clip, false);
    // Drawn last, so characters stand in front of sprites, which show through wherever the
    // character pen is 0.
    tilemap_render(bitmap, clip, background);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> lasso_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,                HANDLER_RAM},
    {0x0400, 0x0bff, HANDLER_RAM,                {lasso_videoram_w, &tile_ram}},
    {0x0c00, 0x0c7f, HANDLER_RAM,                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1000, 0x17ff, shared_ram_r<shared_ram>,   shared_ram_w<shared_ram>},
    {0x1800, 0x1800, {},                         command_w<lasso_command>},
    {0x1801, 0x1801, {},                         lasso_backcolor_w},
    {0x1802, 0x1802, {},                         lasso_video_control_w},
    {0x1804, 0x1804, in_port_0_r,                {}},
    {0x1805, 0x1805, in_port_1_r,                {}},
    {0x1806, 0x1806, in_port_2_r,                HANDLER_NOP},
    {0x1807, 0x1807, in_port_3_r,                {}},
    {0x8000, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// shared_ram is bound here, and the main CPU reaches the same 2 KB at its 0x1000 through handlers.
// The bitmap itself has no row in the main CPU's map.
constexpr MapRow<u8> lasso_bitmap_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0x2000, 0x3fff, HANDLER_RAM, {HANDLER_RAM, &bitmap_ram}},
    {0x8000, 0x8fff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// Sprite RAM is 128 bytes, or 32 entries. The range from 0xfffa holds the 6502's NMI, reset and
// IRQ vectors, so it must be readable even though the program ends at 0xbfff.
constexpr MapRow<u8> chameleo_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,                HANDLER_RAM},
    {0x0400, 0x0bff, HANDLER_RAM,                {lasso_videoram_w, &tile_ram}},
    {0x0c00, 0x0fff, HANDLER_RAM,                HANDLER_RAM},
    {0x1000, 0x107f, HANDLER_RAM,                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1080, 0x10ff, HANDLER_RAM,                HANDLER_RAM},
    {0x1800, 0x1800, {},                         command_w<chameleo_command>},
    {0x1801, 0x1801, {},                         lasso_backcolor_w},
    {0x1802, 0x1802, {},                         lasso_video_control_w},
    {0x1804, 0x1804, in_port_0_r,                {}},
    {0x1805, 0x1805, in_port_1_r,                {}},
    {0x1806, 0x1806, in_port_2_r,                {}},
    {0x1807, 0x1807, in_port_3_r,                {}},
    {0x4000, 0xbfff, HANDLER_ROM,                HANDLER_ROM},
    {0xc428, 0xc429, {},                         HANDLER_NOP},
    {0xfffa, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// Sprite RAM is 256 bytes here, which makes 64 entries. spriteram_size carries the difference to
// draw_sprites.
constexpr MapRow<u8> wwjgtin_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,                HANDLER_RAM},
    {0x0800, 0x0fff, HANDLER_RAM,                {lasso_videoram_w, &tile_ram}},
    {0x1000, 0x10ff, HANDLER_RAM,                {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1800, 0x1800, {},                         command_w<chameleo_command>},
    {0x1801, 0x1801, {},                         lasso_backcolor_w},
    {0x1802, 0x1802, {},                         wwjgtin_video_control_w},
    {0x1804, 0x1804, in_port_0_r,                {}},
    {0x1805, 0x1805, in_port_1_r,                {}},
    {0x1806, 0x1806, in_port_2_r,                {}},
    {0x1807, 0x1807, in_port_3_r,                {}},
    {0x1c00, 0x1c03, {},                         wwjgtin_lastcolor_w},
    {0x1c04, 0x1c07, HANDLER_RAM,                {HANDLER_RAM, &track_scroll}},
    {0x5000, 0xbfff, HANDLER_ROM,                HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM,                HANDLER_ROM},
};

// The rows common to the three sound CPUs. Each board joins them with its own ROM rows below.
constexpr MapRow<u8> sound_rows[] = {
    {0x0000, 0x01ff, HANDLER_RAM,       HANDLER_RAM},
    {0xb000, 0xb000, {},                lasso_sound_data_w},
    {0xb001, 0xb001, {},                lasso_sound_select_w},
    {0xb004, 0xb004, constant_r<3>,     {}},  // both chips ready
    {0xb005, 0xb005, sound_latch_r,     {}},
};

constexpr MapRow<u8> lasso_sound_rom[] = {
    {0x5000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> chameleo_sound_rom[] = {
    {0x1000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

// The DAC is fitted on this board alone, so its port is kept here and out of the common rows.
constexpr MapRow<u8> wwjgtin_sound_rom[] = {
    {0xb003, 0xb003, {},          DAC_data_0_w},
    {0x5000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xfffa, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

constexpr auto lasso_sound_map = join_maps(sound_rows, lasso_sound_rom);
constexpr auto chameleo_sound_map = join_maps(sound_rows, chameleo_sound_rom);
constexpr auto wwjgtin_sound_map = join_maps(sound_rows, wwjgtin_sound_rom);

// --- Machines -----------------------------------------------------------------------------------

constexpr BitOffsets sprite_x = steps(0, 8) + steps(64, 8);
constexpr BitOffsets sprite_y = steps(0, 8, 8) + steps(128, 8, 8);

constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = REGION_FRACTION(1, 2),
                                     .planes = 2,
                                     .plane_offset = {0, REGION_FRACTION(1, 2)},
                                     .x_offset = steps(0, 8),
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 64};

// The planes start a quarter and three quarters into the region, which is the upper half of each
// character plane. Characters and sprites thus share one ROM region, the characters in use below
// the sprites.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 2,
    .plane_offset = {REGION_FRACTION(1, 4), REGION_FRACTION(3, 4)},
    .x_offset = sprite_x,
    .y_offset = sprite_y,
    .element_increment = 256};

// The four planes are a quarter of the region each, taken in the order second, fourth, first,
// third.
constexpr GraphicsLayout track_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 4), REGION_FRACTION(3, 4), 0, REGION_FRACTION(2, 4)},
    .x_offset = sprite_x,
    .y_offset = sprite_y,
    .element_increment = 256};

// The order matters: background_tile takes entry 0 and draw_sprites entry 1. Sixteen codes of four
// pens use the 64 table entries.
constexpr GraphicsDecodeEntry lasso_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

// Entry 2 is the track, as track_tile expects. Its 16 codes of 16 pens follow the first 64 table
// entries and end at 320.
constexpr GraphicsDecodeEntry wwjgtin_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &track_layout, 64, 16},
};

constexpr SN76496Interface lasso_sn76496{
    .num = 2, .baseclock = {2'000'000, 2'000'000}, .mixing_level = {100, 100}};
constexpr DACInterface wwjgtin_dac{.num = 1, .mixing_level = {100}};

// Also the starting point for Wai Wai Jockey, so a change here reaches that game unless
// construct_wwjgtin replaces the same setting.
void construct_chameleo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)
        ->memory(chameleo_map)
        .vblank_irq(lasso_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 600'000)->memory(chameleo_sound_map);
    md.machine_start_fn = lasso_machine_start;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 238});
    md.gfx_decode_list = lasso_graphics;
    mdesc_set_palette(md, 64, 64, lasso_palette_init);
    mdesc_set_video(md, lasso_video_start, chameleo_video_update);
    mdesc_add_sound(md, "sn", lasso_sn76496);
}

// The bitmap CPU sits between the main and the sound CPU.
void construct_lasso(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)
        ->memory(lasso_map)
        .vblank_irq(lasso_interrupt, 2);
    mdesc_add_cpu(md, "bitmap", CPU_M6502, 2'000'000)->memory(lasso_bitmap_map);
    // Third in order, as lasso_command's index 2 requires.
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 600'000)->memory(lasso_sound_map);
    md.machine_start_fn = lasso_machine_start;
    // The main and bitmap CPUs work on the same RAM, so they are switched 100 times a frame to see
    // each other's writes soon.
    md.slices_per_frame = 100;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 238});
    md.gfx_decode_list = lasso_graphics;
    mdesc_set_palette(md, 64, 64, lasso_palette_init);
    mdesc_set_video(md, lasso_video_start, lasso_video_update);
    mdesc_add_sound(md, "sn", lasso_sn76496);
}

void construct_wwjgtin(MachineDescription& md) {
    // Has to run first, since the calls below look up its CPUs by name and replace its maps,
    // screen, palette and video. The interrupt, clocks and both SN76496 stay.
    construct_chameleo(md);
    mdesc_find_cpu(md, "main")->memory(wwjgtin_map);
    mdesc_find_cpu(md, "sound")->memory(wwjgtin_sound_map);
    mdesc_set_screen(md, 256, 256, {8, 247, 16, 239});
    md.gfx_decode_list = wwjgtin_graphics;
    // 65 colours are the 64 of the PROM plus the one shown while the track is off. 320 table
    // entries are 64 for characters and sprites plus 256 for the track.
    mdesc_set_palette(md, 65, 320, wwjgtin_palette_init);
    mdesc_set_video(md, wwjgtin_video_start, wwjgtin_video_update);
    mdesc_add_sound(md, "dac", wwjgtin_dac);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto high = Active::high;

// Bits 0 to 3 are the stick, 4 and 5 the buttons. A game with one button declares bit 5 unused, so
// the byte stays fully described.
constexpr auto player(int n, int buttons_fitted) {
    const u16 masks[] = {0x10, 0x20};
    return port(joystick_4way(n, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, high),
                buttons_fitted == 2
                    ? buttons(n, {masks[0], masks[1]}, high)
                    : join(buttons(n, {masks[0]}, high), active_high(0x20, IPT_UNUSED)),
                active_high(0xc0, IPT_UNUSED));
}

// The coins are active low and fixed at bits 4 and 5, where lasso_interrupt looks for them in port
// 3. The start bits are parameters because Wai Wai Jockey has them the other way round.
constexpr auto coins_and_starts(u16 start1, u16 start2) {
    return join(active_low(0x10, IPT_COIN2), active_low(0x20, IPT_COIN1),
                active_high(start1, IPT_START1), active_high(start2, IPT_START2));
}

// The switches' bits are known, but not which value is which setting.
constexpr auto lasso_ports =
    join(player(1, 2), player(2, 2),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x0e>("Coinage"),
              unknown_settings<0x30>("Lives"), unknown_switches<0x40>(),
              unknown_settings<0x80>("Show Instructions")),
         port(active_high(0x0f, IPT_UNUSED), coins_and_starts(0x80, 0x40)));

constexpr auto chameleo_ports =
    join(player(1, 1), player(2, 1),
         port(unknown_settings<0x01>("Cabinet"), unknown_settings<0x0e>("Coinage"),
              unknown_settings<0x30>("Lives"), unknown_settings<0x40>("Coin B"),
              off_on(Active::low, 0x80, "Unknown 1-7")),
         port(active_high(0x07, IPT_UNUSED), unknown_settings<0x08>("Demo Sounds"),
              coins_and_starts(0x80, 0x40)));

constexpr auto wwjgtin_ports =
    join(player(1, 2), player(2, 2),
         port(off_on(Active::low, 0x01, "Unknown 1-0*"), unknown_settings<0x0e>("Coinage"),
              off_on(Active::low, 0x10, "Unknown 1-4"), off_on(Active::low, 0x20, "Unknown 1-5"),
              unknown_settings<0x40>("Coin B"), off_on(Active::low, 0x80, "Unknown 1-7")),
         port(unknown_settings<0x01>("Bonus Life"), unknown_settings<0x02>("Demo Sounds"),
              active_high(0x0c, IPT_UNUSED), coins_and_starts(0x40, 0x80)));

// --- ROMs ---------------------------------------------------------------------------------------

// A chip loaded in 2 KB pieces, each to its own place.
template <size_t N>
constexpr RomRows<N> in_pieces(const char* name, const u32 (&places)[N]) {
    // Each rom_continue reads on in the chip opened by rom_load, so the order of places is the
    // order of the pieces in the chip. For wm1 the second 2 KB go to 0x1000, among the sprites,
    // and the third back to 0x0800, among the characters.
    RomRows<N> rows;
    rows.append(rom_load(name, places[0], 0x800));
    for (size_t i = 1; i < N; ++i) rows.append(rom_continue(places[i], 0x800));
    return rows;
}

// The reloads make chips appear at two addresses. wm4 at 0xe000, wm5 at 0xf000 and the second copy
// of wma at 0xf000 supply the vectors of the three 6502s.
constexpr auto lasso_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("wm3", 0x8000, 0x2000),
         rom_reload(0xc000, 0x2000), rom_load("wm4", 0xe000, 0x2000), rom_reload(0xa000, 0x2000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("wm5", 0xf000, 0x1000),
         rom_reload(0x8000, 0x1000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_series(0x5000, 0x1000, {"wmc", "wmb", "wma"}), rom_reload(0xf000, 0x1000),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         in_pieces("wm1", {0x0000, 0x1000, 0x0800, 0x1800}),
         in_pieces("wm2", {0x2000, 0x3000, 0x2800, 0x3800}),
         rom_region_series(REGION_TYPE_PROMS, 0x40, {"82s123.69", "82s123.70"}));

// The last chip of each program is loaded again at the top of memory, where the 6502 fetches its
// vectors. The graphics chips keep their upper characters in the first 2 KB, hence the different
// order of places.
constexpr auto chameleo_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_series(0x4000, 0x2000, {"chamel4.bin", "chamel5.bin", "chamel6.bin", "chamel7.bin"}),
         rom_reload(0xe000, 0x2000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("chamel3.bin", 0x1000, 0x1000), rom_load("chamel2.bin", 0x6000, 0x1000),
         rom_load("chamel1.bin", 0x7000, 0x1000), rom_reload(0xf000, 0x1000),
         rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
         in_pieces("chamel8.bin", {0x0800, 0x1800, 0x0000, 0x1000}),
         in_pieces("chamel9.bin", {0x2800, 0x3800, 0x2000, 0x3000}),
         rom_region_series(REGION_TYPE_PROMS, 0x40, {"chambprm.bin", "chamaprm.bin"}));

// ic5.5 and ic59.9 are repeated at 0xc000, so their last bytes answer at the vectors. The maps
// open that second copy from 0xfffa up.
constexpr auto wwjgtin_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("ic2.6", 0x4000, 0x4000),
         rom_load("ic5.5", 0x8000, 0x4000), rom_reload(0xc000, 0x4000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("ic59.9", 0x4000, 0x4000),
         rom_reload(0xc000, 0x4000), rom_region(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
         in_pieces("ic81.7", {0x0000, 0x2000, 0x0800, 0x2800, 0x1000, 0x3000, 0x1800, 0x3800}),
         in_pieces("ic82.8", {0x4000, 0x6000, 0x4800, 0x6800, 0x5000, 0x7000, 0x5800, 0x7800}),
         rom_region_series(REGION_TYPE_GFX2, 0x4000, {"ic47.3", "ic46.4"}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX3, 0x4000, {"ic48.2", "ic49.1"}),
         rom_region_series(REGION_TYPE_PROMS, 0x40, {"2.bpr", "1.bpr"}));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"lasso", "", "1982", "Lasso", "SNK",
     construct_lasso, lasso_ports, lasso_roms, ORIENT_ROT90},
    {"chameleo", "", "1983", "Chameleon", "Jaleco",
     construct_chameleo, chameleo_ports, chameleo_roms, ORIENT_ROT0},
    {"wwjgtin", "", "1984", "Wai Wai Jockey Gate-In!", "Jaleco / Casio",
     construct_wwjgtin, wwjgtin_ports, wwjgtin_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// extern gives the const table external linkage, which a namespace-scope constant would not have
// by itself.
extern const GameTable lasso_games{games};

}  // namespace vesk
