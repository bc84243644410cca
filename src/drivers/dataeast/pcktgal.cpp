// Data East's Pocket Gal board: a 6502 with two switchable 8 KB program banks, one layer of 8 x 8
// characters in four bits kept in a bitmap, and 16 x 16 sprites in two; a second 6502 with a
// YM2203, a YM3812 and an MSM5205 that it feeds a byte for every two samples.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "cpu/m6502/m6502.h"
#include "drivers/common/sprites.h"
#include "drivers/dataeast/deco_layouts.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Describes the board to the emulator core through tables and callbacks, and keeps the state that
// changes at run time in board. Main CPU writes reach video RAM, sprite RAM and the registers
// through pcktgal_map; each frame the dirty background cells are redrawn into a cached bitmap,
// which is copied out before the sprites go on top. Commands pass to the sound CPU through a latch
// and an NMI, and that CPU feeds the sample chip in answer to interrupts paced by the chip's
// clock. construct_pcktgal ties this together, and its CPU order matters because the callbacks
// address the sound CPU as number 1.
struct {
    bool flipscreen = false;
    // Flip value at the previous register write; pcktgal_flipscreen_w compares with it to tell
    // whether the cached background is stale.
    bool last_flip = false;
    // Sample data still to be played, with the next nibble to send in the high half.
    u8 msm5205next = 0;
    // Flips on each tick of the sample chip; the ticks that leave it true ask the sound CPU for a
    // byte.
    bool adpcm_toggle = false;
} board;

void machine_start_pcktgal() {
    // The fields are named by hand, so one added to board has to be added to this list too.
    start_state("pcktgal", board, board.flipscreen, board.last_flip, board.msm5205next,
                board.adpcm_toggle);
}

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout pcktgal_charlayout =
    column_pair_layout(8, 4096, 4, {0x80000, 0, 0xc0000, 0x40000});
// Plane offsets are in bits: 1024 sprites of 32 bytes take 0x8000 bytes, or 0x40000 bits, in each
// plane, and the two planes fill the 0x10000-byte region.
constexpr GraphicsLayout pcktgal_spritelayout = column_pair_layout(16, 1024, 2, {0x40000, 0});
// The same four planes of 0x40000 bits as above, taken in a different order.
constexpr GraphicsLayout pcktgalb_charlayout =
    column_pair_layout(8, 4096, 4, {0xc0000, 0x40000, 0x80000, 0});
constexpr GraphicsLayout pcktgalb_spritelayout = [] {
    GraphicsLayout layout = pcktgal_spritelayout;
    // Reverses the pixels within each byte but keeps the two halves in place: the left eight come
    // from bits 135 down to 128, the right eight from bits 7 down to 0.
    layout.x_offset = steps(135, 8, -1) + steps(7, 8, -1);
    return layout;
}();

// Characters take colours 256 to 511 (16 sets of 16) and sprites colours 0 to 31 (8 sets of 4), so
// they share no palette entry. The position in this list is the index used later in Machine->gfx.
constexpr GraphicsDecodeEntry pcktgal_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &pcktgal_charlayout, 256, 16},
    {REGION_TYPE_GFX2, 0, &pcktgal_spritelayout, 0, 8},
};

constexpr GraphicsDecodeEntry pcktgalb_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &pcktgalb_charlayout, 256, 16},
    {REGION_TYPE_GFX2, 0, &pcktgalb_spritelayout, 0, 8},
};

void palette_init_pcktgal(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 512; ++i) {
        // Red is the low nibble and green the high one, so 0x4f gives red 15 and green 4. Blue
        // comes from 512 bytes further on, which is why the region needs 1024 bytes.
        palette_set_color(i, color_from_nibbles(prom[i], prom[i] >> 4, prom[i + 512]));
    }
}

