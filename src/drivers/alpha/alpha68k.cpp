// Alpha Denshi's 68000 boards, from The Koukouyakyuh to Super Champion Baseball. The early boards
// (Koukouyakyuh, Super Stingray, Kyros, Paddle Mania) show only sprite columns and most have a Z80
// with YM2203s and a DAC, or a YM3812. The II board adds a fix layer with switchable character
// banks, palette RAM, 16x16 sprite lists and a banked Z80 with a YM2203, a YM2413 and a DAC; the
// V board is the II with a faster 68000, more sprites and colours, and the character bank in the
// sound command's high byte. A board device that is not known shares work RAM with the 68000 on
// the II, V, Kyros and Super Stingray boards: those games run as far as they can without it.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym2413.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/dac.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/alpha/alpha68k_video.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

// Its base differs between the boards, so the handlers below index it by word from its start:
// address 0x040206 on the V board is work_ram[0x103].
MappedRam<u16> work_ram;

// invert_controls is chosen by a game's init function; the three latches belong to
// alpha68k_fix_bank_control_w, which turns them into a character bank.
struct {
    bool invert_controls = false;
    bool bank_latch_a = false;
    bool bank_latch_b = false;
    bool bank_latch_c = false;
} board;

void machine_start_alpha68k() {
    // The members are passed beside the struct, so a field added to board must be added to this
    // list too if it is to be kept with the rest.
    start_state("alpha68k_board", board, board.invert_controls, board.bank_latch_a,
                board.bank_latch_b, board.bank_latch_c);
}

// Level 1 at the frame's last call, level 2 at the others.
void alpha68k_interrupt() { cpu_set_irq_line(0, cpu_getiloops() == 0 ? 1 : 2, LINE_HOLD); }

// --- Inputs -------------------------------------------------------------------------------------

u16 as_read(u32 value) { return u16(board.invert_controls ? ~value : value); }

// A 12-position rotary joystick pulls one of twelve lines low.
u32 rotary_lines(int port) { return ~(1u << rotary_position(input_port_read(port), 12)); }

// Player 2 fills the high byte and player 1 the low: with port 0 at 0xfe and port 1 at 0xff the
// word is 0xfffe, or 0x0001 where the controls are inverted.
u16 alpha68k_inputs_r(u32, u16) { return as_read(input_port_read(1) << 8 | input_port_read(0)); }

u16 alpha68k_p1_rotary_r(u32, u16) { return as_read(rotary_lines(5) << 8 | input_port_read(3)); }

u16 alpha68k_p2_rotary_r(u32, u16) { return as_read(rotary_lines(6) << 8); }

u16 alpha68k_rotary_hi_r(u32, u16) {
    return as_read((rotary_lines(5) >> 8 & 0x0f) << 8 | (rotary_lines(6) >> 8 & 0x0f) << 12);
}

// Sits at the address where the II board gives player 1's dial together with the same switches;
// the V board's map has no dial reads.
u16 alpha68k_dips_r(u32, u16) { return as_read(input_port_read(3)); }

u16 kyros_inputs_hi_r(u32, u16) { return u16((input_port_read(1) & 0xff) << 8); }

// --- Sound commands -----------------------------------------------------------------------------

void kyros_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    // The command comes on the upper half of the bus, so a byte write to the odd address leaves
    // the latch alone.
    if (accessing_high_byte(mem_mask)) sound_latch_w(0, high_byte(data));
}

void alpha68k_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_latch_w(0, low_byte(data));
}

// The halves act on their own, so a byte write changes one and leaves the other. A word of 0x0512
// sends command 0x12 and selects character bank 5; bits 12 to 15 are ignored.
void alpha68k_V_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_latch_w(0, low_byte(data));
    if (accessing_high_byte(mem_mask)) alpha68k_fix_bank_set(bits(data, 8, 4));
}

void paddlema_sound_cmd_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    // The latch is filled before the interrupt is raised, so that the Z80's handler finds the new
    // command.
    sound_latch_w(0, low_byte(data));
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

void paddlema_ym3812_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_HOLD : LINE_CLEAR);
}

void alpha68k_sound_bank_w(u32, u8 data) {
    // Banks are counted from 64K into the region, past the fixed program at its start. Data 2
    // gives 0x18000, where Time Soldiers' bf.7 goes on; data 8 gives 0x30000, the start of bf.8.
    bank_select(7, REGION_TYPE_CPU2, 0x10000 + u32(data) * 0x4000);
}

// --- The II board's character banks -------------------------------------------------------------

// Two groups of latches: the second of each group's writes picks one of four banks.
void alpha68k_fix_bank_control_w(u32 offset, u16, u16) {
    // The offset counts words. A full choice takes three writes, each giving a bit of the bank:
    // 0x10 or 0x30 for bit 0, 0x14 or 0x34 for bit 1, 0x18 or 0x38 for bit 2. So 0x30, 0x14, 0x38
    // ends at bank 5, and 0x10, 0x34, 0x18 at bank 2. The write for bit 0 must come first, since
    // it clears the latches that the second write sets.
    switch (offset) {
    case 0x10:
        board.bank_latch_a = board.bank_latch_b = board.bank_latch_c = false;
        alpha68k_fix_bank_set(0);
        break;
    case 0x14: board.bank_latch_a = true; break;
    case 0x18:
        // Should latches A and C both be set, both calls are made and the later one, for A,
        // stands; with neither set the bank stays as it was.
        if (board.bank_latch_c) alpha68k_fix_bank_set(board.bank_latch_b ? 3 : 2);
        if (board.bank_latch_a) alpha68k_fix_bank_set(board.bank_latch_b ? 1 : 0);
        break;
    case 0x30:
        board.bank_latch_a = board.bank_latch_c = false;
        board.bank_latch_b = true;
        alpha68k_fix_bank_set(0);
        break;
    case 0x34: board.bank_latch_c = true; break;
    case 0x38:
        if (board.bank_latch_c) alpha68k_fix_bank_set(board.bank_latch_b ? 7 : 6);
        if (board.bank_latch_a) alpha68k_fix_bank_set(board.bank_latch_b ? 5 : 4);
        break;
    case 0x08:
    case 0x0c:
    case 0x28:
    case 0x2c: break;
    default: error_log_printf("%04x \n", offset);
    }
}

// Of what the board device is sent, only the screen's flip is known.
void alpha68k_device_w(u32 offset, u16 data, u16) {
    if (offset == 0x2d) alpha68k_flipscreen_set(bit(data, 0));
}

// --- Waiting for the next frame -----------------------------------------------------------------

// The program polls a word of work RAM in its idle loop: there the CPU sleeps until the frame's
// interrupt instead.
template <u32 Word, u32 IdlePc>
u16 frame_count_speedup_r(u32, u16) {
    const u16 word = work_ram[Word];
    // Other code that reads this word must get its true value, so the test is on the exact address
    // of the idle loop, which fits one program only. A word of 0x100 or more is also returned as
    // it is, without sleeping.
    if (activecpu_get_pc_byte() != IdlePc || word >= 0x100) return word;
    cpu_spinuntil_int();
    // Only the reply is changed, not the RAM: a stored 0x0012 is returned as 0x0112.
    return u16((word & 0xff) | 0x100);
}

