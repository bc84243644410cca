// T.I.C.'s The Hand board: one Z80, a playfield of 64 x 32 characters (two halves of 32 x 32) that
// scrolls sideways as a whole, six sprites of 16 x 16, and six columns of status characters from
// a RAM of their own, fixed at both edges of the screen. The sound is recorded samples, started by
// command bytes.
#include "audio/pcm/samples.h"
#include "drivers/common/characters.h"
#include "drivers/common/colors.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u8> status_ram;  // the status columns: codes, and 16 bytes on their colours
MappedRam<u8> sprites;

struct {
    u8 scroll = 0;
    bool scroll_bit_8 = false;
    bool theme_playing = false;  // a looped sample is playing on channel 0
} board;

bool gotya_video_start() {
    start_state("gotya", board, board.scroll, board.scroll_bit_8, board.theme_playing);
    return start_character_bitmap(512, Machine->mdesc->screen_height);
}

void gotya_scroll_w(u32, u8 data) { board.scroll = data; }

void gotya_video_control_w(u32, u8 data) {
    board.scroll_bit_8 = bit(data, 0);
    screen_flip_set(bit(data, 1));
}

// --- The sound ----------------------------------------------------------------------------------

struct SampleRow {
    u8 command;
    int channel;
    bool looped = false;
};

// Row n plays sample n.
constexpr SampleRow sample_table[] = {
    {1, 0},  {2, 1},  {3, 2},  {5, 2},  {6, 3},  {7, 3},  {8, 0, true}, {10, 0}, {11, 0}, {16, 3},
    {17, 3}, {18, 0}, {19, 3}, {20, 3}, {21, 3}, {22, 3}, {23, 3},      {24, 3}, {25, 3}, {26, 3}};

// The theme, the one looped sample, is not started again while it plays.
void gotya_soundlatch_w(u32, u8 data) {
    if (data == 0) {
        sample_stop(0);
        board.theme_playing = false;
        return;
    }
    for (int n = 0; n < int(std::size(sample_table)); ++n) {
        const SampleRow& row = sample_table[n];
        if (row.command != data) continue;
        if (row.looped && board.theme_playing) return;
        sample_start(row.channel, n, row.looped);
        if (row.channel == 0) board.theme_playing = row.looped;
        return;
    }
}

constexpr const char* sample_names[] = {
    "*thehand", "01.wav", "02.wav", "03.wav", "05.wav", "06.wav", "07.wav",
    "08.wav",   "0a.wav", "0b.wav", "10.wav", "11.wav", "12.wav", "13.wav",
    "14.wav",   "15.wav", "16.wav", "17.wav", "18.wav", "19.wav", "1a.wav"};

constexpr SamplesInterface gotya_samples{4, 50, sample_names};

// --- The picture --------------------------------------------------------------------------------

void gotya_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8> prom) {
    if (prom.size() < 0x60) return;
    palette_set_BBGGGRRR(prom.first(8));
    for (u32 i = 0; i < colortable.size() && i < 64; ++i) colortable[i] = prom[0x20 + i] & 7;
}

// The cells of each half run from the bottom right; the first half is the right one.
void draw_playfield_cell(u32 cell, bool flipped) {
    const u32 in_half = cell % 1024, left = cell < 1024 ? 32 : 0;
    const u32 column = (flipped ? in_half % 32 : 31 - in_half % 32) + left;
    const u32 row = flipped ? in_half / 32 : 31 - in_half / 32;
    drawgfx(generic_bitmap, Machine->gfx[0], videoram[cell], colorram[cell] & 0x0f, flipped,
            flipped, int(8 * column), int(8 * row), nullptr, DRAW_OPAQUE);
}

void draw_sprites(Bitmap* bitmap, const Rectangle& visible, bool flipped) {
    for (u32 k = 1; k <= 6; ++k) {
        const u8 y = sprites[2 * k], code = sprites[2 * k + 1];
        const int x = (bit(code, 0) ? 512 : 256) - sprites[2 * k + 16];
        drawgfx(bitmap, Machine->gfx[1], code >> 2, sprites[2 * k + 17] & 0x0f, flipped, flipped, x,
                flipped ? 240 - y : y, &visible, DRAW_PEN, 0);
    }
}

// Screen columns and the status RAM's columns they show.
constexpr struct {
    int screen;
    u32 source;
} status_columns[] = {{0, 1}, {1, 0}, {2, 2}, {33, 13}, {34, 15}, {35, 14}};

// A flipped screen turns each character with its place, as it does the playfield's.
void draw_status(Bitmap* bitmap, const Rectangle& visible, bool flipped) {
    for (const auto column : status_columns) {
        const int x = 8 * (flipped ? 35 - column.screen : column.screen);
        for (u32 row = 30; row-- > 0;) {
            const u32 at = 32 * row + column.source;
            drawgfx(bitmap, Machine->gfx[0], status_ram[at], status_ram[at + 16], flipped, flipped,
                    x, int(8 * (flipped ? row : 31 - row)), &visible, DRAW_OPAQUE);
        }
    }
}

