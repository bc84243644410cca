// Konami's Nemesis family, 1985-1988: a 68000 whose graphics the program draws into RAM (see
// nemesis_video.cpp) and a Z80 for the sound. The Nemesis type plays two AY-3-8910s and the
// 005289's waves, some boards with VLM5030 speech from RAM that both CPUs share; the Salamander
// type plays a 007232's samples with a YM2151 or a YM3812, and speech or the 051649's waves.
#include "audio/fm/ym2151.h"
#include "audio/fm/ym3812.h"
#include "audio/pcm/k007232.h"
#include "audio/psg/ay8910.h"
#include "audio/psg/k005289.h"
#include "audio/psg/k051649.h"
#include "audio/speech/vlm5030.h"
#include "cpu/m68000/m68000.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"
#include "drivers/konami/nemesis_video.h"

namespace vesk {
namespace {

// Several board types are put together from shared pieces: interrupt routines, sound maps, rows of
// the 68000's map, input builders and ROM lists. The 68000 sets enable flags in `board`, and the
// interrupt routine of each machine tests them when the frame timing calls it. Sound commands
// reach the Z80 through a latch, and on the Gradius type the two CPUs also share RAM that holds
// the speech. Each construct function starts from a common board and then adds or replaces what
// its game needs, so the base call has to stay first.
constexpr int main_clock = 9'216'000;
// Drives the Z80 and also the speech and YM chips. The AY-3-8910s, the 005289 and the 051649 get
// 1'789'772, about half of it.
constexpr int sound_clock = 3'579'545;
constexpr int sound_cpu = 1;

struct {
    // The level it allows depends on the machine: level 1 for nemesis_interrupt, level 2 for
    // blkpnthr_interrupt, and level 1 at every other frame on Konami GT.
    u8 irq_on = 0;
    // Used by gradius_interrupt alone, for the level that comes at half rate.
    u8 irq1_on = 0;
    // Allows level 2 on Konami GT and on the Gradius type, though the two write it through
    // different handlers.
    u8 irq2_on = 0;
    bool irq4_on = false;
    // Only its lowest bit matters, so running over at 2^32 does no harm: the count goes from odd
    // to even there as anywhere else.
    u32 irq_count = 0;  // of the interrupts that come at half the frame rate
    // Flips on each read by salamand_toggle_r, so reading it changes state. From 0, the first read
    // gives 1.
    u8 toggle = 0;
} board;

// The Z80's RAM on the Gradius boards, which the 68000 reaches too.
MappedRam<u8> gradius_shared_ram;

// The list names each field of `board` by hand; a new field has to be added to it as well.
void machine_start_nemesis() {
    start_state("nemesis", board, board.irq_on, board.irq1_on, board.irq2_on, board.irq4_on,
                board.irq_count, board.toggle);
}

// The counter and the toggle run on through a reset.
void machine_init_nemesis() {
    // With the enables cleared, none of the interrupt routines raises a level until the program
    // writes an enable register again.
    board.irq_on = board.irq1_on = board.irq2_on = 0;
    board.irq4_on = false;
}

// --- Interrupts: autovectored levels, held until taken ------------------------------------------

void raise(int level) { generate_interrupt(level, LINE_HOLD); }

// Serves Nemesis, Salamander, City Bomber and Kitten Kaboodle, which all call it once a frame.
void nemesis_interrupt() {
    if (board.irq_on) raise(1);
}

// Black Panther writes the same enable register handler as Salamander but takes its interrupt at
// level 2.
void blkpnthr_interrupt() {
    if (board.irq_on) raise(2);
}

// Level 1 comes at every other frame.
void half_rate_level_1() {
    // The test uses the count before it goes up: counts 0 and 2 raise nothing, counts 1 and 3
    // raise level 1. Both callers check their enable first, so the count stands still while the
    // level is off.
    if (board.irq_count++ & 1) raise(1);
}

// Twice a frame: level 2, then level 1 at vertical blank.
void konamigt_interrupt() {
    // The machine asks for two calls a frame, and count 0 is the one at vertical blank. The two
    // levels have separate enables, so the program can hold one back and keep the other.
    if (cpu_getiloops() == 0) {
        if (board.irq_on) half_rate_level_1();
    } else if (board.irq2_on) {
        raise(2);
    }
}

// Three times a frame: level 4, level 1, and level 2 at vertical blank.
void gradius_interrupt() {
    // Counts 2, 1 and 0 stand for the three calls in a frame. This relies on the 3 given to
    // vblank_irq in construct_gradius_type: with two calls the default case, and with it level 4,
    // would not be reached.
    switch (cpu_getiloops()) {
    case 0:
        if (board.irq2_on) raise(2);
        break;
    case 1:
        // The enable is tested before the helper, so frames with level 1 off do not advance the
        // half-rate count.
        if (board.irq1_on) half_rate_level_1();
        break;
    default:
        if (board.irq4_on) raise(4);
        break;
    }
}

// A byte write to the high half of the word leaves the flag alone. The low byte is stored whole
// and any value but 0 enables, so 0x02 turns the interrupt on here, while the Gradius handlers
// look at bit 0 alone.
void nemesis_irq_enable_word_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.irq_on = low_byte(data);
}

// Same rule as for the other flag, on a register of its own: konamigt_map puts this at 0x05e000
// and the level 1 enable at 0x05e002.
void konamigt_irq2_enable_word_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.irq2_on = low_byte(data);
}

// Only bit 0 counts: writing 0x03 enables the level and 0x02 disables it.
void gradius_irq1_enable_word_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.irq1_on = bit(data, 0);
}

void gradius_irq2_enable_word_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) board.irq2_on = bit(data, 0);
}

// Unlike the other enables this one sits in the high byte, which the 68000 keeps at the even
// address. A byte write of 1 to 0x05e00e arrives as bit 8 of the word.
void gradius_irq4_enable_word_w(u32, u16 data, u16 mem_mask) {
    if (accessing_high_byte(mem_mask)) board.irq4_on = bit(data, 8);
}

// --- Inputs that the 68000 reads ----------------------------------------------------------------

// The wheel's seven bits, with the two pedals spread over the high bits.
u16 konamigt_input_word_r(u32, u16) {
    // Ports 6 and 7 exist only in the inputs of the two driving games, so this handler belongs in
    // their maps alone.
    const u16 pedals = input_port_read(7);
    // A pedal is either up or down, so it sets its whole group of bits at once. With the wheel at
    // rest, 0x40, and bit 6 of the pedal port set, the word is 0xf040; with both pedals down it is
    // 0xf340.
    return u16((input_port_read(6) & 0x7f) | (bit(pedals, 5) ? 0x0300 : 0) |
               (bit(pedals, 6) ? 0xf000 : 0));
}

// --- The sound boards ---------------------------------------------------------------------------

constexpr SoundCommand nemesis_command{.cpu = sound_cpu, .vector = 0xff};
// Gives no vector, where the Nemesis type puts 0xff on the bus with its interrupt.
constexpr SoundCommand salamand_command{.cpu = sound_cpu};

