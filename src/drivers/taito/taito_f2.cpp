// Taito's F2 boards, 1988 to 1993: a 68000 at 12 MHz, a sound Z80 behind a TC0140SYT with a
// YM2610, one or two TC0100SCNs or a TC0480SCP, on some boards a TC0280GRD rotating layer and a
// TC0360PRI, a TC0110PCR or palette RAM, a TC0220IOC or TC0510NIO or plain ports, and the F2
// sprite generator of taito_f2_video.cpp.
#include "drivers/taito/taito_f2.h"

#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/mahjong.h"
#include "drivers/taito/taito_board.h"
#include "drivers/taito/tc0110pcr.h"
#include "drivers/taito/tc0220ioc.h"
#include "drivers/taito/tc0280grd.h"

namespace vesk {
namespace {

// One instance serves every board in the file: the input, dial and Drive Out sound handlers below
// keep here what must outlast a single read or write. taitof2_start hands the fields over one by
// one for saved states, so a field added here must be added to that call too, or a loaded state
// leaves it as it was.
struct {
    // The dials' previous readings, from which cameltry_paddle_r takes the movement. They are part
    // of the state because a stale value after a load would make the next read report a jump.
    u16 last_paddle[2] = {};
    // Kept already shifted down by 6, so that mjnquest_input_r can compare it with 0x01 to 0x10.
    u16 mjnquest_input_select = 0;
    bool yesnoj_dsw_toggle = false;
    // The byte for the sound CPU, put together from two 4-bit writes.
    u8 driveout_sound_latch = 0;
    // The sample bank's number, 0 to 3. The chip's own setting is derived from it by
    // apply_oki_bank.
    u8 driveout_oki_bank = 0;
    // Which half of the latch the next data write fills: true for the high one, false for the low
    // one.
    bool driveout_nibble = false;
} board;

// Runs as the machine's start function on every board here, since construct_f2_base installs it.
// The state is registered whatever the board, so the fields that a game never touches simply save
// their defaults.
void taitof2_start() {
    taito_board_start();
    start_state("taitof2", board, board.last_paddle, board.mjnquest_input_select,
                board.yesnoj_dsw_toggle, board.driveout_sound_latch, board.driveout_oki_bank,
                board.driveout_nibble);
}

// --- Inputs and coins ---------------------------------------------------------------------------

void log_unmapped(const char* what, u32 offset) {
    // The offset printed is the one the handler got, which counts words from the start of its map
    // row and not bytes. The PC tells which code of the main CPU made the access.
    error_log_printf("CPU #0 PC %06x: warning - read unmapped %s offset %06x\n",
                     activecpu_get_pc_byte(), what, offset);
}

// What each reader calls itself when a word it lacks is read.
constexpr char input_r_text[] = "input_r";
// Named arrays, because ports_r takes its text as a template argument and a string literal can't
// be one.
constexpr char dsw_r_text[] = "dsw_r";
constexpr char input_text[] = "input";

// Each word of a reader names an input port, or none (-1). A reader's offset is its word's
// number, so the latches that share a reader's words take only the writes of their rows, and
// the reads go on to the reader's own row.
template <const char* What, int... Ports>
u16 ports_r(u32 offset, u16) {
    // For taitof2_dsw_r, with ports 3 and 4, offset 0 reads port 3, offset 1 reads port 4, and
    // offset 2 is logged.
    constexpr int ports[] = {Ports...};
    // The length is tested first, so an offset past the list never indexes the array. A -1 in the
    // list takes the same way out as an offset beyond it.
    if (offset < sizeof...(Ports) && ports[offset] >= 0) return input_port_read(ports[offset]);
    log_unmapped(What, offset);
    // The low byte reads as all ones, which is what active-low controls give when nothing is
    // pressed. The high byte stays 0 here; on_high_byte turns the value into 0xff00.
    return 0xff;
}

// Any write kicks the watchdog, whichever byte it covers: the mask isn't looked at, and the offset
// is replaced by 0.
void taitof2_watchdog_word_w(u32, u16 data, u16) { watchdog_kick_w(0, low_byte(data)); }

// A write to the high byte alone is dropped, as its low byte carries no data. The lockout bits are
// inverted: 1 lets coins in. With 0x05, slot 0 is open, slot 1 is locked, counter 0 is driven and
// counter 1 is not.
void taitof2_coin_word_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    coin_lockout_set(0, !bit(data, 0));
    coin_lockout_set(1, !bit(data, 1));
    coin_counter_update(0, bit(data, 2));
    coin_counter_update(1, bit(data, 3));
}

// Takes the latch's byte, already picked from the word by the two handlers below. Bits 0-3 open
// the four slots and bits 4-7 drive their counters, so 0x1f opens all four slots and drives
// counter 0 alone.
void four_player_coins(u8 data) {
    for (u32 slot = 0; slot < 4; ++slot) {
        coin_lockout_set(slot, !bit(data, slot));
        coin_counter_update(slot, bit(data, 4 + slot));
    }
}
// For boards with the latch on the low half of the bus, as in footchmp_inputs. Without the mask
// test, a write to the other byte would lock every slot and stop the counters.
void taitof2_4p_coin_lsb_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) four_player_coins(low_byte(data));
}
// The same latch on the high half of the bus, as in ninjak_inputs.
void taitof2_4p_coin_msb_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) four_player_coins(high_byte(data));
}

// Camel Try's dial counts the steps since the last read, in 16 bits.
u16 cameltry_paddle_r(u32 offset, u16) {
    // The dials are two words apart: with the row starting at 0x300018, offset 0 is the first dial
    // and offset 2, at 0x30001c, the second. The odd words are logged and read as no movement.
    if (offset == 0 || offset == 2) {
        const int n = offset / 2;
        const u16 now = input_port_read(5 + n);
        // The cast back to 16 bits makes the difference right across a wrap: from 0xfffe to 0x0002
        // gives 4. A turn the other way comes out as a two's complement negative, so one step back
        // is 0xffff.
        const u16 moved = u16(now - board.last_paddle[n]);
        // Reading has a side effect: a second read straight after gives 0 unless the dial has
        // moved again. Anything that peeks at this address takes movement away from the game.
        board.last_paddle[n] = now;
        return moved;
    }
    log_unmapped("paddle", offset);
    return 0;
}

// Unlike Camel Try's reader, this one returns the dial's position itself and keeps no state. The
// two dials are in neighbouring words, offsets 0 and 1, and come from ports 5 and 6, the dials at
// the end of paddle_ports.
u16 driftout_paddle_r(u32 offset, u16) {
    if (offset < 2) return input_port_read(5 + int(offset));
    log_unmapped("paddle", offset);
    return 0xff;
}

// Joins two 8-bit ports into each word: offset 0 has port 5 above port 7, offset 1 has port 6
// above port 8. With 0xfe in port 5 and 0xff in port 7, offset 0 reads 0xfeff.
u16 mjnquest_dsw_r(u32 offset, u16) {
    if (offset < 2) {
        return u16(input_port_read(7 + int(offset)) + (input_port_read(5 + int(offset)) << 8));
    }
    log_unmapped("dsw_r", offset);
    return 0xff;
}

// Bits 6 to 10 of the word carry the select. Writing 0x0040 leaves 0x01, the first group, and
// 0x0400 leaves 0x10, the fifth. The low six bits are dropped, but bits above 10 stay and make the
// select match no group.
void mjnquest_inputselect_w(u32, u16 data, u16) { board.mjnquest_input_select = data >> 6; }

// One bit of the select names one of five groups of keys.
u16 mjnquest_input_r(u32, u16) {
    // The whole value has to match, so a select with no bit or with several, such as 0x03, reads
    // no group: the groups are not combined, and the read is logged and gives 0xff.
    switch (board.mjnquest_input_select) {
    case 0x01: return input_port_read(0);
    case 0x02: return input_port_read(1);
    case 0x04: return input_port_read(2);
    case 0x08: return input_port_read(3);
    case 0x10: return input_port_read(4);
    default:
        error_log_printf("CPU #0 mjnquest_input %06x: warning - read unknown input %06x\n",
                         activecpu_get_pc_byte(), board.mjnquest_input_select);
        return 0xff;
    }
}

// The two ports are at offsets 0 and 2, with offset 1 between them unmapped. A read of nothing
// gives 0 here, not the 0xff of ports_r.
u16 yesnoj_input_r(u32 offset, u16) {
    if (offset == 0) return input_port_read(0);
    if (offset == 2) return input_port_read(1);
    log_unmapped(input_r_text, offset);
    return 0;
}

// The two banks of switches answer in turn.
u16 yesnoj_dsw_r(u32, u16) {
    // The state starts at false, so the first read gives port 2, the next port 3, then port 2
    // again. The toggle has to be saved with the state: a load that lost it could swap the two
    // banks for the game from then on.
    const bool second = board.yesnoj_dsw_toggle;
    board.yesnoj_dsw_toggle = !second;
    return input_port_read(second ? 3 : 2);
}

