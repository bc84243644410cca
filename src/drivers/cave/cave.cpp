// Cave's 68000 boards of 1994 to 1999 without a sound CPU: a 68000 at 16 MHz, the layers and
// zoomed sprites of cave_video.cpp, a 15-bit palette and a 93C46 EEPROM for the settings. The sound
// is a YMZ280B on the 68000's bus, or two OKI M6295 behind a chip that copies their sample banks
// into place. The boards with a Z80 are in cave_z80.cpp.
#include "audio/pcm/okim6295.h"
#include "drivers/cave/cave_board.h"
#include "drivers/common/sample_banks.h"

namespace vesk {
namespace {

using namespace cave;

// --- Sound --------------------------------------------------------------------------------------

// Donpachi's sample bank chip: each OKI's 256 KB is four slots of 64 KB, into which the chip copies
// a bank from the ROM beyond; the second OKI's phrase table moves with its slots.
// The windows are the sound regions' own memory, which no state holds.
std::array<SlottedWindow, 2> donpachi_slots;

// The chip's eight words at 0xb00020 choose an OKI by their upper half and a slot by their lower
// two bits. A write to 0xb0002a is word 5, which gives chip 1, slot 1, and so refills bytes
// 0x10000 to 0x1ffff of the second sound region.
void donpachi_bank_w(u32 offset, u16 data, u16 mem_mask) {
    // The bank number comes in the low byte, so a write to the high byte alone changes nothing.
    // Without sound output there is no need to copy samples.
    if (!accessing_low_byte(mem_mask) || Machine->audio_sample_rate == 0) return;
    const u32 chip = (offset & 7) / 4;
    const u32 slot = offset % 4;
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1 + int(chip));
    // Past this test more than one 64 KB bank lies beyond the first 256 KB, so the size below is
    // never zero and the remainder is defined.
    if (samples.size() <= 0x40000 + 0x10000) return;
    const u32 size = u32(samples.size()) - 0x40000;
    // Bank numbers beyond the ROM wrap round. The first OKI has 0x200000 bytes of banks, so bank
    // 0x21 gives 0x210000 % 0x200000 = 0x10000, the same as bank 1; the second has 0x300000 bytes,
    // 48 banks.
    const u32 bank = (u32(low_byte(data)) * 0x10000) % size;
    // The length falls short of 64 KB only where the ROM is not a whole number of banks; it keeps
    // the copy from reading past the region's end.
    const u32 length = std::min<u32>(0x10000, size - bank);
    SlottedWindow& slots = donpachi_slots[chip];
    slots.keep();
    // On the second chip the first slot's 64 KB holds the whole phrase table, of which only its own
    // 256 bytes are its bank's: the rest stays with the other slots' banks.
    const u32 skip = chip == 1 && slot == 0 ? std::min<u32>(SlottedWindow::table_size, length) : 0;
    // The source lies at 0x40000 or above and the slots below it, so the banks themselves are
    // never overwritten and can be copied again at any time.
    std::copy_n(&samples[0x40000 + bank + skip], length - skip, &samples[slot * 0x10000 + skip]);
    if (chip == 1) {
        // Each slot owns 256 bytes of the table, which is 32 phrases of 8 bytes. Slot 2 takes them
        // from 0x200 in its bank to 0x200 in the region, for phrases 64 to 95. For slot 0 this
        // fills in the first 256 bytes that the copy above skipped.
        std::copy_n(&samples[0x40000 + bank + slot * 0x100], 0x100, &samples[slot * 0x100]);
    }
    // What is noted is the bank's offset in the region, already wrapped, and not the number that
    // the game wrote.
    slots.filled(slot, 0x40000 + bank);
}

// This takes the place of the board's usual start function, so it has to call it itself; otherwise
// the interrupt flags would not be registered for states.
void donpachi_start() {
    cave_start();
    start_slotted_windows<donpachi_slots>("donpachi_samples");
}

// --- The 68000's maps ---------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u16> dfeveron_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>,
    palette<0x708000, 0x708fff>,
    {0x710c00, 0x710fff, HANDLER_RAM, HANDLER_RAM},
    {0x710000, 0x710bff, HANDLER_RAM, HANDLER_NOP},
    registers<0x800000, irq_cause_a_r>,
    control<0, 0x900000>, control<1, 0xa00000>,
    {0xb00000, 0xb00001, in_port_0_word_r, {}},
    {0xb00002, 0xb00003, input_with_eeprom_r<11>, {}},
    {0xc00000, 0xc00001, {}, eeprom_a_w},
};
// The YMZ280B takes two words: 0x300000 selects a register and is only written, while 0x300002
// writes data and reads back the status.
constexpr auto dfeveron_map = join_maps(dfeveron_rows, sprites<0x400000>, ymz280b<0x300000>);

