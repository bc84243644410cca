// The Frisky Tom and Seicross board: a Z80, and an NSC8105 that runs from the same ROMs, shares
// 2 KB of RAM with it and drives a DAC. The video is Crazy Climber's, with a second list of sprites
// in place of the big one.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "core/files.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/nichibutsu/cclimber_video.h"
#include "drivers/nichibutsu/paired_planes.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout character_layout = with_total(paired_plane_layout(8, 2), 512);
constexpr GraphicsLayout sprite_layout = paired_plane_layout(16, 2);

// Both entries decode the same bytes of REGION_TYPE_GFX1 from offset 0, once as 8 x 8 characters
// and once as 16 x 16 sprites. The order matters: draw_character takes Machine->gfx[0] and
// draw_sprites takes Machine->gfx[1]. Sixteen colour sets of four pens cover the 64 palette
// entries.
constexpr GraphicsDecodeEntry seicross_graphics[] = {
    {REGION_TYPE_GFX1, 0, &character_layout, 0, 16},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 16},
};

// The PROM holds one byte per colour, and the board has no lookup table, so the table span goes
// unused. Pen n of colour set c is simply palette entry 4 * c + n.
void seicross_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    for (u32 i = 0; i < 64; ++i) palette_set_color(i, color_from_BBGGGRRR(prom[i], full_blue_gun));
}

// Draws one character into generic_bitmap, the copy that outlives the frame, when
// redraw_dirty_characters asks for it. The scroll is applied later, so the position here is the
// unscrolled one: offset 69 is column 5 of row 2, at x 40 and y 16. Attribute bit 4 is the ninth
// bit of the code, so attributes 0x13 with 0x20 in videoram give character 0x120 in colour 3.
void draw_character(u32 offset) {
    const u8 attributes = colorram[offset];
    drawgfx(generic_bitmap, Machine->gfx[0], make_word(bit(attributes, 4), videoram[offset]),
            bits(attributes, 0, 4), bit(attributes, 6), bit(attributes, 7), int(offset % 32) * 8,
            int(offset / 32) * 8, nullptr, DRAW_OPAQUE);
}

// Draws one list of four-byte sprites. first_code picks the half of the 256 pictures that the list
// can reach. The walk goes backwards, so where two sprites overlap, the earlier entry is drawn
// later and lies on top.
void draw_sprites(Bitmap* bitmap, std::span<const u8> list, u32 first_code) {
    walk_sprites<4>(
        list,
        [&](std::span<const u8, 4> sprite) {
            // Seven bits of the code come from the sprite itself. With first_code 0x80, a first
            // byte of 0x45 and a second byte of 0x10, the code is 0x80 | 0x40 | 0x05 = 0xc5, and
            // bit 6 of the first byte flips it horizontally.
            const u32 code = first_code | bit(sprite[1], 4) << 6 | bits(sprite[0], 0, 6);
            // The second copy, 256 pixels to the left, makes a sprite wrap round the screen's
            // edge. At x 250 the first copy shows its left six columns, and the copy at -6 shows
            // the other ten at the left edge.
            for (const int x : {int{sprite[3]}, sprite[3] - 256}) {
                // The vertical position counts upwards from the bottom. A value of 0 gives y 240,
                // just below the last visible line, 239, so a cleared entry stays out of sight.
                drawgfx(bitmap, Machine->gfx[1], code, bits(sprite[1], 0, 4), bit(sprite[0], 6),
                        bit(sprite[0], 7), x, 240 - sprite[2], &Machine->visible_area, DRAW_PEN, 0);
            }
        },
        {.backwards = true});
}

// The order sets the priority: the scrolled characters first, then the sprites of spriteram, then
// those of spriteram_2 over both. The sizes come from main_map, 0x60 and 0x20 bytes, which makes
// 24 and 8 sprites.
void seicross_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_character);
    cclimber_copy_columns(bitmap, false, false);
    draw_sprites(bitmap, {spriteram, spriteram_size}, 0x80);
    draw_sprites(bitmap, {spriteram_2, spriteram_2_size}, 0x00);
}