u16 gangwars_speedup_r(u32, u16) {
    const u16 word = work_ram[0x206 / 2];
    const u32 pc = activecpu_get_pc_byte();
    // Two addresses are tested, as this program polls from two places. The reply is the word plus
    // 2, kept to eight bits: 0x0005 gives 0x0007 and 0x00ff gives 0x0001.
    if (pc != 0xbbca && pc != 0xbbb6) return word;
    cpu_spinuntil_int();
    return u16((word + 2) & 0xff);
}

// false is written although it is the default: board is static, so a value set by init_invert
// would otherwise last as long as the process.
void plain_controls() { board.invert_controls = false; }

void init_timesold() {
    // The address and the template's word must agree: 0x040008 lies 8 bytes into work RAM, which
    // is word 4. Only reads are diverted, so the program's writes still reach the RAM.
    install_mem_read16_handler(0, 0x040008, 0x040009, frame_count_speedup_r<0x08 / 2, 0x9ea2>);
    plain_controls();
}

// Installs no speedup, whose idle address belongs to the parent set's program.
void init_invert() { board.invert_controls = true; }

void init_skysoldr() {
    install_mem_read16_handler(0, 0x040008, 0x040009, frame_count_speedup_r<0x08 / 2, 0x1f4e>);
    // Bank 8 shows the upper half of the 0x80000-byte region, which is where skysoldr_program
    // continues its files. The window is 0x40000 bytes, so it ends with the region.
    bank_select(8, REGION_TYPE_USER1, 0x40000);
    plain_controls();
}

void init_goldmedb() {
    bank_select(8, REGION_TYPE_USER1, 0);
    plain_controls();
}

void init_gangwars() {
    install_mem_read16_handler(0, 0x040206, 0x040207, gangwars_speedup_r);
    bank_select(8, REGION_TYPE_USER1, 0);
    plain_controls();
    alpha68k_set_v_sprites(VSprites::gang);
}

void init_skyadvnt() {
    plain_controls();
    // The V games share one machine description and one video update, so the way their sprites are
    // shown has to be chosen in the init function.
    alpha68k_set_v_sprites(VSprites::sky);
}

// The Japanese set flips its sprite tiles as Gang Wars does.
void init_skyadvnj() {
    plain_controls();
    alpha68k_set_v_sprites(VSprites::gang);
}

void init_sbasebal() {
    plain_controls();
    alpha68k_set_v_sprites(VSprites::baseball);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> kouyakyu_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM, HANDLER_ROM},
    {0x040000, 0x040fff, HANDLER_RAM, {HANDLER_RAM, &work_ram}},
    {0x080000, 0x080fff, HANDLER_RAM, {kouyakyu_fix_ram_w, &alpha68k_fix_ram}},
    {0x0c0000, 0x0c0fff, HANDLER_RAM, {HANDLER_RAM, &alpha68k_sprite_ram}},
    {0x100000, 0x1007ff, HANDLER_RAM, HANDLER_RAM},
    {0x140000, 0x1407ff, HANDLER_RAM, HANDLER_RAM},
    {0x780000, 0x780001, {},          HANDLER_NOP},
};

// Serves Kyros and Super Stingray. Address 0x0c0000 gives both players in one word, and 0x0e0000
// gives the switches on a read and takes the sound command on a write.
constexpr MapRow<u16> kyros_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,       HANDLER_ROM},
    {0x020000, 0x020fff, HANDLER_RAM,       {HANDLER_RAM, &work_ram}},
    {0x040000, 0x041fff, HANDLER_RAM,       {HANDLER_RAM, &alpha68k_sprite_ram}},
    {0x060000, 0x060001, HANDLER_RAM,       {HANDLER_RAM, &alpha68k_background_word}},
    {0x080000, 0x0801ff, HANDLER_NOP,       HANDLER_NOP},  // the board device
    {0x0c0000, 0x0c0001, in_port_0_word_r,  {}},
    {0x0e0000, 0x0e0001, kyros_inputs_hi_r, kyros_sound_cmd_w},
};

// The reads rely on the port order in paddlema_ports: 0 and 2 are the two pairs of players, 1 the
// coins and starts, 3 and 4 the switches.
constexpr MapRow<u16> paddlema_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_NOP},
    {0x080000, 0x083fff, HANDLER_RAM,      {HANDLER_RAM, &work_ram}},
    {0x100000, 0x103fff, HANDLER_RAM,      {HANDLER_RAM, &alpha68k_sprite_ram}},
    {0x180000, 0x180001, in_port_3_word_r, HANDLER_NOP},
    {0x180008, 0x180009, in_port_4_word_r, {}},
    {0x300000, 0x300001, in_port_0_word_r, {}},
    {0x340000, 0x340001, in_port_1_word_r, {}},
    {0x380000, 0x380001, in_port_2_word_r, paddlema_sound_cmd_w},
};

// Reads and writes of one address may be split over two rows, where an empty handler leaves that
// direction to the other: 0x0c0000 reads the dial but writes to the character bank latches.
// Palette RAM is 0x1000 bytes, the 2048 colours that construct_alpha68k_II asks for.
constexpr MapRow<u16> alpha68k_II_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,          HANDLER_NOP},
    {0x040000, 0x040fff, HANDLER_RAM,          {HANDLER_RAM, &work_ram}},
    {0x080000, 0x080001, alpha68k_inputs_r,    alpha68k_sound_cmd_w},
    {0x0c0000, 0x0c0001, alpha68k_p1_rotary_r, {}},
    {0x0c0000, 0x0c00ff, {},                   alpha68k_fix_bank_control_w},
    {0x0c8000, 0x0c8001, alpha68k_p2_rotary_r, {}},
    {0x0d0000, 0x0d0001, alpha68k_rotary_hi_r, {}},
    {0x0d8000, 0x0d8001, HANDLER_NOP,          {}},
    {0x0e0000, 0x0e0001, HANDLER_NOP,          {}},
    {0x0e8000, 0x0e8001, HANDLER_NOP,          {}},
    {0x100000, 0x100fff, HANDLER_RAM,          {alpha68k_fix_ram_w, &alpha68k_fix_ram}},
    {0x200000, 0x207fff, HANDLER_RAM,          {HANDLER_RAM, &alpha68k_sprite_ram}},
    {0x300000, 0x3001ff, HANDLER_NOP,          alpha68k_device_w},
    {0x400000, 0x400fff, HANDLER_RAM,          {paletteram16_xRGBRRRRGGGGBBBB_w, &paletteram16}},
    {0x800000, 0x83ffff, HANDLER_BANK8,        {}},
};