// Short names for the maps. The 68000 writes words, and lsb_w hands on the low byte, which is the
// part that carries the command.
constexpr auto& nemesis_soundlatch_word_w = lsb_w<command_w<nemesis_command>>;
constexpr auto& salamand_soundlatch_word_w = lsb_w<command_w<salamand_command>>;

// A counter of the Z80's cycles, and the speech chip's busy line in bit 5.
u8 nemesis_portA_r(u32) {
    // The division comes before the mask. The low four bits step every 1024 cycles, about 286
    // microseconds, and repeat after 16 steps, about 4.6 milliseconds. The sound program reads
    // this through port A of the first AY-3-8910.
    const u8 count = u8(cpu_gettotalcycles() / 1024 & 0x2f);
    return count | (VLM5030_busy_r() ? 0xf0 : 0xd0);
}

// The line goes up and down within one call, so it is low again afterwards and the next call makes
// a full pulse.
void pulse_speech_start() {
    VLM5030_start_w(true);
    VLM5030_start_w(false);
}

// The 68000 writes the speech into the RAM it shares with the Z80. The chip is wired to it from
// the reset on, so that a state loaded in a new run finds it there before the next start.
void select_speech_ram() { VLM5030_set_rom(SampleRom::of_region(REGION_TYPE_CPU2).from(0x8000)); }

// Keeps the common reset, which clears the interrupt enables, and adds the wiring of the speech.
// The RAM lies at 0x8000 in the Z80's region; the 68000 sees that byte in the word at 0x028000, as
// its window starts at 0x4000 of the Z80 and takes a word for each byte.
void machine_init_gradius() {
    machine_init_nemesis();
    select_speech_ram();
}

// The memory has to be selected before the pulse, because the chip starts to speak from whatever
// it is wired to at that moment. The address and the data of the write do not matter.
void gradius_speech_start_w(u32, u8) {
    select_speech_ram();
    pulse_speech_start();
}

// The speech lies in a ROM region named in salamand_vlm5030, so there is nothing to select before
// the pulse.
void salamand_speech_start_w(u32, u8) { pulse_speech_start(); }

// Alternately 1 and 0.
u8 salamand_toggle_r(u32) { return board.toggle ^= 1; }

void citybomb_sound_bank_w(u32, u8 data) {
    // Two bits choose the bank of each channel, in steps of 128 KB. A value of 0x09 puts the first
    // channel at 0x20000 and the second at 0x40000. The highest, 3, gives 0x60000, the last bank
    // of the 512 KB sample ROM.
    K007232_set_bank(0, bits(data, 0, 2) * 0x20000u, bits(data, 2, 2) * 0x20000u);
}

// The chip's port holds the volume of each channel, on an output of its own.
void salamand_k007232_volume_w(int volume) {
    // A nibble times 0x11 spreads 0 to 15 evenly over 0 to 255. A port value of 0xf8 gives the
    // first channel 0xff on one side and the second 0x88 on the other, each with 0 on the opposite
    // side.
    K007232_set_volume(0, 0, u8(bits(volume, 4, 4) * 0x11), 0);
    K007232_set_volume(0, 1, 0, u8(bits(volume, 0, 4) * 0x11));
}

// The first chip's port A is an input, the counter and the busy line. Both ports of the second are
// outputs and control the 005289, which is why add_wave_sound adds the two kinds of chip together.
constexpr AY8910Interface nemesis_ay8910{.num = 2,
                                         .baseclock = 1'789'772,
                                         .mixing_level = {35, 30},
                                         .portAread = {nemesis_portA_r},
                                         .portAwrite = {nullptr, K005289_control_A_w},
                                         .portBwrite = {nullptr, K005289_control_B_w}};

// Its waves come from the 0x200 bytes that wave_proms loads into this region.
constexpr K005289Interface nemesis_k005289{
    .master_clock = 1'789'772, .volume = 20, .region = REGION_TYPE_SOUND1};

// The Gradius boards point it at their shared RAM as they start a phrase.
constexpr VLM5030Interface nemesis_vlm5030{
    .baseclock = sound_clock, .volume = 40, .memory_region = 0, .memory_size = 0x800};

// Needs the region that salamand_roms loads for it; Black Panther leaves out both the chip and the
// region.
constexpr VLM5030Interface salamand_vlm5030{
    .baseclock = sound_clock, .volume = 70, .memory_region = REGION_TYPE_SOUND1};

// The write handler is what makes the volume port work: the chip passes the port's value on, and
// salamand_k007232_volume_w turns it into levels for the two channels.
constexpr K007232Interface salamand_k007232{.num_chips = 1,
                                            .bank = {REGION_TYPE_SOUND2},
                                            .volume = {level_pair(15, 15)},
                                            .portwritehandler = {salamand_k007232_volume_w}};

constexpr YM2151Interface salamand_ym2151{
    .num = 1, .baseclock = sound_clock, .mixing_level = {stereo_levels(45, 45)}};

// Takes the place of the YM2151 on the City Bomber type and runs at the same clock.
constexpr YM3812Interface citybomb_ym3812{.num = 1, .baseclock = sound_clock, .mixing_level = {35}};

constexpr K051649Interface citybomb_k051649{.master_clock = 1'789'772, .volume = 45};

// clang-format off
constexpr MapRow<u8> nemesis_sound_chips[] = {
    {0xa000, 0xafff, {},              K005289_pitch_A_w},
    {0xc000, 0xcfff, {},              K005289_pitch_B_w},
    {0xe001, 0xe001, sound_latch_r,   {}},
    {0xe003, 0xe003, {},              K005289_keylatch_A_w},
    {0xe004, 0xe004, {},              K005289_keylatch_B_w},
    {0xe005, 0xe005, {},              AY8910_select_1_w},
    {0xe006, 0xe006, {},              AY8910_select_0_w},
    {0xe086, 0xe086, AY8910_data_0_r, {}},
    {0xe106, 0xe106, {},              AY8910_data_0_w},
    {0xe205, 0xe205, AY8910_data_1_r, {}},
    {0xe405, 0xe405, {},              AY8910_data_1_w},
};

// The rows of the sound chips are common to the Nemesis and Gradius boards, so just the ROM and
// RAM are listed here. A chip's select, write and read addresses differ: the first AY-3-8910 has
// them at 0xe006, 0xe106 and 0xe086.
constexpr auto nemesis_sound_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x47ff, HANDLER_RAM, HANDLER_RAM},
}), nemesis_sound_chips);

// The RAM is bound to gradius_shared_ram, through which the 68000 reaches the same bytes. It runs
// from 0x4000 to 0x87ff, so the 2 KB at 0x8000 that the speech chip is given are its upper end.
constexpr auto gradius_sound_map = join_maps(std::to_array<MapRow<u8>>({
    {0x0000, 0x1fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x87ff, HANDLER_RAM, {HANDLER_RAM, &gradius_shared_ram}},
    {0xe000, 0xe000, {},          VLM5030_data_w},
    {0xe030, 0xe030, {},          gradius_speech_start_w},
}), nemesis_sound_chips);

