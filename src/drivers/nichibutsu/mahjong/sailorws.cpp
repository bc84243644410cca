// Nichibutsu's mahjong boards of 1991 to 1995: two TMPZ84C011s, one for the game and its one or two
// blitter layers, and one for the sound. Nearly every game has the devices at ports of its own.
#include "drivers/nichibutsu/mahjong/controller.h"
#include "drivers/nichibutsu/mahjong/inputs.h"
#include "drivers/nichibutsu/mahjong/layered_video.h"
#include "drivers/nichibutsu/mahjong/tmpz84c011.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// Two banks, each with 256 bytes of red, of green and of blue.
void mscoutm_palette_w(u32 offset, u8 data) {
    // The byte is stored first, because the colour is then rebuilt from all three of its bytes.
    // Changing a whole colour takes three writes, and until the last it mixes old and new values.
    paletteram[offset] = data;
    // Offset 0x4a5 is a green byte: 0x4a5 / 0x300 gives bank 1 and the low byte gives entry 0xa5,
    // so the three bytes are read at 0x3a5, 0x4a5 and 0x5a5 and set colour 421. Taking the index
    // without removing the bank first works because 0x300 is a multiple of 0x100.
    const u32 bank = offset / 0x300, index = offset % 0x100;
    const u8* const red = &paletteram[bank * 0x300 + index];
    palette_set_color(bank * 256 + index, red[0], red[0x100], red[0x200]);
}

template <int Layer>
u8 layer_r(u32 offset) {
    return layer_read(Layer, offset);
}

template <int Layer>
void layer_w(u32 offset, u8 data) {
    layer_write(Layer, offset, data);
}

template <int Layer>
void clut_w(u32 offset, u8 data) {
    layer_clut_write(Layer, offset, data);
}

// One bank number serves both layers, so the second gets it too on boards that wire only the first
// one's ports.
void select_clut(u8 bank) {
    for (const int layer : {0, 1}) layer_select_clut(layer, bank);
}

// --- The main CPU's parallel ports --------------------------------------------------------------

struct {
    // A set bit marks a selected row, the inverse of what the CPU writes: 0xef is kept as 0x10.
    u8 key_rows = 0;
    // Runs on past 15 and wraps at 256, a multiple of 16, so the remainder taken in sailorws_input
    // never jumps.
    u8 switch_number = 0;
    bool coin_out = false;
} board;

void key_select_w(u32, u8 data) { board.key_rows = ~data; }

// The sixteen switches come one at a time, in the top bit of the panel's last row.
u8 sailorws_input(u32 port) {
    // Bit 0 is replaced by the state that writes to port E have left, so whatever the input port
    // supplies there is not seen.
    if (port == PIO_A) return with_bit<u8>(input_port_read(2), 0, board.coin_out);
    if (port != PIO_B) return 0xff;
    // The switch goes in only when the fifth row is selected alone. With a second row selected as
    // well, as in 0x18, bit 7 stays as panel_row gave it.
    if (board.key_rows != 0x10) return panel_row(board.key_rows);
    // Input port 1 makes the upper byte, so switch number 9 is bit 1 of that port, which sailorws
    // lists as DIPSW 2-2.
    const u16 switches = make_word(input_port_read(1), input_port_read(0));
    return with_bit(panel_row(board.key_rows), 7, bit(switches, board.switch_number % 16));
}

void sailorws_output(u32 port, u8 data) {
    // The top two bits of port C work the counter: 00 sets it back to the first switch, 11 steps
    // it, and 01 and 10 leave it alone. Each write of 11 counts, with no return to another value
    // needed, so 0xc0 written twice moves on by two.
    if (port == PIO_C && data >> 6 == 0) board.switch_number = 0;
    if (port == PIO_C && data >> 6 == 3) ++board.switch_number;
    if (port == PIO_D) select_clut(data);
    // With bit 2 clear the state is forced to true; with it set, each write flips the state. From
    // true, two writes of 0x04 give false and then true again. The zero that the chip's start
    // writes to every port makes it true.
    if (port == PIO_E) board.coin_out = !bit(data, 2) || !board.coin_out;
}