// --- The board ----------------------------------------------------------------------------------

constexpr int main_clock = 3'072'000;
// The number has to match the order of the mdesc_add_cpu calls in construct_seicross, where the
// Z80 comes first as CPU 0.
constexpr int mcu = 1;

// The Z80 sees this memory at 0x7800 and the microcontroller at 0xf800, the top of its address
// space, where a processor of the 6800 family fetches its vectors. The reset vector at 0xfffe is
// therefore what the Z80 wrote to 0x7ffe.
MappedRam<u8> seicross_sharedram;
MappedRam<u8> friskyt_nvram;

// The last byte written to port B. friskyt_portB_r returns part of it, and friskyt_portB_w
// compares the next write with it to find a rising edge.
struct {
    u8 port_b = 0;
} board;

void seicross_start() { start_state("seicross", board, board.port_b); }

// The microcontroller waits until the Z80 has put its vectors into the shared RAM and raised bit 2
// of port B. A reset starts that wait afresh from the power-on level of the port, so that the
// program's release after a reset is a rising edge again.
void machine_init_seicross() {
    board.port_b = 0;
    cpu_drive_halt_line(mcu, LINE_ASSERT);
}

// Gives the microcontroller its program. seicross_roms allots the CPU2 region without loading a
// file into it, so the Z80's ROMs are copied to its upper half: address 0x9234 there reads what
// the Z80 has at 0x1234. The copy reaches 0xffff, but mcu_map has the shared RAM from 0xf800.
void init_friskyt() {
    std::copy_n(region_base(REGION_TYPE_CPU1), 0x8000, region_base(REGION_TYPE_CPU2) + 0x8000);
}

// Bits 5 and 6 are switches from input port 6, and the other six read back what was last written.
// After a write of 0x05, with both switches off and so high, the result is 0x65.
u8 friskyt_portB_r(u32) {
    constexpr u8 inputs = 0x60;
    return (board.port_b & ~inputs) | (input_port_read(6) & inputs);
}

// Port B of the AY-3-8910 serves as a control latch: bit 0 enables the Z80's interrupt, and a rise
// of bit 2 starts the microcontroller. Of the writes 0x00, 0x04, 0x05, the second starts it; the
// third finds bit 2 already high and just enables the interrupt.
void friskyt_portB_w(u32, u8 data) {
    cpu_set_interrupt_enable(0, bit(data, 0));
    if (bit(data, 2) && !bit(board.port_b, 2)) {
        // The reset comes before the release, so that the microcontroller starts from the vectors
        // now in shared RAM and not from wherever it was halted.
        cpu_drive_reset_line(mcu, LINE_PULSE);
        cpu_drive_halt_line(mcu, LINE_CLEAR);
    }
    // Stored last, because the test above needs the previous level. Stored first, the two would be
    // equal and the edge would go unseen.
    board.port_b = data;
}

// Serves both saving and loading. A load counts as good when the whole memory was read; with no
// file, or a short one, the defaults below are set up instead.
void friskyt_nvram_handler(OsdFile* file, bool write) {
    const std::span<u8> memory = friskyt_nvram.span();
    if (write) return nvram_transfer(file, write, memory, 0);
    if (file && osd_fread(*file, memory) == memory.size()) return;

    // A short file may have left its bytes in part of the memory, so it is cleared before the
    // defaults go in.
    std::ranges::fill(memory, 0);
    for (const int setting : {0x0d, 0x0f, 0x11, 0x13, 0x15, 0x19}) memory[setting] = 1;
    memory[0x17] = 3;
}

