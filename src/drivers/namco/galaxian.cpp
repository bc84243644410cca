// Namco's Galaxian board and the boards built on it or copied from it: one Z80 at 3.072 MHz with
// the video of galaxian_video.cpp and the sound circuit of galaxian_audio.cpp. Moon Cresta moves
// the devices up the address space and widens the codes; others add a bank latch, an
// AY-3-8910, a DAC or a second Z80 for the sound.
#include "audio/pcm/dac.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"
#include "drivers/namco/galaxian_audio.h"
#include "drivers/namco/galaxian_video.h"

namespace vesk {
namespace {

// Shared by the main CPUs of all the machines here, since their constructors all begin with
// construct_galaxian.
constexpr int main_clock = 3'072'000;
// For board_ay8910; checkmaj_ay8910 has a clock of its own.
constexpr int ay_clock = 1'789'750;

// The latches that the handlers below keep between writes. They belong to Zig Zag and King &
// Balloon, but sit in one struct so that one machine start serves every board.
struct {
    u8 zigzag_ay_latch = 0;
    u8 kingball_speech_dip = 0;
    u8 kingball_sound = 0;  // two bits
} board;

// Hands over the struct and its fields by name. A latch added to the struct has to be added to
// this list as well.
void machine_start_galaxian() {
    start_state("galaxian", board, board.zigzag_ay_latch, board.kingball_speech_dip,
                board.kingball_sound);
}

// --- Handlers of the boards ---------------------------------------------------------------------

void galaxian_lamps_w(u32 offset, u8 data) { board_led_set(offset & 1, bit(data, 0)); }
// The bit is inverted: the program writes 1 to let coins in, and a 0 locks the slots.
void galaxian_coin_lock_w(u32, u8 data) { coin_lockout_set_all(!bit(data, 0)); }
// The low bit of the offset picks the counter. The maps give this handler a single address, so a
// board moves one counter.
void galaxian_coin_count_w(u32 offset, u8 data) { coin_counter_update(offset & 1, bit(data, 0)); }

// Each half of the upper program ROM can be seen in either window.
void zigzag_bank_w(u32, u8 data) {
    // The whole byte counts, not bit 0 alone: a write of 2 exchanges the halves too.
    const bool exchanged = data != 0;
    // Bank 1 is the window at 0x2000 and bank 2 the one at 0x3000. After a write of 1, the CPU's
    // 0x2010 reads ROM 0x3010 and its 0x3010 reads ROM 0x2010. Both are set in one write, so that
    // the two windows between them show the whole 8 KB.
    bank_select(1, REGION_TYPE_CPU1, exchanged ? 0x3000 : 0x2000);
    bank_select(2, REGION_TYPE_CPU1, exchanged ? 0x2000 : 0x3000);
}

// The bank latch is set once, before the program's first write; a reset leaves it as it stands.
void machine_start_zigzag() {
    // zigzag_map takes the place of the Galaxian map and this function that of its machine start,
    // so the common latches have to be registered from here.
    machine_start_galaxian();
    // Data of 0 puts the ROM straight, with 0x2000 and 0x3000 showing their own halves. The map
    // has no ROM of its own in these windows, so they must be chosen before the program reads
    // there.
    zigzag_bank_w(0, 0);
}

// The AY's data lines are latched from the address bus.
void zigzag_ay_latch_w(u32 offset, u8) { board.zigzag_ay_latch = u8(offset); }
// The byte on the data bus is ignored; the chip gets what the last access to 0x4900-0x49ff left.
// To put 0x38 in register 7 the program writes to 0x4907, 0x4803, 0x4938 and 0x4801, in that
// order.
void zigzag_ay_data_w(u32, u8) { AY8910_write(0, 1, board.zigzag_ay_latch); }
// The same latch, taken as a register number. It must be loaded before this write, and again
// before the data write that follows.
void zigzag_ay_select_w(u32, u8) { AY8910_write(0, 0, board.zigzag_ay_latch); }

// CPU 1 is the sound CPU because the constructors add it second, after the main one. Adding
// another CPU between them would send the pulse astray.
constexpr SoundCommand checkman_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// The byte goes to the sound CPU through the sound latch, with the NMI to announce it. Checkman
// reaches this handler through I/O port 0, its Japanese version through memory at 0x7800.
constexpr auto& checkman_sound_command_w = command_w<checkman_command>;

// Two one-bit latches, sent together with the upper lines high.
void kingball_speech_dip_w(u32, u8 data) { board.kingball_speech_dip = data; }
// Replaces bit 0 and keeps bit 1. Nothing is sent yet: the new bit waits for the next write to
// kingball_sound2_w, so the program has to write this half first.
void kingball_sound1_w(u32, u8 data) {
    board.kingball_sound = u8((board.kingball_sound & 2) | (data & 1));
}
// Replaces bit 1 and then sends both bits to the sound CPU.
void kingball_sound2_w(u32 offset, u8 data) {
    board.kingball_sound = u8((board.kingball_sound & 1) | (data & 1) << 1);
    // With both latches at 1 the sound CPU reads 0xf3, with both at 0 it reads 0xf0. No interrupt
    // goes with it, so that CPU learns of a new value by reading its port.
    sound_latch_w(offset, board.kingball_sound | 0xf0);
}

// Clears the bit at that place before setting it to the new value, so the old level cannot show
// through: with_bit(0x41, 6, false) is 0x01. The shift binds tighter than the OR.
u8 with_bit(u8 value, int place, bool on) { return u8((value & ~(1 << place)) | on << place); }

// Takes the place of the plain read of port 0, through init_kingball.
u8 kingball_in0_r(u32) {
    const u8 in0 = u8(input_port_read(0));
    return board.kingball_speech_dip ? with_bit(in0, 6, bit(input_port_read(3), 0)) : in0;
}

// What the board reads on this line is not known; it changes from one read to the next.
u8 kingball_in1_r(u32) { return with_bit(u8(input_port_read(1)), 5, machine_noise.below(2)); }

u8 azurian_in1_r(u32) { return with_bit(u8(input_port_read(1)), 6, bit(input_port_read(3), 0)); }
u8 azurian_in2_r(u32) { return with_bit(u8(input_port_read(2)), 2, bit(input_port_read(3), 1)); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> galaxian_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,         HANDLER_RAM},
    {0x5000, 0x53ff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0x5400, 0x57ff, galaxian_videoram_r, {}},
    {0x6000, 0x6000, in_port_0_r,         {}},
    {0x6000, 0x6001, {},                  galaxian_lamps_w},
    {0x6002, 0x6002, {},                  galaxian_coin_lock_w},
    {0x6003, 0x6003, {},                  galaxian_coin_count_w},
    {0x6004, 0x6007, {},                  galaxian_lfo_bits_w},
    {0x6800, 0x6800, in_port_1_r,         {}},
    {0x6800, 0x6802, {},                  galaxian_bg_tone_enable_w},
    {0x6803, 0x6803, {},                  galaxian_noise_w},
    {0x6805, 0x6805, {},                  galaxian_shoot_w},
    {0x6806, 0x6807, {},                  galaxian_tone_volume_w},
    {0x7000, 0x7000, in_port_2_r,         {}},
    {0x7001, 0x7001, {},                  interrupt_enable_w},
    {0x7004, 0x7004, {},                  galaxian_stars_enable_w},
    {0x7006, 0x7006, {},                  galaxian_flip_screen_x_w},
    {0x7007, 0x7007, {},                  galaxian_flip_screen_y_w},
    {0x7800, 0x78ff, watchdog_kick_r,     {}},
    {0x7800, 0x7800, {},                  galaxian_tone_pitch_w},
};
// The attributes, sprites and bullets are laid out alike on several boards, so their rows are made
// from a base address: 0x5800 here, 0x9800 on Moon Cresta, 0x5000 on the Scramble bootleg and Jump
// Bug.
constexpr auto galaxian_map = join_maps(galaxian_object_ram(0x5800), galaxian_map_rows);

// The same devices, moved up.
constexpr MapRow<u8> mooncrst_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM,         HANDLER_RAM},
    {0x9000, 0x93ff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0x9400, 0x97ff, galaxian_videoram_r, {}},
    {0xa000, 0xa000, in_port_0_r,         {}},
    {0xa000, 0xa002, {},                  galaxian_gfx_extend_w},
    {0xa003, 0xa003, {},                  galaxian_coin_count_w},
    {0xa004, 0xa007, {},                  galaxian_lfo_bits_w},
    {0xa800, 0xa800, in_port_1_r,         {}},
    {0xa800, 0xa802, {},                  galaxian_bg_tone_enable_w},
    {0xa803, 0xa803, {},                  galaxian_noise_w},
    {0xa805, 0xa805, {},                  galaxian_shoot_w},
    {0xa806, 0xa807, {},                  galaxian_tone_volume_w},
    {0xb000, 0xb000, in_port_2_r,         interrupt_enable_w},
    {0xb004, 0xb004, {},                  galaxian_stars_enable_w},
    {0xb006, 0xb006, {},                  galaxian_flip_screen_x_w},
    {0xb007, 0xb007, {},                  galaxian_flip_screen_y_w},
    {0xb800, 0xb800, watchdog_kick_r,     galaxian_tone_pitch_w},
};
// The RAM and devices lie 0x4000 above the Galaxian's, so 0x6004 becomes 0xa004, while the ROM
// stays at 0. The interrupt enable breaks the pattern: it is at 0xb000, not 0xb001, and the boards
// below that have it at 0xb001 must also deal with the row at 0xb000.
constexpr auto mooncrst_map = join_maps(galaxian_object_ram(0x9800), mooncrst_map_rows);

