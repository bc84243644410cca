// Midway's and Taito's 8080 bitmap boards, with their licensees and copies: an 8080 draws into a
// one-bit frame buffer (bw8080_video.cpp), helped by a barrel shifter that slides a 16-bit pair
// of bytes by 0 to 7 bits. Sound is absent, samples with one or two SN76477s, or on Sheriff an
// 8035 with a DAC (bw8080_audio.cpp).
#include "cpu/i8039/i8039.h"
#include "drivers/driver.h"
#include "drivers/midway/bw8080_audio.h"
#include "drivers/midway/bw8080_video.h"

namespace vesk {
namespace {

// Latches and counter shared by the port handlers and interrupt callbacks below, which get no
// board argument and so work on this one instance. start_board_state lists each field for
// start_state, so a field added here has to be added to that list too.
struct {
    u8 shift_high = 0;
    u8 shift_low = 0;
    u8 shift_amount = 0;      // the whole byte: bit 4 asks some boards to reverse the result
    u32 interrupt_count = 0;  // picks the restart vector; Space Stranger reads it back
    // Holds 0 or 0x08, as masked by desertgu_controller_select_w; zero, the starting value,
    // selects input port 2.
    u8 controller_select = 0;
} board;

// Both machine starts, the plain one and Sheriff's, call this, so the latches are registered
// whichever sound hardware the machine carries.
void start_board_state() {
    start_state("bw8080", board, board.shift_high, board.shift_low, board.shift_amount,
                board.interrupt_count, board.controller_select);
}

// Serves the silent boards as well; for them bw8080_audio_start only registers port history that
// none of their handlers write.
void machine_start_8080bw() {
    start_board_state();
    bw8080_audio_start();
}

// --- The shift register -------------------------------------------------------------------------

void bw8080_shift_amount_w(u32, u8 data) { board.shift_amount = data; }

// The new byte enters at the top and pushes the previous one down, so the low half has to be taken
// from the high half before that is overwritten. Writing 0x34 and then 0x12 leaves the pair
// 0x1234.
void bw8080_shift_data_w(u32, u8 data) {
    board.shift_low = board.shift_high;
    board.shift_high = data;
}

// Returns the eight bits that start shift_amount places below the top of the pair. With the pair
// 0x1234 and an amount of 4, the shift gives 0x12340, dropping the low eight bits gives 0x123, and
// the cast leaves 0x23. An amount of 0 returns the high byte unchanged.
u8 shift_result() {
    const u32 pair = u32(board.shift_high) << 8 | board.shift_low;
    // The mask keeps the shift within 0 to 7, because the latch holds the whole byte written and
    // its upper bits may be set as well.
    return u8((pair << (board.shift_amount & 7)) >> 8);
}

// Takes bits from the lowest up and pushes each in from the right, so bit 0 ends in bit 7: 0x13
// becomes 0xc8.
u8 reversed(u8 value) {
    u8 result = 0;
    for (int n = 0; n < 8; ++n) result = u8(result << 1 | bit(value, n));
    return result;
}

u8 bw8080_shift_result_r(u32) { return shift_result(); }
u8 bw8080_shift_result_rev_r(u32) { return reversed(shift_result()); }
// The complement of the plain result, for the bowling board that reads its pixels inverted: 0x23
// is read as 0xdc.
u8 bw8080_shift_result_inv_r(u32) { return shift_result() ^ 0xff; }

// Compares the whole latch, so a value of 0x10 or more turns the byte round while the low three
// bits still set the shift: 0x03 shifts by 3, and 0x13 shifts by 3 and then reverses.
u8 boothill_shift_result_r(u32) {
    return board.shift_amount < 0x10 ? shift_result() : reversed(shift_result());
}

// --- Interrupts: two a frame, alternating between RST 1 and RST 2 -------------------------------

void bw8080_interrupt() {
    // The parity is taken before the increment, so the first interrupt after a start counts as
    // even and gets RST 1. The counter is unsigned, and wrapping round to zero keeps the
    // alternation intact.
    const bool odd = board.interrupt_count++ & 1;
    // The vector is the opcode the 8080 executes on acknowledging: 0xcf is RST 1, a call to
    // 0x0008, and 0xd7 is RST 2, a call to 0x0010.
    cpu_set_irq_line_with_vector(0, 0, LINE_HOLD, odd ? 0xd7 : 0xcf);
}

// Passes no vector of its own. The count still has to advance here, because its lowest bit is how
// sstrangr_port44_r lets the program tell one interrupt of the frame from the other.
void sstrangr_interrupt() {
    ++board.interrupt_count;
    gen_irq0_hold();
}

// The clouds move on both interrupts, hence two steps a frame. The step comes first, so it is done
// before the program is interrupted.
void polaris_interrupt() {
    polaris_clouds_step();
    bw8080_interrupt();
}

// Same arrangement as polaris_interrupt, with the clouds of the other board: two steps a frame,
// each ahead of its interrupt.
void phantom2_interrupt() {
    phantom2_clouds_step();
    bw8080_interrupt();
}

// Bit 0 of input port 4 is replaced by the parity of the interrupt count, and the other seven bits
// pass through. After the first interrupt the bit reads 1, after the second 0.
u8 sstrangr_port44_r(u32) { return u8((input_port_read(4) & 0xfe) | (board.interrupt_count & 1)); }

// --- Controls -----------------------------------------------------------------------------------

u8 gray(u8 n) { return n ^ (n >> 1); }

// The lower five bits hold the periscope's position and are turned into Gray code, in which
// neighbouring positions differ by a single bit: 0x0f reads as 0x08 and 0x10 as 0x18. The upper
// three bits pass through unchanged. The mask has to agree with the paddle in seawolf_ports.
u8 seawolf_port_1_r(u32) {
    const u8 periscope = u8(input_port_read(0));
    return u8((periscope & 0xe0) | gray(periscope & 0x1f));
}

// Six bits of position become Gray code and are then inverted, while bits 6 and 7 pass through.
// The resting position 0x1f gives 0x10 in Gray code and is read as 0x2f. Port is a template
// parameter because a read handler is handed nothing but an offset.
template <int Port>
u8 spcenctr_port_r(u32) {
    const u8 value = u8(input_port_read(Port));
    return u8((value & 0xc0) | (gray(value & 0x3f) ^ 0x3f));
}

// The guns' heights, from bits 5-7 of their own ports, as the two boards encode them.
constexpr u8 boothill_heights[8] = {0x00, 0x40, 0x60, 0x70, 0x30, 0x10, 0x50, 0x50};
// Entries use only bits 4 to 6, the gap gun_port_r clears for them. Neighbouring entries differ in
// one bit, so a gun moving by one step changes one line.
constexpr u8 gunfight_heights[8] = {0x10, 0x50, 0x70, 0x30, 0x20, 0x60, 0x40, 0x00};

// Merges two input ports into one byte: bits 4 to 6 come from the height table, the rest from the
// player's own port. The height sits three ports further on, so Port 0 takes it from port 3 and
// Port 1 from port 4. At rest that port holds 0x60, which is index 3: 0x70 on Boot Hill and 0x30
// on Gun Fight.
template <const u8 (&Heights)[8], int Port>
u8 gun_port_r(u32) {
    // The mask keeps the index within the eight entries whatever the port returns.
    const u8 height = Heights[(input_port_read(Port + 3) >> 5) & 7];
    return u8((input_port_read(Port) & 0x8f) | height);
}

// Plain names for the template instances, so that the map rows below can take them like any other
// handler.
constexpr auto& boothill_port_0_r = gun_port_r<boothill_heights, 0>;
constexpr auto& boothill_port_1_r = gun_port_r<boothill_heights, 1>;
constexpr auto& gunfight_port_0_r = gun_port_r<gunfight_heights, 0>;
constexpr auto& gunfight_port_1_r = gun_port_r<gunfight_heights, 1>;
constexpr auto& spcenctr_port_0_r = spcenctr_port_r<0>;
constexpr auto& spcenctr_port_1_r = spcenctr_port_r<1>;

// Only bit 3 is kept, unshifted, since desertgu_port_1_r merely tests it for zero.
void desertgu_controller_select_w(u32, u8 data) { board.controller_select = data & 0x08; }

// Both paddles share one port. A selection of 0x08 reads input port 0, the first player's, and
// zero reads input port 2, the second player's, so the program has to write the selection before
// it reads.
u8 desertgu_port_1_r(u32) { return u8(input_port_read(board.controller_select ? 0 : 2)); }

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> bw8080_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM, HANDLER_RAM},
    {0x2400, 0x3fff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0x63ff, HANDLER_ROM, HANDLER_ROM},
};

