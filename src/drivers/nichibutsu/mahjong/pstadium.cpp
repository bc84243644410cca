// Nichibutsu's mahjong boards of 1989 to 1991 with one large frame that scrolls both ways. The
// earlier ones make their sound on the main Z80; the later have a second Z80 for it.
#include "drivers/nichibutsu/mahjong/blitter.h"
#include "drivers/nichibutsu/mahjong/inputs.h"
#include "drivers/nichibutsu/mahjong/tmpz84c011.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// The low bytes of four 9-bit values, and a register with the ninth bit of each.
enum Position { DEST_X, DEST_Y, SCROLL_X, SCROLL_Y, NINTH_BITS };

struct {
    // NINTH_BITS is an index like the others, the last one, so there are five bytes.
    u8 positions[NINTH_BITS + 1]{};
} video;

// Registers are stored as written and put together when they are used. The low byte and its ninth
// bit can therefore come in either order, provided that both are there before the blit or the
// screen update that needs them.
template <Position Which>
void position_w(u32, u8 data) {
    video.positions[Which] = data;
}

int position(Position which) {
    // The enum value serves both as index and as bit number, so the order of Position is fixed by
    // the hardware register. With 0x34 in DEST_Y and 0x02 in NINTH_BITS the result is 0x134.
    return make_word(bit(video.positions[NINTH_BITS], which), video.positions[which]);
}

void pstadium_draw() {
    // The table is looked up once for the whole blit, after the program has chosen its bank.
    const u8* const clut = blitter.selected_clut();
    const auto draw = [clut](const BlitPixel& pixel) {
        // A clear entry leaves the old pixel, which lets a blit lay a shape over a picture.
        if (clut[pixel.nibble] != CLUT_CLEAR)
            blitter.frame.at(pixel.x, pixel.y) = clut[pixel.nibble];
    };
    // The position register counts backwards: ~p is -p - 1. With DEST_X at 0x100 and a size of 15
    // the run starts from -257 - 15 = -272. Bit 0 of the direction register says which way the
    // columns go.
    const BlitRun columns = Blitter::run_from(~position(DEST_X) - blitter.size_x, blitter.size_x,
                                              bit(blitter.direction, 0));
    // Rows work in the same way but start one lower. DEST_Y at 0x20 with a size of 7 gives -33 - 7
    // - 1 = -41. Bit 1 gives their direction.
    const BlitRun rows = Blitter::run_from(~position(DEST_Y) - blitter.size_y - 1, blitter.size_y,
                                           bit(blitter.direction, 1));
    GfxCursor source = blitter.source();
    // The number that for_each_pixel returns becomes the blitter's work, with 7500 as the limit
    // for this board.
    nbctl_add_blitter_work(for_each_pixel(columns, rows, source, draw), 7500);
}

bool pstadium_video_start() {
    // The five registers go into the saved state in raw form, so position() gives the same values
    // after a load.
    start_state("pstadium", video, video.positions);
    return blitter_start(pstadium_draw, 1024, 512, 1);
}

void show_frame_if(bool enabled, Bitmap* bitmap) {
    if (!enabled) return bitmap_fill(bitmap, Machine->pens[0]);
    // Horizontal scroll goes in steps of two pixels and, like the destination, is inverted. A
    // register of 0 gives -2 and 0x10 gives -34.
    const int right[] = {2 * ~position(SCROLL_X)};
    // Flipped, this comes to 239 minus the scroll, so the picture moves the opposite way. A scroll
    // of 0x20 gives 17 upright and 207 flipped.
    const int down = blitter.flipped() ? ~(position(SCROLL_Y) - 240) : position(SCROLL_Y) - 15;
    blitter.frame.show(bitmap, {right, down});
}

void pstadium_video_update(Bitmap* bitmap, const Rectangle*) {
    // These boards switch the display on with a set bit in the key select register, so a write
    // that selects keys also decides whether the picture shows.
    show_frame_if(bit(nbctl_key_select(), 5), bitmap);
}

