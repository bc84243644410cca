// Nintendo's Space Firebird board: a Z80 with no tile layer, whose picture is only the 8x8 sprites
// and 4x4 bullets of a 1 KB object list, drawn each frame over a cleared screen; an I8035 plays a
// DAC as a latch from the main CPU tells it.
#include "audio/pcm/dac.h"
#include "cpu/i8039/i8039.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The main CPU's port writes land here and are picked up later: the video update reads
// video_control when it draws, and the sound CPU's port reads take their bits from sound_latch.
// The handlers therefore do no drawing or sound of their own, and a value stands until the next
// write replaces it.
struct {
    u8 video_control = 0;  // bit 0 flip, bit 5 second half of the objects, bit 6 colour bank
    u8 sound_latch = 0;
} board;

bool spacefb_video_start() {
    // Both fields carry over from one frame to the next, so a field added to board belongs in this
    // list too.
    start_state("spacefb", board, board.video_control, board.sound_latch);
    return video_start_generic();
}

void spacefb_palette_init(std::span<u8>, std::span<u16> table, std::span<const u8> prom) {
    // The loops below index 0x00 to 0x1f without further checks, so a shorter PROM or table leaves
    // the palette as it was.
    if (prom.size() < 0x20 || table.size() < 0x20) return;
    for (u32 i = 0; i < 0x20; ++i) {
        const u8 v = prom[i];
        // Red takes bits 0-2, green bits 3-5 and blue bits 6-7. The weights add up to 0xff (0x21 +
        // 0x47 + 0x97). Blue has no third bit, so its smallest weight comes in with either of the
        // other two: bit 6 alone gives 0x68, bit 7 alone 0xb8, both 0xff. A PROM byte of 0x47 thus
        // becomes red 0xff, green 0 and blue 0x68.
        palette_set_color(
            i, u8(0x21 * bit(v, 0) + 0x47 * bit(v, 1) + 0x97 * bit(v, 2)),
            u8(0x21 * bit(v, 3) + 0x47 * bit(v, 4) + 0x97 * bit(v, 5)),
            u8(0x21 * (bit(v, 6) || bit(v, 7)) + 0x47 * bit(v, 6) + 0x97 * bit(v, 7)));
    }
    // Pen 0 of every colour is the background's.
    for (u32 i = 0; i < 0x20; ++i) table[i] = u16(i % 4 == 0 ? 0 : i);
}

// First interrupt of a frame RST 08h, second RST 10h.
void spacefb_interrupt() {
    // The vector is the opcode that the Z80 fetches on acknowledge, 0xcf for RST 08h and 0xd7 for
    // RST 10h. The choice depends on the machine asking for exactly two interrupts a frame, so
    // that the loop count is nonzero in the first and zero in the second.
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, cpu_getiloops() != 0 ? 0xcf : 0xd7);
}

void spacefb_port_0_w(u32, u8 data) {
    // The flip takes effect here at once, while the object half and the colour bank wait in
    // video_control for the next update.
    screen_flip_set(bit(data, 0));
    board.video_control = data;
}

// The sound CPU's interrupt stays asserted for as long as bit 1 is low.
void spacefb_port_1_w(u32, u8 data) {
    // Stored before the interrupt line changes, so that a sound CPU woken by this write finds the
    // new bits. Bit 1 is the interrupt, bit 2 goes to T1, bits 3-4 to P2 and bit 5 to T0.
    board.sound_latch = data;
    cpu_set_irq_line(1, 0, bit(data, 1) ? LINE_CLEAR : LINE_ASSERT);
}

void spacefb_port_2_w(u32, u8 data) { error_log_printf("Port #2 = %02d\n", data); }

// Latch bits 3 and 4 appear as P2 bits 4 and 5: a latch of 0x18 reads as 0x30.
u8 spacefb_sh_p2_r(u32) { return u8((board.sound_latch & 0x18) << 1); }
u8 spacefb_sh_t0_r(u32) { return board.sound_latch & 0x20; }
u8 spacefb_sh_t1_r(u32) { return board.sound_latch & 0x04; }