// The command latch is at 0xa000 here and at 0xe001 on the Nemesis type. Speech data go to 0xd000,
// and a write of any value to 0xf000 starts the phrase. blkpnthr_sound_map is made by amending
// these rows, so a change here reaches Black Panther too.
constexpr MapRow<u8> salamand_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0xa000, 0xa000, sound_latch_r,     {}},
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xc000, 0xc000, {},                YM2151_select_0_w},
    {0xc001, 0xc001, YM2151_status_0_r, YM2151_data_0_w},
    {0xd000, 0xd000, {},                VLM5030_data_w},
    {0xe000, 0xe000, salamand_toggle_r, {}},
    {0xf000, 0xf000, {},                salamand_speech_start_w},
};

// The Salamander program, on a board without the speech chip.
constexpr auto blkpnthr_sound_map = amend_map(salamand_sound_map, {
    {0xd000, 0xd000, {}, HANDLER_NOP},
    {0xf000, 0xf000, {}, HANDLER_NOP},
});

// Address 0xd000 is the command latch on this board, where the Salamander board has the speech
// data, so the two sound programs are not interchangeable. Sample banks are chosen at 0xc000.
constexpr MapRow<u8> citybomb_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x87ff, HANDLER_RAM,       HANDLER_RAM},
    {0x9800, 0x987f, {},                K051649_waveform_w},
    {0x9880, 0x9889, {},                K051649_frequency_w},
    {0x988a, 0x988e, {},                K051649_volume_w},
    {0x988f, 0x988f, {},                K051649_keyonoff_w},
    {0xa000, 0xa000, YM3812_status_0_r, YM3812_select_0_w},
    {0xa001, 0xa001, {},                YM3812_data_0_w},
    {0xb000, 0xb00d, K007232_read_0_r,  K007232_write_0_w},
    {0xc000, 0xc000, {},                citybomb_sound_bank_w},
    {0xd000, 0xd000, sound_latch_r,     {}},
};
// clang-format on

// --- The Nemesis type's maps --------------------------------------------------------------------

// clang-format off
template <u32 Characters>
constexpr MapRow<u16> nemesis_type_rows[] = {
    {Characters, Characters + 0xffff, HANDLER_RAM,      {nemesis_characterram_word_w, &nemesis_characterram}},
    {0x050000, 0x0503ff,              HANDLER_RAM,      {HANDLER_RAM, &nemesis_xscroll1}},
    {0x050400, 0x0507ff,              HANDLER_RAM,      {HANDLER_RAM, &nemesis_xscroll2}},
    {0x050800, 0x050bff,              HANDLER_RAM,      HANDLER_RAM},
    {0x050c00, 0x050fff,              HANDLER_RAM,      {HANDLER_RAM, &nemesis_yscroll}},
    {0x051000, 0x051fff,              {},               HANDLER_NOP},
    {0x052000, 0x052fff,              HANDLER_RAM,      {nemesis_videoram1_word_w, &nemesis_videoram1}},
    {0x053000, 0x053fff,              HANDLER_RAM,      {nemesis_videoram2_word_w, &nemesis_videoram2}},
    {0x054000, 0x054fff,              HANDLER_RAM,      {nemesis_colorram1_word_w, &nemesis_colorram1}},
    {0x055000, 0x055fff,              HANDLER_RAM,      {nemesis_colorram2_word_w, &nemesis_colorram2}},
    {0x056000, 0x056fff,              HANDLER_RAM,      {HANDLER_RAM, &nemesis_spriteram}},
    {0x05a000, 0x05afff,              HANDLER_RAM,      {nemesis_palette_word_w, &nemesis_paletteram}},
    {0x05c000, 0x05c001,              {},               nemesis_soundlatch_word_w},
    {0x05c800, 0x05c801,              {},               watchdog_kick16_w},
    {0x05e004, 0x05e005,              {},               HANDLER_NOP},
};

// One row covers the same range as a row of nemesis_type_rows: writes to 0x050800-0x050bff are
// dropped here and kept there. The order of the join therefore matters. The enable register
// answers at two words, 0x05e000 and 0x05e002.
constexpr auto nemesis_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x050800, 0x050bff, HANDLER_RAM,      HANDLER_NOP},
    {0x05c400, 0x05c401, in_port_4_word_r, {}},
    {0x05c402, 0x05c403, in_port_5_word_r, {}},
    {0x05cc00, 0x05cc01, in_port_0_word_r, {}},
    {0x05cc02, 0x05cc03, in_port_1_word_r, {}},
    {0x05cc04, 0x05cc05, in_port_2_word_r, {}},
    {0x05cc06, 0x05cc07, in_port_3_word_r, {}},
    {0x05e000, 0x05e003, {},               nemesis_irq_enable_word_w},
    {0x060000, 0x067fff, HANDLER_RAM,      HANDLER_RAM},
}), nemesis_type_rows<0x040000>);

// Here 0x05e000 and 0x05e002 are two separate enables, for levels 2 and 1. The wheel and the
// pedals are read as one word at 0x070000.
constexpr auto konamigt_map = join_maps(std::to_array<MapRow<u16>>({
    {0x000000, 0x03ffff, HANDLER_ROM,           HANDLER_ROM},
    {0x05c400, 0x05c401, in_port_4_word_r,      {}},
    {0x05c402, 0x05c403, in_port_5_word_r,      {}},
    {0x05cc00, 0x05cc01, in_port_0_word_r,      {}},
    {0x05cc02, 0x05cc03, in_port_1_word_r,      {}},
    {0x05cc04, 0x05cc05, in_port_2_word_r,      {}},
    {0x05cc06, 0x05cc07, in_port_3_word_r,      {}},
    {0x05e000, 0x05e001, {},                    konamigt_irq2_enable_word_w},
    {0x05e002, 0x05e003, {},                    nemesis_irq_enable_word_w},
    {0x060000, 0x067fff, HANDLER_RAM,           HANDLER_RAM},
    {0x070000, 0x070001, konamigt_input_word_r, {}},
}), nemesis_type_rows<0x040000>);

// Common to Gradius and RF2, which differ in the RAM from 0x057000 up. The switch banks are wired
// in another order than on Nemesis: 0x05c402, 0x05c404 and 0x05c406 read ports 4, 5 and 3. The
// window at 0x020000 holds one byte of the Z80's RAM in the low half of each word.
constexpr MapRow<u16> gradius_rows[] = {
    {0x000000, 0x00ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x010000, 0x01ffff, HANDLER_RAM,      HANDLER_RAM},
    {0x020000, 0x0287ff, lsb_r<shared_ram_r<gradius_shared_ram>>,
                         lsb_w<shared_ram_w<gradius_shared_ram>>},
    {0x05c402, 0x05c403, in_port_4_word_r, {}},
    {0x05c404, 0x05c405, in_port_5_word_r, {}},
    {0x05c406, 0x05c407, in_port_3_word_r, {}},
    {0x05cc00, 0x05cc01, in_port_0_word_r, {}},
    {0x05cc02, 0x05cc03, in_port_1_word_r, {}},
    {0x05cc04, 0x05cc05, in_port_2_word_r, {}},
    {0x05e000, 0x05e001, {},               gradius_irq2_enable_word_w},
    {0x05e002, 0x05e003, {},               gradius_irq1_enable_word_w},
    {0x05e008, 0x05e009, {},               HANDLER_NOP},
    {0x05e00e, 0x05e00f, {},               gradius_irq4_enable_word_w},
    {0x080000, 0x0cffff, HANDLER_ROM,      HANDLER_ROM},
};

