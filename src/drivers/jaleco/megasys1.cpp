// Jaleco's Mega System 1 boards. Types A, B and C have a 68000 for the game and a 68000 for the
// sound, with a YM2151 and two OKI M6295; they differ in the main CPU's map and interrupt order,
// and B and C read their inputs through a microcontroller that answers a command. Type D is one
// 68000 with one OKI M6295 and a microcontroller that reads the paddles and banks the samples.
// The older type Z has a Z80 and a YM2203 for the sound and two layers in a fixed order.
#include <vector>

#include "audio/fm/ym2151.h"
#include "audio/fm/ym2203.h"
#include "audio/pcm/okim6295.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/common/sample_banks.h"
#include "drivers/driver.h"
#include "drivers/jaleco/megasys1_video.h"

namespace vesk {
namespace {

// These indices follow the order of the mdesc_add_cpu calls, so each constructor must add "main"
// first. Type D has no second CPU, and nothing it maps or installs uses sound_cpu.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;

struct {
    u16 megasys1_input_select = 0;
    std::array<u16, 5>
        megasys1_input_codes{};  // the commands that choose each of the five input words
    // The last command written to the microcontroller, which peekaboo_mcu_r answers or gives back.
    u16 peekaboo_mcu_latch = 0;
    // The bank last asked for. It is kept apart from peekaboo_window_bank, which changes only when
    // the copy into the window succeeds.
    u32 peekaboo_sample_bank = 0;
    // Which bank Peek-a-Boo!'s sample window holds, -1 while it holds what the ROMs put there: the
    // window is the sound region's own memory, which no state holds.
    i8 peekaboo_window_bank = -1;
} board;

// Byte offsets into the SOUND1 region: the window is 0x20000-0x3ffff and the banks follow from
// 0x40000. In the 0x120000 bytes of d_roms that leaves 0xe0000 / 0x20000 = 7 banks.
constexpr u32 sample_window = 0x20000;
constexpr u32 sample_banks = 0x40000;
constexpr u32 sample_bank_size = 0x20000;

BankedWindow peekaboo_window;

// Runs after a state is loaded. The state brings back the number of the bank but not the samples,
// so they are copied into the window again; otherwise the chip would play from the bank chosen
// before the load.
void refill_sample_window() { peekaboo_window.fill(board.peekaboo_window_bank); }

void megasys1_machine_start() {
    // The input codes are left out of the state because a game's set-up function fixes them and
    // the running program does not change them.
    start_state("megasys1", board, board.megasys1_input_select, board.peekaboo_mcu_latch,
                board.peekaboo_sample_bank, board.peekaboo_window_bank);
    peekaboo_window.start(REGION_TYPE_SOUND1, sample_banks, sample_window, sample_bank_size);
    ss_register_postload_func(refill_sample_window);
}

// After a reset no command is pending: 0 is none of the codes the set-ups install, so
// megasys1_input_select_r gives its default answer until the program writes a command.
void megasys1_reset() { board.megasys1_input_select = 0; }

// --- Inputs -------------------------------------------------------------------------------------

u16 port_word(int n) { return u16(input_port_read(n)); }
// The high port's bits above 7 fall off in the cast and the low port's are masked, so neither
// disturbs the other half: 0xff and 0xfe give 0xfffe.
u16 port_pair(int high, int low) { return u16(port_word(high) << 8 | (port_word(low) & 0xff)); }

// The numbers are places in the port lists: 0 is the system word, 1 and 3 the players, 2 an unused
// byte that fills the upper half of player 2's word, and 4 and 5 the switches. peekaboo_ports
// keeps the same places, with paddles at 1 and 3.
u16 megasys1_in_system_r(u32, u16) { return port_word(0); }
u16 megasys1_in_p1_r(u32, u16) { return port_word(1); }
u16 megasys1_in_p2_r(u32, u16) { return port_pair(2, 3); }
u16 megasys1_in_dsw_r(u32, u16) { return port_pair(4, 5); }

// The microcontroller answers a command with an interrupt, and then with one of the input words.
void megasys1_input_select_w(u32, u16 data, u16 mem_mask) {
    // The command must be stored before the interrupt is raised, since the program's handler reads
    // the answer, and megasys1_input_select_r works that out from the stored command at the time
    // of the read.
    combine_data(board.megasys1_input_select, data, mem_mask);
    cpu_set_irq_line(main_cpu, 2, LINE_HOLD);
}

u16 megasys1_input_select_r(u32, u16) {
    // The place of the command in the list selects the input. With the codes of 64th. Street, 0x54
    // is found at place 2 and gives player 2's word. A command that is not listed yields the end
    // of the array, place 5, and so the default. The two switch banks are answered separately
    // here, not as the pair that megasys1_in_dsw_r returns.
    const auto* found = std::ranges::find(board.megasys1_input_codes, board.megasys1_input_select);
    switch (found - board.megasys1_input_codes.begin()) {
    case 0: return port_word(0);
    case 1: return port_word(1);
    case 2: return port_pair(2, 3);
    case 3: return port_word(4);
    case 4: return port_word(5);
    default: return 0x0006;
    }
}

// --- Interrupts ---------------------------------------------------------------------------------

void megasys1_interrupt_a() {
    // Called three times a frame, with a different level for each value of the loop counter: 0
    // gives level 3, 1 gives level 2 and 2 gives level 1.
    const int line = cpu_getiloops() == 2 ? 1 : cpu_getiloops() == 1 ? 2 : 3;
    cpu_set_irq_line(main_cpu, line, LINE_HOLD);
}

void megasys1_interrupt_bc() {
    // The same three calls with other levels: 0 gives level 4, 1 gives level 1 and 2 gives level
    // 2.
    const int line = cpu_getiloops() == 0 ? 4 : cpu_getiloops() == 1 ? 1 : 2;
    cpu_set_irq_line(main_cpu, line, LINE_HOLD);
}

void megasys1_interrupt_d() { cpu_set_irq_line(main_cpu, 2, LINE_HOLD); }

void megasys1_sound_irq(int state) {
    // Only the rising side of the YM2151's line counts. LINE_HOLD keeps the request until the
    // 68000 takes it, so the chip letting go of its line needs no action.
    if (state) cpu_set_irq_line(sound_cpu, 4, LINE_HOLD);
}

void megasys1_z80_irq(int state) {
    // Here the Z80's line follows the YM2203's in both directions, so it must be cleared when the
    // chip releases it, or the Z80 would be interrupted again and again.
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// --- Type C: the answers of the sound CPU lie among the control registers -----------------------

u16 megasys1_videoctl_c_r(u32 offset, u16) {
    // The offset is in words, so 0x4000 is the address 0x0c8000. This one word comes from the
    // latch; the rest of the 64 KB range reads back from the RAM.
    if (offset == 0x4000) return sound_latch_read(2);
    return megasys1_videoctl_ram[offset];
}

// --- Type D: the microcontroller of Peek-a-Boo! -------------------------------------------------

void peekaboo_mcu_w(u32, u16 data, u16 mem_mask) {
    combine_data(board.peekaboo_mcu_latch, data, mem_mask);
    // Bits 7 and 4 must both be set for a bank command, whose low three bits are the bank: 0x95
    // asks for bank 5, and 0x97 wraps from 7 to 0.
    if ((board.peekaboo_mcu_latch & 0x90) == 0x90) {
        const u32 bank = (board.peekaboo_mcu_latch & 7u) % 7;  // there are seven banks
        // A fill copies 128 KB, so asking again for the same bank does nothing.
        if (bank != board.peekaboo_sample_bank) {
            if (peekaboo_window.fill(int(bank))) board.peekaboo_window_bank = i8(bank);
            board.peekaboo_sample_bank = bank;
        }
    }
    // Every command is acknowledged with the interrupt, whether or not it changes the bank.
    cpu_set_irq_line(main_cpu, 4, LINE_HOLD);
}

// The two paddles, or the command itself.
u16 peekaboo_mcu_r(u32, u16) {
    // The whole latch is compared, so a command with other bits set is given back unchanged. For
    // 0x52 the unused port 2 fills the upper byte: a paddle at rest, 0x80, reads as 0xff80.
    switch (board.peekaboo_mcu_latch) {
    case 0x51: return port_word(1);
    case 0x52: return port_pair(2, 3);
    default: return board.peekaboo_mcu_latch;
    }
}

// --- Soldam: a window on the sprite table, of which only the first half is there ---------------

u16 soldamj_sprite_table_r(u32 offset, u16) { return megasys1_sprite_word(offset); }

// The window covers 2048 words. Writes from offset 1024 on, at 0x08c800 and above, are dropped,
// because they would land in the work RAM that follows the table.
void soldamj_sprite_table_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset >= 1024) return;
    // 0x8000 is in bytes and the offset in words, hence the halving: a write to 0x08c002 changes
    // word 0x4001, which a_map also shows at 0x0f8002.
    combine_data(megasys1_work_ram[0x8000 / 2 + offset], data, mem_mask);
}

// --- Jitsuryoku!! Pro Yakyuu: the samples' commands come on either byte -------------------------

template <int Chip>
void jitsupro_oki_w(u32, u16 data, u16 mem_mask) {
    // Bits set in mem_mask mark the half that is not written. A byte write of 0x8a to the even
    // address comes as data 0x8a00 with mask 0x00ff, and the chip gets 0x8a. A word write, or one
    // to the odd address, sends the low byte.
    const bool high_only = (mem_mask & 0x00ff) == 0x00ff;
    OKIM6295_data_w(Chip, high_only ? u8(data >> 8) : u8(data));
}

inline constexpr auto& jitsupro_oki0_hi_w = jitsupro_oki_w<0>;
inline constexpr auto& jitsupro_oki1_hi_w = jitsupro_oki_w<1>;

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> a_map[] = {
    {0x000000, 0x05ffff, HANDLER_ROM,          HANDLER_ROM},
    {0x080000, 0x080001, megasys1_in_system_r, {}},
    {0x080002, 0x080003, megasys1_in_p1_r,     {}},
    {0x080004, 0x080005, megasys1_in_p2_r,     {}},
    {0x080006, 0x080007, megasys1_in_dsw_r,    {}},
    {0x080008, 0x080009, sound_latch2_word_r,  {}},
    {0x084000, 0x0843ff, HANDLER_RAM,          {megasys1_videoctl_a_w, &megasys1_videoctl_ram}},
    {0x084400, 0x084fff, HANDLER_RAM,          {}},
    {0x088000, 0x0887ff, HANDLER_RAM,          {paletteram16_RRRRGGGGBBBBRGBx_w, &paletteram16}},
    {0x08e000, 0x08ffff, HANDLER_RAM,          {HANDLER_RAM, &megasys1_object_ram}},
    {0x090000, 0x093fff, HANDLER_RAM,          {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {0x094000, 0x097fff, HANDLER_RAM,          {megasys1_layer_ram1_w, &megasys1_layer_ram[1]}},
    {0x098000, 0x09bfff, HANDLER_RAM,          {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {0x0f0000, 0x0fffff, HANDLER_RAM,          {HANDLER_RAM, &megasys1_work_ram}},
};

// The program ROM is in two parts with the devices and RAM between them. Both parts and the hole
// count in the 0xc0000 bytes of b_roms, since the region is laid out by CPU address.
constexpr MapRow<u16> b_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x044000, 0x0443ff, HANDLER_RAM,             {megasys1_videoctl_a_w, &megasys1_videoctl_ram}},
    {0x044400, 0x044fff, HANDLER_RAM,             {}},
    {0x048000, 0x0487ff, HANDLER_RAM,             {paletteram16_RRRRGGGGBBBBRGBx_w, &paletteram16}},
    {0x04e000, 0x04ffff, HANDLER_RAM,             {HANDLER_RAM, &megasys1_object_ram}},
    {0x050000, 0x053fff, HANDLER_RAM,             {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {0x054000, 0x057fff, HANDLER_RAM,             {megasys1_layer_ram1_w, &megasys1_layer_ram[1]}},
    {0x058000, 0x05bfff, HANDLER_RAM,             {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {0x060000, 0x07ffff, HANDLER_RAM,             {HANDLER_RAM, &megasys1_work_ram}},
    {0x080000, 0x0bffff, HANDLER_ROM,             HANDLER_ROM},
    {0x0e0000, 0x0e0001, megasys1_input_select_r, megasys1_input_select_w},
};

// The work RAM ends at 0x1fffff, which takes 21 address lines to reach; with 20 it would fold onto
// 0x0f0000, where a layer's RAM lies. Reads of the control range go through a handler because the
// sound CPU's answer appears among the registers.
constexpr MapRow<u16> c_map[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,             HANDLER_ROM},
    {0x0c0000, 0x0cffff, megasys1_videoctl_c_r,   {megasys1_videoctl_c_w, &megasys1_videoctl_ram}},
    {0x0d2000, 0x0d3fff, HANDLER_RAM,             {HANDLER_RAM, &megasys1_object_ram}},
    {0x0d8000, 0x0d8001, megasys1_input_select_r, megasys1_input_select_w},
    {0x0e0000, 0x0e3fff, HANDLER_RAM,             {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {0x0e8000, 0x0ebfff, HANDLER_RAM,             {megasys1_layer_ram1_w, &megasys1_layer_ram[1]}},
    {0x0f0000, 0x0f3fff, HANDLER_RAM,             {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {0x0f8000, 0x0f87ff, HANDLER_RAM,             {paletteram16_RRRRGGGGBBBBRGBx_w, &paletteram16}},
    {0x1f0000, 0x1fffff, HANDLER_RAM,             {HANDLER_RAM, &megasys1_work_ram}},
};

// Both palette ranges address the same colours, whose RAM is the second.
constexpr MapRow<u16> d_map[] = {
    {0x000000, 0x03ffff, HANDLER_ROM,                  HANDLER_ROM},
    {0x0c0000, 0x0c9fff, HANDLER_RAM,                  {megasys1_videoctl_d_w, &megasys1_videoctl_ram}},
    {0x0ca000, 0x0cbfff, HANDLER_RAM,                  {HANDLER_RAM, &megasys1_object_ram}},
    {0x0d0000, 0x0d3fff, HANDLER_RAM,                  {megasys1_layer_ram1_w, &megasys1_layer_ram[1]}},
    {0x0d4000, 0x0d7fff, HANDLER_RAM,                  {megasys1_layer_ram2_w, &megasys1_layer_ram[2]}},
    {0x0d8000, 0x0d87ff, shared_wide_ram_r<paletteram16>, paletteram16_RRRRRGGGGGBBBBBx_w},
    {0x0db000, 0x0db7ff, HANDLER_RAM,                  {paletteram16_RRRRRGGGGGBBBBBx_w, &paletteram16}},
    {0x0e0000, 0x0e0001, megasys1_in_dsw_r,            {}},
    {0x0e8000, 0x0ebfff, HANDLER_RAM,                  {megasys1_layer_ram0_w, &megasys1_layer_ram[0]}},
    {0x0f0000, 0x0f0001, megasys1_in_system_r,         {}},
    {0x0f8000, 0x0f8001, OKIM6295_status_0_lsb_r,      OKIM6295_data_0_lsb_w},
    {0x1f0000, 0x1fffff, HANDLER_RAM,                  {HANDLER_RAM, &megasys1_work_ram}},
};

// What the sound maps of types A, B and C share: the program and the three chips, which sit on the
// low byte of the bus. The latches and the RAM differ and are joined on below.
constexpr MapRow<u16> sound_chip_rows[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x080000, 0x080001, {},                    YM2151_select_0_lsb_w},
    {0x080002, 0x080003, YM2151_status_0_lsb_r, YM2151_data_0_lsb_w},
    {0x0a0000, 0x0a0003, HANDLER_NOP,           OKIM6295_data_0_lsb_w},
    {0x0c0000, 0x0c0003, HANDLER_NOP,           OKIM6295_data_1_lsb_w},
};

// Type A reads the command at one address and writes its answer at another.
constexpr MapRow<u16> a_sound_rows[] = {
    {0x040000, 0x040001, sound_latch_word_r, {}},
    {0x060000, 0x060001, {},                 sound_latch2_word_w},
    {0x0e0000, 0x0fffff, HANDLER_RAM,        HANDLER_RAM},
};

// Types B and C have both latches at both addresses, a read taking the command and a write leaving
// the answer, and half as much RAM as type A.
constexpr MapRow<u16> bc_sound_rows[] = {
    {0x040000, 0x040001, sound_latch_word_r, sound_latch2_word_w},
    {0x060000, 0x060001, sound_latch_word_r, sound_latch2_word_w},
    {0x0e0000, 0x0effff, HANDLER_RAM,        HANDLER_RAM},
};

constexpr auto a_sound_map = join_maps(sound_chip_rows, a_sound_rows);
constexpr auto bc_sound_map = join_maps(sound_chip_rows, bc_sound_rows);

// Type A's sound map with new handlers for the two OKI ranges, which must be given with the same
// bounds as in sound_chip_rows.
constexpr auto jitsupro_sound_map = amend_map(a_sound_map, {
    {0x0a0000, 0x0a0003, HANDLER_NOP, jitsupro_oki0_hi_w},
    {0x0c0000, 0x0c0003, HANDLER_NOP, jitsupro_oki1_hi_w},
});

constexpr MapRow<u8> z_sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,  HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,  HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, {}},
    {0xf000, 0xf000, {},           HANDLER_NOP},
};

// The YM2203 sits in the Z80's separate I/O space, so these rows go to ports() and not into the
// memory map.
constexpr MapRow<u8> z_sound_ports[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, {},                YM2203_data_0_w},
};
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr const GraphicsLayout& tile_layout = megasys1_tile_layout;
constexpr const GraphicsLayout& sprite_layout = megasys1_sprite_layout;

// Each set has 16 colours of 16 pens, so the bases lie 256 apart and the last set ends at 1024,
// the size set_screen gives the palette.
constexpr GraphicsDecodeEntry megasys1_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 256, 16},
    {REGION_TYPE_GFX3, 0, &tile_layout, 512, 16},
    {REGION_TYPE_GFX4, 0, &sprite_layout, 768, 16},
};

// Type Z has one layer fewer, so the sprites move to GFX3 and the highest set ends at 512 + 256 =
// 768 colours.
constexpr GraphicsDecodeEntry z_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 16},
    {REGION_TYPE_GFX2, 0, &tile_layout, 512, 16},
    {REGION_TYPE_GFX3, 0, &sprite_layout, 256, 16},
};

// Some sets store their tiles and sprites with the bits of each byte and of the address in
// another order. `order` gives, for each new bit from the highest, the old bit it comes from.
constexpr u32 gather_bits(u32 value, std::initializer_list<unsigned> order) {
    // Each step shifts the result up and appends one old bit, so the first number in the order
    // ends up highest. With {6, 4, 5, 3, 7, 2, 1, 0}, 0x40 becomes 0x80 and 0x80 becomes 0x08. The
    // order must name as many bits as the result is to have.
    u32 result = 0;
    for (const unsigned from : order) result = result << 1 | (bit(value, from) ? 1u : 0u);
    return result;
}

// The two arrays are read in pairs: lines[n] of the stored address takes the value of sources[n]
// of the wanted one. Both must name the same four lines, or some stored bytes would be used twice
// and others lost.
struct AddressSwap {
    std::array<unsigned, 4> lines;    // address lines of the stored byte
    std::array<unsigned, 4> sources;  // the lines of the unscrambled address each comes from
};

void unscramble(int region, std::initializer_list<unsigned> byte_order, AddressSwap swap) {
    const std::span<u8> rom = region_bytes(region);
    for (u8& byte : rom) byte = u8(gather_bits(byte, byte_order));
    // An empty region has nothing to move, and the modulo below would divide by zero.
    if (rom.empty()) return;
    // The bytes are moved from a copy, because writing in place would overwrite bytes that later
    // addresses still need.
    const std::vector<u8> copy(rom.begin(), rom.end());
    for (u32 i = 0; i < rom.size(); ++i) {
        u32 from = i;
        for (size_t n = 0; n < 4; ++n)
            from = with_bit(from, swap.lines[n], bit(i, swap.sources[n]));
        // The modulo keeps the source inside a region too small for all the swapped lines.
        rom[i] = copy[from % copy.size()];
    }
}

void megasys1_gfx_unscramble_a(int region) {
    unscramble(region, {6, 4, 5, 3, 7, 2, 1, 0}, {{3, 8, 10, 13}, {13, 3, 8, 10}});
}

// The same lines as in the first scheme but with other sources: address 0x0008 now reads the
// stored byte at 0x0400. In both schemes the low three bits of each byte stay in place.
void megasys1_gfx_unscramble_b(int region) {
    unscramble(region, {4, 3, 5, 7, 6, 2, 1, 0}, {{3, 8, 10, 13}, {10, 13, 3, 8}});
}

// --- Machines -----------------------------------------------------------------------------------

constexpr YM2151Interface megasys1_ym2151{
    .num = 1,
    .baseclock = 3'500'000,
    .mixing_level = {stereo_levels(80, 80)},
    .irq_handler = {megasys1_sound_irq},
};

// The two chips are panned to opposite sides, which is why construct_a sets SOUNDFLAG_STEREO.
constexpr OKIM6295Interface megasys1_okim6295{
    .num = 2,
    .frequency = {30303, 30303},
    .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
    .mixing_level = {mixer_level(30, MIXER_PAN_LEFT), mixer_level(30, MIXER_PAN_RIGHT)},
};

constexpr OKIM6295Interface peekaboo_okim6295{
    .num = 1, .frequency = {12000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

constexpr YM2203Interface z_ym2203{
    .num = 1,
    .baseclock = 1'500'000,
    .mixing_level = {level_pair(50, 50)},
    .irq_handler = {megasys1_z80_irq},
};

// The set-up all types share. It writes the graphics list, the palette and the video functions, so
// a constructor that wants others must set them after this call. The reset function is left to the
// constructors.
void set_screen(MachineDescription& md) {
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = megasys1_graphics;
    md.machine_start_fn = megasys1_machine_start;
    mdesc_set_palette(md, 1024, 0, megasys1_build_priorities);
    mdesc_set_video(md, megasys1_start_video, megasys1_draw_screen);
}

// The main CPU's maps decode 20 address lines (21 on type C), so that the program reaches its work
// RAM at the top of the map through the short absolute addresses of 0x8000 on.
constexpr int ab_address_lines = 20;
// The 68000 extends the short address 0x8000 to 0xff8000 on its 24-bit bus. With 21 lines that is
// 0x1f8000, inside the work RAM of c_map; with 20 lines it is 0x0f8000, inside that of a_map.
constexpr int c_address_lines = 21;

template <const auto& MainMap, const auto& SoundMap>
void construct_a(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(AddressMap(MainMap, ab_address_lines))
        .vblank_irq(megasys1_interrupt_a, 3);
    // The sound CPU gets no interrupt from the frame; its level 4 comes from the YM2151 through
    // megasys1_sound_irq.
    mdesc_add_cpu(md, "sound", CPU_M68000 | CPU_FLAG_AUDIO, 7'000'000)->memory(SoundMap);
    set_screen(md);
    md.machine_reset_fn = megasys1_reset;
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "ym", megasys1_ym2151);
    mdesc_add_sound(md, "oki", megasys1_okim6295);
}

constexpr auto megasys1_machine_a = construct_a<a_map, a_sound_map>;
constexpr auto construct_jitsupro = construct_a<a_map, jitsupro_sound_map>;

void construct_soldamj(MachineDescription& md) {
    megasys1_machine_a(md);
    // This must follow the type A constructor, whose set_screen call would put the common start
    // function back.
    md.video_start_fn =
        megasys1_start_video_with<Megasys1VideoTraits{.megasys1_code_factor_8x8 = {1, 4, 1}}>;
}

template <const auto& MainMap, int AddressLines>
void construct_bc(MachineDescription& md) {
    // Types B and C are type A with the main CPU's map and interrupts and the sound CPU's map
    // replaced. The clocks, chips, screen and reset stay. The CPUs are found by name, so the names
    // must match those in construct_a.
    megasys1_machine_a(md);
    mdesc_find_cpu(md, "main")
        ->memory(AddressMap(MainMap, AddressLines))
        .vblank_irq(megasys1_interrupt_bc, 3);
    mdesc_find_cpu(md, "sound")->memory(bc_sound_map);
}

constexpr auto megasys1_machine_b = construct_bc<b_map, ab_address_lines>;
constexpr auto megasys1_machine_c = construct_bc<c_map, c_address_lines>;

// The sprite table lies 0x10000 bytes further into work RAM, at 0x78000.
void construct_avspirit(MachineDescription& md) {
    megasys1_machine_b(md);
    md.video_start_fn = megasys1_start_video_with<Megasys1VideoTraits{.sprite_table = 0x18000}>;
}

void megasys1_machine_d(MachineDescription& md) {
    // This type is built from the start and not from type A, as it has no sound CPU and plays in
    // mono. Its map is given without a number of address lines, and megasys1_setup_peekaboo adds a
    // device at 0x100000, which 20 lines would fold onto address 0.
    mdesc_add_cpu(md, "main", CPU_M68000, 10'000'000)
        ->memory(d_map)
        .vblank_irq(megasys1_interrupt_d, 1);
    set_screen(md);
    md.machine_reset_fn = megasys1_reset;
    mdesc_add_sound(md, "oki", peekaboo_okim6295);
}

// The main CPU uses type A's map and interrupts at half the clock, while the sound side is its
// own.
void megasys1_machine_z(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 6'000'000)
        ->memory(AddressMap(a_map, ab_address_lines))
        .vblank_irq(megasys1_interrupt_a, 3);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'000'000)
        ->memory(z_sound_map)
        .ports(z_sound_ports);
    set_screen(md);
    // These lines undo parts of set_screen and so must come after it. The palette shrinks to the
    // 768 colours of z_graphics and is set without megasys1_build_priorities.
    md.gfx_decode_list = z_graphics;
    mdesc_set_palette(md, 768, 0);
    md.video_start_fn = megasys1_start_video_with<Megasys1VideoTraits{.megasys1_z_board = true}>;
    mdesc_add_sound(md, "ym", z_ym2203);
}

// --- Game set-ups -------------------------------------------------------------------------------

template <u16... Codes>
void megasys1_setup_codes() {
    // The codes are listed in the order that megasys1_input_select_r tests them: system, player 1,
    // player 2, first switches, second switches. More than five would not compile.
    board.megasys1_input_codes = {Codes...};
}

inline constexpr auto& megasys1_setup_64street = megasys1_setup_codes<0x57, 0x53, 0x54, 0x55, 0x56>;
inline constexpr auto& megasys1_setup_avspirit = megasys1_setup_codes<0x37, 0x35, 0x36, 0x33, 0x34>;
inline constexpr auto& megasys1_setup_edf = megasys1_setup_codes<0x20, 0x21, 0x22, 0x23, 0x24>;
inline constexpr auto& megasys1_setup_bigstrik = megasys1_setup_codes<0x58, 0x54, 0x55, 0x56, 0x57>;
inline constexpr auto& megasys1_setup_chimerab = megasys1_setup_codes<0x56, 0x52, 0x53, 0x54, 0x55>;
// The same function under a second name, as both games use the same commands.
inline constexpr auto& megasys1_setup_cybattlr = megasys1_setup_chimerab;

// Tiles and sprites must be put in order exactly once and before they are decoded: the permutation
// is not its own inverse, so a second pass would scramble them again.
void megasys1_setup_jitsupro() {
    megasys1_gfx_unscramble_b(REGION_TYPE_GFX1);
    megasys1_gfx_unscramble_b(REGION_TYPE_GFX4);
}

// A window on the sprite table, and Peek-a-Boo!'s microcontroller.
void megasys1_setup_soldamj() {
    // a_map has no row at 0x08c000, so the window is added for this game alone and the other type
    // A games keep the plain map.
    install_mem_read16_handler(main_cpu, 0x08c000, 0x08cfff, soldamj_sprite_table_r);
    install_mem_write16_handler(main_cpu, 0x08c000, 0x08cfff, soldamj_sprite_table_w);
}

void megasys1_setup_peekaboo() {
    // Commands and answers share one address: a write gives the command and a read fetches its
    // answer.
    install_mem_read16_handler(main_cpu, 0x100000, 0x100001, peekaboo_mcu_r);
    install_mem_write16_handler(main_cpu, 0x100000, 0x100001, peekaboo_mcu_w);
}

void megasys1_setup_rodlandj() {
    megasys1_gfx_unscramble_a(REGION_TYPE_GFX1);
    megasys1_gfx_unscramble_a(REGION_TYPE_GFX4);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return join(joystick_8way(n, {.up = 0x08, .down = 0x04, .left = 0x02, .right = 0x01}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNKNOWN));
}

// What each game's switches do is known only by name, not by bit.
constexpr auto switch_banks = join(port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// clang-format off
constexpr auto megasys1_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x1c, IPT_UNKNOWN),
         active_low(0x20, IPT_SERVICE1), active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2)),
    port(player(1)),
    port(active_low(0xff, IPT_UNUSED)),
    port(player(2)),
    switch_banks);