// Against the II map, work RAM grows from 0x1000 to 0x4000 bytes and the palette from 2048 to 4096
// words. Writes at 0x0c0000 are dropped, as the character bank comes with the sound command here.
constexpr MapRow<u16> alpha68k_V_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,            HANDLER_NOP},
    {0x040000, 0x043fff, HANDLER_RAM,            {HANDLER_RAM, &work_ram}},
    {0x080000, 0x080001, alpha68k_inputs_r,      alpha68k_V_sound_cmd_w},
    {0x0c0000, 0x0c0001, alpha68k_dips_r,        {}},
    {0x0c0000, 0x0c00ff, {},                     HANDLER_NOP},
    {0x0d8000, 0x0d8001, HANDLER_NOP,            {}},
    {0x0e0000, 0x0e0001, HANDLER_NOP,            {}},
    {0x0e8000, 0x0e8001, HANDLER_NOP,            {}},
    {0x100000, 0x100fff, HANDLER_RAM,            {alpha68k_fix_ram_w, &alpha68k_fix_ram}},
    {0x200000, 0x207fff, HANDLER_RAM,            {HANDLER_RAM, &alpha68k_sprite_ram}},
    {0x300000, 0x303fff, HANDLER_NOP,            {}},
    {0x300000, 0x3001ff, {},                     alpha68k_device_w},
    {0x303e00, 0x303fff, {},                     HANDLER_NOP},
    {0x400000, 0x401fff, HANDLER_RAM,            {paletteram16_xRGBRRRRGGGGBBBB_w, &paletteram16}},
    {0x800000, 0x83ffff, HANDLER_BANK8,          {}},
};

constexpr MapRow<u8> sstingry_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc100, 0xc100, sound_latch_r, {}},
    {0xc102, 0xc102, {},            sound_latch_clear_w},
    {0xc104, 0xc104, {},            DAC_data_0_w},
    {0xc106, 0xc10e, {},            HANDLER_NOP},
};

// The same devices as in Super Stingray's map with the base moved from 0xc100 to 0xe000, and more
// ROM below: 0xc000 bytes, filled by Kyros's two sound files.
constexpr MapRow<u8> kyros_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, {}},
    {0xe002, 0xe002, {},            sound_latch_clear_w},
    {0xe004, 0xe004, {},            DAC_data_0_w},
    {0xe006, 0xe00e, {},            HANDLER_NOP},
};

// Chips 1 and 2 take their data at the even port, chip 0 at the odd.
constexpr MapRow<u8> kyros_sound_io[] = {
    {0x10, 0x10, {}, YM2203_select_0_w},
    {0x11, 0x11, {}, YM2203_data_0_w},
    {0x80, 0x80, {}, YM2203_data_1_w},
    {0x81, 0x81, {}, YM2203_select_1_w},
    {0x90, 0x90, {}, YM2203_data_2_w},
    {0x91, 0x91, {}, YM2203_select_2_w},
};

constexpr MapRow<u8> paddlema_sound_map[] = {
    {0x0000, 0x9fff, HANDLER_ROM,       HANDLER_ROM},
    {0xe000, 0xe000, sound_latch_r,     sound_latch_clear_w},
    {0xe800, 0xe800, YM3812_status_0_r, YM3812_select_0_w},
    {0xec00, 0xec00, {},                YM3812_data_0_w},
    {0xf000, 0xf7ff, HANDLER_RAM,       HANDLER_RAM},
    {0xfc00, 0xfc00, HANDLER_RAM,       HANDLER_RAM},
};

// The window at 0xc000 is 0x4000 bytes, the step alpha68k_sound_bank_w moves by; the ROM below
// 0x8000 stays put whatever the bank.
constexpr MapRow<u8> alpha68k_II_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,   HANDLER_RAM},
    {0xc000, 0xffff, HANDLER_BANK7, {}},
};

constexpr MapRow<u8> alpha68k_II_sound_io[] = {
    {0x00, 0x00, sound_latch_r, sound_latch_clear_w},
    {0x08, 0x08, {},            DAC_data_0_w},
    {0x0a, 0x0a, {},            YM2413_select_0_w},
    {0x0b, 0x0b, {},            YM2413_data_0_w},
    {0x0c, 0x0c, {},            YM2203_select_0_w},
    {0x0d, 0x0d, {},            YM2203_data_0_w},
    {0x0e, 0x0e, {},            alpha68k_sound_bank_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr auto character_x = steps(67, 4, -1) + steps(3, 4, -1);

// A character is 16 bytes: eight rows of four pixels for the right half, then eight for the left,
// so character_x runs 67, 66, 65, 64, 3, 2, 1, 0. A plane takes one nibble of each byte, and
// offsets 4 bits apart put two planes in the same byte.
constexpr GraphicsLayout character_layout(u32 total, u16 planes, std::array<u32, 4> offsets) {
    GraphicsLayout layout{.width = 8,
                          .height = 8,
                          .total = total,
                          .planes = planes,
                          .x_offset = character_x,
                          .y_offset = steps(0, 8, 8),
                          .element_increment = 128};
    // Layouts of two or three planes pass shorter lists; the entries past planes are left out of
    // the copy.
    std::copy_n(offsets.begin(), planes, layout.plane_offset.begin());
    return layout;
}

constexpr GraphicsLayout kouyakyu_characters = character_layout(256, 2, {0, 4});
// A sprite is four columns of four pixels, 16 bytes each. The first column in the ROM is the
// rightmost of the sprite, so x starts at bit 131 and ends with bits 3 to 0.
constexpr GraphicsLayout kouyakyu_sprites{
    .width = 16,
    .height = 16,
    .total = 1024,
    .planes = 2,
    .plane_offset = {0, 4},
    .x_offset = steps(131, 4, -1) + steps(259, 4, -1) + steps(387, 4, -1) + steps(3, 4, -1),
    .y_offset = steps(0, 16, 8),
    .element_increment = 512};

constexpr GraphicsDecodeEntry kouyakyu_graphics[] = {
    {REGION_TYPE_GFX1, 0, &kouyakyu_characters, 0, 256},
    {REGION_TYPE_GFX2, 0, &kouyakyu_sprites, 0, 256},
    {REGION_TYPE_GFX2, 0, &kouyakyu_sprites, 0, 256},
};

// Plane offsets count bits: 0x40000 is 0x8000 bytes, the spacing of the chips in sstingry_roms. At
// base 0 one plane comes from a nibble of ss_12 and the other two from ss_08.
constexpr GraphicsLayout sstingry_set_a = character_layout(1024, 3, {4, 0x40004, 0x40000});
// Shares ss_12 with the set above through the other nibble; 0x140000 bits is 0x28000 bytes, where
// ss_09 lies.
constexpr GraphicsLayout sstingry_set_b = character_layout(1024, 3, {0, 0x140000, 0x140004});
// Used at base 0x10000: 0x80000 bits is another 0x10000 bytes, so its last two planes come from
// 0x20000, which is ss_11.
constexpr GraphicsLayout sstingry_set_c = character_layout(1024, 3, {0, 0x80000, 0x80004});

constexpr GraphicsDecodeEntry sstingry_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &sstingry_set_a, 0, 256},
    {REGION_TYPE_GFX1, 0x00000, &sstingry_set_b, 0, 256},
    {REGION_TYPE_GFX1, 0x10000, &sstingry_set_a, 0, 256},
    {REGION_TYPE_GFX1, 0x10000, &sstingry_set_c, 0, 256},
};

