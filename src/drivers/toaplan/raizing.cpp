// Raizing's boards built on Toaplan's second video controller: Mahou Daisakusen, Shippu Mahou
// Daisakusen, Battle Garegga and Armed Police Batrider. A Z80 runs a YM2151 and one or two OKI
// M6295, whose sample banks it copies into place; the 68000 reaches it through its RAM, a
// command area, or eight latches.
#include "audio/fm/ym2151.h"
#include "audio/mixing_level.h"
#include "audio/pcm/okim6295.h"
#include "drivers/common/sample_banks.h"
#include "drivers/toaplan/toaplan2_board.h"

namespace vesk {
namespace {

using namespace toaplan2;

// The constructors add the CPU "main" first and "sound" second, so the Z80 has index 1; the
// interrupt calls below count on that order.
constexpr int sound_cpu = 1;

// The sound maps of Mahou Daisakusen and Battle Garegga bind this to the Z80's RAM at 0xc000.
// Batrider's map does not, so a handler that uses it has no place in Batrider's maps.
MappedRam<u8> sound_ram;  // the Z80's, which the 68000 reaches a byte a word

// What the 68000 and the Z80 exchange outside the Z80's RAM, and the Z80's bank. raizing_start
// hands the fields to start_state one by one, so a new field has to be added there too. z80_bank
// holds the last page selected, which lets the bank handlers drop a repeated write.
struct {
    std::array<u16, 0x800> commands{};  // Battle Garegga's command area
    std::array<u16, 8> latches{};       // Batrider's
    bool nmi_pending = false;
    u8 z80_bank = 0;
} board;

// --- The Z80's side -----------------------------------------------------------------------------

u16 sound_ram_r(u32 offset, u16) { return sound_ram[offset]; }

// The offset counts 68000 words: a write to 0x218002 has offset 1 and lands at the Z80's 0xc001. A
// write to the high byte alone changes nothing.
void sound_ram_w(u32 offset, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) sound_ram[offset] = low_byte(data);
}

// The YM2151 calls this with the state of its interrupt output, and the Z80's line follows that
// level. Battle Garegga raises the same line for its commands, in garegga_command_w.
void sound_irq(int state) { cpu_set_irq_line(sound_cpu, 0, line_state(state != 0)); }

void z80_coin_w(u32, u8 data) { coin_bits_w(data); }

// The OKI's 256 KB is four slots of 64 KB, which the Z80 fills from the banks beyond; the phrase
// table of each slot's first 256 bytes comes with it. A bank register sets two slots, a nibble
// each.
// The windows are the sound regions' own memory, which no state holds.
std::array<SlottedWindow, 2> sample_slots;

// Copies one 64 KB bank over a slot of the 256 KB the OKI plays from. `region` must be one of the
// two sound regions, as its distance from REGION_TYPE_SOUND1 picks the entry of sample_slots. The
// banks start at 0x40000, behind the four slots, so source and target do not overlap.
void copy_oki_bank(int region, u32 slot, u32 bank) {
    const std::span<u8> samples = region_bytes(region);
    const size_t from = 0x40000 + size_t(bank) * 0x10000;
    // Too short a region leaves the slot as it was. In the 0x140000 bytes of banked_samples all
    // sixteen banks fit: bank 15 starts at 0x130000 and ends right at the region's end.
    if (from + 0x10000 > samples.size() || (slot + 1) * 0x10000 > samples.size()) return;
    SlottedWindow& slots = sample_slots[region - REGION_TYPE_SOUND1];
    slots.keep();
    // The first slot's 64 KB holds the whole phrase table, of which only its own 256 bytes are its
    // bank's: the rest stays with the other slots' banks.
    const size_t skip = slot == 0 ? SlottedWindow::table_size : 0;
    // For slot 2 and bank 5, `from` is 0x90000 and the whole 64 KB goes to 0x20000. For slot 0 the
    // copy starts past the table, or it would replace the entries that belong to slots 1 to 3.
    std::copy_n(&samples[from + skip], 0x10000 - skip, &samples[slot * 0x10000 + skip]);
    // Table entries keep their place within the bank: slot 2 takes the 256 bytes at 0x200 of its
    // bank and puts them at 0x200 of the window, where the OKI looks its phrases up. Slot 0 gets
    // its own 256 bytes here, which the copy above left out.
    std::copy_n(&samples[from + slot * 0x100], 0x100, &samples[slot * 0x100]);
    // Noted once the copy is done, with the offset in the region from which the slot was filled.
    slots.filled(slot, u32(from));
}

// One register write fills two neighbouring slots, the low nibble choosing the bank of the first.
// With FirstSlot 2, the value 0x52 puts bank 2 in slot 2 and bank 5 in slot 3.
template <int Region, u32 FirstSlot>
void oki_bank_w(u32, u8 data) {
    // At a sample rate of zero there is no sound to make, so the two 64 KB copies are spared.
    if (Machine->audio_sample_rate == 0) return;
    copy_oki_bank(Region, FirstSlot, data & 0x0f);
    copy_oki_bank(Region, FirstSlot + 1, data >> 4);
}

// --- Battle Garegga -----------------------------------------------------------------------------

void garegga_command_w(u32 offset, u16 data, u16 mem_mask) {
    // The word is stored before the interrupt is raised, so the Z80's handler finds the new
    // command. The mask keeps a byte that the 68000 did not address as it was.
    combine_data(wrapped(board.commands, offset), data, mem_mask);
    // LINE_HOLD keeps the request up until the Z80 takes it, so the Z80 needs no register to
    // acknowledge it.
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

// Of the 0x800 words the Z80 sees the low bytes of words 0 and 1, at 0xe01c and 0xe01d.
template <int Word>
u8 garegga_command_r(u32) {
    return low_byte(board.commands[Word]);
}

// The answer goes into the high byte of word 0. The low byte is put back, since it holds the
// command that garegga_command_r<0> reads.
void garegga_reply_w(u32, u8 data) {
    board.commands[0] = make_word(data, low_byte(board.commands[0]));
}

// Pages 10 to 15 of the program lie in the region from 0x10000 on. The register's lower values
// would reach below them; as four address lines they wrap round to the pages after.
void garegga_bank_w(u32, u8 data) {
    // Adding 16 before taking 10 away keeps the sum positive. Register value 10 gives page 0 at
    // 0x10000, and 15 gives page 5 at 0x24000, the last 16 KB of the region.
    const u8 page = u8(((data & 0x0f) + 16 - 10) & 0x0f);
    // Page 0 counts as selected from the start, which holds because init_battleg points the window
    // at 0x10000.
    if (page == board.z80_bank) return;
    board.z80_bank = page;
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + u32(page) * 0x4000);
}

// Address is as the Z80 sees it: 0xc010 becomes index 0x10. The 68000 finds that byte at 0x218020,
// the same place it has in Mahou Daisakusen's wider window.
template <u32 Address>
u16 garegga_sound_byte_r(u32, u16) {
    return sound_ram[Address - 0xc000];
}

// --- Batrider -----------------------------------------------------------------------------------

void batrider_command_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    error_log_printf("Batrider 68K sound data write %02x to offs:%02x\n", low_byte(data), offset);
    // The latch takes the low byte alone, so its high byte becomes zero.
    wrapped(board.latches, offset) = low_byte(data);
    // Offsets 0, 1, 4 and 5 ask for an NMI, while 2, 3, 6 and 7 just store. The request waits for
    // batrider_sound_nmi, so several commands before its next call merge into one NMI.
    if (!bit(offset, 1)) board.nmi_pending = true;
}