// Colour RAM, one byte for each 8 lines of a column of bytes.
constexpr MapRow<u8> schaser_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,        HANDLER_RAM},
    {0x2400, 0x3fff, HANDLER_RAM,        {bw8080_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0x5fff, HANDLER_ROM,        HANDLER_ROM},
    {0xc400, 0xdfff, schaser_colorram_r, {schaser_colorram_w, &colorram}},
};

// Colour RAM lies 0x8000 above the bitmap here, against 0xa000 in schaser_map, and there is a
// second block of RAM at the top of the address space. Both colour windows are 0x1c00 bytes, as
// long as the bitmap.
constexpr MapRow<u8> rollingc_map[] = {
    {0x0000, 0x1fff, HANDLER_ROM,        HANDLER_ROM},
    {0x2000, 0x23ff, HANDLER_RAM,        HANDLER_RAM},
    {0x2400, 0x3fff, HANDLER_RAM,        {bw8080_videoram_w, &videoram, &videoram_size}},
    {0x4000, 0x5fff, HANDLER_ROM,        HANDLER_ROM},
    {0xa400, 0xbfff, schaser_colorram_r, {schaser_colorram_w, &colorram}},
    {0xe400, 0xffff, HANDLER_RAM,        HANDLER_RAM},
};

// The ROM window of 0x2800 bytes fits the five 2 KB chips in sheriff_roms. The bitmap has the same
// 0x1c00 bytes as on the other boards, but here it lies below the work RAM.
constexpr MapRow<u8> sheriff_map[] = {
    {0x0000, 0x27ff, HANDLER_ROM, HANDLER_ROM},
    {0x4200, 0x5dff, HANDLER_RAM, {bw8080_videoram_w, &videoram, &videoram_size}},
    {0x5e00, 0x7fff, HANDLER_RAM, HANDLER_RAM},
};

// Adds a colour byte for each bitmap byte, 0x8000 above it. Reads are served as plain RAM, and
// writes pass through the video code's handler.
constexpr auto helifire_map = amend_map(sheriff_map, {
    {0xc200, 0xddff, HANDLER_RAM, {helifire_colorram_w, &colorram}},
});

// One kilobyte, the length loaded into the second CPU's region by sheriff_roms. HeliFire's 8035
// runs from the same map.
constexpr MapRow<u8> sheriff_sound_map[] = {
    {0x0000, 0x03ff, HANDLER_ROM, HANDLER_ROM},
};

// Ports. The input rows come first; the shifter's and the sound's follow.
constexpr MapRow<u8> base_inputs[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, in_port_2_r, {}},
};