// 2048 characters of 16 bytes fill a 0x8000-byte chip. This set joins one nibble of the first chip
// with both of the second, 0x40000 bits on.
constexpr GraphicsLayout kyros_set_a = character_layout(2048, 3, {4, 0x40000, 0x40004});
// The other nibble of the first chip with both of the third, 0x80000 bits or 0x10000 bytes on.
constexpr GraphicsLayout kyros_set_b = character_layout(2048, 3, {0, 0x80000, 0x80004});

// Chips come in threes, so the base moves by 0x18000; four groups of two sets cover the 0x60000
// bytes with 16384 characters.
constexpr GraphicsDecodeEntry kyros_graphics[] = {
    {REGION_TYPE_GFX1, 0x00000, &kyros_set_a, 0, 32},
    {REGION_TYPE_GFX1, 0x00000, &kyros_set_b, 0, 32},
    {REGION_TYPE_GFX1, 0x18000, &kyros_set_a, 0, 32},
    {REGION_TYPE_GFX1, 0x18000, &kyros_set_b, 0, 32},
    {REGION_TYPE_GFX1, 0x30000, &kyros_set_a, 0, 32},
    {REGION_TYPE_GFX1, 0x30000, &kyros_set_b, 0, 32},
    {REGION_TYPE_GFX1, 0x48000, &kyros_set_a, 0, 32},
    {REGION_TYPE_GFX1, 0x48000, &kyros_set_b, 0, 32},
};

// 0x200000 bits is 0x40000 bytes: planes 0 and 1 come from the first half of the 0x80000-byte
// region, 2 and 3 from the second.
constexpr GraphicsLayout paddlema_tiles = character_layout(16384, 4, {0, 4, 0x200000, 0x200004});

constexpr GraphicsDecodeEntry paddlema_graphics[] = {
    {REGION_TYPE_GFX1, 0, &paddlema_tiles, 0, 128},
};

constexpr GraphicsLayout ii_characters = character_layout(2048, 4, {0, 4, 0x40000, 0x40004});

// A sprite takes 32 bytes in each plane, so 16384 need 0x80000 bytes, or 0x400000 bits, which is
// the step between planes. The second 16 bytes are the left half, hence x begins at bit 135.
constexpr GraphicsLayout ii_sprites{.width = 16,
                                    .height = 16,
                                    .total = 16384,
                                    .planes = 4,
                                    .plane_offset = {0, 0x400000, 0x800000, 0xc00000},
                                    .x_offset = steps(135, 8, -1) + steps(7, 8, -1),
                                    .y_offset = steps(0, 16, 8),
                                    .element_increment = 256};

// Colour counts follow the palette: 128 sprite colours of 16 pens make the II board's 2048, and
// the characters use the first 16 of those colours.
constexpr GraphicsDecodeEntry ii_graphics[] = {
    {REGION_TYPE_GFX1, 0, &ii_characters, 0, 16},
    {REGION_TYPE_GFX2, 0, &ii_sprites, 0, 128},
};

// Pixels are packed here, two to a byte with the one at bit offset 4 first. A character is four
// columns of 8 bytes: the left half comes from bytes 16 to 31, the right from 0 to 15.
constexpr GraphicsLayout v_characters{.width = 8,
                                      .height = 8,
                                      .total = 2048,
                                      .planes = 4,
                                      .plane_offset = {0, 1, 2, 3},
                                      .x_offset = {132, 128, 196, 192, 4, 0, 68, 64},
                                      .y_offset = steps(0, 8, 8),
                                      .element_increment = 256};

// Rows and columns are those of the II layout; what depends on the size changes. 20480 sprites of
// 32 bytes make 0xa0000 bytes, so planes lie 0x500000 bits apart and four of them fill 0x280000
// bytes.
constexpr GraphicsLayout v_sprites = [] {
    GraphicsLayout layout = ii_sprites;
    layout.total = 20480;
    layout.plane_offset = {0, 0x500000, 0xa00000, 0xf00000};
    return layout;
}();

constexpr GraphicsDecodeEntry v_graphics[] = {
    {REGION_TYPE_GFX1, 0, &v_characters, 0, 16},
    {REGION_TYPE_GFX2, 0, &v_sprites, 0, 256},
};

// --- Sound --------------------------------------------------------------------------------------

constexpr YM2203Interface one_ym2203{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {level_pair(65, 65)}};

template <int ThirdLevel>
constexpr YM2203Interface three_ym2203{
    .num = 3,
    .baseclock = 3'000'000,
    .mixing_level = {level_pair(35, 35), level_pair(35, 35), level_pair(ThirdLevel, ThirdLevel)}};

constexpr DACInterface one_dac{.num = 1, .mixing_level = {100}};

constexpr YM2413Interface one_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {50}};

// The interrupt handler addresses sound_cpu, so a machine using this must add its Z80 second.
constexpr YM3812Interface paddlema_ym3812{
    .num = 1, .baseclock = 4'000'000, .mixing_level = {75}, .irq_handler = {paddlema_ym3812_irq}};

// --- The machines -------------------------------------------------------------------------------

void board_frame(MachineDescription& md) {
    md.machine_start_fn = machine_start_alpha68k;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
}

void construct_kouyakyu(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(AddressMap(kouyakyu_map, 24))
        .vblank_irq(alpha68k_interrupt, 2);
    board_frame(md);
    md.gfx_decode_list = kouyakyu_graphics;
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, kouyakyu_video_start, kouyakyu_video_update);
    mdesc_add_sound(md, "ym", one_ym2203);
}

// The template argument is the third YM2203's level, 50 for Super Stingray and 90 for Kyros.
// Graphics, palette and video are left to the caller, as they differ between the two games.
template <int ThirdLevel>
void construct_column_board(MachineDescription& md, const AddressMap& sound_map) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(AddressMap(kyros_map, 24))
        .vblank_irq(alpha68k_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'579'545)
        ->memory(sound_map)
        .ports(kyros_sound_io)
        .vblank_irq(gen_irq0_hold, 2)
        .timed_irq(gen_nmi_pulse, 4000);
    board_frame(md);
    mdesc_add_sound(md, "ym", three_ym2203<ThirdLevel>);
    mdesc_add_sound(md, "dac", one_dac);
}

void construct_sstingry(MachineDescription& md) {
    construct_column_board<50>(md, sstingry_sound_map);
    md.gfx_decode_list = sstingry_graphics;
    mdesc_set_palette(md, 256, 256, sstingry_palette_init);
    mdesc_set_video(md, nullptr, sstingry_video_update);
}