// More ROM and twice the work RAM, and one byte at 0xa002 to choose the graphics bank. That row
// overlaps the wider one that takes out 0xa000 to 0xa003, so their order matters; the narrow one
// is listed first. The coin counter at 0xa003 goes with the rest.
constexpr auto skybase_map = amend_map(mooncrst_map, {
    {0x0000, 0x5fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM, HANDLER_RAM},
    {0xa002, 0xa002, {},          galaxian_gfx_bank_byte_w},
    {0xa000, 0xa003, {},          HANDLER_UNMAPPED},
});

// The characters move to 0x4800 and the objects to 0x5000, where the Galaxian map has its
// characters, so the object rows are joined ahead of the amended ones. The old places from 0x5400
// to 0x58ff are taken out. The coin counter moves to 0x7002, and 0x7003 turns on the background.
constexpr auto scramblb_map = join_maps(galaxian_object_ram(0x5000), amend_map(galaxian_map, {
    {0x4800, 0x4bff, HANDLER_RAM,      {HANDLER_RAM, &galaxian_char_ram}},
    {0x5400, 0x58ff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0x6000, 0x6001, {},               HANDLER_NOP},
    {0x6002, 0x6003, {},               HANDLER_UNMAPPED},
    {0x7002, 0x7002, {},               galaxian_coin_count_w},
    {0x7003, 0x7003, {},               galaxian_background_enable_w},
    {0x7801, 0x78ff, HANDLER_UNMAPPED, {}},
}));

