// The Pac-Man board and the games that were built on it: one Z80, the character and sprite video
// of pacman_video.cpp, and three voices of wave-table sound.
#include "drivers/namco/pacman.h"

#include "audio/psg/ay8910.h"
#include "audio/psg/sn76496.h"
#include "drivers/namco/pacman_video.h"

namespace vesk {
namespace {

// What the board's callbacks keep between calls. The reset works out the speedup flag and the
// vertical-blank callback reads it, while the two counters advance when a program reads a certain
// port or address. None of the reset functions here puts the counters back to zero, so they run on
// across a reset.
struct {
    bool speedup_enabled = false;
    // Wraps from 255 to 0, so the reads that step it run through all 256 values in turn.
    u8 mschamp_counter = 0;
    u16 alibaba_counter = 0;
} board;

// Registers the counters under the board's name. The speedup flag is left out of the list, as it
// follows from the program's bytes and is worked out at reset.
void machine_start_pacman() {
    start_state("pacman", board, board.mschamp_counter, board.alibaba_counter);
}

// --- The speedup cheat --------------------------------------------------------------------------

constexpr int speedup_port = 4;

// The second byte keeps the ROM's checksum right.
constexpr SpeedupPatch speedup_patches[] = {pacman_speed_patch, {0x1ffd, 0x00, 0xbd}};

// Runs at reset. The flag comes out true for the normal bytes and for the fast ones, so a reset
// while the cheat is on, with the patch still in the program, does not turn the cheat off for
// good.
void machine_init_pacman() { board.speedup_enabled = speedup_fits(speedup_patches); }

// Called once a frame, so the cheat follows its key while the game runs: with the key up the same
// call writes the normal bytes back. program_start is an offset into the cpu1 region, not an
// address as the CPU sees it.
void apply_speedup(u32 program_start) {
    // The flag also guards the read of port 4. Games such as Crush Roller share this callback, but
    // their port lists end at port 3.
    if (board.speedup_enabled) speedup_apply(speedup_patches, program_start, speedup_port);
}

// --- The board ----------------------------------------------------------------------------------

void pacman_interrupt() {
    apply_speedup(0);
    gen_irq0_hold();
}

// The offset counts from the start of the map's row, so 0x5004 drives lamp 0 and 0x5005 lamp 1.
// Only bit 0 of the data matters.
void pacman_leds_w(u32 offset, u8 data) { board_led_set(offset, bit(data, 0)); }
void pacman_coin_counter_w(u32 offset, u8 data) { coin_counter_update(offset, bit(data, 0)); }

// clang-format off
constexpr MapRow<u8> pacman_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x4c00, 0x4fef, HANDLER_RAM, HANDLER_RAM},
    {0x4ff0, 0x4fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x5000, 0x503f, in_port_0_r, {}},
    {0x5040, 0x507f, in_port_1_r, {}},
    {0x5080, 0x50bf, in_port_2_r, {}},
    {0x50c0, 0x50ff, in_port_3_r, {}},
    {0x5000, 0x5000, {},          interrupt_enable_w},
    {0x5001, 0x5001, {},          namco_sound_enable_w},
    {0x5002, 0x5002, {},          HANDLER_NOP},
    {0x5003, 0x5003, {},          pengo_flipscreen_w},
    {0x5004, 0x5005, {},          pacman_leds_w},
    {0x5007, 0x5007, {},          pacman_coin_counter_w},
    {0x5040, 0x505f, {},          {namco_nibble_sound_w, &namco_sound_registers}},
    {0x5060, 0x506f, {},          {HANDLER_RAM, &spriteram_2}},
    {0x50c0, 0x50c0, {},          watchdog_kick_w},
    {0x8000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xc3ff, {},          generic_videoram_w},
    {0xc400, 0xc7ef, {},          generic_colorram_w},
    {0xffff, 0xffff, {},          HANDLER_NOP},
};

constexpr MapRow<u8> pacman_io[] = {
    {0x00, 0x00, {}, interrupt_vector_w},
};
// clang-format on

constexpr GraphicsDecodeEntry pacman_graphics[] = {
    {REGION_TYPE_GFX1, 0, &pacman_character_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &pacman_sprite_layout, 0, 32},
};