// Characters sit at 0x030000 on this type, not at 0x040000, hence the different template argument.
constexpr auto gradius_map = join_maps(gradius_rows, std::to_array<MapRow<u16>>({
    {0x057000, 0x057fff, HANDLER_RAM, HANDLER_RAM},
    {0x060000, 0x07ffff, HANDLER_RAM, HANDLER_RAM},
}), nemesis_type_rows<0x030000>);

// RF2 cannot use gradius_map because its wheel word, 0x070000, lies inside the RAM that Gradius
// has there. It gets 32 KB of RAM below that address instead of 128 KB.
constexpr auto rf2_map = join_maps(gradius_rows, std::to_array<MapRow<u16>>({
    {0x060000, 0x067fff, HANDLER_RAM,           HANDLER_RAM},
    {0x070000, 0x070001, konamigt_input_word_r, {}},
}), nemesis_type_rows<0x030000>);
// clang-format on

// --- The Salamander type's maps -----------------------------------------------------------------

// Where the video's RAMs lie. The scroll RAMs share 8 KB with work RAM.
struct SalamanderVideo {
    u32 work_ram;  // 32 KB
    // Has room for two words for each of the 2048 colours; the Nemesis type has 4 KB, one word
    // each, and a different write handler.
    u32 palette;   // 8 KB
    // This and the next three take 4 KB each. Boards place them in different orders, so each
    // address is given by itself and none is worked out from another.
    u32 videoram1;
    u32 videoram2;
    u32 colorram1;
    u32 colorram2;
    u32 characters;  // 64 KB
    // The two x scroll RAMs take 1 KB each and must be neighbours at the start of their 8 KB, in
    // either order, because scroll() and the work RAM rows count on it.
    u32 xscroll1;
    u32 xscroll2;
    // The y scroll RAMs take 0x80 bytes each and fill 0xf00 to 0xfff of the same 8 KB, the gap
    // that the work RAM rows leave.
    u32 yscroll1;
    u32 yscroll2;
    u32 sprites;

    // Finds the start of the 8 KB whichever layer comes first: Salamander has xscroll1 at 0x190000
    // and Black Panther has xscroll2 at 0x180000. From there, 0x000 to 0x7ff are x scrolls, 0x800
    // to 0xeff work RAM, 0xf00 to 0xfff y scrolls and 0x1000 to 0x1fff work RAM again.
    constexpr u32 scroll() const { return std::min(xscroll1, xscroll2); }
};

// clang-format off
template <SalamanderVideo W>
constexpr MapRow<u16> salamander_video_rows[] = {
    {W.work_ram,          W.work_ram + 0x7fff,   HANDLER_RAM, HANDLER_RAM},
    {W.palette,           W.palette + 0x1fff,    HANDLER_RAM, {salamand_palette_word_w, &nemesis_paletteram}},
    {W.videoram1,         W.videoram1 + 0xfff,   HANDLER_RAM, {nemesis_videoram1_word_w, &nemesis_videoram1}},
    {W.videoram2,         W.videoram2 + 0xfff,   HANDLER_RAM, {nemesis_videoram2_word_w, &nemesis_videoram2}},
    {W.colorram1,         W.colorram1 + 0xfff,   HANDLER_RAM, {nemesis_colorram1_word_w, &nemesis_colorram1}},
    {W.colorram2,         W.colorram2 + 0xfff,   HANDLER_RAM, {nemesis_colorram2_word_w, &nemesis_colorram2}},
    {W.characters,        W.characters + 0xffff, HANDLER_RAM, {nemesis_characterram_word_w, &nemesis_characterram}},
    {W.xscroll1,          W.xscroll1 + 0x3ff,    HANDLER_RAM, {HANDLER_RAM, &nemesis_xscroll1}},
    {W.xscroll2,          W.xscroll2 + 0x3ff,    HANDLER_RAM, {HANDLER_RAM, &nemesis_xscroll2}},
    {W.yscroll1,          W.yscroll1 + 0x7f,     HANDLER_RAM, {HANDLER_RAM, &nemesis_yscroll1}},
    {W.yscroll2,          W.yscroll2 + 0x7f,     HANDLER_RAM, {HANDLER_RAM, &nemesis_yscroll2}},
    {W.scroll() + 0x0800, W.scroll() + 0x0eff,   HANDLER_RAM, HANDLER_RAM},
    {W.scroll() + 0x1000, W.scroll() + 0x1fff,   HANDLER_RAM, HANDLER_RAM},
    {W.sprites,           W.sprites + 0xfff,     HANDLER_RAM, {HANDLER_RAM, &nemesis_spriteram}},
};

// These tables serve as template arguments, which is why they have to be constexpr and the struct
// must keep all its members public.
constexpr SalamanderVideo salamand_video{
    .work_ram = 0x080000, .palette = 0x090000,
    .videoram1 = 0x100000, .videoram2 = 0x101000, .colorram1 = 0x102000, .colorram2 = 0x103000,
    .characters = 0x120000,
    .xscroll1 = 0x190000, .xscroll2 = 0x190400, .yscroll1 = 0x190f80, .yscroll2 = 0x190f00,
    .sprites = 0x180000};

// Compared with Salamander, work RAM and palette change places, as do sprites and scroll RAM, and
// layer 2 comes before layer 1 in each pair. The control registers stay the same, so both games
// share salamand_controls.
constexpr SalamanderVideo blkpnthr_video{
    .work_ram = 0x090000, .palette = 0x080000,
    .videoram1 = 0x103000, .videoram2 = 0x102000, .colorram1 = 0x101000, .colorram2 = 0x100000,
    .characters = 0x120000,
    .xscroll1 = 0x180400, .xscroll2 = 0x180000, .yscroll1 = 0x180f00, .yscroll2 = 0x180f80,
    .sprites = 0x190000};

// Colour RAM lies above the video RAM here, and the characters below both. The pairs are in Black
// Panther's order, layer 2 first.
constexpr SalamanderVideo citybomb_video{
    .work_ram = 0x080000, .palette = 0x0e0000,
    .videoram1 = 0x211000, .videoram2 = 0x210000, .colorram1 = 0x213000, .colorram2 = 0x212000,
    .characters = 0x200000,
    .xscroll1 = 0x300400, .xscroll2 = 0x300000, .yscroll1 = 0x300f00, .yscroll2 = 0x300f80,
    .sprites = 0x310000};

// The same pieces as City Bomber at other addresses: characters and tile RAM trade places around
// 0x200000, and sprites and scroll RAM around 0x300000.
constexpr SalamanderVideo kittenk_video{
    .work_ram = 0x040000, .palette = 0x060000,
    .videoram1 = 0x201000, .videoram2 = 0x200000, .colorram1 = 0x203000, .colorram2 = 0x202000,
    .characters = 0x210000,
    .xscroll1 = 0x310400, .xscroll2 = 0x310000, .yscroll1 = 0x310f00, .yscroll2 = 0x310f80,
    .sprites = 0x300000};

