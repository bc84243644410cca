// After Burner and Thunder Blade: two 68000s, each with its own multiplier, divider and
// comparator, sharing RAM and the road RAM of the ground generator; the System 16 video with
// the second planes and the After Burner sprites; a Z80 with a YM2151 and a Sega PCM.
#include "audio/fm/ym2151.h"
#include "audio/pcm/sega_pcm.h"
#include "drivers/common/games.h"
#include "drivers/sega/system16_custom.h"
#include "drivers/sega/system16_ports.h"
#include "drivers/sega/system16_road.h"

namespace vesk::system16 {
namespace {

// Operand registers as the CPUs write them. No result is kept here: product, quotient, remainder
// and comparison are worked out from these words on each read, so a read sees the operands of that
// moment.
struct ArithmeticUnits {
    std::array<u16, 4> multiplier{};
    std::array<u16, 4> divider{};
    std::array<u16, 4> comparator{};
};

struct AfterBurner {
    // Set B is one group of registers behind two address ranges, so an operand that one CPU writes
    // there replaces what the other CPU had written.
    std::array<ArithmeticUnits, 2> units{};  // set A on the main CPU, set B on both
    u8 adc_select = 0;
} board_ab;

// Bound to memory by the main CPU's map row at 0x29c000. The sub CPU has no RAM row of its own for
// it and goes through aburner_shared_r and aburner_shared_w.
MappedRam<u16> shared_ram;

void aburner_machine_start() {
    // The fields are listed one by one, so a field added to board_ab or ArithmeticUnits has to be
    // added here too.
    start_state("aburner", board_ab, board_ab.units[0].multiplier, board_ab.units[0].divider,
                board_ab.units[0].comparator, board_ab.units[1].multiplier,
                board_ab.units[1].divider, board_ab.units[1].comparator, board_ab.adc_select);
}

// --- The arithmetic units ---------------------------------------------------------------------

template <int Set>
u16 aburner_multiply_r(u32 offset, u16) {
    const std::array<u16, 4>& r = board_ab.units[Set].multiplier;
    // The i16 casts make the operands signed before they widen. 0xfffe and 3 give -6, which reads
    // back as 0xffff in the high word and 0xfffa in the low word. Two signed 16-bit factors cannot
    // overflow an i32.
    const i32 product = i32(i16(r[0])) * i32(i16(r[1]));
    // The window is 16 words long, so the four registers repeat four times in it.
    switch (offset & 3) {
    case 0: return r[0];
    case 1: return r[1];
    case 2: return u16(u32(product) >> 16);
    default: return u16(product);
    }
}

template <int Set>
void aburner_multiply_w(u32 offset, u16 data, u16 mem_mask) {
    // The mask lets a byte write keep the other half of the register. Words written to registers 2
    // and 3 are stored, yet reads there return the product.
    combine_data(board_ab.units[Set].multiplier[offset & 3], data, mem_mask);
}

// A 32-bit dividend by a 16-bit divisor, both signed. A quotient that does not fit, from a zero
// divisor or from the one division that overflows, reads as 0x7fff with no remainder.
template <int Set>
u16 quotient_r(u32 offset, u16) {
    const std::array<u16, 4>& r = board_ab.units[Set].divider;
    // Register 0 is the high word. It is widened to u32 before the shift so that a set top bit
    // does not run into the sign of an int.
    const i32 dividend = i32(u32(r[0]) << 16 | r[1]);
    const i32 divisor = i16(r[2]);
    // Both cases are undefined behaviour in C++ and can trap on the host, so they are sorted out
    // before any division takes place.
    const bool undefined = divisor == 0 || (dividend == INT32_MIN && divisor == -1);
    switch (offset & 7) {
    // Division truncates toward zero and the remainder takes the sign of the dividend: -7 by 2
    // reads as 0xfffd (-3) here and as 0xffff (-1) at offset 5.
    case 4: return undefined ? 0x7fff : u16(dividend / divisor);
    case 5: return undefined ? 0 : u16(dividend % divisor);
    case 6:
    case 7: error_log_printf("unknown quotient_r\n"); return 0;
    default: return r[offset & 3];
    }
}

template <int Set>
void aburner_divide_w(u32 offset, u16 data, u16 mem_mask) {
    // Writes decode two offset bits where quotient_r decodes three. A write at offset 4 therefore
    // changes the high word of the dividend, while a read at offset 4 returns the quotient.
    combine_data(board_ab.units[Set].divider[offset & 3], data, mem_mask);
}

template <int Set>
u16 aburner_compare_r(u32 offset, u16) {
    const std::array<u16, 4>& r = board_ab.units[Set].comparator;
    // Registers 0 to 2 read back as written. Register 3 reads as the comparison result, not as the
    // word last stored there.
    if ((offset & 3) != 3) return r[offset & 3];
    const int bound0 = i16(r[0]);
    const int bound1 = i16(r[1]);
    const int value = i16(r[2]);
    int result;
    // Bounds in descending order are not a range, and the result is then just the sign of the
    // value: with bounds 20 and 10, a value of 5 gives 1.
    if (bound1 < bound0) {
        result = value < 0 ? -1 : value > 0 ? 1 : 0;
    } else {
        // Both ends belong to the range. With bounds 10 and 20, a value of 9 gives -1, 10 and 20
        // give 0, and 21 gives 1.
        result = value < bound0 ? -1 : bound1 < value ? 1 : 0;
    }
    // A result of -1 reaches the program as 0xffff.
    return u16(result);
}

// The comparator's fourth register also hands its low byte to the sound CPU.
template <int Set>
void aburner_compare_w(u32 offset, u16 data, u16 mem_mask) {
    // A reference, so that after the merge the code below sees the complete register and not just
    // the bytes of this write.
    u16& reg = board_ab.units[Set].comparator[offset & 3];
    combine_data(reg, data, mem_mask);
    if ((offset & 3) != 3) return;
    // The latch is filled before the NMI is raised, so the handler on the sound CPU finds the new
    // byte waiting.
    sound_latch_write(1, reg & 0xff);
    cpu_set_irq_line(sound_cpu, NMI_LINE, LINE_PULSE);
}

// Addresses are relative to the start of a set; units_at moves them into place. Set is a template
// argument because the handlers are plain functions with no other way to know their registers.
template <int Set>
constexpr MapRow<u16> units_rows[3] = {
    {0, 0x1f, aburner_multiply_r<Set>, aburner_multiply_w<Set>},
    {0x4000, 0x401f, quotient_r<Set>, aburner_divide_w<Set>},
    {0x8000, 0x801f, aburner_compare_r<Set>, aburner_compare_w<Set>},
};

// The three units of a set at `base`, `base` + 0x4000 and `base` + 0x8000.
template <int Set>
constexpr auto units_at(u32 base) {
    std::array<MapRow<u16>, 3> rows{};
    for (size_t i = 0; i < rows.size(); ++i) {
        rows[i] = units_rows<Set>[i];
        // Start and end move together, so each window keeps its 0x20 bytes. Base 0x2e0000 puts the
        // divider at 0x2e4000 to 0x2e401f.
        rows[i].start += base;
        rows[i].end += base;
    }
    return rows;
}

// --- The rest of the main CPU's doors ---------------------------------------------------------

void aburner_adc_select_w(u32, u16 data, u16 mem_mask) {
    // The channel number sits in the low byte; a write to the high byte alone leaves the selection
    // as it was.
    if (accessing_low_byte(mem_mask)) board_ab.adc_select = u8(data);
}

u16 aburner_adc_r(u32, u16) {
    // The selection stays until the next write, so repeated reads sample the same channel. Ports 3
    // to 5 are the three analog axes, which is why the port lists must keep them in those places.
    // Two further channels read as a constant 0x80.
    switch (board_ab.adc_select) {
    case 0: return input_port_read(3);
    case 4: return input_port_read(4);
    case 8: return input_port_read(5);
    case 0xc:
    case 0x10: return 0x80;
    default: return 0;
    }
}

u16 fixed_2d_r(u32, u16) { return 0x2d; }

// The base is null until the main CPU's map has bound the RAM; before that, reads give 0 and
// writes are dropped.
u16 aburner_shared_r(u32 offset, u16) { return shared_ram.base ? shared_ram[offset] : 0; }
void aburner_shared_w(u32 offset, u16 data, u16 mem_mask) {
    if (shared_ram.base) combine_data(shared_ram[offset], data, mem_mask);
}
// Gives the sub CPU, at 0x0ec000, the road RAM that the main CPU's map binds at 0x2ec000.
u16 aburner_road_r(u32 offset, u16) { return aburner_roadram.base ? aburner_roadram[offset] : 0; }
void aburner_road_w(u32 offset, u16 data, u16 mem_mask) {
    if (aburner_roadram.base) combine_data(aburner_roadram[offset], data, mem_mask);
}

// Set to run seven times a frame. The call with a count of 6 raises level 4 and the others level
// 2, so with fewer than seven calls a frame the count would not reach 6 and level 4 would never
// come.
void aburner_interrupt() { generate_interrupt(cpu_getiloops() == 6 ? 4 : 2, LINE_HOLD); }

// Rows that name a RAM object, such as shared_ram or aburner_roadram, also bind its base. The
// handlers of the sub CPU depend on those bindings.
constexpr MapRow<u16> aburner_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x0c0000, 0x0cffff, sys16_tileram_r, {sys16_tileram_w, &sys16_tileram}},
    {0x0d0000, 0x0d0fff, sys16_textram_r, {sys16_textram_w, &sys16_textram}},
    {0x100000, 0x101fff, HANDLER_RAM, {HANDLER_RAM, &sys16_spriteram}},
    {0x110000, 0x110001, {}, HANDLER_NOP},
    {0x120000, 0x12401f, HANDLER_RAM, {sys16_paletteram_w, &paletteram}},
    {0x130000, 0x130001, aburner_adc_r, aburner_adc_select_w},
    {0x140000, 0x140001, fixed_2d_r, {}},
    {0x140002, 0x140007, {}, HANDLER_NOP},
    {0x150000, 0x150001, in_port_word_r<0>, {}},
    {0x150004, 0x150005, in_port_word_r<1>, {}},
    {0x150006, 0x150007, in_port_word_r<2>, {}},
    {0x200000, 0x27ffff, sys16_sub_rom_r, HANDLER_NOP},
    {0x29c000, 0x2a3fff, HANDLER_RAM, {HANDLER_RAM, &shared_ram}},
    {0x2ec000, 0x2ee001, HANDLER_RAM, {HANDLER_RAM, &aburner_roadram}},
    {0xe00000, 0xe00001, sys16_sub_reset_r, {}},
    {0xff8000, 0xffffff, HANDLER_RAM, {HANDLER_RAM, &sys16_workram}},
};
// The main CPU sees set A at 0x0e0000 and set B at 0x2e0000.
constexpr auto aburner_map = join_maps(units_at<0>(0x0e0000), units_at<1>(0x2e0000), aburner_rows);

