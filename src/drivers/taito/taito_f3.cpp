// The Taito F3 system, 1992-1998: a 68EC020 at 16 MHz with 256 KB of work RAM, the F3 video of
// taito_f3_video.cpp, the F3 sound board and a 64-word serial EEPROM for the settings. Its games
// differ only in their ROMs, controls and game number; most wait for the next interrupt in a loop
// that a read handler over the polled word lets the CPU sleep through.
#include "drivers/taito/taito_f3.h"

#include "devices/eeprom.h"
#include "drivers/driver.h"
#include "drivers/taito/taito_chips.h"
#include "drivers/taito/taito_f3_audio.h"

namespace vesk {
namespace {

// Builds the machine description, ROM and control tables and game list of one board, with the
// handlers they refer to. Each game record ties together `construct_f3`, a port list, a ROM list
// and an init function. The init stores the game's `Setup`, expands the graphics planes in the
// loaded regions and, for games with a known idle loop, hooks one long word of work RAM; some also
// patch the program. While the game runs, the memory map sends the main CPU's accesses to the I/O
// handlers and to `f3_speedup_r`, which judges idleness from `setup` and `f3_ram`. The init needs
// loaded ROMs and must run before the graphics layouts are decoded.
constexpr int MAIN_CPU = 0;
constexpr int SOUND_CPU = 1;
constexpr u32 work_ram_start = 0x400000;

// The upper halves last written to the two coin registers, one per pair of slots. `f3_io_r` hands
// them back in the upper half of offsets 1 and 5, so a game can read what it wrote.
struct {
    u32 coin_word[2]{};
} board;

// Bound to 0x400000-0x43ffff by the map. The idle checks read it directly, which avoids going back
// through the read handler that called them.
MappedRam<u32> f3_ram;

// --- Inputs, coins and the EEPROM ---------------------------------------------------------------

constexpr EepromInterface f3_eeprom_interface{.address_bits = 6,
                                              .data_bits = 16,
                                              .cmd_read = "0110",
                                              .cmd_write = "0101",
                                              .cmd_erase = "0111",
                                              .cmd_lock = "0100000000",
                                              .cmd_unlock = "0100110000"};

// A dial's 12 bits come nibble-swapped: the lowest four on top.
u32 dial(int port) {
    // With v = 0x123 the low nibble 3 goes to bits 12-15 and 0x12 to bits 0-7, which gives 0x3012;
    // bits 8-11 stay zero.
    const u32 v = input_port_read(port) & 0xfff;
    return (v & 0xf) << 12 | (v & 0xff0) >> 4;
}

// The offset counts long words, so 0x4a0014 arrives as offset 5. The port numbers are positions in
// the game's port list, which therefore has to keep the order of `f3_ports`.
u32 f3_io_r(u32 offset, u32) {
    switch (offset) {
    case 0: {
        // The EEPROM's output is merged with OR, which can only set bit 0, so the coin port must
        // leave that bit clear. The status byte is then repeated in both upper bytes of the long
        // word, and a byte read of either sees the same coins and EEPROM bit.
        const u32 status = (input_port_read(2) & 0xff) | eeprom_read_bit();
        return (input_port_read(1) & 0xffff) | status << 16 | status << 24;
    }
    case 1: return (input_port_read(0) & 0xff) | 0xff00 | board.coin_word[0] << 16;
    case 2: return dial(3);
    case 3: return dial(4);
    case 4: return (input_port_read(5) & 0xff) << 8;
    case 5: return (input_port_read(6) & 0xffff) | board.coin_word[1] << 16;
    default:
        error_log_printf("CPU #0 PC %06x: warning - read unmapped control address %06x\n",
                         activecpu_get_pc_byte(), offset);
        return 0xffffffff;
    }
}

// Lockouts and counters of a pair of coin slots, from the top byte.
void coin_pair_w(u32 pair, u32 data) {
    // The lockout bits are inverted: a set bit releases the slot. A top byte of 0x0d on pair 0
    // unlocks slot 0, locks slot 1 and raises both counters. Pair 1 drives slots 2 and 3 in the
    // same way.
    coin_lockout_set(2 * pair, !bit(data, 24));
    coin_lockout_set(2 * pair + 1, !bit(data, 25));
    coin_counter_update(2 * pair, bit(data, 26));
    coin_counter_update(2 * pair + 1, bit(data, 27));
    board.coin_word[pair] = data >> 16;
}

void f3_io_w(u32 offset, u32 data, u32 mem_mask) {
    // Zero bits in `mem_mask` mark the bytes being written, so a zero byte in the mask means that
    // byte of `data` is valid. Without these tests a byte write elsewhere in the long word would
    // toggle the coin or EEPROM lines.
    const bool top_byte = (mem_mask & 0xff000000) == 0;
    const bool low_byte = (mem_mask & 0x000000ff) == 0;
    switch (offset) {
    case 0: watchdog_kick32_w(0, data, mem_mask); break;
    case 1:
        if (top_byte) coin_pair_w(0, data);
        break;
    case 4:
        if (low_byte) {
            // Data and reset are set before the clock, so that a clock edge raised by this same
            // write meets the new data bit.
            eeprom_write_bit(bit(data, 2));
            eeprom_set_reset_line(!bit(data, 4));
            eeprom_set_clock_line(bit(data, 3) ? LINE_ASSERT : LINE_CLEAR);
        }
        break;
    case 5:
        if (top_byte) coin_pair_w(1, data);
        break;
    default:
        error_log_printf("CPU #0 PC %06x: warning - write unmapped control address %06x %08x\n",
                         activecpu_get_pc_byte(), offset, data);
        break;
    }
}

// Binds the EEPROM's interface, a template argument, into a function of the plain signature that
// `nvram_fn` takes.
void f3_nvram_handler(OsdFile* file, bool write) {
    eeprom_nvram_handler<f3_eeprom_interface>(file, write);
}

// --- The sound CPU ------------------------------------------------------------------------------

void f3_sound_run_w(u32, u32, u32) { cpu_drive_reset_line(SOUND_CPU, LINE_CLEAR); }
// The address alone carries the command: data and mask are ignored here and in `f3_sound_run_w`,
// so a write of any size or value to the range works.
void f3_sound_hold_w(u32, u32, u32) { cpu_drive_reset_line(SOUND_CPU, LINE_ASSERT); }

// Only Kirameki Star Road banks its sound program, in 128 KB steps over eight banks.
void f3_sound_rom_bank_w(u32 offset, u32, u32 mem_mask) {
    // The map is shared by all the games, so the handler has to test the number that `init` stored
    // in `f3_game_id`.
    if (f3_game_id != 26) {
        error_log_printf("Sound bankswitch in unsupported game\n");
        return;
    }
    // The bank comes from the address written, not from the data: each 16-bit word of the range is
    // one index, two to a long word. A write to the low word of offset 5 gives 10 + 1 = 11, less 8
    // is 3, and selects 0x160000. Index 16 becomes 8, or 0x200000, where the banked chips begin,
    // and index 31 becomes 23, or 0x3e0000, the last 128 KB of the 4 MB region.
    u32 index = (offset * 2) & 0x1e;
    if ((mem_mask & 0xffff) == 0) index += 1;
    if (index >= 8) index -= 8;
    f3snd_select_bank2(0x100000 + index * 0x20000);
}

// Runs twice a frame, as `construct_f3` asks for: a nonzero loop count raises level 3 and zero
// raises level 2. These are also the interrupts that end the sleep begun by `f3_speedup_r`.
void f3_interrupt() { cpu_set_irq_line(MAIN_CPU, cpu_getiloops() ? 3 : 2, LINE_HOLD); }

// clang-format off
constexpr MapRow<u32> f3_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,      HANDLER_RAM},
    {0x300000, 0x30007f, {},               f3_sound_rom_bank_w},
    {0x400000, 0x43ffff, HANDLER_RAM,      {HANDLER_RAM, &f3_ram}},
    {0x440000, 0x447fff, HANDLER_RAM,      {f3_palette_w, &f3_paletteram}},
    {0x4a0000, 0x4a001f, f3_io_r,          f3_io_w},
    {0x600000, 0x60ffff, HANDLER_RAM,      {HANDLER_RAM, &f3_spriteram}},
    {0x610000, 0x61bfff, HANDLER_RAM,      {f3_playfield_w, &f3_playfield_ram}},
    {0x61c000, 0x61dfff, HANDLER_RAM,      {f3_textram_w, &f3_textram}},
    {0x61e000, 0x61ffff, HANDLER_RAM,      {f3_charram_w, &f3_charram}},
    {0x620000, 0x62ffff, HANDLER_RAM,      {f3_lineram_w, &f3_line_ram}},
    {0x630000, 0x63ffff, HANDLER_RAM,      {f3_pivotram_w, &f3_pivot_ram}},
    {0x660000, 0x66000f, {},               f3_vcontrol0_w},
    {0x660010, 0x66001f, {},               f3_vcontrol1_w},
    {0xc00000, 0xc007ff, HANDLER_RAM,      {HANDLER_RAM, &f3_shared_ram}},
    {0xc80000, 0xc80003, {},               f3_sound_run_w},
    {0xc80100, 0xc80103, {},               f3_sound_hold_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

// The low four planes packed two pixels a byte in the first half of each region, the two high
// ones spread out into the second by the init (`f3_tile_decode`).
constexpr GraphicsLayout tile_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2) + 2, REGION_FRACTION(1, 2) + 3, 0, 1, 2, 3},
    .x_offset = {4, 0, 20, 16, 12, 8, 28, 24, 36, 32, 52, 48, 44, 40, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};