// 32 x 32 cells of two bytes: colour with the code's top bits, then its low byte.
void draw_background(Bitmap* bitmap) {
    const bool flip = board.flipscreen;
    const bool all = vh_attribute_changed();
    // Works down from the last pair. The mask drops an odd trailing byte, so offset stays even and
    // offset + 1 stays inside the RAM.
    for (u32 offset = videoram_size & ~1u; offset >= 2;) {
        offset -= 2;
        // The single | matters, since both exchanges must run to clear both flags. With || a set
        // first flag would skip the second exchange, and the cell would be drawn again on the next
        // frame.
        const bool dirty =
            std::exchange(videoram_dirty[offset], 0) | std::exchange(videoram_dirty[offset + 1], 0);
        if (!dirty && !all) continue;
        // Offset 0x46 is cell 35, so column 3 and row 1: it lands at (24, 8), or at (224, 240)
        // with the screen flipped.
        const u32 cell = offset / 2;
        const int column = int(cell % 32);
        const int row = int(cell / 32) % 32;
        // A pair 0x52, 0x34 selects code 0x234 in colour 5.
        const u8 b0 = videoram[offset];
        drawgfx(generic_bitmap, Machine->gfx[0], ((b0 & 0x0fu) << 8) | videoram[offset + 1],
                b0 >> 4, flip, flip, 8 * (flip ? 31 - column : column), 8 * (flip ? 31 - row : row),
                &Machine->visible_area, DRAW_OPAQUE);
    }
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// Four bytes a sprite: y (0xf8 leaves it out), attributes, x, code.
void draw_sprites(Bitmap* bitmap) {
    walk_sprites<4>(std::span(spriteram, spriteram_size), [&](auto sprite) {
        if (sprite[0] == 0xf8) return;
        const u8 attributes = sprite[1];
        const u32 code = sprite[3] + ((attributes & 1u) << 8);
        bool flip_x = bit(attributes, 2);
        bool flip_y = bit(attributes, 1);
        // Positions count back from 240. Mirroring a 16-pixel sprite on a 256-pixel screen gives
        // 240 - (240 - s) = s, so the flipped case below uses the stored bytes as they are.
        int x = 240 - sprite[2];
        int y = 240 - sprite[0];
        if (board.flipscreen) {
            x = sprite[2];
            y = sprite[0];
            flip_x = !flip_x;
            flip_y = !flip_y;
        }
        // The eight-bit x counter runs on past column 255 to column 0: what a sprite puts past
        // one side shows at the other.
        for (const int at : {x & 0xff, (x & 0xff) - 256}) {
            // Unflipped, a stored x of 245 gives -5 and so draws at 251 and at -5: five columns at
            // the right edge and eleven at the left.
            drawgfx(bitmap, Machine->gfx[1], code, (attributes >> 4) & 7, flip_x, flip_y, at, y,
                    &Machine->visible_area, DRAW_PEN, 0);
        }
    });
}

// The rectangle passed in is ignored, as both steps clip to Machine->visible_area. The background
// must go first: its opaque copy replaces the whole area, last frame's sprites included.
void video_update_pcktgal(Bitmap* bitmap, const Rectangle*) {
    draw_background(bitmap);
    draw_sprites(bitmap);
}

void pcktgal_flipscreen_w(u32, u8 data) {
    board.flipscreen = bit(data, 7);
    // The cached cells sit at the old positions, so a change of flip marks them all dirty.
    // Repeated writes of the same value leave the cache alone.
    if (board.flipscreen != board.last_flip) std::ranges::fill(videoram_dirty, 1);
    board.last_flip = board.flipscreen;
}

// --- The board ----------------------------------------------------------------------------------

void pcktgal_bank_w(u32, u8 data) {
    // A clear bit picks from the image's first 16 KB, loaded at 0x10000; a set bit picks the part
    // of the region that has the window's own address. Data 0x01 thus maps 0x4000 into the first
    // window and 0x12000 into the second.
    bank_select(1, REGION_TYPE_CPU1, bit(data, 0) ? 0x4000 : 0x10000);
    bank_select(2, REGION_TYPE_CPU1, bit(data, 1) ? 0x6000 : 0x12000);
}

void pcktgal_sound_bank_w(u32, u8 data) {
    // One 16 KB window; the higher choice ends at 0x18000.
    bank_select(3, REGION_TYPE_CPU2, bit(data, 2) ? 0x14000 : 0x10000);
}

// Each command pulses the NMI of CPU 1, whose program reads the byte at 0x3000.
constexpr SoundCommand sound_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
constexpr auto& pcktgal_sound_w = command_w<sound_command>;

void pcktgal_adpcm_data_w(u32, u8 data) { board.msm5205next = data; }

u8 pcktgal_adpcm_reset_r(u32) {
    // The read itself is the command: it releases the sample chip from reset, and the 0 returned
    // carries no information.
    MSM5205_reset_w(0, false);
    return 0;
}

// The high nibble plays first; the sound CPU is asked for the next byte after it.
void pcktgal_adpcm_int(int) {
    // Byte 0xa5, written after one interrupt, plays 0xa on the next tick and leaves 0x50; the tick
    // after that plays 0x5 and interrupts again. At 384 kHz / 48 there are 8000 ticks a second, so
    // the 1.5 MHz sound CPU has about 187 cycles to deliver each byte.
    MSM5205_nibble_w(0, board.msm5205next >> 4);
    board.msm5205next = u8(board.msm5205next << 4);
    board.adpcm_toggle = !board.adpcm_toggle;
    if (board.adpcm_toggle) cpu_set_irq_line(1, 0, LINE_HOLD);
}

// The halves of each 32-byte block of characters are swapped on these sets.
void init_pcktgal() {
    const std::span<u8> characters = region_bytes(REGION_TYPE_GFX1);
    // Only whole blocks are touched. Byte 0 trades places with byte 16, and so on; the swap is its
    // own inverse, so a second run would undo it.
    for (size_t block = 0; block + 32 <= characters.size(); block += 32) {
        std::swap_ranges(characters.begin() + block, characters.begin() + block + 16,
                         characters.begin() + block + 16);
    }
}

// clang-format off
constexpr MapRow<u8> pcktgal_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0800, 0x0fff, {},            {generic_videoram_w, &videoram, &videoram_size}},
    {0x1000, 0x11ff, {},            {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x1800, 0x1800, in_port_0_r,   {}},
    {0x1801, 0x1801, {},            pcktgal_flipscreen_w},
    {0x1a00, 0x1a00, in_port_1_r,   pcktgal_sound_w},
    {0x1c00, 0x1c00, in_port_2_r,   pcktgal_bank_w},
    {0x4000, 0x5fff, HANDLER_BANK1, HANDLER_ROM},
    {0x6000, 0x7fff, HANDLER_BANK2, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

constexpr MapRow<u8> pcktgal_sound_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,           HANDLER_RAM},
    {0x0800, 0x0800, {},                    YM2203_select_0_w},
    {0x0801, 0x0801, {},                    YM2203_data_0_w},
    {0x1000, 0x1000, {},                    YM3812_select_0_w},
    {0x1001, 0x1001, {},                    YM3812_data_0_w},
    {0x1800, 0x1800, {},                    pcktgal_adpcm_data_w},
    {0x2000, 0x2000, {},                    pcktgal_sound_bank_w},
    {0x3000, 0x3000, sound_latch_r,         {}},
    {0x3400, 0x3400, pcktgal_adpcm_reset_r, {}},
    {0x4000, 0x7fff, HANDLER_BANK3,         HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};
// clang-format on

constexpr YM2203Interface pcktgal_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(60, 60)}};
constexpr YM3812Interface pcktgal_ym3812_interface{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {50}};
constexpr MSM5205Interface pcktgal_msm5205_interface{.num = 1,
                                                     .baseclock = 384'000,
                                                     .vclk_callback = {pcktgal_adpcm_int},
                                                     .select = {MSM5205_SELECT_48_4BIT},
                                                     .mixing_level = {70}};

