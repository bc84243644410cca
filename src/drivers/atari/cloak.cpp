// Atari's Cloak & Dagger board: two 6502s sharing 2 KB of RAM. The first runs the game with a 32 x
// 32 character layer and 64 sprites; the second is a graphics processor that draws into one of
// two bitmaps of 3-bit pixels through an x/y port that steps after each pixel, while the other
// bitmap is shown between the characters and the sprites. Two POKEYs make the sound and read the
// start buttons and switches; each player has a stick for each hand.
#include "audio/psg/pokey.h"
#include "drivers/driver.h"
#include "video/resistor_weights.h"

namespace vesk {
namespace {

// Emulates two processors that cooperate through shared RAM and a pair of bitmaps. Writes to the
// graphics port go through plot into the buffer being drawn, while reads come from the buffer on
// show; both then move the same x and y registers. A write to the clear register exchanges the two
// roles and can wipe the new drawing buffer. The video update lays the shown buffer over the
// cached characters and puts the sprites on top.
constexpr int screen_size = 256;
constexpr u32 empty_pen = 16;  // the graphics bitmaps' pens follow the characters'

// A bitmap of the graphics processor, and what it drew under each unshifted x.
struct GraphicsBuffer {
    Bitmap* bitmap = nullptr;
    // Holds plain colours 0 to 7, indexed by y * 256 + x. The processor reads back from here,
    // since the bitmap holds shifted pixels already turned into pens.
    std::array<u8, screen_size * screen_size> pixels{};
};

// The registers and the buffer choice are shared by the port's read and write handlers, so a read
// moves the place of the next write.
struct {
    std::array<u8, 0x800> shared;
    u8 x = 0;
    u8 y = 0;
    u8 draw_to_a = 0;  // then B is shown; else the other way round
    GraphicsBuffer buffers[2];
    Bitmap* characters = nullptr;
} board;

// This and shown_buffer test the same flag the opposite way, so they never name the same buffer.
GraphicsBuffer& drawing_buffer() { return board.buffers[board.draw_to_a ? 0 : 1]; }
GraphicsBuffer& shown_buffer() { return board.buffers[board.draw_to_a ? 1 : 0]; }

// Both processors see this RAM at 0x0800 to 0x0fff through the same pair of handlers.
u8 cloak_sharedram_r(u32 offset) { return board.shared[offset & 0x7ff]; }
void cloak_sharedram_w(u32 offset, u8 data) { board.shared[offset & 0x7ff] = data; }

void cloak_paletteram_w(u32 offset, u8 data) {
    // Address bit 6 supplies the ninth colour bit, the top bit of red, and the low six address
    // bits choose the pen. Data 0xc7 at offset 0x45 makes 0x1c7; inverted, red and blue are 0 and
    // green is 7, so pen 5 turns full green.
    const u32 inverted = ~(u32(bit(offset, 6)) << 8 | data);  // the bits count when they are 0
    palette_set_color(offset & 0x3f, three_bit_gun(inverted >> 6), three_bit_gun(inverted >> 3),
                      three_bit_gun(inverted));
}

// How the registers move after the pixel at each port: x, then y.
constexpr std::array<std::pair<int, int>, 8> port_steps{
    {{-1, 1}, {0, -1}, {-1, 0}, {0, 0}, {1, 1}, {0, 1}, {1, 0}, {0, 0}}};

// The registers wrap at 256: from x 255 and y 10, port 4 leads to x 0 and y 11. Ports 3 and 7 have
// steps of zero, so reading them leaves the registers alone.
void step_registers(u32 port) {
    board.x = u8(board.x + port_steps[port].first);
    board.y = u8(board.y + port_steps[port].second);
}

// The bitmap shows a pixel six columns left of where the processor's x put it.
void plot(GraphicsBuffer& buffer, u8 x, u8 y, u8 color) {
    // The mask wraps the shifted column, so x = 2 appears at column 252.
    buffer.bitmap->put_pixel((x - 6) & 0xff, y, Machine->pens[empty_pen + color]);
    buffer.pixels[size_t(y) * screen_size + x] = color;
}

// Ports 3 and 7 load the registers and the other six draw. With x 10 and y 20, writing 5 to port 4
// puts colour 5 at that place and then moves to 11, 21.
void cloak_graph_processor_w(u32 offset, u8 data) {
    offset &= 7;
    if (offset == 3) {
        board.x = data;
    } else if (offset == 7) {
        board.y = data;
    } else {
        plot(drawing_buffer(), board.x, board.y, data & 7);
        step_registers(offset);
    }
}

u8 cloak_graph_processor_r(u32 offset) {
    offset &= 7;
    // The pixel has to be fetched before the step, which changes the registers it is addressed by.
    const u8 color = shown_buffer().pixels[size_t(board.y) * screen_size + board.x];
    step_registers(offset);
    return color;
}

// Empties the bitmap and the pixel array together; if they differed, the processor would read back
// something other than what is displayed.
void clear(GraphicsBuffer& buffer) {
    bitmap_fill(buffer.bitmap, Machine->pens[empty_pen], nullptr);
    buffer.pixels.fill(0);
}

void cloak_clearbmp_w(u32, u8 data) {
    // The buffer is chosen before the clear, so the wipe hits the one about to be drawn. Data 3
    // shows B and empties A.
    board.draw_to_a = bit(data, 0);
    if (bit(data, 1)) clear(drawing_buffer());
}

void cloak_led_level_w(u32 offset, u8 data) { board_led_set(int(offset), data != 0); }
// The LED numbers run against the addresses: 0x3806 is LED 1 and 0x3807 is LED 0, lit while bit 7
// is 0.
void cloak_led_w(u32 offset, u8 data) { board_led_set(1 - int(offset & 1), !bit(data, 7)); }

// clang-format off
constexpr MapRow<u8> cloak_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,       HANDLER_RAM},
    {0x0400, 0x07ff, HANDLER_RAM,       {generic_videoram_w, &videoram, &videoram_size}},
    {0x0800, 0x0fff, cloak_sharedram_r, cloak_sharedram_w},
    {0x1000, 0x100f, POKEY_0_r,         POKEY_0_w},
    {0x1800, 0x180f, POKEY_1_r,         POKEY_1_w},
    {0x2000, 0x2000, in_port_0_r,       {}},
    {0x2200, 0x2200, in_port_1_r,       {}},
    {0x2400, 0x2400, in_port_2_r,       {}},
    {0x2800, 0x29ff, HANDLER_RAM,       {HANDLER_RAM, &generic_nvram_base, &generic_nvram_length}},
    {0x3000, 0x30ff, HANDLER_RAM,       {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3200, 0x327f, {},                cloak_paletteram_w},
    {0x3800, 0x3801, HANDLER_RAM,       cloak_led_level_w},
    {0x3802, 0x3805, HANDLER_RAM,       HANDLER_RAM},
    {0x3806, 0x3807, HANDLER_RAM,       cloak_led_w},
    {0x3a00, 0x3a00, {},                watchdog_kick_w},
    {0x3e00, 0x3e00, {},                HANDLER_RAM},
    {0x4000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};

constexpr MapRow<u8> graphics_map[] = {
    {0x0000, 0x0007, HANDLER_RAM,             HANDLER_RAM},
    {0x0008, 0x000f, cloak_graph_processor_r, cloak_graph_processor_w},
    {0x0010, 0x07ff, HANDLER_RAM,             HANDLER_RAM},
    {0x0800, 0x0fff, cloak_sharedram_r,       cloak_sharedram_w},
    {0x1200, 0x1200, {},                      cloak_clearbmp_w},
    {0x2000, 0xffff, HANDLER_ROM,             HANDLER_ROM},
};
// clang-format on

// The bitmaps follow from the pixels; a loaded state draws them again.
void redraw_buffers() {
    for (GraphicsBuffer& buffer : board.buffers) {
        for (u32 y = 0; y < screen_size; ++y) {
            for (u32 x = 0; x < screen_size; ++x) {
                // The mask keeps a loaded value within the eight pens. Plotting stores the same
                // colour back in the array and redraws the bitmap from it.
                plot(buffer, u8(x), u8(y), buffer.pixels[y * screen_size + x] & 7);
            }
        }
    }
    // Marks the characters for redrawing too, since their cached bitmap is not part of the saved
    // state.
    vh_set_attribute();
}

bool video_start_cloak() {
    start_state("cloak", board, board.shared, board.x, board.y, board.draw_to_a,
                board.buffers[0].pixels, board.buffers[1].pixels);
    board.characters = tracked_bitmap_create(screen_size, screen_size);
    for (GraphicsBuffer& buffer : board.buffers) {
        buffer.bitmap = tracked_bitmap_create(screen_size, screen_size);
        if (!buffer.bitmap) return false;
        // Needs the bitmap made just above, which is why a failed creation returns first.
        clear(buffer);
    }
    if (!board.characters || !video_start_generic()) return false;
    // Registered once the bitmaps exist, because the function plots into them.
    ss_register_postload_func(redraw_buffers);
    return true;
}

void video_update_cloak(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) std::ranges::fill(videoram_dirty, 1);
    for (u32 offset = 0x400; offset-- > 0;) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        drawgfx(board.characters, Machine->gfx[0], videoram[offset], 0, false, false,
                int(offset % 32) * 8, int(offset / 32) * 8, &Machine->visible_area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, board.characters, false, false, 0, 0, clip, DRAW_OPAQUE);
    // Colour 0 is the empty pen, so the characters show through wherever nothing, or colour 0, was
    // plotted.
    copybitmap(bitmap, shown_buffer().bitmap, false, false, 0, 0, clip, DRAW_COLOR, empty_pen);

    const Rectangle area = clip->intersect(Machine->visible_area);
    // Counting down leaves sprite 0 drawn last and so on top of the others.
    for (u32 n = 64; n-- > 0;) {
        const u8 code = spriteram[n + 64];
        drawgfx(bitmap, Machine->gfx[1], code & 0x7fu, 0, bit(code, 7), false, spriteram[n + 192],
                240 - spriteram[n], &area, DRAW_PEN, 0);
    }
}

// Pixels have four bits and come in pairs from alternate ROMs: 0 and 1 from the second, 2 and 3
// from the first, then the same again one byte further on.
constexpr auto cloak_x_offsets =
    BitOffsets{0x1000 * 8, 0x1000 * 8 + 4, 0, 4, 0x1000 * 8 + 8, 0x1000 * 8 + 12, 8, 12};

constexpr GraphicsLayout cloak_char_layout{.width = 8,
                                           .height = 8,
                                           .total = 256,
                                           .planes = 4,
                                           .plane_offset = {0, 1, 2, 3},
                                           .x_offset = cloak_x_offsets,
                                           .y_offset = steps(0, 8, 16),
                                           .element_increment = 128};

// As for the characters, but 16 rows deep, so 128 sprites fill the two 0x1000 byte ROMs that 256
// characters would.
constexpr GraphicsLayout cloak_sprite_layout{.width = 8,
                                             .height = 16,
                                             .total = 128,
                                             .planes = 4,
                                             .plane_offset = {0, 1, 2, 3},
                                             .x_offset = cloak_x_offsets,
                                             .y_offset = steps(0, 16, 16),
                                             .element_increment = 256};

// Characters use pens 0 to 15 and sprites 32 to 47, leaving 16 to 23 between them for the plotted
// pixels.
constexpr GraphicsDecodeEntry cloak_graphics[] = {
    {REGION_TYPE_GFX1, 0, &cloak_char_layout, 0, 1},
    {REGION_TYPE_GFX2, 0, &cloak_sprite_layout, 32, 1},
};

// Ports 3 and 4 are not in the memory map; the program reads the start buttons from the first
// POKEY and the switches from the second.
constexpr POKEYInterface cloak_pokeys{.num = 2,
                                      .baseclock = 1'500'000,
                                      .mixing_level = {50, 50},
                                      .allpot_r = {in_port_3_r, in_port_4_r}};

void construct_cloak(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'000'000)->memory(cloak_map).vblank_irq(gen_irq0_hold, 4);
    mdesc_add_cpu(md, "graphics", CPU_M6502, 1'250'000)
        ->memory(graphics_map)
        .vblank_irq(gen_irq0_hold, 2);
    // The processors take turns within a frame, so what one leaves in the shared RAM can reach the
    // other before the frame ends.
    md.slices_per_frame = 5;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    // The first 24 lines are outside the visible area, which hides the top three character rows.
    mdesc_set_screen(md, screen_size, screen_size, {0, 255, 24, 255});
    md.gfx_decode_list = cloak_graphics;
    mdesc_set_palette(md, 64);
    mdesc_set_video(md, video_start_cloak, video_update_cloak);
    mdesc_add_sound(md, "", cloak_pokeys);
}