void gotya_video_update(Bitmap* bitmap, const Rectangle*) {
    const bool flipped = screen_flipped_x != 0;
    const Rectangle& visible = Machine->visible_area;
    redraw_dirty_characters([&](u32 cell) { draw_playfield_cell(cell, flipped); });
    const int scroll[] = {board.scroll + (board.scroll_bit_8 ? 256 : 0) + 16};
    copybitmap_scroll(bitmap, generic_bitmap, scroll, {}, &visible, DRAW_OPAQUE);
    draw_sprites(bitmap, visible, flipped);
    draw_status(bitmap, visible, flipped);
}

constexpr GraphicsLayout gotya_characters{.width = 8,
                                          .height = 8,
                                          .total = 256,
                                          .planes = 2,
                                          .plane_offset = {0, 4},
                                          .x_offset = steps(0, 4) + steps(64, 4),
                                          .y_offset = steps(56, 8, -8),
                                          .element_increment = 128};

constexpr GraphicsLayout gotya_sprites{
    .width = 16,
    .height = 16,
    .total = 64,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(0, 4) + steps(192, 4) + steps(128, 4) + steps(64, 4),
    .y_offset = steps(312, 8, -8) + steps(56, 8, -8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry gotya_graphics[] = {
    {REGION_TYPE_GFX1, 0, &gotya_characters, 0, 16},
    {REGION_TYPE_GFX2, 0, &gotya_sprites, 0, 16},
};

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> gotya_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x5000, 0x5fff, HANDLER_RAM, HANDLER_RAM},
    {0x6000, 0x6000, in_port_0_r, {}},
    {0x6001, 0x6001, in_port_1_r, {}},
    {0x6002, 0x6002, in_port_2_r, {}},
    {0x6004, 0x6004, {},          gotya_video_control_w},
    {0x6005, 0x6005, {},          gotya_soundlatch_w},
    {0x6006, 0x6006, {},          gotya_scroll_w},
    {0x6007, 0x6007, {},          watchdog_kick_w},
    {0xc000, 0xc7ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0xc800, 0xcfff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0xd000, 0xd3df, HANDLER_RAM, {HANDLER_RAM, &status_ram}},
    {0xd3e0, 0xd3ff, HANDLER_RAM, {HANDLER_RAM, &sprites}},
};
// clang-format on

void construct_gotya(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'072'000)->memory(gotya_map).vblank_irq(gen_irq0_hold);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 288, 256, {0, 287, 16, 239});
    md.gfx_decode_list = gotya_graphics;
    mdesc_set_palette(md, 8, 64, gotya_palette_init);
    mdesc_set_video(md, gotya_video_start, gotya_video_update);

    mdesc_add_sound(md, "", gotya_samples);
}

// --- Inputs, ROMs and the games -----------------------------------------------------------------

constexpr StickBits gotya_stick{.up = 0x08, .down = 0x04, .left = 0x01, .right = 0x02};

constexpr auto hands(int player, const char* paper, const char* scissors, const char* rock) {
    const u32 owner = ipf_player(player);
    return join(input_bit(Active::low, 0x20, IPT_BUTTON1 | owner, paper),
                input_bit(Active::low, 0x40, IPT_BUTTON2 | owner, scissors),
                input_bit(Active::low, 0x80, IPT_BUTTON3 | owner, rock));
}

// Of the switches only the names are known, and the "Bonus Life" ("None" or "15000") and "Lives"
// ("3" or "5") settings without their values.
// clang-format off
constexpr auto gotya_ports = join(
    port(joystick_4way(1, gotya_stick), service_mode(0x10),
         hands(1, "P1 Paper", "P1 Scissors", "P1 Rock")),
    port(joystick_4way(2, gotya_stick), unknown_settings<0x10>("Sound Test"),
         hands(2, "P2 Paper", "P2 Scissors", "P2 Rock")),
    port(active_low(0x01, IPT_COIN1), unknown_settings<0x02>("Cabinet"),
         active_low(0x04, IPT_START1), active_low(0x08, IPT_START2),
         unknown_settings<0x10>("Difficulty"), unknown_settings<0x20>("Bonus Life"),
         unknown_settings<0x40>("Lives"), unknown_switches<0x80>()));
// clang-format on

constexpr auto gotya_roms = join(rom_region(REGION_TYPE_CPU1, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU1), 0, 0x4000),
                                 unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
                                 unnamed_image(REGION_TYPE_PROMS, 0x60));

constexpr GameRecord thehand{"thehand",       "",          "1981",     "The Hand",   "T.I.C.",
                             construct_gotya, gotya_ports, gotya_roms, ORIENT_ROT270};

constexpr GameRecord games[] = {
    thehand,
    clone_of(thehand, "gotya", "Got-Ya (12/24/1981, prototype?)", {.manufacturer = "Game-A-Tron"}),
};

}  // namespace

extern const GameTable gotya_games{games};

}  // namespace vesk