// Inputs are split over two groups: port 3 sits beside the sound latch at 0x0c0002, and the others
// are at 0x0c2000 and up.
constexpr MapRow<u16> salamand_controls[] = {
    {0x000000, 0x07ffff, HANDLER_ROM,      HANDLER_ROM},
    {0x0a0000, 0x0a0001, {},               nemesis_irq_enable_word_w},
    {0x0c0000, 0x0c0001, {},               salamand_soundlatch_word_w},
    {0x0c0002, 0x0c0003, in_port_3_word_r, {}},
    {0x0c0004, 0x0c0005, {},               HANDLER_NOP},
    {0x0c2000, 0x0c2001, in_port_0_word_r, {}},
    {0x0c2002, 0x0c2003, in_port_1_word_r, {}},
    {0x0c2004, 0x0c2005, in_port_2_word_r, {}},
    {0x0c2006, 0x0c2007, in_port_4_word_r, {}},
};

// The inputs lie at `Base`, the interrupt enable at `Base + 0x8000`.
template <u32 ProgramEnd, u32 Base>
constexpr MapRow<u16> citybomb_controls[] = {
    {0x000000,    0x01ffff,    HANDLER_ROM,                HANDLER_ROM},
    {0x100000,    ProgramEnd,  HANDLER_ROM,                HANDLER_ROM},
    {Base,        Base + 1,    in_port_4_word_r,           {}},
    {Base + 2,    Base + 3,    in_port_2_word_r,           {}},
    {Base + 4,    Base + 5,    in_port_1_word_r,           {}},
    {Base + 6,    Base + 7,    in_port_0_word_r,           {}},
    {Base + 8,    Base + 9,    in_port_3_word_r,           {}},
    {Base + 0x10, Base + 0x11, {},                         salamand_soundlatch_word_w},
    {Base + 0x18, Base + 0x19, {},                         HANDLER_NOP},
    {Base + 0x8000, Base + 0x8001, {},                     nemesis_irq_enable_word_w},
};
// clang-format on

constexpr auto salamand_map = join_maps(salamand_controls, salamander_video_rows<salamand_video>);
constexpr auto blkpnthr_map = join_maps(salamand_controls, salamander_video_rows<blkpnthr_video>);
// The program ends at 0x1bffff, as citybomb_roms loads it, and the interrupt enable falls at
// 0x0f8000. The extra row answers the 68000 with 0 at 0x0f0020 and ignores writes there.
constexpr auto citybomb_map =
    join_maps(citybomb_controls<0x1bffff, 0x0f0000>,
              std::to_array<MapRow<u16>>({{0x0f0020, 0x0f0021, lsb_r<constant_r<0>>, HANDLER_NOP}}),
              salamander_video_rows<citybomb_video>);
// With the base at 0x070000 the enable falls at 0x078000. The program end, 0x13ffff, has to agree
// with the region length 0x140000 in kittenk_roms.
constexpr auto kittenk_map =
    join_maps(citybomb_controls<0x13ffff, 0x070000>, salamander_video_rows<kittenk_video>);

// --- The machines -------------------------------------------------------------------------------

void construct_board(MachineDescription& md, u32 sound_cpu_type = CPU_Z80 | CPU_FLAG_AUDIO) {
    // Adds the CPUs without maps or interrupts; each construct function looks them up by the names
    // "main" and "sound" and completes them. The names must therefore stay the same here and
    // there.
    mdesc_add_cpu(md, "main", CPU_M68000, main_clock);
    mdesc_add_cpu(md, "sound", sound_cpu_type, sound_clock);
    md.machine_start_fn = machine_start_nemesis;
    md.machine_reset_fn = machine_init_nemesis;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, video_start_nemesis, video_update_nemesis);
}

// Two AY-3-8910s, the second of which sets the 005289's volumes and waves.
void add_wave_sound(MachineDescription& md) {
    mdesc_add_sound(md, "ay", nemesis_ay8910);
    mdesc_add_sound(md, "k005289", nemesis_k005289);
}

// Two calls a frame are needed for konamigt_interrupt to reach both of its levels. No speech chip
// is added.
void construct_konamigt(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(konamigt_map).vblank_irq(konamigt_interrupt, 2);
    mdesc_find_cpu(md, "sound")->memory(nemesis_sound_map);
    add_wave_sound(md);
}

void construct_nemesis(MachineDescription& md) {
    construct_board(md);
    mdesc_find_cpu(md, "main")->memory(nemesis_map).vblank_irq(nemesis_interrupt);
    mdesc_find_cpu(md, "sound")->memory(nemesis_sound_map);
    add_wave_sound(md);
    mdesc_add_sound(md, "vlm", nemesis_vlm5030);
}

// The Z80 shares its RAM with the 68000; on most of these boards it runs with the sound off too.
void construct_gradius_type(MachineDescription& md, u32 sound_cpu_type) {
    // The CPU type is passed through because it has to be known when the CPU is added.
    construct_board(md, sound_cpu_type);
    // Replaces the reset that construct_board set; machine_init_gradius calls that one itself, so
    // the enables are still cleared.
    md.machine_reset_fn = machine_init_gradius;
    mdesc_find_cpu(md, "main")->memory(gradius_map).vblank_irq(gradius_interrupt, 3);
    // The Z80 gets an NMI at each vertical blank, which the other machines here do not give it.
    mdesc_find_cpu(md, "sound")->memory(gradius_sound_map).vblank_irq(gen_nmi_pulse);
    add_wave_sound(md);
    mdesc_add_sound(md, "vlm", nemesis_vlm5030);
}

// Without the audio flag, since the 68000 may wait for answers in the shared RAM even when no
// sound is wanted.
void construct_gradius(MachineDescription& md) { construct_gradius_type(md, CPU_Z80); }

// Gradius in all but the drawing, so the one pointer is replaced after the whole machine has been
// set up.
void construct_twinbee(MachineDescription& md) {
    construct_gradius(md);
    md.video_update_fn = video_update_twinbee;
}

void construct_rf2(MachineDescription& md) {
    // Keeps the three interrupts of the Gradius type and replaces just the map of the 68000.
    construct_gradius_type(md, CPU_Z80 | CPU_FLAG_AUDIO);
    mdesc_find_cpu(md, "main")->memory(rf2_map);
}

void construct_salamander_type(MachineDescription& md) {
    construct_board(md);
    // Takes the place of the update function from construct_board; the start function remains the
    // common one. The stereo flag goes with the K007232's two channels, which have an output each.
    md.video_update_fn = video_update_salamand;
    md.sound_flags = SOUNDFLAG_STEREO;
}

void construct_salamand(MachineDescription& md) {
    construct_salamander_type(md);
    mdesc_find_cpu(md, "main")->memory(salamand_map).vblank_irq(nemesis_interrupt);
    mdesc_find_cpu(md, "sound")->memory(salamand_sound_map);
    mdesc_add_sound(md, "vlm", salamand_vlm5030);
    mdesc_add_sound(md, "k007232", salamand_k007232);
    mdesc_add_sound(md, "ym", salamand_ym2151);
}