// The third layer's window is twice the size of its RAM's half for 8x8 tiles, so its offsets fold:
// a write to 0x704000 is word 0x2000, which lands in words 0 and 0x2000 just as a write to
// 0x700000 does. Here the interrupt cause is cleared by reading word 0, not word 2.
constexpr MapRow<u16> ddonpach_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000, true, 0x10000>,
    registers<0x800000, irq_cause_b_r>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00000, 0xd00001, in_port_0_word_r, {}},
    {0xd00002, 0xd00003, input_with_eeprom_r<11>, {}},
    {0xe00000, 0xe00001, {}, eeprom_a_w},
};
constexpr auto ddonpach_map = join_maps(ddonpach_rows, sprites<0x400000>, ymz280b<0x300000>);

// The first two layers and their control words are mapped in swapped order, so the layer at
// 0x200000 is number 1. The number matters, as it picks the graphics and the order among layers of
// equal priority. Cause reads beyond word 3, from 0x900008 on, return 0.
constexpr MapRow<u16> donpachi_rows[] = {
    {0x000000, 0x07ffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<1, 0x200000>, layer<0, 0x300000>, layer<2, 0x400000, true>,
    control<1, 0x600000>, control<0, 0x700000>, control<2, 0x800000>,
    registers<0x900000, irq_cause_c_r>,
    palette<0xa08000, 0xa08fff>,
    {0xb00000, 0xb00001, OKIM6295_status_0_lsb_r, OKIM6295_data_0_lsb_w},
    {0xb00010, 0xb00011, OKIM6295_status_1_lsb_r, OKIM6295_data_1_lsb_w},
    {0xb00020, 0xb0002f, {}, donpachi_bank_w},
    {0xc00000, 0xc00001, in_port_0_word_r, {}},
    {0xc00002, 0xc00003, input_with_eeprom_r<11>, {}},
    {0xd00000, 0xd00001, {}, eeprom_a_w},
};
constexpr auto donpachi_map = join_maps(donpachi_rows, sprites<0x500000>);

constexpr MapRow<u16> esprade_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000>,
    registers<0x800000, irq_cause_a_r>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00000, 0xd00001, in_port_0_word_r, {}},
    {0xd00002, 0xd00003, input_with_eeprom_r<11>, {}},
    {0xe00000, 0xe00001, {}, eeprom_a_w},
};
constexpr auto esprade_map = join_maps(esprade_rows, sprites<0x400000>, ymz280b<0x300000>);

// Address 0xd00010 reads the first port but writes the EEPROM's lines, which lie in the low byte
// here. The EEPROM's output is read at bit 7 of the second port, so that bit must stay free in
// guwange_ports.
constexpr MapRow<u16> guwange_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM, HANDLER_RAM},
    registers<0x300000, irq_cause_a_r>,
    layer<0, 0x500000>, layer<1, 0x600000>, layer<2, 0x700000>,
    control<0, 0x900000>, control<1, 0xa00000>, control<2, 0xb00000>,
    palette<0xc00000, 0xc0ffff>,
    {0xd00010, 0xd00011, in_port_0_word_r, eeprom_d_w},
    {0xd00012, 0xd00013, input_with_eeprom_r<7>, {}},
};
constexpr auto guwange_map = join_maps(guwange_rows, sprites<0x400000>, ymz280b<0x800000>);

// The layer's window ends at word 0x1000. It holds the map of 16x16 tiles and the line tables from
// word 0x800, but not the map of 8x8 tiles, which would begin at word 0x2000.
constexpr MapRow<u16> uopoko_rows[] = {
    {0x000000, 0x0fffff, HANDLER_ROM, HANDLER_ROM},
    {0x100000, 0x10ffff, HANDLER_RAM, HANDLER_RAM},
    {0x500000, 0x501fff, HANDLER_RAM, {vram_w<0>, &vram[0]}},
    registers<0x600000, irq_cause_a_r>,
    control<0, 0x700000>,
    palette<0x800000, 0x80ffff>,
    {0x900000, 0x900001, in_port_0_word_r, {}},
    {0x900002, 0x900003, input_with_eeprom_r<11>, {}},
    {0xa00000, 0xa00001, {}, eeprom_a_w},
};
constexpr auto uopoko_map = join_maps(uopoko_rows, sprites<0x400000>, ymz280b<0x300000>);
// clang-format on