// The shared RAM appears twice, at 0x09c000 and 0x29c000. Both rows use the same handlers, so
// 0x09c010 and 0x29c010 are the same word.
constexpr MapRow<u16> aburner_sub_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x09c000, 0x0a3fff, aburner_shared_r, aburner_shared_w},
    {0x29c000, 0x2a3fff, aburner_shared_r, aburner_shared_w},
    {0x0ec000, 0x0ee001, aburner_road_r, aburner_road_w},
    {0x200000, 0x27ffff, sys16_sub_rom_r, HANDLER_NOP},
};
// The sub CPU finds set B at 0x0e0000, the address where the main CPU has set A. Equal addresses
// in the two programs therefore mean different registers.
constexpr auto aburner_sub_map = join_maps(units_at<1>(0x0e0000), aburner_sub_rows);

// clang-format off
constexpr MapRow<u8> aburner_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xf000, 0xf0ff, SEGAPCM_r,   SEGAPCM_w},
    {0xf000, 0xffff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> aburner_sound_io[] = {
    {0x00, 0x00, {},                YM2151_select_0_w},
    {0x01, 0x01, YM2151_status_0_r, YM2151_data_0_w},
    {0x40, 0x40, sound_latch_r,     {}},
};
// clang-format on

constexpr SegaPCMInterface aburner_segapcm{
    .mode = SEGAPCM_MODE_15K, .bank = 12, .region = REGION_TYPE_SOUND1, .volume = 50};

// Built in a lambda so that the sprite fields can be assigned after the initializer and the whole
// still be a compile-time constant.
constexpr Layers aburner_layers = [] {
    Layers l{.fg_xoffset = 8,
             .textmode = 2,
             .textlayer_lo_max = 0,
             .textlayer_hi_min = 0,
             .second_layers = true,
             .bg2_active = true,
             .fg2_active = true};
    l.sprite_format = SpriteFormat::aburner;
    l.sprite_xoffset = -192;
    return l;
}();

void machine_init_aburner() {
    // This is the machine's reset function, so a reset copies the entire constant over
    // video.layers and undoes changes made to it while running.
    video.layers = aburner_layers;
    video.update_proc = aburner_update_layers;
}

void construct_aburner(MachineDescription& md) {
    // The CPUs are added as main, sound, sub, matching the ROM regions CPU1, CPU2 and CPU3. The
    // count of 7 belongs with the test for 6 in aburner_interrupt.
    mdesc_add_cpu(md, "main", CPU_M68000, 12'000'000)
        ->memory(aburner_map)
        .vblank_irq(aburner_interrupt, 7);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'096'000)
        ->memory(aburner_sound_map)
        .ports(aburner_sound_io);
    mdesc_add_cpu(md, "sub", CPU_M68000, 12'000'000)
        ->memory(aburner_sub_map)
        .vblank_irq(gen_irq4_hold);
    md.machine_start_fn = aburner_machine_start;
    md.machine_reset_fn = machine_init_aburner;
    mdesc_set_timing(md, 60, 0);
    // The CPUs exchange data through shared RAM and registers, so they have to alternate often:
    // 12,000,000 / 60 / 100 makes a slice of 2000 cycles for each 68000.
    md.slices_per_frame = 100;
    mdesc_set_screen(md, 40 * 8, 28 * 8, {0, 319, 0, 223});
    md.gfx_decode_list = sys16_gfxdecodeinfo;
    // One color for each word of palette RAM: 0x120000 to 0x12401f is 0x4020 bytes, or 0x2010
    // words.
    mdesc_set_palette(md, 0x2010);
    mdesc_set_video(md, video_start_aburner, video_update_aburner);
    md.sound_flags |= SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "2151", sys16_ym2151);
    mdesc_add_sound(md, "pcm", aburner_segapcm);
}