// Sprites swap only the two pixels within a byte, while tiles also exchange the middle two bytes
// of every four. The high planes sit in the top two bits of a nibble here and in the bottom two
// for tiles, so each layout depends on the routine that expands its region. An element is 16 rows
// of 8 bytes, 128 bytes in all.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = REGION_FRACTION(1, 2),
    .planes = 6,
    .plane_offset = {REGION_FRACTION(1, 2) + 0, REGION_FRACTION(1, 2) + 1, 0, 1, 2, 3},
    .x_offset = {4, 0, 12, 8, 20, 16, 28, 24, 36, 32, 44, 40, 52, 48, 60, 56},
    .y_offset = steps(0, 16, 64),
    .element_increment = 1024};

// The text and pivot characters are decoded from RAM by the video start.
constexpr GraphicsDecodeEntry f3_graphics[] = {
    {REGION_TYPE_GFX2, 0, &tile_layout, 0, 512},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 4096, 256},
};

// `setup` is left out of the state passed here, since only the game's init writes it and it stays
// the same afterwards.
void machine_start() {
    start_state("f3", board, board.coin_word);
    f3snd_start();
}

void construct_f3(MachineDescription& md) {
    // The main CPU is added before the sound board so that it takes index 0, the value of
    // `MAIN_CPU` that the interrupt and speed-up code relies on.
    mdesc_add_cpu(md, "main", CPU_M68EC020, 16'000'000)->memory(f3_map).vblank_irq(f3_interrupt, 2);
    f3_sound_board(md, f3_sound_traits);
    mdesc_set_timing(md, 60, 624);
    md.machine_start_fn = machine_start;
    md.machine_reset_fn = f3snd_reset;
    md.nvram_fn = f3_nvram_handler;
    md.video_flags = VIDEO_NEEDS_6BITS_PER_GUN;
    // The visible area runs from 46 to 365 across and from 24 to 255 down, both ends included: 320
    // by 232 pixels of the 416 by 256 bitmap.
    mdesc_set_screen(md, 416, 256, {46, 365, 24, 255});
    md.gfx_decode_list = f3_graphics;
    mdesc_set_palette(md, 8192);
    mdesc_set_video(md, f3_video_start, f3_video_update);
    md.video_eof_fn = f3_video_eof;
}