void construct_kyros(MachineDescription& md) {
    construct_column_board<90>(md, kyros_sound_map);
    md.gfx_decode_list = kyros_graphics;
    mdesc_set_palette(md, 256, 256, kyros_palette_init);
    mdesc_set_video(md, nullptr, kyros_video_update);
}

void construct_paddlema(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(AddressMap(paddlema_map, 24))
        .vblank_irq(gen_irq1_hold);
    // The Z80 is given no periodic interrupt: it relies on those from sound commands and the
    // YM3812.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(paddlema_sound_map);
    board_frame(md);
    md.gfx_decode_list = paddlema_graphics;
    mdesc_set_palette(md, 272, 1024, paddlema_palette_init);
    mdesc_set_video(md, nullptr, paddlema_video_update);
    mdesc_add_sound(md, "ym", paddlema_ym3812);
}

// Also the base of construct_goldmedl and construct_alpha68k_V, which call it and then override
// parts, so a change here reaches them unless they replace it.
void construct_alpha68k_II(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)
        ->memory(AddressMap(alpha68k_II_map, 24))
        .vblank_irq(gen_irq3_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 7'159'090)
        ->memory(alpha68k_II_sound_map)
        .ports(alpha68k_II_sound_io)
        .timed_irq(gen_nmi_pulse, 7500);
    board_frame(md);
    md.gfx_decode_list = ii_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, alpha68k_fix_video_start, alpha68k_II_video_update);
    mdesc_add_sound(md, "ym2203", one_ym2203);
    mdesc_add_sound(md, "ym2413", one_ym2413);
    mdesc_add_sound(md, "dac", one_dac);
}

void construct_goldmedl(MachineDescription& md) {
    construct_alpha68k_II(md);
    // CPUs are found by the names given in construct_alpha68k_II. This replaces the level 3
    // interrupt: of four calls a frame the first three raise level 2 and the last level 1.
    mdesc_find_cpu(md, "main")->vblank_irq(alpha68k_interrupt, 4);
    mdesc_find_cpu(md, "sound")->clock = 8'000'000;
}

void construct_alpha68k_V(MachineDescription& md) {
    construct_alpha68k_II(md);
    // Map and clock are replaced; the level 3 interrupt set by the II constructor stays.
    mdesc_find_cpu(md, "main")->memory(AddressMap(alpha68k_V_map, 24)).clock = 10'000'000;
    mdesc_find_cpu(md, "sound")->timed_irq(gen_nmi_pulse, 8500);
    md.gfx_decode_list = v_graphics;
    mdesc_set_palette(md, 4096);
    md.video_update_fn = alpha68k_V_video_update;
}

// --- Inputs -------------------------------------------------------------------------------------

// Switches whose settings are not known are named "Unknown".

// Active high: up, down, right, left, three buttons and start for each player, a byte each.
constexpr auto column_player(int number, u16 shift) {
    // For player 2 the shift is 8, which puts up at 0x0100 and start at 0x8000. Right takes a
    // lower bit than left here, unlike in paddle_pair.
    return join(
        joystick_8way(number,
                      {.up = u16(0x01 << shift),
                       .down = u16(0x02 << shift),
                       .left = u16(0x08 << shift),
                       .right = u16(0x04 << shift)},
                      Active::high),
        buttons(number, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}, Active::high),
        active_high(u16(0x80 << shift), number == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto column_coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0xfc, IPT_UNKNOWN));

// Demo Sounds and Difficulty use the opposite levels from kyros_ports: here 0x01 turns the sounds
// on, there it turns them off, so the lists are not interchangeable.
constexpr auto kouyakyu_ports = join(
    port(column_player(1, 0), column_player(2, 8)),
    port(dip(0x01, "Demo Sounds", {{0x00, "Off"}, {0x01, "On", is_default}}),
         unknown_settings<0x0e>("Coinage"), unknown_settings<0x30>("Lives"),
         dip(0x40, "Difficulty", {{0x40, "Easy", is_default}, {0x00, "Hard"}}), cabinet(0x80, 0)),
    column_coins);

// Used by Super Stingray too. The order is fixed by the map: port 0 is read as a word, and port 1,
// the switches, by kyros_inputs_hi_r.
constexpr auto kyros_ports =
    join(port(column_player(1, 0), column_player(2, 8)),
         port(dip(0x01, "Demo Sounds", {{0x01, "Off"}, {0x00, "On", is_default}}),
              unknown_settings<0x0e>("Coinage"), unknown_settings<0x30>("Lives"),
              dip(0x40, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Hard"}}),
              cabinet(0x80, 0x80)),
         column_coins);

constexpr auto paddle_pair(int first) {
    // Two players share a word, the first in the low byte and the next number in the high, so
    // paddle_pair(3) holds players 3 and 4.
    constexpr StickBits stick{.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08};
    constexpr StickBits second{.up = 0x0100, .down = 0x0200, .left = 0x0400, .right = 0x0800};
    return port(joystick_8way(first, stick), buttons(first, {0x10, 0x20, 0x40, 0x80}),
                joystick_8way(first + 1, second),
                buttons(first + 1, {0x1000, 0x2000, 0x4000, 0x8000}));
}

// Of the Demo Sounds settings, each value keeps the first name the board gives it.
constexpr auto paddlema_ports =
    join(paddle_pair(1),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x08, IPT_COIN4), active_low(0xf0, IPT_UNKNOWN),
              active_low(0x0100, IPT_START1), active_low(0x0200, IPT_START2),
              active_low(0x0400, IPT_START3), active_low(0x0800, IPT_START4),
              active_low(0x1000, IPT_SERVICE1), active_low(0x2000, IPT_SERVICE2),
              active_low(0x4000, IPT_SERVICE3), active_low(0x8000, IPT_SERVICE4)),
         paddle_pair(3),
         port(unknown_settings<0x03>("Coin B"), unknown_settings<0x0c>("Coin A"),
              unknown_settings<0x30>("Game Time"), unknown_settings<0xc0>("Match Type")),
         port(service_mode(0x01), unknown_switches<0x0e>(),
              dip(0x30, "Demo Sounds", {{0x20, "Off"}, {0x00, "On", is_default}, {0x30, "Freeze"}}),
              unknown_settings<0x40>("Language"), unknown_settings<0x80>("Continue")));

