// Sega's Angel Kids board: a split screen whose left half shows one background layer and whose
// right half another, each with its own tile bank and scroll, a text layer over both, and 16 x 16
// sprites that name the halves they appear in. The main Z80 banks 16 KB windows of a 128 KB
// program ROM; a second Z80 plays two YM2203 and reads four command bytes from the main CPU.
#include "audio/fm/ym2203.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The index follows from construct_angelkds, which adds the sound CPU second.
constexpr int sound_cpu = 1;

// This RAM and the two below are bound by the rows of angelkds_map that name them; the tile
// callbacks read it directly.
MappedRam<u8> txvideoram;
MappedRam<u8> bgtopvideoram;
MappedRam<u8> bgbotvideoram;
// Created in video_start_angelkds and null before that.
Tilemap* tx_tilemap;
Tilemap* bgtop_tilemap;
Tilemap* bgbot_tilemap;

// The type has no name, so bank_w and its users refer to it as decltype(board).
struct {
    u8 txbank = 0;
    u8 bgtopbank = 0;
    u8 bgbotbank = 0;
    u8 bgtopscroll = 0;
    u8 bgbotscroll = 0;
    u8 layer_ctrl = 0;  // bit 5 hides the text, bit 6 the right half's layer, bit 7 the left's
    u8 sound_latch[4]{};
} board;

// --- Video ---------------------------------------------------------------------------------------

void tx_tile(u32 index) { tile_info_set(0, board.txbank << 8 | txvideoram[index], 0); }
// The bank supplies the bits above the RAM byte: bank 0x12 and byte 0x34 give tile 0x1234.
void bgtop_tile(u32 index) { tile_info_set(1, board.bgtopbank << 8 | bgtopvideoram[index], 0); }
// Same graphics as the left layer but color set 1, which is pens 16 to 31 where the left layer has
// 0 to 15.
void bgbot_tile(u32 index) { tile_info_set(1, board.bgbotbank << 8 | bgbotvideoram[index], 1); }

// Each handler ties a RAM to the layer whose callback reads it. A mismatched pair would store the
// byte and refresh the wrong layer.
constexpr auto& angelkds_txvideoram_w = tile_ram_w<txvideoram, tx_tilemap>;
constexpr auto& angelkds_bgtopvideoram_w = tile_ram_w<bgtopvideoram, bgtop_tilemap>;
constexpr auto& angelkds_bgbotvideoram_w = tile_ram_w<bgbotvideoram, bgbot_tilemap>;

// One body for the three bank registers. The member pointer picks the register and the reference
// picks the layer, which is looked up at the time of the write because it does not exist until
// video start.
template <u8 decltype(board)::*Bank, Tilemap*& Layer>
void bank_w(u32, u8 data) {
    // Writing the same bank again must not cost a redraw of all 1024 tiles.
    if (board.*Bank == data) return;
    board.*Bank = data;
    // The bank is part of every tile code in the layer, so no single tile can be picked out for
    // refresh.
    tilemap_dirty_all(Layer);
}

constexpr auto& angelkds_txbank_write = bank_w<&decltype(board)::txbank, tx_tilemap>;
constexpr auto& angelkds_bgtopbank_write = bank_w<&decltype(board)::bgtopbank, bgtop_tilemap>;
constexpr auto& angelkds_bgbotbank_write = bank_w<&decltype(board)::bgbotbank, bgbot_tilemap>;

// The scroll and control registers are merely stored. They need no dirty marks, since
// video_update_angelkds and draw_half consult them on each update.
void angelkds_bgtopscroll_write(u32, u8 data) { board.bgtopscroll = data; }
void angelkds_bgbotscroll_write(u32, u8 data) { board.bgbotscroll = data; }
void angelkds_layer_ctrl_write(u32, u8 data) { board.layer_ctrl = data; }

// A loaded state brings banks that the layers have not drawn with.
void angelkds_postload() { tilemap_dirty_all(ALL_TILEMAPS); }

