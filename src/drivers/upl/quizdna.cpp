// The quiz board of NMK and Face (1991-92): an 8 MHz Z80 with a banked program ROM, a background
// of 8 x 8 tiles, a one-bit foreground of 16 x 8 half characters whose rows a 32-byte PROM
// remaps, tall 16 x 16 sprites and a 15-bit palette; a YM2203, whose ports read the switches, and
// an OKI M6295, with no sound CPU. The program reads the video RAM back only through ROM bank 0,
// into which every video write is mirrored.
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/layouts.h"
#include "drivers/common/switches.h"
#include "drivers/driver.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// The CPU's writes to the two tile RAMs land in `board` and in bank 0 of the program region, and
// mark the affected tiles; background_tile and foreground_tile turn that RAM into codes and
// colours for the tilemaps. quizdna_update draws background, sprites and foreground in that order,
// or black while the screen is off. Scroll and flip are passed to the tilemaps from stored
// registers, so after_load can rebuild them, the mirror and the tiles from the saved state. One
// template builds all three machines, which differ in address maps, inputs and ROMs.
constexpr u32 foreground_mirror = 0x10000;  // twice, 0x1000 bytes each
// Bank 0 appears at CPU address 0x8000, so the background RAM at 0xa000 must lie 0x2000 bytes into
// it for reads to find what was written.
constexpr u32 background_mirror = 0x12000;

// The RAMs start cleared, so that no garbage tiles show before the program fills them.
struct {
    // Two bytes a tile in each half: tile i has its code at 2 * i and its colour at 0x1000 + 2 *
    // i, where the odd byte is not used for drawing.
    std::array<u8, 0x2000> background{};  // codes of 64 x 32 tiles, then their colours
    // A row takes 0x40 bytes. The PROM value can name rows 0-31 only, so the second 0x800 bytes
    // are stored and mirrored but not displayed.
    std::array<u8, 0x1000> foreground{};  // rows of 32 entries of code and attribute
    std::array<u8, 2> bg_xscroll{};
    u8 bg_yscroll = 0;
    u8 video_enable = 0;
    i8 flip = -1;  // so that the first screen control always counts as a change
} board;

Tilemap* background_layer;
Tilemap* foreground_layer;

// --- Tiles --------------------------------------------------------------------------------------

void background_tile(u32 index) {
    // The graphics region holds 0x8400 tiles of 32 bytes (0x108000 bytes). Codes from 0x8000 up
    // are folded into its last 0x400 tiles: 0x9234 becomes 0x8234.
    u32 code = board.background[2 * index] | board.background[2 * index + 1] << 8;
    if (code > 0x7fff) code &= 0x83ff;
    tile_info_set(1, code, board.background[0x1000 + 2 * index] & 0x7fu);
}

// Each tilemap row shows the upper or lower half of the characters of the RAM row the PROM names.
void foreground_tile(u32 index) {
    const std::span<const u8> prom = region_bytes(REGION_TYPE_USER1);
    const u32 column = index & 0x1f;
    const u32 row = (index >> 5) & 0x1f;
    // The modulo needs a PROM that is not empty, which quizdna_video_start checks before it lets
    // the driver run.
    const u32 v = prom[row % prom.size()] & 0x3fu;
    const u32 entry = (v >> 1) * 0x40 + column * 2;
    const u8 attribute = board.foreground[entry + 1];
    // Each character is two consecutive 16 x 8 elements, upper half first. With v = 0x0b and
    // column 3, the entry is 5 * 0x40 + 6 = 0x146; bytes 0x12 and 0xa1 there give code 0x112 * 2 +
    // 1 = 0x225.
    const u32 code = (board.foreground[entry] + (attribute & 0x1fu) * 256) * 2 + (v & 1);
    // The attribute's top three bits become colour bits 0, 1 and 3, so only colours 0-3 and 8-11
    // occur: 0xa1 >> 5 is 5, which gives 1 + 8 = 9.
    const u32 color = ((attribute >> 5) & 3u) | (((attribute >> 5) & 4u) << 1);
    tile_info_set(0, code, color);
}

// --- Registers ----------------------------------------------------------------------------------

void apply_background_scroll() {
    // Nine bits of the register pair, inverted: the result is 511 less the scroll, so 0x010 gives
    // 0x1ef. Both bytes go into it, so a write to either one recomputes the whole.
    const int x = ~(board.bg_xscroll[0] | board.bg_xscroll[1] << 8) & 0x1ff;
    tilemap_set_xscroll_offset(background_layer, x + 64, x - 54);
    tilemap_set_yscroll_offset(background_layer, 255 - board.bg_yscroll, 256 - board.bg_yscroll);
}