// The paddle rests in the middle of its range, at 0x80, and runs over a full byte, which is what
// the microcontroller's answers carry.
constexpr auto paddle(int player) {
    return analog(0xff, IPT_PADDLE | ipf_player(player),
                  {.rest = 0x80, .min = 0, .max = 0xff, .sensitivity = 50, .key_delta = 10});
}

// Port 0 is a full 16-bit word that the CPU reads directly at 0x0f0000, while the paddles in ports
// 1 and 3 are reached through peekaboo_mcu_r. Moving a port here would break the numbers used
// there.
constexpr auto peekaboo_ports = join(
    port(active_low(0x0001, IPT_COIN3), active_low(0x0002, IPT_COIN4),
         active_low(0x0004, IPT_COIN1), active_low(0x0008, IPT_COIN2),
         active_low(0x0010, IPT_START1), active_low(0x0020, IPT_START2),
         active_low(0x00c0, IPT_UNUSED),
         buttons(1, {0x0100, 0x0200}), buttons(2, {0x0400, 0x0800}),
         active_low(0x1000, IPT_BUTTON3), active_low(0x2000, IPT_BUTTON4),
         active_low(0xc000, IPT_UNUSED)),
    port(paddle(1)),
    port(active_low(0xff, IPT_UNUSED)),
    port(paddle(2)),
    switch_banks);