// Four planes of 256 bytes: x, y, code and flags of each object.
void spacefb_video_update(Bitmap* bitmap, const Rectangle*) {
    const Rectangle& visible = Machine->visible_area;
    // Objects are the whole picture, so without this fill the last frame's would stay behind as
    // trails.
    bitmap_fill(bitmap, Machine->pens[0], &visible);
    const bool flipped = bit(board.video_control, 0);
    // Adding the bank to the two colour bits gives colours 0-3 or 4-7, the eight that the graphics
    // entries declare.
    const u32 color_bank = bit(board.video_control, 6) ? 4 : 0;
    // A frame shows one half of the 256 objects, which lets a program prepare the other half and
    // then switch bit 5.
    const u32 first = bit(board.video_control, 5) ? 128 : 0;
    // Drawing runs upwards, so a higher-numbered object covers a lower one where they overlap.
    for (u32 k = first; k < first + 128; ++k) {
        const u8 ox = videoram[k];
        const u8 oy = videoram[0x100 + k];
        const u8 code = videoram[0x200 + k];
        const u8 flags = videoram[0x300 + k];
        // The colour bits are stored inverted: flags of 0x01 give colour 2, or 6 with the bank
        // set.
        const u32 color = (~flags & 3u) | color_bank;
        const int x = 255 - ox;
        // Bit 5 wins when both bits are set, and an object with neither is not drawn.
        if (bit(flags, 5)) {
            // The flipped position mirrors the plain one on the 264 by 256 screen, less the
            // bullet's 4 pixels: 264 - 4 - (255 - ox) is ox + 5, and 256 - 4 - oy is 252 - oy.
            drawgfx(bitmap, Machine->gfx[1], code & 0x3fu, color, flipped, flipped,
                    flipped ? ox + 5 : x, flipped ? 252 - oy : oy, &visible, DRAW_PEN, 0);
        } else if (bit(flags, 6)) {
            // The same mirror with 8 pixels: 264 - 8 - (255 - ox) is ox + 1, and 256 - 8 - (oy -
            // 5) is 253 - oy. Codes count down from the end of the set, so code 0 is sprite 255.
            // Pen 0 is painted as well, unlike for bullets.
            drawgfx(bitmap, Machine->gfx[0], 255u - code, color, flipped, flipped,
                    flipped ? ox + 1 : x, flipped ? 253 - oy : oy - 5, &visible, DRAW_OPAQUE);
        }
    }
}

// clang-format off
constexpr MapRow<u8> spacefb_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, {HANDLER_RAM, &videoram, &videoram_size}},
    {0xc000, 0xc7ff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> spacefb_io[] = {
    {0x00, 0x00, in_port_0_r, spacefb_port_0_w},
    {0x01, 0x01, in_port_1_r, spacefb_port_1_w},
    {0x02, 0x02, in_port_2_r, spacefb_port_2_w},
    {0x03, 0x03, in_port_3_r, {}},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x03ff, HANDLER_ROM, HANDLER_ROM},
};

// P1 drives the DAC directly, and the latch comes in through P2 and the two test pins.
constexpr MapRow<u8> sound_io[] = {
    {MCS48_PORT_P1, MCS48_PORT_P1, {},              DAC_data_0_w},
    {MCS48_PORT_P2, MCS48_PORT_P2, spacefb_sh_p2_r, {}},
    {MCS48_PORT_T0, MCS48_PORT_T0, spacefb_sh_t0_r, {}},
    {MCS48_PORT_T1, MCS48_PORT_T1, spacefb_sh_t1_r, {}},
};
// clang-format on

constexpr GraphicsLayout spacefb_sprites{.width = 8,
                                         .height = 8,
                                         .total = 256,
                                         .planes = 2,
                                         .plane_offset = {0, 0x4000},
                                         .x_offset = steps(0, 8),
                                         .y_offset = steps(0, 8, 8),
                                         .element_increment = 64};

