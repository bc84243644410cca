// Yachiyo Electronics' Mole Attack board: a 6502, a screen of 40 x 25 characters of 8 x 8 in eight
// colours, and an AY-8910. The video RAM holds 16-bit cells: each byte the program writes is
// joined to a tile bank latched before it, and one address of the video RAM clears the screen.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 columns = 40, rows = 25, cells = columns * rows;
constexpr u32 clear_offset = 0x3ff;

struct {
    std::array<u16, cells> codes{};  // bits 0-8 the code, bit 9 the character set
    u16 tile_bank = 0;               // the cells' high byte
} video;

void machine_start_mole() { start_state("mole", video, video.codes, video.tile_bank); }

// Offsets past the last cell hold nothing, but the last of the range clears the screen.
void mole_videoram_w(u32 offset, u8 data) {
    if (offset < cells) {
        video.codes[offset] = u16(data | video.tile_bank << 8);
    } else if (offset == clear_offset) {
        video.codes.fill(0);
    }
}

void mole_tilebank_w(u32, u8 data) { video.tile_bank = data; }

// --- The picture --------------------------------------------------------------------------------

// Red, blue and green follow bits 0, 1 and 2 of the pen.
void mole_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < 8; ++i) {
        palette_set_color(i, bit(i, 0) ? 0xff : 0, bit(i, 2) ? 0xff : 0, bit(i, 1) ? 0xff : 0);
    }
    for (u32 i = 0; i < colortable.size(); ++i) colortable[i] = u16(i);
}

// Each set is three planes of 4 KB.
constexpr GraphicsLayout character_layout{.width = 8,
                                          .height = 8,
                                          .total = 512,
                                          .planes = 3,
                                          .plane_offset = {0, 0x8000, 0x10000},
                                          .x_offset = steps(0, 8, 1),
                                          .y_offset = steps(0, 8, 8),
                                          .element_increment = 64};

constexpr GraphicsDecodeEntry graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &character_layout, 0, 1},
    {REGION_TYPE_GFX1, 0x3000, &character_layout, 0, 1},
};

void mole_video_update(Bitmap* bitmap, const Rectangle* clip) {
    for (u32 i = 0; i < cells; ++i) {
        const u16 cell = video.codes[i];
        drawgfx(bitmap, Machine->gfx[bit(cell, 9)], cell & 0x1ff, 0, false, false,
                int(8 * (i % columns)), int(8 * (i / columns)), clip, DRAW_OPAQUE);
    }
}

bool mole_video_start() { return true; }

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> mole_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM, HANDLER_RAM},
    {0x5000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, {},          mole_videoram_w},
    {0x8400, 0x8400, {},          mole_tilebank_w},
    {0x8c00, 0x8c00, {},          AY8910_data_0_w},
    {0x8c01, 0x8c01, {},          AY8910_select_0_w},
    {0x8d00, 0x8d00, in_port_0_r, HANDLER_NOP},
    {0x8d40, 0x8d40, in_port_1_r, {}},
    {0x8d80, 0x8d80, in_port_2_r, {}},
    {0x8dc0, 0x8dc0, in_port_3_r, {}},
    {0xd000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};
// clang-format on

constexpr AY8910Interface mole_ay8910{.num = 1, .baseclock = 2'000'000, .mixing_level = {100}};

void construct_mole(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 4'000'000)->memory(mole_map).vblank_irq(gen_irq0_hold);
    md.machine_start_fn = machine_start_mole;

    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 320, 200, {0, 319, 0, 199});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, 8, 8, mole_palette_init);
    mdesc_set_video(md, mole_video_start, mole_video_update);

    mdesc_add_sound(md, "", mole_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr auto player2_button(u16 mask, u32 number) {
    return input_bit(Active::high, mask, (IPT_BUTTON1 + number - 1) | ipf_player(2));
}

// The switches of the first port are "Round Points", "Coinage", two of two bits each whose
// settings are "A" to "D", and two unused, but on which bits they lie is not known. The second
// player's buttons lie out of order.
constexpr auto mole_ports =
    join(port(unknown_switches<0xff>(Active::high)),
         port(buttons(1, {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80}, Active::high)),
         port(input_bit(Active::high, 0x01, IPT_BUTTON9 | ipf_player(1)),
              buttons(2, {0x02, 0x04, 0x08}, Active::high), unknown_settings<0x10>("Cabinet", 0),
              active_high(0x20, IPT_START2), active_high(0x40, IPT_START1),
              active_high(0x80, IPT_COIN1)),
         port(player2_button(0x01, 8), player2_button(0x02, 7), player2_button(0x04, 4),
              player2_button(0x08, 9), player2_button(0x10, 6), player2_button(0x20, 5)));

// The program's one ROM fills both of its windows.
constexpr auto mole_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("cpu1.bin", 0x5000, 0x3000),
         rom_continue(0xd000, 0x3000),
         rom_image(REGION_TYPE_GFX1, "gfx1.bin", 0x6000, REGIONFLAG_DISPOSE));

constexpr GameRecord games[] = {
    {"mole", "", "1982", "Mole Attack", "Yachiyo Electronics, Ltd.", construct_mole, mole_ports,
     mole_roms, ORIENT_ROT0},
};

}  // namespace

extern const GameTable mole_games{games};

}  // namespace vesk