// The board, as the games that are not Pac-Man's own have it.
void construct_board(MachineDescription& md) {
    // The constructors of the other games look this CPU up as "main" and replace the sound chip as
    // "namco", so both names have to stay as they are.
    mdesc_add_cpu(md, "main", CPU_Z80, PACMAN_CLOCK)
        ->memory(pacman_map)
        .ports(pacman_io)
        .vblank_irq(gen_irq0_hold);
    // No reset function is set here. A game that builds on this alone never tests for the speedup
    // patches, and its flag stays false.
    md.machine_start_fn = machine_start_pacman;

    // The visible 288 x 224 pixels are the 36 x 28 characters of 8 x 8 that the video code draws.
    mdesc_set_pacman_screen(md);
    md.gfx_decode_list = pacman_graphics;
    // The 128 lookup entries are 32 colour codes of four pens each, as the graphics are two bits
    // deep. They pick from 16 colours.
    mdesc_set_palette(md, 16, 128, pacman_palette_init);
    mdesc_set_video(md, pacman_video_start, pengo_video_update);

    mdesc_add_sound(md, "namco", pacman_namco_interface);
}

// Pac-Man's program and those like it, which the speedup cheat can patch.
void construct_pacman(MachineDescription& md) {
    // The board comes first, since the lines after it replace what it has set.
    construct_board(md);
    // This callback and the reset function below belong together: without the reset the flag would
    // stay false, and the callback would do no more than raise the interrupt.
    mdesc_find_cpu(md, "main")->vblank_irq(pacman_interrupt);
    md.machine_reset_fn = machine_init_pacman;
}

// --- Ms. Pac-Man: starts as Pac-Man, until the program switches to the decrypted image ----------

constexpr u32 mspacman_image = 0x10000;

// The switch goes one way. A 1 brings in the second image and other values are ignored, so only a
// reset leads back to the first.
void mspacman_activate_w(u32, u8 data) {
    if (data == 1) bank_select(1, REGION_TYPE_CPU1, mspacman_image);
}

// The patch goes into the second image, at 0x1180b and 0x11ffd in the region. It leaves alone the
// bytes of the first image, which are the ones speedup_fits compares at reset.
void mspacman_interrupt() {
    apply_speedup(mspacman_image);
    gen_irq0_hold();
}

// The program writes through bank 1 as well as reading, into either image, so the state holds
// the whole program region rather than the one window the bank showed at the start.
void machine_start_mspacman() {
    // Called first so that the board's counters are still saved along with the program.
    machine_start_pacman();
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    state_save_add_u8("mspacman", 0, "program", program.data(), program.size());
}

// Puts the first image back in the bank, so that after each reset the program has to write 1 to
// 0x5006 again before the second one shows.
void machine_init_mspacman() {
    bank_select(1, REGION_TYPE_CPU1, 0);
    machine_init_pacman();
}

// clang-format off
constexpr auto mspacman_map = amend_map(pacman_map, {
    {0x0000, 0x3fff, HANDLER_BANK1, HANDLER_BANK1},
    {0x5006, 0x5006, {},            mspacman_activate_w},
    {0x8000, 0xbfff, HANDLER_BANK1, HANDLER_BANK1},
});
// clang-format on

void construct_mspacman(MachineDescription& md) {
    // The order matters, as the lines below override what construct_pacman sets. The start and
    // reset functions put in its place call Pac-Man's own, so nothing of those is lost; the
    // interrupt callback repeats Pac-Man's with another start address.
    construct_pacman(md);
    mdesc_find_cpu(md, "main")->memory(mspacman_map).vblank_irq(mspacman_interrupt);
    md.machine_start_fn = machine_start_mspacman;
    md.machine_reset_fn = machine_init_mspacman;
}

// --- Champion Edition: two games in one ROM, chosen by a switch ---------------------------------

u8 mschamp_kludge_r(u32) { return board.mschamp_counter++; }

// The switch is read here and nowhere else, so moving it during play has no effect until the next
// reset.
void machine_init_mschamp() {
    // With the bit set, bank 1 starts at 0x18000 and bank 2 at 0x1c000; with it clear, at 0x10000
    // and 0x14000. Each game thus has a 0x8000 half of the ROM, which is loaded at 0x10000.
    const u32 game = bit(input_port_read(3), 0) ? 0x18000 : 0x10000;
    bank_select(1, REGION_TYPE_CPU1, game);
    bank_select(2, REGION_TYPE_CPU1, game + 0x4000);
}

// clang-format off
constexpr auto mschamp_map = amend_map(pacman_map, {
    {0x0000, 0x3fff, HANDLER_BANK1,    {}},
    {0x50c0, 0x50ff, HANDLER_UNMAPPED, {}},
    {0x8000, 0x9fff, HANDLER_BANK2,    {}},
    {0xa000, 0xbfff, HANDLER_UNMAPPED, {}},
});
// clang-format on