// Wraps a reader for a board whose ports are on the upper half of the bus. Only the reader's low
// byte survives the shift: a port value of 0xfe becomes 0xfe00. The offset and mask go through
// unchanged, so the inner reader still does the logging.
template <u16 (*Read)(u32, u16)>
u16 on_high_byte(u32 offset, u16 mem_mask) {
    return u16(Read(offset, mem_mask) << 8);
}
// In discrete_ports' numbering, the words are the two banks of switches (3, 4), players one and
// two (0, 1), players three and four (5, 6) and the system port (2). The eighth word has no entry,
// so a read there is logged; on writes it is the coin latch.
constexpr auto& ninjak_input_r = on_high_byte<ports_r<input_text, 3, 4, 0, 1, 5, 6, 2>>;
// These names are references to instances of the templates, so the map rows can use them like
// ordinary handler functions and each port order is written once.
constexpr auto& taitof2_dsw_r = ports_r<dsw_r_text, 3, 4>;
// Players one and two, then the system port, in the order in which two_player_ports lists them.
constexpr auto& taitof2_input_r = ports_r<input_r_text, 0, 1, 2>;
// Words 3 and 4 have no port. Word 3 is 0x700006, where footchmp_inputs puts the coin latch for
// writes.
constexpr auto& footchmp_input_r = ports_r<input_text, 3, 4, 2, -1, -1, 0, 1, 5, 6>;
// Quiz H.Q. spreads its five ports over two address ranges, so it needs two readers: this one has
// one bank of switches and player one.
constexpr auto& quizhq_input1_r = ports_r<input_r_text, 4, 0>;
// The other bank of switches, player two and the system port.
constexpr auto& quizhq_input2_r = ports_r<input_r_text, 3, 1, 2>;

// --- Drive Out's sound --------------------------------------------------------------------------

constexpr int sound_cpu = 1;

// The command takes four writes, with only bits 8 to 11 used. At offset 0, 0x0000 picks the low
// half, and 0x0500 at offset 1 stores 5; then 0x0100 picks the high half, and 0x0a00 stores 0xa.
// The latch is now 0xa5 and the sound CPU is interrupted.
void driveout_sound_command_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    const u8 nibble = bits(data, 8, 4);
    if (offset == 0) {
        board.driveout_nibble = bit(data, 8);
    } else if (board.driveout_nibble) {
        board.driveout_sound_latch = u8((board.driveout_sound_latch & 0x0f) | nibble << 4);
        // The interrupt comes with the high half only, so the low half has to be written first; in
        // the other order the sound CPU could read a new high half beside an old low one. The line
        // stays asserted until driveout_sound_command_r clears it.
        cpu_set_irq_line(sound_cpu, 0, LINE_ASSERT);
    } else {
        board.driveout_sound_latch = u8((board.driveout_sound_latch & 0xf0) | nibble);
    }
}

// Reading acknowledges the interrupt. The latch keeps its value, so a further read gives the same
// byte.
u8 driveout_sound_command_r(u32) {
    cpu_set_irq_line(sound_cpu, 0, LINE_CLEAR);
    return board.driveout_sound_latch;
}

// Turns the bank number into a byte offset in steps of 256 KB: bank 1 starts at 0x40000. It is
// separate from the write handler so that it can also run after a state has been loaded.
void apply_oki_bank() { OKIM6295_set_rom_bank(0, u32(board.driveout_oki_bank & 3) * 0x40000); }

// Bit 2 says whether bits 0-1 are a new bank: 0x05 selects bank 1, while 0x01 leaves the bank as
// it was. The current bank is applied in both cases.
void driveout_oki_bank_w(u32, u8 data) {
    if (bit(data, 2)) board.driveout_oki_bank = data & 3;
    apply_oki_bank();
}

// --- Maps ---------------------------------------------------------------------------------------

// Rows every board has somewhere: its RAM, sprite RAM, palette RAM or chip, I/O chip, priority
// chip, rotating layer and the sprite banks.
template <u32 From, u32 To>
constexpr MapRow<u16> rom_to[] = {{From, To, HANDLER_ROM, HANDLER_ROM}};
// The second argument is a length in bytes, while a row's end is inclusive, hence the -1. The
// default gives 64 KB: ram_at<0x100000> ends at 0x10ffff.
template <u32 At, u32 Length = 0x10000>
constexpr MapRow<u16> ram_at[] = {{At, At + Length - 1, HANDLER_RAM, HANDLER_RAM}};
// 64 KB of plain RAM, with f2_spriteram named beside the write handler so that the row is tied to
// the pointer through which the sprites are reached.
template <u32 At>
constexpr MapRow<u16> sprites_at[] = {{At, At + 0xffff, HANDLER_RAM, {HANDLER_RAM, &f2_spriteram}}};
// The default 0x2000 bytes are 4,096 colours of one word, the palette size that construct_f2_base
// sets. A longer range needs a larger palette as well, as construct_metalb gives Metal Black.
template <u32 At, u32 Length = 0x2000>
constexpr MapRow<u16> palette_at[] = {
    {At, At + Length - 1, HANDLER_RAM, {paletteram16_RRRRGGGGBBBBxxxx_w, &paletteram16}}};
// The same 4,096 colours, but with five bits a component in bits 0-14, where palette_at's words
// have four bits a component in bits 4-15. Using the wrong one of the two still runs, with wrong
// colours.
template <u32 At>
constexpr MapRow<u16> palette_x555_at[] = {
    {At, At + 0x1fff, HANDLER_RAM, {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}}};
// Four words of registers in place of palette RAM. A map has either this row or one of the palette
// rows, and not both.
template <u32 At>
constexpr MapRow<u16> pcr_at[] = {{At, At + 7, tc0110pcr_data_r, tc0110pcr_byteaddr_w}};
// Eight words, addresses At to At + 0xf. Boards with dials put them just above, from At + 0x18.
template <u32 At>
constexpr MapRow<u16> ioc_at[] = {{At, At + 0xf, tc0220ioc_reg16_r, tc0220ioc_reg16_w}};
template <u32 At>
constexpr MapRow<u16> nio_at[] = {{At, At + 0xf, tc0510nio_reg16_r, tc0510nio_reg16_w}};
// The same chip as nio_at, reached through the handlers for swapped words; Gun Frontier and Metal
// Black use it.
template <u32 At>
constexpr MapRow<u16> nio_swapped_at[] = {
    {At, At + 0xf, tc0510nio_swapped16_r, tc0510nio_swapped16_w}};
// The priority chip is written only: the empty handler leaves the range without a reader.
template <u32 At>
constexpr MapRow<u16> pri_at[] = {{At, At + 0x1f, {}, tc0360pri_reg16_w}};
// For boards that have the priority chip on the upper byte of the bus.
template <u32 At>
constexpr MapRow<u16> pri_msb_at[] = {{At, At + 0x1f, {}, tc0360pri_reg16_msb_w}};
// The layer's RAM is 0x2000 bytes, and its eight control words follow directly after it. Both rows
// are placed from one address, so they move together.
template <u32 At>
constexpr MapRow<u16> grd_at[] = {{At, At + 0x1fff, tc0280grd_ram_r, tc0280grd_ram_w},
                                  {At + 0x2000, At + 0x200f, {}, tc0280grd_ctrl_w}};
// The same ranges as grd_at with the alternative pair of handlers, used by PuLiRuLa, Drift Out and
// Drive Out.
template <u32 At>
constexpr MapRow<u16> grd_alt_at[] = {{At, At + 0x1fff, tc0280grd_ram_alt_r, tc0280grd_ram_alt_w},
                                      {At + 0x2000, At + 0x200f, {}, tc0280grd_ctrl_alt_w}};
// The control words are far above the RAM: for a chip at 0x400000 the RAM ends at 0x40ffff and the
// 24 control words are at 0x430000 to 0x43002f.
template <u32 At>
constexpr MapRow<u16> scp_at[] = {{At, At + 0xffff, tc0480scp_ram_r, tc0480scp_ram_w},
                                  {At + 0x30000, At + 0x3002f, tc0480scp_ctrl_r, tc0480scp_ctrl_w}};
// Eight write-only words that select sprite banks.
template <u32 At>
constexpr MapRow<u16> bank_at[] = {{At, At + 0xf, {}, taitof2_spritebank_w}};
// Sprite extension RAM. It reads back as plain RAM, but writes go through a handler of their own.
// The range's length differs from board to board, so both ends are given. The maps with this row
// are the same ones whose video setup names a sprite_type, and the two should change together.
template <u32 From, u32 To>
constexpr MapRow<u16> extension_at[] = {
    {From, To, HANDLER_RAM, {taitof2_sprite_extension_w, &f2_sprite_extension}}};
// Writes to the range are dropped on purpose, without being logged as unmapped. Reads get no
// handler.
template <u32 From, u32 To>
constexpr MapRow<u16> ignored[] = {{From, To, {}, HANDLER_NOP}};
// Shows whatever bank 1 points to, so a map with this row needs construct_data_rom, which points
// the bank at the data ROM on reset.
template <u32 From, u32 To>
constexpr MapRow<u16> data_rom_at[] = {{From, To, HANDLER_BANK1, {}}};

// Fixes the chip's number at 0, for the boards that have one TC0100SCN or as the first of Thunder
// Fox's two.
template <u32 At>
constexpr auto& scn0_at = tc0100scn_at<0, At>;
// The sound link on the lower byte of the bus; syt_msb has it on the upper byte. A board wired to
// one half gets nothing through the other, so the choice decides whether the game has sound.
template <u32 At>
constexpr auto& syt_lsb = tc0140syt_lsb_at<At>;
template <u32 At>
constexpr auto& syt_msb = tc0140syt_msb_at<At>;