// The test is for more than zero because flip is still -1 before the first screen control, and
// that counts as unflipped.
void apply_flip() {
    screen_flip_set(board.flip > 0);
    tilemap_set_xscroll_offset(foreground_layer, 64, -48);
}

// Masking the offset picks the low or high byte, whichever pair of ports the game's map puts the
// register at.
void quizdna_bg_xscroll_w(u32 offset, u8 data) {
    board.bg_xscroll[offset & 1] = data;
    apply_background_scroll();
}

void quizdna_bg_yscroll_w(u32, u8 data) {
    board.bg_yscroll = data;
    apply_background_scroll();
}

// The screen enable and coin counter are handled before the early return, since they can change
// while the flip stays the same. Data 0x31 turns the screen on, sets the counter line and flips.
void quizdna_screen_ctrl_w(u32, u8 data) {
    board.video_enable = data & 0x20;
    coin_counter_update(0, bit(data, 0));
    const i8 flip = i8(bit(data, 4));
    if (flip == board.flip) return;
    board.flip = flip;
    apply_flip();
}

// Banks of 16K from 0x10000: bank 0 the video mirror, bank 1 empty, the program from bank 2. The
// register reaches banks beyond the region's end, which wrap round inside it.
void select_bank(u32 bank) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + bank * 0x4000); }
// Bank 2 comes to 0x18000, just where program() puts the ROM's second part. Six bits reach bank
// 63, while the 0xd0000-byte region ends with bank 47.
void quizdna_rombank_w(u32, u8 data) { select_bank(data & 0x3fu); }
// Here the bank number arrives with bits 1 and 3 inverted: 0x0a selects the mirror in bank 0, and
// 0x08 selects bank 2.
void gekiretu_rombank_w(u32, u8 data) { select_bank((data & 0x3fu) ^ 0x0a); }

// The RAM is 0x1000 bytes but its CPU window is 0x2000, so the mask folds both halves together and
// the byte is mirrored twice; a read from either half then finds it.
void quizdna_fg_ram_w(u32 offset, u8 data) {
    const u32 o = offset & 0xfff;
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    rom[foreground_mirror + o] = rom[foreground_mirror + 0x1000 + o] = data;
    board.foreground[o] = data;
    // Any tilemap row may show this RAM row: the whole column is redrawn.
    const u32 column = (o >> 1) & 0x1f;
    // Offset 0x146 is column 3, so tiles 3, 35, 67 and so on down to 995 are marked.
    for (u32 k = 0; k < 32; ++k) tilemap_dirty_tile(foreground_layer, column + 32 * k);
}

// Code byte 0x0146 and colour byte 0x1146 both mark tile 0xa3, as bit 12 only tells the two halves
// apart.
void quizdna_bg_ram_w(u32 offset, u8 data) {
    const u32 o = offset & 0x1fff;
    board.background[o] = data;
    region_bytes(REGION_TYPE_CPU1)[background_mirror + o] = data;
    tilemap_dirty_tile(background_layer, (o & 0xfff) >> 1);  // a colour dirties its code's tile
}

// Five bits a gun: four in one byte, the lowest in bits 4-6 of the odd byte.
void quizdna_paletteram_w(u32 offset, u8 data) {
    // The byte is stored before the pair is read back, so a write to either half recomputes the
    // colour from the new byte and its current partner.
    offset &= 0xfff;
    paletteram[offset] = data;
    const u8 lo = paletteram[offset & ~1u];
    const u8 hi = paletteram[offset | 1];
    // Spreads 0-31 over 0-255 by repeating the top bits at the bottom, so that 31 gives 255 and
    // not 248.
    const auto gun = [](u32 v) { return u8(v << 3 | v >> 2); };
    // Bytes 0x5a (lo) and 0x1c (hi) give guns of 25, 10 and 20, which are passed on as 206, 82 and
    // 165.
    palette_set_color(offset >> 1, gun(((hi << 1) & 0x1eu) | ((hi >> 4) & 1u)),
                      gun(((lo >> 3) & 0x1eu) | ((hi >> 5) & 1u)),
                      gun(((lo << 1) & 0x1eu) | ((hi >> 6) & 1u)));
}

// --- Video --------------------------------------------------------------------------------------