// A write here reaches latch 6 and asks for no NMI. The Z80 can read the byte at 0xf006.
void batrider_command_6_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.latches[6] = low_byte(data);
}

// The four words from 0x500008 on are latches 4 to 7: offset 1 gives latch 5, which the Z80 fills
// through port 0x42.
u16 batrider_reply_r(u32 offset, u16) {
    const u16 reply = wrapped(board.latches, offset | 4);
    error_log_printf("Batrider 68K sound data read %02x from offs:%02x\n", reply, offset);
    return reply;
}

// This way in, at 0x600000, gives the 68000 all eight latches at their full 16 bits, with no NMI.
u16 latch_r(u32 offset, u16) { return wrapped(board.latches, offset); }
void latch_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(wrapped(board.latches, offset), data, mem_mask);
}

u8 z80_latch_r(u32 offset) { return u8(wrapped(board.latches, offset)); }
// The Z80 writes a byte, so the high byte of the latch becomes zero.
void z80_latch_w(u32 offset, u8 data) { wrapped(board.latches, offset) = data; }

// Two port numbers share a latch: port 0x48 reads latch 0 and port 0x4a latch 1. The check on the
// offset keeps the index below 2, which is why it needs no wrapping.
u8 z80_command_r(u32 offset) {
    if (offset > 3) {
        error_log_printf("Batrider Z80 sound data read %02x from offs:%02x  INVALID !!!\n", 0,
                         offset);
        return 0;
    }
    const u8 command = u8(board.latches[offset / 2]);
    error_log_printf("Batrider Z80 sound data read %02x from offs:%02x\n", command, offset);
    return command;
}