void galkoku_video_update(Bitmap* bitmap, const Rectangle*) {
    // Here a set bit in the blitter's direction register blanks the screen, the opposite sense to
    // pstadium_video_update.
    show_frame_if(!bit(blitter.direction, 4), bitmap);
}

void set_video(MachineDescription& md, void (*update)(Bitmap*, const Rectangle*)) {
    // The window shows 638 by 240 pixels of a frame of 1024 by 512. The rest is room to draw in
    // and to scroll through.
    mdesc_set_screen(md, 1024, 512, {0, 637, 255, 494});
    // No init function is given, because the program writes the colours itself through the palette
    // handler in its memory map.
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, pstadium_video_start, update);
}

// --- The boards ---------------------------------------------------------------------------------

void sound_control_w(u32, u8 data) {
    // A byte with bit 7 clear also empties the sound latch. 0x81 leaves it alone and 0x01 clears
    // it, and in both cases the full byte goes on to the bank switch.
    if (!bit(data, 7)) sound_latch_clear(1);
    sound_rom_bank_w(0, data);
}

// Stands for ports that nothing drives, which read as all ones.
u8 open_bus_r(u32) { return 0xff; }

constexpr WriteFunction<u8> pstadium_palette_w = palette_pairs_w<"GGGGBBBBxxxxRRRR">;
// Five bits a gun, where pstadium_palette_w has four. The handler has to match the board, or the
// same bytes give wrong colours.
constexpr WriteFunction<u8> galkaika_palette_w = palette_pairs_w<"xRRRRRGGGGGBBBBB">;

// clang-format off
constexpr auto& pstadium_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf000, .palette = 0xf200}, pstadium_palette_w>;
// The memory maps from here on differ in where the look-up table and the palette lie, while the
// work RAM stays at 0xf800.
constexpr auto& triplew1_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf200, .palette = 0xf000}, pstadium_palette_w>;
constexpr auto& triplew2_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf400, .palette = 0xf000}, pstadium_palette_w>;
constexpr auto& mjlstory_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf700, .palette = 0xf200}, pstadium_palette_w>;
constexpr auto& av2mj1bb_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf500, .palette = 0xf000}, pstadium_palette_w>;
// No handler is named here, so this board takes the default one of palette_board_map.
constexpr auto& galkoku_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf000, .palette = 0xf400}>;
constexpr auto& galkaika_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf000, .palette = 0xf400}, galkaika_palette_w>;
constexpr auto& tokyogal_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf400, .palette = 0xf000}, galkaika_palette_w>;

constexpr MapRow<u8> galkoku_io[] = {
    {0x00, 0x06, {},               blitter_w},  // its own destination registers are not used
    {0x10, 0x10, {},               position_w<DEST_X>},
    {0x20, 0x20, {},               position_w<DEST_Y>},
    {0x30, 0x30, {},               position_w<SCROLL_X>},
    {0x40, 0x40, {},               position_w<SCROLL_Y>},
    {0x50, 0x50, {},               position_w<NINTH_BITS>},
    {0x60, 0x60, {},               blitter_bank_w<0xff>},
    {0x70, 0x70, {},               blitter_clut_bank_w},
    {0xc0, 0xc0, nbctl_coin_out_r, nbctl_nmi_clock_w},
    {0xf0, 0xf0, {},               nbctl_coin_out_w},
};

// The last row covers all 256 ports and must stay at the end, behind the rows for single ports. It
// makes other reads return 0xff and drops other writes.
constexpr MapRow<u8> pstadium_own_io[] = {
    {0x80, 0x80, {},             sound_latch_w},
    {0x90, 0x90, nbctl_status_r, {}},
    {0xa0, 0xa0, nbctl_keys_a_r, nbctl_key_select_w},
    {0xb0, 0xb0, nbctl_keys_b_r, {}},
    {0xf0, 0xf0, nbctl_dsw_a_r,  {}},
    {0xf8, 0xf8, nbctl_dsw_b_r,  {}},
    {0x00, 0xff, open_bus_r,     HANDLER_NOP},
};