// The switches are not mixed into the panel here, since two_pass_io puts them on the bus. Port A
// carries both the inputs and the key select, and its direction register decides which bits read
// back from the latch instead of from here.
u8 mscoutm_input(u32 port) {
    if (port == PIO_A) return input_port_read(2);
    return port == PIO_B ? panel_row(board.key_rows) : 0xff;
}

// The chip's start writes zero to every port, so key_rows begins as 0xff on these boards.
// sailorws_output ignores port A, and there the rows wait for a write through key_select_w.
void mscoutm_output(u32 port, u8 data) {
    if (port == PIO_A) key_select_w(0, data);
    if (port == PIO_D) select_clut(data);
    if (port == PIO_E) layers_set_pass(data);
}

// Tmpz84c011 takes its wiring by reference and holds its latches in a static member, so each pair
// of wiring and CTC number is a type with latches of its own.
constexpr ParallelWiring sailorws_wiring{sailorws_input, sailorws_output};
constexpr ParallelWiring mscoutm_wiring{mscoutm_input, mscoutm_output};

using SailorwsCpu = Tmpz84c011<sailorws_wiring, 0>;
using MscoutmCpu = Tmpz84c011<mscoutm_wiring, 0>;

// --- The boards ---------------------------------------------------------------------------------

// Where a game has its memory and devices: few games have them all at the same places.
struct Memory {
    // The last address, not a size: 0xefff means 60 KB of ROM.
    u32 rom_end;
    u32 palette;  // 512 bytes
    u32 ram;      // 2 KB
};

constexpr Memory sailorws_memory{.rom_end = 0xefff, .palette = 0xf000, .ram = 0xf800};
constexpr Memory mjuraden_memory{.rom_end = 0xefff, .palette = 0xf200, .ram = 0xf800};
constexpr Memory koinomp_memory{.rom_end = 0xdfff, .palette = 0xe000, .ram = 0xe800};
constexpr Memory ngpgal_memory{.rom_end = 0xcfff, .palette = 0xd000, .ram = 0xd800};

struct Wiring {
    Memory memory = sailorws_memory;
    // The ports of each layer's blitter and colour look-up table. Boards of one layer, and some of
    // two, have the ports of the first only.
    u32 layer0;
    // Zero means that the second layer has no ports, and wiring_io then leaves its rows out.
    u32 layer1 = 0;
    // The defaults build on members declared before them, so the order of declaration matters. A
    // layer0 of 0x60 puts this table at 0x70.
    u32 clut0 = layer0 + 0x10;
    u32 clut1 = layer1 + 0x10;
    u32 sound_latch;
    u32 key_select;
    // This is separate from layer1 because a board can draw two layers without ports for the
    // second: mjuraden leaves layer1 at zero and keeps this default.
    Layers video = Layers::two;
    bool battery = false;
};

// The boards of 1994 draw 8-bit pictures in two passes, with their second layer's ports 20h above
// the first's.
struct TwoPassWiring {
    u32 palette;  // 1,536 bytes
    u32 layers;
    u32 switches;  // then, 4 above, the sound latch
    // Seven ports from here on accept writes that do nothing.
    u32 unused;
};

// clang-format off
template <Memory M>
constexpr auto main_map = amend_map(rom_and_ram<M.rom_end, M.ram, M.ram + 0x7ff>, {
    {M.palette, M.palette + 0x1ff, HANDLER_RAM,
     {palette_pairs_w<"GGGGRRRRxxxxBBBB">, &paletteram}}});

// The palette lies inside the range of the RAM row below it, at 0xe600 to 0xebff on mscoutm, so
// its own row has to take precedence there or colours would never be set.
template <u32 Palette>
constexpr MapRow<u8> two_pass_map[] = {
    {0x0000,  0xdfff,          HANDLER_ROM, HANDLER_ROM},
    {Palette, Palette + 0x5ff, HANDLER_RAM, {mscoutm_palette_w, &paletteram}},
    {0xe000,  0xffff,          HANDLER_RAM, HANDLER_RAM},
};