// --- Inits --------------------------------------------------------------------------------------

// An instruction that reads 0xe00000, and so restarts the sub CPU, where the program checks it.
template <u32 Address>
constexpr std::array<Patch, 6> restart_patch{{{Address, 0x4a},
                                              {Address + 1, 0x79},
                                              {Address + 2, 0},
                                              {Address + 3, 0xe0},
                                              {Address + 4, 0},
                                              {Address + 5, 0}}};

void init_aburner_common() {
    sys16_common_init();
    // Set after sys16_common_init, so the value holds whatever the common part leaves in setup.
    setup.bg_transparent = true;
    sys16_interleave_sprites(0x200000);
}

template <u32 PatchAddress>
void init_patched() {
    // Six bytes from PatchAddress on are replaced; for 0xe76c that is up to 0xe771.
    apply_patches(restart_patch<PatchAddress>);
    init_aburner_common();
}

constexpr auto init_aburner = init_patched<0xe76c>;
constexpr auto init_aburner2 = init_patched<0x1483c>;
// Runs the common part alone, with no program patch.
constexpr auto init_thndrbdj = init_aburner_common;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto aburner_buttons =
    port(active_low(0x01, IPT_BUTTON3), service_switch(0x02), active_low(0x04, IPT_COIN3),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_BUTTON1), active_low(0x20, IPT_BUTTON2),
         active_low(0x40, IPT_COIN1), active_low(0x80, IPT_COIN2));