// Reads and writes of a port are independent, and an empty handler leaves its direction to another
// row. Port 2 therefore reads input 2 from base_inputs while a write to it sets the shift amount.
constexpr auto bw8080_io = join_maps(base_inputs, std::array<MapRow<u8>, 3>{{
    {0x03, 0x03, bw8080_shift_result_r, {}},
    {0x02, 0x02, {}, bw8080_shift_amount_w},
    {0x04, 0x04, {}, bw8080_shift_data_w},
}});

// Only the write side of port 3 is given to the sound; reading it still returns the shifter's
// result.
constexpr auto invaders_io = amend_map(bw8080_io, {
    {0x03, 0x03, {}, invaders_sh_port3_w},
    {0x05, 0x05, {}, invaders_sh_port5_w},
});

// Ports 1 and 7 do for the second player what ports 3 and 5 do for the first.
constexpr auto invad2ct_io = amend_map(invaders_io, {
    {0x01, 0x01, {}, invad2ct_sh_port1_w},
    {0x07, 0x07, {}, invad2ct_sh_port7_w},
});

// Starts from bw8080_io and not from invaders_io, because the handlers of ports 3 and 5 are this
// board's own and work the screen alone.
constexpr auto ballbomb_io = amend_map(bw8080_io, {
    {0x03, 0x03, {}, ballbomb_sh_port3_w},
    {0x05, 0x05, {}, ballbomb_sh_port5_w},
});

// The same two ports as on Space Invaders, but with different bits, so they need handlers of their
// own.
constexpr auto schaser_io = amend_map(bw8080_io, {
    {0x03, 0x03, {}, schaser_sh_port3_w},
    {0x05, 0x05, {}, schaser_sh_port5_w},
});

// This board decodes ports 0x41 to 0x44 and has no shifter rows. The sound handlers are those of
// Space Invaders, moved to ports 0x42 and 0x44, where reads return inputs.
constexpr MapRow<u8> sstrangr_io[] = {
    {0x41, 0x41, in_port_2_r,       {}},
    {0x42, 0x42, in_port_1_r,       invaders_sh_port3_w},
    {0x44, 0x44, sstrangr_port44_r, invaders_sh_port5_w},
};

// Inputs only: neither the shifter nor any written port is wired. Ports 0 and 1 go through the
// Gray code translation.
constexpr MapRow<u8> spcenctr_io[] = {
    {0x00, 0x00, spcenctr_port_0_r, {}},
    {0x01, 0x01, spcenctr_port_1_r, {}},
    {0x02, 0x02, in_port_2_r,        {}},
};

// Boards that reverse the result when bit 4 of the amount is set.
constexpr auto gunfight_io = amend_map(bw8080_io, {
    {0x00, 0x00, gunfight_port_0_r, {}},
    {0x01, 0x01, gunfight_port_1_r, {}},
    {0x03, 0x03, boothill_shift_result_r,         {}},
});

// The shifter moves down to ports 1 and 2 for writing, where bw8080_io has it on 2 and 4. The
// inputs stay readable on the same numbers.
constexpr auto reversing_io = join_maps(base_inputs, std::array<MapRow<u8>, 3>{{
    {0x03, 0x03, boothill_shift_result_r, {}},
    {0x01, 0x01, {}, bw8080_shift_amount_w},
    {0x02, 0x02, {}, bw8080_shift_data_w},
}});

// Ports 0 and 1 keep the write side from reversing_io, the amount on port 1, and have their reads
// replaced by the gun translation. Port 3 likewise keeps the reversing read and gains a sound
// write.
constexpr auto boothill_io = amend_map(reversing_io, {
    {0x00, 0x00, boothill_port_0_r, {}},
    {0x01, 0x01, boothill_port_1_r, {}},
    {0x03, 0x03, {}, boothill_sh_port3_w},
    {0x05, 0x05, {}, boothill_sh_port5_w},
});

// Port 4 is free for the watchdog because the shifter's data goes to port 2 on this wiring.
constexpr auto phantom2_io = amend_map(reversing_io, {
    {0x04, 0x04, {}, watchdog_kick_w},
});

// Written like reversing_io, but the read at port 3 ignores the upper bits of the amount.
constexpr auto clowns_io = join_maps(base_inputs, std::array<MapRow<u8>, 3>{{
    {0x03, 0x03, bw8080_shift_result_r, {}},
    {0x01, 0x01, {}, bw8080_shift_amount_w},
    {0x02, 0x02, {}, bw8080_shift_data_w},
}});

// Port 3 serves both ways: a write feeds the shifter and a read returns its result.
constexpr auto zzzap_io = join_maps(base_inputs, std::array<MapRow<u8>, 3>{{
    {0x03, 0x03, bw8080_shift_result_r, {}},
    {0x04, 0x04, {}, bw8080_shift_amount_w},
    {0x03, 0x03, {}, bw8080_shift_data_w},
}});

// The amount goes to port 0 and the data to port 3. Port 6 carries the coin lockout and the screen
// flip, not a sound.
constexpr MapRow<u8> polaris_io[] = {
    {0x00, 0x00, in_port_0_r,           bw8080_shift_amount_w},
    {0x01, 0x01, in_port_1_r,           {}},
    {0x02, 0x02, in_port_2_r,           {}},
    {0x03, 0x03, bw8080_shift_result_r, bw8080_shift_data_w},
    {0x06, 0x06, {},                    polaris_sh_port6_w},
};