// Reads and writes have separate rows because their ranges differ: two registers can be read, but
// sixteen written.
template <int Layer, u32 Registers, u32 Clut = Registers + 0x10>
constexpr MapRow<u8> layer_io[] = {
    {Registers, Registers + 0x01, layer_r<Layer>, {}},
    {Registers, Registers + 0x0f, {},             layer_w<Layer>},
    {Clut,      Clut + 0x0f,      {},             clut_w<Layer>},
};

// The last row swallows writes to three ports just above the latch. With the latch at 0xf0 they
// are 0xf2 to 0xf4, and the key select must stay clear of them, as it does at 0xf6.
template <Wiring W>
constexpr auto panel_io = amend_map(SailorwsCpu::ports, {
    {W.sound_latch,     W.sound_latch,     {}, sound_latch_w},
    {W.key_select,      W.key_select,      {}, key_select_w},
    {W.sound_latch + 2, W.sound_latch + 4, {}, HANDLER_NOP},
});

// The choice is made at compile time, so each branch can return a type of its own. Mapping a
// second layer at zero regardless would also lay its colour table over ports 0x10 to 0x1f, where
// the chip's CTC is.
template <Wiring W>
constexpr auto wiring_io() {
    if constexpr (W.layer1 != 0) {
        return join_maps(layer_io<0, W.layer0, W.clut0>, layer_io<1, W.layer1, W.clut1>,
                         panel_io<W>);
    } else {
        return join_maps(layer_io<0, W.layer0, W.clut0>, panel_io<W>);
    }
}

// The second bank of switches has the lower port. On mscoutm, 0x80 reads input port 1, 0x82 reads
// input port 0 and 0x84 takes the sound commands, while the layers sit at 0xc0 and 0xe0 with their
// tables at 0xd0 and 0xf0.
template <TwoPassWiring W>
constexpr auto two_pass_io = amend_map(
    join_maps(layer_io<0, W.layers>, layer_io<1, W.layers + 0x20>, MscoutmCpu::ports), {
    {W.switches,     W.switches,     reversed_port_r<1>, {}},
    {W.switches + 2, W.switches + 2, reversed_port_r<0>, {}},
    {W.switches + 4, W.switches + 4, {},                 sound_latch_w},
    {W.unused,       W.unused + 6,   {},                 HANDLER_NOP},
});
// clang-format on

void vblank_trigger() {
    // The line goes up and straight down again, so that every vertical blank gives channel 1 of
    // the main CPU's CTC a complete pulse. Left high, it would have no new edge to offer next
    // time.
    z80ctc_trigger(0, 1, true);
    z80ctc_trigger(0, 1, false);
}

template <typename MainCpu>
void board_start() {
    start_state("sailorws", board, board.key_rows, board.switch_number, board.coin_out);
    MainCpu::start();
    sound_board_start<1>();
    // Both chips' CTCs are set up in this one call, number 0 for the main CPU and 1 for the sound
    // CPU. The clocks and interrupt handlers are listed in that order, so each CTC counts at the
    // rate of its own CPU.
    z80ctc_config({.count = 2,
                   .clock = {Machine->mdesc->cpus[0].clock, Machine->mdesc->cpus[1].clock},
                   .intr = {ctc_interrupt<0>, ctc_interrupt<1>},
                   .zc0 = {z80ctc_trg_w<1, 3>}});
}

template <typename MainCpu, typename Map, typename Io>
void add_board(MachineDescription& md, const Map& map, const Io& io, Layers video, int colors) {
    // The main CPU has to be added before the sound board, because board_start and the interrupt
    // handlers refer to the two as CPU 0 and CPU 1.
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(map)
        .ports(io)
        .configuration(&MainCpu::daisy_chain)
        .vblank_irq(vblank_trigger);
    mdesc_add_sound_board<1>(md);
    md.machine_start_fn = board_start<MainCpu>;
    mdesc_set_layered_video(md, video, colors);
}