// clang-format on

// --- ROMs ---------------------------------------------------------------------------------------

// The sizes of the chips are not known: each region is asked for as one image, as its CPU or
// chip sees it.
constexpr auto ab_graphics = join(unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_GFX3, 0x20000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_GFX4, 0x100000, REGIONFLAG_DISPOSE),
                                  unnamed_image(REGION_TYPE_PROMS, 0x200));

// Each M6295 addresses 0x40000 bytes and has a region to itself, so the two chips can play
// different samples from the same address.
constexpr auto two_sample_roms =
    join(unnamed_image(REGION_TYPE_SOUND1, 0x40000), unnamed_image(REGION_TYPE_SOUND2, 0x40000));

constexpr auto sound_program = unnamed_image(REGION_TYPE_CPU2, 0x20000);

// The sizes of the CPU1 regions follow the maps: type A's program ends at 0x05ffff.
constexpr auto a_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x60000), sound_program, ab_graphics, two_sample_roms);
constexpr auto b_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0xc0000), sound_program, ab_graphics, two_sample_roms);
constexpr auto c_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x80000), sound_program, ab_graphics, two_sample_roms);

// The first 128 KB of samples stay; the next 128 KB are a window on seven banks after them.
constexpr auto d_roms = join(unnamed_image(REGION_TYPE_CPU1, 0x40000), ab_graphics,
                             unnamed_image(REGION_TYPE_SOUND1, 0x120000));