// --- Graphics -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry dfeveron_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4400)};
// The 4-bit layers go through the table at 0x8000, which the palette init points at the first 16
// of each 256 colours from 0x4000. Colour 3, pixel 5 is entry 0x8035 and becomes colour 0x4305, in
// the same block that colour 3 of the 8-bit layer starts from.
constexpr GraphicsDecodeEntry ddonpach_graphics[] = {layer_graphics(0, layout_4bpp, 0x8000),
                                                     layer_graphics(1, layout_4bpp, 0x8000),
                                                     layer_graphics(2, layout_8bpp, 0x4000)};
constexpr GraphicsDecodeEntry donpachi_graphics[] = {layer_graphics(0, layout_4bpp, 0x4400),
                                                     layer_graphics(1, layout_4bpp, 0x4400),
                                                     layer_graphics(2, layout_4bpp, 0x4400)};
// Sprites use entries 0 to 0x3fff, 64 colours of 256, so the layers' 64 colours of 256 start right
// above them and end at 0x7fff. Guwange uses this list too.
constexpr GraphicsDecodeEntry esprade_graphics[] = {layer_graphics(0, layout_8bpp, 0x4000),
                                                    layer_graphics(1, layout_8bpp, 0x4000),
                                                    layer_graphics(2, layout_8bpp, 0x4000)};
constexpr GraphicsDecodeEntry uopoko_graphics[] = {layer_graphics(0, layout_8bpp, 0x4000)};

// --- The machines -------------------------------------------------------------------------------

constexpr OKIM6295Interface donpachi_okim6295{.num = 2,
                                              .frequency = {8000, 16000},
                                              .region = {REGION_TYPE_SOUND1, REGION_TYPE_SOUND2},
                                              .mixing_level = {100, 100}};

// The sprite code steps 256 entries for each colour even where pixels have 4 bits. The palette
// init closes these gaps: colour 5, pixel 3 is entry 0x503 and becomes colour 0x53.
void construct_dfeveron(MachineDescription& md) {
    construct_board(md, dfeveron_map, 320, dfeveron_graphics, video_start_2_layers);
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
}

// The table's 0x400 entries beyond the 0x8000 colours are the 4-bit layers' 64 colours of 16.
void construct_ddonpach(MachineDescription& md) {
    construct_board(md, ddonpach_map, 320, ddonpach_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000, 0x8400, ddonpach_palette_init);
}

// The changes must follow construct_board, which sets the plain start function and adds the
// YMZ280B under the empty name that is replaced here.
void construct_donpachi(MachineDescription& md) {
    construct_board(md, donpachi_map, 320, donpachi_graphics, video_start_3_layers);
    md.machine_start_fn = donpachi_start;
    mdesc_set_palette(md, 2048, 0x8000, palette_init_4bit);
    mdesc_replace_sound(md, "", donpachi_okim6295);
}

void construct_esprade(MachineDescription& md) {
    construct_board(md, esprade_map, 320, esprade_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000);
}

void construct_guwange(MachineDescription& md) {
    construct_board(md, guwange_map, 320, esprade_graphics, video_start_3_layers);
    mdesc_set_palette(md, 0x8000);
}

// The sprites have 4-bit pixels but no table to close the gaps, so each of their colours uses the
// first 16 of its 256 palette entries.
void construct_uopoko(MachineDescription& md) {
    construct_board(md, uopoko_map, 320, uopoko_graphics, video_start_1_layer);
    mdesc_set_palette(md, 0x8000);
}

// --- The games' start ---------------------------------------------------------------------------

constexpr u8 dfeveron_eeprom[] = {0x00, 0x0c, 0x11, 0x0d, 0xff, 0xff, 0xff, 0xff,
                                  0x00, 0x00, 0x11, 0x11, 0xff, 0xff, 0xff, 0xff};
