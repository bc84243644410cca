// The Leland boards of 1990-1991, Ataxx to Brute Force: the master/slave pair of the earlier boards
// with a map reorganised round windows (palette, tile RAM and an auxiliary ROM through the master's
// upper memory), an interrupt at a scanline the master chooses, a larger EEPROM with a checksum,
// tiles of six planes, and the 80186 sound board, with a YM2151 on all but Ataxx.
#include "audio/fm/ym2151.h"
#include "cpu/z80/z80.h"
#include "devices/eeprom.h"
#include "drivers/driver.h"
#include "drivers/leland/leland.h"

namespace vesk::leland {
namespace {

// Start of the master's last 2 KB. window_r and window_w get offsets from here and add it back, so
// that they can compare with the real addresses 0xfff8 to 0xffff.
constexpr u32 PALETTE_WINDOW = 0xf800;

// The master bank register: the ROM bank, what bank 2 shows, and which page of tile RAM.
enum Window : u8 { ROM_WINDOW = 0x00, BATTERY_WINDOW = 0x10, TILE_WINDOW = 0x20, PALETTE = 0x30 };

// All of this goes into the saved state in machine_start and is put back to power-on values by
// machine_reset; a new field needs a line in both.
struct {
    // The byte last written to port 0xf4, kept whole: bits 0-3 the ROM bank, bits 4-5 the window,
    // bits 6-7 the tile page.
    u8 master_bank = 0;
    u16 aux_address[2]{};
    // The byte written to port 0xf8 plus one, so 1 to 256; the top value is why this is wider than
    // a byte.
    u16 interrupt_scanline = 8;
    u8 analog_result = 0xff;
    Dial dials[4];
} ataxx;

// Created in machine_start and first armed in machine_reset. It is armed for one scanline at a
// time, so whoever handles it must arm it again.
Timer* master_timer = nullptr;

u32 previous_pc() { return u32(activecpu_get_reg(REG_PREVIOUSPC)); }

// The mask leaves just 0x00, 0x10, 0x20 or 0x30, so the cast gives one of the four enumerators.
Window window_mode() { return Window(ataxx.master_bank & 0x30); }

// Bits 6-7 pick one of four 16 KB pages, the size of the bank 2 area. A bank byte of 0xa0 shows
// tile RAM (0x20) at page 2, which starts at 0x8000.
u8* tile_page() { return tile_ram() + (ataxx.master_bank >> 6) * 0x4000u; }

// --- Banks --------------------------------------------------------------------------------------

void bank_switch() {
    // Entry 0 is the ROM that follows the fixed first 8 KB; entry n from 1 up is 0x10000 + n *
    // 0x8000, so bank 3 starts at 0x28000.
    constexpr u32 offsets[16] = {0x02000, 0x18000, 0x20000, 0x28000, 0x30000, 0x38000,
                                 0x40000, 0x48000, 0x50000, 0x58000, 0x60000, 0x68000,
                                 0x70000, 0x78000, 0x80000, 0x88000};
    u32 bank1 = offsets[ataxx.master_bank & 0x0f];
    // A bank that starts past the end of the ROM falls back to bank 0's place. In a region of
    // 0x30000 bytes, bank 3 still passes and bank 4, at 0x30000, does not.
    if (bank1 >= region_length(REGION_TYPE_CPU1)) {
        error_log_printf("%04X:Master bank %02X out of range!\n", previous_pc(),
                         ataxx.master_bank & 0x0f);
        bank1 = 0x2000;
    }
    bank_select(1, REGION_TYPE_CPU1, bank1);
    // The palette mode takes the default too: it changes only what lies at 0xf800, and bank 2 then
    // shows the same fixed ROM at 0xa000 as in ROM mode.
    switch (window_mode()) {
    case BATTERY_WINDOW: bank_set_base(2, battery_ram().data()); break;
    case TILE_WINDOW: bank_set_base(2, tile_page()); break;
    default: bank_select(2, REGION_TYPE_CPU1, 0xa000); break;
    }
}

// Reads of 0xa000-0xdfff go straight through the bank pointer, but writes come here and look at
// the mode again. The cases must match those of bank_switch, or a write would land in other memory
// than a read shows.
void bank2_w(u32 offset, u8 data) {
    offset &= 0x3fff;
    switch (window_mode()) {
    case BATTERY_WINDOW: wrapped(battery_ram(), offset) = data; break;
    case TILE_WINDOW: tile_page()[offset] = data; break;
    default:
        error_log_printf("%04X:BatteryW@%04X (invalid!)\n", previous_pc(), 0xa000 + offset);
        break;
    }
}

// The low four bits choose a 64 KB block and bit 4 its upper half: 0x13 gives 0x30000 + 0x8000 =
// 0x38000. With the low bits zero, bits 4 and 5 are ignored and the bank is the ROM at 0x2000.
void slave_bank_w(u32, u8 data) {
    u32 offset = 0x2000;
    if (data & 0x0f) {
        offset = u32(data & 0x0f) << 16 | (bit(data, 4) ? 0x8000 : 0);
        // Bit 5 reaches the second megabyte, and is ignored when the ROM has no more than one.
        if (bit(data, 5) && region_length(REGION_TYPE_CPU2) > 0x100000) offset += 0x100000;
    }
    // The whole 32 KB bank must fit, not just its start. With 0x60000 bytes, 0x15 ends exactly at
    // the limit and is taken, while 0x06 starts there and is refused.
    if (offset + 0x8000 > region_length(REGION_TYPE_CPU2)) {
        error_log_printf("%04X:Slave bank %02X out of range!", previous_pc(), data);
        offset = 0x2000;
    }
    bank_select(3, REGION_TYPE_CPU2, offset);
}

// --- The window at 0xF800 -----------------------------------------------------------------------

// The auxiliary ROM that two address registers walk; a board without it reads open bus.
u8 aux_rom_r(int which, u32 odd) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_USER1);
    if (rom.empty()) return 0xff;
    // Each register serves two 64 KB halves, the even address reading the lower and the odd one
    // the upper; the second register's pair lies 128 KB further on. With 0x1234 in register 1, a
    // read of 0xffff fetches 0x10000 + 0x1234 + 0x20000 = 0x31234.
    return wrapped(rom, (odd << 16 | ataxx.aux_address[which]) + (which ? 0x20000 : 0));
}

