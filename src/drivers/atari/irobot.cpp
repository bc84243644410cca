// Atari's I, Robot board: a 6809 beside a math box that computes the scene from microcode and a
// video generator that draws it as points, lines and filled polygons into one of two frame
// buffers, under a character overlay; four POKEYs make the sound. The 6809 sees the math box's
// ROM, its RAM and its command buffer through one 8 KB window chosen by the out register.
#include "drivers/atari/irobot.h"

#include "audio/psg/pokey.h"
#include "core/nvram.h"
#include "cpu/m6809/m6809.h"
#include "drivers/driver.h"

namespace vesk {

// Gives the 6809 its registers and windows and passes its commands on to the math box and the
// video generator. A control write chooses the command buffers and, on rising bits, clears a frame
// buffer or starts either unit; the status register reports how far they are. What the units share
// lives in irobot, while bank, window and edge-detection state stays in board. The microcode must
// have been decoded through init_irobot, or irmb_run does nothing. Reset arms the scanline timer,
// which then rearms itself to drive the IRQ and the vertical blank flag.
IrobotShared irobot;

namespace {

constexpr int main_clock = 1'500'000;

struct {
    u8 vblank = 0;
    // The last byte written to the control register, kept so that bits 2 and 4 act only when they
    // go from 0 to 1.
    u8 previous_control = 0;
    u8 clear_flag = 0;
    u8 out = 0;
    u8 outx = 0;   // the window: 0-1 math box ROM, 2 command buffer, 3 math box RAM
    u8 mpage = 0;  // the ROM page in the window
    u8 analog_channel = 0;
    // Created in irobot_start, so the reset and the callback may arm it only after that.
    Timer* scanline_timer = nullptr;
} board;

// The 6809's view of the math box's ROM: the region's words, high byte first.
u8 mathbox_rom_byte(u32 offset) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
    // The largest offset the window can ask for is 0x4000 + 3 * 0x2000 + 0x1fff = 0xbfff.
    return rom.empty() ? 0 : wrapped(rom, offset);
}

u8 irobot_sharedmem_r(u32 offset) {
    offset &= 0x1fff;
    switch (board.outx & 3) {
    case 0: return mathbox_rom_byte((board.mpage & 1) * 0x2000 + offset);
    // With mpage 3, offset 0x0010 reads byte 0xa010 of the region. The lower 16 KB, under choice
    // 0, has only two pages, so there mpage's upper bit is ignored.
    case 1: return mathbox_rom_byte(0x4000 + (board.mpage & 3) * 0x2000 + offset);
    // A command buffer is 4 KB in an 8 KB window, so it appears twice: offsets 0x0234 and 0x1234
    // reach the same byte.
    case 2: return irobot_cpu_commands()[offset & 0xfff];
    default: return irobot.mathbox_ram[offset];
    }
}

// With a ROM choice (0 or 1) in outx the write is dropped. A command write lands in whichever
// buffer cpu_buffer names at that moment.
void irobot_sharedmem_w(u32 offset, u8 data) {
    offset &= 0x1fff;
    if (board.outx == 2) irobot_cpu_commands()[offset & 0xfff] = data;
    if (board.outx == 3) irobot.mathbox_ram[offset] = data;
}

void irobot_control_w(u32, u8 data) {
    error_log_printf("write %2x ", data);
    irobot_log_pc("");
    // This must be set before irmb_run below, which writes its commands into the opposite buffer.
    // After 0x00, a write of 0x90 shows command_ram[1] to the 6809 and has the math box fill
    // command_ram[0].
    irobot.cpu_buffer = bit(data, 7);
    irobot.buffer_select = data & 2;
    // Clears once when bit 0 rises; holding the bit set over further writes does not clear again.
    if (bit(data, 0) && !board.clear_flag) irvg_clear_buffer();
    board.clear_flag = data & 1;
    // Going from 0x04 to 0x14 gives 0x10, so the math box starts and the video generator is not
    // started a second time. To start a unit again the program must first write its bit as 0.
    const u8 rising = data & ~board.previous_control;
    if (bit(rising, 2)) irvg_run(bit(data, 0));
    // The whole microprogram has run by the time this returns, so its results are already in
    // memory, but mathbox_running stays set until the done timer fires.
    if (bit(rising, 4)) irmb_run();
    board.previous_control = data;
}

u8 irobot_status_r(u32) {
    error_log_printf("status read. ");
    irobot_log_pc("");
    u8 status = 0;
    // This bit is inverted against the other two: set means idle. An idle math box, a busy video
    // generator and vertical blank together read 0xe0.
    if (!irobot.mathbox_running) status |= 0x20;
    if (irobot.vg_busy) status |= 0x40;
    if (board.vblank) status |= 0x80;
    return status;
}

// Banks 6 and 7 select nothing; the LEDs follow every write.
void irobot_rom_banksel_w(u32, u8 data) {
    const u32 bank = bits(data, 1, 3);
    // Data 0x0a selects bank 5, at 0x1a000. That bank ends just below 0x1c000, where the pages of
    // irobot_out0_w begin. For 6 and 7 the earlier bank stays mapped.
    if (bank < 6) bank_select(1, REGION_TYPE_CPU1, 0x10000 + bank * 0x2000);
    board_led_set(0, bit(data, 4));
    board_led_set(1, bit(data, 5));
}

void irobot_out0_w(u32, u8 data) {
    board.out = data;
    const u32 page = bits(data, 5, 2);
    // Data 0x5c splits into page 2 (0x1d000), window choice 3 and mpage 2. Page 3 leaves the
    // earlier bank in place, while the other fields still take effect.
    if (page < 3) bank_select(2, REGION_TYPE_CPU1, 0x1c000 + page * 0x800);
    board.mpage = u8(bits(data, 1, 2));
    board.outx = u8(bits(data, 3, 2));
    irobot.alpha_map = data & 0x80;
}

void irobot_analog_select_w(u32, u8 data) { board.analog_channel = data & 3; }

u8 irobot_analog_r(u32) {
    switch (board.analog_channel) {
    // Port 5 is the stick's Y axis and port 6 its X axis, counted from 0 in irobot_ports; a new
    // port placed before them would shift both numbers.
    case 0: return u8(input_port_read(5));
    case 1: return u8(input_port_read(6));
    default: return 0;
    }
}

// Only the low four bits of each byte are kept.
void irobot_nvram_w(u32 offset, u8 data) {
    // The base and length are filled in from this handler's row in the memory map, hence the null
    // check. Data 0xa7 is stored as 0x07.
    if (generic_nvram_base) generic_nvram_base[offset % generic_nvram_length] = data & 0x0f;
}

void irobot_irq_ack_w(u32, u8) { cpu_set_irq_line(0, 0, LINE_CLEAR); }
// The math box's done callback raises this line and does not lower it, so the program has to write
// here or the interrupt would be taken again.
void irobot_firq_ack_w(u32, u8) { cpu_set_irq_line(0, M6809_FIRQ_LINE, LINE_CLEAR); }

// Every 32 scanlines: the IRQ is raised at 32, 96, 160 and 224 and lowered between; the vertical
// blank runs from 224 to 0.
void irobot_scanline_callback(int scanline) {
    if (scanline == 0) board.vblank = 0;
    if (scanline == 224) board.vblank = 1;
    error_log_printf("SCANLINE CALLBACK %d\n", scanline);
    cpu_set_irq_line(0, 0, bit(scanline, 5) ? LINE_ASSERT : LINE_CLEAR);
    // Eight calls make a frame: 0, 32 and so on up to 224, then 0 again. An IRQ raised at 224 that
    // is not acknowledged therefore stays up through the vertical blank.
    const int next = scanline >= 224 ? 0 : scanline + 32;
    timer_arm(board.scanline_timer, cpu_time_until_scanline(next), next);
}

void irobot_start() {
    start_state("irobot", board, board.vblank, board.previous_control, board.clear_flag, board.out,
                board.outx, board.mpage, board.analog_channel);
    // irobot is a global, so without this the values of an earlier run would carry over.
    irobot = {};
    state_save_add("irobot", 0, "mathbox_ram", irobot.mathbox_ram);
    // Both buffers are saved, since cpu_buffer only decides which one each side uses.
    state_save_add("irobot", 0, "commands_0", irobot.command_ram[0]);
    state_save_add("irobot", 0, "commands_1", irobot.command_ram[1]);
    state_save_add("irobot", 0, "buffers", irobot.cpu_buffer);
    state_save_add("irobot", 0, "select", irobot.buffer_select);
    state_save_add("irobot", 0, "map", irobot.alpha_map);
    state_save_add("irobot", 0, "running", irobot.mathbox_running);
    state_save_add("irobot", 0, "busy", irobot.vg_busy);
    board.scanline_timer = board_timer("irobot", "scanline", irobot_scanline_callback);
    // Creates the done timer that irmb_run arms, so it has to come before the first control write.
    irmb_start();
}

void irobot_machine_reset() {
    board.vblank = 0;
    irobot.vg_busy = 0;
    irmb_reset();
    // Starts the scanline chain; every later call is armed by the callback itself.
    timer_arm(board.scanline_timer, cpu_time_until_scanline(0), 0);
    // Going through the write handlers keeps the mapped banks in step with the registers: bank 1
    // at 0x10000, bank 2 at 0x1c000, both LEDs off and the window on the first ROM page.
    irobot_rom_banksel_w(0, 0);
    irobot_out0_w(0, 0);
    irobot.cpu_buffer = 0;
}

// The result needs no check: on failure the loader has already failed the start, and irmb_run
// returns at once.
void init_irobot() { irmb_load_microcode(); }

// clang-format off
constexpr MapRow<u8> irobot_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,            HANDLER_RAM},
    {0x0800, 0x0fff, HANDLER_BANK2,          HANDLER_BANK2},
    {0x1000, 0x103f, in_port_0_r,            {}},
    {0x1040, 0x1040, in_port_1_r,            {}},
    {0x1080, 0x1080, irobot_status_r,        {}},
    {0x10c0, 0x10c0, in_port_3_r,            {}},
    {0x1100, 0x1100, {},                     irobot_irq_ack_w},
    {0x1140, 0x1140, {},                     irobot_control_w},
    {0x1180, 0x1180, {},                     irobot_out0_w},
    {0x11c0, 0x11c0, {},                     irobot_rom_banksel_w},
    {0x1200, 0x12ff, HANDLER_RAM,            {irobot_nvram_w, &generic_nvram_base, &generic_nvram_length}},
    {0x1300, 0x13ff, irobot_analog_r,        {}},
    {0x1400, 0x143f, POKEY_quad_r,           POKEY_quad_w},
    {0x1800, 0x18ff, {},                     irobot_paletteram_w},
    {0x1900, 0x19ff, {},                     HANDLER_RAM},
    {0x1a00, 0x1a00, {},                     irobot_firq_ack_w},
    {0x1b00, 0x1bff, {},                     irobot_analog_select_w},
    {0x1c00, 0x1fff, HANDLER_RAM,            {HANDLER_RAM, &irobot_alpha_ram}},
    {0x2000, 0x3fff, irobot_sharedmem_r,     irobot_sharedmem_w},
    {0x4000, 0x5fff, HANDLER_BANK1,          HANDLER_ROM},
    {0x6000, 0xffff, HANDLER_ROM,            HANDLER_ROM},
};
// clang-format on