// One wiring for two games that differ in how the shifter is read: Bowling Alley passes the
// inverting handler and Shuffleboard the plain one. Input ports 0 to 3 answer at 2, 4, 5 and 6, so
// port and input numbers do not match.
template <ReadFunction<u8> Result>
constexpr MapRow<u8> bowling_io[] = {
    {0x01, 0x01, Result,      bw8080_shift_amount_w},
    {0x02, 0x02, in_port_0_r, bw8080_shift_data_w},
    {0x04, 0x04, in_port_1_r, {}},
    {0x05, 0x05, in_port_2_r, {}},
    {0x06, 0x06, in_port_3_r, {}},
};

// The shifter can be read in both bit orders, reversed at port 0 and plain at port 3. Inputs 0 and
// 1 are therefore found one port higher than their own number. Sea Wolf, Blue Shark and Desert Gun
// add their own writes to these rows.
constexpr MapRow<u8> seawolf_reads[] = {
    {0x00, 0x00, bw8080_shift_result_rev_r, {}},
    {0x01, 0x01, in_port_0_r,               {}},
    {0x02, 0x02, in_port_1_r,               {}},
    {0x03, 0x03, bw8080_shift_result_r,     {}},
};

// The periscope reads through its translation, ahead of the plain row.
constexpr auto seawolf_io = amend_map(join_maps(seawolf_reads, std::array<MapRow<u8>, 2>{{
    {0x03, 0x03, {}, bw8080_shift_data_w},
    {0x04, 0x04, {}, bw8080_shift_amount_w},
}}), {
    {0x01, 0x01, seawolf_port_1_r, {}},
});

// Blue Shark reads its paddle as it is through in_port_0_r; only the shifter's write ports differ
// from Sea Wolf's.
constexpr auto blueshrk_io = join_maps(seawolf_reads, std::array<MapRow<u8>, 2>{{
    {0x01, 0x01, {}, bw8080_shift_amount_w},
    {0x02, 0x02, {}, bw8080_shift_data_w},
}});

// The read of port 1 is replaced by the switched one, while the write to port 1 remains the shift
// amount from blueshrk_io.
constexpr auto desertgu_io = amend_map(blueshrk_io, {
    {0x01, 0x01, desertgu_port_1_r, {}},
    {0x07, 0x07, {}, desertgu_controller_select_w},
});

// Four plain inputs with no shifter, so port 3 is an ordinary input here.
constexpr MapRow<u8> checkmat_io[] = {
    {0x00, 0x00, in_port_0_r, {}},
    {0x01, 0x01, in_port_1_r, {}},
    {0x02, 0x02, in_port_2_r, {}},
    {0x03, 0x03, in_port_3_r, {}},
};

// Port 4 reads the fourth input and writes sound. Ports 4 and 5 each carry part of one command for
// the 8035, and port 6 flips the screen.
constexpr auto sheriff_io = join_maps(base_inputs, std::array<MapRow<u8>, 5>{{
    {0x03, 0x03, bw8080_shift_result_r, bw8080_shift_data_w},
    {0x04, 0x04, in_port_3_r,           sheriff_sh_port4_w},
    {0x02, 0x02, {},                    bw8080_shift_amount_w},
    {0x05, 0x05, {},                    sheriff_sh_port5_w},
    {0x06, 0x06, {},                    sheriff_sh_port6_w},
}});

// HeliFire's 8035 hears nothing: only the flip is wired.
constexpr auto helifire_io = amend_map(sheriff_io, {
    {0x04, 0x04, {}, HANDLER_UNMAPPED},
    {0x05, 0x05, {}, HANDLER_UNMAPPED},
});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr int bw8080_clock = 2'000'000;
// Used by Polaris and Space Chaser only; the other boards with colour RAM keep bw8080_clock from
// construct_8080bw.
constexpr int colour_ram_clock = 1'996'800;
// The main CPU's clock on both Sheriff's and HeliFire's boards.
constexpr int sheriff_clock = 2'520'000;
constexpr int sound_8035_clock = 400'000;
// Comes to 32,770 entries. Phantom II asks for one more, and the boards that set their own palette
// ask for 8.
constexpr int artwork_colors = 2 + 32768;

// Tornado Baseball, Amazing Maze and the other boards without sound.
void construct_8080bw(MachineDescription& md) {
    // Every other constructor begins here, directly or through another, and then overrides what
    // differs. The name "main" is what they look the CPU up by, and being added first makes it CPU
    // 0, which the interrupt callbacks address.
    mdesc_add_cpu(md, "main", CPU_8080, bw8080_clock)
        ->memory(bw8080_map)
        .ports(bw8080_io)
        .vblank_irq(bw8080_interrupt, 2);
    // Sheriff replaces this pointer, so whatever a start has to do for all boards belongs in
    // start_board_state.
    md.machine_start_fn = machine_start_8080bw;

    mdesc_set_timing(md, 60, 0);
    // At one bit a pixel, 256 columns take 32 bytes a line, and the 224 visible lines take 7,168
    // bytes, exactly the 0x1c00 of the bitmap window.
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 223});
    mdesc_set_palette(md, artwork_colors, 0, palette_init_8080bw);
    mdesc_set_video(md, video_start_8080bw, video_update_8080bw);
}

// Builds the base machine and swaps only its port map, so memory, clock, interrupts and video stay
// as they were. Io is taken by reference, which needs an object of static storage such as the maps
// above.
template <const auto& Io>
void construct_with_ports(MachineDescription& md) {
    construct_8080bw(md);
    mdesc_find_cpu(md, "main")->ports(Io);
}

// Adds the sound devices without a reset function. Balloon Bomber stops at this stage, while
// construct_invaders goes on to set the chip up at reset.
void construct_invaders_board(MachineDescription& md) {
    construct_with_ports<invaders_io>(md);
    mdesc_add_sound(md, "samples", invaders_samples);
    mdesc_add_sound(md, "sn76477", invaders_sn76477);
}