// Replaces one byte and keeps the other, so the halves may come in either order: 0x34 to 0xfffc
// and 0x12 to 0xfffd leave 0x1234 in register 0.
void aux_address_w(int which, u32 odd, u8 data) {
    u16& address = ataxx.aux_address[which];
    address = odd ? u16((address & 0x00ff) | data << 8) : u16((address & 0xff00) | data);
}

// These 2 KB sit in the battery RAM's buffer, just behind its first BATTERY_SIZE bytes.
u8& extra_ram(u32 offset) { return wrapped(battery_ram(), BATTERY_SIZE + (offset & 0x7ff)); }

u8 window_r(u32 offset) {
    // The palette test comes first because the palette fills all 2 KB: while it is shown, neither
    // the auxiliary ROM nor the extra RAM can be reached here.
    if (window_mode() == PALETTE) return paletteram[offset & 0x7ff];
    const u32 address = PALETTE_WINDOW + offset;
    // 0xfffc and 0xfffd belong to register 0, 0xfffe and 0xffff to register 1; the lowest address
    // bit is the odd flag.
    if (address >= 0xfffc) return aux_rom_r(address >= 0xfffe, address & 1);
    return extra_ram(offset);
}

void window_w(u32 offset, u8 data) {
    if (window_mode() == PALETTE) return paletteram_xxxxRRRRGGGGBBBB_le_w(offset & 0x7ff, data);
    const u32 address = PALETTE_WINDOW + offset;
    // Only writes are caught at these two addresses. They go to the video address and leave the
    // extra RAM below unchanged, while window_r reads that RAM here.
    if (address == 0xfff8 || address == 0xfff9) return video_address_w<MASTER_CPU>(address, data);
    if (address >= 0xfffc) return aux_address_w(address >= 0xfffe, address & 1, data);
    extra_ram(offset) = data;
}

