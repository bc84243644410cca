// Data East's 6809 boards of 1986-1988: one or two 6809-family main CPUs with a banked program,
// the video of dec8_video.cpp, and a 6502 with a YM2203 and an OPL chip (Captain Silver adds an
// MSM5205). The boards differ in their maps, their bank and scroll registers and in how the two
// main CPUs of the later boards share their RAM and interrupt each other.
#include "audio/fm/ym2203.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/msm5205.h"
#include "cpu/hd6309/hd6309.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6809/m6809.h"
#include "drivers/dataeast/dec8_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// Backs the first shared block of the two-CPU boards: 0x0000-0x0eff on Psycho-Nics Oscar,
// 0x0000-0x0fff on the Last Mission family. The main CPU's map row gives it its memory, and the
// second CPU arrives through the handlers below.
MappedRam<u8> dec8_shared_ram;
// The second shared block: 0x1000-0x1fff on Psycho-Nics Oscar, 0x3000-0x37ff on the Last Mission
// family.
MappedRam<u8> dec8_shared2_ram;

// One record serves all the boards, and each uses just the fields its handlers touch. A field
// added here has to be added to the list in machine_start_dec8 too.
struct {
    // Gates the vertical blank NMI of the boards that use ghostb_bank_w. It starts false, so no
    // NMI comes until the program has set bit 1 there.
    bool nmi_enable = false;
    // 1 means the coin has been seen released and may interrupt when it next falls. Starting at 0,
    // a coin input that is low from power-on raises nothing until it has gone high once.
    std::array<u8, 4> coin_latch{};
    // The ADPCM byte being played. The next sample is in its high nibble, since each sample sent
    // shifts it left by four.
    u8 msm5205_next = 0;
    // Flips at each MSM5205 sample, so that every second one asks the sound CPU for data.
    bool adpcm_toggle = false;
} board;

void machine_start_dec8() {
    start_state("dec8", board, board.nmi_enable, board.coin_latch, board.msm5205_next,
                board.adpcm_toggle);
}

// --- Banks, scrolls and the screen --------------------------------------------------------------

void select_page(u32 page) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + 0x4000 * page); }

// Pages are 0x4000 bytes and start at 0x10000, above the fixed program: a write of 0x02 puts
// region offset 0x18000 at 0x4000-0x7fff. The high nibble is ignored.
void dec8_bank_w(u32, u8 data) { select_page(data & 0x0f); }

// Packs three controls in one byte. Writing 0x5a selects page 5 (offset 0x24000), enables the NMI
// by bit 1 and flips the screen by bit 3. Each write sets all three, so a program that changes
// page must repeat the other bits.
void ghostb_bank_w(u32, u8 data) {
    select_page(data >> 4);
    board.nmi_enable = bit(data, 1);
    screen_flip_set(bit(data, 3));
}

// Offset 0 is address 0x1805. Its top three bits are the page and its low four the high part of
// the scroll, with bit 4 unused: 0x43 selects page 2 and stores 3 in scroll2[0]. Offset 1 stores
// the low byte of the scroll.
void srdarwin_control_w(u32 offset, u8 data) {
    if (offset == 0) {
        select_page(data >> 5);
        dec8_video.scroll2[0] = data & 0x0f;
    } else {
        dec8_video.scroll2[1] = data;
    }
}

// The page shares its register with the ninth bit of each scroll, whose low bytes come through
// lastmisn_scrollx_w and lastmisn_scrolly_w. Writing 0x23 selects page 3, sets scroll2[0] to 1 and
// clears scroll2[2]. On Shackled both CPUs have this register, and a write by either moves the
// window the main CPU reads.
void shackled_control_w(u32, u8 data) {
    select_page(data & 0x0f);
    dec8_video.scroll2[0] = bit(data, 5);
    dec8_video.scroll2[2] = bit(data, 6);
}

// Bit 7 also lets the second CPU run.
void lastmisn_control_w(u32 offset, u8 data) {
    // Bit 7 is not looked at by the shared handler, so the two meanings of the byte don't collide.
    shackled_control_w(offset, data);
    // The sense is inverted: 0x80 releases the reset line of CPU 1, and a later write with bit 7
    // clear puts that CPU back into reset.
    cpu_drive_reset_line(1, line_state(!bit(data, 7)));
}

// Low byte only; the bit above it is bit 5 of the control register, so a scroll that crosses 256
// takes two writes.
void lastmisn_scrollx_w(u32, u8 data) { dec8_video.scroll2[1] = data; }
// The low byte of the other direction, whose upper bit is bit 6 of the control register.
void lastmisn_scrolly_w(u32, u8 data) { dec8_video.scroll2[3] = data; }
// Captain Silver's four registers at 0x1808-0x180b lie in the order of the array, high part before
// low. The high parts are written as whole bytes here, which leaves 0x180d to the page alone.
void dec8_scroll2_w(u32 offset, u8 data) { wrapped(dec8_video.scroll2, offset) = data; }

// Offsets count from 0x3818, so the three registers are at 0x3818, 0x3820 and 0x3828. The row in
// the map spans the addresses between them as well, and those writes fall to the default.
void gondo_scroll_w(u32 offset, u8 data) {
    switch (offset) {
    case 0x00: dec8_video.scroll2[1] = data; break;
    case 0x08: dec8_video.scroll2[3] = data; break;
    // One write carries the upper bit of both scrolls: 0x02 gives scroll2[0] = 0 and scroll2[2] =
    // 1.
    case 0x10:
        dec8_video.scroll2[0] = bit(data, 0);
        dec8_video.scroll2[2] = bit(data, 1);
        break;
    default: break;
    }
}

// Any nonzero byte flips, not just one with a certain bit set.
void dec8_flipscreen_w(u32, u8 data) { screen_flip_set(data != 0); }

// --- Between the CPUs ---------------------------------------------------------------------------

constexpr SoundCommand dec8_command{.cpu = 1, .line = NMI_LINE, .state = LINE_PULSE};
// The number is the sound CPU's place in the order the CPUs are added: 1 after a single main CPU,
// 2 after a main and a second one. Using the wrong one of the two commands would send the NMI to
// another processor.
constexpr SoundCommand oscar_command{.cpu = 2, .line = NMI_LINE, .state = LINE_PULSE};
// The game programs write their sound commands here, and the sound program fetches them through
// sound_latch_r when the NMI arrives.
constexpr auto& dec8_sound_w = command_w<dec8_command>;
constexpr auto& oscar_sound_w = command_w<oscar_command>;

// The address is the command and the data is ignored. Offsets 0 and 3 raise and drop the IRQ of
// the second CPU, 2 and 1 that of the main CPU. An asserted line stays up until the matching clear
// is written, and both CPUs have these four addresses, so the receiver can acknowledge for itself.
void oscar_int_w(u32 offset, u8) {
    switch (offset) {
    case 0: cpu_set_irq_line(1, 0, LINE_ASSERT); break;
    case 1: cpu_set_irq_line(0, 0, LINE_CLEAR); break;
    case 2: cpu_set_irq_line(0, 0, LINE_ASSERT); break;
    case 3: cpu_set_irq_line(1, 0, LINE_CLEAR); break;
    default: break;
    }
}