void construct_invaders(MachineDescription& md) {
    construct_invaders_board(md);
    md.machine_reset_fn = machine_init_invaders;
}

// Changes only the palette's initialiser and leaves the number of entries set by construct_8080bw.
void construct_invadpt2(MachineDescription& md) {
    construct_invaders(md);
    md.palette_init_fn = palette_init_invadpt2;
}

// The second player's sound doubles everything: ports, samples and chip. The reset has to be
// replaced as well, since it must set up both chips. The devices are found by the names given in
// construct_invaders_board, which must stay the same in both places.
void construct_invad2ct(MachineDescription& md) {
    construct_invaders(md);
    mdesc_find_cpu(md, "main")->ports(invad2ct_io);
    md.machine_reset_fn = machine_init_invad2ct;
    mdesc_replace_sound(md, "samples", invad2ct_samples);
    mdesc_replace_sound(md, "sn76477", invad2ct_sn76477);
}

// Ports and interrupts change together: sstrangr_port44_r reports the parity that
// sstrangr_interrupt counts.
void construct_sstrangr(MachineDescription& md) {
    construct_invaders(md);
    mdesc_find_cpu(md, "main")->ports(sstrangr_io).vblank_irq(sstrangr_interrupt, 2);
}

// Space Stranger's board with a palette of 8 entries in place of the large one.
void construct_sstrngr2(MachineDescription& md) {
    construct_sstrangr(md);
    mdesc_set_palette(md, 8, 0, palette_init_invadpt2);
}

// Overrides ports and palette but sets no machine reset, because its port handlers do not touch
// the sound chip.
void construct_ballbomb(MachineDescription& md) {
    construct_invaders_board(md);
    mdesc_find_cpu(md, "main")->ports(ballbomb_io);
    mdesc_set_palette(md, 8, 0, palette_init_invadpt2);
}

// Common base for the boards with colour RAM, whose windows differ only in the map passed in. The
// ports remain bw8080_io unless the caller replaces them.
template <const auto& Map>
void construct_colour_ram(MachineDescription& md) {
    construct_8080bw(md);
    mdesc_find_cpu(md, "main")->memory(Map);
    mdesc_set_palette(md, 8, 0, palette_init_invadpt2);
}

// Takes Space Chaser's memory map with its own ports, and its own interrupt, which also moves the
// clouds.
void construct_polaris(MachineDescription& md) {
    construct_colour_ram<schaser_map>(md);
    CpuSlot* cpu = mdesc_find_cpu(md, "main");
    cpu->clock = colour_ram_clock;
    cpu->ports(polaris_io).vblank_irq(polaris_interrupt, 2);
}

// Three sources make up the sound: the chip and the dot are worked from port 3, the DAC from port
// 5. The "dot" entry is what allocates the mixer channel that schaser_sh_port3_w drives.
void construct_schaser(MachineDescription& md) {
    construct_colour_ram<schaser_map>(md);
    CpuSlot* cpu = mdesc_find_cpu(md, "main");
    cpu->clock = colour_ram_clock;
    cpu->ports(schaser_io);
    md.machine_reset_fn = machine_init_schaser;
    mdesc_add_sound(md, "sn76477", schaser_sn76477);
    mdesc_add_sound(md, "dac", bw8080_dac);
    mdesc_add_sound(md, "dot", schaser_dot_sound);
}

void construct_boothill(MachineDescription& md) {
    construct_with_ports<boothill_io>(md);
    mdesc_add_sound(md, "samples", boothill_samples);
}

// Replaces the interrupt, so that the clouds move, and trims eight columns from each side, leaving
// 240 of the 256 visible. The extra palette entry goes with its own initialiser.
void construct_phantom2(MachineDescription& md) {
    construct_with_ports<phantom2_io>(md);
    mdesc_find_cpu(md, "main")->vblank_irq(phantom2_interrupt, 2);
    md.initial_visible_area = {8, 247, 0, 223};
    mdesc_set_palette(md, artwork_colors + 1, 0, palette_init_phantom2);
}

// Stands in for machine_start_8080bw, so it has to register the board's latches itself.
// sheriff_audio_start then registers the 8035's inputs and configures the two one-shots.
void machine_start_sheriff() {
    start_board_state();
    sheriff_audio_start();
}

// The 8035 has to be the second CPU added, because the sound code raises its interrupt by index 1.
// Start and reset are replaced together: the first configures the one-shots whose inputs the
// second sets.
void construct_sheriff(MachineDescription& md) {
    construct_8080bw(md);
    mdesc_find_cpu(md, "main")->memory(sheriff_map).ports(sheriff_io).clock = sheriff_clock;
    mdesc_add_cpu(md, "audio", CPU_I8035 | CPU_FLAG_AUDIO, sound_8035_clock)
        ->memory(sheriff_sound_map)
        .ports(sheriff_sound_io);
    md.machine_start_fn = machine_start_sheriff;
    md.machine_reset_fn = machine_init_sheriff;
    mdesc_add_sound(md, "dac", bw8080_dac);
    mdesc_add_sound(md, "sn76477", sheriff_sn76477);
}

// The 8035 gets its ROM but no ports, and the start from construct_8080bw stays in force, so no
// one-shots are configured. That is why helifire_io unmaps the writes of ports 4 and 5, whose
// handlers would drive them.
void construct_helifire(MachineDescription& md) {
    construct_8080bw(md);
    mdesc_find_cpu(md, "main")->memory(helifire_map).ports(helifire_io).clock = sheriff_clock;
    mdesc_add_cpu(md, "audio", CPU_I8035 | CPU_FLAG_AUDIO, sound_8035_clock)
        ->memory(sheriff_sound_map);
    mdesc_set_palette(md, 8, 0, palette_init_helifire);
}