// --- The games' own setup -----------------------------------------------------------------------

// How a game's idle loop shows that it waits for the next interrupt.
enum class Wait : u8 {
    none,
    byte_zero,
    byte_set,
    word_zero,
    word_set,
    word_positive,  // not negative
    long_set,
    long_positive,
    stack_top,  // the long word on top of the stack is `value`
};

// Serves as a template argument of `init`, so it must stay a plain structure with public members
// of simple types. A field left at its default switches its feature off: address 0 installs no
// read handler, and `Wait::none` never reports a wait.
struct Setup {
    int game;
    bool five_bit_tiles = false;
    u32 address = 0;  // of the speed-up's long word
    // Compared with the CPU's previous PC, so it names the instruction that performs the polling
    // read.
    u32 pc = 0;
    Wait wait = Wait::none;
    u32 watched = 0;  // the byte, word or long word that the condition reads
    // Read for `Wait::stack_top` only, as `watched` is for the other conditions.
    u32 value = 0;
};

// The running game's copy. `init` fills it before installing the read handler, because the handler
// has no argument of its own to learn the game from.
Setup setup;

// A byte of the work RAM at a main-CPU address; the host's words hold the bytes reversed.
u8 work_byte(u32 address) {
    // Offset 0 of a long word is its top byte, shifted by 24, and offset 3 its lowest, shifted by
    // 0. For 0x400137 the offset is 0x137: long word 0x4d, byte 3. There is no range check, so the
    // address must lie in the work RAM.
    const u32 offset = address - work_ram_start;
    return u8(f3_ram[offset / 4] >> (8 * (3 - (offset & 3))));
}
// Put together from single bytes, so the address needs no alignment and the value may straddle two
// long words; `work_long` inherits this, which suits a stack pointer that is only word-aligned.
u32 work_word(u32 address) { return u32(work_byte(address)) << 8 | work_byte(address + 1); }
u32 work_long(u32 address) { return work_word(address) << 16 | work_word(address + 2); }

// The idle loops' stack lies in the first 128 KB of the work RAM, which the stack pointer reaches
// modulo that size.
constexpr u32 stack_window = 0x20000;

// Tests the game's condition on the RAM as it stands now. Only `f3_speedup_r` calls it, after the
// PC has matched.
bool waiting() {
    const u32 at = setup.watched;
    switch (setup.wait) {
    case Wait::none: return false;
    case Wait::byte_zero: return work_byte(at) == 0;
    case Wait::byte_set: return work_byte(at) != 0;
    case Wait::word_zero: return work_word(at) == 0;
    case Wait::word_set: return work_word(at) != 0;
    // The cast brings in the sign: 0x0000 to 0x7fff count as waiting, while 0x8000 to 0xffff turn
    // negative and do not. `long_positive` does the same with 32 bits.
    case Wait::word_positive: return i16(work_word(at)) >= 0;
    case Wait::long_set: return work_long(at) != 0;
    case Wait::long_positive: return i32(work_long(at)) >= 0;
    case Wait::stack_top:
        // A stack pointer of 0x420010 leaves 0x10 after the modulo, so the long word at 0x400010
        // is compared.
        return work_long(work_ram_start + activecpu_get_reg(REG_SP) % stack_window) == setup.value;
    }
    return false;
}

// Stands in for plain RAM on reads of one long word, so it must return exactly what the RAM holds,
// whoever reads it. Writes still go straight to the RAM.
u32 f3_speedup_r(u32, u32) {
    const u32 word = f3_ram[(setup.address - work_ram_start) / 4];
    // Both tests are needed. Other code may read the same long word, and the loop itself reads it
    // once more when the awaited event has come; sleeping in either case would hold back work
    // until the next interrupt. The cheap PC comparison comes first.
    if (activecpu_get_reg(REG_PREVIOUSPC) == setup.pc && waiting()) cpu_spinuntil_int();
    return word;
}

