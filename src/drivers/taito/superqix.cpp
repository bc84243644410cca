// Taito's Super Qix board: one Z80 with all sixteen port lines decoded, two AY-3-8910s that also
// read the controls, a background of banked characters, a 256 x 224 bitmap of 4-bit pixels in two
// pages of port space (one shown at a time), 16 x 16 sprites, and a foreground of the background's
// characters that carry a priority bit.
#include "audio/psg/ay8910.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 page_bytes = 0x7000;  // 224 lines of 128 bytes, two pixels a byte

// The rectangle is left out of saved states, as postload sets it afresh. It covers writes to
// either page, not just the shown one.
struct {
    u8 gfxbank = 0;
    bool show_bitmap2 = false;
    u8 interrupt_count = 0;
    std::array<std::array<u8, page_bytes>, 2> pages;
    std::array<u8, 256> palette;
    // The part of the shown page that changed since the last frame, in byte columns and lines.
    int x0 = 0;
    int x1 = 127;
    int y0 = 0;
    int y1 = 223;
} video;

// One flag for each bitmap byte. update_pixels clears those of the shown page only.
std::array<std::array<bool, page_bytes>, 2> page_dirty;
// Keeps the shown page as pixels from frame to frame, so only changed bytes are drawn again.
Bitmap* pixel_bitmap = nullptr;

// Flags and rectangle have to be set together: update_pixels looks only inside the rectangle, and
// there only at flagged bytes.
void whole_pages_dirty() {
    for (auto& page : page_dirty) page.fill(true);
    video.x0 = 0;
    video.x1 = 127;
    video.y0 = 0;
    video.y1 = 223;
}

// An empty rectangle: the loops of update_pixels would run from 1000 to -1 and so not at all,
// while the first changed byte replaces all four limits through min and max.
void reset_rectangle() {
    video.x0 = video.y0 = 1000;
    video.x1 = video.y1 = -1;
}

// Pulses the NMI on the last four of every six interrupts, while the program allows it.
void superqix_interrupt() {
    // The count advances even while the program has the NMI off, so turning it on does not shift
    // which interrupts pulse it.
    if (++video.interrupt_count >= 3) gen_nmi_pulse();
    if (video.interrupt_count >= 6) video.interrupt_count = 0;
}

// One byte sets everything: bits 0 and 1 the character bank, 2 the shown page, 3 the NMI and 4 and
// 5 the ROM bank. 0x2c means character bank 0, the second page, NMI on and ROM bank 2, at 0x18000
// in the region.
void superqix_0410_w(u32, u8 data) {
    vh_set_attribute(&video.gfxbank, u8(data & 3));
    const bool show_bitmap2 = bit(data, 2);
    // pixel_bitmap holds one page at a time, so a switch makes all of it stale. Writing the same
    // bit again must not cost a full redraw.
    if (show_bitmap2 != video.show_bitmap2) {
        video.show_bitmap2 = show_bitmap2;
        whole_pages_dirty();
    }
    cpu_set_interrupt_enable(0, bit(data, 3));
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + bits(data, 4, 2) * 0x4000u);
}

// The page is a template argument because a port handler receives only an offset, counted from the
// start of its map row.
template <int Page>
u8 superqix_bitmapram_r(u32 offset) {
    return video.pages[Page][offset % page_bytes];
}

template <int Page>
void superqix_bitmapram_w(u32 offset, u8 data) {
    offset %= page_bytes;
    u8& byte = video.pages[Page][offset];
    if (byte == data) return;
    byte = data;
    page_dirty[Page][offset] = true;
    const int x = int(offset & 0x7f);
    const int y = int(offset / 128);
    video.x0 = std::min(video.x0, x);
    video.x1 = std::max(video.x1, x);
    video.y0 = std::min(video.y0, y);
    video.y1 = std::max(video.y1, y);
}

// Neither the dirty flags nor pixel_bitmap are in the saved state, so the bitmap must be rebuilt
// from the loaded pages. The count is folded into the 0 to 5 that superqix_interrupt leaves
// behind.
void postload() {
    whole_pages_dirty();
    video.interrupt_count %= 6;
}