void z80_reply_w(u32 offset, u8 data) {
    // Port 0x44 would fall on latch 6, which batrider_command_6_w fills for the Z80 to read, so
    // the write is dropped.
    if (offset == 4) {
        error_log_printf("Batrider Z80 sound data write %02x to offs:%02x  INVALID !!!\n", data,
                         offset);
        return;
    }
    error_log_printf("Batrider Z80 sound data write %02x to offs:%02x\n", data, offset);
    // Ports 0x40, 0x42 and 0x46 become latches 4, 5 and 7, in the upper half that batrider_reply_r
    // reads.
    wrapped(board.latches, (offset / 2) | 4) = data;
}

// Runs as the Z80's vblank callback. It turns the flag that batrider_command_w left into an NMI
// and clears it, so a frame without a command brings none.
void batrider_sound_nmi() {
    if (!board.nmi_pending) return;
    board.nmi_pending = false;
    generate_interrupt(NMI_LINE, LINE_PULSE);
}

void batrider_bank_z80_w(u32, u8 data) {
    const u8 bank = data & 0x0f;
    if (bank == board.z80_bank) return;
    board.z80_bank = bank;
    error_log_printf("batrider Z80 cpu set bank #%d\n", bank);
    // Banks 0 and 1 are the program's first 32 KB, which the region holds at 0. After them the
    // region has a gap of 32 KB, hence the addition: bank 2 lies at 0x10000 and bank 15 at
    // 0x44000, the last page.
    bank_select(1, REGION_TYPE_CPU2, u32(bank) * 0x4000 + (bank >= 2 ? 0x8000 : 0));
}

// The 68000 reads the Z80's program through a window of 512 KB: its first 32 KB as they are, the
// rest from 32 KB further on. The window is larger than the program's ROM, whose address lines
// repeat it.
u16 batrider_z80_rom_r(u32 offset, u16) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_CPU2);
    u32 address = 2 * offset;
    // Steps over the gap that banked_z80 leaves: window byte 0x8000, at offset 0x4000, is read
    // from 0x10000.
    if (address >= 0x8000) address += 0x8000;
    // The byte at the even address is the high one, as the 68000 orders them.
    return make_word(wrapped(rom, address), wrapped(rom, address + 1));
}

// --- The maps -----------------------------------------------------------------------------------

template <u32 Base>
constexpr MapRow<u16> raizing_inputs[] = {
    {Base + 0x1c, Base + 0x1d, {}, coin_w},
    {Base + 0x20, Base + 0x21, in_port_1_word_r, {}},
    {Base + 0x24, Base + 0x25, in_port_2_word_r, {}},
    {Base + 0x28, Base + 0x29, in_port_3_word_r, {}},
    {Base + 0x2c, Base + 0x2d, in_port_4_word_r, {}},
    {Base + 0x30, Base + 0x31, in_port_5_word_r, {}},
    {Base + 0x34, Base + 0x35, in_port_6_word_r, {}},
    {Base + 0x3c, Base + 0x3d, raster_status_r, {}},
};

// clang-format off
constexpr MapRow<u16> mahoudai_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x218000, 0x21bfff, sound_ram_r, sound_ram_w},
    palette<0x400000, 0x400fff>,
    {0x401000, 0x4017ff, HANDLER_RAM, HANDLER_RAM},
};
// The block of inputs is placed right behind the window on the Z80's RAM, which ends at 0x21bfff.
constexpr auto mahoudai_map = join_maps(mahoudai_rows, raizing_inputs<0x21c000>,
                                        controller_ports<0, 0x300000>, text_rows<0x500000>);
