// Pastel Gal, the oldest of Nichibutsu's blitter boards: 256 pixels across, 32 colours from PROMs,
// and a blitter that moves one nibble at a time.
#include "drivers/nichibutsu/mahjong/blitter.h"
#include "drivers/nichibutsu/mahjong/inputs.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

void pastelgl_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The first 32 bytes hold red in the low nibble and green in the high one, the next 32 hold
    // blue. With 0xa3 at 5 and 0x0f at 37, colour 5 has red 3, green 10 and blue 15.
    for (u32 color = 0; color < 32; ++color) {
        palette_set_color(color, four_bit_gun(prom[color]), four_bit_gun(prom[color] >> 4),
                          four_bit_gun(prom[color + 32]));
    }
}

struct {
    // Either 0 or 16, added to each pen as it is drawn. A later change does not touch pixels
    // already in the frame.
    u8 first_color = 0;
} video;

// A nibble that the table has no colour for is its own colour, or clear if it is 0.
void pastelgl_draw() {
    // The address counts nibbles here and the cursor counts bytes. An odd address loses its last
    // bit, so 7 starts at the low nibble of byte 3.
    GfxCursor source{blitter.source().address / 2};
    const BlitRun columns = blitter.take_columns(), rows = blitter.take_rows(0);
    const int pixels = columns.count * rows.count;
    u8 byte = 0;
    for (int n = 0; n < pixels; ++n) {
        // The low nibble comes first, and the high one is kept in `byte` for the next turn. The
        // count runs on over the ends of rows, so with three columns the second row begins with
        // the high nibble of the second byte.
        byte = n % 2 == 0 ? source.next() : byte >> 4;
        const u8 nibble = byte & 0x0f, entry = blitter.clut[0][nibble];
        // Only entries below 16 count as colours of the table. With first_color at 16, an entry of
        // 5 draws pen 21, while nibble 7 with an entry of 0x20 draws pen 23.
        if (entry >= 16 && nibble == 0) continue;
        blitter.frame.at(columns[n % columns.count], rows[n / columns.count]) =
            video.first_color + (entry < 16 ? entry : nibble);
    }
    // Clear pixels count as work too, since the total is the size of the rectangle.
    nbctl_add_blitter_work(pixels, 7000);
}

bool pastelgl_video_start() {
    start_state("pastelgl", video, video.first_color);
    return blitter_start(pastelgl_draw, 256, 256, 1);
}

void pastelgl_video_update(Bitmap* bitmap, const Rectangle*) {
    if (!blitter.display_enabled()) return bitmap_fill(bitmap, Machine->pens[0]);
    blitter.frame.show(bitmap, {});
}

// --- The board ----------------------------------------------------------------------------------

void pastelgl_banks_w(u32, u8 data) {
    // One port serves three users. Data of 0x90 selects graphics bank 2 and the upper 16 colours,
    // and the whole byte goes on to the sound bank as well.
    blitter_set_bank(data >> 6, 0x10000);
    video.first_color = data & 0x10;
    nbctl_sound_bank_w(0, data);
}

// The blitter's source address serves the sample ROM too.
u8 pastelgl_sample_r(u32) {
    // The mask keeps the address within the 0x8000 bytes of the sample ROM. High 0x92 and low 0x34
    // read byte 0x1234. A blit and a sample read share these registers, so a program has to set
    // them before it uses either.
    return region_base(
        REGION_TYPE_SOUND1)[make_word(blitter.source_high, blitter.source_low) & 0x7fff];
}

// clang-format off
constexpr MapRow<u8> pastelgl_io[] = {
    {0x90, 0x96, {},                blitter_w},
    {0xb0, 0xb0, {},                pastelgl_banks_w},
    {0xc0, 0xc0, pastelgl_sample_r, {}},
    {0xc0, 0xcf, {},                blitter_clut_w},
    {0xe0, 0xe0, in_port_2_r,       {}},
};
// clang-format on