bool superqix_video_start() {
    start_state("superqix", video, video.gfxbank, video.show_bitmap2, video.interrupt_count,
                video.pages[0], video.pages[1], video.palette);
    // The palette lies in port space, where no map row supplies its memory. paletteram has to
    // point here before the program's first palette write, and this array is the one that is
    // saved.
    paletteram = video.palette.data();
    ss_register_postload_func(postload);
    whole_pages_dirty();
    pixel_bitmap = tracked_bitmap_create(256, 256);
    return video_start_generic() && pixel_bitmap;
}

// The colour byte holds bits 8 and 9 of the code in its low two bits, the choice of set in bit 2,
// the priority in bit 3 and the colour above. With colour 0x5a, video byte 0x34 and gfxbank 1,
// this draws code 0x234 of set 2 in colour 5.
void draw_character(Bitmap* bitmap, u32 index, DrawMode mode) {
    const u8 color = colorram[index];
    const u32 set = bit(color, 2) ? 0 : 1 + (video.gfxbank & 3u);
    drawgfx(bitmap, Machine->gfx[set], ((u32(color) << 8) | videoram[index]) & 0x3ff, color >> 4,
            false, false, int(index % 32) * 8, int(index / 32) * 8, nullptr, mode, 0);
}

void update_pixels() {
    const u32 page = video.show_bitmap2 ? 1 : 0;
    const int y_end = std::min(video.y1, 223);
    const int x_end = std::min(video.x1, 127);
    for (int y = std::max(video.y0, 0); y <= y_end; ++y) {
        for (int x = std::max(video.x0, 0); x <= x_end; ++x) {
            const u32 offset = u32(y) * 128 + u32(x);
            // Reads and clears the flag in one step, so a byte is drawn once for each change.
            if (!std::exchange(page_dirty[page][offset], false)) continue;
            const u8 byte = video.pages[page][offset];
            // Pixel 0 is stored as a plain 0 instead of through the pen table, because the copy in
            // superqix_video_update leaves out exactly the value 0. A mapped pen could differ and
            // hide the characters below.
            const auto pen = [](u32 n) { return n == 0 ? 0 : Machine->pens[n]; };
            pixel_bitmap->put_pixel(2 * x, y + 16, pen(byte >> 4));
            pixel_bitmap->put_pixel(2 * x + 1, y + 16, pen(byte & 15u));
        }
    }
}

// Layers go from back to front: opaque characters, the bitmap, the sprites, then the characters
// with priority. generic_bitmap keeps the characters between frames, so only dirty ones are
// redrawn there.
void superqix_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    redraw_dirty_characters([](u32 index) { draw_character(generic_bitmap, index, DRAW_OPAQUE); });
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &visible, DRAW_OPAQUE);

    update_pixels();
    copybitmap(bitmap, pixel_bitmap, false, false, 0, 0, &visible, DRAW_PEN, 0);

    // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past the
    // right edge shows at the left.
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto s) {
        // A sprite at 250 covers 250 to 265 and, in the second copy, -6 to 9; clipping leaves 250
        // to 255 and 0 to 9.
        for (const int x : {int(s[1]), s[1] - 256}) {
            drawgfx(bitmap, Machine->gfx[5], ((u32(s[3]) << 8) | s[0]) & 0x1ff, s[3] >> 4u,
                    bit(s[3], 2), bit(s[3], 3), x, s[2], &visible, DRAW_PEN, 0);
        }
    });

    // These characters are already in the background; here they are drawn again with pen 0 left
    // out, so sprites show through their gaps. This goes to the frame itself, not to
    // generic_bitmap, which must stay free of it.
    for (u32 index = 0; index < 0x400; ++index) {
        if (bit(colorram[index], 3)) draw_character(bitmap, index, DRAW_PEN);
    }
    // Only now has update_pixels used the rectangle. Flags set on the hidden page may be left
    // outside the emptied one, which does no harm because a page switch marks everything dirty.
    reset_rectangle();
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> superqix_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_ROM},
    {0xe000, 0xe0ff, HANDLER_RAM,   {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0xe100, 0xe7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe800, 0xebff, HANDLER_RAM,   {generic_videoram_w, &videoram, &videoram_size}},
    {0xec00, 0xefff, HANDLER_RAM,   {generic_colorram_w, &colorram}},
    {0xf000, 0xffff, HANDLER_RAM,   HANDLER_RAM},
};