// Program ROM of twice the size takes the place of the first row; the other rows stay as they are.
constexpr auto shippumd_map = amend_map(mahoudai_map, {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
});

// The 68000 sees just two bytes of the Z80's RAM here, and sends its commands through the area at
// 0x600000 instead.
constexpr MapRow<u16> battleg_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,                    HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM,                    HANDLER_RAM},
    {0x218020, 0x218021, garegga_sound_byte_r<0xc010>,   {}},
    {0x218022, 0x218023, garegga_sound_byte_r<0xc011>,   {}},
    palette<0x400000, 0x400fff>,
    {0x600000, 0x600fff, {},                             garegga_command_w},
};
constexpr auto battleg_map = join_maps(battleg_rows, raizing_inputs<0x21c000>,
                                       controller_ports<0, 0x300000>, text_rows<0x500000>);

// Reads of 0x203400 to 0x207fff come from plain RAM, but writes go through batrider_characters_w.
// The latches are reached in several ways: replies at 0x500008, commands at 0x500020, latch 6 at
// 0x500060, and all eight at 0x600000.
constexpr MapRow<u16> batrider_rows[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,          HANDLER_ROM},
    {0x200000, 0x201fff, text_r,               text_w},
    palette<0x202000, 0x202fff>,
    {0x203000, 0x2031ff, line_select_r,        line_select_w},
    {0x203200, 0x2033ff, line_scroll_r,        line_scroll_w},
    {0x203400, 0x207fff, HANDLER_RAM,          batrider_characters_w},
    {0x208000, 0x20ffff, HANDLER_RAM,          HANDLER_RAM},
    {0x300000, 0x37ffff, batrider_z80_rom_r,   {}},
    {0x500000, 0x500001, in_port_1_word_r,     {}},
    {0x500002, 0x500003, in_port_2_word_r,     {}},
    {0x500004, 0x500005, in_port_3_word_r,     {}},
    {0x500006, 0x500007, raster_status_r,      {}},
    {0x500008, 0x50000f, batrider_reply_r,     {}},
    {0x500010, 0x500011, {},                   coin_w},
    {0x500020, 0x50002f, {},                   batrider_command_w},
    {0x500060, 0x500061, {},                   batrider_command_6_w},
    {0x500080, 0x500081, {},                   batrider_decode_w},
    {0x5000c0, 0x5000cf, {},                   batrider_bank_w},
    {0x600000, 0x60000f, latch_r,              latch_w},
};
constexpr auto batrider_map = join_maps(batrider_rows, batrider_controller_ports<0x400000>);

// Nothing here is banked: the program fills 48 KB and the OKI plays its samples as loaded.
constexpr MapRow<u8> mahoudai_sound_map[] = {
    {0x0000, 0xbfff, HANDLER_ROM,             HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,             {HANDLER_RAM, &sound_ram}},
    {0xe000, 0xe000, {},                      YM2151_select_0_w},
    {0xe001, 0xe001, YM2151_status_0_r,       YM2151_data_0_w},
    {0xe004, 0xe004, OKIM6295_status_0_r,     OKIM6295_data_0_w},
    {0xe00e, 0xe00e, {},                      z80_coin_w},
};

// HANDLER_BANK1 is the window that garegga_bank_w moves. The OKI's bank registers divide its
// slots, 0xe006 filling slots 0 and 1 and 0xe008 slots 2 and 3.
constexpr MapRow<u8> battleg_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,                          HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,                        HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,                          {HANDLER_RAM, &sound_ram}},
    {0xe000, 0xe000, {},                                   YM2151_select_0_w},
    {0xe001, 0xe001, YM2151_status_0_r,                    YM2151_data_0_w},
    {0xe004, 0xe004, OKIM6295_status_0_r,                  OKIM6295_data_0_w},
    {0xe006, 0xe006, {},                                   oki_bank_w<REGION_TYPE_SOUND1, 0>},
    {0xe008, 0xe008, {},                                   oki_bank_w<REGION_TYPE_SOUND1, 2>},
    {0xe00a, 0xe00a, {},                                   garegga_bank_w},
    {0xe00c, 0xe00c, {},                                   garegga_reply_w},
    {0xe01c, 0xe01c, garegga_command_r<0>,                 {}},
    {0xe01d, 0xe01d, garegga_command_r<1>,                 {}},
};