// Each axis becomes a port of its own. Delta is the step for a held key: from 0x7f, steps of 4
// need 32 to reach 0xff, while from 0x80 steps of 79 pass the end at the second.
constexpr auto axis(u32 type, u16 rest, u8 delta, u32 flags = 0) {
    return port(
        analog(0xff, type | IPF_SELF_CENTER | flags,
               {.rest = rest, .min = 0, .max = 0xff, .sensitivity = 100, .key_delta = delta}));
}

// These become ports 3, 4 and 5, after the three digital ports, in the order that aburner_adc_r
// numbers them.
constexpr auto aburner_sticks =
    join(axis(IPT_AD_STICK_X, 0x7f, 4), axis(IPT_AD_STICK_Y, 0x7f, 4, IPF_REVERSE),
         axis(IPT_AD_STICK_Y | ipf_player(2), 0x80, 79));

// Buttons, coinage and switches have to stay ports 0, 1 and 2, which the main CPU reads at
// 0x150000, 0x150004 and 0x150006.
constexpr auto aburner_ports =
    join(aburner_buttons, coinage_port,
         port(dip(0x03, "Cabinet Type",
                  {{0x01, "Upright 1", is_default},
                   {0x00, "N/A"},
                   {0x02, "Moving Standard"},
                   {0x03, "Moving Deluxe"}}),
              dip(0x04, "Demo Sounds", {{0x00, "Off"}, {0x04, "On", is_default}}),
              dip(0x08, "Unknown", {{0x08, "Off", is_default}, {0x00, "On"}}),
              dip(0x10, "Ship Increase", {{0x10, "No"}, {0x00, "Yes", is_default}}),
              dip(0x20, "Allow Continue", {{0x20, "No"}, {0x00, "Yes", is_default}}),
              difficulty(0xc0, 0x80, 0xc0, 0x40)),
         aburner_sticks);