void construct_pastelgl(MachineDescription& md) {
    // The port map and the sound hardware are both built from this one constant, so that the ports
    // always match the chip that is added.
    constexpr Music music = Music::ay8910_without_switches;
    mdesc_add_controller_board(md, {.clock = 2'496'000,
                                    .interrupts = 96,
                                    .memory = rom_and_ram<0xbfff, 0xe000, 0xe7ff>,
                                    .ports = BoardPorts<pastelgl_io, music>::map,
                                    .resets_latches = false});
    md.nvram_fn = nbctl_nvram_io;

    // This replaces the flags and does not add to them, so a flag that is wanted has to be set
    // after it.
    md.video_flags = 0;
    // The frame is 256 lines high, of which the 224 from 16 to 239 are shown.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 32, 0, pastelgl_palette_init);
    mdesc_set_video(md, pastelgl_video_start, pastelgl_video_update);

    mdesc_add_board_sound(md, music);
}

// --- The game -----------------------------------------------------------------------------------

// clang-format off
// Of two switches only the order of the middle settings is known:
//   Change Rate    "Type-B", "Type-C"
//   YAKUMAN cut    "30%", "50%"
constexpr auto pastelgl_ports = join(
    port(four_difficulties, unknown_switches<0xfc>()),
    port(dip(0x03, "Number of last chance", {{3, "0"}, {2, "1"}, {1, "3"}, {0, "10", is_default}}),
         dip(0x04, "No. of tiles on final match", {{0x04, "20", is_default}, {0x00, "10"}}),
         dip(0x60, "SANGEN Rush",
             {{0x60, "0"}, {0x40, "1"}, {0x20, "5"}, {0x00, "infinite", is_default}}),
         unknown_switches<0x98>()),
    port(dip(0x03, "Change Rate",
             {{3, "Type-A", is_default}, {2, "Unknown"}, {1, "Unknown"}, {0, "Type-D"}}),
         unknown_settings<0x04>("Open CPU's hand on Player's Reach"), unknown_switches<0x18>(),
         dip(0x60, "YAKUMAN cut",
             {{0x60, "10%", is_default}, {0x40, "Unknown"}, {0x20, "Unknown"}, {0x00, "90%"}}),
         on_when_low(0x80, "Nudity", is_default)),
    coin_port(IPT_COIN1, IPT_SERVICE4, IPT_SERVICE1),
    mahjong_panel);

// Three program ROMs of 0x4000 end at 0xbfff, where the memory map of construct_pastelgl ends its
// ROM. The two PROMs must stay in this order, as pastelgl_palette_init expects blue in the second.
constexpr auto pastelgl_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0, 0x4000, {"pgal_09.bin", "pgal_10.bin", "pgal_11.bin"}),
    rom_image(REGION_TYPE_SOUND1, "pgal_08.bin", 0x8000),
    rom_region(REGION_TYPE_GFX1, 0x38000),
    rom_series(0, 0x8000, {
        "pgal_01.bin", "pgal_02.bin", "pgal_03.bin", "pgal_04.bin", "pgal_05.bin", "pgal_06.bin",
        "pgal_07.bin"}),
    rom_region(REGION_TYPE_PROMS, 0x40),
    rom_series(0, 0x20, {"pgal_bp1.bin", "pgal_bp2.bin"}));

// The oldest board passes on other ports.
constexpr BoardTraits pastelgl_wiring{
    .controller = {.status_port = 3, .coin_out_in_status = false, .panel_port = 4},
    .blitter = {.flip_when_set = true}};

// The wiring goes in through the init function, so the machine description itself does not depend
// on it.
constexpr GameRecord games[] = {
    {"pastelgl", "", "1985", "Pastel Gal (Japan)", "Nichibutsu",
     construct_pastelgl, pastelgl_ports, pastelgl_roms, ORIENT_ROT0, init_board<pastelgl_wiring>},
};
// clang-format on

}  // namespace

extern const GameTable pastelgl_games{games};

}  // namespace vesk