// Expands the two high planes, packed one bit each into the last quarter of each region, into
// the second half where the layouts read them. Five-bit tiles lose their sixth plane first.
void f3_tile_decode(bool five_bit_tiles) {
    const std::span<u8> tiles = region_bytes(REGION_TYPE_GFX2);
    // Rounded down to a multiple of four so that the halves and quarters below come out whole. A
    // region of 0x400000 bytes is read from 0x300000 and written from 0x200000.
    const size_t tl = tiles.size() & ~size_t{3};
    if (five_bit_tiles) {
        // The sixth plane is in the odd bytes. It has to go before the loop below, which mixes
        // both planes into each output byte. The odd bytes of the third quarter are cleared too,
        // but the loop overwrites that quarter anyway.
        for (size_t i = tl / 2 + 1; i < tl; i += 2) tiles[i] = 0;
    }
    // Makes one byte of two pixels: bit k of both planes goes to the low nibble, bit k + 1 to the
    // high one, with the fifth plane from `c` below the sixth from `b`. For c = 0x03, b = 0x01 and
    // k = 0 the result is 0x13.
    const auto spread = [](u8 c, u8 b, int k) {
        return u8(bit(c, k) | bit(b, k) << 1 | bit(c, k + 1) << 4 | bit(b, k + 1) << 5);
    };
    // Expands in place: the output starts a quarter behind the input and moves twice as fast. It
    // catches up only in the last round, where d = s - 2 and the four bytes written include the
    // two just read. That is why `c` and `b` are copied out before any write.
    for (size_t s = tl * 3 / 4, d = tl / 2; s + 1 < tl; s += 2, d += 4) {
        const u8 c = tiles[s];
        const u8 b = tiles[s + 1];
        tiles[d] = spread(c, b, 0);
        // Pixels 2 and 3 go to the third byte and pixels 4 and 5 to the second, to match the
        // exchanged middle bytes in the x offsets of `tile_layout`.
        tiles[d + 2] = spread(c, b, 2);
        tiles[d + 1] = spread(c, b, 4);
        tiles[d + 3] = spread(c, b, 6);
    }
    taito_expand_high_planes(region_bytes(REGION_TYPE_GFX1));
}

// A 68000 instruction word into the program, at a main-CPU byte address.
void patch_program(u32 address, u16 word) {
    const std::span<u8> program = region_bytes(REGION_TYPE_CPU1);
    // A patch beyond the end of the region is dropped without a message.
    if (address + 2 > program.size()) return;
    auto* const host = reinterpret_cast<u32*>(program.data());
    u32& long_word = host[address / 4];
    // The first word of a 68000 long word is its upper half. Address 0xdd0 has bit 1 clear and is
    // shifted by 16, while 0xdd2 falls in the same host word with shift 0. Bit 0 is ignored, so
    // addresses should be even.
    const u32 shift = address & 2 ? 0 : 16;
    long_word = (long_word & ~(0xffffu << shift)) | u32{word} << shift;
}

// Each `Setup` yields its own function without arguments, the form that a game record stores.
template <Setup S>
void init() {
    setup = S;
    f3_game_id = S.game;
    // Works on the region in place, so it must run just once per load: a second pass would take
    // expanded pixels for packed planes.
    f3_tile_decode(S.five_bit_tiles);
    // Covers the four bytes of one long word, so a byte, word or long read by the idle loop
    // reaches the handler.
    if (S.address) install_mem_read32_handler(MAIN_CPU, S.address, S.address + 3, f3_speedup_r);
}

// Used for loops that poll a variable. In the table below `watched` always lies within the long
// word at `address`, so the polling read and the tested value belong together.
constexpr Setup waits(int game, bool five_bit, u32 address, u32 pc, Wait wait, u32 watched) {
    return {.game = game,
            .five_bit_tiles = five_bit,
            .address = address,
            .pc = pc,
            .wait = wait,
            .watched = watched};
}

// Here the long word at `address` only triggers the check; its contents are not tested. What
// decides is whether `top` is on top of the stack.
constexpr Setup waits_for_stack(int game, bool five_bit, u32 address, u32 pc, u32 top) {
    return {.game = game,
            .five_bit_tiles = five_bit,
            .address = address,
            .pc = pc,
            .wait = Wait::stack_top,
            .value = top};
}

