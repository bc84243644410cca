// Data East's Lemmings board, a prototype for a trackball game: a 68000 whose picture is made of
// two layers that it draws pixel by pixel, a 2,048 x 256 bitmap and a layer of 8 x 8 characters
// whose pixels lie in RAM too, with two sprite generators putting sprites below and above them;
// and a 6809 with a YM2151 and an OKI M6295.
#include "audio/fm/ym2151.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "cpu/m6809/m6809.h"
#include "drivers/dataeast/deco16_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Writes to pixel RAM take two paths: a changed bitmap word is plotted at once into an off-screen
// bitmap, while a character word is unpacked into a byte buffer and its character flagged for
// decoding when the next frame is drawn. The video update stacks these layers with sprites from
// lists copied at the end of a frame. The video start makes the bitmap and tilemap, so it has to
// come before the RAM handlers and the update. Sound commands reach the second CPU as a byte and
// an FIRQ, which that CPU's program clears itself.
constexpr u32 characters = 2048;
constexpr u32 bitmap_width = 2048;
constexpr u32 bitmap_height = 256;
// Bitmap pens run from 0x100 to 0x10f. A pixel of value 0 is stored as 0x100, the very value the
// copy to the screen leaves out, so no mask is kept beside the bitmap.
constexpr u32 bitmap_transparent = 0x100;

MappedRam<u16> lemmings_pixel_0_data;  // the bitmap layer, two pixels a word
MappedRam<u16> lemmings_pixel_1_data;  // the characters' pixels, 512 x 256
MappedRam<u16> lemmings_vram_data;     // the character layer's tile words

Tilemap* lemmings_vram_tilemap;
Bitmap* lemmings_bitmap0;

struct {
    std::array<u16, 8> control{};  // 0: the bitmap's x scroll; 2: its left half's; 6 bit 1: split
    // Saved, because the decoder reads this buffer and not lemmings_pixel_1_data, and nothing
    // refills it after a load.
    std::array<u8, characters * 64> vram_buffer{};  // a byte a pixel, 64 bytes a character
    std::array<u8, characters> dirty_char{};        // not saved: a loaded state redecodes them all
    // Room for 256 entries of four words. Saved, as a frame drawn right after a load comes before
    // the next copy.
    std::array<u16, 0x400> sprite_copy_0{};  // the lists drawn, copied at the end of each frame
    std::array<u16, 0x400> sprite_copy_1{};
    GraphicsElement* char_set = nullptr;
} video;

// --- Video --------------------------------------------------------------------------------------

// Each element is stored turned round by 180 degrees.
constexpr GraphicsLayout lemmings_spritelayout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4), REGION_FRACTION(2, 4), REGION_FRACTION(1, 4), 0},
    .x_offset = steps(7, 8, -1) + steps(135, 8, -1),
    .y_offset = steps(120, 16, -8),
    .element_increment = 256};

// One byte a pixel, its low four bits the pen.
constexpr GraphicsLayout lemmings_charlayout{.width = 8,
                                             .height = 8,
                                             .total = characters,
                                             .planes = 4,
                                             .plane_offset = {4, 5, 6, 7},
                                             .x_offset = steps(0, 8, 8),
                                             .y_offset = steps(0, 8, 64),
                                             .element_increment = 512};

// The place in this list is the set number lemmings_drawsprites takes. With 16 colours of 16 pens,
// the first set uses pens 512 to 767 and the second 768 to 1023.
constexpr GraphicsDecodeEntry lemmings_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &lemmings_spritelayout, 512, 16},
    {REGION_TYPE_GFX2, 0, &lemmings_spritelayout, 768, 16},
};

void lemmings_tile(u32 index) {
    // The low 11 bits choose one of the 2,048 characters and the top four the colour; bit 11 is
    // ignored. 0x3041 shows character 0x41 in colour 3.
    const u16 word = lemmings_vram_data[index];
    tile_info_set(video.char_set, word & 0x7ffu, word >> 12);
}