constexpr auto mschamp_io = amend_map(pacman_io, {{0x00, 0x00, mschamp_kludge_r, {}}});

// Both kinds of graphics come from one region, the characters in its first 0x1000 bytes and the
// sprites in the next. The offsets have to agree with the way mschamp_roms lays out its pieces.
constexpr GraphicsDecodeEntry mschamp_graphics[] = {
    {REGION_TYPE_GFX1, 0x0000, &pacman_character_layout, 0, 32},
    {REGION_TYPE_GFX1, 0x1000, &pacman_sprite_layout, 0, 32},
};

void construct_mschamp(MachineDescription& md) {
    // Built on the plain board and not on construct_pacman, so the speedup patch is never tried on
    // this program, and the reset function set below displaces no other.
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(mschamp_map).ports(mschamp_io);
    md.machine_reset_fn = machine_init_mschamp;
    md.gfx_decode_list = mschamp_graphics;
}

// --- Epos conversions ---------------------------------------------------------------------------

// clang-format off
constexpr auto theglobp_map = amend_map(pacman_map, {
    {0x0000, 0x3fff, HANDLER_BANK1,    {}},
    {0x8000, 0xbfff, HANDLER_UNMAPPED, {}},
});
// clang-format on

// Port reads step the board's decryption, whose working is not known: the bank stays on the one
// plain image.
constexpr auto theglobp_io = amend_map(pacman_io, {{0x00, 0xff, HANDLER_NOP, {}}});

// Only the CPU's memory and port maps differ from the plain board. Interrupt, video and sound stay
// as construct_board sets them.
void construct_theglobp(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(theglobp_map).ports(theglobp_io);
}

// --- Sanritsu's boards: an NMI for each frame, and other sound chips ----------------------------

constexpr int sanritsu_sound_clock = 1'789'750;

constexpr AY8910Interface dremshpr_ay8910{
    .num = 1, .baseclock = sanritsu_sound_clock, .mixing_level = {50}};

// Both lists hold one entry for each chip, so they have to change together with num.
constexpr SN76496Interface vanvan_sn76496{
    .num = 2, .baseclock = {sanritsu_sound_clock, sanritsu_sound_clock}, .mixing_level = {75, 75}};

// clang-format off
constexpr MapRow<u8> dremshpr_io[] = {
    {0x06, 0x06, {}, AY8910_data_0_w},
    {0x07, 0x07, {}, AY8910_select_0_w},
};

// Written out in full instead of amending Pac-Man's map, because the input ports answer at single
// addresses here and not over blocks of 64. There are no wave-table registers at 0x5040, and
// 0x5001 sets the background colour where Pac-Man has the sound enable.
constexpr MapRow<u8> vanvan_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM, {generic_colorram_w, &colorram}},
    {0x4800, 0x4fef, HANDLER_RAM, HANDLER_RAM},
    {0x4ff0, 0x4fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x5000, 0x5000, in_port_0_r, interrupt_enable_w},
    {0x5001, 0x5001, {},          vanvan_bgcolor_w},
    {0x5002, 0x5002, {},          HANDLER_NOP},
    {0x5003, 0x5003, {},          pengo_flipscreen_w},
    {0x5005, 0x5006, {},          HANDLER_NOP},
    {0x5007, 0x5007, {},          pacman_coin_counter_w},
    {0x5040, 0x5040, in_port_1_r, {}},
    {0x5060, 0x506f, {},          {HANDLER_RAM, &spriteram_2}},
    {0x5080, 0x5080, in_port_2_r, HANDLER_NOP},
    {0x50c0, 0x50c0, in_port_3_r, watchdog_kick_w},
    {0x8000, 0x8fff, HANDLER_ROM, HANDLER_ROM},
    {0xb800, 0xb87f, {},          HANDLER_NOP},
    {0xffff, 0xffff, {},          HANDLER_NOP},
};

// One port for each of the two sound chips.
constexpr MapRow<u8> vanvan_io[] = {
    {0x01, 0x01, {}, SN76496_command_0_w},
    {0x02, 0x02, {}, SN76496_command_1_w},
};
// clang-format on

void construct_dremshpr(MachineDescription& md) {
    construct_board(md);
    // The new port map has no place for an interrupt vector, and none is needed: the Z80 takes an
    // NMI at the fixed address 0x0066. Vertical blank has to pulse the NMI for that reason, and
    // not hold IRQ 0.
    mdesc_find_cpu(md, "main")->ports(dremshpr_io).vblank_irq(gen_nmi_pulse);
    mdesc_replace_sound(md, "namco", dremshpr_ay8910);
}