// --- The master's ports -------------------------------------------------------------------------

void slave_control_w(u8 data) {
    // All three lines are active low: a 0 bit asserts its line. 0x15 releases the interrupt, the
    // NMI and the reset together, and 0x00 holds the slave in reset.
    cpu_set_irq_line(SLAVE_CPU, 0, bit(data, 0) ? LINE_CLEAR : LINE_ASSERT);
    cpu_set_irq_line(SLAVE_CPU, NMI_LINE, bit(data, 2) ? LINE_CLEAR : LINE_ASSERT);
    cpu_drive_reset_line(SLAVE_CPU, bit(data, 4) ? LINE_CLEAR : LINE_ASSERT);
}

u8 master_input_r(u32 offset) {
    switch (offset & 0x0f) {
    case 6: return u8(input_port_read(0));
    // Bit 0 of port 1 is an unused active-low input and rests at 1, so the exclusive-or makes it
    // read 1 while the slave runs and 0 once it has halted.
    case 7: return u8(input_port_read(1) ^ (slave_halted() ? 1 : 0));
    default: error_log_printf("Master I/O read offset %02X\n", unsigned(offset)); return 0xff;
    }
}

void master_output_w(u32 offset, u8 data) {
    switch (offset & 0x0f) {
    case 0:
    case 1:
    case 2:
    case 3: scroll_w(offset & 3, data); break;
    case 4:
        // The register is stored first, since bank_switch takes no argument and works from it.
        ataxx.master_bank = data;
        bank_switch();
        break;
    case 5: slave_control_w(data); break;
    case 8:
        ataxx.interrupt_scanline = u16(data + 1);
        timer_arm(master_timer, cpu_time_until_scanline(ataxx.interrupt_scanline),
                  ataxx.interrupt_scanline);
        break;
    default: error_log_printf("Master I/O write offset %02X=%02X\n", unsigned(offset), data); break;
    }
}

// The EEPROM's output replaces bit 0 of the input port; the other seven bits, vblank in bit 1
// among them, pass through.
u8 eeprom_port_r(u32) { return u8((input_port_read(2) & 0xfe) | (eeprom_read_bit() & 1)); }
void eeprom_port_w(u32, u8 data) { eeprom_lines_w(data); }

// The programmed scanline, again each frame.
void master_timer_cb(int scanline) {
    // The argument is the line this timer was armed for; the next one is taken from the register.
    set_interrupt_scanline(scanline);
    cpu_set_irq_line(MASTER_CPU, 0, LINE_HOLD);
    timer_arm(master_timer, cpu_time_until_scanline(ataxx.interrupt_scanline),
              ataxx.interrupt_scanline);
}

// --- Controls -----------------------------------------------------------------------------------

template <int Port>
u8 dial_r(u32) {
    // Input ports 3 to 6 use dials 0 to 3, so Port must stay in that range. The dial keeps its
    // last and state between reads, and both are saved.
    return ataxx.dials[Port - 3].step(u8(input_port_read(Port)));
}

template <int Port>
u8 input_r(u32) {
    return u8(input_port_read(Port));
}

// Covers ports 0x08-0x0b. Port 0x09 returns the value latched by the last write to 0x0b, so
// repeated reads agree even if the pedal moves; the log adds 8 to show the real port number.
u8 indyheat_analog_r(u32 offset) {
    switch (offset & 3) {
    case 1: return ataxx.analog_result;
    case 3:
        error_log_printf("Unexpected analog read(%02X)\n", unsigned(8 + (offset & 3)));
        return 0xff;
    default: return 0;
    }
}

void indyheat_analog_w(u32 offset, u8 data) {
    if ((offset & 3) == 3) {
        // The written number selects a pedal: in indyheat_ports the pedals are input ports 6, 7
        // and 8, so 0, 1 and 2 name them in turn.
        ataxx.analog_result = u8(input_port_read(data + 6));
        return;
    }
    error_log_printf("Unexpected analog write(%02X) = %02X\n", unsigned(8 + (offset & 3)), data);
}

// --- The machine --------------------------------------------------------------------------------