// The blitter rows come first, ahead of the row that covers everything. Port 0xf0 then has two
// uses, as a write goes to the coin outputs and a read gives the first switches.
constexpr auto pstadium_io = join_maps(galkoku_io, pstadium_own_io);
// Port 0xb0 is a key input when read. These boards also use it for writing, which the plain map
// would ignore.
constexpr auto av2mj_io = amend_map(pstadium_io, {{0xb0, 0xb0, {}, nbctl_vcr_w}});

// The sound program has 0x20000 bytes, more than a Z80 can address, so the upper half of its space
// is a window onto one bank at a time.
constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,   HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_RAM,   HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_BANK1, {}},
};

// Port 0 has two unrelated uses: a read takes the command that the main CPU wrote to its port
// 0x80, and a write goes to the first DAC.
constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, sound_latch_r, DAC_data_0_w},
    {0x02, 0x02, {},            DAC_data_1_w},
    {0x04, 0x04, {},            sound_control_w},
    {0x06, 0x06, {},            HANDLER_NOP},
    {0x80, 0x80, {},            YM3812_select_0_w},
    {0x81, 0x81, {},            YM3812_data_0_w},
};
// clang-format on

constexpr YM3812Interface pstadium_ym3812{.baseclock = 4'000'000, .mixing_level = {35}};
constexpr DACInterface pstadium_dacs{.num = 2, .mixing_level = {50, 50}};

// Builds the later boards. Map and Io are template arguments, so every combination becomes a plain
// function that a GameRecord can point to. The controller board goes first, which makes the main
// Z80 CPU 1 and the sound Z80 CPU 2, as the ROM regions expect.
template <const auto& Map, const auto& Io = pstadium_io>
void with_sound_cpu(MachineDescription& md) {
    mdesc_add_controller_board(
        md, {.clock = 3'000'000, .interrupts = 1, .memory = Map, .ports = Io, .cpu_flags = 0});
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 3'900'000)
        ->memory(sound_map)
        .ports(sound_io)
        .vblank_irq(gen_irq0_hold, 128);
    set_video(md, pstadium_video_update);
    mdesc_add_sound(md, "", pstadium_ym3812);
    mdesc_add_sound(md, "", pstadium_dacs);
}

// Builds the earlier boards. Chip is used twice, for the ports and for the sound hardware, and
// both have to name the same chip.
template <const auto& Map, Music Chip = Music::ym3812>
void with_one_cpu(MachineDescription& md) {
    mdesc_add_controller_board(
        md, {.clock = 4'000'000, .memory = Map, .ports = BoardPorts<galkoku_io, Chip>::map});
    set_video(md, galkoku_video_update);
    mdesc_add_board_sound(md, Chip);
}

template <MachineConstructor Construct>
void with_battery(MachineDescription& md) {
    // The wrapped constructor runs first, so that nothing in it can replace the nvram handler set
    // afterwards.
    Construct(md);
    md.nvram_fn = nbctl_nvram_io;
}

// clang-format off
constexpr MachineConstructor construct_pstadium = with_sound_cpu<pstadium_map>;
constexpr MachineConstructor construct_finalbny = with_battery<construct_pstadium>;
constexpr MachineConstructor construct_triplew1 = with_sound_cpu<triplew1_map>;
constexpr MachineConstructor construct_triplew2 = with_sound_cpu<triplew2_map>;
constexpr MachineConstructor construct_mjlstory = with_sound_cpu<mjlstory_map>;
constexpr MachineConstructor construct_av2mj1bb = with_sound_cpu<av2mj1bb_map, av2mj_io>;
constexpr MachineConstructor construct_av2mj2rg = with_sound_cpu<pstadium_map, av2mj_io>;
constexpr MachineConstructor construct_galkoku  = with_one_cpu<galkoku_map>;
// The wrappers nest: this is the galkoku board with another sound chip, and then the battery on
// top.
constexpr MachineConstructor construct_hyouban  = with_battery<with_one_cpu<galkoku_map, Music::ay8910>>;
constexpr MachineConstructor construct_galkaika = with_one_cpu<galkaika_map>;
// Built on the galkaika board, although its record below is a clone of tokyogal. The two place the
// look-up table and the palette at different addresses.
constexpr MachineConstructor construct_tokimbsj = with_battery<construct_galkaika>;
constexpr MachineConstructor construct_tokyogal = with_one_cpu<tokyogal_map>;
// clang-format on