// The PROM region is filled from two images of 0x100 bytes, where the other types ask for one of
// 0x200. The Z80's region is 64 KB, though z_sound_map shows it only the first 16 KB as ROM.
constexpr auto z_roms =
    join(unnamed_image(REGION_TYPE_CPU1, 0x40000), unnamed_image(REGION_TYPE_CPU2, 0x10000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX2, 0x80000, REGIONFLAG_DISPOSE),
         unnamed_image(REGION_TYPE_GFX3, 0x100000, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_PROMS, 0x200), unnamed_series<2>(REGION_TYPE_PROMS, 0, 0x100));

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord game(const char* name, const char* year, const char* description,
                          MachineConstructor construct, RomList roms, u32 flags = ORIENT_ROT0,
                          void (*init)() = nullptr) {
    // Fills in what the games have in common, the maker and megasys1_ports. Peek-a-Boo! has ports
    // of its own, so its record is written out in full in the table.
    return {name, "", year, description, "Jaleco", construct, megasys1_ports, roms, flags, init};
}

// The games that have clones are named constants, because clone_of needs the parent's record; the
// others are written straight into the table.
constexpr GameRecord lomakai =
    game("lomakai", "1988", "Legend of Makai (World)", megasys1_machine_z, z_roms);
constexpr GameRecord p47 =
    game("p47", "1988", "P-47 - The Phantom Fighter (World)", megasys1_machine_a, a_roms);