// Growl's and Solitary Fighter's discrete ports and coin latch.
template <u32 Watchdog>
constexpr MapRow<u16> growl_inputs[] = {
    {0x300004, 0x300005, {}, taitof2_coin_word_w},
    {0x300000, 0x30000f, taitof2_dsw_r, {}},
    {0x320000, 0x32000f, taitof2_input_r, {}},
    {Watchdog, Watchdog + 1, {}, taitof2_watchdog_word_w},
};
// Players three and four, whose ports are numbers 5 and 6 in discrete_ports. The handlers cover
// the whole 16-byte ranges.
constexpr MapRow<u16> growl_players[] = {
    {0x508000, 0x50800f, in_port_5_word_r, {}},
    {0x50c000, 0x50c00f, in_port_6_word_r, {}},
};
// The latch's row comes before the reader's and has no read handler, so a read of 0x700006 passes
// on to footchmp_input_r with its offset counted from 0x700000. Dead Connection uses the same
// rows.
constexpr MapRow<u16> footchmp_inputs[] = {
    {0x700006, 0x700007, {}, taitof2_4p_coin_lsb_w},
    {0x700000, 0x70001f, footchmp_input_r, {}},
    {0x800000, 0x800001, {}, taitof2_watchdog_word_w},
};

// clang-format off
constexpr auto finalb_map = join_maps(rom_to<0, 0x3ffff>, ram_at<0x100000>, pcr_at<0x200000>,
    ioc_at<0x300000>, syt_lsb<0x320000>, ignored<0x810000, 0x81ffff>, scn0_at<0x800000>,
    sprites_at<0x900000>, ignored<0xb00002, 0xb00003>);
constexpr auto dondokod_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x200000>, ioc_at<0x300000>, syt_msb<0x320000>, scn0_at<0x800000>,
    grd_at<0xa00000>, pri_at<0xb00000>, sprites_at<0x900000>);
// The work RAM is in two separate blocks of 64 KB, at 0x200000 and at 0x610000.
constexpr auto megab_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x200000>, ram_at<0x610000>,
    palette_at<0x300000>, ioc_at<0x120000>, syt_msb<0x100000>, pri_at<0x400000>,
    scn0_at<0x600000>, sprites_at<0x800000>);
// The one board with two TC0100SCNs, number 0 at 0x400000 and number 1 at 0x500000, which is why
// it also has a graphics list with a second set of tiles.
constexpr auto thundfox_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x300000>,
    palette_at<0x100000>, ioc_at<0x200000>, syt_msb<0x220000>, scn0_at<0x400000>,
    tc0100scn_at<1, 0x500000>, pri_msb_at<0x800000>, sprites_at<0x600000>);
// Starts at 0x300018, above the I/O chip's last address 0x30000f, so that the handler's offsets 0
// and 2 are the two dials.
constexpr MapRow<u16> cameltry_paddle[] = {{0x300018, 0x30001f, cameltry_paddle_r, {}}};
// Written out and not taken from scn0_at: 0x14000 bytes of RAM from 0x800000, and eight control
// words at 0x820000.
constexpr MapRow<u16> cameltry_scn[] = {
    {0x800000, 0x813fff, tc0100scn_ram_r<0>, tc0100scn_ram_w<0>},
    {0x820000, 0x82000f, tc0100scn_ctrl_r<0>, tc0100scn_ctrl_w<0>}};
constexpr auto cameltry_map = join_maps(rom_to<0, 0x3ffff>, ram_at<0x100000>,
    palette_at<0x200000>, cameltry_paddle, ioc_at<0x300000>, syt_msb<0x320000>, cameltry_scn,
    grd_at<0xa00000>, pri_at<0xd00000>, sprites_at<0x900000>);
constexpr auto qtorimon_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>, pcr_at<0x200000>,
    ioc_at<0x500000>, syt_msb<0x600000>, scn0_at<0x800000>, sprites_at<0x900000>,
    ignored<0x910000, 0x9120ff>);
constexpr auto liquidk_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x200000>, ioc_at<0x300000>, syt_lsb<0x320000>, scn0_at<0x800000>,
    pri_at<0xb00000>, sprites_at<0x900000>);
// The word at 0x580000 is read as a port and written as the watchdog. Its single-word row and the
// wider one start at the same address, so word 0 means port 3 in both. The coin latch at 0x500004
// shares its range with the first reader in the same way.
constexpr MapRow<u16> quizhq_inputs[] = {
    {0x500004, 0x500005, {}, taitof2_coin_word_w},
    {0x500000, 0x50000f, quizhq_input1_r, {}},
    {0x580000, 0x580001, quizhq_input2_r, taitof2_watchdog_word_w},
    {0x580006, 0x580007, {}, HANDLER_NOP},
    {0x580000, 0x58000f, quizhq_input2_r, {}},
    {0x680000, 0x680001, {}, HANDLER_NOP},
};
constexpr auto quizhq_map = join_maps(rom_to<0, 0xbffff>, ram_at<0x100000>, pcr_at<0x200000>,
    quizhq_inputs, syt_lsb<0x600000>, ignored<0x810000, 0x81ffff>, scn0_at<0x800000>,
    sprites_at<0x900000>);
constexpr auto ssi_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x200000>, palette_at<0x300000>,
    nio_at<0x100000>, syt_msb<0x400000>, scn0_at<0x600000>, sprites_at<0x800000>);
constexpr auto gunfront_map = join_maps(rom_to<0, 0xbffff>, ram_at<0x100000>,
    palette_at<0x200000>, nio_swapped_at<0x300000>, syt_msb<0x320000>, scn0_at<0x800000>,
    pri_at<0xb00000>, sprites_at<0x900000>);
constexpr auto solfigtr_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x200000>, growl_inputs<0x340000>, syt_msb<0x400000>, bank_at<0x500000>,
    ignored<0x504000, 0x504001>, scn0_at<0x800000>, pri_at<0xb00000>, sprites_at<0x900000>);
// Growl is Solitary Fighter's board with two more players' ports, so any change to solfigtr_map
// reaches Growl too.
constexpr auto growl_map = join_maps(growl_players, solfigtr_map);
// The switches' reader covers eight words, but only the first two have ports; the others are
// logged. The last row passes the low byte on to the tile bank, with the lambda giving that call
// the exact signature that lsb_w expects.
constexpr MapRow<u16> mjnquest_inputs[] = {
    {0x300000, 0x30000f, mjnquest_dsw_r, {}},
    {0x310000, 0x310001, mjnquest_input_r, {}},
    {0x320000, 0x320001, {}, mjnquest_inputselect_w},
    {0x330000, 0x330001, {}, HANDLER_NOP},
    {0x350000, 0x350001, {}, HANDLER_NOP},
    {0x380000, 0x380001, {}, lsb_w<[](u32 o, u8 d) { tc0100scn_tile_bank_w(o, d); }>},
};
// The two RAM rows are adjacent and make one block of 128 KB, from 0x110000 to 0x12ffff.
constexpr auto mjnquest_map = join_maps(rom_to<0, 0xfffff>, ram_at<0x110000>, ram_at<0x120000>,
    pcr_at<0x200000>, mjnquest_inputs, syt_msb<0x360000>, scn0_at<0x400000>,
    sprites_at<0x500000>);
// Hat Trick Hero runs on this map as well and differs only in its video setup.
constexpr auto footchmp_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x600000>, footchmp_inputs, syt_lsb<0xa00000>, bank_at<0x300000>,
    scp_at<0x400000>, pri_at<0x500000>, sprites_at<0x200000>);
constexpr MapRow<u16> koshien_bank[] = {{0xa20000, 0xa20001, {}, koshien_spritebank_w}};
constexpr auto koshien_map = join_maps(rom_to<0, 0xfffff>, ram_at<0x100000>,
    palette_at<0x200000>, nio_at<0x300000>, syt_msb<0x320000>, scn0_at<0x800000>, koshien_bank,
    pri_msb_at<0xb00000>, sprites_at<0x900000>);
// The RAM is 0x11000 bytes, 4 KB more than the usual block, and ends at 0xb10fff. The data ROM's
// window is 1 MB, the same as the Data size given to the game's ROM list.
constexpr auto yuyugogo_map = join_maps(rom_to<0, 0x3ffff>, ram_at<0xb00000, 0x11000>,
    palette_at<0xa00000>, nio_at<0x200000>, syt_msb<0x400000>, scn0_at<0x800000>,
    extension_at<0xc00000, 0xc01fff>, sprites_at<0x900000>, data_rom_at<0xd00000, 0xdfffff>);
// The coin latch is the eighth word of the range whose other seven are read as ports. This board
// has both its ports and its latch on the upper byte.
constexpr MapRow<u16> ninjak_inputs[] = {
    {0x30000e, 0x30000f, {}, taitof2_4p_coin_msb_w},
    {0x300000, 0x30000f, ninjak_input_r, {}},
    {0x380000, 0x380001, {}, taitof2_watchdog_word_w},
};
// Players' ports are read directly here, so the game takes discrete_ports and not the I/O chip's
// set.
constexpr auto ninjak_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x200000>, ninjak_inputs, syt_msb<0x400000>, bank_at<0x600000>,
    scn0_at<0x800000>, pri_at<0xb00000>, sprites_at<0x900000>);
// Shared by Quiz Quest and Quiz Chikyu Bouei Gun. The ROM range ends at 0x17ffff, matching the
// 0x180000 bytes of both games' programs.
constexpr auto qzquest_map = join_maps(rom_to<0, 0x17ffff>, ram_at<0x500000>,
    palette_x555_at<0x400000>, nio_at<0x200000>, syt_lsb<0x300000>, scn0_at<0x700000>,
    sprites_at<0x600000>);