constexpr EepromInterface eeprom_interface{.address_bits = 7,
                                           .data_bits = 16,
                                           .cmd_read = "000001100",
                                           .cmd_write = "000001010",
                                           .cmd_erase = "",
                                           .cmd_lock = "0000010000000000",
                                           .cmd_unlock = "0000010011000000",
                                           .enable_multi_read = true};

void machine_start() {
    board_start();
    // Bank pointers are not among the saved values; master_bank is, and bank_switch rebuilds banks
    // 1 and 2 from it after a load.
    start_state("ataxx", ataxx, ataxx.master_bank, ataxx.aux_address, ataxx.interrupt_scanline,
                ataxx.analog_result, ataxx.dials[0].last, ataxx.dials[0].state, ataxx.dials[1].last,
                ataxx.dials[1].state, ataxx.dials[2].last, ataxx.dials[2].state,
                ataxx.dials[3].last, ataxx.dials[3].state);
    master_timer = board_timer("ataxx", "master", master_timer_cb);
    // Bank 2 may show the tile RAM, which is the video's.
    ss_register_postload_func(bank_switch);
}

void machine_reset() {
    ataxx.aux_address[0] = ataxx.aux_address[1] = 0;
    // Set together with the timer, because the callback arms the next interrupt from this field.
    ataxx.interrupt_scanline = 8;
    timer_arm(master_timer, cpu_time_until_scanline(8), 8);
    ataxx.analog_result = 0xff;
    for (Dial& dial : ataxx.dials) dial = {};
    // Zero gives ROM bank 0 and the ROM window, so the master sees its first 0xe000 bytes of ROM
    // in a straight line; bank_switch must follow for that to take effect.
    ataxx.master_bank = 0;
    bank_switch();
    // The same place that a write of 0x01 to slave_bank_w selects, if the ROM reaches beyond it.
    if (region_length(REGION_TYPE_CPU2) > 0x10000) bank_select(3, REGION_TYPE_CPU2, 0x10000);
    sound_reset();
}

// clang-format off
constexpr MapRow<u8> master_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,   HANDLER_ROM},
    {0x2000, 0x9fff, HANDLER_BANK1, HANDLER_ROM},
    {0xa000, 0xdfff, HANDLER_BANK2, bank2_w},
    {0xe000, 0xf7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xf800, 0xffff, window_r,      window_w},
};

// Ports 0x00-0x03, 0x08-0x0b and 0x0d-0x0f are left free here; the init functions install each
// game's controls there.
constexpr MapRow<u8> master_ports[] = {
    {0x04, 0x04, sound_response_r, {}},
    {0x05, 0x05, {},               sound_command_high_w},
    {0x06, 0x06, {},               sound_command_low_w},
    {0x0c, 0x0c, {},               ataxx_sound_control_w},
    {0x20, 0x20, eeprom_port_r,    eeprom_port_w},
    {0xd0, 0xef, video_port_r<MASTER_CPU, PortOrder::ataxx>, video_port_w<MASTER_CPU, PortOrder::ataxx>},
    {0xf0, 0xff, master_input_r,   master_output_w},
};

// At the top, 0xfffe can only be read and 0xffff only written: one gives the scanline, the other
// sets bank 3.
constexpr MapRow<u8> slave_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x2000, 0x9fff, HANDLER_BANK3,      HANDLER_ROM},
    {0xa000, 0xdfff, HANDLER_ROM,        HANDLER_ROM},
    {0xe000, 0xefff, HANDLER_RAM,        HANDLER_RAM},
    {0xfffc, 0xfffd, {},                 video_address_w<SLAVE_CPU>},
    {0xfffe, 0xfffe, current_scanline_r, {}},
    {0xffff, 0xffff, {},                 slave_bank_w},
};

constexpr MapRow<u8> slave_ports[] = {
    {0x60, 0x7f, video_port_r<SLAVE_CPU, PortOrder::ataxx>, video_port_w<SLAVE_CPU, PortOrder::ataxx>},
};
// clang-format on

constexpr GraphicsLayout tile_layout = planar_layout(8, 6);

// Six planes make 64 colours a pixel, in a single set from entry 0.
constexpr GraphicsDecodeEntry gfx_decode[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 1},
};