void copy_mirror() {
    // The program region is not part of the saved state, so the mirror is refilled from the RAMs,
    // which are. Without this the program would read back old video data after a load.
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    std::ranges::copy(board.foreground, rom.begin() + foreground_mirror);
    std::ranges::copy(board.foreground, rom.begin() + foreground_mirror + 0x1000);
    std::ranges::copy(board.background, rom.begin() + background_mirror);
}

void after_load() {
    copy_mirror();
    tilemap_dirty_all(ALL_TILEMAPS);
    apply_background_scroll();
    // A state saved before the first screen control holds -1, and the flip is then left alone, as
    // at the start.
    if (board.flip >= 0) apply_flip();
}

bool quizdna_video_start() {
    // The flip is saved with the RAMs, so the comparison in quizdna_screen_ctrl_w goes on from the
    // restored value.
    start_state("quizdna", board, board.background, board.foreground, board.bg_xscroll,
                board.bg_yscroll, board.video_enable, board.flip);
    ss_register_postload_func(after_load);
    // Both maps measure 512 x 256 pixels, 64 x 32 tiles of 8 x 8 here and 32 x 32 of 16 x 8 in the
    // foreground.
    background_layer =
        tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    foreground_layer =
        tilemap_new(foreground_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 16, 8, 32, 32);
    if (!background_layer || !foreground_layer || region_bytes(REGION_TYPE_USER1).empty()) {
        return false;
    }
    // Pen 0 of the foreground is transparent, which lets the background and sprites show around
    // the characters.
    tilemap_set_clear_pen(foreground_layer, 0);
    copy_mirror();
    apply_background_scroll();
    return true;
}

// Eight bytes a sprite, the later over the earlier: y and height, x, code, colour and flips.
void quizdna_draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const bool flip = board.flip > 0;
    // An incomplete entry at the end of the sprite RAM is skipped.
    for (size_t offset = 0; offset + 8 <= size_t(spriteram_size); offset += 8) {
        const u8* const s = spriteram + offset;
        int y = s[0] + (s[1] & 1) * 256;
        // Height is one less than the number of 16-line tiles, so a sprite has one to four of
        // them.
        const int height = s[1] >> 6;
        const int x = s[2] | s[3] << 8;
        u32 code = (s[4] | s[5] << 8) & 0x3fffu;
        // The region holds 0x2100 sprites of 128 bytes. Higher codes lose bits 8-12 and fall into
        // the last 0x100: 0x2345 becomes 0x2045.
        if (code > 0x20ff) code &= 0x20ff;
        const bool flip_y = bit(s[6], 6);
        const bool flip_x = bit(s[6], 7);
        int sx = (x + (flip ? 0x31 : 0x38)) & 0x1ff;
        if (flip) ++y;
        // Lets a sprite hang over the left edge: x = 0x1c0 gives 0x1f8 unflipped, which becomes
        // -8.
        if (sx > 0x1f0) sx -= 0x200;
        int step = 16;
        // A vertical flip must reverse the order of the tiles as well as their pixels: with height
        // 2 and y = 100 they are drawn at 132, 116 and 100.
        if (flip_y) {
            step = -16;
            y += 16 * height;
        }
        for (int k = 0; k <= height; ++k) {
            // The tile number is XORed in, not added: code 0x40 runs 0x40, 0x41, 0x42, 0x43, but
            // 0x41 with height 1 runs 0x41, 0x40. As k is at most 3, the code stays below the
            // 0x2100 limit.
            drawgfx(bitmap, Machine->gfx[2], code ^ u32(k), s[6] & 0x1fu, flip_x, flip_y, sx,
                    y & 0x1ff, clip, DRAW_PEN, 0);
            // The position wraps at nine bits: a tile at 500 is followed by one at 516 & 0x1ff =
            // 4.
            y = (y & 0x1ff) + step;
        }
    }
}

void quizdna_update(Bitmap* bitmap, const Rectangle* clip) {
    // The RAMs and registers go on taking writes while the screen is off, so the picture is up to
    // date when it comes back.
    if (!board.video_enable) {
        bitmap_fill(bitmap, palette_black_pen(), clip);
        return;
    }
    tilemap_render(bitmap, clip, background_layer);
    quizdna_draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, foreground_layer);
}

// --- The machines -------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> quizdna_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1, quizdna_fg_ram_w},
    {0xa000, 0xbfff, HANDLER_BANK1, quizdna_bg_ram_w},
    {0xc000, 0xdfff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe1ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe200, 0xefff, HANDLER_RAM,   HANDLER_RAM},
    {0xf000, 0xffff, HANDLER_RAM,   {quizdna_paletteram_w, &paletteram}},
};