constexpr auto pulirula_map = join_maps(rom_to<0, 0xbffff>, ram_at<0x300000>,
    palette_x555_at<0x700000>, nio_at<0xb00000>, syt_msb<0x200000>, grd_alt_at<0x400000>,
    extension_at<0x600000, 0x603fff>, scn0_at<0x800000>, pri_msb_at<0xa00000>,
    sprites_at<0x900000>);
// The palette has twice the usual length, 0x4000 bytes or 8,192 colours, to match
// construct_metalb.
constexpr auto metalb_map = join_maps(rom_to<0, 0xbffff>, ram_at<0x100000>,
    palette_at<0x700000, 0x4000>, nio_swapped_at<0x800000>, syt_msb<0x900000>,
    scp_at<0x500000>, pri_at<0x600000>, sprites_at<0x300000>);
// No I/O chip: the controls and the switches have a handler each, and three writes are ignored.
// The switches have one address only, and successive reads of it alternate between the two banks.
constexpr MapRow<u16> yesnoj_inputs[] = {
    {0xa00000, 0xa0000f, yesnoj_input_r, {}},
    {0xb00000, 0xb00001, yesnoj_dsw_r, {}},
    {0x900002, 0x900003, {}, HANDLER_NOP},
    {0xc00000, 0xc00001, {}, HANDLER_NOP},
    {0xd00000, 0xd00001, {}, HANDLER_NOP},
};
constexpr auto yesnoj_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x200000>,
    palette_at<0x600000>, yesnoj_inputs, syt_msb<0x800000>, scn0_at<0x500000>,
    sprites_at<0x400000>);
// The same addresses as footchmp_map. What differs is the ROM's size, 1 MB against 512 KB, and the
// sound link, which is on the upper byte here and on the lower one there.
constexpr auto deadconx_map = join_maps(rom_to<0, 0xfffff>, ram_at<0x100000>,
    palette_at<0x600000>, footchmp_inputs, syt_msb<0xa00000>, bank_at<0x300000>,
    scp_at<0x400000>, pri_at<0x500000>, sprites_at<0x200000>);
constexpr auto dinorex_map = join_maps(rom_to<0, 0x2fffff>, ram_at<0x600000>,
    palette_at<0x500000>, nio_at<0x300000>, syt_msb<0xa00000>, extension_at<0x400000, 0x400fff>,
    pri_at<0x700000>, scn0_at<0x900000>, sprites_at<0x800000>, ignored<0xb00000, 0xb00001>);
constexpr auto qjinsei_map = join_maps(rom_to<0, 0x1fffff>, ram_at<0x300000>,
    palette_at<0x700000>, nio_at<0xb00000>, syt_msb<0x200000>, ignored<0x500000, 0x500001>,
    extension_at<0x600000, 0x603fff>, scn0_at<0x800000>, pri_at<0xa00000>,
    sprites_at<0x900000>);
constexpr auto qcrayon_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x100000>,
    palette_at<0x700000>, nio_at<0xa00000>, syt_msb<0x500000>, extension_at<0x600000, 0x603fff>,
    scn0_at<0x900000>, pri_at<0xb00000>, sprites_at<0x800000>, data_rom_at<0x300000, 0x3fffff>);
// The data ROM's window is 512 KB, half that of the other two boards with one, and the game's ROM
// list gives the region the same 0x80000 bytes.
constexpr auto qcrayon2_map = join_maps(rom_to<0, 0x7ffff>, ram_at<0x200000>,
    palette_at<0x300000>, nio_at<0x700000>, syt_msb<0xa00000>, scn0_at<0x500000>,
    pri_at<0x900000>, extension_at<0xb00000, 0xb017ff>, sprites_at<0x400000>,
    data_rom_at<0x600000, 0x67ffff>);
// The dials are at 0xb00018 and 0xb0001a; the row's last two words are logged when read.
constexpr MapRow<u16> driftout_paddle[] = {{0xb00018, 0xb0001f, driftout_paddle_r, {}}};
// The rows that Drift Out and Drive Out have in common. The two maps differ only in the sound
// hardware at 0x200000.
constexpr auto driftout_video = join_maps(grd_alt_at<0x400000>, scn0_at<0x800000>,
    pri_msb_at<0xa00000>, sprites_at<0x900000>);
constexpr auto driftout_map = join_maps(rom_to<0, 0xfffff>, ram_at<0x300000>,
    palette_x555_at<0x700000>, driftout_paddle, nio_at<0xb00000>, syt_msb<0x200000>,
    driftout_video);
// Drive Out has its nibble port where Drift Out has the sound link. Offset 0 at 0x200000 picks the
// half and offset 1 at 0x200002 carries the data. Reads are ignored without a log entry.
constexpr MapRow<u16> driveout_sound[] = {
    {0x200000, 0x200003, HANDLER_NOP, driveout_sound_command_w}};
constexpr auto driveout_map = join_maps(rom_to<0, 0xfffff>, ram_at<0x300000>,
    palette_x555_at<0x700000>, driftout_paddle, nio_at<0xb00000>, driveout_sound,
    driftout_video);

// The sound program's window is bank 2, as the main CPU's data ROM has bank 1; with one number for
// both, each would move the other's window.
constexpr auto& f2_sound_map = taito_ym2610_sound_map<HANDLER_BANK2, taito_sound_bank_w<2, 7>>;

// A 32 KB program that fits below 0x8000 whole, so there is no banked window. The sound link is at
// 0xa000 and the YM2203 takes the place of the YM2610.
constexpr MapRow<u8> camltrua_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,            HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,            HANDLER_RAM},
    {0x9000, 0x9000, YM2203_status_0_r,      YM2203_select_0_w},
    {0x9001, 0x9001, {},                     YM2203_data_0_w},
    {0xa000, 0xa000, {},                     tc0140syt_slave_port_w},
    {0xa001, 0xa001, tc0140syt_slave_comm_r, tc0140syt_slave_comm_w},
};

// There is no sound link chip: the command byte is read at 0xa000, which also clears the interrupt
// that its arrival raised.
constexpr MapRow<u8> driveout_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,              HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,              HANDLER_RAM},
    {0x9000, 0x9000, {},                       driveout_oki_bank_w},
    {0x9800, 0x9800, OKIM6295_status_0_r,      OKIM6295_data_0_w},
    {0xa000, 0xa000, driveout_sound_command_r, {}},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsLayout f2_sprite_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {4, 0, 12, 8, 20, 16, 28, 24, 36, 32, 44, 40, 52, 48, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Final Blow's sprites have two more planes in the second half of the region.
constexpr GraphicsLayout finalb_sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2), REGION_FRACTION(1, 2) + 1, 0, 1, 2, 3},
    .x_offset = {12, 8, 4, 0, 28, 24, 20, 16, 44, 40, 36, 32, 60, 56, 52, 48},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// Four bits a pixel in plain order, 32 bits a row and 32 bytes a tile.
constexpr GraphicsLayout rotation_layout{.width = 8,
                                         .height = 8,
                                         .total = WHOLE_REGION,
                                         .planes = 4,
                                         .plane_offset = {0, 1, 2, 3},
                                         .x_offset = steps(0, 8, 4),
                                         .y_offset = steps(0, 8, 32),
                                         .element_increment = 256};

// Eight bytes a tile, one bit a pixel, so a tile has two pens. The Quiz Torimonochou, Quiz H.Q.,
// Yuuyu and Yes/No boards use it for their characters.
constexpr GraphicsLayout one_bit_layout{.width = 8,
                                        .height = 8,
                                        .total = WHOLE_REGION,
                                        .planes = 1,
                                        .plane_offset = {0},
                                        .x_offset = steps(0, 8),
                                        .y_offset = steps(0, 8, 8),
                                        .element_increment = 64};