void plot_pair(u32 offset) {
    const u16 word = lemmings_pixel_0_data[offset];
    // offset counts words of two pixels, so sx is even and sx + 1 stays on the same line. Word
    // 0x401 is pixel 2,050, which lands at (2, 1).
    const u32 pixel = (2 * offset) % (bitmap_width * bitmap_height);
    const int sx = int(pixel % bitmap_width);
    const int sy = int(pixel / bitmap_width);
    // The high byte is the left pixel; only the low four bits of either byte count.
    lemmings_bitmap0->put_pixel(sx, sy, bitmap_transparent | bits(word, 8, 4));
    lemmings_bitmap0->put_pixel(sx + 1, sy, bitmap_transparent | bits(word, 0, 4));
}

// After a state is loaded, both layers are made again from their RAM.
void redraw_everything() {
    for (u32 offset = 0; offset < lemmings_pixel_0_data.count(); ++offset) plot_pair(offset);
    video.dirty_char.fill(1);
}

bool video_start_lemmings() {
    start_state("lemmings", video, video.control, video.vram_buffer, video.sprite_copy_0,
                video.sprite_copy_1);
    lemmings_bitmap0 = tracked_bitmap_create(bitmap_width, bitmap_height);
    lemmings_vram_tilemap =
        tilemap_new(lemmings_tile, tilemap_map_cols, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    // The characters take a free slot, so the sprite sets keep 0 and 1.
    const int slot = gfx_first_free_slot();
    GfxPtr set = gfx_element_create(video.vram_buffer, lemmings_charlayout);
    if (!lemmings_bitmap0 || !lemmings_vram_tilemap || slot < 0 || !set) return false;
    gfx_set_colors(*set, 0, 16);
    video.char_set = gfx_install(slot, std::move(set));
    if (!video.char_set) return false;
    tilemap_set_clear_pen(lemmings_vram_tilemap, 0);
    // 0x100 is also what plot_pair stores for zero pixels, so the blank bitmap agrees with RAM
    // that holds zeros. That matters because a write that leaves a word unchanged plots nothing.
    bitmap_fill(lemmings_bitmap0, bitmap_transparent);
    ss_register_postload_func(redraw_everything);
    return true;
}

void video_eof_lemmings() {
    const auto copy = [](const u16* list, std::array<u16, 0x400>& into) {
        if (list) std::copy_n(list, into.size(), into.begin());
    };
    copy(buffered_spriteram16, video.sprite_copy_0);
    copy(buffered_spriteram16_2, video.sprite_copy_1);
}

// Columns of one to eight tiles drawn upward from (x, y), the first tile at the top, in the
// coordinates of the screen: this board has no flip.
void lemmings_drawsprites(Bitmap* bitmap, const std::array<u16, 0x400>& list, int gfx_set,
                          u16 pri) {
    const GraphicsElement* const gfx = Machine->gfx[gfx_set];
    const Rectangle& clip = Machine->visible_area;
    const bool odd_frame = cpu_frame_number() & 1;
    for (u32 n = 0; n < list.size() / 4; ++n) {
        const u16* const entry = &list[4 * n];
        // pri is compared with the masked word, so it must be 0 or 0x2000. The update calls this
        // twice for a list, to put its entries at two depths.
        if ((entry[2] & 0x2000) != pri) continue;
        if (bit(entry[0], 12) && odd_frame) continue;
        // The two size bits give 0, 1, 3 or 7, which serves both as the last row's number and as
        // the mask that aligns the code: size 2 makes multi 3, and code 0x123 becomes 0x120.
        const u32 multi = (1u << bits(entry[0], 9, 2)) - 1;
        const bool flip_x = bit(entry[0], 13);
        const bool flip_y = bit(entry[0], 14);
        int x = entry[2] & 0x1ff;
        // The nine-bit position wraps: 500 becomes -12, which leaves the sprite's last four
        // columns showing at the left edge.
        if (x >= 320) x -= 512;
        int y = entry[0] & 0x1ff;
        if (y >= 256) y -= 512;
        if (x < -16 || x > 320) continue;
        // Unflipped, the column's first tile is at the top; flipped in y, at the bottom.
        const u32 base = (entry[1] & 0x3fffu) & ~multi;
        // y belongs to the bottom tile. With multi 3 and y 100, rows 0 to 3 are drawn at 52, 68,
        // 84 and 100. flip_y also reverses the codes, as drawgfx turns only the single tile.
        for (u32 row = 0; row <= multi; ++row) {
            const u32 code = flip_y ? base + multi - row : base + row;
            drawgfx(bitmap, gfx, code, bits(entry[2], 9, 4), flip_x, flip_y, x,
                    y - 16 * int(multi - row), &clip, DRAW_PEN, 0);
        }
    }
}

void video_update_lemmings(Bitmap* bitmap, const Rectangle* clip) {
    bool redecoded = false;
    for (u32 c = 0; c < characters; ++c) {
        if (!std::exchange(video.dirty_char[c], 0)) continue;
        gfx_decode_element(video.char_set, c, video.vram_buffer, lemmings_charlayout);
        redecoded = true;
    }
    // Any tile may show a character that changed.
    if (redecoded) tilemap_dirty_all(lemmings_vram_tilemap);

    // Both layers have a transparent pen, so without this fill the last frame would show through
    // their gaps.
    bitmap_fill(bitmap, palette_black_pen(), clip);
    lemmings_drawsprites(bitmap, video.sprite_copy_1, 1, 0);
    // Negative, so that a larger scroll value moves the picture left: with control[0] at 100,
    // bitmap column 100 is at the left edge of the screen.
    const int scroll_right[] = {-int(video.control[0])};
    if (bit(video.control[6], 1)) {
        const int scroll_left[] = {-int(video.control[2])};
        // The rectangles only clip; the scroll still counts from the screen's left edge. A clip
        // that lies in one half makes the other rectangle empty: 200 to 319 gives a left one of
        // 200 to 159.
        const Rectangle left{clip->min_x, std::min(clip->max_x, 159), clip->min_y, clip->max_y};
        const Rectangle right{std::max(clip->min_x, 160), clip->max_x, clip->min_y, clip->max_y};
        copybitmap_scroll(bitmap, lemmings_bitmap0, scroll_left, {}, &left, DRAW_PEN,
                          bitmap_transparent);
        copybitmap_scroll(bitmap, lemmings_bitmap0, scroll_right, {}, &right, DRAW_PEN,
                          bitmap_transparent);
    } else {
        copybitmap_scroll(bitmap, lemmings_bitmap0, scroll_right, {}, &Machine->visible_area,
                          DRAW_PEN, bitmap_transparent);
    }
    // The order of the calls is the priority: list 1 without bit 13 lies behind the bitmap, list 0
    // without it and then list 1 with it lie between bitmap and characters, and list 0 with it
    // covers everything.
    lemmings_drawsprites(bitmap, video.sprite_copy_0, 0, 0);
    lemmings_drawsprites(bitmap, video.sprite_copy_1, 1, 0x2000);
    tilemap_render(bitmap, clip, lemmings_vram_tilemap);
    lemmings_drawsprites(bitmap, video.sprite_copy_0, 0, 0x2000);
}

void lemmings_control_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset == 4) return;  // this register keeps its value
    combine_data(wrapped(video.control, offset), data, mem_mask);
}