// The palette and sprite RAMs change places against quizdna_map; the sprite RAM is still 0x200
// bytes, or 64 sprites.
constexpr auto gekiretu_map = amend_map(quizdna_map, {
    {0xe000, 0xefff, HANDLER_RAM, {quizdna_paletteram_w, &paletteram}},
    {0xf000, 0xf1ff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xf200, 0xffff, HANDLER_RAM, HANDLER_RAM},
});

// The input numbers follow the order of the port lists: 0 and 1 are the DIP switches, read through
// the YM2203, and 2 to 5 are the four ports of `controls`.
constexpr MapRow<u8> common_ports[] = {
    {0x80, 0x80, in_port_2_r,         {}},
    {0x81, 0x81, in_port_3_r,         {}},
    {0x90, 0x90, in_port_4_r,         {}},
    {0x91, 0x91, in_port_5_r,         {}},
    {0xd0, 0xd0, {},                  quizdna_screen_ctrl_w},
    {0xe0, 0xe0, YM2203_status_0_r,   YM2203_select_0_w},
    {0xe1, 0xe1, YM2203_data_0_r,     YM2203_data_0_w},
    {0xf0, 0xf0, OKIM6295_status_0_r, OKIM6295_data_0_w},
};

constexpr auto quizdna_scroll_ports = amend_map(common_ports, {
    {0x02, 0x03, {}, quizdna_bg_xscroll_w},
    {0x04, 0x04, {}, quizdna_bg_yscroll_w},
    {0x05, 0x06, {}, HANDLER_NOP},
});

constexpr auto quizdna_ports = amend_map(quizdna_scroll_ports, {{0xc0, 0xc0, {}, quizdna_rombank_w}});
constexpr auto gekiretu_ports =
    amend_map(quizdna_scroll_ports, {{0xc0, 0xc0, {}, gekiretu_rombank_w}});

// The scroll registers and the ignored writes sit two ports lower than in quizdna_scroll_ports, so
// this map starts from common_ports instead.
constexpr auto gakupara_ports = amend_map(common_ports, {
    {0x00, 0x01, {}, quizdna_bg_xscroll_w},
    {0x02, 0x02, {}, quizdna_bg_yscroll_w},
    {0x03, 0x04, {}, HANDLER_NOP},
    {0xc0, 0xc0, {}, quizdna_rombank_w},
});
// clang-format on

constexpr GraphicsLayout foreground_layout{.width = 16,
                                           .height = 8,
                                           .total = WHOLE_REGION,
                                           .planes = 1,
                                           .plane_offset = {0},
                                           .x_offset = steps(0, 16),
                                           .y_offset = steps(0, 8, 16),
                                           .element_increment = 128};
constexpr GraphicsLayout background_layout = nibble_layout(8, 8, LeftNibble::high);
constexpr GraphicsLayout sprite_layout = nibble_layout(16, 16, LeftNibble::high);

// The order fixes the numbers used in drawing: 0 foreground, 1 background, 2 sprites. The pen
// ranges overlap: background colours span all 2048 pens, sprites share the last 512 with them, and
// the foreground's 16 pairs take the last 32.
constexpr GraphicsDecodeEntry quizdna_graphics[] = {
    {REGION_TYPE_GFX1, 0, &foreground_layout, 2016, 16},
    {REGION_TYPE_GFX2, 0, &background_layout, 0, 128},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 1536, 32},
};

constexpr YM2203Interface quizdna_ym2203_interface{.num = 1,
                                                   .baseclock = 4'000'000,
                                                   .mixing_level = {level_pair(10, 40)},
                                                   .portAread = {in_port_1_r},
                                                   .portBread = {in_port_0_r}};

constexpr OKIM6295Interface quizdna_okim6295_interface{
    .num = 1, .frequency = {15'625}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {30}};

// The maps are passed by reference as template arguments, so each must be an object with static
// storage, as the namespace-scope tables are.
template <const auto& Map, const auto& Ports>
void construct_quiz_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 8'000'000)
        ->memory(Map)
        .ports(Ports)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    // Shows 384 x 224 pixels out of the 512 x 256 that the tilemaps cover.
    mdesc_set_screen(md, 512, 256, {64, 447, 16, 239});
    md.gfx_decode_list = quizdna_graphics;
    mdesc_set_palette(md, 2048, 0);
    mdesc_set_video(md, quizdna_video_start, quizdna_update);
    mdesc_add_sound(md, "", quizdna_ym2203_interface);
    mdesc_add_sound(md, "", quizdna_okim6295_interface);
}