constexpr GameRecord tshingen =
    game("tshingen", "1988", "Takeda Shingen (Japan, Japanese)", megasys1_machine_a, a_roms);
constexpr GameRecord astyanax =
    game("astyanax", "1989", "The Astyanax", megasys1_machine_a, a_roms);
constexpr GameRecord rodland =
    game("rodland", "1990", "Rod-Land (World)", megasys1_machine_a, a_roms);
constexpr GameRecord avspirit = game("avspirit", "1991", "Avenging Spirit", construct_avspirit,
                                     b_roms, ORIENT_ROT0, megasys1_setup_avspirit);
// The constant is not called after the set because a C++ name cannot begin with a digit.
constexpr GameRecord street64 =
    game("64street", "1991", "64th. Street - A Detective Story (World)", megasys1_machine_c, c_roms,
         ORIENT_ROT0, megasys1_setup_64street);

// A clone gives only what differs from its parent. "rodlandj" adds the unscrambling that its
// parent does without. "phantasm" runs on type A where its parent runs on type B, so it replaces
// the constructor and the ROM list, and clears the set-up because a_map reads the inputs directly,
// without command codes.
constexpr GameRecord games[] = {
    lomakai,
    clone_of(lomakai, "makaiden", "Makai Densetsu (Japan)"),
    p47,
    clone_of(p47, "p47j", "P-47 - The Freedom Fighter (Japan)"),
    game("kickoff", "1988", "Kick Off (Japan)", megasys1_machine_a, a_roms),
    tshingen,
    clone_of(tshingen, "tshingna", "Shingen Samurai-Fighter (Japan, English)"),
    game("iganinju", "1988", "Iga Ninjyutsuden (Japan)", megasys1_machine_a, a_roms),
    astyanax,
    clone_of(astyanax, "lordofk", "The Lord of King (Japan)"),
    game("hachoo", "1989", "Hachoo!", megasys1_machine_a, a_roms,
         ORIENT_ROT0 | GAMEFLAG_IMPERFECT_SOUND),
    game("jitsupro", "1989", "Jitsuryoku!! Pro Yakyuu (Japan)", construct_jitsupro, a_roms,
         ORIENT_ROT0, megasys1_setup_jitsupro),
    game("plusalph", "1989", "Plus Alpha", megasys1_machine_a, a_roms, ORIENT_ROT270),
    game("stdragon", "1989", "Saint Dragon", megasys1_machine_a, a_roms),
    rodland,
    clone_of(rodland, "rodlandj", "Rod-Land (Japan)", {.init_fn = megasys1_setup_rodlandj}),
    clone_of(rodland, "rodlndjb", "Rod-Land (Japan bootleg)"),
    avspirit,
    clone_of(avspirit, "phantasm", "Phantasm (Japan)",
             {.year = "1990",
              .construct_fn = megasys1_machine_a,
              .rom_list = a_roms,
              .init_fn = nullptr}),
    game("edf", "1991", "Earth Defense Force", megasys1_machine_b, b_roms, ORIENT_ROT0,
         megasys1_setup_edf),
    street64,
    clone_of(street64, "64streej", "64th. Street - A Detective Story (Japan)"),
    game("soldamj", "1992", "Soldam (Japan)", construct_soldamj, a_roms, ORIENT_ROT0,
         megasys1_setup_soldamj),
    game("bigstrik", "1992", "Big Striker", megasys1_machine_c, c_roms, ORIENT_ROT0,
         megasys1_setup_bigstrik),
    game("chimerab", "1993", "Chimera Beast", megasys1_machine_c, c_roms, ORIENT_ROT0,
         megasys1_setup_chimerab),
    game("cybattlr", "1993", "Cybattler", megasys1_machine_c, c_roms, ORIENT_ROT90,
         megasys1_setup_cybattlr),
    {"peekaboo", "", "1993", "Peek-a-Boo!", "Jaleco", megasys1_machine_d, peekaboo_ports, d_roms,
     ORIENT_ROT0, megasys1_setup_peekaboo},
};

}  // namespace

// Defined outside the unnamed namespace and marked extern, so that other source files can refer to
// the table.
extern const GameTable megasys1_games{games};

}  // namespace vesk