template <Wiring W>
void construct(MachineDescription& md) {
    // wiring_io returns the joined map by value; the static gives each wiring one copy that lasts
    // as long as the program.
    static constexpr auto io = wiring_io<W>();
    // The 512 bytes of palette hold two bytes a colour, hence 256 colours.
    add_board<SailorwsCpu>(md, main_map<W.memory>, io, W.video, 256);
    if (W.battery) md.nvram_fn = generic_nvram_handler_00;
}

template <TwoPassWiring W>
void construct_two_pass(MachineDescription& md) {
    // Two banks of 256 colours, at three bytes each, account for the 1,536 bytes of palette.
    add_board<MscoutmCpu>(md, two_pass_map<W.palette>, two_pass_io<W>, Layers::two_two_pass, 512);
}

// clang-format off
constexpr auto construct_sailorws = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0x80, .sound_latch = 0xf0, .key_select = 0xf6}>;
// The same as sailorws but for the battery and the latch and key select, which are both 8 higher.
constexpr auto construct_sailorwr = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0x80, .sound_latch = 0xf8, .key_select = 0xfe, .battery = true}>;
constexpr auto construct_otatidai = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0x80, .sound_latch = 0xa0, .key_select = 0xb8}>;
constexpr auto construct_psailor1 = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0xc0, .sound_latch = 0xf0, .key_select = 0xf6}>;
constexpr auto construct_psailor2 = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0xa0, .sound_latch = 0xe0, .key_select = 0xf6}>;
constexpr auto construct_pachiten = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0xa0, .sound_latch = 0xe0, .key_select = 0xe6, .battery = true}>;
constexpr auto construct_gal10ren = construct<Wiring{
    .layer0 = 0x60, .layer1 = 0xa0, .sound_latch = 0xc0, .key_select = 0xd8}>;
constexpr auto construct_koinomp  = construct<Wiring{.memory = koinomp_memory,
    .layer0 = 0x80, .layer1 = 0xa0, .sound_latch = 0xc0, .key_select = 0xc6}>;
constexpr auto construct_ultramhm = construct<Wiring{.memory = koinomp_memory,
    .layer0 = 0x80, .layer1 = 0xa0, .sound_latch = 0xc0, .key_select = 0xc6, .battery = true}>;
constexpr auto construct_mkeibaou = construct<Wiring{
    .layer0 = 0x80, .layer1 = 0xa0, .sound_latch = 0xd8, .key_select = 0xde}>;
// The latch and the key select fit between the chip's own CTC, which ends at 0x13, and its port D
// at 0x30.
constexpr auto construct_mjlaman  = construct<Wiring{
    .layer0 = 0x80, .layer1 = 0xe0, .sound_latch = 0x20, .key_select = 0x26}>;
// The first layer has the higher ports here: 0xe0 with its table at 0xf0, against 0x60 and 0x70
// for the second.
constexpr auto construct_renaiclb = construct<Wiring{
    .layer0 = 0xe0, .layer1 = 0x60, .sound_latch = 0x20, .key_select = 0x2c}>;
// The colour tables are crossed, each following the other layer's registers. The defaults would
// give 0xd0 for the first and 0x90 for the second, so both have to be spelt out.
constexpr auto construct_patimono = construct<Wiring{
    .layer0 = 0xc0, .layer1 = 0x80, .clut0 = 0x90, .clut1 = 0xd0,
    .sound_latch = 0xa0, .key_select = 0xb0}>;
constexpr auto construct_mjanbari = construct<Wiring{
    .layer0 = 0xc0, .layer1 = 0x80, .clut0 = 0x90, .clut1 = 0xd0,
    .sound_latch = 0xa0, .key_select = 0xb0, .battery = true}>;

constexpr auto construct_mjuraden = construct<Wiring{.memory = mjuraden_memory,
    .layer0 = 0x80, .sound_latch = 0xb0, .key_select = 0xb6}>;
constexpr auto construct_mmehyou  = construct<Wiring{.memory = koinomp_memory,
    .layer0 = 0x80, .sound_latch = 0xa0, .key_select = 0xb0, .battery = true}>;
constexpr auto construct_mjkoiura = construct<Wiring{.memory = mjuraden_memory,
    .layer0 = 0x80, .sound_latch = 0xa0, .key_select = 0xb0, .video = Layers::one}>;