constexpr YM2151Interface ym2151_interface{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {stereo_levels(40, 40)}};

void construct_ataxx(MachineDescription& md) {
    // Neither Z80 is given a vblank interrupt: the master's comes from master_timer, and the
    // slave's lines are driven by the master through slave_control_w.
    mdesc_add_cpu(md, "master", CPU_Z80, 6'000'000)->memory(master_map).ports(master_ports);
    mdesc_add_cpu(md, "slave", CPU_Z80, 6'000'000)->memory(slave_map).ports(slave_ports);
    add_ataxx_i186_cpu(md);
    mdesc_set_timing(md, 60, 1041);
    mdesc_set_screen(md, 320, 240, {0, 319, 0, 239});
    md.gfx_decode_list = gfx_decode;
    // At two bytes an entry, 1024 colours fill the 2 KB palette window exactly.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, ataxx_video_start, ataxx_video_update);
    md.video_eof_fn = video_eof;
    md.machine_start_fn = machine_start;
    md.machine_reset_fn = machine_reset;
    md.nvram_fn = nvram_handler;
}

// construct_ataxx leaves the sound out, so that this function and construct_wsf can each add their
// own board to the same machine.
void construct_ataxx_board(MachineDescription& md) {
    construct_ataxx(md);
    add_sound(md, SoundBoard::i186);
}

void construct_wsf(MachineDescription& md) {
    construct_ataxx(md);
    add_sound(md, SoundBoard::i186_ym2151);
    mdesc_add_sound(md, "ym", ym2151_interface);
}

// --- Per-game set-up ----------------------------------------------------------------------------

template <u32 Speedup>
void init_board() {
    // Shared by the init functions of all the games, which differ here only in Speedup: 0x612 for
    // Ataxx and World Soccer Finals, 0x613 for the other two.
    set_eeprom_default(eeprom_interface, 0x00, {}, true);
    rotate_rom_blocks(REGION_TYPE_CPU1);
    rotate_rom_blocks(REGION_TYPE_CPU2);
    set_sound_speedup(Speedup);
}

void init_ataxx() {
    init_board<0x612>();
    // Input ports 3 to 6 are X and Y of player 1, then X and Y of player 2, in the order of
    // ataxx_ports.
    install_port_read_handler(MASTER_CPU, 0x00, 0x00, dial_r<3>);
    install_port_read_handler(MASTER_CPU, 0x01, 0x01, dial_r<4>);
    install_port_read_handler(MASTER_CPU, 0x02, 0x02, dial_r<5>);
    install_port_read_handler(MASTER_CPU, 0x03, 0x03, dial_r<6>);
}

// First is the input port of player 1; the next two players must follow it directly in the game's
// port list.
template <int First>
void three_ports_at_0d() {
    install_port_read_handler(MASTER_CPU, 0x0d, 0x0d, input_r<First>);
    install_port_read_handler(MASTER_CPU, 0x0e, 0x0e, input_r<First + 1>);
    install_port_read_handler(MASTER_CPU, 0x0f, 0x0f, input_r<First + 2>);
}

void init_wsf() {
    init_board<0x612>();
    three_ports_at_0d<3>();
}

void init_indyheat() {
    init_board<0x613>();
    install_port_read_handler(MASTER_CPU, 0x00, 0x00, dial_r<3>);
    install_port_read_handler(MASTER_CPU, 0x01, 0x01, dial_r<4>);
    install_port_read_handler(MASTER_CPU, 0x02, 0x02, dial_r<5>);
    install_port_read_handler(MASTER_CPU, 0x08, 0x0b, indyheat_analog_r);
    install_port_write_handler(MASTER_CPU, 0x08, 0x0b, indyheat_analog_w);
    // The wheels take input ports 3-5 and the pedals 6-8, so the players' buttons start at 9 here,
    // not at 3 as in the other two games.
    three_ports_at_0d<9>();
}

void init_brutforc() {
    init_board<0x613>();
    three_ports_at_0d<3>();
}

// --- The controls -------------------------------------------------------------------------------