// Mapped at 0x1800, so a write to 0x1803 interrupts the main CPU and one to 0x1804 the second; the
// first three addresses do nothing. The lines are held, not asserted, and no offset here clears
// them, unlike oscar_int_w.
void shackled_int_w(u32 offset, u8) {
    if (offset == 3) cpu_set_irq_line(0, 0, LINE_HOLD);
    if (offset == 4) cpu_set_irq_line(1, 0, LINE_HOLD);
}

// Both CPUs come through these four handlers to the same bytes, which is what makes the RAM
// shared. The offset is from the start of the row, so a row has to begin at the same place in the
// block on both sides.
u8 dec8_share_r(u32 offset) { return dec8_shared_ram[offset]; }
void dec8_share_w(u32 offset, u8 data) { dec8_shared_ram[offset] = data; }
u8 dec8_share2_r(u32 offset) { return dec8_shared2_ram[offset]; }
void dec8_share2_w(u32 offset, u8 data) { dec8_shared2_ram[offset] = data; }

// For the CPU that does not own the sprite RAM: it reaches the owner's memory through the
// published pointer. The modulus keeps an offset inside the published size; with both rows 0x800
// bytes long it changes nothing.
u8 shackled_sprite_r(u32 offset) { return spriteram[offset % spriteram_size]; }
void shackled_sprite_w(u32 offset, u8 data) { spriteram[offset % spriteram_size] = data; }

// --- Inputs read through the board --------------------------------------------------------------

// A dial of twelve positions, one of them a 0 among 1s across the two bytes.
template <int Dial, int Stick>
u8 gondo_player_r(u32 offset) {
    // Scales the dial's 0-255 to 0-11: 128 gives 1536 >> 8 = 6, and 255 gives 3060 >> 8 = 11, so
    // 12 is never reached.
    const u32 position = (input_port_read(Dial) * 12u) >> 8;
    switch (offset) {
    // Positions 0-7 clear one bit here: 6 reads as 0xbf. For 8-11 the bit lies past the byte and
    // is lost in the cast, so the result is 0xff.
    case 0: return u8(~(1u << position));
    // Positions 8-11 land in bits 4-7: for 9, 0x200 >> 4 is 0x20, which leaves 0xd0 in the high
    // nibble. Lower positions give 0xf there. The low nibble is the player's joystick, so one read
    // returns both controls.
    case 1: return u8((~((1u << position) >> 4) & 0xf0) | (input_port_read(Stick) & 0x0f));
    default: return 0xff;
    }
}

// The arguments are port numbers in input_ports_gondo, dial first and joystick second. They must
// follow if a port is inserted there.
constexpr auto& gondo_player_1_r = gondo_player_r<5, 0>;
constexpr auto& gondo_player_2_r = gondo_player_r<6, 1>;

// --- Interrupts ---------------------------------------------------------------------------------