// From here each name is a pointer to a template instance, usable as a record's constructor like
// the functions above.
constexpr auto construct_spcenctr = construct_with_ports<spcenctr_io>;
constexpr auto construct_gunfight = construct_with_ports<gunfight_io>;
constexpr auto construct_dplay = construct_with_ports<reversing_io>;
constexpr auto construct_clowns = construct_with_ports<clowns_io>;
constexpr auto construct_280zzzap = construct_with_ports<zzzap_io>;
constexpr auto construct_bowler = construct_with_ports<bowling_io<bw8080_shift_result_inv_r>>;
constexpr auto construct_shuffle = construct_with_ports<bowling_io<bw8080_shift_result_r>>;
constexpr auto construct_seawolf = construct_with_ports<seawolf_io>;
constexpr auto construct_blueshrk = construct_with_ports<blueshrk_io>;
constexpr auto construct_desertgu = construct_with_ports<desertgu_io>;
constexpr auto construct_checkmat = construct_with_ports<checkmat_io>;
// Rolling Crash differs from the next only in its map; both keep the base clock, ports and
// interrupts.
constexpr auto construct_rollingc = construct_colour_ram<rollingc_map>;
constexpr auto construct_schasrcv = construct_colour_ram<schaser_map>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto unknown_port = port(active_high(0xff, IPT_UNKNOWN));

// Input ports 0 to 3 in order. The coin is active low, so it rests at 1, while the controls beside
// it rest at 0. The cabinet setting in port 3 cannot be seen by the program on that port, where
// Space Invaders reads the shifter.
constexpr auto invaders_ports =
    join(unknown_port,
         port(active_low(0x01, IPT_COIN1), active_high(0x02, IPT_START2),
              active_high(0x04, IPT_START1), buttons(1, {0x10}, Active::high),
              joystick_8way(1, {.left = 0x20, .right = 0x40}, Active::high),
              active_high(0x88, IPT_UNKNOWN)),
         port(dip(0x03, "Lives", {{0x00, "3", is_default}, {0x01, "4"}, {0x02, "5"}, {0x03, "6"}}),
              active_high(0x04, IPT_TILT),
              dip(0x08, "Bonus Life", {{0x08, "1000"}, {0x00, "1500", is_default}}),
              buttons(2, {0x10}, Active::high),
              joystick_8way(2, {.left = 0x20, .right = 0x40}, Active::high),
              dip(0x80, "Coin Info", {{0x80, "Off", is_default}, {0x00, "On"}})),
         port(cabinet(0x01, 0x00), active_high(0xfe, IPT_UNKNOWN)));

// What the other boards' bits are for is not known, except where the program reads a control
// through one of the translations above.
constexpr auto unknown_ports =
    join(unknown_port, unknown_port, unknown_port, unknown_port, unknown_port);

// The mask doubles as the highest value, so the paddle spans its whole field. All values are in
// the field's own position: for mask 0xe0, a rest of 0x60 means step 3 of 0 to 7.
constexpr auto paddle(u16 mask, int player, u16 rest) {
    return analog(mask, IPT_PADDLE | ipf_player(player),
                  {.rest = rest, .min = 0, .max = mask, .sensitivity = 50, .key_delta = 10});
}

// Five bits, the field that seawolf_port_1_r translates, resting just below the middle.
constexpr auto seawolf_ports = amend_port(unknown_ports, 0, paddle(0x1f, 1, 0x0f));

// Six bits for each player, matching the 0x3f that spcenctr_port_r masks.
constexpr auto spcenctr_ports =
    amend_port(amend_port(unknown_ports, 0, paddle(0x3f, 1, 0x1f)), 1, paddle(0x3f, 2, 0x1f));

constexpr auto blueshrk_ports = amend_port(unknown_ports, 0, paddle(0x7f, 1, 0x3f));

// Adds the second player's paddle on input port 2, the one read while the selection is zero.
constexpr auto desertgu_ports = amend_port(blueshrk_ports, 2, paddle(0x7f, 2, 0x3f));

// The guns' heights lie in bits 5-7 of ports 3 and 4.
constexpr auto gun_ports =
    amend_port(amend_port(unknown_ports, 3, paddle(0xe0, 1, 0x60)), 4, paddle(0xe0, 2, 0x60));

// --- ROMs ---------------------------------------------------------------------------------------

// Four 2 KB chips below 0x2000; which games go on from 0x4000, and with how many, is not known.
constexpr auto bw8080_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<4>(REGION_TYPE_CPU1, 0, 0x800),
         rom_load(unknown_file_name(REGION_TYPE_CPU1, 5), 0x4000, 0x2000).optional());

// Games built with construct_invadpt2 use this list, which adds a 2 KB PROM image to the program;
// Space Stranger 2's image is half that size.
constexpr auto invadpt2_roms = join(bw8080_roms, unnamed_image(REGION_TYPE_PROMS, 0x800));
constexpr auto sstrngr2_roms = join(bw8080_roms, unnamed_image(REGION_TYPE_PROMS, 0x400));
constexpr auto phantom2_roms = join(bw8080_roms, unnamed_image(REGION_TYPE_PROMS, 0x800));
constexpr auto polaris_roms = join(bw8080_roms, unnamed_image(REGION_TYPE_PROMS, 0x400),
                                   unnamed_image(REGION_TYPE_USER1, 0x100));