constexpr auto& seicross_sharedram_r = shared_ram_r<seicross_sharedram>;
constexpr auto& seicross_sharedram_w = shared_ram_w<seicross_sharedram>;

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x77ff, HANDLER_ROM,     HANDLER_ROM},
    {0x7800, 0x7fff, HANDLER_RAM,     {HANDLER_RAM, &seicross_sharedram}},
    {0x8820, 0x887f, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x9000, 0x93ff, HANDLER_RAM,     {generic_videoram_w, &videoram, &videoram_size}},
    {0x9800, 0x981f, HANDLER_RAM,     {HANDLER_RAM, &cclimber_column_scroll}},
    {0x9880, 0x989f, {},              {HANDLER_RAM, &spriteram_2, &spriteram_2_size}},
    {0x9c00, 0x9fff, HANDLER_RAM,     {cclimber_colorram_w, &colorram}},
    {0xa000, 0xa000, in_port_0_r,     {}},
    {0xa800, 0xa800, in_port_1_r,     {}},
    {0xb000, 0xb000, in_port_2_r,     {}},
    {0xb800, 0xb800, watchdog_kick_r, {}},
};

constexpr MapRow<u8> ay8910_io[] = {
    {0x00, 0x00, {},              AY8910_select_0_w},
    {0x01, 0x01, {},              AY8910_data_0_w},
    {0x04, 0x04, AY8910_data_0_r, {}},
};

constexpr auto main_io = mirrored<2>(ay8910_io, 0x08);

// What the microcontroller has in common in the four games. The rows from 0x1000 differ, and the
// two amended maps below add them.
constexpr MapRow<u8> mcu_map[] = {
    {0x0000, 0x007f, HANDLER_RAM,          HANDLER_RAM},
    {0x2000, 0x2000, {},                   DAC_data_0_w},
    {0x8000, 0xf7ff, HANDLER_ROM,          HANDLER_ROM},
    {0xf800, 0xffff, seicross_sharedram_r, seicross_sharedram_w},
};

// Frisky Tom keeps its settings in NVRAM, where the later games have switches.
constexpr auto friskyt_mcu_map = amend_map(mcu_map, {
    {0x1000, 0x10ff, HANDLER_RAM, {HANDLER_RAM, &friskyt_nvram}},
});

// These games read input ports 3 to 5 through the microcontroller; the Z80's map stops at port 2.
// The addresses lie inside the range that Frisky Tom gives to its NVRAM, which is why there are
// two maps.
constexpr auto seicross_mcu_map = amend_map(mcu_map, {
    {0x1003, 0x1003, in_port_3_r, {}},
    {0x1005, 0x1005, in_port_4_r, {}},
    {0x1006, 0x1006, in_port_5_r, {}},
});
// clang-format on

constexpr AY8910Interface seicross_ay8910{
    .num = 1,
    .baseclock = main_clock / 2,
    .mixing_level = {25},
    .portBread = {friskyt_portB_r},
    .portBwrite = {friskyt_portB_w},
};

constexpr DACInterface seicross_dac{.num = 1, .mixing_level = {25}};

void construct_seicross(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_Z80, main_clock)
        ->memory(main_map)
        .ports(main_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "mcu", CPU_NSC8105, 1'500'000)->memory(seicross_mcu_map);
    // The processors talk through shared RAM, so neither may run far ahead of the other. At 60
    // frames a second, a slice is 3,072,000 / 1,200 = 2,560 clocks of the Z80.
    md.slices_per_frame = 20;
    md.machine_start_fn = seicross_start;
    md.machine_reset_fn = machine_init_seicross;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = seicross_graphics;
    mdesc_set_palette(md, 64, 0, seicross_palette_init);
    mdesc_set_video(md, video_start_generic, seicross_video_update);

    mdesc_add_sound(md, "", seicross_ay8910);
    mdesc_add_sound(md, "", seicross_dac);
}