void construct_vanvan(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(vanvan_map).ports(vanvan_io).vblank_irq(gen_nmi_pulse);
    // Hides two columns of characters at each end: 16 to 271 is 256 pixels, or 32 of the 36
    // columns. The sprites are clipped to the same span.
    md.initial_visible_area = {16, 271, 0, 223};
    // Differs from the board's usual update in its sprites. They are drawn without the one-line
    // offset, and see-through by pen 0 instead of by colour 0 after the lookup.
    md.video_update_fn = vanvan_video_update;
    mdesc_replace_sound(md, "namco", vanvan_sn76496);
}

// --- Ali Baba -----------------------------------------------------------------------------------

void alibaba_lockout_w(u32, u8 data) { coin_lockout_set_all(!bit(data, 0)); }

// The sprites' positions lie between the two halves of the sound registers.
void alibaba_sound_w(u32 offset, u8 data) {
    // The row starts at 0x5040, and the three ranges are 16 bytes each. A write to 0x5045 reaches
    // sound register 0x05, one to 0x5055 lands in spriteram_2[5], and one to 0x5065, at offset
    // 0x25, goes to register 0x15.
    if (offset < 0x10) {
        namco_nibble_sound_w(offset, data);
    } else if (offset < 0x20) {
        spriteram_2[offset - 0x10] = data;
    } else {
        // Closes the gap that the sprite bytes leave, so that the sound code sees 32 registers in
        // a row.
        namco_nibble_sound_w(offset - 0x10, data);
    }
}

// What the board really answers at these two addresses is not known.
u8 alibaba_mystery_1_r(u32) { return u8(machine_noise.below(16)); }
// The counter steps before the test, so from zero the first 1023 reads give 0 and the next 1024
// give 1, and so on in turn. The wrap at 65536 does not disturb the rhythm, as that is a multiple
// of 2048.
u8 alibaba_mystery_2_r(u32) { return bit(++board.alibaba_counter, 10); }