constexpr auto construct_mjgottsu = construct<Wiring{.memory = ngpgal_memory,
    .layer0 = 0x80, .sound_latch = 0xa0, .key_select = 0xb0, .video = Layers::one}>;
// cmehyou is built from this too, so a change of ports here reaches both games.
constexpr auto construct_ngpgal   = construct<Wiring{.memory = ngpgal_memory,
    .layer0 = 0xc0, .sound_latch = 0xa0, .key_select = 0xb0, .video = Layers::one}>;

// The palette ends at 0xebff, which leaves RAM on both sides of it, from 0xe000 and from 0xec00.
constexpr auto construct_mscoutm  = construct_two_pass<TwoPassWiring{
    .palette = 0xe600, .layers = 0xc0, .switches = 0x80, .unused = 0xa0}>;
constexpr auto construct_imekura  = construct_two_pass<TwoPassWiring{
    .palette = 0xe000, .layers = 0xc0, .switches = 0x80, .unused = 0xb0}>;
// The second layer follows at 0xc0, and the tables at 0xb0 and 0xd0, which keeps all of them below
// the switches.
constexpr auto construct_mjegolf  = construct_two_pass<TwoPassWiring{
    .palette = 0xe000, .layers = 0xa0, .switches = 0xe0, .unused = 0x80}>;

// --- The games ----------------------------------------------------------------------------------

// Of the difficulty, only the order of the middle settings is known: "2", "3".
constexpr auto sailorws_ports = join(
    port(dip(0x03, "Difficulty", {{3, "1", is_default}, {2, "Unknown"}, {1, "Unknown"}, {0, "4"}}),
         on_when_low(0x04, "Infinite Bra"), on_when_high(0x08, "Demo Sounds", is_default),
         on_when_high(0x10, "Game Sounds", is_default),
         on_when_high(0x20, "Flip Screen"), on_when_low(0x40, "Character Display Test"),
         on_when_low(0x80, "Graphic ROM Test")),
    port(on_when_low(0x01, "DIPSW 2-1"), on_when_low(0x02, "DIPSW 2-2"),
         on_when_low(0x04, "DIPSW 2-3"), on_when_low(0x08, "DIPSW 2-4"),
         on_when_low(0x10, "DIPSW 2-5"), on_when_low(0x20, "DIPSW 2-6"),
         on_when_low(0x40, "DIPSW 2-7"), on_when_low(0x80, "DIPSW 2-8")),
    mjsikaku_controls);

// The switch banks must come before the controls, because the handlers read the banks as input
// ports 0 and 1 and the first of the controls as port 2.
constexpr auto unknown_ports = join(unknown_banks, mjsikaku_controls);

// The eight graphics images of 512 KB fill the 4 MB region exactly.
constexpr auto sailorws_roms = join(
    rom_image(REGION_TYPE_CPU1, "slws_01.bin", 0x10000),
    rom_image(REGION_TYPE_CPU2, "slws_02.bin", 0x20000),
    rom_region(REGION_TYPE_GFX1, 0x400000),
    rom_series(0, 0x80000, {
        "slws_03.bin", "slws_04.bin", "slws_05.bin", "slws_06.bin", "slws_07.bin", "slws_08.bin",
        "slws_09.bin", "slws_10.bin"}));

// Derived from the set above, so a change to its regions carries over to the games that use this
// one.
constexpr auto board_roms = unnamed(sailorws_roms);

// Defined outside the table so that clone_of can take it as the parent of sailorwr, as mjgottsu is
// for bakuhatu.
constexpr GameRecord sailorws{"sailorws", "", "1993", "Mahjong Sailor Wars (Japan)", "Nichibutsu",
    construct_sailorws, sailorws_ports, sailorws_roms};
constexpr GameRecord mjgottsu{"mjgottsu", "", "1991", "Mahjong Gottsu ee-kanji (Japan)",
    "Nichibutsu", construct_mjgottsu, unknown_ports, board_roms};