constexpr auto quizdna_machine = construct_quiz_board<quizdna_map, quizdna_ports>;
constexpr auto gakupara_machine = construct_quiz_board<quizdna_map, gakupara_ports>;
constexpr auto gekiretu_machine = construct_quiz_board<gekiretu_map, gekiretu_ports>;

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto player(int number) {
    return port(buttons(number, {0x80, 0x40, 0x20, 0x10}), active_low(0x0f, IPT_UNKNOWN));
}

// Every input list must put its two DIP ports before these, or the numbers in common_ports would
// read the wrong switches.
constexpr auto controls = join(
    player(1), player(2),
    port(active_low(0xf0, IPT_UNKNOWN), active_low(0x08, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x02, IPT_START1), active_low(0x01, IPT_START2)),
    port(active_low(0x08, IPT_SERVICE1), active_low(0xf7, IPT_UNKNOWN)));

// Covers 0x01 to 0x0f; value 0 is left out because the games disagree on it, and each adds its own
// meaning below.
constexpr DipSetting coinage_settings[] = {
    {0x01, "9 Coins/1 Credit"}, {0x02, "8 Coins/1 Credit"}, {0x03, "7 Coins/1 Credit"},
    {0x04, "6 Coins/1 Credit"}, {0x05, "5 Coins/1 Credit"}, {0x06, "4 Coins/1 Credit"},
    {0x07, "3 Coins/1 Credit"}, {0x09, "2 Coins/1 Credit"}, {0x0f, "1 Coin/1 Credit", is_default},
    {0x08, "2 Coins/3 Credits"}, {0x0e, "1 Coin/2 Credits"}, {0x0d, "1 Coin/3 Credits"},
    {0x0c, "1 Coin/4 Credits"}, {0x0b, "1 Coin/5 Credits"}, {0x0a, "1 Coin/6 Credits"}};

constexpr auto quizdna_coinage =
    dip_field(0x0f, "Coinage", with_setting(coinage_settings, {0x00, "Free Play"}));
constexpr auto gakupara_coinage =
    dip_field(0x0f, "Coinage", with_setting(coinage_settings, {0x00, "10 Coins/1 Credit"}));

// The default is whichever setting equals `preset`, so that must be one of the four values:
// quizdna passes 0x02 for Normal, gekiretu 0x03 for Slow.
constexpr auto timer(u16 slow, u16 normal, u16 fast, u16 very_fast, u16 mask, u16 preset) {
    return dip(mask, "Timer", {{slow, "Slow", slow == preset}, {normal, "Normal", normal == preset},
                               {fast, "Fast", fast == preset}, {very_fast, "Very Fast", very_fast == preset}});
}

constexpr auto allow_continue = dip(0x80, "Allow Continue", {{0x00, "No"}, {0x80, "Yes", is_default}});

constexpr auto quizdna_input_ports = join(
    port(quizdna_coinage,
         dip(0x10, "Demo Sounds", {{0x00, "Off"}, {0x10, "On", is_default}}),
         on_when_low(0x20, "Unknown 2-6"), on_when_low(0x40, "Flip Screen"), service_mode(0x80)),
    port(timer(0x03, 0x02, 0x01, 0x00, 0x03, 0x02),
         dip(0x0c, "Lives", {{0x08, "1"}, {0x04, "2"}, {0x0c, "3", is_default}, {0x00, "4"}}),
         dip(0x30, "Bonus Life", {{0x30, "Every 500k", is_default}, {0x20, "Every 1000k"},
                                  {0x10, "Every 2000k"}, {0x00, "None"}}),
         dip(0x40, "Carat", {{0x40, "20", is_default}, {0x00, "0"}}),
         allow_continue),
    controls);

constexpr auto gekiretu_input_ports = join(
    port(quizdna_coinage,
         dip(0x10, "Demo Sounds", {{0x00, "Off"}, {0x10, "On", is_default}}),
         on_when_low(0x20, "Flip Screen"), on_when_low(0x40, "Unknown 2-7"), service_mode(0x80)),
    port(timer(0x03, 0x02, 0x01, 0x00, 0x03, 0x03),
         dip(0x0c, "Lives", {{0x04, "1"}, {0x08, "2"}, {0x0c, "3", is_default}, {0x00, "4"}}),
         on_when_low(0x10, "Unknown 3-5"), on_when_low(0x20, "Unknown 3-6"),
         on_when_low(0x40, "Unknown 3-7"), allow_continue),
    controls);

