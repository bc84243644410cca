// Video System's versus mahjong boards, Final Romance 2, R and 4: a 68000 plays for both players,
// reading both key matrices through one select register and keeping its settings in a serial
// EEPROM; a Z80 plays a YM2610 whose left output is player 1's and right output player 2's; on
// Final Romance 2 and R a second Z80 with banked RAM trades words with the 68000. The cabinet has
// a monitor for each player; the screen shows one player's side at a time, and F1 hands the
// picture, the keys and the sound to the other player.
#include "audio/fm/ym2610.h"
#include "audio/mixer.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "devices/eeprom.h"
#include "drivers/driver.h"
#include "drivers/vsystem/fromanc2_video.h"
#include "drivers/vsystem/vsystem_mahjong.h"

namespace vesk {
namespace {

// Builds the three boards from shared parts and carries the words that pass between their CPUs.
// Each row of the games table names a machine function, which describes CPUs, maps, graphics and
// sound, and an init function that sets the handshake flags. In play the main CPU sends a command
// through a handler that latches it, interrupts the receiver and clears a flag; the receiver sets
// the flag again, and the main CPU sees it in the status word. Once a frame, fromanc2_vblank_irq
// settles the presented side before it interrupts the main CPU.
constexpr int sound_cpu = 1;
// CPU numbers follow the order in which the CPUs are added: construct_board adds main (0) and
// sound (1), then add_sub_cpu adds this one.
constexpr int sub_cpu = 2;
constexpr u32 sub_ram = 0x10000;  // the upper half of the sub CPU's region: its banked RAM

// Shared by the handlers of all the CPUs. The three flags are 1 when the other CPU has done its
// part and 0 while the main CPU must wait; they are shifted straight into the status word, so they
// must stay 0 or 1.
struct {
    u8 player_side = 0;
    // One bit for each key row: 1, 2, 4 or 8.
    u16 key_select = 0;
    u16 sub_cmd = 0;
    u8 sub_reply_hi = 0;
    u8 sub_reply_lo = 0;
    u8 sub_int_flag = 0;  // the sub CPU has read the command's high byte
    u8 sub_nmi_flag = 0;  // the sub CPU has a reply
    u8 snd_nmi_flag = 0;  // the sound CPU has taken the command
    // F1 as the previous frame saw it, so that holding the key switches sides once.
    u8 f1_held = 0;
    int popup_side = -1;  // the side last announced
} board;

// Hands over each field of board by name; a new field has to be added to this list to be part of
// the saved state.
void fromanc2_machine_start() {
    start_state("fromanc2", board, board.player_side, board.key_select, board.sub_cmd,
                board.sub_reply_hi, board.sub_reply_lo, board.sub_int_flag, board.sub_nmi_flag,
                board.snd_nmi_flag, board.f1_held, board.popup_side);
}

// The banked RAM lies inside the sub CPU's ROM region, so it is registered by hand: from sub_ram
// to the region's end, 0x20000 - 0x10000 = 64 KB.
void fromanc2_sub_machine_start() {
    fromanc2_machine_start();
    const std::span<u8> ram = region_bytes(REGION_TYPE_CPU3).subspan(sub_ram);
    state_save_add_u8("fromanc2", 0, "sub_ram", ram.data(), ram.size());
}

// The flags start at 1, as if every earlier command had been answered; at 0 the status word would
// show work pending that nobody had been sent.
void fromanc2_init() {
    board.sub_nmi_flag = board.sub_int_flag = board.snd_nmi_flag = 1;
    board.player_side = 0;
}

// Final Romance 4 has no sub CPU and its status word leaves out the two sub flags, so only the
// sound flag needs a start value.
void fromanc4_init() {
    board.snd_nmi_flag = 1;
    board.player_side = 0;
}

// --- The frame: which player the keys and the sound follow --------------------------------------

void present_side(int side) {
    // Recording the side stops fromanc2_vblank_irq from calling this again on the next frame.
    board.popup_side = side;
    ui_popup_message("PLAYER-%01X SIDE", side + 1);
    // The YM2610's FM outputs, left then right.
    mixer_set_left_right_volume(3, side ? 0 : 75, side ? 0 : 75);
    // The presented player's output goes to both speakers and the other's to neither: side 0 sets
    // channel 3 to 75/75 and channel 4 to 0/0.
    mixer_set_left_right_volume(4, side ? 75 : 0, side ? 75 : 0);
    fromanc2_show_side(side);
}

// Runs once a frame. The side changes only here, so the keys, picture and sound switch together
// between frames.
void fromanc2_vblank_irq() {
    const bool f1 = input_code_pressed(KEY_F1);
    // Compares with the last frame's key before f1_held is updated below; the other way round, a
    // press would never be seen as new.
    if (f1 && !board.f1_held) board.player_side ^= 1;
    board.f1_held = f1;
    board.player_side &= 1;
    // Also true on the first frame, since popup_side starts at -1 and matches neither side; that
    // sets the volumes and the picture without a key press.
    if (board.player_side != board.popup_side) present_side(board.player_side);
    // Raised last, so that the main CPU's interrupt code already reads the keys of the new side.
    cpu_set_irq_line(0, 1, LINE_HOLD);
}

// --- The sound CPU ------------------------------------------------------------------------------

void fromanc2_soundcmd_w(u32, u16 data, u16) {
    // One word carries two command bytes: 0x1234 puts 0x12 in latch 1 and 0x34 in latch 2. Both
    // are stored before the NMI, whose handler may read them at once.
    sound_latch_write(1, high_byte(data));
    sound_latch_write(2, low_byte(data));
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
    // Status bit 5 now reads 0 until the sound CPU reads port 0x0c.
    board.snd_nmi_flag = 0;
}

// The read itself is the acknowledgement; the value returned is constant and carries nothing.
u8 fromanc2_snd_ack_r(u32) {
    board.snd_nmi_flag = 1;
    return 0xff;
}

// The line follows the chip's interrupt output both ways, so it is released only when the chip
// reports state 0.
void fromanc2_ym_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

// --- The sub CPU --------------------------------------------------------------------------------

void fromanc2_subcmd_w(u32, u16 data, u16) {
    // Stored before the interrupt, so that the sub CPU finds the new word when it responds.
    board.sub_cmd = data;
    cpu_set_irq_line(sub_cpu, 0, LINE_HOLD);
    board.sub_int_flag = 0;
}

// Reading the low byte leaves the flag alone. The sub CPU should take this byte first, because
// reading the high byte tells the main CPU that the word has been used and may be replaced.
u8 fromanc2_sub_cmd_lo_r(u32) { return low_byte(board.sub_cmd); }

// Has a side effect: status bit 4 goes back to 1.
u8 fromanc2_sub_cmd_hi_r(u32) {
    board.sub_int_flag = 1;
    return high_byte(board.sub_cmd);
}

// The two reply bytes arrive separately, and neither write raises the flag; the main CPU is told
// only by fromanc2_sub_done_w, so that it doesn't pick up half a reply.
void fromanc2_sub_reply_lo_w(u32, u8 data) { board.sub_reply_lo = data; }
void fromanc2_sub_reply_hi_w(u32, u8 data) { board.sub_reply_hi = data; }
// Any value written counts; the write alone marks the reply as complete.
void fromanc2_sub_done_w(u32, u8) { board.sub_nmi_flag = 1; }

// Reading the reply also tells the sub CPU, by NMI, that it was taken, and clears status bit 6
// until the next write to port 0x06. A read made for any other purpose would upset the exchange.
u16 fromanc2_subreply_r(u32, u16) {
    cpu_set_irq_line(sub_cpu, NMI_LINE, LINE_PULSE);
    board.sub_nmi_flag = 0;
    return make_word(board.sub_reply_hi, board.sub_reply_lo);
}

// Bank 1 is a 16 KB page of the ROM, which writes leave as it is; bank 2 one of the RAM, or with
// bits 2-3 clear, the page the fixed RAM window shows.
void fromanc2_sub_bank_w(u32, u8 data) {
    // Data 0x0d, for example, has 1 in bits 0-1 and 3 in bits 2-3: bank 1 shows offset 0x4000, and
    // bank 2 shows 0x10000 + 3 * 0x4000 = 0x1c000, the last page of the region.
    bank_select(1, REGION_TYPE_CPU3, (data & 3u) * 0x4000);
    const u32 page = bits(data, 2, 2);
    // The first RAM page, at sub_ram itself, can't be reached this way, since page 0 stands for
    // the fixed window at 0x8000.
    bank_select(2, REGION_TYPE_CPU3, page ? sub_ram + page * 0x4000 : 0x8000);
}

// --- Keys, status and EEPROM --------------------------------------------------------------------

void fromanc2_keyselect_w(u32, u16 data, u16) { board.key_select = data; }

// Player 1's keys are in the low byte: with player 2's side presented, the bytes change places.
u16 fromanc2_keys_r(u32, u16) {
    // Keys are active low, so a select value with no row reads as no key pressed.
    u16 keys = 0xffff;
    // The value must match exactly: 3 does not merge rows 1 and 2 but goes to the default. Port 0
    // holds the coins, so the rows are ports 1 to 4.
    switch (board.key_select) {
    case 1: keys = input_port_read(1); break;
    case 2: keys = input_port_read(2); break;
    case 4: keys = input_port_read(3); break;
    case 8: keys = input_port_read(4); break;
    default:
        error_log_printf("PC:%08X unknown %02X\n", activecpu_get_pc_byte(), board.key_select);
        break;
    }
    // With side 1, a key in bit 0 gives 0xfffe and returns 0xfeff: the first player's controls now
    // act as player 2's. The cast drops the bits shifted above 16.
    return board.player_side & 1 ? u16(keys << 8 | keys >> 8) : keys;
}

u16 fromanc2_status_r(u32, u16) {
    // The mask keeps the coins (bits 0-3) and the service switches (bits 8-9) and empties bits 4-7
    // for the flags and the EEPROM's output. With nothing pressed, all flags set and the EEPROM
    // giving 1, the result is 0x03ff.
    return u16((input_port_read(0) & 0x030f) | board.sub_int_flag << 4 | board.snd_nmi_flag << 5 |
               board.sub_nmi_flag << 6 | eeprom_read_bit() << 7);
}

// The service switch and four coins fill bits 0-4, so the mask is 0x1f. Bit 6 stays 0, there being
// no sub CPU; an idle board whose EEPROM gives 1 reads 0xbf.
u16 fromanc4_status_r(u32, u16) {
    return u16((input_port_read(0) & 0x1f) | board.snd_nmi_flag << 5 | eeprom_read_bit() << 7);
}

// The clock is set last because a serial EEPROM samples its data line on the clock's rising edge:
// data and select must already hold their new values. The reset line is the inverse of select.
void eeprom_lines(bool data, bool clock, bool selected) {
    eeprom_write_bit(data);
    eeprom_set_reset_line(!selected);
    eeprom_set_clock_line(clock ? LINE_ASSERT : LINE_CLEAR);
}

void fromanc2_eeprom_w(u32, u16 data, u16 mem_mask) {
    // All three lines are in the high byte, so a write to the low byte alone must not move them.
    if (accessing_high_byte(mem_mask)) eeprom_lines(bit(data, 8), bit(data, 9), bit(data, 10));
}

void fromancr_eeprom_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // One word holds both the EEPROM lines, in bits 0-2, and the tile banks above them. The mask
    // strips the lines. Each clock step sent to the EEPROM therefore sets the banks again too.
    fromancr_bank_w(data & 0xfff8);
    eeprom_lines(bit(data, 0), bit(data, 1), bit(data, 2));
}

void fromanc4_eeprom_w(u32, u16 data, u16 mem_mask) {
    // The reverse of R's order: bit 2 is data, bit 1 clock and bit 0 select.
    if (accessing_low_byte(mem_mask)) eeprom_lines(bit(data, 2), bit(data, 1), bit(data, 0));
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> fromanc2_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x802000, 0x802fff, HANDLER_NOP,          {}},
    {0x800000, 0x803fff, {},                   fromanc2_tiles_0_w},
    {0x880000, 0x883fff, {},                   fromanc2_tiles_1_w},
    {0x900000, 0x903fff, {},                   fromanc2_tiles_2_w},
    {0x980000, 0x983fff, {},                   fromanc2_tiles_3_w},
    {0xa00000, 0xa00fff, fromanc2_palette_0_r, fromanc2_palette_0_w},
    {0xa80000, 0xa80fff, fromanc2_palette_1_r, fromanc2_palette_1_w},
    {0xd00000, 0xd00023, {},                   fromanc2_scroll_0_w},
    {0xd00100, 0xd00123, {},                   fromanc2_scroll_1_w},
    {0xd00200, 0xd00223, {},                   fromanc2_scroll_2_w},
    {0xd00300, 0xd00323, {},                   fromanc2_scroll_3_w},
    {0xd00400, 0xd00413, {},                   HANDLER_NOP},
    {0xd00500, 0xd00513, {},                   HANDLER_NOP},
    {0xd01000, 0xd01001, {},                   fromanc2_soundcmd_w},
    {0xd01100, 0xd01101, fromanc2_status_r,    {}},
    {0xd01200, 0xd01201, {},                   fromanc2_subcmd_w},
    {0xd01300, 0xd01301, fromanc2_subreply_r,  {}},
    {0xd01400, 0xd01401, {},                   fromanc2_bank_0_w},
    {0xd01500, 0xd01501, {},                   fromanc2_bank_1_w},
    {0xd01600, 0xd01601, {},                   fromanc2_eeprom_w},
    {0xd01800, 0xd01801, fromanc2_keys_r,      {}},
    {0xd01a00, 0xd01a01, {},                   fromanc2_keyselect_w},
    {0xd80000, 0xd8ffff, HANDLER_RAM,          HANDLER_RAM},
};

