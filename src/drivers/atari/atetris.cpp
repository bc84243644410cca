// Atari Games' Tetris board: one 6502, two POKEYs that also read the two input ports, a 64 x 32
// tilemap of 4-bit tiles, 256 colours of a byte each and 512 bytes of battery-backed RAM behind a
// write-enable latch. A 16 KB window of the program shows one of two banks, chosen by a device
// that is not described: the window keeps the first.
#include "audio/psg/pokey.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Describes the board through tables and callbacks that atetris_machine ties together, and game
// records that add ports and ROMs. A write to the tile area lands in videoram, atetris_tile
// decodes it for the tilemap, and atetris_video_update draws the result. Interrupts come from a
// timer that rearms itself; reset gives it its first scanline, so atetris_start has to have
// created it by then. The one piece of program-driven state held here is the NVRAM latch, set
// through one address and spent by the next NVRAM write.
constexpr int atetris_clock = 1'789'772;
// Offset in the CPU1 region of the two 0x4000-byte banks, at 0x10000 and 0x14000. It lies beyond
// the 6502's 64 KB, so the banks never overlap the fixed ROM at 0x8000.
constexpr u32 banks_at = 0x10000;

MappedRam<u8> videoram;
Tilemap* playfield = nullptr;

struct {
    u8 nvram_enable = 0;
    Timer* irq_timer = nullptr;
} board;

void atetris_start() {
    // Only the latch is listed; the timer pointer is made afresh just below.
    start_state("atetris", board, board.nvram_enable);
    board.irq_timer = board_timer("atetris", "irq", [](int scanline) {
        scanline &= 0xff;
        // Bit 5 alternates as the scanline advances by 32: it is set at 48, 112, 176 and 240,
        // which raise the line, and clear at 80, 144, 208 and 16, which lower it even if the
        // program never acknowledged.
        cpu_set_irq_line(0, 0, line_state(bit(scanline, 5)));
        scanline += 32;
        // 240 + 32 = 272 wraps to 16, and the next step is 48 again, so the same eight scanlines
        // recur every frame.
        if (scanline > 255) scanline -= 256;
        // Each call arms the next one and hands it the scanline it will receive. Without this the
        // interrupts would stop after the first.
        timer_arm(board.irq_timer, cpu_time_until_scanline(scanline), scanline);
    });
}

// Four times a frame, from scanline 48 on, for 32 lines each.
void atetris_machine_reset() {
    // The window at 0x4000 needs a bank behind it before the 6502 reads there, and nothing else in
    // the driver selects one.
    bank_select(1, REGION_TYPE_CPU1, banks_at);
    timer_arm(board.irq_timer, cpu_time_until_scanline(48), 48);
}

// The data does not matter. The 6502's IRQ is level-sensitive, so the handler must write here
// before it returns, or it would be entered again until the timer lowers the line.
void atetris_irq_ack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }

// Any value sets the latch, zero included; only an NVRAM write clears it.
void atetris_nvram_enable_w(u32, u8) { board.nvram_enable = 1; }

// Each write needs its own enable.
void atetris_nvram_w(u32 offset, u8 data) {
    // Without the enable the byte is dropped. The latch is cleared either way, so storing two
    // bytes takes enable, write, enable, write.
    if (board.nvram_enable && generic_nvram_base) generic_nvram_base[offset] = data;
    board.nvram_enable = 0;
}

void atetris_coincount_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 5));
    coin_counter_update(1, bit(data, 4));
}

// --- Video --------------------------------------------------------------------------------------

void atetris_tile(u32 index) {
    // A tile is two bytes: the code's low eight bits, then three more code bits with the colour in
    // the top nibble. For 0x34, 0xa5 the code is 0x534 and the colour 10.
    const u8 lo = videoram[2 * index];
    const u8 hi = videoram[2 * index + 1];
    tile_info_set(0, (u32(hi) << 8 & 0x7ff) | lo, hi >> 4);
}

constexpr auto& atetris_videoram_w = tile_ram_w<videoram, playfield, 1>;

bool atetris_video_start() {
    // 64 x 32 tiles of two bytes fill exactly the 0x1000 bytes mapped at 0x1000.
    playfield = tilemap_new(atetris_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    return playfield != nullptr;
}

void atetris_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_render(bitmap, clip, playfield);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> atetris_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1fff, HANDLER_RAM,   {atetris_videoram_w, &videoram}},
    {0x2000, 0x20ff, HANDLER_RAM,   {paletteram_RRRGGGBB_w, &paletteram}},
    {0x2400, 0x25ff, HANDLER_RAM,   {atetris_nvram_w, &generic_nvram_base, &generic_nvram_length}},
    {0x2800, 0x280f, POKEY_0_r,     POKEY_0_w},
    {0x2810, 0x281f, POKEY_1_r,     POKEY_1_w},
    {0x3000, 0x3000, {},            watchdog_kick_w},
    {0x3400, 0x3400, {},            atetris_nvram_enable_w},
    {0x3800, 0x3800, {},            atetris_irq_ack_w},
    {0x3c00, 0x3c00, {},            atetris_coincount_w},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout atetris_layout{.width = 8,
                                        .height = 8,
                                        .total = WHOLE_REGION,
                                        .planes = 4,
                                        .plane_offset = {0, 1, 2, 3},
                                        .x_offset = steps(0, 8, 4),
                                        .y_offset = steps(0, 8, 32),
                                        .element_increment = 256};