// --- The games ----------------------------------------------------------------------------------

// Three programs need the third byte of their ROM changed.
template <BoardTraits Board>
void init_patched() {
    init_board<Board>();
    // The change is made in the loaded ROM image, so it has to be there before the CPU runs that
    // code. The games that need it are galkaika, tokyogal and tokimbsj.
    region_base(REGION_TYPE_CPU1)[2] = 0x56;
}

// clang-format off
constexpr auto pstadium_controls =
    join(coin_port(IPT_COIN1, IPT_START3, IPT_SERVICE1), mahjong_panel);

constexpr auto pstadium_ports = join(
    port(four_difficulties, unknown_settings<0x04>("Coinage"), unknown_settings<0x08>("Demo Sounds"),
         on_when_high(0x10, "Game Sounds", is_default), unknown_settings<0x20>("Flip Screen"),
         unknown_settings<0x40>("Character Display Test"), on_when_low(0x80, "Graphic ROM Test")),
    port(active_low(0xff, IPT_UNUSED)),
    pstadium_controls);

// Serves the games whose switches are not known. The coin port and the panel are the same as in
// pstadium_ports.
constexpr auto unknown_ports = join(unknown_banks, pstadium_controls);

// The sound ROMs are loaded with psdm_03 in the lower half and psdm_02 in the upper. The 17
// graphics ROMs of 0x10000 fill 0x110000 bytes.
constexpr auto pstadium_roms = join(
    rom_image(REGION_TYPE_CPU1, "psdm_01.bin", 0x10000),
    rom_region(REGION_TYPE_CPU2, 0x20000), rom_series(0, 0x10000, {"psdm_03.bin", "psdm_02.bin"}),
    rom_region(REGION_TYPE_GFX1, 0x110000),
    rom_series(0, 0x10000, {
        "psdm_04.bin", "psdm_05.bin", "psdm_06.bin", "psdm_07.bin", "psdm_08.bin", "psdm_09.bin",
        "psdm_10.bin", "psdm_11.bin", "psdm_12.bin", "psdm_13.bin", "psdm_14.bin", "psdm_15.bin",
        "psdm_16.bin", "psdm_17.bin", "psdm_18.bin", "psdm_19.bin", "psdm_20.bin"}));

// The other boards take their layout from this set, so a change of size in pstadium_roms reaches
// them as well.
constexpr auto board_roms = unnamed(pstadium_roms);

// The samples fill the four banks that the controller can reach.
constexpr auto galkoku_roms =
    join(without_region(board_roms, REGION_TYPE_CPU2), unnamed_image(REGION_TYPE_SOUND1, 0x20000));

// The wiring round the controller.
constexpr BoardTraits pstadium_wiring{.controller = {.switches = SwitchOrder::even_bits}};
// The same as pstadium_wiring but with a hopper, which the [BET] version of Vanilla Syndrome uses.
constexpr BoardTraits finalbny_wiring{
    .controller = {.switches = SwitchOrder::even_bits, .hopper = true}};
constexpr BoardTraits galkoku_wiring{.controller = {.switches = SwitchOrder::nibbles_reversed}};
constexpr BoardTraits hyouban_wiring{
    .controller = {.switches = SwitchOrder::nibbles_reversed, .hopper = true}};

// This record and the two after it stand outside the table because clone_of needs the parent as a
// constant. The clone then names just the fields that differ.
constexpr GameRecord vanilla{"vanilla", "", "1991", "Mahjong Vanilla Syndrome (Japan)",
    "Nichibutsu",
    construct_pstadium, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>};