// clang-format off
constexpr MapRow<u8> alibaba_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,         HANDLER_ROM},
    {0x4000, 0x43ff, HANDLER_RAM,         {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM,         {generic_colorram_w, &colorram}},
    {0x4ef0, 0x4eff, HANDLER_RAM,         {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x4c00, 0x4fff, HANDLER_RAM,         HANDLER_RAM},
    {0x5000, 0x503f, in_port_0_r,         {}},
    {0x5040, 0x507f, in_port_1_r,         {}},
    {0x5080, 0x50bf, in_port_2_r,         {}},
    {0x5000, 0x5000, {},                  watchdog_kick_w},
    {0x5004, 0x5005, {},                  pacman_leds_w},
    {0x5006, 0x5006, {},                  alibaba_lockout_w},
    {0x5007, 0x5007, {},                  pacman_coin_counter_w},
    {0x5040, 0x506f, {},                  {alibaba_sound_w, &namco_sound_registers}},
    {0x5060, 0x506f, {},                  {HANDLER_RAM, &spriteram_2}},  // only for the pointer
    {0x50c0, 0x50c0, alibaba_mystery_1_r, namco_sound_enable_w},
    {0x50c1, 0x50c1, alibaba_mystery_2_r, pengo_flipscreen_w},
    {0x50c2, 0x50c2, {},                  interrupt_enable_w},
    {0x8000, 0x8fff, HANDLER_ROM,         HANDLER_ROM},
    {0x9000, 0x93ff, HANDLER_RAM,         HANDLER_RAM},
    {0xa000, 0xa7ff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xc3ff, {},                  generic_videoram_w},
    {0xc400, 0xc7ef, {},                  generic_colorram_w},
};
// clang-format on

void construct_alibaba(MachineDescription& md) {
    construct_board(md);
    // The empty port map also takes away the interrupt vector's port, which construct_board had
    // put there.
    mdesc_find_cpu(md, "main")->memory(alibaba_map).ports({});  // nothing on the I/O ports
}

// --- Ponpoko ------------------------------------------------------------------------------------

void move_last_strips_first(int region, size_t block_size) {
    constexpr size_t strip_size = 8;
    const std::span<u8> rom = region_bytes(region);
    // The region's size has to be a multiple of block_size, or the iterator would step past the
    // end without ever being equal to it. Both regions here are 0x1000 bytes, which makes 256
    // blocks of 16 or 128 of 32.
    for (auto block = rom.begin(); block != rom.end(); block += block_size) {
        // Brings the last eight bytes to the front and moves the rest up by eight. In a block of
        // 32, strips 0 1 2 3 become 3 0 1 2; in a block of 16 the two halves change places.
        std::rotate(block, block + (block_size - strip_size), block + block_size);
    }
}

// Its graphics ROMs hold the strips from left to right; Pac-Man's have the rightmost first.
void init_ponpoko() {
    // A character is one block of 16 bytes, while a sprite takes 64 and so spans two blocks of 32.
    // This has to run once, before the graphics are decoded: a second pass would swap the
    // characters back.
    move_last_strips_first(REGION_TYPE_GFX1, 16);
    move_last_strips_first(REGION_TYPE_GFX2, 32);
}

// --- Inputs -------------------------------------------------------------------------------------

// clang-format off
constexpr auto pacman_ports = join(
    pacman_controls,
    port(pacman_coinage_and_lives,
         dip(0x30, "Bonus Life", {{0x00, "10000", is_default}, {0x10, "15000"}, {0x20, "20000"},
                                  {0x30, "None"}}),
         pacman_difficulty,
         dip(0x80, "Ghost Names", {{0x80, "Normal", is_default}, {0x00, "Alternate"}})),
    port(active_high(0xff, IPT_UNUSED)),
    pacman_speedup_port);

// Takes the "Ghost Names" switch out of port 2 and leaves the other settings as Pac-Man has them.
constexpr auto mspacman_ports = amend_port(pacman_ports, 2, active_low(0x80, IPT_UNUSED));

// Bit 0 of port 3 is the switch that machine_init_mschamp reads to choose the game. The CPU does
// not see this port, since mschamp_map leaves 0x50c0-0x50ff unmapped.
constexpr auto mschamp_ports = amend_port(
    amend_port(mspacman_ports, 0, active_low(0x80, IPT_COIN3)),
    3, unknown_settings<0x01>("Game"), unknown_switches<0x0e>());

// What the other games' switches are for is known, but not on which bits they lie:
//   Crush Roller          Coinage, Lives, First Pattern, Teleport Holes
//   Ponpoko               Bonus Life, Lives, Cabinet; in the second bank Coinage, Demo Sounds
//   Eyes and its kin      Coinage, Lives, Bonus Life, Cabinet (Lizard Wizard: Difficulty)
//   The Glob              Lives, Difficulty, Demo Sounds
//   Dream Shopper         Cabinet, Flip Screen, Bonus Life, Lives, Coinage
//   Van-Van Car           Cabinet, Flip Screen, Lives, Coin A, Coin B; then Invulnerability
constexpr auto unknown_bank = port(unknown_switches<0xff>());
// Keeps port 3 in the list for a board without a second bank of switches, because the memory map
// still has a read handler for it.
constexpr auto no_bank = port(active_high(0xff, IPT_UNUSED));

// Where nothing more is known, a player's button takes the line that follows the joystick's.
constexpr auto button_controls = amend_port(
    amend_port(pacman_controls, 0, buttons(1, {0x10})),
    1, buttons(2, {0x10}), unknown_switches<0x80>());

// Cabinet takes bit 4 of port 0, where Pac-Man has its rack test. The mask 0x90 covers bits 4 and
// 7 of port 1, which are service mode and cabinet on Pac-Man.
constexpr auto crush_ports = join(
    amend_port(amend_port(pacman_controls, 0, unknown_settings<0x10>("Cabinet")),
               1, active_low(0x90, IPT_UNKNOWN)),
    unknown_bank, no_bank);

// The stick and the button are active high here, unlike the coin and start lines that stay in the
// upper bits of the same ports.
constexpr auto ponpoko_player(int player) {
    return join(joystick_8way(player, pacman_stick, Active::high),
                buttons(player, {0x10}, Active::high));
}

// The inner amendments replace the low five bits of ports 0 and 1, and the rest comes from
// button_controls.
constexpr auto ponpoko_ports = join(
    amend_port(amend_port(button_controls, 0, ponpoko_player(1)), 1, ponpoko_player(2)),
    unknown_bank, unknown_bank);

// Written out anew, as little but the sticks and the start lines sits where Pac-Man has it. Both
// players' buttons are on port 1, at bits 4 and 7.
constexpr auto eyes_ports = join(
    port(joystick_4way(1, pacman_stick), service_mode(0x10), active_low(0x20, IPT_COIN1),
         active_low(0x40, IPT_TILT), active_low(0x80, IPT_COIN2)),
    port(joystick_4way(2, pacman_stick), buttons(1, {0x10}), active_low(0x20, IPT_START1),
         active_low(0x40, IPT_START2), buttons(2, {0x80})),
    unknown_bank, no_bank);

constexpr auto one_bank_ports = join(button_controls, unknown_bank, no_bank);
constexpr auto two_bank_ports = join(button_controls, unknown_bank, unknown_bank);

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto program_region = rom_region(REGION_TYPE_CPU1, 0x10000);
constexpr auto lower_program = unnamed_series<4>(REGION_TYPE_CPU1, 0x0000, 0x1000);

// Each load goes into the region declared before it, so the order of the entries counts. In the
// PROM region the palette takes the first 0x20 bytes and the lookup table follows at 0x20, where
// pacman_palette_init looks for it.
constexpr auto pacman_roms = join(
    program_region,
    rom_series(0x0000, 0x1000, {"pacman.6e", "pacman.6f", "pacman.6h", "pacman.6j"}),
    rom_image(REGION_TYPE_GFX1, "pacman.5e", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "pacman.5f", 0x1000, REGIONFLAG_DISPOSE),
    rom_region(REGION_TYPE_PROMS, 0x120),
    rom_load("82s123.7f", 0x000, 0x020),
    rom_load("82s126.4a", 0x020, 0x100),
    rom_region(REGION_TYPE_SOUND1, 0x200),
    rom_series(0x000, 0x100, {"82s126.1m", "82s126.3m"}));

constexpr auto board_roms = unnamed(pacman_roms);

// For games of which it is not known whether their program goes on at 0x8000.
constexpr auto open_ended_roms = with_regions(board_roms,
    program_region, lower_program, rom_load("cpu1-5.bin", 0x8000, 0x4000).optional());

// One decoded file of 0x4000 bytes stands in for the four program ROMs. The graphics and PROMs
// stay as on the plain board.
constexpr auto encrypted_roms = with_regions(board_roms,
    program_region, rom_load("cpu1-plain.bin", 0x0000, 0x4000));

constexpr auto scrambled_roms = with_regions(encrypted_roms,
    rom_image(REGION_TYPE_GFX1, "gfx1-plain.bin", 0x1000, REGIONFLAG_DISPOSE),
    rom_image(REGION_TYPE_GFX2, "gfx2-plain.bin", 0x1000, REGIONFLAG_DISPOSE));

// The region holds two images of 64K. The decoded file is split in two, for 0x10000 and 0x18000,
// because bank 1 shows at both 0x0000-0x3fff and 0x8000-0xbfff, and the upper window lies 0x8000
// further on in the image as well.
constexpr auto mspacman_roms = with_regions(board_roms,
    rom_region(REGION_TYPE_CPU1, 0x20000),
    lower_program,
    rom_load("u5", 0x8000, 0x0800),
    rom_load("u6", 0x9000, 0x1000),
    rom_load("u7", 0xb000, 0x1000),
    rom_load("cpu1-plain.bin", mspacman_image, 0x4000),
    rom_continue(mspacman_image + 0x8000, 0x4000));

// A single file is split over the two ROM areas of Pac-Man's own map, so these sets need no bank
// and run with construct_pacman.
constexpr auto mspacmab_roms = with_regions(board_roms,
    program_region, rom_load("cpu1.bin", 0x0000, 0x4000), rom_continue(0x8000, 0x4000));

// The graphics file is loaded in quarters with the middle two exchanged: its second quarter goes
// to 0x1000 and its third to 0x0800. The characters are thus its first and third quarters, and the
// sprites its second and fourth.
constexpr auto mschamp_roms = with_regions(without_region(board_roms, REGION_TYPE_GFX2),
    rom_region(REGION_TYPE_CPU1, 0x20000),
    rom_load("pm4.bin", 0x10000, 0x10000),
    rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
    rom_load("gfx1.bin", 0x0000, 0x0800),
    rom_continue(0x1000, 0x0800),
    rom_continue(0x0800, 0x0800),
    rom_continue(0x1800, 0x0800));

// The wave-table PROMs go, since both boards that use this list replace the "namco" sound with
// other chips.
constexpr auto sanritsu_roms = without_region(board_roms, REGION_TYPE_SOUND1);

constexpr auto dremshpr_roms = with_regions(sanritsu_roms,
    program_region, lower_program, unnamed_series<3>(REGION_TYPE_CPU1, 0x8000, 0x1000, 5));

constexpr auto vanvan_roms = with_regions(sanritsu_roms,
    program_region, lower_program, rom_load("cpu1-5.bin", 0x8000, 0x1000));

// The two extra ROMs lie on either side of the RAM that alibaba_map has at 0x9000-0x93ff.
constexpr auto alibaba_roms = with_regions(board_roms,
    program_region, lower_program, rom_load("6l", 0x8000, 0x1000), rom_load("6m", 0xa000, 0x0800));

// --- The games ----------------------------------------------------------------------------------

constexpr GameRecord puckman{"puckman", "", "1980", "PuckMan (Japan set 1)", "Namco",
    construct_pacman, pacman_ports, board_roms, ORIENT_ROT90};
constexpr GameRecord mspacman{"mspacman", "", "1981", "Ms. Pac-Man", "Midway",
    construct_mspacman, mspacman_ports, mspacman_roms, ORIENT_ROT90};
constexpr GameRecord crush{"crush", "", "1981", "Crush Roller (Kural Samno)",
    "Kural Samno Electric",
    construct_pacman, crush_ports, open_ended_roms, ORIENT_ROT90 | GAMEFLAG_PROTECTION};
// The only game here with an init function, which puts its graphics in Pac-Man's order.
constexpr GameRecord ponpoko{"ponpoko", "", "1982", "Ponpoko", "Sigma Ent. Inc.",
    construct_pacman, ponpoko_ports, open_ended_roms, ORIENT_ROT0, init_ponpoko};
constexpr GameRecord eyes{"eyes", "", "1982", "Eyes (Digitrex Techstar)",
    "Digitrex Techstar (Rock-ola license)",
    construct_pacman, eyes_ports, scrambled_roms, ORIENT_ROT90};
constexpr GameRecord vanvan{"vanvan", "", "1983", "Van-Van Car", "Sanritsu",
    construct_vanvan, two_bank_ports, vanvan_roms, ORIENT_ROT270};

constexpr auto midway = "[Namco] (Midway license)";

// A clone takes its parent's record and changes just the fields it names. Flags are replaced, not
// added to: Make Trax has to repeat GAMEFLAG_PROTECTION beside its new orientation, while crush2
// drops it by giving the orientation alone.
constexpr GameRecord games[] = {
    puckman,
    clone_of(puckman, "puckmana", "PuckMan (Japan set 2)"),
    clone_of(puckman, "pacman", "Pac-Man (Midway)",
             {.manufacturer = midway, .rom_list = pacman_roms}),
    clone_of(puckman, "puckmod", "PuckMan (harder?)", {.year = "1981"}),
    clone_of(puckman, "pacmod", "Pac-Man (Midway, harder)",
             {.year = "1981", .manufacturer = midway}),
    clone_of(puckman, "hangly", "Hangly-Man (set 1)", {.year = "1981", .manufacturer = "hack"}),
    clone_of(puckman, "hangly2", "Hangly-Man (set 2)", {.year = "1981", .manufacturer = "hack"}),
    clone_of(puckman, "newpuckx", "New Puck-X", {.manufacturer = "hack"}),
    clone_of(puckman, "pacheart", "Pac-Man (Hearts)", {.year = "1981", .manufacturer = "hack"}),
    clone_of(puckman, "piranha", "Piranha",
             {.year = "1981", .manufacturer = "hack", .input_port_list = mspacman_ports}),
    {"pacplus", "", "1982", "Pac-Man Plus", midway,
     construct_pacman, pacman_ports, encrypted_roms, ORIENT_ROT90},

    mspacman,
    clone_of(mspacman, "mspacmab", "Ms. Pac-Man (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_pacman,
              .rom_list = mspacmab_roms}),
    clone_of(mspacman, "mspacmat", "Ms. Pac Attack", {.manufacturer = "hack"}),
    clone_of(mspacman, "mspacpls", "Ms. Pac-Man Plus",
             {.manufacturer = "hack", .construct_fn = construct_pacman,
              .rom_list = mspacmab_roms}),
    clone_of(mspacman, "pacgal", "Pac-Gal",
             {.manufacturer = "hack", .construct_fn = construct_pacman, .rom_list = mspacmab_roms}),
    clone_of(mspacman, "mschamp", "Ms. Pacman Champion Edition / Super Zola Pac Gal",
             {.year = "1995", .manufacturer = "hack", .construct_fn = construct_mschamp,
              .input_port_list = mschamp_ports, .rom_list = mschamp_roms}),

    crush,
    clone_of(crush, "crush2", "Crush Roller (Kural Esco - bootleg?)",
             {.manufacturer = "Kural Esco Electric", .flags = ORIENT_ROT90}),
    clone_of(crush, "crush3", "Crush Roller (Kural - bootleg?)",
             {.manufacturer = "Kural Electric", .rom_list = scrambled_roms,
              .flags = ORIENT_ROT90}),
    clone_of(crush, "maketrax", "Make Trax",
             {.manufacturer = "[Kural] (Williams license)",
              .flags = ORIENT_ROT270 | GAMEFLAG_PROTECTION}),
    clone_of(crush, "mbrush", "Magic Brush", {.manufacturer = "bootleg", .flags = ORIENT_ROT90}),
    clone_of(crush, "paintrlr", "Paint Roller", {.manufacturer = "bootleg", .flags = ORIENT_ROT90}),

    ponpoko,
    clone_of(ponpoko, "ponpokov", "Ponpoko (Venture Line)",
             {.manufacturer = "Sigma Ent. Inc. (Venture Line license)"}),

    eyes,
    clone_of(eyes, "eyes2", "Eyes (Techstar Inc.)",
             {.manufacturer = "Techstar Inc. (Rock-ola license)"}),
    {"mrtnt", "", "1983", "Mr. TNT", "Telko",
     construct_pacman, eyes_ports, scrambled_roms, ORIENT_ROT90 | GAMEFLAG_WRONG_COLORS},
    {"lizwiz", "", "1985", "Lizard Wizard", "Techstar (Sunn license)",
     construct_pacman, eyes_ports, open_ended_roms, ORIENT_ROT90},

    // Clones of a game of the Epos board, whose record they do not share.
    {"theglobp", "suprglob", "1983", "The Glob (Pac-Man hardware)", "Epos Corporation",
     construct_theglobp, one_bank_ports, encrypted_roms, ORIENT_ROT90 | GAMEFLAG_PROTECTION},
    {"beastf", "suprglob", "1984", "Beastie Feastie", "Epos Corporation",
     construct_theglobp, one_bank_ports, encrypted_roms, ORIENT_ROT90 | GAMEFLAG_PROTECTION},

    {"dremshpr", "", "1982", "Dream Shopper", "Sanritsu",
     construct_dremshpr, one_bank_ports, dremshpr_roms, ORIENT_ROT270},
    vanvan,
    clone_of(vanvan, "vanvank", "Van-Van Car (Karateco)",
             {.manufacturer = "Karateco", .input_port_list = one_bank_ports}),

    {"alibaba", "", "1982", "Ali Baba and 40 Thieves", "Sega",
     construct_alibaba, one_bank_ports, alibaba_roms,
     ORIENT_ROT90 | GAMEFLAG_PROTECTION | GAMEFLAG_WRONG_COLORS},
    {"jumpshot", "", "1985", "Jump Shot", "Bally Midway",
     construct_pacman, one_bank_ports, encrypted_roms, ORIENT_ROT90},
    {"shootbul", "", "1985", "Shoot the Bull", "Bally Midway",
     construct_pacman, one_bank_ports, encrypted_roms, ORIENT_ROT90},
};
// clang-format on

}  // namespace