// Keeps Final Romance 2's addresses for the CPU exchanges, but the fourth tile window, the later
// scroll registers and the bank register at 0xd01400 are ignored: R's banks come in the EEPROM
// word at 0xd01600.
constexpr MapRow<u16> fromancr_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x800000, 0x803fff, {},                   fromancr_tiles_0_w},
    {0x880000, 0x883fff, {},                   fromancr_tiles_1_w},
    {0x900000, 0x903fff, {},                   fromancr_tiles_2_w},
    {0x980000, 0x983fff, {},                   HANDLER_NOP},
    {0xa00000, 0xa00fff, fromanc2_palette_0_r, fromancr_palette_0_w},
    {0xa80000, 0xa80fff, fromanc2_palette_1_r, fromancr_palette_1_w},
    {0xd00000, 0xd00023, {},                   fromancr_scroll_0_w},
    {0xd00100, 0xd00123, {},                   fromancr_scroll_1_w},
    {0xd00200, 0xd002ff, {},                   HANDLER_NOP},
    {0xd00400, 0xd00413, {},                   HANDLER_NOP},
    {0xd00500, 0xd00513, {},                   HANDLER_NOP},
    {0xd01000, 0xd01001, {},                   fromanc2_soundcmd_w},
    {0xd01100, 0xd01101, fromanc2_status_r,    {}},
    {0xd01200, 0xd01201, {},                   fromanc2_subcmd_w},
    {0xd01300, 0xd01301, fromanc2_subreply_r,  {}},
    {0xd01400, 0xd01401, {},                   HANDLER_NOP},
    {0xd01600, 0xd01601, {},                   fromancr_eeprom_w},
    {0xd01800, 0xd01801, fromanc2_keys_r,      {}},
    {0xd01a00, 0xd01a01, {},                   fromanc2_keyselect_w},
    {0xd80000, 0xd8ffff, HANDLER_RAM,          HANDLER_RAM},
};