// Active low: the stick, two or three buttons and start.
constexpr auto three_button_player(int number) {
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20, 0x40}),
                active_low(0x80, number == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto two_button_player(int number) {
    return port(joystick_8way(number, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(number, {0x10, 0x20}), active_low(0x40, IPT_UNUSED),
                active_low(0x80, number == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0xfc, IPT_UNKNOWN));

// The dial counts through eight bits; rotary_lines reduces the reading to one of twelve positions.
constexpr auto dial(int number) {
    return port(analog(0xff, IPT_DIAL | ipf_player(number) | IPF_REVERSE,
                       {.sensitivity = 25, .key_delta = 8}));
}

// The flag changes just the label of bit 6: Sky Soldiers calls it Manufacturer, Time Soldiers has
// no known name for it. The bits are the same in both.
constexpr auto timesold_switches(bool manufacturer) {
    return join(
        port(active_low(0x01, IPT_SERVICE1), service_switch(0x02), on_when_low(0x04, "Flip Screen"),
             unknown_settings<0x18>("Difficulty"), unknown_settings<0x20>("Language"),
             manufacturer ? unknown_settings<0x40>("Manufacturer")
                          : unknown_settings<0x40>("Unknown"),
             with_flags(on_when_low(0x80, "Invulnerability"), IPF_CHEAT_ONLY)),
        port(unknown_settings<0x07>("Coinage"), on_when_low(0x08, "Demo Sounds", is_default),
             unknown_settings<0x30>("Lives"), unknown_switches<0xc0>()));
}

// The dials must come last, as ports 5 and 6, which is where the read handlers look for players 1
// and 2.
constexpr auto timesold_ports = join(two_button_player(1), two_button_player(2), coins,
                                     timesold_switches(false), dial(1), dial(2));

constexpr auto skysoldr_ports =
    join(two_button_player(1), two_button_player(2), coins, timesold_switches(true));

// Four players with three buttons and no stick: ports 0 and 1 take two players each. Start 3
// appears twice, at 0x40 of port 0 and at 0x10 among the switches.
constexpr auto goldmedl_ports =
    join(port(buttons(1, {0x01, 0x02}), buttons(2, {0x04, 0x08}),
              active_low(0x10, IPT_BUTTON3 | ipf_player(1)),
              active_low(0x20, IPT_BUTTON3 | ipf_player(2)), active_low(0x40, IPT_START3),
              active_low(0x80, IPT_START1)),
         port(buttons(3, {0x01, 0x02}), buttons(4, {0x04, 0x08}),
              active_low(0x10, IPT_BUTTON3 | ipf_player(3)),
              active_low(0x20, IPT_BUTTON3 | ipf_player(4)), active_low(0x40, IPT_START4),
              active_low(0x80, IPT_START2)),
         coins,
         port(active_low(0x01, IPT_SERVICE1), service_switch(0x02),
              on_when_low(0x04, "Event Select", is_default), unknown_settings<0x08>("Cabinet"),
              active_low(0x10, IPT_START3), on_when_low(0x20, "Unknown", is_default),
              on_when_low(0x40, "Unknown", is_default), unknown_settings<0x80>("No. of Players")),
         port(unknown_settings<0x03>("Difficulty"), unknown_settings<0x1c>("Coinage"),
              unknown_settings<0x20>("Demo Sounds"), unknown_switches<0xc0>()));

// Two ports, which land at 3 and 4 behind the players and coins; alpha68k_dips_r reads the first.
constexpr auto v_switches = join(
    port(active_low(0x01, IPT_SERVICE1), service_switch(0x02), unknown_settings<0x0c>("Lives"),
         unknown_switches<0x10>(), unknown_settings<0x60>("Difficulty"),
         on_when_low(0x80, "Demo Sounds", is_default)),
    port(unknown_switches<0x01>(), unknown_settings<0x0e>("Coinage"),
         on_when_low(0x10, "Flip Screen"), on_when_low(0x20, "Freeze"), unknown_switches<0xc0>()));

constexpr auto skyadvnt_ports = join(two_button_player(1), two_button_player(2), coins, v_switches);
constexpr auto gangwars_ports =
    join(three_button_player(1), three_button_player(2), coins, v_switches);

// --- ROMs ---------------------------------------------------------------------------------------

// A pair of chips on the 68000's bus: the first gives the even bytes.
constexpr auto pair(u32 offset, u32 length, const char* even, const char* odd) {
    return rom_interleaved(offset, length, {even, odd});
}

// A chip that fills so much of the region, then goes on further up.
constexpr auto split(const char* name, u32 offset, u32 length, u32 rest_at, u32 rest) {
    // For a sound program the first 0x8000 bytes go to the Z80's fixed ROM and the rest into the
    // banked part: 0x8000 bytes at 0x18000 are banks 2 and 3 of alpha68k_sound_bank_w.
    return join(rom_load(name, offset, length), rom_continue(rest_at, rest));
}

// Chips loaded at an odd offset hold the low bytes of the 68000's words. Six program files of
// 0x2000 bytes make 0xc000 in all; the twelve sprite files fill 0x18000 of GFX2.
constexpr auto kouyakyu_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load("epr-6704.bin", 0x0001, 0x2000, every_other_byte),
         rom_load("epr-6707.bin", 0x0000, 0x2000, every_other_byte),
         rom_load("epr-6705.bin", 0x4001, 0x2000, every_other_byte),
         rom_load("epr-6708.bin", 0x4000, 0x2000, every_other_byte),
         rom_load("epr-6706.bin", 0x8001, 0x2000, every_other_byte),
         rom_load("epr-6709.bin", 0x8000, 0x2000, every_other_byte),
         rom_image(REGION_TYPE_GFX1, "epr-6710.bin", 0x1000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x20000, REGIONFLAG_DISPOSE),
         rom_series(0, 0x2000,
                    {"epr-6686.bin", "epr-6687.bin", "epr-6688.bin", "epr-6689.bin", "epr-6690.bin",
                     "epr-6691.bin", "epr-6692.bin", "epr-6693.bin", "epr-6694.bin", "epr-6695.bin",
                     "epr-6696.bin", "epr-6697.bin"}),
         rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_series(0, 0x2000,
                    {"epr-6698.bin", "epr-6699.bin", "epr-6700.bin", "epr-6701.bin", "epr-6702.bin",
                     "epr-6703.bin"}),
         rom_region(REGION_TYPE_PROMS, 0x420),
         rom_series(0, 0x100, {"pr6627.bpr", "pr6628.bpr", "pr6629.bpr", "pr6630a.bpr"}),
         rom_load("pr.bpr", 0x400, 0x20));

// Graphics chips of 0x4000 bytes are loaded 0x8000 apart, and the plane offsets of the sstingry
// layouts count on those gaps.
constexpr auto sstingry_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), pair(0x0000, 0x4000, "ss_05.rom", "ss_07.rom"),
         pair(0x8000, 0x4000, "ss_04.rom", "ss_06.rom"),
         rom_region_series(REGION_TYPE_CPU2, 0x8000, {"ss_01.rom", "ss_02.rom"}),
         rom_region(REGION_TYPE_GFX1, 0x60000, REGIONFLAG_DISPOSE),
         rom_load("ss_12.rom", 0x00000, 0x4000), rom_load("ss_08.rom", 0x08000, 0x4000),
         rom_load("ss_13.rom", 0x10000, 0x4000), rom_load("ss_10.rom", 0x18000, 0x4000),
         rom_load("ss_11.rom", 0x20000, 0x4000), rom_load("ss_09.rom", 0x28000, 0x4000),
         rom_region_series(REGION_TYPE_PROMS, 0x500,
                           {"ic92", "ic93", "ic91", "clut_hi.rom", "clut_lo.rom"}),
         rom_image(REGION_TYPE_USER1, "colormap.rom", 0x2000));