// The main program fills 0x0000 to 0x27ff, as sheriff_map expects, and the 8035 gets a separate
// region. HeliFire and Space Fever load by the same list.
constexpr auto sheriff_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), unnamed_series<5>(REGION_TYPE_CPU1, 0x0000, 0x800),
    rom_region(REGION_TYPE_CPU2, 0x1000), rom_load(unknown_file_name(REGION_TYPE_CPU2), 0, 0x400));

// --- Games --------------------------------------------------------------------------------------

// The year and maker of these games are not known here.
constexpr const char* year = "19??";
constexpr const char* maker = "Unknown";

constexpr u32 no_sound = GAMEFLAG_NO_SOUND;
// Which bits take the coins and the starts of these boards is not known: they cannot be played.
constexpr u32 no_coin = GAMEFLAG_NOT_WORKING;
// The orientation is a flag in the same word as the sound and status flags, so the combinations
// below are plain ORs.
constexpr u32 rot270 = ORIENT_ROT270;
constexpr u32 rot270_quiet = ORIENT_ROT270 | GAMEFLAG_NO_SOUND;
constexpr u32 imperfect_sound = ORIENT_ROT270 | GAMEFLAG_IMPERFECT_SOUND;

// The default argument is evaluated where record is called, so compiled_from names the file
// holding the call and not the one that defines __builtin_FILE.
constexpr GameRecord record(const char* name, const char* description, MachineConstructor construct,
                            std::span<const InputPortDef> ports, RomList roms, u32 flags,
                            void (*init)(), const char* compiled_from = __builtin_FILE()) {
    return {name, "", year, description, maker, construct, ports, roms, flags, init, compiled_from};
}

// clang-format off
constexpr GameRecord einnings = record("einnings", "Extra Inning", construct_dplay, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw);
// Parents are named constants outside the table because clone_of takes the parent's record; each
// still has to be listed in games to be included.
constexpr GameRecord invaders = record("invaders", "Space Invaders", construct_invaders, invaders_ports, bw8080_roms, rot270, init_invaders);
constexpr GameRecord galxwars = record("galxwars", "Galaxy Wars (Universal set 1)", construct_invaders, invaders_ports, bw8080_roms, rot270, init_invaders);
constexpr GameRecord lrescue = record("lrescue", "Lunar Rescue", construct_invadpt2, invaders_ports, invadpt2_roms, rot270, init_invadpt2);
constexpr GameRecord invadpt2 = record("invadpt2", "Space Invaders Part II (Taito)", construct_invadpt2, invaders_ports, invadpt2_roms, rot270, init_invadpt2);
constexpr GameRecord schaser = record("schaser", "Space Chaser", construct_schaser, unknown_ports, bw8080_roms, rot270 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_IMPERFECT_SOUND | no_coin, init_schaser);
constexpr GameRecord polaris = record("polaris", "Polaris (set 1)", construct_polaris, unknown_ports, polaris_roms, rot270_quiet | no_coin, init_polaris);
constexpr GameRecord sheriff = record("sheriff", "Sheriff", construct_sheriff, unknown_ports, sheriff_roms, imperfect_sound | no_coin, init_8080bw);
constexpr GameRecord helifire = record("helifire", "HeliFire (revision B)", construct_helifire, unknown_ports, sheriff_roms, rot270_quiet | no_coin, init_helifire);
// Runs on Sheriff's board, 8035 included, with only the inputs' names and the ROM contents to tell
// it apart.
constexpr GameRecord spacefev = record("spacefev", "Space Fever (color)", construct_sheriff, unknown_ports, sheriff_roms, imperfect_sound | no_coin, init_8080bw);
constexpr GameRecord invrvnge = record("invrvnge", "Invader's Revenge", construct_8080bw, unknown_ports, bw8080_roms, rot270_quiet | no_coin, init_invrvnge);
constexpr GameRecord spclaser = record("spclaser", "Space Laser", construct_invaders, invaders_ports, bw8080_roms, rot270, init_invaddlx);
constexpr GameRecord ozmawars = record("ozmawars", "Ozma Wars (set 1)", construct_invaders, invaders_ports, bw8080_roms, rot270, init_8080bw);

// Space Invaders' colour versions run on Space Invaders Part II's board, and Part II's black and
// white ones on Space Invaders'.
constexpr CloneChanges colour_invaders{.construct_fn = construct_invadpt2, .rom_list = invadpt2_roms, .init_fn = init_invadpt2};
// Undoes the Part II settings for a clone of invadpt2: constructor and ROM list go back to Space
// Invaders' together, since this list has no PROM image.
constexpr CloneChanges deluxe{.construct_fn = construct_invaders, .rom_list = bw8080_roms, .init_fn = init_invaddlx};