void construct_pcktgal(MachineDescription& md) {
    // Added first and so CPU 0; the audio CPU below becomes CPU 1.
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)->memory(pcktgal_map).vblank_irq(gen_nmi_pulse);
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(pcktgal_sound_map);
    md.machine_start_fn = machine_start_pcktgal;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pcktgal_gfxdecodeinfo;
    mdesc_set_palette(md, 512, 0, palette_init_pcktgal);
    mdesc_set_video(md, video_start_generic, video_update_pcktgal);
    mdesc_add_sound(md, "", pcktgal_ym2203_interface);
    mdesc_add_sound(md, "opl", pcktgal_ym3812_interface);
    mdesc_add_sound(md, "msm", pcktgal_msm5205_interface);
}

void construct_pcktgalb(MachineDescription& md) {
    construct_pcktgal(md);
    // Has to follow construct_pcktgal, which sets this field to the other list.
    md.gfx_decode_list = pcktgalb_gfxdecodeinfo;
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto input_ports_pcktgal = join(
    port(joystick_8way(1, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         active_low(0x10, IPT_START1), active_low(0x20, IPT_START2), buttons(1, {0x80, 0x40})),
    port(joystick_8way(2, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
         active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2), buttons(2, {0x80, 0x40})),
    port(dip(0x03, "Coinage",
             {{0x00, "2 Coins/1 Credit"},
              {0x03, "1 Coin/1 Credit", is_default},
              {0x02, "1 Coin/2 Credits"},
              {0x01, "1 Coin/3 Credits"}}),
         dip(0x04, "Flip Screen", {{0x04, "Off", is_default}, {0x00, "On"}}),
         dip(0x08, "Allow 2 Players Game", {{0x00, "No"}, {0x08, "Yes", is_default}}),
         dip(0x10, "Demo Sounds", {{0x00, "Off"}, {0x10, "On", is_default}}),
         dip(0x20, "Time", {{0x00, "100"}, {0x20, "120", is_default}}),
         dip(0x40, "Lives", {{0x00, "3"}, {0x40, "4", is_default}}), unknown_switches<0x80>()));

// --- ROMs and games -----------------------------------------------------------------------------

template <u32 SoundRegion>
constexpr auto board_roms() {
    // The main image is split: its first 16 KB go to 0x10000 for banking, the rest to
    // 0x4000-0xffff. The sound image likewise puts 32 KB of banks at 0x10000 and its fixed half at
    // 0x8000. The two PROMs land 0x200 apart, as palette_init_pcktgal expects.
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, 0x14000), rom_load("", 0x10000, 0x4000),
        rom_continue(0x4000, 0xc000), rom_region(REGION_TYPE_CPU2, SoundRegion),
        rom_load("", 0x10000, 0x8000), rom_continue(0x8000, 0x8000),
        rom_region(REGION_TYPE_GFX1, 0x20000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x20000),
        rom_region(REGION_TYPE_GFX2, 0x10000, REGIONFLAG_DISPOSE), rom_load("", 0, 0x10000),
        rom_region(REGION_TYPE_PROMS, 0x400), rom_load("", 0, 0x200), rom_load("", 0x200, 0x200)));
}