// The RAM is not bound to sound_ram, so what passes between the CPUs goes through the latches,
// here at 0xf000 or by the ports below.
constexpr MapRow<u8> batrider_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,    HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,  HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM,    HANDLER_RAM},
    {0xf000, 0xf007, z80_latch_r,    z80_latch_w},
};

// Each OKI has a pair of bank registers: 0xc0 and 0xc2 fill the first chip's region, 0xc4 and 0xc6
// the second's.
constexpr MapRow<u8> batrider_sound_io[] = {
    {0x40, 0x46, {},                  z80_reply_w},
    {0x48, 0x4a, z80_command_r,       {}},
    {0x80, 0x80, {},                  YM2151_select_0_w},
    {0x81, 0x81, YM2151_status_0_r,   YM2151_data_0_w},
    {0x82, 0x82, OKIM6295_status_0_r, OKIM6295_data_0_w},
    {0x84, 0x84, OKIM6295_status_1_r, OKIM6295_data_1_w},
    {0x88, 0x88, {},                  batrider_bank_z80_w},
    {0xc0, 0xc0, {},                  oki_bank_w<REGION_TYPE_SOUND1, 0>},
    {0xc2, 0xc2, {},                  oki_bank_w<REGION_TYPE_SOUND1, 2>},
    {0xc4, 0xc4, {},                  oki_bank_w<REGION_TYPE_SOUND2, 0>},
    {0xc6, 0xc6, {},                  oki_bank_w<REGION_TYPE_SOUND2, 2>},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr GraphicsLayout rom_characters = nibble_layout(8, 8, LeftNibble::high);
// Batrider's ROMs have no region for characters, as the 68000 writes them at run time; the layout
// therefore gets a fixed count.
constexpr GraphicsLayout batrider_characters = with_total(rom_characters, 1024);

// Tiles and sprites come from the same ROM data, cut up by two layouts.
constexpr GraphicsDecodeEntry rom_text_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &rom_characters, 0, 128},
};

constexpr GraphicsDecodeEntry batrider_graphics[] = {
    {REGION_TYPE_GFX1, 0, &tile_layout, 0, 128},
    {REGION_TYPE_GFX1, 0, &sprite_layout, 0, 64},
    {REGION_TYPE_GFX1, 0, &batrider_characters, 0, 128},
};

// The games differ in the clock alone. The handler matters as much as the levels: through
// sound_irq the chip's timers interrupt the Z80.
constexpr YM2151Interface ym2151(int clock) {
    return {.num = 1,
            .baseclock = clock,
            .mixing_level = {level_pair(mixer_level(45, MIXER_PAN_LEFT),
                                        mixer_level(45, MIXER_PAN_RIGHT))},
            .irq_handler = {sound_irq}};
}

constexpr YM2151Interface mahoudai_ym2151 = ym2151(3'375'000);
constexpr YM2151Interface battleg_ym2151 = ym2151(4'000'000);
constexpr OKIM6295Interface mahoudai_okim6295{
    .num = 1, .frequency = {7575}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};
constexpr OKIM6295Interface battleg_okim6295{
    .num = 1, .frequency = {15151}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {47}};
// The lists run in parallel: chip 0 plays REGION_TYPE_SOUND1 at 24242 and chip 1 plays
// REGION_TYPE_SOUND2 at 19393.
constexpr OKIM6295Interface batrider_okim6295{.num = 2,
                                              .frequency = {24242, 19393},
                                              .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                              .mixing_level = {47, 47}};

// The sample slots are registered apart from the board's fields, because their bytes are in no
// state; copy_oki_bank notes for each slot where its samples came from.
void raizing_start() {
    start_state("raizing", board, board.commands, board.latches, board.nmi_pending, board.z80_bank);
    start_slotted_windows<sample_slots>("raizing_samples");
}