// A program file is 0x8000 bytes: its first half goes below 0x10000 and its second half 0x10000
// higher, still on its own even or odd bytes. The two sound files end at 0xbfff, the top of the
// ROM in kyros_sound_map.
constexpr auto kyros_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_load("2.10c", 0x0000, 0x4000, every_other_byte),
         rom_continue(0x10000, 0x4000), rom_load("1.13c", 0x0001, 0x4000, every_other_byte),
         rom_continue(0x10001, 0x4000), rom_load("4.10b", 0x8000, 0x4000, every_other_byte),
         rom_continue(0x18000, 0x4000), rom_load("3.13b", 0x8001, 0x4000, every_other_byte),
         rom_continue(0x18001, 0x4000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load("2s.1f", 0x0000, 0x4000), rom_load("1s.1d", 0x4000, 0x8000),
         rom_region_series(REGION_TYPE_GFX1, 0x60000,
                           {"8.9pr", "11.11m", "12.11n", "9.9s", "13.11p", "14.11r", "15.3t",
                            "17.7t", "18.9t", "16.5t", "19.11t", "20.13t"},
                           REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_PROMS, 0x500,
                           {"mb7114l.5r", "mb7114l.4r", "mb7114l.6r", "mb7114l.5p", "mb7114l.6p"}),
         rom_image(REGION_TYPE_USER1, "0.1t", 0x2000));

// The eight graphics files are 0x10000 bytes each, so the first four carry planes 0 and 1 and the
// last four planes 2 and 3.
constexpr auto paddlema_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), pair(0x00000, 0x10000, "padlem.6g", "padlem.3g"),
         pair(0x20000, 0x10000, "padlem.6h", "padlem.3h"),
         rom_image(REGION_TYPE_CPU2, "padlem.18c", 0x10000),
         rom_region_series(REGION_TYPE_GFX1, 0x80000,
                           {"padlem.16m", "padlem.16n", "padlem.13m", "padlem.13n", "padlem.9m",
                            "padlem.9n", "padlem.6m", "padlem.6n"},
                           REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x1000),
         rom_series(0, 0x100, {"padlem.a", "padlem.b", "padlem.c"}),
         rom_load("padlem.17j", 0x300, 0x400), rom_load("padlem.16j", 0x700, 0x400),
         rom_image(REGION_TYPE_USER1, "padlem.18n", 0x8000));

// Sprite planes start 0x80000 apart to match ii_sprites. Three files fill 0x60000 bytes of each,
// which is sprites 0 to 12287.
constexpr auto timesold_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), pair(0x00000, 0x10000, "bf.3", "bf.4"),
         pair(0x20000, 0x10000, "bf.1", "bf.2"), rom_region(REGION_TYPE_CPU2, 0x80000),
         split("bf.7", 0x0000, 0x8000, 0x18000, 0x8000), rom_load("bf.8", 0x30000, 0x20000),
         rom_load("bf.9", 0x50000, 0x20000),
         rom_region_series(REGION_TYPE_GFX1, 0x10000, {"bf.5", "bf.6"}, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
         rom_series(0x000000, 0x20000, {"bf.10", "bf.14", "bf.18"}),
         rom_series(0x080000, 0x20000, {"bf.11", "bf.15", "bf.19"}),
         rom_series(0x100000, 0x20000, {"bf.12", "bf.16", "bf.20"}),
         rom_series(0x180000, 0x20000, {"bf.13", "bf.17", "bf.21"}));

// Sets whose own program lies in files that are not named.
constexpr auto own_program(u32 length) {
    // length is for the whole region, and each of the two interleaved files is half of it: 0x40000
    // gives two of 0x20000.
    return unnamed(
        join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""})));
}

// Sound and graphics stay those of timesold_roms; Time Soldiers Rev 1 and Battle Field both use
// this list.
constexpr auto timesol1_roms = with_regions(timesold_roms, own_program(0x40000));

// The program's files go on 0x40000 higher, and lie again in the data ROM.
constexpr auto skysoldr_program(int region) {
    // A file is 0x20000 bytes, split in two: cpu1-1 covers the even bytes from 0 and again from
    // 0x40000. The 68000's map ends its ROM at 0x3ffff, so the upper halves are reached through
    // bank 8, from the copy loaded into USER1.
    return join(
        rom_region(region, 0x80000), rom_load("cpu1-1.bin", 0x00000, 0x10000, every_other_byte),
        rom_continue(0x40000, 0x10000), rom_load("cpu1-2.bin", 0x00001, 0x10000, every_other_byte),
        rom_continue(0x40001, 0x10000), rom_load("cpu1-3.bin", 0x20000, 0x10000, every_other_byte),
        rom_continue(0x60000, 0x10000), rom_load("cpu1-4.bin", 0x20001, 0x10000, every_other_byte),
        rom_continue(0x60001, 0x10000));
}

constexpr auto skysoldr_roms = join(
    skysoldr_program(REGION_TYPE_CPU1),
    unnamed(join(rom_region(REGION_TYPE_CPU2, 0x80000), split("", 0x0000, 0x8000, 0x18000, 0x8000),
                 rom_load("", 0x30000, 0x20000), rom_load("", 0x50000, 0x20000))),
    unnamed(join(
        rom_region(REGION_TYPE_GFX1, 0x10000, REGIONFLAG_DISPOSE), rom_series(0, 0x8000, {"", ""}),
        rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
        rom_series(0, 0x20000, {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}))),
    skysoldr_program(REGION_TYPE_USER1));

// This sound file goes on at 0x10000, not 0x18000, so its banks start at 0: 0x78000 bytes make 30
// of them. The sprite files run from 3 down to 0, with goldchr3 as plane 0 of the layout.
constexpr auto goldmedl_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), pair(0x00000, 0x10000, "gm.3", "gm.4"),
         pair(0x20000, 0x10000, "gm.1", "gm.2"), rom_region(REGION_TYPE_CPU2, 0x90000),
         split("goldsnd0.c47", 0x0000, 0x8000, 0x10000, 0x78000),
         rom_region_series(REGION_TYPE_GFX1, 0x10000, {"gm.5", "gm.6"}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x200000,
                           {"goldchr3.c46", "goldchr2.c45", "goldchr1.c44", "goldchr0.c43"},
                           REGIONFLAG_DISPOSE));

constexpr auto goldmedb_roms = join(with_regions(goldmedl_roms, own_program(0x40000)),
                                    unnamed_image(REGION_TYPE_USER1, 0x10000));