// The nibbles are swapped within a byte, as in the sprites, but the middle two bytes of every four
// are swapped too: pixels 0 and 1 come from the first byte, 2 and 3 from the third, 4 and 5 from
// the second. A tile takes 128 bytes.
constexpr GraphicsLayout scp_tile_layout{
    .width = 16,
    .height = 16,
    .total = WHOLE_REGION,
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The lists in this group keep one order: sprites from GFX2 first, tiles from GFX1 second, and a
// GFX3 entry, where there is one, last. With 16 pens a colour, 256 colours span the whole palette
// of 4,096.
constexpr GraphicsDecodeEntry standard_graphics[] = {
    {REGION_TYPE_GFX2, 0, &f2_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};
// Six planes give 64 pens a colour, so 64 colours cover the same 4,096 entries that 256 colours of
// 16 pens do.
constexpr GraphicsDecodeEntry finalb_graphics[] = {
    {REGION_TYPE_GFX2, 0, &finalb_sprite_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
};
// For the boards with a rotating layer, whose tiles are the third entry.
constexpr GraphicsDecodeEntry rotation_graphics[] = {
    {REGION_TYPE_GFX2, 0, &f2_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
    {REGION_TYPE_GFX3, 0, &rotation_layout, 0, 256},
};
constexpr GraphicsDecodeEntry one_bit_graphics[] = {
    {REGION_TYPE_GFX2, 0, &f2_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &one_bit_layout, 0, 256},
};
// Only Thunder Fox uses it: the third entry decodes another region of ordinary tiles.
constexpr GraphicsDecodeEntry two_chip_graphics[] = {
    {REGION_TYPE_GFX2, 0, &f2_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &taito_tile_layout, 0, 256},
    {REGION_TYPE_GFX3, 0, &taito_tile_layout, 0, 256},
};
// For the boards with a TC0480SCP, whose tiles are 16 pixels square.
constexpr GraphicsDecodeEntry scp_graphics[] = {
    {REGION_TYPE_GFX2, 0, &f2_sprite_layout, 0, 256},
    {REGION_TYPE_GFX1, 0, &scp_tile_layout, 0, 256},
};

// --- Video setups -------------------------------------------------------------------------------

constexpr F2Video plain{};
// The setups name only what differs from the defaults in F2Video, so a changed default reaches
// every setup that doesn't mention that field. The designators have to stay in the order in which
// the struct declares its members.
constexpr F2Video hide3{.hide_pixels = 3, .flip_hide_pixels = 3};
// Shared by Dino Rex, Quiz Jinsei and both Crayon Shinchan boards, which all have sprite extension
// RAM in their maps.
constexpr F2Video type3{.sprite_type = 3, .hide_pixels = 3, .flip_hide_pixels = 3};
constexpr F2Video finalb_video{.hide_pixels = 1, .flip_hide_pixels = 1};
constexpr F2Video ninjak_video{.flip_text_xoffs = 1, .flip_text_yoffs = 2};
// Quiz Chikyu Bouei Gun shares Quiz Quest's map and graphics but not its setup: the values here
// apply to the flipped screen only.
constexpr F2Video qzchikyu_video{.flip_hide_pixels = 4, .flip_xoffs = -4, .flip_text_xoffs = -11};
// When flipped, the hidden pixels change sign, from 3 to -3, where hide3 has 3 both ways. Thunder
// Fox and Koshien do the same.
constexpr F2Video solfigtr_video{
    .hide_pixels = 3, .flip_hide_pixels = -3, .flip_xoffs = 6, .flip_text_xoffs = 6};
constexpr F2Video koshien_video{.hide_pixels = 1, .flip_hide_pixels = -1, .flip_xoffs = 2};
constexpr F2Video thundfox_video{.hide_pixels = 3,
                                 .flip_hide_pixels = -3,
                                 .flip_xoffs = 5,
                                 .flip_text_xoffs = 4,
                                 .flip_text_yoffs = 1};
// The mask has 15 bits set, leaving out the top bit of a 16-bit tile number.
constexpr F2Video mjnquest_video{.tile_mask = 0x7fff};
constexpr F2Video yuyugogo_video{.sprite_type = 1, .hide_pixels = 3, .flip_hide_pixels = 3};
// Camel Try uses this setup as well, so an offset adjusted for one game moves the rotating layer
// of the other.
constexpr F2Video dondokod_video{.hide_pixels = 3, .flip_hide_pixels = 3, .rotation_xoffs = -16};
constexpr F2Video pulirula_video{.sprite_type = 2,
                                 .hide_pixels = 3,
                                 .flip_hide_pixels = 3,
                                 .rotation_xoffs = -10,
                                 .rotation_yoffs = 16};
// The suffix keeps the name apart from driftout_video, which is already the pair of boards' shared
// map rows.
constexpr F2Video driftout_video_setup{
    .hide_pixels = 3, .flip_hide_pixels = 3, .rotation_xoffs = -16, .rotation_yoffs = 16};
// Differs from hthero_video only in the layers' offsets, 29 and 8 against 51 and -4.
constexpr F2Video footchmp_video{.hide_pixels = 3,
                                 .flip_hide_pixels = 3,
                                 .scp_xoffs = 29,
                                 .scp_yoffs = 8,
                                 .scp_text_xoffs = -1,
                                 .area_from_word3 = true};
constexpr F2Video hthero_video{.hide_pixels = 3,
                               .flip_hide_pixels = 3,
                               .scp_xoffs = 51,
                               .scp_yoffs = -4,
                               .scp_text_xoffs = -1,
                               .area_from_word3 = true};
// Unlike the Football Champ setups, this one leaves area_from_word3 at its default. The Japanese
// version's setup again changes only the layers' offsets.
constexpr F2Video deadconx_video{
    .hide_pixels = 3, .flip_hide_pixels = 3, .scp_xoffs = 30, .scp_yoffs = 8, .scp_text_xoffs = -1};
constexpr F2Video deadconj_video{.hide_pixels = 3,
                                 .flip_hide_pixels = 3,
                                 .scp_xoffs = 52,
                                 .scp_yoffs = -5,
                                 .scp_text_xoffs = -1};
// The tiles' colours start after the first 256. At 16 pens a colour that is entry 4,096, the
// second half of the palette, which is there only because construct_metalb doubles its size.
constexpr F2Video metalb_video{.hide_pixels = 3,
                               .flip_hide_pixels = 3,
                               .scp_xoffs = 50,
                               .scp_yoffs = -4,
                               .scp_text_xoffs = 1,
                               .scp_colour_base = 256};

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2610Interface f2_ym2610{
    .num = 1,
    .baseclock = 8'000'000,
    .mixing_level = {25},
    .irq_handler = {taito_sound_irq},
    .delta_t_region = {REGION_TYPE_SOUND2},
    .adpcm_a_region = {REGION_TYPE_SOUND1},
    .fm_mixing_level = {stereo_levels(100, 100)},
};

// The mixing level packs two levels into one number, 20 in the low 16 bits and 60 above them. The
// chip's interrupt goes to the same handler as the YM2610's on the other boards.
constexpr YM2203Interface camltrua_ym2203{
    .num = 1,
    .baseclock = 3'000'000,
    .mixing_level = {mixer_level(20) | mixer_level(60) << 16},
    .irq_handler = {taito_sound_irq},
};

// The samples come from the region whose bank apply_oki_bank selects. It is the machine's only
// such chip, hence the number 0 in that call.
constexpr OKIM6295Interface driveout_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

// The board without its sound.
void construct_f2_base(MachineDescription& md, const AddressMap& map) {
    // The main CPU must be the first one added: the error log calls it CPU #0, and Drive Out's
    // code interrupts the sound CPU as number 1, the one its constructor adds next.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)->memory(map).vblank_irq(taito_irq5_then_irq6);
    mdesc_set_timing(md, 60, 0);
    // The frame is cut into ten slices, in which the CPUs take turns, so that a sound command and
    // its answer can both happen within one frame.
    md.slices_per_frame = 10;
    md.machine_start_fn = taitof2_start;
    // The bitmap has 256 lines, of which 16 to 239 are visible: a picture of 320 by 224.
    mdesc_set_screen(md, 320, 256, {0, 319, 16, 239});
    mdesc_set_palette(md, 4096);
    md.sound_flags = SOUNDFLAG_STEREO;
}

// A game's map, graphics and video.
struct F2Board {
    // A pointer, so the map must be an object that lasts as long as the program; the named address
    // maps below are there for this.
    const AddressMap* map;
    std::span<const GraphicsDecodeEntry> graphics;
    bool (*start)();
    // Called at the end of a frame. It is chosen by the board's F2Buffer value, which says how the
    // sprite RAM is buffered.
    void (*eof)();
    void (*update)(Bitmap*, const Rectangle*);
};

// Fills in the parts of a machine that depend on the board but not on its sound hardware, so that
// the three constructors with different sound share it.
void set_video(MachineDescription& md, const F2Board& b) {
    md.gfx_decode_list = b.graphics;
    mdesc_set_video(md, b.start, b.update);
    md.video_eof_fn = b.eof;
}

// The board is a template argument, so each game gets a plain function of its own to put in its
// record. The sound CPU is added after the base's main CPU, which makes it number 1.
template <const F2Board& B>
void construct_f2(MachineDescription& md) {
    construct_f2_base(md, *B.map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(f2_sound_map);
    mdesc_add_sound(md, "", f2_ym2610);
    set_video(md, B);
}

// The palette has to be set after construct_f2, which sets 4,096 entries through the base; in the
// other order the smaller size would win.
template <const F2Board& B>
void construct_metalb(MachineDescription& md) {
    construct_f2<B>(md);
    mdesc_set_palette(md, 8192);
}

// Builds on the base and not on construct_f2, which would have added the YM2610 and its sound map.
template <const F2Board& B>
void construct_camltrua(MachineDescription& md) {
    construct_f2_base(md, *B.map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(camltrua_sound_map);
    mdesc_add_sound(md, "", camltrua_ym2203);
    set_video(md, B);
}

// Also from the base: the sound CPU gets the map with the command latch, and the ADPCM chip is the
// only sound source.
template <const F2Board& B>
void construct_driveout(MachineDescription& md) {
    construct_f2_base(md, *B.map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(driveout_sound_map);
    mdesc_add_sound(md, "", driveout_okim6295);
    set_video(md, B);
}

// The data ROM's window of Yuyu no Quiz de GO!GO! and the Crayon Shinchan quizzes.
void taitof2_bank1_reset() { bank_select(1, REGION_TYPE_USER1, 0); }

// Adds the reset function to an ordinary machine. The window is thus pointed at the start of the
// data ROM on a reset, before the game reads its questions through it.
template <const F2Board& B>
void construct_data_rom(MachineDescription& md) {
    construct_f2<B>(md);
    md.machine_reset_fn = taitof2_bank1_reset;
}

// Gathers a board from its parts at compile time. The graphics come in by reference, so lists of
// different lengths all fit the one span. The setup and the buffering pick instances of
// f2_video_start and f2_video_eof, which leaves ordinary function pointers in the record.
template <const AddressMap& Map, const auto& Graphics, const F2Video& Video, F2Buffer Buffer,
          void (*Update)(Bitmap*, const Rectangle*)>
constexpr F2Board board_of{&Map, Graphics, f2_video_start<Video>, f2_video_eof<Buffer>, Update};

// Each joined list of rows gets a named AddressMap, because F2Board stores an address and board_of
// takes the map by reference. Boards that share a map, such as Football Champ and Hat Trick Hero,
// name the same object.
constexpr AddressMap finalb_address_map{finalb_map};
constexpr AddressMap dondokod_address_map{dondokod_map};
constexpr AddressMap megab_address_map{megab_map};
constexpr AddressMap thundfox_address_map{thundfox_map};
constexpr AddressMap cameltry_address_map{cameltry_map};
constexpr AddressMap qtorimon_address_map{qtorimon_map};
constexpr AddressMap liquidk_address_map{liquidk_map};
constexpr AddressMap quizhq_address_map{quizhq_map};
constexpr AddressMap ssi_address_map{ssi_map};
constexpr AddressMap gunfront_address_map{gunfront_map};
constexpr AddressMap growl_address_map{growl_map};
constexpr AddressMap mjnquest_address_map{mjnquest_map};
constexpr AddressMap footchmp_address_map{footchmp_map};
constexpr AddressMap koshien_address_map{koshien_map};
constexpr AddressMap yuyugogo_address_map{yuyugogo_map};
constexpr AddressMap ninjak_address_map{ninjak_map};
constexpr AddressMap solfigtr_address_map{solfigtr_map};
constexpr AddressMap qzquest_address_map{qzquest_map};
constexpr AddressMap pulirula_address_map{pulirula_map};
constexpr AddressMap metalb_address_map{metalb_map};
constexpr AddressMap yesnoj_address_map{yesnoj_map};
constexpr AddressMap deadconx_address_map{deadconx_map};
constexpr AddressMap dinorex_address_map{dinorex_map};
constexpr AddressMap qjinsei_address_map{qjinsei_map};
constexpr AddressMap qcrayon_address_map{qcrayon_map};
constexpr AddressMap qcrayon2_address_map{qcrayon2_map};
constexpr AddressMap driftout_address_map{driftout_map};
constexpr AddressMap driveout_address_map{driveout_map};

using enum F2Buffer;

// clang-format off
constexpr F2Board finalb_board = board_of<finalb_address_map, finalb_graphics, finalb_video, positions_late, taitof2_video_update>;
// The updates ending in pri_rotation go with rotation_graphics and with a map that has a rotating
// layer; a board needs all three.
constexpr F2Board dondokod_board = board_of<dondokod_address_map, rotation_graphics, dondokod_video, positions_late, taitof2_video_update_pri_rotation>;
// The pri updates are used only for boards whose map has a priority chip. Boards without one take
// the plain, sprites_only or sprites_under update.
constexpr F2Board megab_board = board_of<megab_address_map, standard_graphics, hide3, unbuffered, taitof2_video_update_pri>;
// The only board with positions_and_zoom_late, and with an update of its own for the second tile
// chip.
constexpr F2Board thundfox_board = board_of<thundfox_address_map, two_chip_graphics, thundfox_video, positions_and_zoom_late, thundfox_video_update>;
constexpr F2Board cameltry_board = board_of<cameltry_address_map, rotation_graphics, dondokod_video, unbuffered, taitof2_video_update_pri_rotation>;
constexpr F2Board qtorimon_board = board_of<qtorimon_address_map, one_bit_graphics, plain, positions_late, taitof2_video_update>;
constexpr F2Board liquidk_board = board_of<liquidk_address_map, standard_graphics, hide3, positions_late, taitof2_video_update_pri>;
constexpr F2Board quizhq_board = board_of<quizhq_address_map, one_bit_graphics, plain, positions_late, taitof2_video_update>;
constexpr F2Board ssi_board = board_of<ssi_address_map, standard_graphics, hide3, positions_late, taitof2_video_update_sprites_only>;
constexpr F2Board gunfront_board = board_of<gunfront_address_map, standard_graphics, hide3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board growl_board = board_of<growl_address_map, standard_graphics, hide3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board mjnquest_board = board_of<mjnquest_address_map, standard_graphics, mjnquest_video, unbuffered, taitof2_video_update>;
constexpr F2Board footchmp_board = board_of<footchmp_address_map, scp_graphics, footchmp_video, full, deadconx_video_update>;
// Football Champ's map, graphics, buffering and update with other offsets.
constexpr F2Board hthero_board = board_of<footchmp_address_map, scp_graphics, hthero_video, full, deadconx_video_update>;
constexpr F2Board koshien_board = board_of<koshien_address_map, standard_graphics, koshien_video, unbuffered, taitof2_video_update_pri>;
constexpr F2Board yuyugogo_board = board_of<yuyugogo_address_map, one_bit_graphics, yuyugogo_video, unbuffered, taitof2_video_update_sprites_under>;
constexpr F2Board ninjak_board = board_of<ninjak_address_map, standard_graphics, ninjak_video, unbuffered, taitof2_video_update_pri>;
constexpr F2Board solfigtr_board = board_of<solfigtr_address_map, standard_graphics, solfigtr_video, unbuffered, taitof2_video_update_pri>;
constexpr F2Board qzquest_board = board_of<qzquest_address_map, standard_graphics, plain, positions_late, taitof2_video_update>;
constexpr F2Board pulirula_board = board_of<pulirula_address_map, rotation_graphics, pulirula_video, unbuffered, taitof2_video_update_pri_rotation>;
constexpr F2Board metalb_board = board_of<metalb_address_map, scp_graphics, metalb_video, unbuffered, metalb_video_update>;
// Quiz Quest's map and graphics, but with only_positions_late where Quiz Quest has positions_late.
constexpr F2Board qzchikyu_board = board_of<qzquest_address_map, standard_graphics, qzchikyu_video, only_positions_late, taitof2_video_update>;
constexpr F2Board yesnoj_board = board_of<yesnoj_address_map, one_bit_graphics, hide3, unbuffered, taitof2_video_update_sprites_under>;
constexpr F2Board deadconx_board = board_of<deadconx_address_map, scp_graphics, deadconx_video, unbuffered, deadconx_video_update>;
// As the World version's board, apart from the layers' offsets.
constexpr F2Board deadconj_board = board_of<deadconx_address_map, scp_graphics, deadconj_video, unbuffered, deadconx_video_update>;
constexpr F2Board dinorex_board = board_of<dinorex_address_map, standard_graphics, type3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board qjinsei_board = board_of<qjinsei_address_map, standard_graphics, type3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board qcrayon_board = board_of<qcrayon_address_map, standard_graphics, type3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board qcrayon2_board = board_of<qcrayon2_address_map, standard_graphics, type3, unbuffered, taitof2_video_update_pri>;
constexpr F2Board driftout_board = board_of<driftout_address_map, rotation_graphics, driftout_video_setup, unbuffered, taitof2_video_update_pri_rotation>;
// Drift Out's board with another map. The different sound hardware comes from construct_driveout
// and not from here.
constexpr F2Board driveout_board = board_of<driveout_address_map, rotation_graphics, driftout_video_setup, unbuffered, taitof2_video_update_pri_rotation>;
// clang-format on

// --- The games' start ---------------------------------------------------------------------------

// Final Blow's third sprite ROM holds two more bits of each pixel, which go beside the other four.
// Each source byte spreads over two bytes from 0x100000 on, never past the bytes still to be read,
// so the spreading runs upwards.
void init_finalb() {
    const std::span<u8> gfx = region_bytes(REGION_TYPE_GFX2);
    // The loop reads up to 0x1fffff and writes up to the same address, so a smaller region, or one
    // that isn't there, is left alone.
    if (gfx.size() < 0x200000) return;
    for (u32 i = 0; i < 0x80000; ++i) {
        // The byte is copied before anything is written. In the last round, with i at 0x7ffff, the
        // source is 0x1fffff, which is also the second byte written.
        const u8 b = gfx[0x180000 + i];
        // Two pixels a byte, the first in bits 6-7 and the second in bits 2-3 of the result. For
        // 0xe4, whose pairs from the top are 3, 2, 1 and 0, the first byte becomes 0xc8 and the
        // second 0x40.
        gfx[0x100000 + 2 * i] = u8(((b >> 4) & 3) << 2 | (b & 0xc0));
        gfx[0x100000 + 2 * i + 1] = u8((b & 3) << 2 | ((b >> 2) & 3) << 6);
    }
}

// Mahjong Quest's sprite ROMs have their bytes, and each byte's nibbles, the other way round.
void init_mjnquest() {
    const std::span<u8> gfx = region_bytes(REGION_TYPE_GFX2);
    const auto swap_nibbles = [](u8 v) { return u8(v << 4 | v >> 4); };
    // The bound i + 1 keeps the pair inside the region: an empty region does nothing, and an odd
    // last byte would stay as it is. The bytes 0x12 0x34 become 0x43 0x21, the four nibbles
    // reversed.
    for (size_t i = 0; i + 1 < gfx.size(); i += 2) {
        // Kept, because the next line overwrites it before its swapped form is stored.
        const u8 a = gfx[i];
        gfx[i] = swap_nibbles(gfx[i + 1]);
        gfx[i + 1] = swap_nibbles(a);
    }
}

// A saved state holds the bank's number, not the chip's resulting offset, so the bank has to be
// applied again after a load. Otherwise the samples would come from the bank in use before it.
void init_driveout() { ss_register_postload_func(apply_oki_bank); }

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto switches = port(unknown_switches<0xff>());

// Boards whose ports are read one by one: the players first, then the switches; the four-player
// boards' third and fourth players follow.
constexpr auto two_player_ports =
    join(port(taito_player(1)), port(taito_player(2)), taito_system, switches, switches);
// The order is a contract with the readers: 0 and 1 are the first two players, 2 the system port,
// 3 and 4 the switches, 5 and 6 the last two players. Inserting a port would shift the numbers in
// ninjak_input_r, footchmp_input_r and Growl's handlers.
constexpr auto discrete_ports =
    join(two_player_ports, port(taito_player(3)), port(taito_player(4)));

// Yes/No reads two ports of controls and two of switches.
constexpr auto yesnoj_ports = join(port(taito_player(1)), taito_system, switches, switches);

// The dial counts over all 16 bits, which is what lets cameltry_paddle_r subtract two readings and
// get the right movement across the wrap.
constexpr auto dial(int player) {
    return port(
        analog(0xffff, IPT_DIAL | ipf_player(player), {.sensitivity = 100, .key_delta = 20}));
}
// The dials go last, so that they are ports 5 and 6, the numbers both paddle readers use.
constexpr auto paddle_ports = join(taito_io_ports, dial(1), dial(2));

// Mahjong Quest: five groups of keys that the select chooses among, the mahjong panel's four rows
// and the coins, then the switches a nibble a port.
constexpr auto mjnquest_coins =
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0xf0, IPT_UNKNOWN));
// The four rows are ports 0 to 3 and the coins port 4, the five groups of mjnquest_input_r. The
// switches are ports 5 to 8, which mjnquest_dsw_r joins in pairs, 5 with 7 and 6 with 8.
constexpr auto mjnquest_ports =
    join(mahjong_rows, mjnquest_coins, switches, switches, switches, switches);

// --- ROMs ---------------------------------------------------------------------------------------

// A region's ROM in one file, or a ROM region with none.
constexpr auto one_file(int region, u32 length) {
    // The region is marked as disposable, so this suits graphics that are needed only until they
    // are decoded, not data that is read while the game runs.
    return join(rom_region(region, length, REGIONFLAG_DISPOSE), rom_load("", 0, length));
}

// The first 16 KB go to the start and the rest of the same file to 0x10000, from where it is
// banked. A region of 0x1c000 thus takes a 64 KB file (0x4000 + 0xc000), and one of 0x2c000 a file
// of 128 KB. The length must be above 0x10000.
constexpr auto sound_cpu_program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU2, length), rom_load("", 0, 0x4000),
                rom_continue(0x10000, length - 0x10000));
}

// The program in the largest pairs of ROMs that fill it.
constexpr u32 pair_of(u32 program) {
    // The larger size is tried first, as any multiple of it is a multiple of the smaller too.
    // 0x300000 gives 0x100000, 0x180000 gives 0x80000, and 0xc0000, a multiple of neither, gives
    // 0x40000.
    for (const u32 pair : {0x100000u, 0x80000u}) {
        if (program % pair == 0) return pair;
    }
    return 0x40000;
}

// The usual set of regions: program, sound program, tiles, sprites and samples. The sprite region
// is written out and not made with one_file, so it doesn't get the disposable flag that the tiles
// have.
template <u32 Program, u32 Tiles = 0x80000, u32 Sprites = 0x100000>
constexpr auto make_f2_roms() {
    return unnamed(join(taito_program(Program, pair_of(Program)), sound_cpu_program(0x1c000),
                        one_file(REGION_TYPE_GFX1, Tiles), rom_region(REGION_TYPE_GFX2, Sprites),
                        rom_load("", 0, Sprites), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));
}

// Adds a third graphics region, for the rotating layer or for Thunder Fox's second set of tiles.
template <u32 Program, u32 Extra = 0x80000>
constexpr auto make_with_gfx3() {
    return unnamed(join(make_f2_roms<Program>(), one_file(REGION_TYPE_GFX3, Extra)));
}

// Adds the region that taitof2_bank1_reset points the main CPU's window to. Data should be as long
// as that window in the game's map.
template <u32 Program, u32 Data>
constexpr auto make_with_data_rom() {
    return unnamed(join(make_f2_roms<Program>(), rom_image(REGION_TYPE_USER1, "", Data)));
}

// Turns the function's result into a named constant, one per set of sizes, which several game
// records can use.
template <u32 Program>
constexpr auto f2_roms = make_f2_roms<Program>();
template <u32 Program, u32 Extra = 0x80000>
constexpr auto with_gfx3 = make_with_gfx3<Program, Extra>();
template <u32 Program, u32 Data>
constexpr auto with_data_rom = make_with_data_rom<Program, Data>();

// The sprite region is twice the size of its first file, and the third ROM is loaded at 0x180000,
// in its last quarter. That leaves room from 0x100000 for init_finalb to spread it over the whole
// second half, and both addresses must agree with the ones there.
constexpr auto finalb_roms =
    unnamed(join(taito_program(0x40000, 0x40000), sound_cpu_program(0x1c000),
                 one_file(REGION_TYPE_GFX1, 0x80000), rom_region(REGION_TYPE_GFX2, 0x200000),
                 rom_load("", 0, 0x100000), rom_load("", 0x180000, 0x80000),
                 rom_image(REGION_TYPE_SOUND1, "", 0x80000)));
// The standard regions with a larger sound program in place of the usual one: 128 KB of it, in a
// region of 0x2c000 bytes.
constexpr auto pulirula_roms =
    unnamed(with_regions(make_with_gfx3<0xc0000>(), sound_cpu_program(0x2c000)));
constexpr auto metalb_roms =
    unnamed(with_regions(make_f2_roms<0xc0000>(), sound_cpu_program(0x2c000)));
// Listed in full, as its program is loaded differently from the standard set and its sound program
// is a plain 32 KB with no banked part.
constexpr auto driveout_roms =
    unnamed(join(taito_program(0x100000, 0x100000), rom_region(REGION_TYPE_CPU2, 0x10000),
                 rom_load("", 0, 0x8000), one_file(REGION_TYPE_GFX1, 0x80000),
                 rom_region(REGION_TYPE_GFX2, 0x100000), rom_load("", 0, 0x100000),
                 one_file(REGION_TYPE_GFX3, 0x80000), rom_image(REGION_TYPE_SOUND1, "", 0x80000)));
// Quiz Jinsei's program in a pair of ROMs, its questions in one word-wide ROM from 0x100000.
constexpr auto qjinsei_roms = unnamed(
    with_regions(make_f2_roms<0x200000>(),
                 join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x80000, {"", ""}),
                      rom_load("", 0x100000, 0x100000, swapped_bytes))));