// clang-format off
constexpr auto init_ringrage = init<Setup{.game = 0}>;
// When the instruction at 0x238 reads 0x408124 and the byte there is zero, the CPU sleeps until
// the next interrupt; any other value lets it run on.
constexpr auto init_arabianm = init<waits(1, true, 0x408124, 0x238, Wait::byte_zero, 0x408124)>;
constexpr auto init_gseeker  = init<waits(3, false, 0x40ad94, 0x43ac, Wait::word_set, 0x40ad94)>;
constexpr auto init_trstar   = init<Setup{.game = 4, .five_bit_tiles = true}>;
constexpr auto init_gunlock  = init<waits(5, true, 0x400004, 0x646, Wait::long_set, 0x400004)>;
// The flag is the last byte of the hooked long word: 0x400134 is hooked and 0x400137 tested.
constexpr auto init_twinqix  = init<waits(6, false, 0x400134, 0xe9a52, Wait::byte_set, 0x400137)>;
constexpr auto init_cupfinal = init<waits(8, true, 0x408114, 0x254, Wait::byte_zero, 0x408116)>;
// Same game number and RAM addresses as `init_cupfinal`, but the loop sits at another PC. It is
// kept as a `Setup` instead of a finished init because `init_scfinals` adds patches after it, as
// the other `_setup` constants do for their games.
constexpr Setup scfinals_setup = waits(8, true, 0x408114, 0x25a, Wait::byte_zero, 0x408116);
constexpr auto init_lightbr  = init<waits(9, true, 0x400130, 0xe0b02, Wait::byte_set, 0x400133)>;
constexpr auto init_kaiserkn = init<waits(10, true, 0x408110, 0x256, Wait::byte_zero, 0x408110)>;
constexpr auto init_dariusg  = init<waits_for_stack(11, false, 0x406ba8, 0x1d8e, 0x1a76)>;
constexpr auto init_bublbob2 = init<waits(12, true, 0x400134, 0xe9a3e, Wait::byte_set, 0x400137)>;
constexpr auto init_spcinvdj = init<waits(13, false, 0x400230, 0x60b4e, Wait::byte_set, 0x400233)>;
constexpr auto init_pwrgoal  = init<waits(14, false, 0x408114, 0x234, Wait::byte_zero, 0x408116)>;
constexpr auto init_qtheater = init<Setup{.game = 15}>;
constexpr auto init_elvactr  = init<waits_for_stack(16, true, 0x4007a0, 0x133c, 0x1048)>;
constexpr Setup akkanvdr_setup = waits(17, true, 0x408114, 0x25a, Wait::byte_zero, 0x408116);
constexpr auto init_quizhuhu = init<Setup{.game = 18}>;
constexpr auto init_pbobble2 = init<waits_for_stack(19, false, 0x404a50, 0x2c2c, 0x2900)>;
// Shares game number 19 with `init_pbobble2`, but the hooked address, the PC and the stack value
// all differ, so this set needs an init of its own.
constexpr auto init_pbobbl2x = init<waits_for_stack(19, false, 0x405c58, 0x2c4c, 0x2920)>;
constexpr auto init_gekirido = init<waits_for_stack(20, true, 0x406bb0, 0x1da8, 0x1a90)>;
constexpr auto init_ktiger2  = init<waits(21, false, 0x400570, 0x5ba, Wait::word_zero, 0x400572)>;
constexpr auto init_bubblem  = init<waits(22, true, 0x400134, 0x100a62, Wait::byte_set, 0x400137)>;
constexpr Setup cleopatr_setup = waits(23, false, 0x408114, 0x254, Wait::byte_zero, 0x408116);
constexpr auto init_pbobble3 = init<waits_for_stack(24, false, 0x405af4, 0xf22, 0x159e)>;
constexpr auto init_arkretrn = init<waits(25, false, 0x402154, 0x960, Wait::word_zero, 0x402156)>;
constexpr Setup kirameki_setup = waits(26, false, 0x400414, 0x12fc6, Wait::byte_zero, 0x400416);
constexpr auto init_puchicar = init<waits(27, false, 0x4024d8, 0x9dc, Wait::long_positive, 0x4024d8)>;
constexpr auto init_pbobble4 = init<waits_for_stack(28, false, 0x4058f4, 0xf8a, 0x15ee)>;
constexpr auto init_popnpop  = init<waits(29, false, 0x401cf8, 0x9bc, Wait::word_positive, 0x401cfa)>;
constexpr auto init_landmakr = init<waits_for_stack(30, false, 0x400824, 0x146c, 0x1178)>;
// clang-format on

// Riding Fight's sound program waits on two words that the board never sets.
void init_ridingf() {
    init<Setup{.game = 2, .five_bit_tiles = true}>();
    const std::span<u8> sound = region_bytes(REGION_TYPE_CPU2);
    for (const u32 at : {0x19a02u, 0x19a04u}) {
        // The sound region is indexed in 16-bit host words, so the byte address is halved and no
        // half has to be picked as in `patch_program`. 0x4e71 is the 68000's NOP.
        if (at + 2 <= sound.size()) reinterpret_cast<u16*>(sound.data())[at / 2] = 0x4e71;
    }
}

void init_scfinals() {
    init<scfinals_setup>();
    patch_program(0x5af0, 0x4e71);
    // 0x4e75 is RTS, so a call to 0xdd0 returns at once and does not run on into the word at
    // 0xdd2.
    patch_program(0xdd0, 0x4e75);
    patch_program(0xdd2, 0x0000);
}

void init_akkanvdr() {
    init<akkanvdr_setup>();
    // Two pairs of adjacent words become NOPs. 0x4ae2 is the lower half of one long word and
    // 0x4ae4 the upper half of the next, so the pair could not be patched as a single host word.
    for (const u32 at : {0x4ae2u, 0x4ae4u, 0xfd8u, 0xfdau}) patch_program(at, 0x4e71);
}

void init_cleopatr() {
    init<cleopatr_setup>();
    patch_program(0x42d0, 0x4e71);
    patch_program(0x42d2, 0x4e71);
}

void init_kirameki() {
    // Besides the idle loop, this sets game number 26, without which `f3_sound_rom_bank_w` refuses
    // to switch banks.
    init<kirameki_setup>();
    patch_program(0x4aee, 0x4e71);
    patch_program(0x4af0, 0x4e71);
}