bool speedup_fits(std::span<const SpeedupPatch> patches) {
    // All the bytes have to be in the same state. A program with 0xbe at 0x180b but 0xbd at 0x1ffd
    // matches neither set and is refused. The addresses count from the start of the region,
    // whatever a bank shows.
    const auto patched_to = [&](bool fast) {
        return std::ranges::all_of(patches, [fast](const SpeedupPatch& patch) {
            return region_base(REGION_TYPE_CPU1)[patch.address] == patch.value(fast);
        });
    };
    return patched_to(false) || patched_to(true);
}

// Writes through the region's pointer, because the CPU's map has this range as ROM. No bounds are
// checked, so program_start plus each patch address has to lie inside the region.
void speedup_apply(std::span<const SpeedupPatch> patches, u32 program_start, int port) {
    u8* const program = region_base(REGION_TYPE_CPU1) + program_start;
    const bool fast = bit(input_port_read(port), 0);
    // All the patches are written in one go, which keeps them consistent. For Pac-Man the two
    // bytes add up to 0xbe either way: 0xbe + 0x00 normally, 0x01 + 0xbd when fast.
    for (const SpeedupPatch& patch : patches) program[patch.address] = patch.value(fast);
}

// The extern is needed: a const at namespace scope would otherwise be private to this file, and
// the table could not be linked from elsewhere.
extern const GameTable pacman_games{games};

}  // namespace vesk