// clang-format off
constexpr auto cloak_sticks(int player) {
    // The right stick fills the low four bits and the left stick the high four, so one read gives
    // both hands of a player.
    return port(right_joystick(player, {.up = 0x02, .down = 0x01, .left = 0x08, .right = 0x04}),
                left_joystick(player, {.up = 0x20, .down = 0x10, .left = 0x80, .right = 0x40}));
}

// The order matters: ports 0 to 2 are read at 0x2000, 0x2200 and 0x2400, and 3 and 4 through the
// POKEYs.
constexpr auto cloak_ports = join(
    cloak_sticks(1),
    cloak_sticks(2),
    port(active_low(0x01, IPT_VBLANK), service_mode(0x02), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN1), cabinet(0x10, 0x10), active_low(0x20, IPT_SERVICE1),
         active_low(0x40, IPT_BUTTON2), active_low(0x80, IPT_BUTTON1)),
    port(active_high(0x3f, IPT_UNUSED), active_high(0x40, IPT_START2),
         active_high(0x80, IPT_START1)),
    port(dip(0x03, "Credits", {{0x02, "*1", is_default}, {0x01, "*2"}, {0x03, "/2"},
                               {0x00, "Free Play"}}),
         dip(0x0c, "Coin B", {{0x00, "1 Coin/1 Credit", is_default}, {0x04, "1 Coin/4 Credits"},
                              {0x08, "1 Coin/5 Credits"}, {0x0c, "1 Coin/6 Credits"}}),
         dip(0x10, "Coin A", {{0x00, "1 Coin/1 Credit", is_default}, {0x10, "1 Coin/2 Credits"}}),
         on_when_low(0x20, "Unknown", is_default),
         on_when_low(0x40, "Allow Freeze"),
         on_when_low(0x80, "Unknown")));
// clang-format on

constexpr auto cloak_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_series(0x4000, 0x2000, {"136023.501", "136023.502"}),
    rom_series(0x8000, 0x4000, {"136023.503", "136023.504"}), rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_series(0x2000, 0x2000,
               {"136023.509", "136023.510", "136023.511", "136023.512", "136023.513", "136023.514",
                "136023.515"}),
    rom_region(REGION_TYPE_GFX1, 0x2000), rom_series(0, 0x1000, {"136023.305", "136023.306"}),
    rom_region(REGION_TYPE_GFX2, 0x2000), rom_series(0, 0x1000, {"136023.307", "136023.308"}));

constexpr GameRecord games[] = {
    {"cloak", "", "1983", "Cloak & Dagger", "Atari", construct_cloak, cloak_ports, cloak_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL},
};

}  // namespace

// The extern gives the constant external linkage, so that the table can be named from outside this
// source.
extern const GameTable cloak_games{games};

}  // namespace vesk