void lemmings_pixel_0_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = lemmings_pixel_0_data[offset];
    const u16 before = word;
    combine_data(word, data, mem_mask);
    if (word != before) plot_pair(offset % lemmings_pixel_0_data.count());
}

// Every write redraws its character, changed or not.
void lemmings_pixel_1_w(u32 offset, u16 data, u16 mem_mask) {
    u16& word = lemmings_pixel_1_data[offset];
    combine_data(word, data, mem_mask);
    const u32 pixel = (2 * offset) & 0x1ffff;
    const u32 sx = pixel & 0x1ff;
    const u32 sy = pixel >> 9;
    // Characters run down the columns, 32 to a column of the 512 x 256 picture. Word 0x905 is
    // pixel 0x120a, so sx is 10, sy is 9 and c is 1 * 32 + 1 = 33.
    const u32 c = (sx / 8) * 32 + sy / 8;
    wrapped(video.dirty_char, c) = 1;
    // Within a character the bytes go line by line. The same word fills 33 * 64 + 1 * 8 + 2 =
    // 2,122 and the byte after; sx is even, so both lie on one line of one character.
    const u32 at = c * 64 + (sy & 7) * 8 + (sx & 7);
    wrapped(video.vram_buffer, at) = u8(bits(word, 8, 4));
    wrapped(video.vram_buffer, at + 1) = u8(bits(word, 0, 4));
}