// Sets up what the games share. It adds the 68000, so it has to run before a constructor adds the
// Z80, and before any setting that replaces one made here.
template <typename Map>
void construct_board(MachineDescription& md, const Map& map,
                     std::span<const GraphicsDecodeEntry> graphics) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'000'000)->memory(map).vblank_irq(gen_irq4_hold);
    add_screen(md, graphics);
    md.slices_per_frame = 10;
    md.machine_start_fn = raizing_start;
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_mahoudai(MachineDescription& md) {
    construct_board(md, mahoudai_map, rom_text_graphics);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(mahoudai_sound_map);
    mdesc_add_sound(md, "", mahoudai_ym2151);
    mdesc_add_sound(md, "oki", mahoudai_okim6295);
}

// The game differs from Mahou Daisakusen in its program's size, so the finished machine just gets
// the larger map.
void construct_shippumd(MachineDescription& md) {
    construct_mahoudai(md);
    mdesc_find_cpu(md, "main")->memory(shippumd_map);
}

void construct_battleg(MachineDescription& md) {
    construct_board(md, battleg_map, rom_text_graphics);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)->memory(battleg_sound_map);
    // Replaces the 10 slices that construct_board set, so it must come after it. Shorter slices
    // let the Z80 see a command, and the 68000 its effect, sooner.
    md.slices_per_frame = 120;
    mdesc_add_sound(md, "", battleg_ym2151);
    mdesc_add_sound(md, "oki", battleg_okim6295);
}

void construct_batrider(MachineDescription& md) {
    construct_board(md, batrider_map, batrider_graphics);
    // construct_board has hooked up the level 4 interrupt; Batrider gets level 2 in its place.
    mdesc_find_cpu(md, "main")->vblank_irq(gen_irq2_hold);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(batrider_sound_map)
        .ports(batrider_sound_io)
        .vblank_irq(batrider_sound_nmi);
    md.slices_per_frame = 100;
    md.video_eof_fn = batrider_video_eof;
    mdesc_add_sound(md, "", battleg_ym2151);
    mdesc_add_sound(md, "oki", batrider_okim6295);
}

// --- The games' start ---------------------------------------------------------------------------

void init_mahoudai() {
    board_value = 0x5a;
    set_up({.text = true});
}

// The Z80's window starts at the region's first banked page.
void init_battleg() {
    board_value = 0x5a;
    set_up({.text = true});
    // Needed before the first register write: garegga_bank_w takes page 0 as already selected and
    // would skip selecting it.
    bank_select(1, REGION_TYPE_CPU2, 0x10000);
}

void init_batrider() {
    board_value = 0x5a;
    set_up({.text = true, .batrider = true});
    bank_select(1, REGION_TYPE_CPU2, 0x10000);
}

// --- The games ----------------------------------------------------------------------------------

// A player's stick and buttons, in the low byte or, with `shift` 8, in the high one.
constexpr auto player(int player, int shift = 0) {
    // The cast brings the shifted mask, by then an int, back to 16 bits. With shift 8, up moves
    // from 0x0001 to 0x0100.
    const auto at = [shift](u16 mask) { return u16(mask << shift); };
    return join(joystick_8way(
                    player, {.up = at(0x01), .down = at(0x02), .left = at(0x04), .right = at(0x08)},
                    Active::high),
                buttons(player, {at(0x10), at(0x20), at(0x40)}, Active::high),
                active_high(at(0x80), IPT_UNKNOWN));
}

constexpr auto system_bits =
    join(active_high(0x01, IPT_COIN3), active_high(0x02, IPT_TILT), active_high(0x04, IPT_SERVICE1),
         active_high(0x08, IPT_COIN1), active_high(0x10, IPT_COIN2), active_high(0x20, IPT_START1),
         active_high(0x40, IPT_START2), active_high(0x80, IPT_UNKNOWN));

constexpr auto vblank_port = port(active_high(0x01, IPT_VBLANK), active_high(0xfe, IPT_UNKNOWN));

// Which bits the switches' settings use is not known.
constexpr auto switches = port(unknown_switches<0xff>(Active::high));