// --- The controls -------------------------------------------------------------------------------

constexpr auto sticks(int first) {
    // Two players share a byte, `first` in the low nibble and the next one in the high nibble:
    // `sticks(1)` covers players 1 and 2, `sticks(3)` players 3 and 4.
    return join(joystick_8way(first, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                joystick_8way(first + 1, {.up = 0x10, .down = 0x20, .left = 0x40, .right = 0x80}));
}

constexpr auto first_buttons =
    port(buttons(1, {0x0001, 0x0002, 0x0004, 0x0008}), buttons(2, {0x0010, 0x0020, 0x0040, 0x0080}),
         active_low(0x0100, IPT_TILT), active_low(0x0200, IPT_SERVICE1),
         active_low(0x0400, IPT_SERVICE2), active_low(0x0800, IPT_SERVICE3),
         active_low(0x1000, IPT_START1), active_low(0x2000, IPT_START2),
         active_low(0x4000, IPT_START3), active_low(0x8000, IPT_START4));

// Bit 0 is the EEPROM's.
constexpr auto coins =
    port(service_switch(0x02), active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2),
         active_low(0x40, IPT_COIN3), active_low(0x80, IPT_COIN4));

// The 12-bit range matches the 0xfff mask in `dial`, which rearranges the bits for the CPU.
constexpr auto dial_of(int player) {
    return port(analog(0xfff, IPT_DIAL | ipf_player(player), {.sensitivity = 25, .key_delta = 10}));
}

// The position in this list is the number given to `input_port_read`: 0 sticks, 1 buttons and
// starts, 2 coins, 3 and 4 dials, 5 buttons of players 3 and 4, 6 their sticks. An entry added in
// the middle would shift all the later ones.
constexpr auto f3_ports =
    join(port(sticks(1)), first_buttons, coins, dial_of(1), dial_of(2),
         port(buttons(3, {0x01, 0x02, 0x04, 0x08}), buttons(4, {0x10, 0x20, 0x40, 0x80})),
         port(sticks(3)));

// Kaiser Knuckle's six buttons a player: the second three in the ports of players 3 and 4.
constexpr auto kaiserkn_ports = join(port(sticks(1)), first_buttons, coins, dial_of(1), dial_of(2),
                                     port(active_low(0x01, IPT_BUTTON4 | ipf_player(2)),
                                          active_low(0x02, IPT_BUTTON5 | ipf_player(2)),
                                          active_low(0x04, IPT_BUTTON6 | ipf_player(2))),
                                     port(active_low(0x01, IPT_BUTTON4 | ipf_player(1)),
                                          active_low(0x02, IPT_BUTTON5 | ipf_player(1)),
                                          active_low(0x04, IPT_BUTTON6 | ipf_player(1))));

// --- The ROMs -----------------------------------------------------------------------------------

constexpr const char* program_files[] = {
    unknown_file_name(REGION_TYPE_CPU1, 1), unknown_file_name(REGION_TYPE_CPU1, 2),
    unknown_file_name(REGION_TYPE_CPU1, 3), unknown_file_name(REGION_TYPE_CPU1, 4)};
// Two interleaved chips of 256 KB fill 0x100000 to 0x17ffff, which is exactly the end of the
// 0x180000-byte sound region.
constexpr const char* sound_files[] = {unknown_file_name(REGION_TYPE_CPU2, 1),
                                       unknown_file_name(REGION_TYPE_CPU2, 2)};
constexpr const char* banked_sound_files[] = {unknown_file_name(REGION_TYPE_CPU2, 3),
                                              unknown_file_name(REGION_TYPE_CPU2, 4)};

// Half of each region holds the low planes at 128 bytes an element, which makes 32768 sprites here
// and 16384 tiles in `tile_region`.
constexpr u32 sprite_region = 0x800000;
constexpr u32 tile_region = 0x400000;
constexpr u32 sample_banks = 3;

// A graphics region: two chips of the low planes side by side in its first half, its third
// quarter empty, and the chip of the high planes in its last.
constexpr auto graphics_roms(int region, u32 length) {
    // For a length of 0x400000 the two low chips share 0 to 0x1fffff and the high one starts at
    // 0x300000, where `f3_tile_decode` begins to read. The empty quarter is the room into which
    // the planes are expanded, so the proportions here, in the decoder and in the layouts must
    // change together.
    return join(rom_region(region, length, REGIONFLAG_DISPOSE),
                rom_interleaved(0, length / 4,
                                {unknown_file_name(region, 1), unknown_file_name(region, 2)}),
                rom_load(unknown_file_name(region, 3), length * 3 / 4, length / 4));
}

// Each 8-bit sample chip fills the upper bytes of one 2 MB bank of 16-bit words.
constexpr auto sample_roms() {
    // One row for the region and one for each chip.
    RomRows<sample_banks + 1> rows;
    rows.append(rom_region(REGION_TYPE_SOUND1, sample_banks * 0x200000,
                           REGIONFLAG_16BIT | REGIONFLAG_SOUND_ONLY));
    for (u32 bank = 0; bank < sample_banks; ++bank) {
        // Starting at an odd offset and skipping one byte after each, a 1 MB chip fills bytes 1,
        // 3, 5 and so on of its 2 MB bank. Chip names count from 1, banks from 0.
        rows.append(rom_load(unknown_file_name(REGION_TYPE_SOUND1, int(bank) + 1),
                             bank * 0x200000 + 1, 0x100000, {.group = 1, .skip = 1}));
    }
    return rows;
}