// Each of the four coins interrupts once, when it falls to 0.
void ghostb_interrupt() {
    // Port 4 has no row in ghostb_map: the coins are sampled here, once a frame, and reach the
    // program as an IRQ.
    const u8 coins = u8(input_port_read(4));
    for (unsigned coin = 0; coin < 4; ++coin) {
        u8& latch = board.coin_latch[coin];
        // The port holds the coins in reverse, so coin 0 of the loop is bit 3. Inputs are active
        // low: a 1 means released, and arms the latch.
        if (bit(coins, 3 - coin)) {
            latch = 1;
        } else if (std::exchange(latch, 0)) {
            cpu_set_irq_line(0, 0, LINE_HOLD);
        }
    }
    // Sent after the coins and independent of them; bit 1 of ghostb_bank_w decides.
    if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// The same gate as in ghostb_interrupt, because Gondomania and Garyo Retsuden have ghostb_bank_w
// at 0x3830, but without the coin part.
void gondo_interrupt() {
    if (board.nmi_enable) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

void oscar_interrupt() {
    // Looks at the three coin bits of port 2 together. They are active low, so 7 means that no
    // coin is in.
    const bool idle = (input_port_read(2) & 7) == 7;
    if (idle) {
        // One latch serves all three coins. A second coin that falls while the first is still held
        // makes no new NMI, since the bits have not been back to 7 in between.
        board.coin_latch[0] = 1;
    } else if (std::exchange(board.coin_latch[0], 0)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// Copies the sprites at the end of each frame, for the boards whose maps have no
// spriteram_buffer_w row: Ghostbusters, Gondomania and Garyo Retsuden. The others' programs ask
// for the copy themselves.
void dec8_eof_callback() { spriteram_buffer_w(); }

// Cpu is the sound CPU's number, which differs between boards with one main CPU and with two.
template <int Cpu>
void dec8_opl_irq(int state) {
    // The IRQ follows the level of the chip's output, so it falls when the chip withdraws its
    // request and needs no acknowledgement here.
    cpu_set_irq_line(Cpu, 0, line_state(state != 0));
}

// --- Captain Silver's voice ---------------------------------------------------------------------

void csilver_adpcm_data_w(u32, u8 data) { board.msm5205_next = data; }

// It is the read that matters: it releases the reset of the MSM5205, and the value returned is a
// constant.
u8 csilver_adpcm_reset_r(u32) {
    MSM5205_reset_w(0, false);
    return 0;
}

// Bit 3 chooses between the two 0x4000-byte halves of the sample ROM, which is loaded at 0x10000
// of the sound region. The chosen half shows at 0x4000-0x7fff.
void csilver_sound_bank_w(u32, u8 data) {
    bank_select(3, REGION_TYPE_CPU3, bit(data, 3) ? 0x14000 : 0x10000);
}

// Two samples from each byte, the high nibble first; the sound CPU is asked for the next byte
// after the first.
void csilver_adpcm_int(int) {
    // The flag starts false, so the first sample after a start is one that raises the IRQ.
    board.adpcm_toggle = !board.adpcm_toggle;
    // A byte written in answer to this IRQ replaces the whole of msm5205_next. Its high nibble
    // goes out at the next call and its low nibble at the call after, which is also the one that
    // raises the next IRQ.
    if (board.adpcm_toggle) cpu_set_irq_line(2, 0, LINE_HOLD);
    // With 0xa7 in the byte this sends 0xa, and the shift below leaves 0x70; the next call sends 7
    // and leaves 0. The nibble has to be sent before the shift, or the high one would be lost.
    MSM5205_nibble_w(0, board.msm5205_next >> 4);
    board.msm5205_next = u8(board.msm5205_next << 4);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> cobracom_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,     HANDLER_RAM},
    {0x0800, 0x0fff, dec8_pf0_data_r, {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x1000, 0x17ff, dec8_pf1_data_r, {dec8_pf1_data_w, &dec8_pf1_data}},
    {0x1800, 0x1fff, HANDLER_RAM,     HANDLER_RAM},
    {0x2000, 0x27ff, HANDLER_RAM,     {dec8_videoram_w, &videoram, &videoram_size}},
    {0x2800, 0x2fff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3000, 0x31ff, paletteram_r,    {paletteram_xxxxBBBBGGGGRRRR_be_w, &paletteram}},
    {0x3200, 0x37ff, {},              HANDLER_RAM},
    {0x3800, 0x3800, in_port_0_r,     {}},
    {0x3801, 0x3801, in_port_1_r,     {}},
    {0x3802, 0x3802, in_port_3_r,     {}},
    {0x3803, 0x3803, in_port_4_r,     {}},
    {0x3800, 0x381f, {},              dec8_pf0_control_w},
    {0x3a00, 0x3a00, in_port_2_r,     {}},
    {0x3a00, 0x3a1f, {},              dec8_pf1_control_w},
    {0x3c00, 0x3c00, {},              dec8_bank_w},
    {0x3c02, 0x3c02, {},              spriteram_buffer_w},
    {0x3e00, 0x3e00, {},              dec8_sound_w},
    {0x4000, 0x7fff, HANDLER_BANK1,   HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

// Has no palette RAM, as the colours come from the PROM in palette_init_ghostb, and no sprite
// buffer register, as the copy is made at the end of the frame. Some addresses serve two purposes
// by direction: 0x3820 reads the switches of port 5 and writes the first playfield control
// register.
constexpr MapRow<u8> ghostb_map[] = {
    {0x0000, 0x17ff, HANDLER_RAM,     HANDLER_RAM},
    {0x1800, 0x1fff, HANDLER_RAM,     {dec8_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x27ff, dec8_pf0_data_r, {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x2800, 0x2bff, HANDLER_RAM,     HANDLER_RAM},
    {0x2c00, 0x2dff, HANDLER_RAM,     {HANDLER_RAM, &dec8_row}},
    {0x2e00, 0x2fff, {},              HANDLER_RAM},
    {0x3000, 0x37ff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3800, 0x3800, in_port_0_r,     dec8_sound_w},
    {0x3801, 0x3801, in_port_1_r,     {}},
    {0x3802, 0x3802, in_port_2_r,     {}},
    {0x3803, 0x3803, in_port_3_r,     {}},
    {0x3820, 0x3820, in_port_5_r,     {}},
    {0x3820, 0x383f, {},              dec8_pf0_control_w},
    {0x3840, 0x3840, {},              ghostb_bank_w},
    {0x4000, 0x7fff, HANDLER_BANK1,   HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

// The sprite RAM is the 512 bytes of its own row.
constexpr MapRow<u8> srdarwin_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,     HANDLER_RAM},
    {0x0600, 0x07ff, HANDLER_RAM,     {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x0800, 0x0fff, HANDLER_RAM,     {srdarwin_videoram_w, &videoram, &videoram_size}},
    {0x1000, 0x13ff, HANDLER_RAM,     HANDLER_RAM},
    {0x1400, 0x17ff, dec8_pf0_data_r, {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x1803, 0x1803, {},              HANDLER_NOP},
    {0x1804, 0x1804, {},              spriteram_buffer_w},
    {0x1805, 0x1806, {},              srdarwin_control_w},
    {0x2000, 0x2000, {},              dec8_sound_w},
    {0x2001, 0x2001, {},              dec8_flipscreen_w},
    {0x2800, 0x288f, {},              {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x3000, 0x308f, {},              {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x3800, 0x3800, in_port_2_r,     {}},
    {0x3801, 0x3801, in_port_0_r,     {}},
    {0x3802, 0x3802, in_port_1_r,     {}},
    {0x3803, 0x3803, in_port_3_r,     {}},
    {0x4000, 0x7fff, HANDLER_BANK1,   HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,     HANDLER_ROM},
};

// What Gondomania and Garyo Retsuden have in common, which is everything but their inputs. The
// palette is split, with the low bytes of the 1,024 colours at 0x2800 and the high bytes at
// 0x2c00, so a colour's two halves are 0x400 apart.
constexpr MapRow<u8> gondo_common_map[] = {
    {0x0000, 0x17ff, HANDLER_RAM,        HANDLER_RAM},
    {0x1800, 0x1fff, generic_videoram_r, {dec8_videoram_w, &videoram, &videoram_size}},
    {0x2000, 0x27ff, dec8_pf0_data_r,    {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x2800, 0x2bff, paletteram_r,       {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x2c00, 0x2fff, paletteram_2_r,     {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x3000, 0x37ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3810, 0x3810, {},                 dec8_sound_w},
    {0x3818, 0x382f, {},                 gondo_scroll_w},
    {0x3830, 0x3830, {},                 ghostb_bank_w},
    {0x4000, 0x7fff, HANDLER_BANK1,      HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

// Adds the inputs to the common rows. Each player's dial and joystick take two addresses, which
// gondo_player_r sees as offsets 0 and 1. Ports 7 and 8 are the switches.
constexpr auto gondo_map = amend_map(gondo_common_map, {
    {0x3800, 0x3800, in_port_7_r,      {}},
    {0x3801, 0x3801, in_port_8_r,      {}},
    {0x380a, 0x380b, gondo_player_1_r, {}},
    {0x380c, 0x380d, gondo_player_2_r, {}},
    {0x380e, 0x380e, in_port_3_r,      {}},
    {0x380f, 0x380f, in_port_2_r,      {}},
});

// The joysticks are read in the opposite order to their ports: 0x380a is port 1 and 0x380b is port
// 0. Reads of 0x3808 are accepted and do nothing.
constexpr auto garyoret_map = amend_map(gondo_common_map, {
    {0x3800, 0x3800, in_port_3_r, {}},
    {0x3801, 0x3801, in_port_4_r, {}},
    {0x3808, 0x3808, HANDLER_NOP, {}},
    {0x380a, 0x380a, in_port_1_r, {}},
    {0x380b, 0x380b, in_port_0_r, {}},
});

// Publishes the two shared blocks, which the second CPU then uses. The 256 bytes at 0x0f00 between
// them are a plain RAM row in both maps and don't go through the shared handlers.
constexpr MapRow<u8> oscar_map[] = {
    {0x0000, 0x0eff, dec8_share_r,       {dec8_share_w, &dec8_shared_ram}},
    {0x0f00, 0x0fff, HANDLER_RAM,        HANDLER_RAM},
    {0x1000, 0x1fff, dec8_share2_r,      {dec8_share2_w, &dec8_shared2_ram}},
    {0x2000, 0x27ff, generic_videoram_r, {dec8_videoram_w, &videoram, &videoram_size}},
    {0x2800, 0x2fff, dec8_pf0_data_r,    {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x3000, 0x37ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram, &spriteram_size}},
    {0x3800, 0x3bff, paletteram_r,       {paletteram_xxxxBBBBGGGGRRRR_be_w, &paletteram}},
    {0x3c00, 0x3c00, in_port_0_r,        {}},
    {0x3c01, 0x3c01, in_port_1_r,        {}},
    {0x3c02, 0x3c02, in_port_2_r,        {}},
    {0x3c03, 0x3c03, in_port_3_r,        {}},
    {0x3c04, 0x3c04, in_port_4_r,        {}},
    {0x3c00, 0x3c1f, {},                 dec8_pf0_control_w},
    {0x3c80, 0x3c80, {},                 spriteram_buffer_w},
    {0x3d00, 0x3d00, {},                 dec8_bank_w},
    {0x3d80, 0x3d80, {},                 oscar_sound_w},
    {0x3e00, 0x3e00, {},                 HANDLER_NOP},
    {0x3e80, 0x3e83, {},                 oscar_int_w},
    {0x4000, 0x7fff, HANDLER_BANK1,      HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

// No video, input or bank registers: the second CPU works through the shared RAM and the interrupt
// registers. Its shared rows give handlers without a pointer, because the main CPU's rows already
// publish the memory.
constexpr MapRow<u8> oscar_sub_map[] = {
    {0x0000, 0x0eff, dec8_share_r,  dec8_share_w},
    {0x0f00, 0x0fff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1fff, dec8_share2_r, dec8_share2_w},
    {0x3e80, 0x3e83, {},            oscar_int_w},
    {0x4000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// What both CPUs of Last Mission, Shackled and Captain Silver see.
constexpr MapRow<u8> ls_common_map[] = {
    {0x0000, 0x0fff, dec8_share_r,       dec8_share_w},
    {0x1000, 0x13ff, paletteram_r,       paletteram_xxxxBBBBGGGGRRRR_split_lo_w},
    {0x1400, 0x17ff, paletteram_2_r,     paletteram_xxxxBBBBGGGGRRRR_split_hi_w},
    {0x1800, 0x1800, in_port_0_r,        {}},
    {0x1801, 0x1801, in_port_1_r,        {}},
    {0x1802, 0x1802, in_port_2_r,        {}},
    {0x1803, 0x1803, in_port_3_r,        {}},
    {0x1804, 0x1804, in_port_4_r,        {}},
    {0x1800, 0x1804, {},                 shackled_int_w},
    {0x1805, 0x1805, {},                 spriteram_buffer_w},
    {0x1807, 0x1807, {},                 dec8_flipscreen_w},
    {0x180c, 0x180c, {},                 oscar_sound_w},
    {0x2000, 0x27ff, generic_videoram_r, dec8_videoram_w},
    {0x3000, 0x37ff, dec8_share2_r,      dec8_share2_w},
    {0x3800, 0x3fff, dec8_pf0_data_r,    dec8_pf0_data_w},
    {0x4000, 0xffff, HANDLER_ROM,        HANDLER_ROM},
};

// The main CPU's map publishes what both share.
constexpr auto ls_main_map = amend_map(ls_common_map, {
    {0x0000, 0x0fff, dec8_share_r,       {dec8_share_w, &dec8_shared_ram}},
    {0x1000, 0x13ff, paletteram_r,       {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x1400, 0x17ff, paletteram_2_r,     {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x2000, 0x27ff, generic_videoram_r, {dec8_videoram_w, &videoram, &videoram_size}},
    {0x3000, 0x37ff, dec8_share2_r,      {dec8_share2_w, &dec8_shared2_ram}},
    {0x3800, 0x3fff, dec8_pf0_data_r,    {dec8_pf0_data_w, &dec8_pf0_data}},
    {0x4000, 0x7fff, HANDLER_BANK1,      HANDLER_ROM},
});

// For the CPU whose map provides the sprite RAM and publishes its address and size. Just one map
// of each game's pair may use it.
constexpr MapRow<u8> owned_sprites[] = {
    {0x2800, 0x2fff, HANDLER_RAM, {HANDLER_RAM, &spriteram, &spriteram_size}},
};

// The counterpart for the other CPU. It depends on owned_sprites being in the partner's map, since
// its handlers go through the pointer published there.
constexpr MapRow<u8> reached_sprites[] = {
    {0x2800, 0x2fff, shackled_sprite_r, shackled_sprite_w},
};

// The game's own registers are placed ahead of the common rows. Here the main CPU owns the sprite
// RAM, and it alone has the scroll, page and reset registers.
constexpr auto lastmisn_map = join_maps(
    std::to_array<MapRow<u8>>({
        {0x1809, 0x1809, {}, lastmisn_scrollx_w},
        {0x180b, 0x180b, {}, lastmisn_scrolly_w},
        {0x180d, 0x180d, {}, lastmisn_control_w},
    }),
    owned_sprites, ls_main_map);

// The second CPU can write the sprites but has no read handler for them.
constexpr auto lastmisn_sub_map = join_maps(
    std::to_array<MapRow<u8>>({{0x2800, 0x2fff, {}, shackled_sprite_w}}), ls_common_map);

// Used in both of Shackled's maps, so either CPU can scroll the playfield or change the page.
constexpr MapRow<u8> shackled_scrolls[] = {
    {0x1809, 0x1809, {}, lastmisn_scrollx_w},
    {0x180b, 0x180b, {}, lastmisn_scrolly_w},
    {0x180d, 0x180d, {}, shackled_control_w},
};

// Ownership is the reverse of Last Mission's: the main CPU reaches the sprites by handler.
constexpr auto shackled_map = join_maps(shackled_scrolls, reached_sprites, ls_main_map);
// The second CPU owns the sprite RAM. It sees its program unbanked from 0x4000 up, although it can
// write the page register.
constexpr auto shackled_sub_map = join_maps(shackled_scrolls, owned_sprites, ls_common_map);

// The rows that differ come before the common ones they replace: players 1 and 2 change places,
// and the switches move. The read row at 0x1805 leaves that address's write side alone, so writing
// there still copies the sprites.
constexpr auto csilver_map = join_maps(
    std::to_array<MapRow<u8>>({
        {0x1800, 0x1800, in_port_1_r, {}},
        {0x1801, 0x1801, in_port_0_r, {}},
        {0x1803, 0x1803, in_port_2_r, {}},
        {0x1804, 0x1804, in_port_4_r, {}},
        {0x1805, 0x1805, in_port_3_r, {}},
        {0x1808, 0x180b, {},          dec8_scroll2_w},
        {0x180d, 0x180d, {},          dec8_bank_w},
    }),
    reached_sprites, ls_main_map);

// The second CPU reads the coins and switches but not the joysticks, and its writes to 0x1807 are
// unmapped, which leaves flipping the screen to the main CPU.
constexpr auto csilver_sub_map = join_maps(
    std::to_array<MapRow<u8>>({
        {0x1800, 0x1802, HANDLER_UNMAPPED, {}},
        {0x1803, 0x1803, in_port_2_r,      {}},
        {0x1804, 0x1804, in_port_4_r,      {}},
        {0x1805, 0x1805, in_port_3_r,      {}},
        {0x1807, 0x1807, {},               HANDLER_UNMAPPED},
    }),
    owned_sprites, ls_common_map);

// The sound map of the boards with one main CPU. Each FM chip takes a register number at its even
// address, then the data at the odd one. Gondomania and Garyo Retsuden, which carry a YM3526, use
// these same YM3812 rows.
constexpr MapRow<u8> dec8_s_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,   HANDLER_RAM},
    {0x2000, 0x2000, {},            YM2203_select_0_w},
    {0x2001, 0x2001, {},            YM2203_data_0_w},
    {0x4000, 0x4000, {},            YM3812_select_0_w},
    {0x4001, 0x4001, {},            YM3812_data_0_w},
    {0x6000, 0x6000, sound_latch_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The same devices at other addresses, for Psycho-Nics Oscar, Last Mission and Shackled.
constexpr MapRow<u8> oscar_s_map[] = {
    {0x0000, 0x05ff, HANDLER_RAM,   HANDLER_RAM},
    {0x0800, 0x0800, {},            YM2203_select_0_w},
    {0x0801, 0x0801, {},            YM2203_data_0_w},
    {0x1000, 0x1000, {},            YM3812_select_0_w},
    {0x1001, 0x1001, {},            YM3812_data_0_w},
    {0x3000, 0x3000, sound_latch_r, {}},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};

// The layout of oscar_s_map with the ADPCM registers and a banked sample window added. Samples are
// not fetched by the chip: the program reads them from the window and writes them to 0x1800 a byte
// at a time.
constexpr MapRow<u8> csilver_s_map[] = {
    {0x0000, 0x07ff, HANDLER_RAM,           HANDLER_RAM},
    {0x0800, 0x0800, {},                    YM2203_select_0_w},
    {0x0801, 0x0801, {},                    YM2203_data_0_w},
    {0x1000, 0x1000, {},                    YM3812_select_0_w},
    {0x1001, 0x1001, {},                    YM3812_data_0_w},
    {0x1800, 0x1800, {},                    csilver_adpcm_data_w},
    {0x2000, 0x2000, {},                    csilver_sound_bank_w},
    {0x3000, 0x3000, sound_latch_r,         {}},
    {0x3400, 0x3400, csilver_adpcm_reset_r, {}},
    {0x4000, 0x7fff, HANDLER_BANK3,         HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,           HANDLER_ROM},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2203Interface dec8_ym2203_interface{
    .num = 1, .baseclock = 1'500'000, .mixing_level = {level_pair(23, 20)}};

// The argument has to be the number the sound CPU will get: 1 with one main CPU, 2 with two. It
// selects where the chip's timer interrupts go.
template <int Cpu>
constexpr YM3812Interface dec8_ym3812{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {35}, .irq_handler = {dec8_opl_irq<Cpu>}};
// The same clock, level and interrupt wiring as the YM3812 above, for the boards that carry the
// older chip.
template <int Cpu>
constexpr YM3526Interface dec8_ym3526{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {35}, .irq_handler = {dec8_opl_irq<Cpu>}};

// The clock divided by 48 gives 8,000 samples a second, so csilver_adpcm_int runs 8,000 times and
// the sound CPU is asked for 4,000 bytes.
constexpr MSM5205Interface csilver_msm5205_interface{.num = 1,
                                                     .baseclock = 384'000,
                                                     .vclk_callback = {csilver_adpcm_int},
                                                     .select = {MSM5205_SELECT_48_4BIT},
                                                     .mixing_level = {88}};

// What every board has: the screen, the sound CPU and its YM2203.
void construct_board(MachineDescription& md, int vblank_microseconds,
                     std::span<const GraphicsDecodeEntry> graphics, int colors, bool (*start)(),
                     void (*update)(Bitmap*, const Rectangle*)) {
    md.machine_start_fn = machine_start_dec8;
    // 58 frames a second make a frame about 17,241 microseconds long, of which the caller's 529 or
    // 2,500 are vertical blank.
    mdesc_set_timing(md, 58, vblank_microseconds);
    // Sprites are drawn from a copy, not from the live RAM. Each board therefore needs either a
    // spriteram_buffer_w row in its map or dec8_eof_callback, or its sprites would not change.
    md.video_flags = VIDEO_SPRITERAM_BUFFERED;
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = graphics;
    mdesc_set_palette(md, colors, 0);
    mdesc_set_video(md, start, update);
    mdesc_add_sound(md, "", dec8_ym2203_interface);
}

// Call this after the main CPUs have been added. The sound commands and the OPL interrupt name the
// sound CPU by number, and the number is its place in that order.
void add_sound_cpu(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "audio", CPU_M6502 | CPU_FLAG_AUDIO, 1'500'000)->memory(map);
}

void construct_cobracom(MachineDescription& md) {
    // The NMI comes at each vertical blank with no enable bit in between, unlike the boards that
    // use ghostb_bank_w.
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(cobracom_map).vblank_irq(gen_nmi_pulse);
    add_sound_cpu(md, dec8_s_map);
    // 256 colours are the 512 bytes of palette RAM at 0x3000, two to a colour.
    construct_board(md, 529, cobracom_gfxdecodeinfo, 256, video_start_cobracom,
                    video_update_cobracom);
    mdesc_add_sound(md, "opl", dec8_ym3812<1>);
}

void construct_ghostb(MachineDescription& md) {
    // Adds the main CPU as CPU 0, the number that ghostb_interrupt addresses.
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)
        ->memory(ghostb_map)
        .vblank_irq(ghostb_interrupt);
    add_sound_cpu(md, dec8_s_map);
    construct_board(md, 2500, ghostb_gfxdecodeinfo, 1024, video_start_ghostb, video_update_ghostb);
    // Takes the colours from the PROM, which init_ghostb has prepared; this board's map has no
    // palette rows.
    md.palette_init_fn = palette_init_ghostb;
    md.video_eof_fn = dec8_eof_callback;
    mdesc_add_sound(md, "opl", dec8_ym3812<1>);
}

void construct_srdarwin(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(srdarwin_map).vblank_irq(gen_nmi_pulse);
    add_sound_cpu(md, dec8_s_map);
    // 144 colours are the 0x90 addresses in each of the two palette rows, 0x2800-0x288f and
    // 0x3000-0x308f.
    construct_board(md, 529, srdarwin_gfxdecodeinfo, 144, video_start_srdarwin,
                    video_update_srdarwin);
    mdesc_add_sound(md, "opl", dec8_ym3812<1>);
}

// Its interrupt is gated by the page register, and its sprites are copied at the end of the frame,
// as its map has no register for that.
void construct_gondo(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)->memory(gondo_map).vblank_irq(gondo_interrupt);
    add_sound_cpu(md, dec8_s_map);
    construct_board(md, 529, gondo_gfxdecodeinfo, 1024, video_start_gondo, video_update_gondo);
    md.video_eof_fn = dec8_eof_callback;
    mdesc_add_sound(md, "opl", dec8_ym3526<1>);
}

// Gondomania's machine with other inputs and its own pair of video functions; the graphics layouts
// are shared.
void construct_garyoret(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 3'000'000)
        ->memory(garyoret_map)
        .vblank_irq(gondo_interrupt);
    add_sound_cpu(md, dec8_s_map);
    construct_board(md, 529, gondo_gfxdecodeinfo, 1024, video_start_garyoret,
                    video_update_garyoret);
    md.video_eof_fn = dec8_eof_callback;
    mdesc_add_sound(md, "opl", dec8_ym3526<1>);
}

void construct_oscar(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_HD6309, 2'000'000)->memory(oscar_map).vblank_irq(oscar_interrupt);
    // Gets no vertical blank interrupt. It is interrupted by the main CPU through oscar_int_w.
    mdesc_add_cpu(md, "sub", CPU_HD6309, 2'000'000)->memory(oscar_sub_map);
    add_sound_cpu(md, oscar_s_map);
    construct_board(md, 2500, oscar_gfxdecodeinfo, 512, video_start_oscar, video_update_oscar);
    // The CPUs take turns 40 times a frame, about 862 clocks at 2 MHz each time. Fewer turns would
    // make each wait longer for an answer in the shared RAM.
    md.slices_per_frame = 40;
    mdesc_add_sound(md, "opl", dec8_ym3526<2>);
}

// Adds CPUs 0 and 1 and the OPL, which already names the sound CPU as 2; add_sound_cpu must
// therefore be the next to add a processor. Neither CPU gets a vertical blank interrupt here, so a
// board that needs one attaches it afterwards.
template <const auto& Main, const auto& Sub>
void construct_two_6809s(MachineDescription& md, int slices) {
    mdesc_add_cpu(md, "main", CPU_M6809, 2'000'000)->memory(Main);
    mdesc_add_cpu(md, "sub", CPU_M6809, 2'000'000)->memory(Sub);
    md.slices_per_frame = slices;
    mdesc_add_sound(md, "opl", dec8_ym3526<2>);
}

void construct_lastmisn(MachineDescription& md) {
    // 200 turns a frame are about 172 clocks each. The programs have no vertical blank interrupt
    // and can see the blank as bit 7 of port 2.
    construct_two_6809s<lastmisn_map, lastmisn_sub_map>(md, 200);
    add_sound_cpu(md, oscar_s_map);
    construct_board(md, 2500, shackled_gfxdecodeinfo, 1024, video_start_lastmisn,
                    video_update_lastmisn);
}

void construct_shackled(MachineDescription& md) {
    // Shackled gets by on 80 turns, about 431 clocks each.
    construct_two_6809s<shackled_map, shackled_sub_map>(md, 80);
    add_sound_cpu(md, oscar_s_map);
    construct_board(md, 2500, shackled_gfxdecodeinfo, 1024, video_start_shackled,
                    video_update_shackled);
}

void construct_csilver(MachineDescription& md) {
    construct_two_6809s<csilver_map, csilver_sub_map>(md, 100);
    // The blank interrupts the second CPU, not the main one. The CPU is looked up by its tag
    // because construct_two_6809s has already added it.
    mdesc_find_cpu(md, "sub")->vblank_irq(gen_nmi_pulse);
    add_sound_cpu(md, csilver_s_map);
    // Uses Last Mission's video functions with Shackled's graphics layouts.
    construct_board(md, 529, shackled_gfxdecodeinfo, 1024, video_start_lastmisn,
                    video_update_lastmisn);
    mdesc_add_sound(md, "msm", csilver_msm5205_interface);
}

// The colour PROM keeps only its first 32 bytes; the rest reads as 0.
void init_ghostb() {
    const std::span<u8> prom = region_bytes(REGION_TYPE_PROMS);
    // Clears 0x20 to 0xff; bytes from 0x100 on stay as loaded. The size test keeps the fill inside
    // a region that is absent or shorter.
    if (prom.size() >= 0x100) std::fill(prom.begin() + 0x20, prom.begin() + 0x100, u8{0});
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto stick(int number, u16 up = 0x01, u16 down = 0x02, u16 left = 0x04,
                     u16 right = 0x08) {
    // The defaults put up, down, left and right in bits 0-3. Super Real Darwin passes its own
    // bits, because its board wires them in another order.
    return joystick_8way(number, {.up = up, .down = down, .left = left, .right = right});
}

// Values are those of a two-bit field, with 3 for both switches off, the default. They are not in
// order of price: 2 is the better rate for the player.
constexpr DipSetting three_coins[] = {
    {0, "3 Coins/1 Credit"},
    {1, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
};

constexpr DipSetting two_coins[] = {
    {0, "2 Coins/1 Credit"},
    {3, "1 Coin/1 Credit", is_default},
    {2, "1 Coin/2 Credits"},
    {1, "1 Coin/3 Credits"},
};

// One table serves both coin slots. Its values count from the bottom of the field, so setting 2 is
// 0x02 for Coin A and 0x08 for Coin B.
constexpr auto coins_of(const DipSetting (&table)[4]) {
    return join(dip_field(0x03, "Coin A", table), dip_field(0x0c, "Coin B", table));
}

// Shared with Super Real Darwin and Captain Silver; a change here changes those games too.
constexpr auto cobracom_dsw1 =
    port(coins_of(three_coins), on_when_low(0x20, "Demo Sounds", is_default),
         on_when_low(0x40, "Flip Screen"), cabinet(0x80, 0x00));

// Also Captain Silver's second bank. The 0x00 given to with_cheat_setting picks out the setting of
// infinite lives.
constexpr auto cobracom_dsw2 = port(
    with_cheat_setting(
        dip(0x03, "Lives", {{0x03, "3", is_default}, {0x02, "4"}, {0x01, "5"}, {0x00, "Infinite"}}),
        0x00),
    dip(0x0c, "Difficulty",
        {{0x04, "Easy"}, {0x0c, "Normal", is_default}, {0x08, "Hard"}, {0x00, "Hardest"}}),
    on_when_low(0x10, "Allow Continue", is_default));

// The order of the ports is their number, which the maps read by in_port_N_r. The vertical blank
// bit is active low here, while the other boards' are active high.
constexpr auto input_ports_cobracom =
    join(port(stick(1), buttons(1, {0x10, 0x20}), active_low(0x80, IPT_START1)),
         port(stick(2), buttons(2, {0x10, 0x20}), active_low(0x80, IPT_START2)),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_low(0x80, IPT_VBLANK)),
         cobracom_dsw1, cobracom_dsw2);

// Coins run backwards in port 4, with coin 1 in bit 3, and ghostb_interrupt counts on that order.
constexpr auto input_ports_ghostb =
    join(port(stick(1), buttons(1, {0x10, 0x20})), port(stick(2), buttons(2, {0x10, 0x20})),
         port(stick(3), buttons(3, {0x10, 0x20})),
         port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2),
              active_low(0x04, IPT_START3), active_high(0x08, IPT_VBLANK),
              on_when_low(0x20, "Demo Sounds", is_default), on_when_low(0x40, "Flip Screen")),
         port(active_low(0x01, IPT_COIN4), active_low(0x02, IPT_COIN3), active_low(0x04, IPT_COIN2),
              active_low(0x08, IPT_COIN1)),
         port(with_cheat_setting(
                  dip(0x03, "Lives",
                      {{0x01, "1"}, {0x03, "3", is_default}, {0x02, "5"}, {0x00, "Infinite"}}),
                  0x00),
              unknown_settings<0x0c>("Difficulty"),
              dip(0x30, "Scene Time",
                  {{0x00, "4.00"}, {0x10, "4.30"}, {0x30, "5.00", is_default}, {0x20, "6.00"}}),
              on_when_low(0x40, "Allow Continue", is_default),
              dip(0x80, "Beam Energy Pickup", {{0x00, "Up 1.5%"}, {0x80, "Normal", is_default}})));

// The two switch banks are ports 2 and 3 here, so the map reads them at 0x3800 and 0x3803. The
// sticks use bits 2, 3, 1 and 0 for up, down, left and right.
constexpr auto input_ports_srdarwin = join(
    port(stick(1, 0x04, 0x08, 0x02, 0x01), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START1),
         active_low(0x80, IPT_START2)),
    port(stick(2, 0x04, 0x08, 0x02, 0x01), buttons(2, {0x10, 0x20}), active_high(0x40, IPT_VBLANK)),
    cobracom_dsw1,
    port(with_cheat_setting(
             dip(0x03, "Lives", {{0x01, "1"}, {0x03, "3", is_default}, {0x02, "5"}, {0x00, "28"}}),
             0x00),
         unknown_settings<0x0c>("Difficulty"), on_when_low(0x80, "Continues", is_default)),
    port(active_low(0x01, IPT_COIN1)));

// Covers the full 0-255, which gondo_player_r divides into twelve steps of about 21 counts.
constexpr auto dial(int number) {
    return port(analog(0xff, IPT_DIAL | ipf_player(number) | IPF_REVERSE,
                       {.sensitivity = 25, .key_delta = 10}));
}

// Nine ports. The dials must stay at 5 and 6 and the sticks at 0 and 1, as gondo_player_r is
// instantiated with those numbers.
constexpr auto input_ports_gondo = join(
    port(stick(1)), port(stick(2)), port(buttons(1, {0x01, 0x02}), buttons(2, {0x04, 0x08})),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_high(0x80, IPT_VBLANK)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2)), dial(1), dial(2),
    port(coins_of(three_coins), on_when_low(0x20, "Demo Sounds", is_default),
         on_when_low(0x40, "Flip Screen")),
    port(unknown_settings<0x03>("Lives"), unknown_settings<0x0c>("Difficulty"),
         on_when_low(0x10, "Allow Continue", is_default)));

// oscar_interrupt tests bits 0-2 of port 2, so the three coins have to stay there and no other
// input may use those bits.
constexpr auto input_ports_oscar =
    join(port(stick(1), buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START1)),
         port(stick(2), buttons(2, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START2)),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_COIN3),
              active_high(0x80, IPT_VBLANK)),
         port(coins_of(two_coins), on_when_low(0x20, "Demo Sounds", is_default),
              on_when_low(0x40, "Flip Screen"), cabinet(0x80, 0x00)),
         port(unknown_settings<0x03>("Lives"), unknown_settings<0x0c>("Difficulty"),
              dip(0x30, "Bonus Life",
                  {{0x30, "Every 40000", is_default},
                   {0x20, "Every 60000"},
                   {0x10, "Every 90000"},
                   {0x00, "50000 only"}}),
              with_flags(on_when_low(0x40, "Invulnerability"), IPF_CHEAT_ONLY),
              on_when_low(0x80, "Allow Continue", is_default)));

constexpr auto two_players_three_buttons = join(port(stick(1), buttons(1, {0x10, 0x20, 0x40})),
                                                port(stick(2), buttons(2, {0x10, 0x20, 0x40})));

constexpr auto two_players_two_buttons =
    join(port(stick(1), buttons(1, {0x10, 0x20})), port(stick(2), buttons(2, {0x10, 0x20})));

// Follows the two players' ports in three games and so is port 2 in each, where ls_common_map
// reads it at 0x1802.
constexpr auto coins_starts_vblank =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_high(0x80, IPT_VBLANK));

// The two switch banks become ports 3 and 4, read at 0x1803 and 0x1804.
constexpr auto input_ports_lastmisn = join(
    two_players_three_buttons, coins_starts_vblank,
    port(coins_of(two_coins), on_when_low(0x10, "Demo Sounds", is_default),
         with_flags(on_when_low(0x40, "Invulnerability"), IPF_CHEAT_ONLY), cabinet(0x80, 0x00)),
    port(dip(0x01, "Lives", {{0x01, "3", is_default}, {0x00, "5"}}),
         dip(0x06, "Bonus Life",
             {{0x06, "30000 70000, 70000", is_default},
              {0x04, "90000 90000, 90000"},
              {0x02, "90000 80000, 90000"},
              {0x00, "50000"}}),
         unknown_settings<0x18>("Difficulty")));

// Flipping the screen and freezing are in port 3, and the game settings are in port 4.
constexpr auto input_ports_shackled = join(
    two_players_two_buttons, coins_starts_vblank,
    port(on_when_low(0x01, "Flip Screen"), on_when_low(0x80, "Freeze")),
    port(
        unknown_settings<0x0f>("Power"),
        dip(0x30, "Difficulty",
            {{0x30, "Normal", is_default}, {0x20, "Hard"}, {0x10, "Very Hard"}, {0x00, "Hardest"}}),
        on_when_low(0x80, "Demo Sounds", is_default)));

// The banks are ports 3 and 4, as on Last Mission, but csilver_map reads port 3 at 0x1805.
constexpr auto input_ports_csilver =
    join(two_players_two_buttons, coins_starts_vblank, cobracom_dsw1, cobracom_dsw2);

// Starts share the first player's port, and ports 3 and 4 are the switches that garyoret_map reads
// at 0x3800 and 0x3801.
constexpr auto input_ports_garyoret =
    join(port(stick(1), buttons(1, {0x10, 0x20}), active_low(0x40, IPT_START1),
              active_low(0x80, IPT_START2)),
         port(stick(2), buttons(2, {0x10, 0x20}), active_high(0x80, IPT_VBLANK)),
         port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2)),
         port(coins_of(three_coins), on_when_low(0x20, "Demo Sounds", is_default),
              on_when_low(0x40, "Flip Screen")),
         port(unknown_settings<0x01>("Lives"), unknown_settings<0x0c>("Difficulty")));

// --- ROMs ---------------------------------------------------------------------------------------

// The fixed program, and the banked pages from 0x10000 to the region's end.
template <u32 MainRegion>
constexpr auto main_roms = join(rom_region(REGION_TYPE_CPU1, MainRegion),
                                rom_load("", 0x8000, 0x8000),
                                rom_load("", 0x10000, MainRegion - 0x10000));

// Loaded from 0x4000 up, 0xc000 bytes, matching the unbanked ROM row of the second CPUs' maps.
constexpr auto sub_roms = join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0x4000, 0xc000));

// The region is a parameter because the sound CPU is the second processor on some boards and the
// third on others.
template <int Region>
constexpr auto sound_roms = join(rom_region(Region, 0x10000), rom_load("", 0x8000, 0x8000));

// The dispose flag marks data needed only until the tiles are decoded, so nothing may read these
// regions while a game runs.
template <int Region, u32 Length>
constexpr auto graphics_rom = rom_image(Region, "", Length, REGIONFLAG_DISPOSE);

constexpr auto dec8_graphics =
    join(graphics_rom<REGION_TYPE_GFX1, 0x8000>, graphics_rom<REGION_TYPE_GFX2, 0x80000>,
         graphics_rom<REGION_TYPE_GFX3, 0x80000>);

// 0x30000 leaves 0x20000 for pages, eight of 0x4000. The fourth graphics region is extra to the
// common set; this board maps a second playfield.
constexpr auto cobracom_roms =
    unnamed(join(main_roms<0x30000>, sound_roms<REGION_TYPE_CPU2>, dec8_graphics,
                 graphics_rom<REGION_TYPE_GFX4, 0x80000>));

// 0x50000 holds sixteen pages, all that the four page bits can name, and the 0x40000 of one clone
// holds twelve. The PROM region carries no dispose flag.
template <u32 MainRegion>
constexpr auto ghostb_board_roms = unnamed(join(main_roms<MainRegion>, sound_roms<REGION_TYPE_CPU2>,
                                                graphics_rom<REGION_TYPE_GFX1, 0x8000>,
                                                graphics_rom<REGION_TYPE_GFX2, 0x80000>,
                                                graphics_rom<REGION_TYPE_GFX3, 0x40000>,
                                                rom_image(REGION_TYPE_PROMS, "", 0x800)));

// 0x28000 holds six pages.
constexpr auto srdarwin_roms = unnamed(
    join(main_roms<0x28000>, sound_roms<REGION_TYPE_CPU2>, graphics_rom<REGION_TYPE_GFX1, 0x8000>,
         graphics_rom<REGION_TYPE_GFX2, 0x30000>, graphics_rom<REGION_TYPE_GFX3, 0x40000>));

template <u32 MainRegion>
constexpr auto one_main_roms = unnamed(join(main_roms<MainRegion>, sound_roms<REGION_TYPE_CPU2>,
                                            dec8_graphics));

// The second CPU's program moves the sound program to the third region. 0x20000 gives four pages
// and 0x48000 fourteen.
template <u32 MainRegion>
constexpr auto two_main_roms = unnamed(join(main_roms<MainRegion>, sub_roms,
                                            sound_roms<REGION_TYPE_CPU3>, dec8_graphics));

// Captain Silver's sound region has two banks of samples past its program.
constexpr auto csilver_roms =
    unnamed(join(main_roms<0x48000>, sub_roms, rom_region(REGION_TYPE_CPU3, 0x18000),
                 rom_load("", 0x8000, 0x8000), rom_load("", 0x10000, 0x8000), dec8_graphics));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* data_east = "Data East Corporation";
constexpr const char* data_east_usa = "Data East USA";

constexpr GameRecord cobracom{"cobracom",
                              "",
                              "1988",
                              "Cobra-Command (World revision 5)",
                              data_east,
                              construct_cobracom,
                              input_ports_cobracom,
                              cobracom_roms,
                              ORIENT_ROT0};
// The last field runs init_ghostb, and the clones built from this record carry the same PROM
// region.
constexpr GameRecord ghostb{"ghostb",
                            "",
                            "1987",
                            "The Real Ghostbusters (US 2 Players)",
                            data_east_usa,
                            construct_ghostb,
                            input_ports_ghostb,
                            ghostb_board_roms<0x50000>,
                            ORIENT_ROT0,
                            init_ghostb};
// No row of Super Real Darwin's, Gondomania's or Garyo Retsuden's maps reads the port that holds
// their coins, and no interrupt passes them on: the program never sees a coin, so these games
// cannot be played.
constexpr u32 coins_unseen = GAMEFLAG_NOT_WORKING;

// The flag is combined with the orientation in one field, so a clone that doesn't replace that
// field keeps both.
constexpr GameRecord srdarwin{"srdarwin",
                              "",
                              "1987",
                              "Super Real Darwin (World)",
                              data_east,
                              construct_srdarwin,
                              input_ports_srdarwin,
                              srdarwin_roms,
                              ORIENT_ROT270 | coins_unseen};
constexpr GameRecord gondo{"gondo",
                           "",
                           "1987",
                           "Gondomania (US)",
                           data_east_usa,
                           construct_gondo,
                           input_ports_gondo,
                           one_main_roms<0x40000>,
                           ORIENT_ROT270 | coins_unseen};
constexpr GameRecord oscar{"oscar",
                           "",
                           "1988",
                           "Psycho-Nics Oscar (US)",
                           data_east_usa,
                           construct_oscar,
                           input_ports_oscar,
                           two_main_roms<0x20000>,
                           ORIENT_ROT0};
constexpr GameRecord lastmisn{"lastmisn",
                              "",
                              "1986",
                              "Last Mission (US revision 6)",
                              data_east_usa,
                              construct_lastmisn,
                              input_ports_lastmisn,
                              two_main_roms<0x20000>,
                              ORIENT_ROT270};
constexpr GameRecord shackled{"shackled",
                              "",
                              "1986",
                              "Shackled (US)",
                              data_east_usa,
                              construct_shackled,
                              input_ports_shackled,
                              two_main_roms<0x48000>,
                              ORIENT_ROT0};

// A clone takes its parent's record and replaces what is given: the Japanese Meikyuu Hunter G has
// a smaller program region, and so a ROM list of its own. Captain Silver and Garyo Retsuden have
// no clones and are written in place.
constexpr GameRecord games[] = {
    cobracom,
    clone_of(cobracom, "cobracmj", "Cobra-Command (Japan)"),
    ghostb,
    clone_of(ghostb, "ghostb3", "The Real Ghostbusters (US 3 Players)"),
    clone_of(ghostb, "meikyuh", "Meikyuu Hunter G (Japan)",
             {.manufacturer = data_east, .rom_list = ghostb_board_roms<0x40000>}),
    srdarwin,
    clone_of(srdarwin, "srdarwnj", "Super Real Darwin (Japan)"),
    gondo,
    clone_of(gondo, "makyosen", "Makyou Senshi (Japan)", {.manufacturer = data_east}),
    oscar,
    clone_of(oscar, "oscarj", "Psycho-Nics Oscar (Japan revision 2)",
             {.year = "1987", .manufacturer = data_east}),
    clone_of(oscar, "oscarj1", "Psycho-Nics Oscar (Japan revision 1)",
             {.year = "1987", .manufacturer = data_east}),
    clone_of(oscar, "oscarj0", "Psycho-Nics Oscar (Japan revision 0)",
             {.year = "1987", .manufacturer = data_east}),
    lastmisn,
    clone_of(lastmisn, "lastmsno", "Last Mission (US revision 5)"),
    clone_of(lastmisn, "lastmsnj", "Last Mission (Japan)", {.manufacturer = data_east}),
    shackled,
    clone_of(shackled, "breywood", "Breywood (Japan revision 2)", {.manufacturer = data_east}),
    {"csilver", "", "1987", "Captain Silver (Japan)", data_east, construct_csilver,
     input_ports_csilver, csilver_roms, ORIENT_ROT0},
    {"garyoret", "", "1987", "Garyo Retsuden (Japan)", data_east, construct_garyoret,
     input_ports_garyoret, one_main_roms<0x58000>, ORIENT_ROT0 | coins_unseen},
};

}  // namespace

// A const object at namespace scope is private to its source by default; extern gives this one a
// name other sources can link to, while the records stay in the unnamed namespace.
extern const GameTable dec8_games{games};

}  // namespace vesk