// Camel Try's regions with the sound program replaced by 32 KB at address 0, which is all that
// camltrua_sound_map can show.
constexpr auto camltrua_roms =
    unnamed(with_regions(make_with_gfx3<0x40000>(),
                         join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000))));

// --- Games --------------------------------------------------------------------------------------

constexpr const char* taito = "Taito Corporation";
constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito_america = "Taito America Corporation";
constexpr u32 rot270 = ORIENT_ROT270;

// The one game here with six-plane sprites: it needs its own ROM list and init_finalb together,
// since the sprite layout reads the planes from where that function puts them.
constexpr GameRecord finalb{"finalb",       "",
                            "1988",         "Final Blow (World)",
                            taito_japan,    construct_f2<finalb_board>,
                            taito_io_ports, finalb_roms,
                            ORIENT_ROT0,    init_finalb};
constexpr GameRecord dondokod{"dondokod",     "",
                              "1989",         "Don Doko Don (World)",
                              taito_japan,    construct_f2<dondokod_board>,
                              taito_io_ports, with_gfx3<0x80000>,
                              ORIENT_ROT0};
constexpr GameRecord megab{"megab",        "",
                           "1989",         "Mega Blast (World)",
                           taito_japan,    construct_f2<megab_board>,
                           taito_io_ports, f2_roms<0x80000>,
                           ORIENT_ROT0};
