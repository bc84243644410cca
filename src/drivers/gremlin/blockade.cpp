// Gremlin's Blockade board of 1976 to 1978: an 8080, 32 x 28 characters of 8 x 8 one-bit pixels
// in one colour on black, and one sampled sound. A coin resets the CPU; a latch, which the reset
// leaves alone, tells the program that it was a coin.
#include "audio/pcm/samples.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr int cpu_clock = 2'079'000;

struct {
    bool coin_latch = false;
    bool just_reset = false;
} board;

void machine_start_blockade() {
    start_state("blockade", board, board.coin_latch, board.just_reset);
}

// --- The program ---------------------------------------------------------------------------------

// The ROMs are four bits wide: each pair gives the high and the low nibbles of 1 KB.
void join_nibbles(u32 program, u32 high, u32 low) {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    for (u32 i = 0; i < 0x400; ++i)
        rom[program + i] = u8(rom[high + i] << 4 | (rom[low + i] & 0x0f));
}

void init_blockade() {
    join_nibbles(0x0000, 0x1000, 0x1400);
    board.coin_latch = true;
    board.just_reset = false;
}

void init_comotion() {
    init_blockade();
    join_nibbles(0x0400, 0x1800, 0x1c00);
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    std::copy_n(rom.begin(), 0x800, rom.begin() + 0x4000);
}

// A frame's end wakes the CPU from a wait on the video; a coin resets it.
void blockade_interrupt() {
    cpu_fire_int_trigger(0);
    if (bit(input_port_read(0), 7)) return;
    board.just_reset = true;
    cpu_drive_reset_line(0, LINE_ASSERT);
    cpu_drive_reset_line(0, LINE_CLEAR);
}

// The first write after a coin's reset clears the latch; any later one sets it.
void coin_latch_w(u32, u8 data) {
    if (!bit(data, 7)) return;
    if (board.just_reset) {
        board.just_reset = false;
        board.coin_latch = false;
    } else {
        board.coin_latch = true;
    }
}

u8 input_0_r(u32) { return u8((input_port_read(0) & 0x7f) | board.coin_latch << 7); }

void boom_w(u32, u8) { sample_start(0, 0, false); }

// A write during the vertical blank waits for the next frame.
void blockade_videoram_w(u32 offset, u8 data) {
    generic_videoram_w(offset, data);
    if (!bit(input_port_read(3), 7)) return;
    error_log_printf("blockade_videoram_w: scanline %d\n", cpu_current_scanline());
    cpu_spinuntil_int();
}