// The bitmap pages reach up to port 0xf7ff, so this map depends on CPU_FLAG_16BIT_PORTS in
// construct_superqix.
constexpr MapRow<u8> superqix_io[] = {
    {0x0000, 0x00ff, paletteram_r,            paletteram_BBGGRRII_w},
    {0x0401, 0x0401, AY8910_data_0_r,         {}},
    {0x0402, 0x0402, {},                      AY8910_data_0_w},
    {0x0403, 0x0403, {},                      AY8910_select_0_w},
    {0x0405, 0x0405, AY8910_data_1_r,         {}},
    {0x0406, 0x0406, {},                      AY8910_data_1_w},
    {0x0407, 0x0407, {},                      AY8910_select_1_w},
    {0x0410, 0x0410, {},                      superqix_0410_w},
    {0x0418, 0x0418, in_port_4_r,             {}},
    {0x0800, 0x77ff, superqix_bitmapram_r<0>, superqix_bitmapram_w<0>},
    {0x8800, 0xf7ff, superqix_bitmapram_r<1>, superqix_bitmapram_w<1>},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout char_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 4,
                                     .plane_offset = {0, 1, 2, 3},
                                     .x_offset = steps(0, 8, 4),
                                     .y_offset = steps(0, 8, 32),
                                     .element_increment = 256};

constexpr GraphicsLayout sprite_layout{.width = 16,
                                       .height = 16,
                                       .total = 512,
                                       .planes = 4,
                                       .plane_offset = {0, 1, 2, 3},
                                       .x_offset = steps(0, 8, 4) + steps(256, 8, 4),
                                       .y_offset = steps(0, 8, 32) + steps(512, 8, 32),
                                       .element_increment = 1024};

// Drawing code relies on these positions: 0 is the fixed character set, 1 to 4 are the banks
// gfxbank selects, and 5 is the sprites. Each bank is 1024 characters of 32 bytes, hence the steps
// of 0x8000.
constexpr GraphicsDecodeEntry superqix_graphics[] = {
    {REGION_TYPE_GFX1, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x8000, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x10000, &char_layout, 0, 16},
    {REGION_TYPE_GFX2, 0x18000, &char_layout, 0, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 0, 16},
};

// The lists run by chip: the first reads the two players on ports A and B, the second reads switch
// ports 3 and 2. The numbers follow the order of superqix_ports.
constexpr AY8910Interface superqix_ay8910{.num = 2,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {25, 25},
                                          .portAread = {in_port_0_r, in_port_3_r},
                                          .portBread = {in_port_1_r, in_port_2_r}};

void construct_superqix(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80 | CPU_FLAG_16BIT_PORTS, 6'000'000)
        ->memory(superqix_map)
        .ports(superqix_io)
        .vblank_irq(superqix_interrupt, 6);
    // The interrupt handler above runs six times a frame, which is the cycle superqix_interrupt
    // counts.
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = superqix_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, superqix_video_start, superqix_video_update);
    mdesc_add_sound(md, "", superqix_ay8910);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10}));
}

// What the switches do is not known.
constexpr auto superqix_ports = join(
    amend_port(player(1), 0, active_low(0x20, IPT_UNUSED), active_low(0x40, IPT_VBLANK),
               service_mode(0x80)),
    amend_port(player(2), 0, active_low(0x60, IPT_UNUSED), unknown_switches<0x80>()),
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0xf0, IPT_UNUSED)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto sqixbl_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 1), 0, 0x8000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 2), 0x10000, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x8000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         unnamed_series<2>(REGION_TYPE_GFX2, 0, 0x10000),
         unnamed_image(REGION_TYPE_GFX3, 0x10000, REGIONFLAG_DISPOSE));

// A PROM whose contents nothing reads.
constexpr auto superqix_roms = join(sqixbl_roms, unnamed_image(REGION_TYPE_USER1, 0x1000));

constexpr GameRecord superqix{"superqix",
                              "",
                              "1987",
                              "Super Qix",
                              "Taito Corporation",
                              construct_superqix,
                              superqix_ports,
                              superqix_roms,
                              ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_NOT_WORKING};

// The clone takes everything it does not name from superqix. Its flags replace the parent's, so
// the rotation is repeated and GAMEFLAG_NOT_WORKING is dropped.
constexpr GameRecord games[] = {
    superqix,
    clone_of(superqix, "sqixbl", "Super Qix (bootleg)",
             {.manufacturer = "bootleg",
              .rom_list = sqixbl_roms,
              .flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this table
// visible to other source files.
extern const GameTable superqix_games{games};

}  // namespace vesk