void construct_blkpnthr(MachineDescription& md) {
    construct_salamander_type(md);
    // The same enable flag as on Salamander, but raised as level 2.
    mdesc_find_cpu(md, "main")->memory(blkpnthr_map).vblank_irq(blkpnthr_interrupt);
    mdesc_find_cpu(md, "sound")->memory(blkpnthr_sound_map);
    mdesc_add_sound(md, "k007232", salamand_k007232);
    mdesc_add_sound(md, "ym", salamand_ym2151);
}

// Leaves the 68000 without a map: the two games differ there alone, and each sets its own
// afterwards.
void construct_city_bomber_type(MachineDescription& md) {
    construct_salamander_type(md);
    mdesc_find_cpu(md, "sound")->memory(citybomb_sound_map);
    mdesc_add_sound(md, "k007232", salamand_k007232);
    mdesc_add_sound(md, "ym", citybomb_ym3812);
    mdesc_add_sound(md, "k051649", citybomb_k051649);
}

void construct_citybomb(MachineDescription& md) {
    construct_city_bomber_type(md);
    mdesc_find_cpu(md, "main")->memory(citybomb_map).vblank_irq(nemesis_interrupt);
}

void construct_kittenk(MachineDescription& md) {
    construct_city_bomber_type(md);
    mdesc_find_cpu(md, "main")->memory(kittenk_map).vblank_irq(nemesis_interrupt);
}

// --- Inputs -------------------------------------------------------------------------------------

// Coin 1, coin 2, service, start 1 and start 2 on bits 0-4.
constexpr auto system_bits(Active level) {
    // The level is a parameter because some boards read a pressed switch as 1 and others as 0,
    // while the bits are the same.
    return join(input_bit(level, 0x01, IPT_COIN1), input_bit(level, 0x02, IPT_COIN2),
                input_bit(level, 0x04, IPT_SERVICE1), input_bit(level, 0x08, IPT_START1),
                input_bit(level, 0x10, IPT_START2));
}

// N follows from the braced list, so the same helper takes two or three buttons. The first mask is
// button 1, the second button 2, whatever their order in the port.
template <size_t N>
constexpr auto player_bits(int player, Active level, const u16 (&button_masks)[N]) {
    return join(joystick_8way(player, konami_stick, level), buttons(player, button_masks, level));
}

constexpr auto system_port(Active level) {
    // 0xe0 declares the bits that system_bits leaves, so that all eight have an idle value
    // matching the level.
    return port(system_bits(level), input_bit(level, 0xe0, IPT_UNUSED));
}

// Buttons 1 to 3 from bit 6 down.
constexpr auto nemesis_player(int player, Active level) {
    return port(player_bits(player, level, {0x40, 0x20, 0x10}), input_bit(level, 0x80, IPT_UNUSED));
}

// Becomes port 3. The 0xf8 fills it up, as 0x01, 0x02 and 0x04 are taken by the switches.
constexpr auto nemesis_flip_version_service(Active level) {
    return port(off_on(level, 0x01, "Flip Screen"),
                dip(0x02, "Version", {{0x02, "Normal", is_default}, {0x00, "Vs"}}),
                service_mode(0x04, level), input_bit(level, 0xf8, IPT_UNUSED));
}

// dip_field takes the values as numbers within the field and not as bits of the port: for mask
// 0x18 the value 3 stands for 0x18 and 2 for 0x10.
constexpr auto nemesis_lives =
    dip_field(0x03, "Lives", {{3, "3", is_default}, {2, "4"}, {1, "5"}, {0, "7"}});
// The mask is a parameter as the same four grades sit at 0x60 on most boards and at 0x30 on the
// driving games. Value 2, "Medium", is 0x40 in the first case and 0x20 in the second.
constexpr auto easy_to_hardest(u16 mask) {
    return dip_field(mask, "Difficulty",
                     {{3, "Easy", is_default}, {2, "Medium"}, {1, "Hard"}, {0, "Hardest"}});
}
constexpr auto nemesis_difficulty = easy_to_hardest(0x60);
// Differs from nemesis_difficulty in its names and in its default, 2 instead of 3.
constexpr auto normal_difficulty =
    dip_field(0x60, "Difficulty",
              {{3, "Easy"}, {2, "Normal", is_default}, {1, "Difficult"}, {0, "Very Difficult"}});

// Ports come out as 0 system, 1 and 2 players, 3 flip and service, 4 coinage and 5 game switches;
// the in_port handlers in the maps use these numbers. `lives` must stay within 0x03 and `bonus`
// within 0x18, since the other bits of port 5 are taken.
constexpr auto nemesis_ports_of(Active level, const auto& lives, const auto& bonus) {
    return join(system_port(level), nemesis_player(1, level), nemesis_player(2, level),
                nemesis_flip_version_service(level), konami_coinage_known_port(),
                port(lives, cabinet(0x04, 0x00), bonus, nemesis_difficulty, konami_demo_sounds));
}

constexpr auto input_ports_nemesis = nemesis_ports_of(
    Active::high, nemesis_lives,
    dip_field(0x18, "Bonus Life",
              {{3, "50k and every 100k", is_default}, {2, "30k"}, {1, "50k"}, {0, "100k"}}));

// Wired like Nemesis, but the lives are counted from 2 and the default is the second value, 3
// lives.
constexpr auto input_ports_nemesuk = nemesis_ports_of(
    Active::high, dip_field(0x03, "Lives", {{3, "2"}, {2, "3", is_default}, {1, "5"}, {0, "7"}}),
    dip_field(
        0x18, "Bonus Life",
        {{3, "20k and every 70k", is_default}, {2, "30k and every 80k"}, {1, "20k"}, {0, "30k"}}));

constexpr auto gradius_bonus = dip_field(0x18, "Bonus Life",
                                         {{3, "20k and every 70k", is_default},
                                          {2, "30k and every 80k"},
                                          {1, "20k only"},
                                          {0, "30k only"}});

// The Gradius boards read a pressed switch as 0, so the whole set is built with the other level.
constexpr auto input_ports_gradius = nemesis_ports_of(Active::low, nemesis_lives, gradius_bonus);

// The last step changes port 5 of the finished set: bit 2, the cabinet switch that
// nemesis_ports_of put there, becomes an unknown switch.
constexpr auto input_ports_gwarrior = amend_port(
    nemesis_ports_of(Active::low,
                     dip_field(0x03, "Lives", {{3, "1"}, {2, "2"}, {1, "3", is_default}, {0, "7"}}),
                     dip_field(0x18, "Bonus Life",
                               {{3, "30k 100k 200k 400k", is_default},
                                {2, "40k 120k 240k 480k"},
                                {1, "50k 150k 300k 600k"},
                                {0, "100k 200k 400k 800k"}})),
    5, unknown_switches<0x04>());