// clang-format off
constexpr MapRow<u8> blockade_map[] = {
    {0x0000, 0x07ff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xe3ff, HANDLER_RAM, {blockade_videoram_w, &videoram, &videoram_size}},
    {0xff00, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> blockade_io[] = {
    {0x01, 0x01, input_0_r,   coin_latch_w},
    {0x02, 0x02, in_port_1_r, HANDLER_NOP},
    {0x04, 0x04, in_port_2_r, boom_w},
    {0x08, 0x08, {},          HANDLER_NOP},
};
// clang-format on

// --- Video ---------------------------------------------------------------------------------------

void blockade_video_update(Bitmap* bitmap, const Rectangle*) {
    for (u32 offset = 0; offset < videoram_dirty.size() && offset < videoram_size; ++offset) {
        if (!videoram_dirty[offset]) continue;
        videoram_dirty[offset] = 0;
        const int x = int(offset & 31), y = int(offset >> 5);
        drawgfx(generic_bitmap, Machine->gfx[0], videoram[offset], 0, false, false, 8 * x, 8 * y,
                &Machine->visible_area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// Pixels 0-3 of a row are the upper nibble of a byte in the first half, 4-7 of the byte at the
// same place in the second.
constexpr GraphicsLayout blockade_layout{.width = 8,
                                         .height = 8,
                                         .total = REGION_FRACTION(1, 2),
                                         .planes = 1,
                                         .plane_offset = {0},
                                         .x_offset = steps(0, 4) + steps(REGION_FRACTION(1, 2), 4),
                                         .y_offset = steps(0, 8, 8),
                                         .element_increment = 64};

constexpr GraphicsDecodeEntry blockade_graphics[] = {
    {REGION_TYPE_GFX1, 0, &blockade_layout, 0, 1},
};

template <u8 Red, u8 Green, u8 Blue>
void blockade_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    palette_set_color(0, 0, 0, 0);
    palette_set_color(1, Red, Green, Blue);
    colortable[0] = 0;
    colortable[1] = 1;
}

constexpr const char* blockade_sample_names[] = {"*blockade", "BOOM.wav"};
constexpr SamplesInterface blockade_samples{1, 25, blockade_sample_names};

void construct_blockade(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_8080, cpu_clock)
        ->memory(blockade_map)
        .ports(blockade_io)
        .vblank_irq(blockade_interrupt);
    md.machine_start_fn = machine_start_blockade;
    mdesc_set_timing(md, 60, 2500);
    md.video_flags = VIDEO_MARKS_DIRTY;
    mdesc_set_screen(md, 256, 224, {0, 255, 0, 223});
    md.gfx_decode_list = blockade_graphics;
    mdesc_set_palette(md, 2, 2, blockade_palette_init<0, 255, 0>);
    mdesc_set_video(md, video_start_generic, blockade_video_update);
    mdesc_add_sound(md, "samples", blockade_samples);
}

void construct_comotion(MachineDescription& md) {
    construct_blockade(md);
    md.palette_init_fn = blockade_palette_init<255, 255, 255>;
}

// --- Inputs --------------------------------------------------------------------------------------

// IN0: the game's switches, and the coin; IN1: the players' directions; IN3: the vertical blank.
constexpr auto blockade_ports =
    join(port(unknown_switches<0x7f>(), active_low(0x80, IPT_COIN1 | ipf_impulse(2))),
         port(joystick_4way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              joystick_4way(2, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80})),
         port(unknown_switches<0xff>()),
         port(active_low(0x7f, IPT_UNUSED), active_high(0x80, IPT_VBLANK)));

// --- ROMs: Blasto, Hustle and Minesweeper have twice the characters ----------------------------

constexpr auto blockade_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<2>(REGION_TYPE_CPU1, 0x1000, 0x400),
         unnamed_image(REGION_TYPE_GFX1, 0x200, REGIONFLAG_DISPOSE));
constexpr auto comotion_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<4>(REGION_TYPE_CPU1, 0x1000, 0x400),
         unnamed_image(REGION_TYPE_GFX1, 0x200, REGIONFLAG_DISPOSE));
constexpr auto blasto_roms =
    with_regions(comotion_roms, unnamed_image(REGION_TYPE_GFX1, 0x400, REGIONFLAG_DISPOSE));
constexpr auto mineswpr_roms =
    with_regions(blockade_roms, unnamed_image(REGION_TYPE_GFX1, 0x400, REGIONFLAG_DISPOSE));

constexpr u32 blockade_flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_IMPERFECT_SOUND;

// clang-format off
constexpr GameRecord games[] = {
    {"blockade", "", "197?", "Blockade", "Gremlin",
     construct_blockade, blockade_ports, blockade_roms, blockade_flags, init_blockade},
    {"comotion", "", "197?", "Comotion", "Gremlin",
     construct_comotion, blockade_ports, comotion_roms, blockade_flags, init_comotion},
    {"blasto", "", "197?", "Blasto", "Gremlin",
     construct_comotion, blockade_ports, blasto_roms, blockade_flags, init_comotion},
    {"hustle", "", "197?", "Hustle", "Gremlin",
     construct_blockade, blockade_ports, blasto_roms, blockade_flags, init_comotion},
    {"mineswpr", "", "197?", "Minesweeper", "Gremlin",
     construct_comotion, blockade_ports, mineswpr_roms, blockade_flags, init_blockade},
};
// clang-format on

}  // namespace

extern const GameTable blockade_games{games};

}  // namespace vesk