// Here the timer shares the first port with the coinage, in bits 6-7, and service mode moves to
// bit 0 of the second.
constexpr auto gakupara_input_ports = join(
    port(gakupara_coinage,
         dip(0x10, "Demo Music", {{0x10, "Off"}, {0x00, "On", is_default}}),
         on_when_low(0x20, "Flip Screen"),
         timer(0xc0, 0x80, 0x40, 0x00, 0xc0, 0x80)),
    port(service_mode(0x01),
         on_when_low(0x02, "Unknown 3-2"), on_when_low(0x04, "Unknown 3-3"),
         on_when_low(0x08, "Unknown 3-4"), on_when_low(0x10, "Unknown 3-5"),
         on_when_low(0x20, "Unknown 3-6"), on_when_low(0x40, "Unknown 3-7"),
         on_when_low(0x80, "Unknown 3-8")),
    controls);

// --- ROMs ---------------------------------------------------------------------------------------

// The program's first 32K lies at 0, the rest from bank 2 on.
constexpr auto program(const char* name) {
    // Nothing is loaded at 0x10000-0x17fff, which leaves bank 0 free for the mirror. The second
    // part ends at 0x90000, after bank 31.
    return join(rom_region(REGION_TYPE_CPU1, 0xd0000), rom_load(name, 0x00000, 0x8000),
                rom_continue(0x18000, 0x78000));
}

// The PROM's region carries no dispose flag, unlike the graphics, because foreground_tile reads it
// while the game runs.
constexpr auto quizdna_roms = join(
    program("quiz2-pr.28"),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    rom_load("quiz2.102", 0x00000, 0x20000),
    rom_region(REGION_TYPE_GFX2, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("quiz2-bg.100", 0x000000, 0x100000),
    rom_region(REGION_TYPE_GFX3, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("quiz2-ob.98", 0x000000, 0x100000),
    rom_load("quiz2ob2.97", 0x100000, 0x8000),
    rom_region(REGION_TYPE_SOUND1, 0x80000),
    rom_load("quiz2-sn.32", 0x00000, 0x40000),
    rom_image(REGION_TYPE_USER1, "quiz2.148", 0x20));

// The second ROM follows program() with no new region between, so it goes on in the CPU region and
// fills banks 32-47.
constexpr auto gakupara_roms = join(
    program("u28.bin"),
    rom_load("u29.bin", 0x90000, 0x40000),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    rom_series(0x00000, 0x20000, {"u102.bin", "u103.bin"}),
    rom_region(REGION_TYPE_GFX2, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("u100.bin", 0x000000, 0x100000),
    rom_load("u99.bin", 0x100000, 0x8000),
    rom_region(REGION_TYPE_GFX3, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("u98.bin", 0x000000, 0x100000),
    rom_load("u97.bin", 0x100000, 0x8000),
    rom_region(REGION_TYPE_SOUND1, 0x80000),
    rom_load("u32.bin", 0x00000, 0x40000),
    rom_image(REGION_TYPE_USER1, "u148.bin", 0x20));

constexpr auto gekiretu_roms = join(
    program("quiz3-pr.28"),
    rom_region(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
    rom_load("quiz3.102", 0x00000, 0x20000),
    rom_region(REGION_TYPE_GFX2, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("quiz3-bg.100", 0x000000, 0x100000),
    rom_region(REGION_TYPE_GFX3, 0x108000, REGIONFLAG_DISPOSE),
    rom_load("quiz3-ob.98", 0x000000, 0x100000),
    rom_region(REGION_TYPE_SOUND1, 0x80000),
    rom_load("quiz3-sn.32", 0x00000, 0x40000),
    rom_image(REGION_TYPE_USER1, "quiz3.148", 0x20));

constexpr GameRecord games[] = {
    {"gakupara", "", "1991", "Quiz Gakuen Paradise (Japan)", "NMK",
     gakupara_machine, gakupara_input_ports, gakupara_roms, ORIENT_ROT0},
    {"quizdna", "", "1992", "Quiz DNA no Hanran (Japan)", "Face",
     quizdna_machine, quizdna_input_ports, quizdna_roms, ORIENT_ROT0},
    {"gekiretu", "", "1992", "Quiz Gekiretsu Scramble (Japan)", "Face",
     gekiretu_machine, gekiretu_input_ports, gekiretu_roms, ORIENT_ROT0},
};
// clang-format on

}  // namespace

extern const GameTable quizdna_games{games};

}  // namespace vesk