// A table of its own, for little of the Galaxian layout is left. The second ROM range, 0x8000 to
// 0xafff, has to agree with where jumpbug_roms loads its second file. The AY's data is at 0x5800
// and its register select at 0x5900, and no row leads to the Galaxian sound circuit, which this
// machine does not have.
constexpr MapRow<u8> jumpbug_map_rows[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM,         HANDLER_RAM},
    {0x4800, 0x4bff, HANDLER_RAM,         {HANDLER_RAM, &galaxian_char_ram}},
    {0x4c00, 0x4fff, galaxian_videoram_r, galaxian_videoram_w},
    {0x5800, 0x5800, {},                  AY8910_data_0_w},
    {0x5900, 0x5900, {},                  AY8910_select_0_w},
    {0x6000, 0x6000, in_port_0_r,         {}},
    {0x6002, 0x6006, {},                  galaxian_gfx_banks_w},
    {0x6800, 0x6800, in_port_1_r,         {}},
    {0x7000, 0x7000, in_port_2_r,         {}},
    {0x7001, 0x7001, {},                  interrupt_enable_w},
    {0x7002, 0x7002, {},                  galaxian_coin_count_w},
    {0x7004, 0x7004, {},                  galaxian_stars_enable_w},
    {0x7006, 0x7006, {},                  galaxian_flip_screen_x_w},
    {0x7007, 0x7007, {},                  galaxian_flip_screen_y_w},
    {0x8000, 0xafff, HANDLER_ROM,         HANDLER_ROM},
    {0xfff0, 0xffff, HANDLER_RAM,         HANDLER_RAM},
};
// The objects can sit at 0x5000 because the characters are at 0x4800 on this board.
constexpr auto jumpbug_map = join_maps(galaxian_object_ram(0x5000), jumpbug_map_rows);

// Sixteen sprites and no bullets.
constexpr MapRow<u8> zigzag_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,     HANDLER_ROM},
    {0x2000, 0x2fff, HANDLER_BANK1,   {}},
    {0x3000, 0x3fff, HANDLER_BANK2,   {}},
    {0x4000, 0x47ff, HANDLER_RAM,     HANDLER_RAM},
    {0x4800, 0x4800, {},              HANDLER_NOP},
    {0x4801, 0x4801, {},              zigzag_ay_data_w},
    {0x4803, 0x4803, {},              zigzag_ay_select_w},
    {0x4900, 0x49ff, {},              zigzag_ay_latch_w},
    {0x4a00, 0x4a00, {},              HANDLER_NOP},
    {0x5000, 0x53ff, HANDLER_RAM,     {HANDLER_RAM, &galaxian_char_ram}},
    {0x5800, 0x583f, HANDLER_RAM,     {HANDLER_RAM, &galaxian_attr_ram}},
    {0x5840, 0x587f, HANDLER_RAM,     {HANDLER_RAM, &galaxian_sprite_ram}},
    {0x5880, 0x58ff, HANDLER_RAM,     HANDLER_RAM},
    {0x6000, 0x6000, in_port_0_r,     {}},
    {0x6800, 0x6800, in_port_1_r,     {}},
    {0x7000, 0x7000, in_port_2_r,     {}},
    {0x7001, 0x7001, {},              interrupt_enable_w},
    {0x7002, 0x7002, {},              zigzag_bank_w},
    {0x7006, 0x7006, {},              galaxian_flip_screen_x_w},
    {0x7007, 0x7007, {},              galaxian_flip_screen_y_w},
    {0x7800, 0x7800, watchdog_kick_r, {}},
};

// The interrupt enable goes to 0xb001, so the write side of 0xb000 is taken out. An empty side of
// an amending row leaves that side as it was: the input ports at 0xa000 and 0xb000 can still be
// read.
constexpr auto checkman_map = amend_map(mooncrst_map, {
    {0xa000, 0xa003, {}, HANDLER_UNMAPPED},
    {0xb000, 0xb000, {}, HANDLER_UNMAPPED},
    {0xb001, 0xb001, {}, interrupt_enable_w},
});

// The main CPU's I/O space, which is apart from its memory map; its one port sends sound commands.
constexpr MapRow<u8> checkman_io[] = {
    {0x00, 0x00, {}, checkman_sound_command_w},
};

// Only the RAM, the interrupt latch and the flips of the Galaxian writes.
constexpr auto checkmaj_map = amend_map(galaxian_map, {
    {0x6000, 0x6fff, {}, HANDLER_UNMAPPED},
    {0x7004, 0x7004, {}, HANDLER_UNMAPPED},
    {0x7800, 0x7800, {}, checkman_sound_command_w},
});

// Where Moon Cresta has its graphics latches this board has the lamps and the coin lock. The two
// sound latches lie on either side of the interrupt enable, at 0xb000 and 0xb002, and 0xb000
// thereby loses its Moon Cresta meaning. Writes that would turn on the stars are accepted and
// dropped.
constexpr auto kingball_map = amend_map(mooncrst_map, {
    {0x3000, 0x3fff, {}, HANDLER_UNMAPPED},
    {0xa000, 0xa001, {}, galaxian_lamps_w},
    {0xa002, 0xa002, {}, galaxian_coin_lock_w},
    {0xb000, 0xb000, {}, kingball_sound1_w},
    {0xb001, 0xb001, {}, interrupt_enable_w},
    {0xb002, 0xb002, {}, kingball_sound2_w},
    {0xb003, 0xb003, {}, kingball_speech_dip_w},
    {0xb004, 0xb004, {}, HANDLER_NOP},
});