constexpr auto f3_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x80000, program_files),
         graphics_roms(REGION_TYPE_GFX1, sprite_region),
         graphics_roms(REGION_TYPE_GFX2, tile_region), rom_region(REGION_TYPE_CPU2, 0x180000),
         rom_interleaved(0x100000, 0x40000, sound_files), sample_roms());

// Kirameki Star Road's sound program goes on into 2 MB of banks.
constexpr auto kirameki_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x200000), rom_interleaved(0, 0x80000, program_files),
    graphics_roms(REGION_TYPE_GFX1, sprite_region), graphics_roms(REGION_TYPE_GFX2, tile_region),
    rom_region(REGION_TYPE_CPU2, 0x400000), rom_interleaved(0x100000, 0x40000, sound_files),
    rom_interleaved(0x200000, 0x100000, banked_sound_files), sample_roms());

// --- The games ----------------------------------------------------------------------------------

constexpr const char* taito_japan = "Taito Corporation Japan";
constexpr const char* taito = "Taito Corporation";
constexpr const char* taito_america = "Taito America Corporation";

// Fills in the ports, ROMs and manufacturer that most sets share and leaves the parent name empty.
// A set that differs in one of these, such as `kaiserkn`, `spcinvdj` or `kirameki`, spells out its
// whole record.
constexpr GameRecord f3_game(const char* name, const char* year, const char* title,
                             void (*init_fn)(), u32 flags = ORIENT_ROT0) {
    return {name, "", year, title, taito_japan, construct_f3, f3_ports, f3_roms, flags, init_fn};
}

constexpr CloneChanges japan{.manufacturer = taito};
constexpr CloneChanges america{.manufacturer = taito_america};

// Passing flags replaces the default, so the orientation has to be named again beside the sound
// flag.
constexpr GameRecord ringrage = f3_game("ringrage", "1992", "Ring Rage (World)", init_ringrage,
                                        ORIENT_ROT0 | GAMEFLAG_NO_SOUND);
constexpr GameRecord arabianm = f3_game("arabianm", "1992", "Arabian Magic (World)", init_arabianm);
constexpr GameRecord ridingf = f3_game("ridingf", "1992", "Riding Fight (World)", init_ridingf,
                                       ORIENT_ROT0 | GAMEFLAG_NO_SOUND);
constexpr GameRecord gseeker = f3_game(
    "gseeker", "1992", "Grid Seeker: Project Storm Hammer (World)", init_gseeker, ORIENT_ROT90);
constexpr GameRecord gunlock =
    f3_game("gunlock", "1993", "Gunlock (World)", init_gunlock, ORIENT_ROT90);
// The parent uses the patched init; its clones `hthero93` and `cupfinal` replace it with
// `init_cupfinal`, which looks for the loop at another PC and patches nothing.
constexpr GameRecord scfinals =
    f3_game("scfinals", "1993", "Super Cup Finals (World)", init_scfinals);
constexpr GameRecord trstar =
    f3_game("trstar", "1993", "Top Ranking Stars (World, new version)", init_trstar);
constexpr GameRecord kaiserkn = {
    "kaiserkn",  "",           "1994",         "Kaiser Knuckle (World)",
    taito_japan, construct_f3, kaiserkn_ports, f3_roms,
    ORIENT_ROT0, init_kaiserkn};
constexpr GameRecord dariusg = f3_game("dariusg", "1994", "Darius Gaiden (World)", init_dariusg);
constexpr GameRecord bublbob2 =
    f3_game("bublbob2", "1994", "Bubble Bobble II (World)", init_bublbob2);
constexpr GameRecord pwrgoal = f3_game("pwrgoal", "1994", "Power Goal (World)", init_pwrgoal);
constexpr GameRecord elvactr =
    f3_game("elvactr", "1994", "Elevator Action Returns (World)", init_elvactr);
constexpr GameRecord pbobble2 =
    f3_game("pbobble2", "1995", "Puzzle Bobble 2 (World)", init_pbobble2);
constexpr GameRecord bubblem = f3_game("bubblem", "1995", "Bubble Memories (World)", init_bubblem);
constexpr GameRecord pbobble3 =
    f3_game("pbobble3", "1996", "Puzzle Bobble 3 (World)", init_pbobble3);
constexpr GameRecord pbobble4 =
    f3_game("pbobble4", "1997", "Puzzle Bobble 4 (World)", init_pbobble4);
constexpr GameRecord popnpop = f3_game("popnpop", "1997", "Pop 'n Pop (World)", init_popnpop);