// The layer windows run backwards, layer 2 at 0xd80000 down to layer 0 at 0xda0000, and so do the
// control registers. The ROM at 0x400000 is the second file of fromanc4_roms, loaded at that same
// offset.
constexpr MapRow<u16> fromanc4_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x400000, 0x7fffff, HANDLER_ROM,          HANDLER_ROM},
    {0x800000, 0x81ffff, HANDLER_RAM,          HANDLER_RAM},
    {0xd00000, 0xd00001, {},                   fromanc2_keyselect_w},
    {0xd10000, 0xd10001, fromanc2_keys_r,      HANDLER_NOP},
    {0xd20000, 0xd20001, fromanc4_status_r,    {}},
    {0xd30000, 0xd30001, {},                   HANDLER_NOP},
    {0xd50000, 0xd50001, {},                   fromanc4_eeprom_w},
    {0xd70000, 0xd70001, {},                   fromanc2_soundcmd_w},
    {0xd80000, 0xd8ffff, {},                   fromanc4_layer2_ram_w},
    {0xd90000, 0xd9ffff, {},                   fromanc4_layer1_ram_w},
    {0xda0000, 0xdaffff, {},                   fromanc4_layer0_ram_w},
    {0xdb0000, 0xdb0fff, fromanc2_palette_0_r, fromanc4_palette_0_w},
    {0xdc0000, 0xdc0fff, fromanc2_palette_1_r, fromanc4_palette_1_w},
    {0xe00000, 0xe0001d, {},                   fromanc4_layer2_ctrl_w},
    {0xe10000, 0xe1001d, {},                   fromanc4_layer1_ctrl_w},
    {0xe20000, 0xe2001d, {},                   fromanc4_layer0_ctrl_w},
    {0xe30000, 0xe30013, {},                   HANDLER_NOP},
    {0xe40000, 0xe40013, {},                   HANDLER_NOP},
    {0xe5000c, 0xe5000d, HANDLER_NOP,          {}},
    {0xe50000, 0xe50009, {},                   HANDLER_NOP},
};