// The work RAM moves down to 0x4000, between the two pieces of program ROM, and the old RAM at
// 0x8000 is taken out. The third input port shifts from 0xb000 to 0xb001, where reads and the
// interrupt enable share an address, and a fourth port follows at 0xb002.
constexpr auto scorpng_map = amend_map(mooncrst_map, {
    {0x4000, 0x47ff, HANDLER_RAM,      HANDLER_RAM},
    {0x5000, 0x67ff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0xb000, 0xb000, HANDLER_UNMAPPED, HANDLER_UNMAPPED},
    {0xb001, 0xb001, in_port_2_r,      interrupt_enable_w},
    {0xb002, 0xb002, in_port_3_r,      {}},
});

// The sound CPUs.
constexpr MapRow<u8> checkman_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM, HANDLER_RAM},
};

// Register select, data write and data read are three separate ports. The command that came with
// the NMI is read from port 3.
constexpr MapRow<u8> checkman_sound_io[] = {
    {0x03, 0x03, sound_latch_r,   {}},
    {0x04, 0x04, {},              AY8910_select_0_w},
    {0x05, 0x05, {},              AY8910_data_0_w},
    {0x06, 0x06, AY8910_data_0_r, {}},
};

// There is no row for the sound latch: the program gets its commands through the AY, by selecting
// the register of port A at 0xa000 and reading 0xa002. See checkmaj_ay8910.
constexpr MapRow<u8> checkmaj_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x81ff, HANDLER_RAM,     HANDLER_RAM},
    {0xa000, 0xa000, {},              AY8910_select_0_w},
    {0xa001, 0xa001, {},              AY8910_data_0_w},
    {0xa002, 0xa002, AY8910_data_0_r, {}},
};

// ROM alone. With no RAM on the map the sound program has no stack to call or be interrupted with,
// which fits a machine that gives this CPU no interrupt.
constexpr MapRow<u8> kingball_sound_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
};