constexpr GraphicsLayout irobot_char_layout{.width = 8,
                                            .height = 8,
                                            .total = 64,
                                            .planes = 1,
                                            .plane_offset = {0},
                                            .x_offset = {4, 5, 6, 7, 12, 13, 14, 15},
                                            .y_offset = steps(0, 8, 16),
                                            .element_increment = 128};

// Sixteen two-colour sets from entry 64 end at 95, the last of the palette's 96 entries.
constexpr GraphicsDecodeEntry irobot_graphics[] = {
    {REGION_TYPE_GFX1, 0, &irobot_char_layout, 64, 16},
};

constexpr POKEYInterface irobot_pokey{
    .num = 4, .baseclock = 1'250'000, .mixing_level = {25, 25, 25, 25}, .allpot_r = {in_port_4_r}};

void irobot_machine(MachineDescription& md) {
    mdesc_add_cpu(md, "", CPU_M6809, main_clock)->memory(irobot_map);
    md.machine_start_fn = irobot_start;
    md.machine_reset_fn = irobot_machine_reset;
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 231});
    md.gfx_decode_list = irobot_graphics;
    mdesc_set_palette(md, 96, 96, irobot_palette_init);
    mdesc_set_video(md, irobot_video_start, irobot_video_update);
    mdesc_add_sound(md, "", irobot_pokey);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