bool video_start_angelkds() {
    start_state("angelkds", board, board.txbank, board.bgtopbank, board.bgbotbank,
                board.bgtopscroll, board.bgbotscroll, board.layer_ctrl, board.sound_latch);
    // Loading a state puts banks into the board without passing through bank_w, so the layers have
    // to be marked dirty separately.
    ss_register_postload_func(angelkds_postload);
    // 32 x 32 tiles of 8 x 8 cover 256 x 256 pixels and use 1024 bytes, the size of each video RAM
    // range in angelkds_map.
    tx_tilemap = tilemap_new(tx_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    bgtop_tilemap = tilemap_new(bgtop_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    bgbot_tilemap = tilemap_new(bgbot_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    // Checked before the layers are used below; a failed allocation makes the video start fail.
    if (!tx_tilemap || !bgtop_tilemap || !bgbot_tilemap) return false;
    // Pen 0 is the see-through pen of the text, while both backgrounds use 15, as the sprites do.
    tilemap_set_clear_pen(tx_tilemap, 0);
    tilemap_set_clear_pen(bgtop_tilemap, 15);
    tilemap_set_clear_pen(bgbot_tilemap, 15);
    return true;
}

// Red and green in one byte, blue in the byte 256 further on.
void angelkds_paletteram_w(u32 offset, u8 data) {
    // Stored first, because the color is then rebuilt from both of its bytes, whichever of them
    // was written.
    paletteram[offset] = data;
    // Offsets 0x005 and 0x105 both belong to color 5.
    const u32 color = offset & 0xff;
    const u8 red_green = paletteram[color];
    // Each four-bit level moves to the top of its byte. With 0x3c at offset 5 and 0x07 at offset
    // 0x105, color 5 becomes red 0xc0, green 0x30, blue 0x70.
    palette_set_color(color, u8((red_green & 15) << 4), u8(red_green & 0xf0),
                      u8((paletteram[color + 256] & 15) << 4));
}

// Four bytes: code, attributes, y, x. Bits 6 and 7 of the attributes name the halves.
void draw_sprites(Bitmap* bitmap, const Rectangle& clip, u8 half) {
    // The 256 bytes of sprite RAM hold 64 sprites, and the list is walked once for each half that
    // is drawn.
    walk_sprites<4>(std::span<const u8>(spriteram, spriteram_size),
                    [&](std::span<const u8, 4> sprite) {
                        const u8 attr = sprite[1];
                        // The left half passes 0x80 and the right half 0x40. A sprite with both
                        // bits set is drawn in both passes, one with neither in none.
                        if (((attr >> 6) & (half >> 6)) == 0) return;
                        // Attribute bit 3 is the ninth code bit, giving 512 sprites, as many as
                        // the region holds: 0x10000 bytes at 128 bytes each.
                        const u32 code = sprite[0] + (bit(attr, 3) ? 256u : 0u);
                        // Colors 0, 4, 8 and 12; the last of them is why the sprite entry of
                        // angelkds_gfxdecodeinfo has 13 color sets.
                        const u32 color = (attr & 3u) * 4;
                        const int x = sprite[3];
                        // The stored y counts upward from the bottom, so 255 is the top line.
                        const int y = 255 - sprite[2];
                        const int dx[] = {0, -256};
                        const int dy[] = {0, -256};
                        // A sprite 16 pixels wide runs over the right edge when x is above 240,
                        // and a second copy 256 pixels to the left supplies the rest: x = 250 is
                        // drawn at 250 and at -6.
                        const int xs = x > 240 ? 2 : 1;
                        // The same wrap for the vertical direction. A byte below 15 means y above
                        // 240: byte 5 gives y = 250 and a copy at -6.
                        const int ys = sprite[2] < 15 ? 2 : 1;
                        for (int i = 0; i < xs; ++i) {
                            for (int j = 0; j < ys; ++j) {
                                // The clip is the half being drawn, so a sprite lying across
                                // column 128 appears whole only if it names both halves.
                                drawgfx(bitmap, Machine->gfx[2], code, color, bit(attr, 4),
                                        bit(attr, 5), x + dx[i], y + dy[j], &clip, DRAW_PEN, 15);
                            }
                        }
                    });
}

// Draws from back to front: background, sprites, text. The order is what keeps the text above the
// sprites.
void draw_half(Bitmap* bitmap, const Rectangle& half, Tilemap* layer, bool layer_hidden,
               u8 sprite_half) {
    // An update whose clip lies entirely in the other half leaves nothing to draw here.
    if (half.empty()) return;
    if (!layer_hidden) tilemap_render(bitmap, &half, layer);
    draw_sprites(bitmap, half, sprite_half);
    // Bit 5 is tested in both passes, so it hides the text across the whole screen, whereas the
    // layer bits act on one half.
    if (!bit(board.layer_ctrl, 5)) tilemap_render(bitmap, &half, tx_tilemap);
}

void video_update_angelkds(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(bgtop_tilemap, 0, board.bgtopscroll);
    tilemap_set_row_xscroll(bgbot_tilemap, 0, board.bgbotscroll);
    // Shows wherever nothing covers it, be it a hidden layer or see-through pixels, so it must
    // come before both halves.
    bitmap_fill(bitmap, Machine->pens[63], clip);
    const Rectangle& visible = Machine->visible_area;
    // Columns 0 to 127. Layer bit 7 and sprite bit 0x80 both stand for the left half; the call
    // below uses bit 6 and 0x40 for the right.
    draw_half(bitmap, clip->intersect({0, 127, visible.min_y, visible.max_y}), bgtop_tilemap,
              bit(board.layer_ctrl, 7), 0x80);
    draw_half(bitmap, clip->intersect({128, 255, visible.min_y, visible.max_y}), bgbot_tilemap,
              bit(board.layer_ctrl, 6), 0x40);
}

// --- The board -----------------------------------------------------------------------------------

// Eight windows of 16 KB; the program may name sixteen.
void angelkds_cpu_bank_write(u32, u8 data) {
    // The window appears at 0x8000 to 0xbfff. Writing 3 selects the bytes from 3 * 0x4000 = 0xc000
    // of the region; the upper four bits of the value are ignored.
    bank_select_numbered(1, REGION_TYPE_USER1, 0, 0x4000, data & 15);
}

// Storing the byte does not interrupt the sound CPU, which finds it when it next reads the latch.
// What the main CPU writes at port 0xc2 is read at port 0x82 over there.
void angelkds_main_sound_w(u32 offset, u8 data) { wrapped(board.sound_latch, offset) = data; }
u8 angelkds_sub_sound_r(u32 offset) { return wrapped(board.sound_latch, offset); }

template <int Port>
u8 angelkds_input_r(u32 offset) {
    // Offset 0 reads port Port and offset 1 the next one, so ports 0x81 and 0x82 give input ports
    // 4 and 5, the two players.
    return u8(input_port_read(Port + int(offset & 1)));
}

void angelkds_irqhandler(int state) {
    // The line follows the level from the chip: it stays asserted until the chip reports 0, unlike
    // the held interrupt of the main CPU.
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u8> angelkds_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe3ff, HANDLER_RAM,   {angelkds_bgtopvideoram_w, &bgtopvideoram}},
    {0xe400, 0xe7ff, HANDLER_RAM,   {angelkds_bgbotvideoram_w, &bgbotvideoram}},
    {0xe800, 0xebff, HANDLER_RAM,   {angelkds_txvideoram_w, &txvideoram}},
    {0xec00, 0xecff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xed00, 0xeeff, HANDLER_RAM,   {angelkds_paletteram_w, &paletteram}},
    {0xf000, 0xf000, {},            angelkds_bgtopbank_write},
    {0xf001, 0xf001, {},            angelkds_bgtopscroll_write},
    {0xf002, 0xf002, {},            angelkds_bgbotbank_write},
    {0xf003, 0xf003, {},            angelkds_bgbotscroll_write},
    {0xf004, 0xf004, {},            angelkds_txbank_write},
    {0xf005, 0xf005, {},            angelkds_layer_ctrl_write},
};

// Port 0x42 serves two purposes: a read returns an input port, a write selects the program bank.
constexpr MapRow<u8> angelkds_io[] = {
    {0x00, 0x00, {},                     HANDLER_NOP},
    {0x40, 0x40, in_port_0_r,            {}},
    {0x41, 0x41, in_port_1_r,            {}},
    {0x42, 0x42, in_port_2_r,            angelkds_cpu_bank_write},
    {0x43, 0x43, {},                     HANDLER_NOP},
    {0x80, 0x80, in_port_3_r,            {}},
    {0x81, 0x82, angelkds_input_r<4>,    {}},
    {0x83, 0x83, {},                     HANDLER_NOP},
    {0xc0, 0xc3, {},                     angelkds_main_sound_w},
};

constexpr MapRow<u8> angelkds_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xaaa9, 0xaaa9, HANDLER_NOP, {}},
    {0xaaab, 0xaaac, HANDLER_NOP, {}},
};