// The two banked windows are set by fromanc2_sub_bank_w through port 0x00.
constexpr MapRow<u8> sub_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_BANK1, HANDLER_NOP},  // a page of the ROM
    {0x8000, 0xbfff, HANDLER_RAM,   HANDLER_RAM},
    {0xc000, 0xffff, HANDLER_BANK2, HANDLER_BANK2},
};

// Ports 0x02 and 0x04 work in both directions: reads take the command and writes leave the reply,
// with the low byte at 0x02 and the high byte at 0x04.
constexpr MapRow<u8> sub_io[] = {
    {0x00, 0x00, {},                    fromanc2_sub_bank_w},
    {0x02, 0x02, fromanc2_sub_cmd_lo_r, fromanc2_sub_reply_lo_w},
    {0x04, 0x04, fromanc2_sub_cmd_hi_r, fromanc2_sub_reply_hi_w},
    {0x06, 0x06, {},                    fromanc2_sub_done_w},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0xdfff, HANDLER_ROM, HANDLER_ROM},
    {0xe000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

// Ports 0x00 and 0x04 give the two command bytes. Reading them does not acknowledge the command;
// that takes a separate read of 0x0c.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, sound_latch_r,       HANDLER_NOP},
    {0x04, 0x04, sound_latch2_r,      {}},
    {0x08, 0x08, YM2610_status_a_0_r, YM2610_select_a_0_w},
    {0x09, 0x09, HANDLER_NOP,         YM2610_data_a_0_w},
    {0x0a, 0x0a, YM2610_status_b_0_r, YM2610_select_b_0_w},
    {0x0b, 0x0b, {},                  YM2610_data_b_0_w},
    {0x0c, 0x0c, fromanc2_snd_ack_r,  {}},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsLayout fromanc2_tile_layout = nibble_layout(8, 8, LeftNibble::low);

// A pixel is one byte, and the bytes of each 16-bit word are swapped: the pixels of a row start at
// bits 8, 0, 24, 16, 40, 32, 56, 48. A row takes 64 bits, a tile 512.
constexpr GraphicsLayout fromancr_tile_layout{.width = 8,
                                              .height = 8,
                                              .total = WHOLE_REGION,
                                              .planes = 8,
                                              .plane_offset = {0, 1, 2, 3, 4, 5, 6, 7},
                                              .x_offset = BitOffsets{8, 0}.repeated(4, 16),
                                              .y_offset = steps(0, 8, 64),
                                              .element_increment = 512};

// Entry n serves layer n, as the tile callbacks use the layer number as the graphics set. Its
// colours start at 512 x n, where palette_w puts that layer's words.
constexpr GraphicsDecodeEntry fromanc2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromanc2_tile_layout, 0, 512},
    {REGION_TYPE_GFX2, 0, &fromanc2_tile_layout, 512, 512},
    {REGION_TYPE_GFX3, 0, &fromanc2_tile_layout, 1024, 512},
    {REGION_TYPE_GFX4, 0, &fromanc2_tile_layout, 1536, 512},
};