// The constants named above appear here by value beside records written in place. Clones need not
// follow their parent directly, as those of invaders show.
constexpr GameRecord games[] = {
    record("seawolf", "Sea Wolf", construct_seawolf, seawolf_ports, bw8080_roms, no_sound | no_coin, init_seawolf),
    record("gunfight", "Gun Fight", construct_gunfight, gun_ports, bw8080_roms, no_sound | no_coin, init_gunfight),
    record("tornbase", "Tornado Baseball", construct_8080bw, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("280zzzap", "Datsun 280 Zzzap", construct_280zzzap, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("maze", "Amazing Maze", construct_8080bw, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("boothill", "Boot Hill", construct_boothill, gun_ports, bw8080_roms, no_coin, init_boothill),
    record("checkmat", "Checkmate", construct_checkmat, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("desertgu", "Desert Gun", construct_desertgu, desertgu_ports, bw8080_roms, no_sound | no_coin, init_desertgu),
    einnings,
    clone_of(einnings, "dplay", "Double Play"),
    record("lagunar", "Laguna Racer", construct_280zzzap, unknown_ports, bw8080_roms, ORIENT_ROT90 | no_sound | no_coin, init_8080bw),
    record("gmissile", "Guided Missile", construct_dplay, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("m4", "M-4", construct_dplay, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("clowns", "Clowns", construct_clowns, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("shuffle", "Shuffleboard", construct_shuffle, unknown_ports, bw8080_roms, ORIENT_ROT90 | no_sound | no_coin, init_8080bw),
    record("dogpatch", "Dog Patch", construct_clowns, unknown_ports, bw8080_roms, no_sound | no_coin, init_8080bw),
    record("spcenctr", "Space Encounters", construct_spcenctr, spcenctr_ports, bw8080_roms, no_sound | no_coin, init_spcenctr),
    record("phantom2", "Phantom II", construct_phantom2, unknown_ports, phantom2_roms, no_sound | no_coin, init_phantom2),
    record("bowler", "4 Player Bowling Alley", construct_bowler, unknown_ports, bw8080_roms, ORIENT_ROT90 | no_sound | no_coin, init_8080bw),
    invaders,
    record("blueshrk", "Blue Shark", construct_blueshrk, blueshrk_ports, bw8080_roms, no_sound | no_coin, init_blueshrk),
    record("invad2ct", "Space Invaders II (Midway, cocktail)", construct_invad2ct, invaders_ports, bw8080_roms, ORIENT_ROT90, init_invad2ct),
    clone_of(invadpt2, "invaddlx", "Space Invaders Deluxe", deluxe),
    clone_of(invaders, "sitv", "Space Invaders (TV Version)"),
    clone_of(invaders, "sicv", "Space Invaders (CV Version)", colour_invaders),
    clone_of(invaders, "sisv", "Space Invaders (SV Version)", colour_invaders),
    clone_of(invaders, "sisv2", "Space Invaders (SV Version 2)", colour_invaders),
    galxwars,
    clone_of(galxwars, "galxwar2", "Galaxy Wars (Universal set 2)"),
    clone_of(galxwars, "galxwart", "Galaxy Wars (Taito?)"),
    clone_of(galxwars, "starw", "Star Wars"),
    lrescue,
    clone_of(lrescue, "grescue", "Galaxy Rescue"),
    clone_of(lrescue, "desterth", "Destination Earth"),
    invadpt2,
    schaser,
    clone_of(schaser, "schasrcv", "Space Chaser (CV version)", {.construct_fn = construct_schasrcv, .flags = rot270 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_NO_COCKTAIL | no_sound | no_coin}),
    record("lupin3", "Lupin III", construct_schasrcv, unknown_ports, bw8080_roms, rot270_quiet | GAMEFLAG_NO_COCKTAIL | no_coin, init_lupin3),
    polaris,
    clone_of(polaris, "polarisa", "Polaris (set 2)"),
    record("ballbomb", "Balloon Bomber", construct_ballbomb, invaders_ports, invadpt2_roms, rot270, init_invadpt2),
    sheriff,
    clone_of(sheriff, "bandido", "Bandido"),
    helifire,
    clone_of(helifire, "helifira", "HeliFire (revision A)"),
    spacefev,
    clone_of(spacefev, "sfeverbw", "Space Fever (black and white)"),
    clone_of(invaders, "earthinv", "Super Earth Invasion"),
    clone_of(invaders, "spaceatt", "Space Attack"),
    clone_of(invaders, "spaceat2", "Space Attack II"),
    clone_of(invaders, "sinvzen", "Super Invaders (Zenitone-Microsec)"),
    clone_of(invaders, "sinvemag", "Super Invaders (EMAG)"),
    clone_of(invaders, "alieninv", "Alien Invasion Part II"),
    clone_of(invaders, "spceking", "Space King"),
    clone_of(invaders, "spcewars", "Space War (Sanritsu)"),
    clone_of(invaders, "spacewr3", "Space War Part 3"),
    clone_of(invaders, "invaderl", "Space Invaders (Logitec)"),
    clone_of(invaders, "jspecter", "Jatre Specter (set 1)"),
    clone_of(invaders, "jspectr2", "Jatre Specter (set 2)"),
    clone_of(invaders, "cosmicmo", "Cosmic Monsters"),
    clone_of(invaders, "superinv", "Super Invaders"),
    record("sstrangr", "Space Stranger", construct_sstrangr, unknown_ports, bw8080_roms, rot270 | no_coin, init_8080bw),
    record("sstrngr2", "Space Stranger 2", construct_sstrngr2, unknown_ports, sstrngr2_roms, rot270 | no_coin, init_sstrngr2),
    clone_of(invadpt2, "moonbase", "Moon Base", deluxe),
    invrvnge,
    clone_of(invrvnge, "invrvnga", "Invader's Revenge (Dutchford)"),
    spclaser,
    clone_of(spclaser, "laser", "Laser"),
    clone_of(spclaser, "spcewarl", "Space War (Leijac)"),
    record("rollingc", "Rolling Crash / Moon Base", construct_rollingc, unknown_ports, bw8080_roms, rot270_quiet | no_coin, init_rollingc),
    ozmawars,
    clone_of(ozmawars, "ozmawar2", "Ozma Wars (set 2)"),
    clone_of(ozmawars, "solfight", "Solar Fight"),
    clone_of(ozmawars, "spaceph", "Space Phantoms"),
    record("yosakdon", "Yosaku To Donbee (bootleg)", construct_8080bw, unknown_ports, bw8080_roms, rot270_quiet | no_coin, init_8080bw),
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes the table
// visible outside this file while the records stay private.
extern const GameTable bw8080_games{games};

}  // namespace vesk