// Builds the whole Seicross board first, then changes what differs. The processor is found by the
// name "mcu", which has to stay the same in construct_seicross.
void construct_friskyt(MachineDescription& md) {
    construct_seicross(md);
    mdesc_find_cpu(md, "mcu")->memory(friskyt_mcu_map);
    md.nvram_fn = friskyt_nvram_handler;
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
// Only the order of Coin A's settings is known: "1 Coin/1 Credit" (the default),
// "1 Coin/2 Credits", "1 Coin/3 Credits", "1 Coin/6 Credits".
constexpr auto seicross_ports = join(
    port(joystick_8way(1, {0x01, 0x02, 0x04, 0x08}, Active::high), active_high(0x10, IPT_COIN1),
         active_high(0x20, IPT_COIN2), active_high(0x40, IPT_START1), active_high(0x80, IPT_START2)),
    port(joystick_8way(2, {0x01, 0x02, 0x04, 0x08}, Active::high), active_high(0x10, IPT_COIN3),
         active_high(0x20, IPT_UNKNOWN), buttons(1, {0x40}, Active::high),
         buttons(2, {0x80}, Active::high)),
    port(service_mode(0x01, Active::high), on_when_high(0x02, "Connection Error"),
         active_high(0xfc, IPT_UNKNOWN)),
    port(unknown_switches<0x01>(Active::high), on_when_high(0x02, "Free Play"),
         dip(0x0c, "Unknown", {{0x00, "0", is_default}, {0x04, "1"}, {0x08, "2"}, {0x0c, "3"}})),
    port(cabinet(0x01, 0x01), unknown_switches<0x02>(Active::high),
         dip(0x0c, "Lives", {{0x08, "2"}, {0x00, "3", is_default}, {0x04, "4"}, {0x0c, "5"}})),
    port(dip(0x03, "Coin B", {{0x03, "4 Coins/1 Credit"}, {0x02, "3 Coins/1 Credit"},
                              {0x01, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default}}),
         unknown_settings<0x0c>("Coin A", 0)),
    port(active_high(0x9f, IPT_UNKNOWN), on_when_low(0x20, "Debug Mode"),
         on_when_low(0x40, "Invulnerability")));

// The inner call changes port 1, where bit 7 had been the second player's button, and the outer
// one turns the service switch in port 2 into "Test Mode". The remaining bits are as in Seicross.
constexpr auto friskyt_ports = amend_port(
    amend_port(seicross_ports, 1, service_mode(0x20, Active::high),
               on_when_high(0x80, "Counter Check")),
    2, on_when_high(0x01, "Test Mode"));

constexpr auto seicross_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x1000, {"smc1", "smc2", "smc3", "smc4", "smc5", "smc6", "smc7"}),
    rom_load("smc8", 0x7000, 0x0800),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_region(REGION_TYPE_GFX1, 0x4000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x1000, {"sz11.7k", "smcd", "sz9.7j", "sz10.7h"}),
    rom_region(REGION_TYPE_PROMS, 0x40),
    rom_series(0x00, 0x20, {"sz73.10c", "sz74.10b"}));

constexpr auto board_roms = unnamed(seicross_roms);

constexpr GameRecord seicross{"seicross", "", "1984", "Seicross", "Nichibutsu + Alice",
    construct_seicross, seicross_ports, seicross_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL,
    init_friskyt};

constexpr GameRecord games[] = {
    {"friskyt", "", "1981", "Frisky Tom", "Nichibutsu",
     construct_friskyt, friskyt_ports, board_roms, GAMEFLAG_NO_COCKTAIL, init_friskyt},
    {"radrad", "", "1982", "Radical Radial", "Nichibutsu USA",
     construct_seicross, seicross_ports, board_roms, GAMEFLAG_NO_COCKTAIL, init_friskyt},
    seicross,
    clone_of(seicross, "sectrzon", "Sector Zone", {.rom_list = board_roms}),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage unless declared otherwise; extern lets
// other source files refer to the table.
extern const GameTable seicross_games{games};

}  // namespace vesk