constexpr GameRecord thundfox{"thundfox",     "",
                              "1990",         "Thunder Fox (World)",
                              taito_japan,    construct_f2<thundfox_board>,
                              taito_io_ports, with_gfx3<0x80000>,
                              ORIENT_ROT0};
// Takes paddle_ports, because its map reads the dials as ports 5 and 6.
constexpr GameRecord cameltry{"cameltry",   "",
                              "1989",       "Camel Try (World)",
                              taito_japan,  construct_f2<cameltry_board>,
                              paddle_ports, with_gfx3<0x40000>,
                              ORIENT_ROT0};
constexpr GameRecord qtorimon{"qtorimon",     "",
                              "1990",         "Quiz Torimonochou (Japan)",
                              taito,          construct_f2<qtorimon_board>,
                              taito_io_ports, f2_roms<0x80000>,
                              ORIENT_ROT0};
constexpr GameRecord liquidk{"liquidk",      "",
                             "1990",         "Liquid Kids (World)",
                             taito_japan,    construct_f2<liquidk_board>,
                             taito_io_ports, f2_roms<0x80000>,
                             ORIENT_ROT0};
// Takes two_player_ports, as its map reads the ports directly and has no I/O chip.
constexpr GameRecord quizhq{"quizhq",
                            "",
                            "1990",
                            "Quiz H.Q. (Japan)",
                            taito,
                            construct_f2<quizhq_board>,
                            two_player_ports,
                            f2_roms<0xc0000>,
                            ORIENT_ROT0};
constexpr GameRecord ssi{"ssi",          "",
                         "1990",         "Super Space Invaders '91 (World)",
                         taito_japan,    construct_f2<ssi_board>,
                         taito_io_ports, f2_roms<0x80000>,
                         rot270};