constexpr MapRow<u8> angelkds_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r,    YM2203_select_0_w},
    {0x01, 0x01, {},                   YM2203_data_0_w},
    {0x40, 0x40, YM2203_status_1_r,    YM2203_select_1_w},
    {0x41, 0x41, {},                   YM2203_data_1_w},
    {0x80, 0x83, angelkds_sub_sound_r, HANDLER_NOP},
};
// clang-format on

// Two pixels a byte.
constexpr GraphicsLayout angelkds_charlayout{.width = 8,
                                             .height = 8,
                                             .total = REGION_FRACTION(1, 1),
                                             .planes = 4,
                                             .plane_offset = {0, 1, 2, 3},
                                             .x_offset = steps(0, 8, 4),
                                             .y_offset = steps(0, 8, 32),
                                             .element_increment = 256};

// Two pixels a byte in each half of the region, which hold two planes apiece.
constexpr u32 half_region = REGION_FRACTION(1, 2);
// Each byte carries four pixels of two planes, one plane in each nibble. The x offsets therefore
// step through four bits and skip four. A sprite takes 512 bits, or 64 bytes, from each half of
// the region.
constexpr GraphicsLayout angelkds_spritelayout{
    .width = 16,
    .height = 16,
    .total = half_region,
    .planes = 4,
    .plane_offset = {0, 4, half_region, half_region + 4},
    .x_offset = steps(0, 4) + steps(8, 4) + steps(16, 4) + steps(24, 4),
    .y_offset = steps(0, 16, 32),
    .element_increment = 512};