constexpr auto pcktgal_roms = board_roms<0x30000>();
constexpr auto pcktgal2_roms = board_roms<0x18000>();

constexpr GameRecord pcktgal{"pcktgal",
                             "",
                             "1987",
                             "Pocket Gal (Japan)",
                             "Data East Corporation",
                             construct_pcktgal,
                             input_ports_pcktgal,
                             pcktgal_roms,
                             ORIENT_ROT0,
                             init_pcktgal};

// The bootleg sets init_fn to nullptr, so its characters are not swapped, and its own constructor
// supplies the matching layouts. The other clones name only what differs.
constexpr GameRecord games[] = {
    pcktgal,
    clone_of(pcktgal, "pcktgalb", "Pocket Gal (bootleg)",
             {.year = "1989",
              .manufacturer = "bootleg",
              .construct_fn = construct_pcktgalb,
              .init_fn = nullptr}),
    clone_of(pcktgal, "pcktgal2", "Pocket Gal 2 (World?)",
             {.year = "1989", .rom_list = pcktgal2_roms}),
    clone_of(pcktgal, "spool3", "Super Pool III (World?)",
             {.year = "1989", .rom_list = pcktgal2_roms}),
    clone_of(pcktgal, "spool3i", "Super Pool III (I-Vics)",
             {.year = "1990",
              .manufacturer = "Data East Corporation (I-Vics license)",
              .rom_list = pcktgal2_roms}),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other translation units.
extern const GameTable pcktgal_games{games};

}  // namespace vesk