// Games with clones in this table are named constants above, since `clone_of` needs the parent's
// record; the rest are written in place. Space Invaders DX names a parent, `spacedx`, that is not
// in this table.
constexpr GameRecord games[] = {
    ringrage,
    clone_of(ringrage, "ringragj", "Ring Rage (Japan)", japan),
    clone_of(ringrage, "ringragu", "Ring Rage (US)", america),
    arabianm,
    clone_of(arabianm, "arabiamj", "Arabian Magic (Japan)", japan),
    clone_of(arabianm, "arabiamu", "Arabian Magic (US)", america),
    ridingf,
    clone_of(ridingf, "ridefgtj", "Riding Fight (Japan)", japan),
    clone_of(ridingf, "ridefgtu", "Riding Fight (US)", america),
    gseeker,
    clone_of(gseeker, "gseekerj", "Grid Seeker: Project Storm Hammer (Japan)", japan),
    clone_of(gseeker, "gseekeru", "Grid Seeker: Project Storm Hammer (US)", america),
    gunlock,
    clone_of(gunlock, "rayforcj", "Ray Force (Japan)", japan),
    clone_of(gunlock, "rayforce", "Ray Force (US)", america),
    scfinals,
    clone_of(scfinals, "hthero93", "Hat Trick Hero '93 (Japan)",
             {.manufacturer = taito, .init_fn = init_cupfinal}),
    clone_of(scfinals, "cupfinal", "Taito Cup Finals (World)", {.init_fn = init_cupfinal}),
    trstar,
    clone_of(trstar, "trstarj", "Top Ranking Stars (Japan, new version)", japan),
    clone_of(trstar, "prmtmfgt", "Prime Time Fighter (US, new version)", america),
    clone_of(trstar, "trstaro", "Top Ranking Stars (World, old version)"),
    clone_of(trstar, "trstaroj", "Top Ranking Stars (Japan, old version)", japan),
    clone_of(trstar, "prmtmfgo", "Prime Time Fighter (US, old version)", america),
    f3_game("lightbr", "1993", "Light Bringer (Japan)", init_lightbr),
    kaiserkn,
    clone_of(kaiserkn, "kaiserkj", "Kaiser Knuckle (Japan)", japan),
    clone_of(kaiserkn, "gblchmp", "Global Champion (US)", america),
    clone_of(kaiserkn, "dankuga", "Dan-Ku-Ga (Japan, prototype)", japan),
    dariusg,
    clone_of(dariusg, "dariusgx", "Darius Gaiden Extra Version (Japan)", japan),
    bublbob2,
    clone_of(bublbob2, "bubsymph", "Bubble Symphony (Japan)", japan),
    clone_of(bublbob2, "bubsympu", "Bubble Symphony (US)", america),
    {"spcinvdj", "spacedx", "1994", "Space Invaders DX (Japan, F3 System)", taito, construct_f3,
     f3_ports, f3_roms, ORIENT_ROT0, init_spcinvdj},
    pwrgoal,
    clone_of(pwrgoal, "hthero95", "Hat Trick Hero '95 (Japan)", japan),
    clone_of(pwrgoal, "hthro95u", "Hat Trick Hero '95 (US)", america),
    f3_game("qtheater", "1994", "Quiz Theater (Japan)", init_qtheater),
    elvactr,
    clone_of(elvactr, "elvactrj", "Elevator Action Returns (Japan)", japan),
    clone_of(elvactr, "elvact2u", "Elevator Action II (US)", america),
    f3_game("akkanvdr", "1995", "Akkanvader (Japan)", init_akkanvdr, ORIENT_ROT270),
    f3_game("twinqix", "1995", "Twin Qix (prototype)", init_twinqix),
    f3_game("gekirido", "1995", "Gekirindan (Japan)", init_gekirido, ORIENT_ROT270),
    f3_game("quizhuhu", "1995", "Quiz de Hyuu! Hyuu! (Japan)", init_quizhuhu),
    pbobble2,
    clone_of(pbobble2, "pbobbl2j", "Puzzle Bobble 2 (Japan)", japan),
    clone_of(pbobble2, "pbobbl2u", "Bust-A-Move Again (US)", america),
    clone_of(pbobble2, "pbobbl2x", "Puzzle Bobble 2X (Japan)",
             {.manufacturer = taito, .init_fn = init_pbobbl2x}),
    f3_game("ktiger2", "1995", "Kyukyoku Tiger II (Japan)", init_ktiger2, ORIENT_ROT270),
    bubblem,
    clone_of(bubblem, "bubblemj", "Bubble Memories (Japan)", japan),
    f3_game("cleopatr", "1996", "Cleopatra Fortune (Japan)", init_cleopatr),
    pbobble3,
    clone_of(pbobble3, "pbobbl3u", "Puzzle Bobble 3 (US)", america),
    clone_of(pbobble3, "pbobbl3j", "Puzzle Bobble 3 (Japan)", japan),
    f3_game("arkretrn", "1997", "Arkanoid Returns (Japan)", init_arkretrn),
    {"kirameki", "", "1997", "Kirameki Star Road (Japan)", taito_japan, construct_f3, f3_ports,
     kirameki_roms, ORIENT_ROT0, init_kirameki},
    f3_game("puchicar", "1997", "Puchi Carat (Japan)", init_puchicar),
    pbobble4,
    clone_of(pbobble4, "pbobbl4j", "Puzzle Bobble 4 (Japan)", japan),
    clone_of(pbobble4, "pbobbl4u", "Puzzle Bobble 4 (US)", america),
    popnpop,
    clone_of(popnpop, "popnpopj", "Pop 'n Pop (Japan)", japan),
    f3_game("landmakr", "1998", "Land Maker (Japan)", init_landmakr),
};

}  // namespace

// A const object at namespace scope has internal linkage by default; `extern` makes the table
// visible to other translation units.
extern const GameTable taito_f3_games{games};

}  // namespace vesk