// The position in this list is the number the drawing code uses: 0 text, 1 backgrounds, 2 sprites.
// GFX3 stands before GFX2, so the numbers do not follow the regions. Text uses pens 48 to 63,
// sprites start at 32.
constexpr GraphicsDecodeEntry angelkds_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &angelkds_charlayout, 48, 1},
    {REGION_TYPE_GFX3, 0, &angelkds_charlayout, 0, 16},
    {REGION_TYPE_GFX2, 0, &angelkds_spritelayout, 32, 13},
};

// The handler list has one entry, so just the first of the two chips drives the interrupt of the
// sound CPU.
constexpr YM2203Interface angelkds_ym2203{.num = 2,
                                          .baseclock = 4'000'000,
                                          .mixing_level = {level_pair(25, 15), level_pair(25, 15)},
                                          .irq_handler = {angelkds_irqhandler}};

void construct_angelkds(MachineDescription& md) {
    // Added first to be CPU 0; the sound_cpu constant relies on this order.
    mdesc_add_cpu(md, "", CPU_Z80, 8'000'000)
        ->memory(angelkds_map)
        .ports(angelkds_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(angelkds_sound_map)
        .ports(angelkds_sound_io);
    mdesc_set_timing(md, 60, 0);
    // The sound commands pass through a latch without a handshake, so the two CPUs are switched a
    // hundred times a frame to keep the delay short.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = angelkds_gfxdecodeinfo;
    // 256 colors of two bytes account for the 512 bytes from 0xed00 to 0xeeff.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, video_start_angelkds, video_update_angelkds);
    mdesc_add_sound(md, "", angelkds_ym2203);
}

// --- Inputs --------------------------------------------------------------------------------------

constexpr DipSetting angelkds_coinage[] = {
    {0x7, "4 Coins/1 Credit"}, {0x8, "3 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit"}, {0xf, "1 Coin/1 Credit", is_default},
    {0xe, "1 Coin/2 Credits"}, {0xd, "1 Coin/3 Credits"},
    {0xc, "1 Coin/4 Credits"}, {0xb, "1 Coin/5 Credits"},
    {0xa, "1 Coin/6 Credits"}, {0x0, "Free Play"},
};

// A player has two sticks in one byte, the right one in the low four bits and the left one in the
// high four.
constexpr auto angelkds_player(int player) {
    return port(right_joystick(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                left_joystick(player, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}));
}

// The sticks move four ways only.
template <size_t N>
constexpr InputRows<N> four_way(InputRows<N> rows) {
    for (size_t row = 0; row < rows.size(); ++row) {
        // Rows that own no bits, and the row that opens a port, are not stick directions, so the
        // flag must stay off them.
        if (owns_bits(rows[row]) && rows[row].type != PORT_START) rows[row].type |= IPF_FOUR_WAY;
    }
    return rows;
}

// clang-format off
constexpr auto angelkds_ports = join(
    port(dip_field(0x0f, "Coin B", angelkds_coinage), dip_field(0xf0, "Coin A", angelkds_coinage)),
    port(cabinet(0x01, 0x00),
         dip(0x02, "Hi Score", {{0x00, "3 Characters", is_default}, {0x02, "10 Characters"}}),
         dip(0x0c, "Bonus Life", {{0x0c, "20k, 50k, 100k, 200k and 500k"},
                                  {0x08, "50k, 100k, 200k and 500k", is_default},
                                  {0x04, "100k, 200k and 500k"}, {0x00, "None"}}),
         with_cheat_setting(dip(0x30, "Lives", {{0x30, "3", is_default}, {0x20, "4"}, {0x10, "5"},
                                                {0x00, "99"}}), 0x00),
         dip(0xc0, "Unknown", {{0xc0, "4", is_default}, {0x40, "5"}, {0x80, "6"}, {0x00, "7"}})),
    port(active_low(0xff, IPT_UNKNOWN)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0x60, IPT_UNKNOWN), with_flags(service_switch(0x80), IPF_TOGGLE)),
    four_way(angelkds_player(1)),
    four_way(angelkds_player(2)));

// The file names are not known: the fixed program, its eight banks, the sound program, the text,
// the sprites, the backgrounds and a PROM that nothing reads.
constexpr auto angelkds_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0, 0x8000),
    unnamed_image(REGION_TYPE_USER1, 0x20000),
    rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("cpu2.bin", 0, 0x8000),
    unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX3, 0x80000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x20));

// Both records share constructor, inputs and ROM layout, and differ in their names, year and
// flags. Flags are combined with the orientation in one field.
constexpr GameRecord games[] = {
    {"angelkds", "", "1988", "Angel Kids (Japan)", "Sega / Nasco?",
     construct_angelkds, angelkds_ports, angelkds_roms, ORIENT_ROT90},
    {"spcpostn", "", "1986", "Space Position (Japan)", "Sega / Nasco",
     construct_angelkds, angelkds_ports, angelkds_roms, ORIENT_ROT90 | GAMEFLAG_NOT_WORKING},
};
// clang-format on

}  // namespace

// Without extern the const table would have internal linkage and could not be referred to from
// another translation unit.
extern const GameTable angelkds_games{games};

}  // namespace vesk