constexpr auto& lemmings_vram_w = wide_tile_ram_w<lemmings_vram_data, lemmings_vram_tilemap>;

// --- The board ----------------------------------------------------------------------------------

u16 lemmings_controls_r(u32 offset, u16) {
    // offset counts words from 0x1a0000, so 0x190 is address 0x1a0320, 0x20d is 0x1a041a and 0x273
    // is 0x1a04e6.
    switch (offset) {
    case 0x190: return input_port_read(1);
    case 0x20d: return input_port_read(0);
    case 0x273: return u16(input_port_read(2) | input_port_read(3) << 8);
    default: return 0;
    }
}

u16 lemmings_trackball_r(u32 offset, u16) {
    switch (offset) {
    case 0: return input_port_read(4);
    case 1: return input_port_read(5);
    case 4: return input_port_read(6);
    case 5: return input_port_read(7);
    default: return 0;
    }
}

constexpr SoundCommand sound_command{.cpu = 1, .line = M6809_FIRQ_LINE};
void lemmings_sound_w(u32, u16 data, u16) { command_w<sound_command>(0, u8(data)); }
// The sound CPU reads the command at 0x1800 and writes to the same address to release the FIRQ
// line; the value written is ignored.
void lemmings_sound_ack_w(u32, u8) { cpu_set_irq_line(1, M6809_FIRQ_LINE, LINE_CLEAR); }
void lemmings_sound_irq(int state) { cpu_set_irq_line(1, M6809_IRQ_LINE, line_state(state != 0)); }

// clang-format off
constexpr MapRow<u16> lemmings_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,          HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,          HANDLER_RAM},
    {0x120000, 0x1207ff, HANDLER_RAM,          {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0x140000, 0x1407ff, HANDLER_RAM,          {HANDLER_RAM, &spriteram16_2, &spriteram_2_size}},
    {0x160000, 0x160fff, HANDLER_RAM,          {deco16_palette_pair_w, &paletteram16}},
    {0x170000, 0x17000f, {},                   lemmings_control_w},
    {0x190000, 0x19000f, lemmings_trackball_r, {}},
    {0x1a0064, 0x1a0065, {},                   lemmings_sound_w},
    {0x1a0000, 0x1a07ff, lemmings_controls_r,  {}},
    {0x1c0000, 0x1c0001, {},                   spriteram16_buffer_w},
    {0x1e0000, 0x1e0001, {},                   spriteram16_2_buffer_w},
    {0x200000, 0x201fff, HANDLER_RAM,          {lemmings_vram_w, &lemmings_vram_data}},
    {0x202000, 0x202fff, HANDLER_RAM,          {}},
    {0x300000, 0x37ffff, HANDLER_RAM,          {lemmings_pixel_0_w, &lemmings_pixel_0_data}},
    {0x380000, 0x39ffff, HANDLER_RAM,          {lemmings_pixel_1_w, &lemmings_pixel_1_data}},
};