// DonPachi and ESP Ra.De. start from these bytes as well. They are used only when no saved EEPROM
// file is found.
constexpr u8 ddonpach_eeprom[] = {0x00, 0x0c, 0xff, 0xfb, 0xff, 0xff, 0xff, 0xff,
                                  0x00, 0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr u8 uopoko_eeprom[] = {0x00, 0x03, 0x08, 0x00, 0xff, 0xff, 0xff, 0xff,
                                0x08, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0xff};

// Unpacking works in place and must run just once on freshly loaded ROMs. A byte 0x5a becomes the
// pixels 0x0a and 0x05.
void init_dfeveron() { start_game(dfeveron_eeprom, unpack_sprites_4bit, 0); }
void init_uopoko() { start_game(uopoko_eeprom, unpack_sprites_4bit, 0); }
// Sprite type 1 selects the list format without zoom. The packed bytes 0x12, 0x34 become the
// pixels 3, 4, 1, 2.
void init_ddonpach() { start_game(ddonpach_eeprom, unpack_sprites_ddonpach, 1); }
// These sprites already take a byte for each pixel, so the region does not grow; the nibbles of
// each pair are regrouped, and 0x12, 0x34 become 0x24, 0x13.
void init_esprade() { start_game(ddonpach_eeprom, swap_sprite_nibbles, 0); }
void init_guwange() { start_game(dfeveron_eeprom, swap_sprite_nibbles, 0); }

// The donpachi boards share Dodonpachi's start.
void init_donpachi() { init_ddonpach(); }

// --- The games ----------------------------------------------------------------------------------

// Guwange keeps the EEPROM's bit at bit 7 of the second port, where the others have a start.
constexpr auto guwange_ports =
    join(port(joystick_8way(1, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(1, {0x10, 0x20, 0x40}), active_low(0x80, IPT_START1),
              active_low(0x0100, IPT_COIN1 | ipf_impulse(6)), active_low(0x0200, IPT_SERVICE1),
              active_low(0xfc00, IPT_UNKNOWN)),
         port(joystick_8way(2, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
              buttons(2, {0x10, 0x20, 0x40}), active_low(0x0100, IPT_COIN2 | ipf_impulse(6)),
              active_low(0x0200, IPT_START2), active_low(0xfc00, IPT_UNKNOWN)));

constexpr auto dfeveron_roms =
    unnamed(join(program(0x100000), packed_sprites(0x400000), layer_roms(0, 0x100000),
                 layer_roms(1, 0x100000), rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

constexpr auto ddonpach_roms = unnamed(join(
    program(0x100000), packed_sprites(0x800000), layer_roms(0, 0x200000), layer_roms(1, 0x200000),
    layer_roms(2, 0x200000), rom_image(REGION_TYPE_SOUND1, "", 0x400000)));

// Each OKI's region is its 256 KB, then the banks that the sample bank chip copies into it.
constexpr auto donpachi_roms =
    unnamed(join(program(0x80000), packed_sprites(0x400000), layer_roms(0, 0x100000),
                 layer_roms(1, 0x100000), layer_roms(2, 0x40000),
                 rom_region(REGION_TYPE_SOUND1, 0x240000), rom_load("", 0x40000, 0x200000),
                 rom_region(REGION_TYPE_SOUND2, 0x340000), rom_load("", 0x40000, 0x300000)));

// The sprite image fills its whole region, unlike the packed ones, because the nibble swap needs
// no room to expand. Guwange's record shares this layout.
constexpr auto esprade_roms = unnamed(join(
    program(0x100000), rom_image(REGION_TYPE_GFX1, "", 0x1000000), layer_roms(0, 0x800000),
    layer_roms(1, 0x800000), layer_roms(2, 0x400000), rom_image(REGION_TYPE_SOUND1, "", 0x400000)));

constexpr auto uopoko_roms =
    unnamed(join(program(0x100000), packed_sprites(0x800000), layer_roms(0, 0x400000),
                 rom_image(REGION_TYPE_SOUND1, "", 0x200000)));

constexpr const char* cave = "Cave";

// clang-format off
constexpr GameRecord donpachi{"donpachi", "", "1995", "DonPachi (Japan)", cave,
    construct_donpachi, cave_ports, donpachi_roms, ORIENT_ROT270, init_donpachi};

// The parts of a record must agree: packed_sprites needs an init that doubles the pixels, a full
// sprite image one that swaps nibbles, and the layer ROMs must match the layers that the machine
// starts.
constexpr GameRecord games[] = {
    donpachi,
    clone_of(donpachi, "donpachk", "DonPachi (Korea)"),
    {"ddonpach", "", "1997", "DoDonPachi (Japan)", cave,
     construct_ddonpach, cave_ports, ddonpach_roms, ORIENT_ROT270, init_ddonpach},
    {"dfeveron", "", "1998", "Dangun Feveron (Japan)", cave,
     construct_dfeveron, cave_ports, dfeveron_roms, ORIENT_ROT270, init_dfeveron},
    {"esprade", "", "1998", "ESP Ra.De. (Japan)", cave,
     construct_esprade, cave_ports, esprade_roms, ORIENT_ROT270, init_esprade},
    {"uopoko", "", "1998", "Uo Poko (Japan)", cave,
     construct_uopoko, cave_ports, uopoko_roms, ORIENT_ROT0, init_uopoko},
    {"guwange", "", "1999", "Guwange (Japan)", cave,
     construct_guwange, guwange_ports, esprade_roms, ORIENT_ROT270, init_guwange},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file by default; extern makes the table
// visible to the rest of the program.
extern const GameTable cave_games{games};

}  // namespace vesk