constexpr const char* coin_units_for_1 = "1 Coin for 1 Coin Unit";

// clang-format off
constexpr auto irobot_ports = join(
    port(active_low(0x0f, IPT_UNKNOWN), service_mode(0x10), active_low(0x20, IPT_COIN3),
         active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(active_low(0x0f, IPT_UNKNOWN), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START2),
         active_low(0x80, IPT_START1)),
    port(active_low(0x1f, IPT_UNKNOWN), active_high(0x60, IPT_UNKNOWN),
         active_high(0x80, IPT_VBLANK)),
    port(dip(0x03, "Coins Per Credit", {{0x00, "1 Coin 1 Credit", is_default},
                                        {0x01, "2 Coins 1 Credit"},
                                        {0x02, "3 Coins 1 Credit"},
                                        {0x03, "4 Coins 1 Credit"}}),
         dip(0x0c, "Right Coin", {{0x00, coin_units_for_1, is_default},
                                  {0x04, "1 Coin for 4 Coin Units"},
                                  {0x08, "1 Coin for 5 Coin Units"},
                                  {0x0c, "1 Coin for 6 Coin Units"}}),
         dip(0x10, "Left Coin", {{0x00, coin_units_for_1, is_default},
                                 {0x10, "1 Coin for 2 Coin Units"}}),
         dip(0xe0, "Bonus Adder", {{0x00, "None", is_default},
                                   {0x20, "1 Credit for 2 Coin Units"},
                                   {0xa0, "1 Credit for 3 Coin Units"},
                                   {0x40, "1 Credit for 4 Coin Units"},
                                   {0x80, "1 Credit for 5 Coin Units"},
                                   {0x60, "2 Credits for 4 Coin Units"},
                                   {0xe0, "Free Play"}})),
    port(dip(0x01, "Language", {{0x01, "English", is_default}, {0x00, "German"}}),
         dip(0x02, "Min Game Time", {{0x00, "90 Sec"}, {0x02, "3 Lives", is_default}}),
         dip(0x0c, "Bonus Life", {{0x08, "None"}, {0x0c, "20000", is_default}, {0x00, "30000"},
                                  {0x04, "50000"}}),
         dip(0x30, "Lives", {{0x20, "2"}, {0x30, "3", is_default}, {0x00, "4"}, {0x10, "5"}}),
         dip(0x40, "Difficulty", {{0x00, "Easy"}, {0x40, "Medium", is_default}}),
         dip(0x80, "Demo Mode", {{0x80, "Off", is_default}, {0x00, "On"}})),
    port(analog(0xff, IPT_AD_STICK_Y | IPF_SELF_CENTER,
                {.rest = 0x80, .min = 0x5f, .max = 0x9f, .sensitivity = 70, .key_delta = 50})),
    port(analog(0xff, IPT_AD_STICK_X | IPF_SELF_CENTER | IPF_REVERSE,
                {.rest = 0x80, .min = 0x5f, .max = 0x9f, .sensitivity = 50, .key_delta = 50})));