// Planes start 0xa0000 apart for v_sprites, and files of 0x80000 bytes supply sprites 0 to 16383
// of its 20480. The sound files at 0x30000, 0x50000 and 0x70000 begin at banks 8, 16 and 24.
constexpr auto skyadvnt_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), pair(0, 0x20000, "sa1.bin", "sa2.bin"),
         rom_region(REGION_TYPE_CPU2, 0x90000), split("sa.3", 0x0000, 0x8000, 0x18000, 0x8000),
         rom_load("sa.4", 0x30000, 0x20000), rom_load("sa.5", 0x50000, 0x20000),
         rom_load("sa.6", 0x70000, 0x8000),
         rom_image(REGION_TYPE_GFX1, "sa.7", 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x280000, REGIONFLAG_DISPOSE),
         rom_load("sachr3", 0x000000, 0x80000), rom_load("sachr2", 0x0a0000, 0x80000),
         rom_load("sachr1", 0x140000, 0x80000), rom_load("sachr0", 0x1e0000, 0x80000));

constexpr auto skyadvnu_roms = with_regions(skyadvnt_roms, own_program(0x40000));

// Forty files of 0x10000 bytes fill 0x280000, ten to a plane, so all 20480 sprites have data. The
// sound files are listed from the top down: u9 starts at bank 24, u10 at 16, u11 at 8.
constexpr auto gangwars_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x40000), pair(0, 0x20000, "u1", "u2"),
         rom_region(REGION_TYPE_CPU2, 0x90000), split("u12", 0x0000, 0x8000, 0x18000, 0x8000),
         rom_load("u9", 0x70000, 0x20000), rom_load("u10", 0x50000, 0x20000),
         rom_load("u11", 0x30000, 0x20000),
         rom_image(REGION_TYPE_GFX1, "gwb_ic.m19", 0x20000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX2, 0x280000, REGIONFLAG_DISPOSE),
         unnamed_series<40>(REGION_TYPE_GFX2, 0, 0x10000), rom_region(REGION_TYPE_USER1, 0x40000),
         pair(0, 0x20000, "u3", "u4"));

constexpr auto gangwarb_roms = with_regions(gangwars_roms, own_program(0x40000));

// Sprite files are placed as in skyadvnt_roms. There is no USER1 region, and init_sbasebal leaves
// bank 8 alone.
constexpr auto sbasebal_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x40000), pair(0, 0x20000, "snksb1.bin", "snksb2.bin"),
    rom_region(REGION_TYPE_CPU2, 0x90000), split("snksb3.bin", 0x0000, 0x8000, 0x18000, 0x8000),
    rom_load("snksb4.bin", 0x30000, 0x20000), rom_load("snksb5.bin", 0x50000, 0x20000),
    rom_load("snksb6.bin", 0x70000, 0x20000),
    rom_image(REGION_TYPE_GFX1, "snksb7.bin", 0x20000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_GFX2, 0x280000, REGIONFLAG_DISPOSE),
    rom_load("kcbchr3.bin", 0x000000, 0x80000), rom_load("kcbchr2.bin", 0x0a0000, 0x80000),
    rom_load("kcbchr1.bin", 0x140000, 0x80000), rom_load("kcbchr0.bin", 0x1e0000, 0x80000));

// --- The games ----------------------------------------------------------------------------------

constexpr u32 device = GAMEFLAG_PROTECTION;  // the board device is not known

// Held apart from the table because clone_of builds other sets from it: a field changed here
// changes them too, unless they name their own, as they do for the ROM list and the init function.
constexpr GameRecord timesold{"timesold",
                              "",
                              "1987",
                              "Time Soldiers (US Rev 3)",
                              "SNK / Romstar",
                              construct_alpha68k_II,
                              timesold_ports,
                              timesold_roms,
                              ORIENT_ROT90 | device,
                              init_timesold};
constexpr GameRecord goldmedl{"goldmedl",
                              "",
                              "1988",
                              "Gold Medalist",
                              "SNK",
                              construct_goldmedl,
                              goldmedl_ports,
                              goldmedl_roms,
                              ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND | device,
                              plain_controls};
// The US clone keeps init_skyadvnt; the Japanese one swaps it for init_skyadvnj, which picks the
// other sprite handling.
constexpr GameRecord skyadvnt{"skyadvnt",
                              "",
                              "1989",
                              "Sky Adventure (World)",
                              "Alpha Denshi Co.",
                              construct_alpha68k_V,
                              skyadvnt_ports,
                              skyadvnt_roms,
                              ORIENT_ROT90 | device,
                              init_skyadvnt};
constexpr GameRecord gangwars{"gangwars",
                              "",
                              "1989",
                              "Gang Wars (US)",
                              "Alpha Denshi Co.",
                              construct_alpha68k_V,
                              gangwars_ports,
                              gangwars_roms,
                              ORIENT_ROT0 | device,
                              init_gangwars};

// clang-format off
constexpr GameRecord games[] = {
    {"kouyakyu", "", "1985", "The Koukouyakyuh", "Alpha Denshi Co.",
     construct_kouyakyu, kouyakyu_ports, kouyakyu_roms, ORIENT_ROT0 | GAMEFLAG_NOT_WORKING},
    {"sstingry", "", "1986", "Super Stingray", "Alpha Denshi Co.",
     construct_sstingry, kyros_ports, sstingry_roms,
     ORIENT_ROT90 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_NO_COCKTAIL | device},
    {"kyros", "", "1987", "Kyros", "World Games Inc",
     construct_kyros, kyros_ports, kyros_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL | device},
    {"paddlema", "", "1988", "Paddle Mania", "SNK",
     construct_paddlema, paddlema_ports, paddlema_roms, ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL},
    timesold,
    clone_of(timesold, "timesol1", "Time Soldiers (US Rev 1)",
             {.rom_list = timesol1_roms, .init_fn = init_invert}),
    clone_of(timesold, "btlfield", "Battle Field (Japan)",
             {.manufacturer = "SNK", .rom_list = timesol1_roms, .init_fn = init_invert}),
    {"skysoldr", "", "1988", "Sky Soldiers (US)", "SNK / Romstar",
     construct_alpha68k_II, skysoldr_ports, skysoldr_roms, ORIENT_ROT90 | device, init_skysoldr},
    goldmedl,
    clone_of(goldmedl, "goldmedb", "Gold Medalist (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_alpha68k_II,
              .rom_list = goldmedb_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NOT_WORKING | GAMEFLAG_NO_COCKTAIL | device,
              .init_fn = init_goldmedb}),
    skyadvnt,
    clone_of(skyadvnt, "skyadvnu", "Sky Adventure (US)",
             {.manufacturer = "Alpha Denshi Co. (SNK of America license)",
              .rom_list = skyadvnu_roms}),
    clone_of(skyadvnt, "skyadvnj", "Sky Adventure (Japan)",
             {.rom_list = skyadvnu_roms, .init_fn = init_skyadvnj}),
    gangwars,
    clone_of(gangwars, "gangwarb", "Gang Wars (bootleg)",
             {.manufacturer = "bootleg", .rom_list = gangwarb_roms}),
    {"sbasebal", "", "1989", "Super Champion Baseball", "Alpha Denshi Co. (SNK of America license)",
     construct_alpha68k_V, gangwars_ports, sbasebal_roms,
     ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | device, init_sbasebal},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// reachable from other files, and it stands outside the unnamed namespace for the same reason.
extern const GameTable alpha68k_games{games};

}  // namespace vesk