// Sixteen colours of sixteen pens use all 256 palette entries and match the four colour bits that
// atetris_tile extracts.
constexpr GraphicsDecodeEntry atetris_graphics[] = {
    {REGION_TYPE_GFX1, 0, &atetris_layout, 0, 16},
};

// The address map has no row for the input ports: the program sees them only through each POKEY's
// ALLPOT register, port 0 on the first chip and port 1 on the second.
constexpr POKEYInterface atetris_pokeys{.num = 2,
                                        .baseclock = atetris_clock,
                                        .mixing_level = {50, 50},
                                        .allpot_r = {in_port_0_r, in_port_1_r}};

void atetris_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, atetris_clock)->memory(atetris_map);
    md.machine_start_fn = atetris_start;
    md.machine_reset_fn = atetris_machine_reset;
    md.nvram_fn = generic_nvram_handler_ff;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 336, 240, {0, 335, 0, 239});
    md.gfx_decode_list = atetris_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, atetris_video_start, atetris_video_update);
    mdesc_add_sound(md, "", atetris_pokeys);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto atetris_controls = port(
    buttons(1, {0x01}, Active::high),
    joystick_4way(1, {.down = 0x02, .left = 0x08, .right = 0x04}, Active::high),
    buttons(2, {0x10}, Active::high),
    joystick_4way(2, {.down = 0x20, .left = 0x80, .right = 0x40}, Active::high));

constexpr auto atetris_ports = join(
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1),
         off_on(Active::high, 0x04, "Freeze"),
         with_key(active_high(0x08, IPT_SERVICE_SWITCH, "Freeze Step"), KEY_F1),
         active_high(0x30, IPT_UNUSED), active_high(0x40, IPT_VBLANK),
         service_mode(0x80, Active::high)),
    atetris_controls);

// Differs from atetris_ports only in bit 0x20, a control-flip switch here. A change to the other
// bits of the first port has to be made in both.
constexpr auto atetcktl_ports = join(
    port(active_high(0x01, IPT_COIN2), active_high(0x02, IPT_COIN1),
         off_on(Active::high, 0x04, "Freeze"),
         with_key(active_high(0x08, IPT_SERVICE_SWITCH, "Freeze Step"), KEY_F1),
         active_high(0x10, IPT_UNUSED), off_on(Active::high, 0x20, "Flip Controls"),
         active_high(0x40, IPT_VBLANK), service_mode(0x80, Active::high)),
    atetris_controls);

// The program's first half holds the two banks, its second the fixed ROM.
constexpr auto atetris_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x18000),
    rom_load("1100.45f", 0x10000, 0x8000),
    rom_continue(0x08000, 0x8000),
    rom_image(REGION_TYPE_GFX1, "1101.35a", 0x10000, REGIONFLAG_DISPOSE));
// clang-format on

constexpr auto atetris_set_roms = unnamed(atetris_roms);
constexpr auto atetrisb_roms =
    join(atetris_set_roms, rom_image(REGION_TYPE_USER1, "tetris.03", 0x800));

constexpr u32 flags = GAMEFLAG_PROTECTION;

// Defined outside the table because clone_of needs it as the parent; the clones then name only the
// fields they change.
constexpr GameRecord atetris{"atetris",
                             "",
                             "1988",
                             "Tetris (set 1)",
                             "Atari Games",
                             atetris_machine,
                             atetris_ports,
                             atetris_roms,
                             ORIENT_ROT0 | flags};

constexpr GameRecord games[] = {
    atetris,
    clone_of(atetris, "atetrisa", "Tetris (set 2)", {.rom_list = atetris_set_roms}),
    clone_of(atetris, "atetrisb", "Tetris (bootleg)",
             {.manufacturer = "bootleg", .rom_list = atetrisb_roms}),
    clone_of(atetris, "atetcktl", "Tetris (Cocktail set 1)",
             {.year = "1989",
              .input_port_list = atetcktl_ports,
              .rom_list = atetris_set_roms,
              .flags = ORIENT_ROT270 | flags}),
    clone_of(atetris, "atetckt2", "Tetris (Cocktail set 2)",
             {.year = "1989",
              .input_port_list = atetcktl_ports,
              .rom_list = atetris_set_roms,
              .flags = ORIENT_ROT270 | flags}),
};

}  // namespace

// A const object at namespace scope is local to its source file by default; extern is what lets
// other files link to this table.
extern const GameTable atetris_games{games};

}  // namespace vesk