constexpr GameRecord games[] = {
    {"mjuraden", "", "1992", "Mahjong Uranai Densetsu (Japan)", "Nichibutsu/Yubis",
     construct_mjuraden, unknown_ports, board_roms},
    {"koinomp", "", "1992", "Mahjong Koi no Magic Potion (Japan)", "Nichibutsu",
     construct_koinomp, unknown_ports, board_roms},
    {"patimono", "", "1992", "Mahjong Pachinko Monogatari (Japan)", "Nichibutsu",
     construct_patimono, unknown_ports, board_roms},
    {"mjanbari", "", "1992", "Medal Mahjong Janjan Baribari [BET] (Japan)",
     "Nichibutsu/Yubis/AV JAPAN",
     construct_mjanbari, unknown_ports, board_roms},
    {"mmehyou", "", "1992", "Medal Mahjong Circuit no Mehyou [BET] (Japan)", "Nichibutsu/Kawakusu",
     construct_mmehyou, unknown_ports, board_roms},
    {"ultramhm", "", "1993", "Ultra Maru-hi Mahjong (Japan)", "Apple",
     construct_ultramhm, unknown_ports, board_roms},
    {"gal10ren", "", "1993", "Mahjong Gal 10-renpatsu (Japan)", "FUJIC",
     construct_gal10ren, unknown_ports, board_roms},
    {"renaiclb", "", "1993", "Mahjong Ren-ai Club (Japan)", "FUJIC",
     construct_renaiclb, unknown_ports, board_roms},
    {"mjlaman", "", "1993", "Mahjong La Man (Japan)", "Nichibutsu/AV JAPAN",
     construct_mjlaman, unknown_ports, board_roms},
    {"mkeibaou", "", "1993", "Mahjong Keibaou (Japan)", "Nichibutsu",
     construct_mkeibaou, unknown_ports, board_roms},
    {"pachiten", "", "1993", "Medal Mahjong Pachi-Slot Tengoku [BET] (Japan)",
     "Nichibutsu/MIKI SYOUJI/AV JAPAN",
     construct_pachiten, unknown_ports, board_roms},
    sailorws,
    clone_of(sailorws, "sailorwr", "Mahjong Sailor Wars-R [BET] (Japan)",
             {.construct_fn = construct_sailorwr, .input_port_list = unknown_ports,
              .rom_list = board_roms}),
    {"psailor1", "", "1994", "Bishoujo Janshi Pretty Sailor 18-kin (Japan)", "SPHINX",
     construct_psailor1, unknown_ports, board_roms},
    {"psailor2", "", "1994", "Bishoujo Janshi Pretty Sailor 2 (Japan)", "SPHINX",
     construct_psailor2, unknown_ports, board_roms},
    {"otatidai", "", "1995", "Disco Mahjong Otachidai no Okite (Japan)", "SPHINX",
     construct_otatidai, unknown_ports, board_roms},
    {"ngpgal", "", "1991", "Nekketsu Grand-Prix Gal (Japan)", "Nichibutsu",
     construct_ngpgal, unknown_ports, board_roms},
    mjgottsu,
    clone_of(mjgottsu, "bakuhatu", "Mahjong Bakuhatsu Junjouden (Japan)"),
    {"cmehyou", "", "1992", "Mahjong Circuit no Mehyou (Japan)", "Nichibutsu/Kawakusu",
     construct_ngpgal, unknown_ports, board_roms},
    {"mjkoiura", "", "1992", "Mahjong Koi Uranai (Japan)", "Nichibutsu",
     construct_mjkoiura, unknown_ports, board_roms},
    {"mscoutm", "", "1994", "Mahjong Scout Man (Japan)", "SPHINX/AV JAPAN",
     construct_mscoutm, unknown_ports, board_roms},
    {"imekura", "", "1994", "Imekura Mahjong (Japan)", "SPHINX/AV JAPAN",
     construct_imekura, unknown_ports, board_roms},
    {"mjegolf", "", "1994", "Mahjong Erotica Golf (Japan)", "FUJIC/AV JAPAN",
     construct_mjegolf, unknown_ports, board_roms},
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its source file unless declared extern, and then
// other files could not link to the table.
extern const GameTable sailorws_games{games};

}  // namespace vesk