// Values are those of a single four-bit field; the coin B list reuses them under the mask 0xf0. Of
// the sixteen values, 0x1 has no entry.
constexpr DipSetting aburner2_coins[] = {
    {0xa, "7 Coins/1 Credit"},
    {0xb, "6 Coins/1 Credit"},
    {0xc, "5 Coins/1 Credit"},
    {0x7, "4 Coins/1 Credit"},
    {0x8, "3 Coins/1 Credit"},
    {0x9, "2 Coins/1 Credit"},
    {0x5, "6 Coins 4 Credits"},
    {0x4, "4 Coins/3 Credits"},
    {0xf, "1 Coin/1 Credit", is_default},
    {0x2, "4 Coins/5 Credits"},
    {0x3, "5 Coins 6 Credits"},
    {0x6, "2 Coins/3 Credits"},
    {0xe, "1 Coin/2 Credits"},
    {0xd, "1 Coin/3 Credits"},
    {0x0, "Free Play (if Coin B too) or 1/1"},
};

// Copies the coin A settings and renames the free play entry. That entry is addressed as index 14,
// so it must stay last and the size of 15 must follow the table above.
constexpr auto aburner2_coin_b_table = [] {
    std::array<DipSetting, 15> settings{};
    for (size_t i = 0; i < settings.size(); ++i) settings[i] = aburner2_coins[i];
    settings[14].name = "Free Play (if Coin A too) or 1/1";
    return settings;
}();

// The entries are spelled out to give a plain array like aburner2_coins, so a setting added to the
// table needs a line here as well.
constexpr DipSetting aburner2_coin_b[] = {
    aburner2_coin_b_table[0],  aburner2_coin_b_table[1],  aburner2_coin_b_table[2],
    aburner2_coin_b_table[3],  aburner2_coin_b_table[4],  aburner2_coin_b_table[5],
    aburner2_coin_b_table[6],  aburner2_coin_b_table[7],  aburner2_coin_b_table[8],
    aburner2_coin_b_table[9],  aburner2_coin_b_table[10], aburner2_coin_b_table[11],
    aburner2_coin_b_table[12], aburner2_coin_b_table[13], aburner2_coin_b_table[14],
};

constexpr auto aburner2_ports = join(
    aburner_buttons,
    port(dip_field(0x0f, "Coin A", aburner2_coins), dip_field(0xf0, "Coin B", aburner2_coin_b)),
    port(dip(0x03, "Cabinet Type",
             {{0x01, "Upright 1", is_default},
              {0x00, "Upright 2"},
              {0x02, "Moving Standard"},
              {0x03, "Moving Deluxe"}}),
         dip(0x04, "Throttle Lever", {{0x00, "No"}, {0x04, "Yes", is_default}}),
         dip(0x08, "Lives", {{0x08, "3", is_default}, {0x00, "4"}}),
         dip(0x10, "Ship Increase", {{0x10, "No"}, {0x00, "Yes", is_default}}),
         dip(0x20, "Allow Continue", {{0x20, "No"}, {0x00, "Yes", is_default}}),
         difficulty(0xc0, 0x80, 0xc0, 0x40)),
    aburner_sticks);