// The colour bases run backwards: layer 0 uses 1024, layer 1 uses 512 and layer 2 uses 0. Each has
// two sets of 256 colours, one for each side.
constexpr GraphicsDecodeEntry fromancr_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromancr_tile_layout, 1024, 2},
    {REGION_TYPE_GFX2, 0, &fromancr_tile_layout, 512, 2},
    {REGION_TYPE_GFX3, 0, &fromancr_tile_layout, 0, 2},
};

// Both FM outputs start at 75; present_side silences one of them on the first frame.
constexpr YM2610Interface fromanc2_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {50},
    .irq_handler = {fromanc2_ym_irq},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(75, 75)},
};

// The part common to the three machines. It must run before add_sub_cpu, both for the CPU numbers
// and because that function replaces machine_start_fn.
void construct_board(MachineDescription& md, const AddressMap& map, int screen_width,
                     int screen_height) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(map).vblank_irq(fromanc2_vblank_irq);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 8'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = fromanc2_machine_start;
    md.nvram_fn = eeprom_standard_nvram_handler;
    mdesc_set_timing(md, 60, 0);
    // One player's monitor at a time.
    mdesc_set_screen(md, screen_width, screen_height, {0, 351, 0, 239});
    // palette_w's highest colour is 255 + 256 + 512 * 7 = 4095, so the palette is exactly filled.
    mdesc_set_palette(md, 4096);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", fromanc2_ym2610);
}