// One port number serves both ways: a read takes the command, a write sets the DAC's level.
constexpr MapRow<u8> kingball_sound_io[] = {
    {0x00, 0x00, sound_latch_r, DAC_data_0_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// --- Sound chips --------------------------------------------------------------------------------

constexpr AY8910Interface board_ay8910{.num = 1, .baseclock = ay_clock, .mixing_level = {50}};
// Port A of the chip is wired to the sound latch, so a read of it returns the last command. This
// stands in for the latch port that checkman_sound_io has.
constexpr AY8910Interface checkmaj_ay8910{
    .num = 1, .baseclock = 1'620'000, .mixing_level = {50}, .portAread = {sound_latch_r}};
// Plays beside the Galaxian circuit, not in place of it.
constexpr DACInterface kingball_dac{.num = 1, .mixing_level = {100}};

// --- Machines -----------------------------------------------------------------------------------

void construct_galaxian(MachineDescription& md) {
    // The program is driven by one NMI a frame. A Z80 cannot mask its NMI, which is why the maps
    // give the program an interrupt enable latch.
    mdesc_add_cpu(md, "main", CPU_Z80, main_clock)->memory(galaxian_map).vblank_irq(gen_nmi_pulse);
    // A board that needs more at its start replaces this and calls it first, as
    // machine_start_zigzag does.
    md.machine_start_fn = machine_start_galaxian;

    // A frame lasts 16.5 ms, which is 50,688 cycles of the main CPU.
    mdesc_set_timing(md, 60.606060f, 2500);
    // Of the 256 lines, 16 to 239 are visible: 224 of them. The game record's flags then turn the
    // picture.
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = galaxian_gfxdecodeinfo;
    mdesc_set_palette(md, 98, 32, palette_init_galaxian);
    // Sets both video functions. Constructors that need another way of forming the codes overwrite
    // the start alone, after this has run.
    mdesc_set_video(md, video_start_galaxian_base, video_update_galaxian);

    // The tag "galaxian" is what the machines without this circuit use to replace it; a change of
    // the tag must be made there too.
    mdesc_add_sound(md, "galaxian", galaxian_custom_sound);
}

// Makes one constructor per video start, so that a game record can point at it. The Galaxian
// machine must be built first, since it sets the start that is overwritten here.
template <bool (*Start)()>
void construct_with_video(MachineDescription& md) {
    construct_galaxian(md);
    md.video_start_fn = Start;
}

// These are references to instances of the template, and need no function of their own. The
// address map is still the Galaxian's; the bank latch at 0x6002 is put in by init_pisces, so a
// game needs both.
constexpr auto& construct_pisces = construct_with_video<video_start_galaxian_bank_bit>;
// Goes with init_gteikob2, which adds the bank latch and the flip latches.
constexpr auto& construct_gteikob2 = construct_with_video<video_start_galaxian_bank_bit_mirror>;
// Goes with init_batman2.
constexpr auto& construct_batman2 = construct_with_video<video_start_galaxian_high_bank>;
// Moon Cresta's wider codes on the Galaxian's addresses. The map has no latches for them, so
// init_mooncrgx installs them at 0x6000 to 0x6002.
constexpr auto& construct_mooncrgx = construct_with_video<video_start_galaxian_gfx_extend>;

// Differs in how the graphics ROM is decoded, and in nothing else.
void construct_streakng(MachineDescription& md) {
    construct_galaxian(md);
    md.gfx_decode_list = galaxian_split_graphics;
}

void construct_devilfsg(MachineDescription& md) {
    construct_streakng(md);
    // This program expects a maskable interrupt at each VBLANK, not the NMI, so the callback set
    // by construct_galaxian is replaced.
    mdesc_find_cpu(md, "main")->vblank_irq(gen_irq0_hold);
}

// Also the base of Moon Quasar and Moon Alien Part 2, so a change here reaches them as well.
void construct_mooncrst(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(mooncrst_map);
    md.video_start_fn = video_start_galaxian_gfx_extend;
}

// Built on the Galaxian and not on Moon Cresta, though its map is an amended Moon Cresta map: both
// the map and the video start are replaced anyway.
void construct_skybase(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(skybase_map);
    md.video_start_fn = video_start_galaxian_gfx_bank;
}

// Moon Cresta's map and latches stay; the video start alone changes.
void construct_moonqsr(MachineDescription& md) {
    construct_mooncrst(md);
    md.video_start_fn = video_start_galaxian_attr_bank;
}

void construct_scramblb(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(scramblb_map);
    // One colour more than the Galaxian's 98, for the blue background that 0x7003 switches.
    mdesc_set_palette(md, 99, 32, palette_init_galaxian_blue_bg);
    md.video_start_fn = video_start_galaxian_stars;
}

// Everything but the main CPU's clock and interrupt, the timing, the palette and the screen is
// replaced: map, machine start, graphics layout, video start and sound.
void construct_zigzag(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(zigzag_map);
    md.machine_start_fn = machine_start_zigzag;
    md.gfx_decode_list = galaxian_split_graphics;
    md.video_start_fn = video_start_galaxian_plain;
    // The Galaxian circuit goes and the AY comes in its place, in keeping with zigzag_map, which
    // has no writes to that circuit.
    mdesc_replace_sound(md, "galaxian", board_ay8910);
}

void construct_jumpbug(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(jumpbug_map);
    // The video start must match the five bank latches at 0x6002 to 0x6006.
    md.video_start_fn = video_start_galaxian_bank_select;
    mdesc_replace_sound(md, "galaxian", board_ay8910);
}

// The Galaxian circuit stays, since checkman_map keeps its writes, and the AY with its own CPU is
// added to it.
void construct_checkman(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(checkman_map).ports(checkman_io);
    // Added after the main CPU, so it is CPU 1, which checkman_command names.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'620'000)
        ->memory(checkman_sound_map)
        .ports(checkman_sound_io)
        .vblank_irq(gen_irq0_hold);
    md.video_start_fn = video_start_galaxian_gfx_extend;
    mdesc_add_sound(md, "ay", board_ay8910);
}

// The same game on the Galaxian's addresses: commands go through memory, so there are no I/O maps,
// and the AY replaces the Galaxian circuit.
void construct_checkmaj(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(checkmaj_map);
    // It gets 32 interrupts a frame, about 1,940 a second, where Checkman's sound CPU gets one a
    // frame.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 1'620'000)
        ->memory(checkmaj_sound_map)
        .vblank_irq(gen_irq0_hold, 32);
    // checkmaj_map has taken out the writes to the Galaxian circuit, so nothing could drive it
    // here.
    mdesc_replace_sound(md, "galaxian", checkmaj_ay8910);
}

void construct_kingball(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(kingball_map);
    // No interrupt is set up: the program watches the latch on port 0 and feeds the DAC from the
    // same port.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 2'500'000)
        ->memory(kingball_sound_map)
        .ports(kingball_sound_io);
    mdesc_add_sound(md, "dac", kingball_dac);
}

// The video start that Batman Part 2 has too, but on an amended Moon Cresta map.
void construct_scorpng(MachineDescription& md) {
    construct_galaxian(md);
    mdesc_find_cpu(md, "main")->memory(scorpng_map);
    md.video_start_fn = video_start_galaxian_high_bank;
}

// --- Game inits ---------------------------------------------------------------------------------

void init_pisces() { install_mem_write_handler(0, 0x6002, 0x6002, galaxian_gfx_bank_bit_w); }

// Takes the bank latch from init_pisces and then puts other handlers over the two flip latches of
// galaxian_map. The addresses are the Galaxian's, so this suits machines that use that map.
void init_gteikob2() {
    init_pisces();
    install_mem_write_handler(0, 0x7006, 0x7006, galaxian_flip_screen_x_inv_w);
    install_mem_write_handler(0, 0x7007, 0x7007, galaxian_flip_screen_y_inv_w);
}

// Orbitron uses this too, though with the plain Galaxian machine, so a change here affects both
// games.
void init_batman2() {
    init_pisces();
    install_mem_write_handler(0, 0x7006, 0x7006, galaxian_flip_screen_x_bit0_w);
    install_mem_write_handler(0, 0x7007, 0x7007, galaxian_flip_screen_y_bit0_w);
}

// Routes reads of the second and third ports through the handlers that mix in the fourth. The game
// record must supply four_port_ports.
void init_azurian() {
    init_pisces();
    install_mem_read_handler(0, 0x6800, 0x6800, azurian_in1_r);
    install_mem_read_handler(0, 0x7000, 0x7000, azurian_in2_r);
}

// Covers the lamps at 0x6000 and 0x6001 and the coin lock at 0x6002, which this board therefore
// lacks.
void init_mooncrgx() {
    install_mem_write_handler(0, 0x6000, 0x6002, galaxian_gfx_extend_swapped_w);
}
// The game runs on the Moon Cresta machine, but its writes to the graphics latches are dropped and
// so cannot widen the codes.
void init_moonal2() { install_mem_write_handler(0, 0xa000, 0xa002, HANDLER_NOP); }

// Replaces the reads of the first two ports; the writes at 0xa000 go on to the lamps.
void init_kingball() {
    install_mem_read_handler(0, 0xa000, 0xa000, kingball_in0_r);
    install_mem_read_handler(0, 0xa800, 0xa800, kingball_in1_r);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr StickBits left_right{.left = 0x04, .right = 0x08};

// Coins, controls and starts lie alike on every board; their switches differ.
constexpr auto galaxian_player_1 =
    join(active_high(0x01, IPT_COIN1), active_high(0x02, IPT_COIN2),
         joystick_8way(1, left_right, Active::high), buttons(1, {0x10}, Active::high),
         active_high(0x80, IPT_SERVICE1));

// Uses the bits of 0x1f and leaves 0xe0 to the board's switches. Player 1's controls leave 0x60,
// because the service coin takes 0x80. The masks in board_ports are these remainders.
constexpr auto galaxian_player_2 =
    join(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2),
         joystick_8way(2, left_right, Active::high), buttons(2, {0x10}, Active::high));

// clang-format off
constexpr auto galaxian_ports = join(
    port(galaxian_player_1, cabinet(0x20, 0x00), service_mode(0x40, Active::high)),
    port(galaxian_player_2, active_high(0x20, IPT_UNUSED),
         dip(0xc0, "Coinage", {{0x40, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default},
                               {0x80, "1 Coin/2 Credits"}, {0xc0, "Free Play"}})),
    port(dip(0x03, "Bonus Life", {{0x00, "7000", is_default}, {0x01, "10000"}, {0x02, "12000"},
                                  {0x03, "20000"}}),
         dip(0x04, "Lives", {{0x00, "2"}, {0x04, "3", is_default}}),
         on_when_high(0x08, "Unused SW 0-3"),
         active_high(0xf0, IPT_UNUSED)));
// clang-format on

// The other games' switches are not known.
constexpr auto board_ports = join(port(galaxian_player_1, unknown_switches<0x60>(Active::high)),
                                  port(galaxian_player_2, unknown_switches<0xe0>(Active::high)),
                                  port(unknown_switches<0xff>(Active::high)));

// For games that read port index 3: King & Balloon, Azurian Attack and Scorpion.
constexpr auto four_port_ports = join(board_ports, port(unknown_switches<0xff>(Active::high)));

// --- ROMs ---------------------------------------------------------------------------------------

// In a 64 KB space, as the maps reach it.
constexpr auto program(int region, u32 length) {
    // The region is 0x10000 long whatever the file's length, so a CPU address is also an offset
    // into the region. The length must reach as far as the ROM rows of the map.
    return join(rom_region(region, 0x10000), rom_load(unknown_file_name(region), 0, length));
}

// The main CPU's program.
constexpr auto program(u32 length) { return program(REGION_TYPE_CPU1, length); }

// The set the others are made from: with_regions puts a new region in place of the one of the same
// type, or adds it. The PROM's 0x20 bytes are the 32 colours.
constexpr auto galaxian_roms =
    join(program(0x4000), unnamed_image(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_PROMS, 0x20));

// Boards that widen the codes have more graphics.
constexpr auto wide_graphics(u32 length) {
    return unnamed_image(REGION_TYPE_GFX1, length, REGIONFLAG_DISPOSE);
}

// Twice the Galaxian's graphics, for machines with a bank latch or wider codes.
constexpr auto banked_roms = with_regions(galaxian_roms, wide_graphics(0x2000));
// The program's 0x6000 bytes fill the ROM row of skybase_map, which ends at 0x5fff.
constexpr auto skybase_roms = with_regions(galaxian_roms, program(0x6000), wide_graphics(0x4000));
// As large as banked_roms, but used by the machines that decode it with galaxian_split_graphics.
constexpr auto streakng_roms = with_regions(galaxian_roms, wide_graphics(0x2000));

// Two pieces with a gap: 0x4000 bytes at 0, then 0x3000 at 0x8000, which end at 0xafff as
// jumpbug_map does.
constexpr auto jumpbug_roms =
    with_regions(galaxian_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                 unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x4000),
                 rom_load("cpu1-2.bin", 0x8000, 0x3000), wide_graphics(0x3000));

// The second piece lies at 0x5000 to 0x67ff, leaving 0x4000 free for the RAM in scorpng_map.
constexpr auto scorpng_roms = with_regions(banked_roms, rom_region(REGION_TYPE_CPU1, 0x10000),
                                           unnamed_series<1>(REGION_TYPE_CPU1, 0x0000, 0x4000),
                                           rom_load("cpu1-2.bin", 0x5000, 0x1800));

// Each graphics chip of 2 KB is seen twice.
constexpr auto doubled_graphics =
    join(rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
         rom_load("gfx1-1.bin", 0x0000, 0x0800), rom_reload(0x0800, 0x0800),
         rom_load("gfx1-2.bin", 0x1000, 0x0800), rom_reload(0x1800, 0x0800));

// The Japanese version inherits this set; the 0x1000 bytes for CPU 2 fit the ROM row of both sound
// maps.
constexpr auto checkman_roms =
    with_regions(galaxian_roms, doubled_graphics, program(REGION_TYPE_CPU2, 0x1000));

// The program ends at 0x2fff, so the 4 KB above it, which the Moon Cresta map counts as ROM, holds
// nothing from the file.
constexpr auto kingball_roms = with_regions(galaxian_roms, program(0x3000), doubled_graphics,
                                            program(REGION_TYPE_CPU2, 0x2000));

// Its two graphics chips in halves, each 2 KB on from the other's.
constexpr auto zigzag_roms =
    with_regions(galaxian_roms, rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
                 rom_load("gfx1-1.bin", 0x0000, 0x0800), rom_continue(0x1000, 0x0800),
                 rom_load("gfx1-2.bin", 0x0800, 0x0800), rom_continue(0x1800, 0x0800));

// --- Games --------------------------------------------------------------------------------------

constexpr u32 rot90 = ORIENT_ROT90;
// For monitors mounted the other way up; clones may override the parent's turn with it.
constexpr u32 rot270 = ORIENT_ROT270;

// clang-format off
constexpr GameRecord galaxian{"galaxian", "", "1979", "Galaxian (Namco set 1)", "Namco",
    construct_galaxian, galaxian_ports, galaxian_roms, rot90};
// This and the records after it have names because clone_of needs the parent, or to keep a parent
// beside them in the table.
constexpr GameRecord redufo{"redufo", "", "19??",
    "Defend the Terra Attack on the Red UFO (bootleg)", "bootleg",
    construct_galaxian, board_ports, galaxian_roms, rot90, init_pisces};
constexpr GameRecord pisces{"pisces", "", "19??", "Pisces", "Subelectro",
    construct_pisces, board_ports, banked_roms, rot90, init_pisces};
// The same machine, ports and ROM layout as Pisces, but a parent in its own right with clones of
// its own.
constexpr GameRecord uniwars{"uniwars", "", "1980", "UniWar S", "Irem",
    construct_pisces, board_ports, banked_roms, rot90, init_pisces};
constexpr GameRecord zigzag{"zigzag", "", "1982", "Zig Zag (Galaxian hardware, set 1)", "LAX",
    construct_zigzag, board_ports, zigzag_roms, rot90};
constexpr GameRecord jumpbug{"jumpbug", "", "1981", "Jump Bug", "Rock-ola",
    construct_jumpbug, board_ports, jumpbug_roms, rot90};
// The Japanese clone replaces the constructor, and keeps these ports and ROMs.
constexpr GameRecord checkman{"checkman", "", "1982", "Checkman", "Zilec-Zenitone",
    construct_checkman, board_ports, checkman_roms, rot90};
constexpr GameRecord mooncrst{"mooncrst", "", "1980", "Moon Cresta (Nichibutsu)", "Nichibutsu",
    construct_mooncrst, board_ports, banked_roms, rot90};
// The init function drops the graphics writes; its clone inherits it.
constexpr GameRecord moonal2{"moonal2", "", "1980", "Moon Alien Part 2", "Nichibutsu",
    construct_mooncrst, board_ports, banked_roms, rot90, init_moonal2};
// Needs the four ports, as kingball_in0_r reads the fourth.
constexpr GameRecord kingball{"kingball", "", "1980", "King & Balloon (US)", "Namco",
    construct_kingball, four_port_ports, kingball_roms, rot90, init_kingball};

// The second string is the parent's name; it can belong to a game outside this table, as theend
// does for Omega. A clone takes from its parent what its braces do not name: gteikob2 changes
// maker, constructor, turn and init, and keeps the ports and ROMs of UniWar S.
constexpr GameRecord games[] = {
    galaxian,
    clone_of(galaxian, "galaxiaj", "Galaxian (Namco set 2)"),
    clone_of(galaxian, "galmidw", "Galaxian (Midway)",
             {.manufacturer = "[Namco] (Midway license)"}),
    clone_of(galaxian, "galmidwo", "Galaxian (Midway, old rev)",
             {.manufacturer = "[Namco] (Midway license)"}),
    clone_of(galaxian, "superg", "Super Galaxians",
             {.manufacturer = "hack", .input_port_list = board_ports}),
    clone_of(galaxian, "galapx", "Galaxian Part X", {.manufacturer = "hack"}),
    clone_of(galaxian, "galap1", "Space Invaders Galactica", {.manufacturer = "hack"}),
    clone_of(galaxian, "galap4", "Galaxian Part 4", {.manufacturer = "hack"}),
    clone_of(galaxian, "galturbo", "Galaxian Turbo", {.manufacturer = "hack"}),
    clone_of(galaxian, "swarm", "Swarm", {.manufacturer = "hack", .input_port_list = board_ports}),
    clone_of(galaxian, "zerotime", "Zero Time",
             {.manufacturer = "Petaco S.A.", .input_port_list = board_ports}),
    {"warofbug", "", "1981", "War of the Bugs or Monsterous Manouvers in a Mushroom Maze",
     "Armenia",
     construct_galaxian, board_ports, galaxian_roms, rot90, init_pisces},
    redufo,
    clone_of(redufo, "exodus", "Exodus (bootleg?)", {.manufacturer = "Subelectro"}),
    {"azurian", "", "1982", "Azurian Attack", "Rait Electronics Ltd",
     construct_galaxian, four_port_ports, galaxian_roms, rot90, init_azurian},
    {"orbitron", "", "19??", "Orbitron", "Signatron USA",
     construct_galaxian, board_ports, galaxian_roms, rot270, init_batman2},
    {"blkhole", "", "1981", "Black Hole", "TDS",
     construct_galaxian, board_ports, galaxian_roms, rot90},

    {"omega", "theend", "19??", "Omega", "bootleg?",
     construct_galaxian, board_ports, galaxian_roms, rot270},
    {"frogg", "frogger", "19??", "Frog (Galaxian hardware)", "bootleg",
     construct_galaxian, board_ports, galaxian_roms, rot90},

    pisces,
    clone_of(pisces, "piscesb", "Pisces (bootleg)", {.manufacturer = "bootleg"}),
    uniwars,
    clone_of(uniwars, "gteikoku", "Gingateikoku No Gyakushu"),
    clone_of(uniwars, "gteikokb", "Gingateikoku No Gyakushu (bootleg set 1)",
             {.manufacturer = "bootleg", .flags = rot270}),
    clone_of(uniwars, "spacbatt", "Space Battle", {.manufacturer = "bootleg"}),
    clone_of(uniwars, "gteikob2", "Gingateikoku No Gyakushu (bootleg set 2)",
             {.manufacturer = "bootleg", .construct_fn = construct_gteikob2, .flags = rot270,
              .init_fn = init_gteikob2}),
    {"batman2", "phoenix", "1981", "Batman Part 2", "bootleg",
     construct_batman2, board_ports, banked_roms, rot270, init_batman2},

    {"streakng", "", "1981", "Streaking", "Shoei",
     construct_streakng, board_ports, streakng_roms, rot90 | GAMEFLAG_IMPERFECT_COLORS},
    {"ghostmun", "puckman", "1981", "Ghost Muncher", "bootleg",
     construct_streakng, board_ports, streakng_roms, rot90},
    {"pacmanbl", "puckman", "1981", "Pac-Man (bootleg on Galaxian hardware)", "bootleg",
     construct_streakng, board_ports, streakng_roms, rot270, init_pisces},

    {"devilfsg", "devilfsh", "1984", "Devil Fish (Galaxian hardware, bootleg?)", "Vision / Artic",
     construct_devilfsg, board_ports, streakng_roms, rot270},

    zigzag,
    clone_of(zigzag, "zigzag2", "Zig Zag (Galaxian hardware, set 2)"),
    {"scramblb", "scramble", "1981", "Scramble (bootleg on Galaxian hardware)", "bootleg",
     construct_scramblb, board_ports, galaxian_roms, rot90},
    jumpbug,
    clone_of(jumpbug, "jumpbugb", "Jump Bug (bootleg)", {.manufacturer = "bootleg"}),
    {"levers", "", "1983", "Levers", "Rock-ola",
     construct_jumpbug, board_ports, jumpbug_roms, rot90},
    checkman,
    clone_of(checkman, "checkmaj", "Checkman (Japan)",
             {.manufacturer = "Jaleco", .construct_fn = construct_checkmaj}),

    mooncrst,
    clone_of(mooncrst, "mooncrsa", "Moon Cresta (Nichibutsu, old rev)"),
    clone_of(mooncrst, "mooncrsg", "Moon Cresta (Gremlin)", {.manufacturer = "Gremlin"}),
    clone_of(mooncrst, "smooncrs", "Super Moon Cresta",
             {.year = "1980?", .manufacturer = "Gremlin"}),
    clone_of(mooncrst, "mooncrsb", "Moon Cresta (bootleg set 1)", {.manufacturer = "bootleg"}),
    clone_of(mooncrst, "mooncrs2", "Moon Cresta (bootleg set 2)"),
    clone_of(mooncrst, "fantazia", "Fantazia",
             {.manufacturer = "bootleg", .flags = rot90 | GAMEFLAG_IMPERFECT_COLORS}),
    clone_of(mooncrst, "eagle", "Eagle (set 1)", {.manufacturer = "Centuri"}),
    clone_of(mooncrst, "eagle2", "Eagle (set 2)", {.manufacturer = "Centuri"}),
    moonal2,
    clone_of(moonal2, "moonal2b", "Moon Alien Part 2 (older version)"),
    clone_of(mooncrst, "mooncrgx", "Moon Cresta (bootleg on Galaxian hardware)",
             {.manufacturer = "bootleg", .construct_fn = construct_mooncrgx, .flags = rot270,
              .init_fn = init_mooncrgx}),
    {"skybase", "", "1982", "Sky Base", "Omori Electric Co., Ltd.",
     construct_skybase, board_ports, skybase_roms, rot90},
    {"moonqsr", "", "1980", "Moon Quasar", "Nichibutsu",
     construct_moonqsr, board_ports, banked_roms, rot90},
    kingball,
    clone_of(kingball, "kingbalj", "King & Balloon (Japan)"),
    {"scorpng", "", "19??", "Scorpion (bootleg on Galaxian hardware)", "Dorneer",
     construct_scorpng, four_port_ports, scorpng_roms, rot90},
};
// clang-format on

}  // namespace

// Outside the unnamed namespace, and marked extern, because a const object would otherwise be
// visible in this source alone.
extern const GameTable galaxian_games{games};

}  // namespace vesk