constexpr GameRecord galkoku{"galkoku", "", "1989", "Mahjong Gal no Kokuhaku (Japan)",
    "Nichibutsu/T.R.TEC",
    construct_galkoku, unknown_ports, galkoku_roms, ORIENT_ROT0, init_board<galkoku_wiring>};
constexpr GameRecord tokyogal{"tokyogal", "", "1989", "Tokyo Gal Zukan (Japan)", "Nichibutsu",
    construct_tokyogal, unknown_ports, galkoku_roms, ORIENT_ROT0, init_patched<galkoku_wiring>};

// Each record has to pair a constructor with matching ROMs and wiring: board_roms with the boards
// that have a sound CPU, galkoku_roms with the others. The two AV2Mahjong games take the default
// wiring and are marked as not working.
constexpr GameRecord games[] = {
    {"pstadium", "", "1990", "Mahjong Panic Stadium (Japan)", "Nichibutsu",
     construct_pstadium, pstadium_ports, pstadium_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    {"triplew1", "", "1989", "Mahjong Triple Wars (Japan)", "Nichibutsu",
     construct_triplew1, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    {"triplew2", "", "1990", "Mahjong Triple Wars 2 (Japan)", "Nichibutsu",
     construct_triplew2, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    {"ntopstar", "", "1990", "Mahjong Nerae! Top Star (Japan)", "Nichibutsu",
     construct_pstadium, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    {"mjlstory", "", "1991", "Mahjong Jikken Love Story (Japan)", "Nichibutsu",
     construct_mjlstory, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    vanilla,
    clone_of(vanilla, "finalbny", "Mahjong Final Bunny [BET] (Japan)",
             {.construct_fn = construct_finalbny,
              .init_fn = init_with_cleared_ram<finalbny_wiring>}),
    {"qmhayaku", "", "1991", "Quiz-Mahjong Hayaku Yatteyo! (Japan)", "Nichibutsu",
     construct_pstadium, unknown_ports, board_roms, ORIENT_ROT0, init_board<pstadium_wiring>},
    galkoku,
    clone_of(galkoku, "hyouban", "Mahjong Hyouban Musume [BET] (Japan)",
             {.construct_fn = construct_hyouban, .init_fn = init_board<hyouban_wiring>}),
    {"galkaika", "", "1989", "Mahjong Gal no Kaika (Japan)", "Nichibutsu/T.R.TEC",
     construct_galkaika, unknown_ports, galkoku_roms, ORIENT_ROT0, init_patched<galkoku_wiring>},
    tokyogal,
    clone_of(tokyogal, "tokimbsj", "Tokimeki Bishoujo [BET] (Japan)",
             {.construct_fn = construct_tokimbsj, .init_fn = init_patched<hyouban_wiring>}),
    {"mcontest", "", "1989", "Miss Mahjong Contest (Japan)", "Nichibutsu",
     construct_galkoku, unknown_ports, galkoku_roms, ORIENT_ROT0, init_board<galkoku_wiring>},
    {"uchuuai", "", "1989", "Mahjong Uchuu yori Ai wo komete (Japan)", "Nichibutsu",
     construct_galkoku, unknown_ports, galkoku_roms, ORIENT_ROT0, init_board<galkoku_wiring>},
    {"av2mj1bb", "", "1991", "AV2Mahjong No.1 Bay Bridge no Seijo (Japan)", "MIKI SYOUJI/AV JAPAN",
     construct_av2mj1bb, unknown_ports, board_roms, GAMEFLAG_NOT_WORKING, init_board<>},
    {"av2mj2rg", "", "1991", "AV2Mahjong No.2 Rouge no Kaori (Japan)", "MIKI SYOUJI/AV JAPAN",
     construct_av2mj2rg, unknown_ports, board_roms, GAMEFLAG_NOT_WORKING, init_board<>},
};
// clang-format on

}  // namespace

extern const GameTable pstadium_games{games};

}  // namespace vesk