void add_sub_cpu(MachineDescription& md) {
    mdesc_add_cpu(md, "sub", CPU_Z80, 8'000'000)->memory(sub_map).ports(sub_io);
    // Replaces the start function set by construct_board; the new one calls the old and adds the
    // banked RAM.
    md.machine_start_fn = fromanc2_sub_machine_start;
}

void fromanc2_machine(MachineDescription& md) {
    construct_board(md, fromanc2_map, 512, 512);
    add_sub_cpu(md);
    md.gfx_decode_list = fromanc2_graphics;
    mdesc_set_video(md, fromanc2_vstart, fromanc2_vupdate);
}

void fromancr_machine(MachineDescription& md) {
    construct_board(md, fromancr_map, 512, 512);
    add_sub_cpu(md);
    md.gfx_decode_list = fromancr_graphics;
    // Shares Final Romance 2's update function, which skips the layer that R does not have.
    mdesc_set_video(md, fromancr_vstart, fromanc2_vupdate);
}

// No add_sub_cpu here, so the plain machine start stays in place and nothing looks for a sub CPU
// region.
void fromanc4_machine(MachineDescription& md) {
    construct_board(md, fromanc4_map, 2048, 256);
    md.gfx_decode_list = fromancr_graphics;
    mdesc_set_video(md, fromanc4_vstart, fromanc2_vupdate);
}

// --- Inputs: active low -------------------------------------------------------------------------