// In the first region 0x10000 to 0x1bfff holds the six banks of bank 1, and nothing is loaded from
// 0x1c000 up, which serves as bank 2's writable pages. The PROM region is 0x20 + 13 * 0x400 =
// 0x3420 bytes, and the order of the thirteen matters because irmb_load_microcode picks fields by
// position.
constexpr auto irobot_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_load("136029.208", 0x06000, 0x2000),
    rom_load("136029.209", 0x08000, 0x4000),
    rom_load("136029.210", 0x0c000, 0x4000),
    rom_load("136029.405", 0x10000, 0x4000),
    rom_load("136029.206", 0x14000, 0x4000),
    rom_load("136029.207", 0x18000, 0x4000),
    rom_region(REGION_TYPE_CPU2, 0x10000),
    rom_interleaved(0x0000, 0x2000, {"ir104.bin", "ir103.bin"}),
    rom_interleaved(0x4000, 0x4000, {"ir102.bin", "ir101.bin"}),
    rom_image(REGION_TYPE_GFX1, "136029.124", 0x800, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x3420),
    rom_load("ir125.bin", 0x0000, 0x20),
    rom_series(0x0020, 0x400, {"ir111.bin", "ir112.bin", "ir113.bin", "ir114.bin", "ir115.bin",
                               "ir116.bin", "ir117.bin", "ir118.bin", "ir119.bin", "ir120.bin",
                               "ir121.bin", "ir122.bin", "ir123.bin"}));
// clang-format on

constexpr GameRecord games[] = {
    {"irobot", "", "1983", "I, Robot", "Atari", irobot_machine, irobot_ports, irobot_roms,
     ORIENT_ROT0, init_irobot},
};

}  // namespace

// A message of the board's, with where the 6809 was.
void irobot_log_pc(const char* what) {
    // The previous PC names the instruction that made the access, not the one after it. From the
    // done timer it only tells where the 6809 happened to be.
    error_log_printf("%spc: %4x, scanline: %d\n", what, cpunum_get_reg(0, REG_PREVIOUSPC),
                     cpu_current_scanline());
}

extern const GameTable irobot_games{games};

}  // namespace vesk