constexpr GameRecord gunfront{"gunfront",     "",
                              "1990",         "Gun & Frontier (World)",
                              taito_japan,    construct_f2<gunfront_board>,
                              taito_io_ports, f2_roms<0xc0000>,
                              rot270};
constexpr GameRecord growl{"growl",        "",
                           "1990",         "Growl (World)",
                           taito_japan,    construct_f2<growl_board>,
                           discrete_ports, f2_roms<0x100000>,
                           ORIENT_ROT0};
// init_mjnquest has to put the sprite ROMs in order, as the board decodes them with the standard
// layout.
constexpr GameRecord mjnquest{"mjnquest",     "",
                              "1990",         "Mahjong Quest (Japan)",
                              taito,          construct_f2<mjnquest_board>,
                              mjnquest_ports, f2_roms<0x100000>,
                              ORIENT_ROT0,    init_mjnquest};
constexpr GameRecord footchmp{"footchmp",     "",
                              "1990",         "Football Champ (World)",
                              taito_japan,    construct_f2<footchmp_board>,
                              discrete_ports, f2_roms<0x80000>,
                              ORIENT_ROT0};
constexpr GameRecord koshien{"koshien",      "",
                             "1990",         "Ah Eikou no Koshien (Japan)",
                             taito,          construct_f2<koshien_board>,
                             taito_io_ports, f2_roms<0x100000>,
                             ORIENT_ROT0};
// Needs construct_data_rom: with construct_f2 the window at 0xd00000 would have no ROM behind it.
constexpr GameRecord yuyugogo{"yuyugogo",     "",
                              "1990",         "Yuuyu no Quiz de GO!GO! (Japan)",
                              taito,          construct_data_rom<yuyugogo_board>,
                              taito_io_ports, with_data_rom<0x40000, 0x100000>,
                              ORIENT_ROT0};
constexpr GameRecord ninjak{"ninjak",       "",
                            "1990",         "The Ninja Kids (World)",
                            taito_japan,    construct_f2<ninjak_board>,
                            discrete_ports, f2_roms<0x80000>,
                            ORIENT_ROT0};
// Two players' ports are enough, as its map lacks Growl's rows for players three and four.
constexpr GameRecord solfigtr{"solfigtr",       "",
                              "1991",           "Solitary Fighter (World)",
                              taito_japan,      construct_f2<solfigtr_board>,
                              two_player_ports, f2_roms<0x80000>,
                              ORIENT_ROT0};
constexpr GameRecord qzquest{"qzquest",      "",
                             "1991",         "Quiz Quest - Hime to Yuusha no Monogatari (Japan)",
                             taito,          construct_f2<qzquest_board>,
                             taito_io_ports, f2_roms<0x180000>,
                             ORIENT_ROT0};
constexpr GameRecord pulirula{"pulirula",     "",
                              "1991",         "PuLiRuLa (World)",
                              taito_japan,    construct_f2<pulirula_board>,
                              taito_io_ports, pulirula_roms,
                              ORIENT_ROT0};
// construct_metalb and not construct_f2, for the 8,192 colours its map and tile colours count on.
constexpr GameRecord metalb{"metalb",       "",
                            "1991",         "Metal Black (World)",
                            taito_japan,    construct_metalb<metalb_board>,
                            taito_io_ports, metalb_roms,
                            ORIENT_ROT0};
constexpr GameRecord qzchikyu{"qzchikyu",     "",
                              "1991",         "Quiz Chikyu Bouei Gun (Japan)",
                              taito,          construct_f2<qzchikyu_board>,
                              taito_io_ports, f2_roms<0x180000>,
                              ORIENT_ROT0};
constexpr GameRecord yesnoj{"yesnoj",     "",
                            "1992",       "Yes/No Sinri Tokimeki Chart",
                            taito,        construct_f2<yesnoj_board>,
                            yesnoj_ports, f2_roms<0x80000>,
                            ORIENT_ROT0};
constexpr GameRecord deadconx{"deadconx",     "",
                              "1992",         "Dead Connection (World)",
                              taito_japan,    construct_f2<deadconx_board>,
                              discrete_ports, f2_roms<0x100000>,
                              ORIENT_ROT0};
// The largest program here, 3 MB, made of three pairs of 0x100000 bytes and filling the map's ROM
// range up to 0x2fffff.
constexpr GameRecord dinorex{"dinorex",      "",
                             "1992",         "Dino Rex (World)",
                             taito_japan,    construct_f2<dinorex_board>,
                             taito_io_ports, f2_roms<0x300000>,
                             ORIENT_ROT0};
constexpr GameRecord qjinsei{"qjinsei",      "",
                             "1992",         "Quiz Jinsei Gekijoh (Japan)",
                             taito,          construct_f2<qjinsei_board>,
                             taito_io_ports, qjinsei_roms,
                             ORIENT_ROT0};
constexpr GameRecord qcrayon{"qcrayon",      "",
                             "1993",         "Quiz Crayon Shinchan (Japan)",
                             taito,          construct_data_rom<qcrayon_board>,
                             taito_io_ports, with_data_rom<0x80000, 0x100000>,
                             ORIENT_ROT0};
constexpr GameRecord qcrayon2{"qcrayon2",     "",
                              "1993",         "Crayon Shinchan Orato Asobo (Japan)",
                              taito,          construct_data_rom<qcrayon2_board>,
                              taito_io_ports, with_data_rom<0x80000, 0x80000>,
                              ORIENT_ROT0};
constexpr GameRecord driftout{"driftout",   "",
                              "1991",       "Drift Out (Japan)",
                              "Visco",      construct_f2<driftout_board>,
                              paddle_ports, with_gfx3<0x100000>,
                              rot270};

// A clone takes over its parent's record except for the fields it names. Drive Out therefore keeps
// Drift Out's dials and rotation, but has to replace the constructor and the ROM list together,
// since the sound hardware differs. A clone that names its flags replaces all of them, which is
// why camltrua repeats ORIENT_ROT0 beside its sound flag.
constexpr GameRecord games[] = {
    finalb,
    clone_of(finalb, "finalbj", "Final Blow (Japan)", {.manufacturer = taito}),
    dondokod,
    clone_of(dondokod, "dondokdu", "Don Doko Don (US)", {.manufacturer = taito_america}),
    clone_of(dondokod, "dondokdj", "Don Doko Don (Japan)", {.manufacturer = taito}),
    megab,
    clone_of(megab, "megabj", "Mega Blast (Japan)", {.manufacturer = taito}),
    thundfox,
    clone_of(thundfox, "thndfoxu", "Thunder Fox (US)", {.manufacturer = taito_america}),
    clone_of(thundfox, "thndfoxj", "Thunder Fox (Japan)", {.manufacturer = taito}),
    cameltry,
    clone_of(cameltry, "camltrua", "Camel Try (US, alt sound)",
             {.manufacturer = taito_america,
              .construct_fn = construct_camltrua<cameltry_board>,
              .rom_list = camltrua_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND}),
    clone_of(cameltry, "cameltrj", "Camel Try (Japan)", {.manufacturer = taito}),
    qtorimon,
    liquidk,
    clone_of(liquidk, "liquidku", "Liquid Kids (US)", {.manufacturer = taito_america}),
    clone_of(liquidk, "mizubaku", "Mizubaku Daibouken (Japan)", {.manufacturer = taito}),
    quizhq,
    ssi,
    clone_of(ssi, "majest12", "Majestic Twelve - The Space Invaders Part IV (Japan)",
             {.manufacturer = taito}),
    gunfront,
    clone_of(gunfront, "gunfronj", "Gun Frontier (Japan)", {.manufacturer = taito}),
    growl,
    clone_of(growl, "growlu", "Growl (US)", {.manufacturer = taito_america}),
    clone_of(growl, "runark", "Runark (Japan)", {.manufacturer = taito}),
    mjnquest,
    clone_of(mjnquest, "mjnquesb", "Mahjong Quest (No Nudity)"),
    footchmp,
    clone_of(footchmp, "hthero", "Hat Trick Hero (Japan)",
             {.manufacturer = taito, .construct_fn = construct_f2<hthero_board>}),
    clone_of(footchmp, "euroch92", "Euro Champ '92 (World)", {.year = "1992"}),
    koshien,
    yuyugogo,
    ninjak,
    clone_of(ninjak, "ninjakj", "The Ninja Kids (Japan)", {.manufacturer = taito}),
    solfigtr,
    qzquest,
    pulirula,
    clone_of(pulirula, "pulirulj", "PuLiRuLa (Japan)", {.manufacturer = taito}),
    metalb,
    clone_of(metalb, "metalbj", "Metal Black (Japan)", {.manufacturer = taito}),
    qzchikyu,
    yesnoj,
    deadconx,
    clone_of(deadconx, "deadconj", "Dead Connection (Japan)",
             {.manufacturer = taito, .construct_fn = construct_f2<deadconj_board>}),
    dinorex,
    clone_of(dinorex, "dinorexj", "Dino Rex (Japan)", {.manufacturer = taito}),
    clone_of(dinorex, "dinorexu", "Dino Rex (US)", {.manufacturer = taito_america}),
    qjinsei,
    qcrayon,
    qcrayon2,
    driftout,
    clone_of(driftout, "driveout", "Drive Out",
             {.manufacturer = "bootleg",
              .construct_fn = construct_driveout<driveout_board>,
              .rom_list = driveout_roms,
              .init_fn = init_driveout}),
};

}  // namespace

// The extern is needed: a const object at namespace scope is otherwise private to its file, and
// this table is the only thing here meant to be linked from outside.
extern const GameTable taito_f2_games{games};

}  // namespace vesk