// Player 1's keys in the low byte, player 2's in the high.
// clang-format off
constexpr auto key_rows = join(
    port(panel_row(0x0001, p1_row_a), active_low(0x0020, IPT_START1), active_low(0x00c0, IPT_UNUSED),
         panel_row(0x0100, p2_row_a), active_low(0x2000, IPT_START2), active_low(0xc000, IPT_UNUSED)),
    port(panel_row(0x0001, p1_row_b), active_low(0x00e0, IPT_UNUSED),
         panel_row(0x0100, p2_row_b), active_low(0xe000, IPT_UNUSED)),
    port(panel_row(0x0001, p1_row_c), active_low(0x00e0, IPT_UNUSED),
         panel_row(0x0100, p2_row_c), active_low(0xe000, IPT_UNUSED)),
    port(panel_row(0x0001, p1_row_d), active_low(0x00f0, IPT_UNUSED),
         panel_row(0x0100, p2_row_d), active_low(0xf000, IPT_UNUSED)));

// The bit positions match the 0x030f mask of fromanc2_status_r. The coin port must come first,
// since fromanc2_keys_r expects the key rows at ports 1 to 4.
constexpr auto fromanc2_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_COIN4), active_low(0xf0, IPT_UNUSED), service_switch(0x0100),
         with_key(active_low(0x0200, IPT_SERVICE_SWITCH, "Service Mode"), KEY_F3),
         active_low(0xfc00, IPT_UNUSED)),
    key_rows);

// The service switch takes bit 0, which moves each coin up one bit from its place in
// fromanc2_ports.
constexpr auto fromanc4_ports = join(
    port(service_switch(0x01), active_low(0x02, IPT_COIN1), active_low(0x04, IPT_COIN2),
         active_low(0x08, IPT_COIN3), active_low(0x10, IPT_COIN4), active_low(0xffe0, IPT_UNUSED)),
    key_rows);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

template <u32 Tiles, int Sets>
constexpr auto tile_regions() {
    // Room for two rows from each rom_image.
    RomRows<2 * Sets> rows;
    for (int set = 0; set < Sets; ++set) {
        // Adding set to REGION_TYPE_GFX1 relies on the graphics regions being numbered in
        // sequence, so 3 sets fill GFX1 to GFX3.
        rows.append(rom_image(REGION_TYPE_GFX1 + set, "", Tiles, REGIONFLAG_DISPOSE));
    }
    return rows;
}

constexpr auto program =
    join(rom_region(REGION_TYPE_CPU1, 0x80000), rom_load("", 0, 0x80000, swapped_bytes));

// The sub CPU's 64 KB of ROM, and its banked RAM above.
constexpr auto sub_program = join(rom_region(REGION_TYPE_CPU3, 0x20000), rom_load("", 0, 0x10000));

constexpr auto fromanc2_roms =
    unnamed(join(program, rom_image(REGION_TYPE_CPU2, "", 0x10000), sub_program,
                 tile_regions<0x100000, 4>(), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

constexpr auto fromancr_roms =
    unnamed(join(program, rom_image(REGION_TYPE_CPU2, "", 0x10000), sub_program,
                 tile_regions<0x200000, 3>(), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// The region spans 8 MB so that the second program ROM can sit at 0x400000, the address at which
// the 68000 reads it.
constexpr auto fromanc4_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x800000), rom_load("", 0, 0x80000, swapped_bytes),
         rom_load("", 0x400000, 0x400000, swapped_bytes), rom_image(REGION_TYPE_CPU2, "", 0x20000),
         tile_regions<0x200000, 3>(), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord games[] = {
    {"fromanc2", "", "1995", "Taisen Idol-Mahjong Final Romance 2 (Japan)", "Video System",
     fromanc2_machine, fromanc2_ports, fromanc2_roms, ORIENT_ROT0, fromanc2_init},
    {"fromancr", "", "1995", "Taisen Mahjong FinalRomance R (Japan)", "Video System",
     fromancr_machine, fromanc2_ports, fromancr_roms, ORIENT_ROT0, fromanc2_init},
    {"fromanc4", "", "1998", "Taisen Mahjong FinalRomance 4 (Japan)", "Video System",
     fromanc4_machine, fromanc4_ports, fromanc4_roms, ORIENT_ROT0, fromanc4_init},
};
// clang-format on

}  // namespace

// A const object is private to its file by default; extern makes the table visible to the rest of
// the program.
extern const GameTable fromanc2_games{games};

}  // namespace vesk