// A row uses the four bits at offsets 4 to 7 of its byte, so a bullet takes 4 bytes and the 64 of
// them fill the 0x100 byte region.
constexpr GraphicsLayout spacefb_bullets{.width = 4,
                                         .height = 4,
                                         .total = 64,
                                         .planes = 1,
                                         .plane_offset = {0},
                                         .x_offset = steps(4, 4),
                                         .y_offset = steps(0, 4, 8),
                                         .element_increment = 32};

constexpr GraphicsDecodeEntry spacefb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &spacefb_sprites, 0, 8},
    {REGION_TYPE_GFX2, 0, &spacefb_bullets, 0, 8},
};

constexpr DACInterface spacefb_dac{.num = 1, .mixing_level = {100}};

void construct_spacefb(MachineDescription& md) {
    // The 2 is what spacefb_interrupt counts on to tell its two vectors apart.
    mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)
        ->memory(spacefb_map)
        .ports(spacefb_io)
        .vblank_irq(spacefb_interrupt, 2);
    mdesc_add_cpu(md, "audio", CPU_I8035 | CPU_FLAG_AUDIO, 400'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.slices_per_frame = 3;
    mdesc_set_timing(md, 60, 0);
    // The flipped coordinates in the video update are worked out from this 264 by 256 size and
    // must change with it.
    mdesc_set_screen(md, 264, 256, {0, 263, 16, 247});
    md.gfx_decode_list = spacefb_graphics;
    mdesc_set_palette(md, 32, 32, spacefb_palette_init);
    mdesc_set_video(md, spacefb_video_start, spacefb_video_update);
    mdesc_add_sound(md, "dac", spacefb_dac);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits spacefb_stick{.left = 0x02, .right = 0x01};

constexpr auto spacefb_player(int player) {
    return port(joystick_8way(player, spacefb_stick, Active::high),
                buttons(player, {0x80, 0x10}, Active::high));
}

// The order of the ports is their number: the players are ports 0 and 1, starts and coin port 2,
// and the switches joined on below become port 3.
constexpr auto spacefb_controls =
    join(spacefb_player(1), spacefb_player(2),
         port(active_high(0x04, IPT_START1), active_high(0x08, IPT_START2),
              active_high(0x80, IPT_COIN1)));

// Lives (two bits, 3 to 6), Coinage, Bonus Life (5000 or 8000) and Cabinet, on bits that are not
// known.
constexpr auto spacefb_ports = join(spacefb_controls, port(unknown_switches<0xff>(Active::high)));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto spacefb_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x4000),
    rom_region(REGION_TYPE_CPU2, 0x1000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x0400),
    unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_GFX2, 0x0100, REGIONFLAG_DISPOSE),
    unnamed_image(REGION_TYPE_PROMS, 0x20));

constexpr u32 spacefb_flags = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_IMPERFECT_SOUND;

constexpr GameRecord spacefb{"spacefb",     "",
                             "1980",        "Space Firebird (Nintendo)",
                             "Nintendo",    construct_spacefb,
                             spacefb_ports, spacefb_roms,
                             spacefb_flags};

constexpr GameRecord games[] = {
    spacefb,
    clone_of(spacefb, "spacefbg", "Space Firebird (Gremlin)", {.manufacturer = "Gremlin"}),
    clone_of(spacefb, "spacebrd", "Space Bird (bootleg)", {.manufacturer = "bootleg"}),
    clone_of(spacefb, "spacefbb", "Space Firebird (bootleg)", {.manufacturer = "bootleg"}),
    // Lives (3 or 4), Difficulty, Coinage, Bonus Life and Cabinet, on bits that are not known.
    clone_of(spacefb, "spacedem", "Space Demon", {.manufacturer = "Nintendo (Fortrek license)"}),
};

}  // namespace

// A const at namespace scope is local to its file unless declared extern, so the word is what lets
// other files link to the table.
extern const GameTable spacefb_games{games};

}  // namespace vesk