constexpr MapRow<u8> lemmings_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,         HANDLER_RAM},
    {0x0800, 0x0800, {},                  YM2151_select_0_w},
    {0x0801, 0x0801, YM2151_status_0_r,   YM2151_data_0_w},
    {0x1000, 0x1000, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x1800, 0x1800, sound_latch_r,       lemmings_sound_ack_w},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};
// clang-format on

constexpr YM2151Interface lemmings_ym2151{.num = 1,
                                          .baseclock = 3'580'000,
                                          .mixing_level = {stereo_levels(45, 45)},
                                          .irq_handler = {lemmings_sound_irq}};
constexpr OKIM6295Interface lemmings_okim6295{
    .num = 1, .frequency = {7757}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};

void construct_lemmings(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 14'000'000)
        ->memory(lemmings_map)
        .vblank_irq(gen_irq6_hold);
    mdesc_add_cpu(md, "audio", CPU_M6809 | CPU_FLAG_AUDIO, 4'027'500)->memory(lemmings_sound_map);
    mdesc_set_timing(md, 60, 529);
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN | VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    md.gfx_decode_list = lemmings_gfxdecodeinfo;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, video_start_lemmings, video_update_lemmings);
    md.video_eof_fn = video_eof_lemmings;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "opm", lemmings_ym2151);
    mdesc_add_sound(md, "oki", lemmings_okim6295);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr DipSetting credits[] = {{3, "1", is_default}, {2, "2"}, {1, "3"}, {0, "4"}};

constexpr DipSetting coinage[] = {
    {7, "1 Coin/1 Credit", is_default},
    {6, "1 Coin/2 Credits"},
    {5, "1 Coin/3 Credits"},
    {4, "1 Coin/4 Credits"},
    {3, "1 Coin/5 Credits"},
    {2, "1 Coin/6 Credits"},
    {1, "1 Coin/7 Credits"},
    {0, "1 Coin/8 Credits"},
};

constexpr auto trackball(int player, u32 type, u32 flags = 0) {
    return port(
        analog(0xff, type | ipf_player(player) | flags, {.sensitivity = 100, .key_delta = 10}));
}

// The read handlers call these ports by number: 0 the buttons, 1 the coins, 2 and 3 the switches,
// 4 to 7 the trackballs. A port added in the middle would shift the rest.
constexpr auto input_ports_lemmings =
    join(port(active_low(0x01, IPT_START1), buttons(1, {0x02, 0x04}), active_low(0x08, IPT_START2),
              buttons(2, {0x10, 0x20}), active_low(0xffc0, IPT_UNUSED)),
         port(active_low(0x01, IPT_COIN2), active_low(0x02, IPT_COIN1), service_mode(0x04),
              active_high(0x08, IPT_VBLANK), active_low(0xfff0, IPT_UNKNOWN)),
         port(dip_field(0x03, "Credits for 1 Player", credits),
              dip_field(0x0c, "Credits for 2 Player", credits),
              dip_field(0x30, "Credits for Continue", credits), unknown_switches<0x40>(),
              on_when_low(0x80, "Free Play")),
         port(dip_field(0x07, "Coin A", coinage), dip_field(0x38, "Coin B", coinage),
              unknown_switches<0xc0>()),
         trackball(1, IPT_TRACK_X, IPF_REVERSE), trackball(1, IPT_TRACK_Y),
         trackball(2, IPT_TRACK_X, IPF_REVERSE), trackball(2, IPT_TRACK_Y));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto lemmings_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x100000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x40000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_SOUND1, 0x20000));

constexpr GameRecord games[] = {
    {"lemmings", "", "1991", "Lemmings (US Prototype)", "Data East USA", construct_lemmings,
     input_ports_lemmings, lemmings_roms, ORIENT_ROT0},
};

}  // namespace

// A const object at namespace scope has internal linkage unless declared extern, so without the
// word other sources could not link to this table.
extern const GameTable lemmings_games{games};

}  // namespace vesk