// The axes come in another order than in aburner_sticks: the player 2 axis is port 4 and the first
// player's vertical axis port 5, so channels 4 and 8 of aburner_adc_r swap their meaning.
constexpr auto thndrbld_ports = join(
    aburner_buttons, coinage_port,
    port(dip(0x01, "Cabinet Type", {{0x00, "Upright"}, {0x01, "Deluxe", is_default}}),
         demo_sounds(0x02),
         dip(0x04, "Time", {{0x00, "0 Seconds"}, {0x04, "30 Seconds", is_default}}),
         dip(0x18, "Lives", {{0x08, "2"}, {0x18, "3", is_default}, {0x10, "4"}, {0x00, "5"}}),
         dip(0x20, "Allow Continue", {{0x00, "No", is_default}, {0x20, "Yes"}}),
         dip(0xc0, "Difficulty",
             {{0x40, "Easy"}, {0xc0, "Normal", is_default}, {0x80, "Hard"}, {0x00, "Hardest"}})),
    axis(IPT_AD_STICK_X, 0x7f, 4, IPF_REVERSE), axis(IPT_AD_STICK_Y | ipf_player(2), 0x80, 79),
    axis(IPT_AD_STICK_Y, 0x7f, 4));

// --- ROMs ---------------------------------------------------------------------------------------

template <u32 Program, u32 SubProgram>
constexpr auto aburner_board_roms() {
    // Each 68000 program comes as two images of half its size, interleaved into words. The sound
    // program fills the lower 0x8000 bytes of a region as large as the Z80's address space.
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, Program), rom_interleaved(0, Program / 2, {"", ""}),
        rom_region(REGION_TYPE_GFX1, 0x30000, REGIONFLAG_DISPOSE),
        rom_series(0, 0x10000, {"", "", ""}), rom_region(REGION_TYPE_GFX2, 0x200000),
        rom_load("", 0, 0x200000), rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, 0x8000),
        rom_region(REGION_TYPE_SOUND1, 0x60000), rom_load("", 0, 0x60000),
        rom_region(REGION_TYPE_CPU3, SubProgram), rom_interleaved(0, SubProgram / 2, {"", ""}),
        rom_region(REGION_TYPE_GFX3, 0x10000), rom_load("", 0, 0x10000)));
}

constexpr auto aburner_roms = aburner_board_roms<0x40000, 0x40000>();
// 0x80000 bytes fill the ROM range 0x000000 to 0x07ffff of both 68000 maps exactly.
constexpr auto thndrbld_roms = aburner_board_roms<0x80000, 0x80000>();

// --- Games --------------------------------------------------------------------------------------

// clang-format off
constexpr GameRecord aburner2{"aburner2", "", "1987", "After Burner II", "Sega",
    construct_aburner, aburner2_ports, aburner_roms, ORIENT_ROT0, init_aburner2};
constexpr GameRecord thndrbld{"thndrbld", "", "19??", "Thunder Blade", "Sega",
    construct_aburner, thndrbld_ports, thndrbld_roms, GAMEFLAG_NOT_WORKING, init_aburner};

// A clone takes over whatever it does not override: aburner keeps the ROM layout and constructor
// of aburner2 and brings its own ports and init. For thndrbdj the new flags replace those of the
// parent, GAMEFLAG_NOT_WORKING included.
constexpr GameRecord games[] = {
    aburner2,
    clone_of(aburner2, "aburner", "After Burner (Japan)",
             {.input_port_list = aburner_ports, .init_fn = init_aburner}),
    {"loffire", "", "19??", "Line of Fire", "Sega", construct_aburner, aburner_ports,
     thndrbld_roms, GAMEFLAG_NOT_WORKING, init_aburner},
    thndrbld,
    clone_of(thndrbld, "thndrbdj", "Thunder Blade (Japan)",
             {.flags = ORIENT_ROT0, .init_fn = init_thndrbdj}),
};
// clang-format on

}  // namespace
}  // namespace vesk::system16

namespace vesk {
// A const object at namespace scope has internal linkage by default; extern makes the table
// visible to other translation units.
extern const GameTable aburner_games{system16::games};
}  // namespace vesk