constexpr auto buttons_port =
    port(buttons(1, {0x01, 0x02, 0x04, 0x08}), buttons(2, {0x10, 0x20, 0x40, 0x80}));

// Port 1: bit 0 reads back the slave's HALT.
constexpr auto coin_port =
    port(active_low(0x01, IPT_UNUSED), service_switch(0x02), active_low(0x04, IPT_COIN1),
         active_low(0x08, IPT_COIN2), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2),
         active_low(0xc0, IPT_UNUSED));

// Port 2: bit 0 is the EEPROM's data.
constexpr auto eeprom_port =
    port(active_low(0x01, IPT_UNUSED), active_high(0x02, IPT_VBLANK), active_low(0xfc, IPT_UNUSED));

// The order is a contract, as the handlers read ports by number: 0 and 1 in master_input_r, 2 in
// eeprom_port_r, and from 3 on whatever the init function installs.
constexpr auto ataxx_ports =
    join(buttons_port, coin_port, eeprom_port, track(IPT_TRACK_X, 1), track(IPT_TRACK_Y, 1),
         track(IPT_TRACK_X, 2), track(IPT_TRACK_Y, 2));

constexpr auto player_port(int player) {
    return port(joystick_8way(player, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(player, {0x10, 0x20, 0x40, 0x80}));
}

constexpr auto wsf_ports =
    join(buttons_port, coin_port, eeprom_port, player_port(1), player_port(2), player_port(3));

// Three wheels, three pedals through the analog select, and three players' buttons.
constexpr auto indyheat_ports = join(buttons_port, coin_port, eeprom_port, track(IPT_DIAL, 1),
                                     track(IPT_DIAL, 2), track(IPT_DIAL, 3), pedal(1), pedal(2),
                                     pedal(3), player_port(1), player_port(2), player_port(3));

// --- The ROMs -----------------------------------------------------------------------------------

// Ataxx has no auxiliary ROM.
constexpr auto ataxx_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x30000), unnamed_image(REGION_TYPE_CPU2, 0x60000),
         rom_region(REGION_TYPE_CPU3, 0x100000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3), 0x20000, 0xe0000),
         unnamed_image(REGION_TYPE_GFX1, 0x60000),
         rom_region(REGION_TYPE_USER2, BATTERY_SIZE + EXTRA_RAM_SIZE));

// The YM2151 boards' DAC that plays by itself reads its own sample ROM.
constexpr auto wsf_roms = join(ataxx_roms, unnamed_image(REGION_TYPE_USER1, 0x40000),
                               unnamed_image(REGION_TYPE_SOUND1, 0x100000, REGIONFLAG_SOUND_ONLY));

// --- The games ----------------------------------------------------------------------------------

constexpr const char* leland_corp = "Leland Corporation";

// clang-format off
constexpr GameRecord ataxx_set1{"ataxx", "", "????", "Ataxx (set 1)", leland_corp, construct_ataxx_board, ataxx_ports, ataxx_roms, ORIENT_ROT0, init_ataxx};

// The last three games share one machine and one ROM layout; their input lists and init functions
// tell them apart.
constexpr GameRecord games[] = {
    ataxx_set1,
    clone_of(ataxx_set1, "ataxxa", "Ataxx (set 2)"),
    clone_of(ataxx_set1, "ataxxj", "Ataxx (Japan)"),
    {"wsf", "", "????", "World Soccer Finals", leland_corp, construct_wsf, wsf_ports, wsf_roms, ORIENT_ROT0, init_wsf},
    {"indyheat", "", "????", "Danny Sullivan's Indy Heat", leland_corp, construct_wsf, indyheat_ports, wsf_roms, ORIENT_ROT0, init_indyheat},
    {"brutforc", "", "????", "Brute Force", leland_corp, construct_wsf, wsf_ports, wsf_roms, ORIENT_ROT0, init_brutforc},
};
// clang-format on

}  // namespace
}  // namespace vesk::leland

namespace vesk {
// A const object at namespace scope is private to its source file unless declared extern, so the
// word is needed for other files to link to the table.
extern const GameTable ataxx_games{leland::games};
}  // namespace vesk