// Spelled out because its players have two buttons, on bits 4 and 5, which nemesis_player cannot
// give. The port order is the same, as the machine uses the Gradius map.
constexpr auto input_ports_twinbee = join(
    system_port(Active::low),
    port(player_bits(1, Active::low, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    port(player_bits(2, Active::low, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED)),
    nemesis_flip_version_service(Active::low), konami_coinage_known_port(),
    port(
        dip_field(0x03, "Lives", {{3, "2"}, {2, "3"}, {1, "4", is_default}, {0, "7"}}),
        unknown_switches<0x04>(),
        dip_field(0x18, "Bonus Life",
                  {{3, "20k 100k", is_default}, {2, "30k 120k"}, {1, "40k 140k"}, {0, "50k 160k"}}),
        nemesis_difficulty, konami_demo_sounds));

// A wheel and two pedals; button 3 is the gear lever.
constexpr auto konamigt_ports_of(Active level, u16 gear_mask) {
    // Eight ports, two more than the other Nemesis boards: 6 is the wheel and 7 the pedals, and
    // konamigt_input_word_r reads both by number. The wheel's maximum of 0x7f fits the seven bits
    // kept there. The pedals are active high at either level, because that handler tests for set
    // bits.
    return join(
        port(input_bit(level, 0x01, IPT_COIN1), input_bit(level, 0x02, IPT_COIN2),
             input_bit(level, 0x04, IPT_SERVICE1), input_bit(level, 0xf8, IPT_UNUSED)),
        port(input_bit(level, gear_mask, IPT_BUTTON3 | ipf_player(1)),
             input_bit(level, u16(0xff & ~gear_mask), IPT_UNUSED)),
        port(input_bit(level, 0xff, IPT_UNUSED)),
        port(off_on(level, 0x01, "Flip Screen"), off_on(level, 0x02, "Unknown"),
             service_mode(0x04, level), input_bit(level, 0xf8, IPT_UNUSED)),
        konami_coinage_known_port(),
        port(unknown_switches<0x0f>(level), easy_to_hardest(0x30), unknown_switches<0x40>(level),
             konami_demo_sounds),
        port(analog(0xff, IPT_DIAL | ipf_player(1),
                    AnalogRange{.rest = 0x40, .max = 0x7f, .sensitivity = 25, .key_delta = 10})),
        port(active_high(0x1f, IPT_UNUSED), active_high(0x20, IPT_BUTTON2 | ipf_player(1)),
             active_high(0x40, IPT_BUTTON1 | ipf_player(1)), active_high(0x80, IPT_UNUSED)));
}

// The gear takes one bit here and leaves 0xff & ~0x10 = 0xef as unused.
constexpr auto input_ports_konamigt = konamigt_ports_of(Active::high, 0x10);
// One button moves three bits at once, 0x70, and 0x8f is left as unused.
constexpr auto input_ports_rf2 = konamigt_ports_of(Active::low, 0x70);

// Buttons 1 and 2 on bits 4 and 5.
constexpr auto salamand_player(int player, const u16 (&button_masks)[2]) {
    // Leaves bit 7 undeclared on purpose: each caller adds something of its own there, a sound
    // type switch, the service switch or an unused bit.
    return join(player_bits(player, Active::high, button_masks), active_high(0x40, IPT_UNUSED));
}

// The coins and starts share their port with switches.
constexpr auto salamand_system =
    port(system_bits(Active::high), on_when_high(0x20, "Flip Screen"),
         active_high(0x40, IPT_UNUSED), service_mode(0x80, Active::high));

constexpr auto sound_type =
    dip(0x80, "Sound Type", {{0x00, "Upright", is_default}, {0x80, "Cocktail"}});

// One coinage table for both slots in the low four bits. The upper four are declared one by one as
// unused switches, where Lifeforce (Japan) has a second table.
constexpr auto salamand_coinage =
    port(konami_coinage_known(0x0f, "Coinage", "Disabled"), konami_unused_switch(0x10),
         konami_unused_switch(0x20), konami_unused_switch(0x40), konami_unused_switch(0x80));

// One switch under two labels, as the games name it differently.
constexpr auto counters(const char* name) {
    return dip(0x04, name, {{0x04, "1", is_default}, {0x00, "2"}});
}

// Five ports instead of the Nemesis type's six, since flip and service moved into port 0. The game
// switches are port 4, which the 68000 reads at 0x0c2006.
constexpr auto input_ports_salamand = join(
    salamand_system, port(salamand_player(1, {0x10, 0x20}), sound_type),
    port(salamand_player(2, {0x10, 0x20}), active_high(0x80, IPT_UNUSED)), salamand_coinage,
    port(dip_field(0x03, "Lives", {{3, "2", is_default}, {2, "3"}, {1, "5"}, {0, "7"}}),
         counters("Coin Slot(s)"),
         dip_field(0x18, "Max Credit(s)", {{3, "1"}, {2, "3"}, {1, "5"}, {0, "9", is_default}}),
         nemesis_difficulty, konami_demo_sounds));

// Buttons 3, 1 and 2 from bit 4 up.
constexpr auto input_ports_lifefrcj =
    join(salamand_system, port(player_bits(1, Active::high, {0x20, 0x40, 0x10}), sound_type),
         port(player_bits(2, Active::high, {0x20, 0x40, 0x10}), active_high(0x80, IPT_UNUSED)),
         port(konami_coinage_known(0x0f, "Coin A", "Disabled"),
              konami_coinage_known(0xf0, "Coin B", "Disabled")),
         port(dip_field(0x03, "Lives", {{3, "3", is_default}, {2, "4"}, {1, "5"}, {0, "6"}}),
              counters("Coin Counter(s)"),
              dip_field(0x18, "Bonus Life",
                        {{3, "70k and every 200k", is_default},
                         {2, "100k and every 300k"},
                         {1, "70k only"},
                         {0, "100k only"}}),
              nemesis_difficulty, konami_demo_sounds));

// The continue setting takes bits 6 and 7 of port 0, so the service switch moves to bit 7 of port
// 1. Field value 3, "Off", is 0xc0 in the port.
constexpr auto input_ports_blkpnthr = join(
    port(system_bits(Active::high), on_when_high(0x20, "Flip Screen"),
         dip_field(0xc0, "Continue",
                   {{3, "Off"}, {2, "2 Areas", is_default}, {1, "3 Areas"}, {0, "4 Areas"}})),
    port(salamand_player(1, {0x10, 0x20}), service_mode(0x80, Active::high)),
    port(salamand_player(2, {0x10, 0x20}), active_high(0x80, IPT_UNUSED)),
    konami_coinage_known_port(),
    port(nemesis_lives, cabinet(0x04, 0x00),
         dip_field(0x18, "Bonus Life",
                   {{3, "50k 100k"}, {2, "20k 50k", is_default}, {1, "30k 70k"}, {0, "80k 150k"}}),
         normal_difficulty, konami_demo_sounds));

// Active low, unlike Salamander's, though both boards come from the same base; the flip switch
// keeps bit 5 with "On" as the set state.
constexpr auto city_bomber_system = port(
    system_bits(Active::low), dip(0x20, "Flip Screen", {{0x00, "Off", is_default}, {0x20, "On"}}),
    dip(0x40, "Upright Control", {{0x40, "Single", is_default}, {0x00, "Dual"}}),
    service_mode(0x80));

// citybomb_controls reads these in reverse: port 0 at the base + 6, port 1 at + 4, port 2 at + 2
// and port 4 at the base itself.
constexpr auto input_ports_citybomb =
    join(city_bomber_system,
         port(player_bits(1, Active::low, {0x10, 0x20, 0x40}),
              dip(0x80, "Device Type", {{0x00, "Handle"}, {0x80, "Joystick", is_default}})),
         port(player_bits(2, Active::low, {0x10, 0x20, 0x40}), active_low(0x80, IPT_UNUSED)),
         konami_coinage_known_port(),
         port(unknown_switches<0x03>(),
              dip(0x04, "Sound Type", {{0x00, "Upright", is_default}, {0x04, "Cocktail"}}),
              dip_field(0x18, "Qualify",
                        {{3, "Long"}, {2, "Normal", is_default}, {1, "Short"}, {0, "Very Short"}}),
              normal_difficulty, konami_demo_sounds));

// Two buttons, and 0xc0 is left as unused, so nothing can be added to bit 7 by the caller as with
// salamand_player.
constexpr auto kittenk_player(int player) {
    return port(player_bits(player, Active::low, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

constexpr auto input_ports_kittenk =
    join(port(system_bits(Active::low), on_when_low(0x20, "Flip Screen"),
              active_low(0x40, IPT_UNUSED), service_mode(0x80)),
         kittenk_player(1), kittenk_player(2), konami_coinage_known_port(),
         port(dip_field(0x03, "Lives", {{3, "2"}, {2, "3", is_default}, {1, "5"}, {0, "7"}}),
              counters("Coin Counter(s)"), unknown_switches<0x18>(), normal_difficulty,
              konami_demo_sounds));

// --- ROMs ---------------------------------------------------------------------------------------

constexpr auto z80_program(u32 length) {
    // The region always spans the Z80's full 64 KB, however short the program. The Gradius type
    // depends on that, as its speech RAM is addressed at 0x8000 in the region.
    return join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("", 0, length));
}

// The 005289's waves: eight for channel A, then eight for B.
constexpr auto wave_proms =
    join(rom_region(REGION_TYPE_SOUND1, 0x200), rom_series(0, 0x100, {"", ""}));

// Where a 68000 program lies in two parts, the second from `upper` on.
constexpr auto split_program(u32 region_length, u32 lower_length, u32 upper, u32 upper_length) {
    // The region has to reach the end of the second part: 0x80000 + 0x40000 = 0xc0000 for Gradius.
    return join(rom_region(REGION_TYPE_CPU1, region_length), rom_load("", 0, lower_length),
                rom_load("", upper, upper_length));
}

constexpr auto nemesis_roms =
    unnamed(join(rom_image(REGION_TYPE_CPU1, "", 0x40000), z80_program(0x4000), wave_proms));

// Shared by Gradius, RF2, TwinBee and Galactic Warriors, whose ROMs have the same sizes and
// places.
constexpr auto gradius_roms = unnamed(
    join(split_program(0xc0000, 0x10000, 0x80000, 0x40000), z80_program(0x2000), wave_proms));

// The speech ROM, then the samples.
constexpr auto salamand_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", 0x80000), z80_program(0x8000),
         rom_image(REGION_TYPE_SOUND1, "", 0x4000), rom_image(REGION_TYPE_SOUND2, "", 0x20000)));

// Without the speech region, as construct_blkpnthr adds no speech chip.
constexpr auto blkpnthr_roms = without_region(salamand_roms, REGION_TYPE_SOUND1);

// The samples take 0x80000 bytes, four banks of 0x20000, which is what the two-bit bank numbers in
// citybomb_sound_bank_w can reach.
constexpr auto citybomb_roms =
    unnamed(join(split_program(0x1c0000, 0x20000, 0x100000, 0xc0000), z80_program(0x8000),
                 rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

constexpr auto kittenk_roms =
    unnamed(join(split_program(0x140000, 0x20000, 0x100000, 0x40000), z80_program(0x8000),
                 rom_image(REGION_TYPE_SOUND2, "", 0x80000)));

// --- The games ----------------------------------------------------------------------------------

constexpr auto konami = "Konami";

// The records that serve as parents have names of their own because clone_of takes them as its
// first argument. A clone states just what differs, such as its inputs or its constructor, and a
// change to the parent also reaches the clones that do not replace that part.
constexpr GameRecord nemesis{"nemesis",           "",           "1985",
                             "Nemesis",           konami,       construct_nemesis,
                             input_ports_nemesis, nemesis_roms, ORIENT_ROT0};
// Uses the ROM list of Nemesis, as program, sound program and wave PROMs have the same sizes;
// constructor and inputs are its own.
constexpr GameRecord konamigt{"konamigt",           "",           "1985",
                              "Konami GT",          konami,       construct_konamigt,
                              input_ports_konamigt, nemesis_roms, ORIENT_ROT0};
constexpr GameRecord salamand{"salamand",
                              "",
                              "1986",
                              "Salamander (version D)",
                              konami,
                              construct_salamand,
                              input_ports_salamand,
                              salamand_roms,
                              ORIENT_ROT0};
constexpr GameRecord citybomb{"citybomb",
                              "",
                              "1987",
                              "City Bomber (World)",
                              konami,
                              construct_citybomb,
                              input_ports_citybomb,
                              citybomb_roms,
                              ORIENT_ROT270};
constexpr GameRecord kittenk{"kittenk",           "",           "1988",
                             "Kitten Kaboodle",   konami,       construct_kittenk,
                             input_ports_kittenk, kittenk_roms, ORIENT_ROT0};

// clang-format off
constexpr GameRecord games[] = {
    nemesis,
    clone_of(nemesis, "nemesuk", "Nemesis (World?)", {.input_port_list = input_ports_nemesuk}),
    clone_of(nemesis, "gradius", "Gradius",
             {.construct_fn = construct_gradius, .input_port_list = input_ports_gradius,
              .rom_list = gradius_roms}),
    konamigt,
    clone_of(konamigt, "rf2", "Konami RF2 - Red Fighter",
             {.construct_fn = construct_rf2, .input_port_list = input_ports_rf2,
              .rom_list = gradius_roms}),
    {"twinbee", "", "1985", "TwinBee", konami,
     construct_twinbee, input_ports_twinbee, gradius_roms, ORIENT_SWAP_XY},
    {"gwarrior", "", "1985", "Galactic Warriors", konami,
     construct_gradius, input_ports_gwarrior, gradius_roms, ORIENT_ROT0},
    salamand,
    clone_of(salamand, "salamanj", "Salamander (version J)"),
    clone_of(salamand, "lifefrce", "Lifeforce (US)"),
    clone_of(salamand, "lifefrcj", "Lifeforce (Japan)", {.input_port_list = input_ports_lifefrcj}),
    {"blkpnthr", "", "1987", "Black Panther", konami,
     construct_blkpnthr, input_ports_blkpnthr, blkpnthr_roms, ORIENT_ROT0},
    citybomb,
    clone_of(citybomb, "citybmrj", "City Bomber (Japan)"),
    kittenk,
    clone_of(kittenk, "nyanpani", "Nyan Nyan Panic (Japan)"),
};
// clang-format on

}  // namespace

extern const GameTable nemesis_games{games};

}  // namespace vesk