// The order is the numbering: vblank is port 0 and the six after it are those that
// in_port_1_word_r to in_port_6_word_r read in raizing_inputs.
constexpr auto raizing_ports =
    join(vblank_port, port(player(1)), port(player(2)), port(system_bits), switches, switches,
         port(unknown_switches<0x0f>(Active::high)));

// Batrider reads three words: both players, player 2 in the high byte; the system port, with the
// territory jumpers above it; and the two banks of switches.
constexpr auto batrider_ports = join(vblank_port, port(player(1), player(2, 8)),
                                     port(system_bits, unknown_switches<0x0f00>(Active::high)),
                                     port(unknown_switches<0xffff>(Active::high)));

// Two ROMs of half the length, interleaved byte by byte to make the 68000's words.
constexpr auto program(u32 length) {
    return join(rom_region(REGION_TYPE_CPU1, length), rom_interleaved(0, length / 2, {"", ""}));
}

constexpr auto tiles(u32 length) {
    return join(rom_region(REGION_TYPE_GFX1, length, REGIONFLAG_DISPOSE),
                rom_series(0, length / 2, {"", ""}));
}

// The first 32 KB of the Z80's program, and the rest from its banked pages on.
constexpr auto banked_z80(u32 length) {
    // The region is 32 KB longer than the program, for the gap from 0x8000 to 0xffff. With length
    // 0x20000 it has 0x28000 bytes, and the program's byte 0x8000 lies at 0x10000. The bank
    // handlers and batrider_z80_rom_r all count on this.
    return join(rom_region(REGION_TYPE_CPU2, length + 0x8000), rom_load("", 0, 0x8000),
                rom_load("", 0x10000, length - 0x8000));
}

// The OKI's 256 KB, then the banks from which the Z80 copies.
constexpr auto banked_samples(int region) {
    // The first 0x40000 bytes get no ROM; oki_bank_w fills them at run time. The 0x100000 behind
    // them make sixteen banks of 64 KB, as many as a nibble can name.
    return join(rom_region(region, 0x140000), rom_load("", 0x40000, 0x100000));
}

// The samples are loaded straight into the 256 KB the OKI plays, since this board has no bank
// registers.
constexpr auto mahoudai_roms =
    unnamed(join(program(0x80000), rom_image(REGION_TYPE_CPU2, "", 0x10000), tiles(0x200000),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE),
                 rom_image(REGION_TYPE_SOUND1, "", 0x40000)));
// Only the 68000's program region is replaced.
constexpr auto shippumd_roms = with_regions(mahoudai_roms, unnamed(program(0x100000)));

constexpr auto battleg_roms =
    unnamed(join(program(0x100000), banked_z80(0x20000), tiles(0x800000),
                 rom_image(REGION_TYPE_GFX2, "", 0x8000, REGIONFLAG_DISPOSE),
                 banked_samples(REGION_TYPE_SOUND1)));

constexpr auto batrider_roms =
    unnamed(join(program(0x200000), banked_z80(0x40000), tiles(0x1000000),
                 banked_samples(REGION_TYPE_SOUND1), banked_samples(REGION_TYPE_SOUND2)));

// clang-format off
constexpr GameRecord games[] = {
    {"mahoudai", "", "1993", "Mahou Daisakusen (Japan)", "Raizing (Able license)",
     construct_mahoudai, raizing_ports, mahoudai_roms, ORIENT_ROT270, init_mahoudai},
    {"shippumd", "", "1994", "Shippu Mahou Daisakusen (Japan)", "Raizing / 8ing",
     construct_shippumd, raizing_ports, shippumd_roms, ORIENT_ROT270, init_mahoudai},
    {"battleg", "", "1996", "Battle Garegga - Type 2", "Raizing / 8ing",
     construct_battleg, raizing_ports, battleg_roms, ORIENT_ROT270, init_battleg},
    {"batrider", "", "1998", "Armed Police Batrider (Japan, version B)", "Raizing / 8ing",
     construct_batrider, batrider_ports, batrider_roms, ORIENT_ROT270, init_batrider},
    {"batridra", "batrider", "1998", "Armed Police Batrider (Japan, version A)", "Raizing / 8ing",
     construct_batrider, batrider_ports, batrider_roms, ORIENT_ROT270, init_batrider},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its source file unless declared extern.
extern const GameTable raizing_games{games};

}  // namespace vesk
