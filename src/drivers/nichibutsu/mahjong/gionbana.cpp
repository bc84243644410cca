// Nichibutsu's mahjong boards of 1988 to 1991 with 256 colours of palette RAM: one Z80 with the
// board controller, and a blitter that draws into one layer or two.
#include "drivers/nichibutsu/mahjong/blitter.h"
#include "drivers/nichibutsu/mahjong/inputs.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// `blitter.frame` is the layer that scrolls. Where there is a second frame, it lies still behind.
constexpr u8 LAYER_STILL = 0x01;
constexpr u8 LAYER_SCROLLED = 0x02;
constexpr u8 LAYER_TRANSPARENT = 0x08;

// `has_two_layers` is fixed by the template argument of `gionbana_video_start`, while the other
// two fields change as the game runs and are the ones handed to `start_state`.
struct {
    bool has_two_layers = false;
    u8 layer_select = 0;
    // Either 0 or -2: the vertical offset at which the still layer is shown.
    int still_scroll = 0;
} video;

// The palette is two halves of 256 bytes here, not pairs: colour n has its first byte at n and its
// second at 256 + n. A write to the first half is only stored, and the colour changes when its
// byte in the second half is written. A write to 0x105 thus sets colour 5 from byte 5, which holds
// green and red, and from the new byte, whose low nibble is blue.
void split_palette_w(u32 offset, u8 data) {
    paletteram[offset] = data;
    if (offset < 256) return;
    palette_set_packed(offset - 256, make_word(paletteram[offset - 256], data), "GGGGRRRRxxxxBBBB");
}

// The still layer's offset is worked out here and nowhere else, so it follows the flip in force at
// the last write to this port. The value written has no part in it.
void gionbana_scroll_w(u32, u8 data) {
    blitter_scroll_w(0, data);
    video.still_scroll = blitter.flipped() ? -2 : 0;
}

// Read at the start of each blit, and not by the screen update, so a change leaves what is already
// drawn as it is.
void gionbana_layer_select_w(u32, u8 data) { video.layer_select = data; }

// Turns each nibble of one blit into a colour through the selected look-up table, and writes it to
// the still frame, the scrolled frame or both, as the select bits say. With neither bit set the
// source is still read and the work still counted, but nothing is drawn.
void gionbana_draw() {
    // A board with one layer ignores the port and draws as if 0x0a had been written, so that no
    // blit there touches `second_frame`.
    const u8 select =
        video.has_two_layers ? video.layer_select : LAYER_SCROLLED | LAYER_TRANSPARENT;
    const bool scrolled_only = video.has_two_layers && !(select & LAYER_STILL);
    // With a select of 0x02 a clear pixel erases what lies under it. With 0x0a, 0x01 or 0x03 it
    // leaves the old pixel alone.
    const bool keeps_clear_pixels = select & (LAYER_STILL | LAYER_TRANSPARENT);
    // Unflipped, this is the opposite of the scroll that the update shows the frame with. It may
    // take a row below zero, which `at` wraps: row 5 with a scroll of 10 goes to -5, and so to row
    // 251 of 256.
    const int shift = blitter.flipped() ? blitter.scroll + 2 : -blitter.scroll;
    const u8* const clut = blitter.selected_clut();

    const auto draw = [&](const BlitPixel& pixel) {
        const u8 color = clut[pixel.nibble];
        if (color == CLUT_CLEAR && keeps_clear_pixels) return;
        // On a board with two layers, colour 0x7f drawn to the scrolled layer alone also becomes
        // blank, and the still layer shows through it. With a select of 0x0a, then, 0xff keeps the
        // old pixel while 0x7f wipes it. Once the still bit is set, 0x7f is a colour like the
        // rest.
        const bool erases = color == CLUT_CLEAR || (scrolled_only && color == 0x7f);
        const u16 pen = erases ? BlitFrame::blank : color;
        // The still frame takes the row as given, without the shift, since its picture does not
        // follow the scroll.
        if (select & LAYER_STILL) blitter.second_frame.at(pixel.x, pixel.y) = pen;
        if (select & LAYER_SCROLLED) blitter.frame.at(pixel.x, pixel.y + shift) = pen;
    };
    GfxCursor source = blitter.source();
    // The count is of source bytes, not pixels: 8 columns by 16 rows make 128 bytes and 256
    // pixels.
    nbctl_add_blitter_work(
        for_each_pixel(blitter.take_columns(), blitter.take_rows(), source, draw), 4650);
}

// The number of layers is a template argument because the machine description takes a plain
// function, which has no other way to be told it.
template <int Layers>
bool gionbana_video_start() {
    start_state("gionbana", video, video.layer_select, video.still_scroll);
    video.has_two_layers = Layers == 2;
    return blitter_start(gionbana_draw, 512, 256, Layers);
}

void gionbana_video_update(Bitmap* bitmap, const Rectangle*) {
    // Blank is a pen number, so it goes through the palette like the others, and a display that is
    // off shows colour 0.
    if (!blitter.display_enabled()) return bitmap_fill(bitmap, Machine->pens[BlitFrame::blank]);
    // The still layer must be shown first, as the scrolled one is then laid over it and lets it
    // through wherever its pixels are blank. With one layer the frame is no overlay, and covers
    // the whole picture by itself.
    if (video.has_two_layers) blitter.second_frame.show(bitmap, {.down = video.still_scroll});
    blitter.frame.show(bitmap, {.down = blitter.scroll, .is_overlay = video.has_two_layers});
}

// --- The boards ---------------------------------------------------------------------------------

// clang-format off
constexpr auto& hanamomo_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf400, .palette = 0xf000}>;
// The regions trade places between boards: 0xf000 is the look-up table here and the palette on
// `hanamomo_map`. A map and a game that do not belong together would send colours to the table.
constexpr auto& gionbana_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf000, .palette = 0xf400}>;
constexpr auto& mjnanpas_map = palette_board_map<PaletteBoard{
    .ram = 0xf000, .clut = 0xf800, .palette = 0xfc00}>;
// The second argument puts `split_palette_w` in charge of the palette RAM, for games that write it
// as two halves.
constexpr auto& maiko_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf400, .palette = 0xf000}, split_palette_w>;
constexpr auto& hanaoji_map = palette_board_map<PaletteBoard{
    .ram = 0xf800, .clut = 0xf700, .palette = 0xf200}, split_palette_w>;

// The look-up table is written through ports 0x40 to 0x4f on these boards, so its 16 bytes of
// memory are taken out of the map.
constexpr auto scandal_map =
    amend_map(gionbana_map, {{0xf000, 0xf00f, HANDLER_UNMAPPED, HANDLER_UNMAPPED}});

// The coin-out port does nothing on a board without a hopper, nor the layer's on one with one layer.
template <u32 Blitter>
constexpr MapRow<u8> gionbana_io[] = {
    {0x00,    0x00,        {},               nbctl_nmi_clock_w},
    {Blitter, Blitter + 6, {},               blitter_w},
    {0x40,    0x40,        {},               blitter_clut_bank_w},
    {0x60,    0x60,        {},               blitter_bank_w<0x0f>},
    {0x70,    0x70,        {},               gionbana_scroll_w},
    {0xc0,    0xc0,        nbctl_coin_out_r, {}},
    {0xe0,    0xe0,        {},               gionbana_layer_select_w},
    {0xf0,    0xf0,        {},               nbctl_coin_out_w},
};

// The same handlers as in `gionbana_io` at other ports. Port 0xc0 has two uses: reading it gives
// the coin-out state, and writing it sets the NMI clock.
constexpr MapRow<u8> scandal_io[] = {
    {0x00, 0x06, {},               blitter_w},
    {0x10, 0x10, {},               blitter_bank_w<0x0f>},
    {0x20, 0x20, {},               blitter_clut_bank_w},
    {0x30, 0x30, {},               gionbana_layer_select_w},
    {0x40, 0x4f, {},               blitter_clut_w},
    {0x50, 0x50, {},               gionbana_scroll_w},
    {0xc0, 0xc0, nbctl_coin_out_r, nbctl_nmi_clock_w},
    {0xf0, 0xf0, {},               nbctl_coin_out_w},
};
// clang-format on

struct Board {
    // Must be 1 or 2. It picks the instance of `gionbana_video_start`, and with it whether the
    // layer select port has an effect.
    int layers = 2;
    int interrupts = 132;
    // Shows rows 15 to 238, which are 224, in place of rows 7 to 246, which are 240.
    bool short_screen = false;
    bool has_battery = false;
    Music music = Music::ym3812;
};

// The board is a template argument, not a parameter, because its music chip and its number of
// layers choose other templates, which needs them at compile time.
template <const auto& Map, const auto& Io, Board B>
void construct(MachineDescription& md) {
    // `B.music` picks the port map here and the sound hardware below. Both have to come from the
    // same field, or the game would write to the ports of a chip that is not there.
    mdesc_add_controller_board(
        md, {.interrupts = B.interrupts, .memory = Map, .ports = BoardPorts<Io, B.music>::map});
    if (B.has_battery) md.nvram_fn = nbctl_nvram_io;
    mdesc_set_screen(md, 512, 256,
                     B.short_screen ? Rectangle{0, 511, 15, 238} : Rectangle{0, 511, 7, 246});
    mdesc_set_palette(md, 256);
    mdesc_set_video(md, gionbana_video_start<B.layers>, gionbana_video_update);
    mdesc_add_board_sound(md, B.music);
}

constexpr Board two_layers{};
constexpr Board two_layers_betting{.has_battery = true};
constexpr Board one_layer{.layers = 1, .interrupts = 128};
constexpr Board one_short_layer{.layers = 1, .interrupts = 128, .short_screen = true};
// Differs from `msjiken_board` only in the height of the visible screen.
constexpr Board telmahjn_board{.layers = 1, .interrupts = 142};
constexpr Board msjiken_board{.layers = 1, .interrupts = 142, .short_screen = true};
constexpr Board scandalm_board{.layers = 1,
                               .interrupts = 128,
                               .short_screen = true,
                               .has_battery = true,
                               .music = Music::ay8910};

// clang-format off
constexpr auto construct_hanamomo = construct<hanamomo_map, gionbana_io<0x30>, one_short_layer>;
// The argument of `gionbana_io` is the first of the blitter's seven ports. With 0x50 they end at
// 0x56, and with 0x20 at 0x26, clear of the fixed rows at 0x40 and 0x60.
constexpr auto construct_msjiken  = construct<gionbana_map, gionbana_io<0x50>, msjiken_board>;
constexpr auto construct_telmahjn = construct<gionbana_map, gionbana_io<0x20>, telmahjn_board>;
constexpr auto construct_gionbana = construct<gionbana_map, gionbana_io<0x20>, two_layers>;
constexpr auto construct_mjfocus  = construct<gionbana_map, gionbana_io<0x20>, one_layer>;
constexpr auto construct_mjnanpas = construct<mjnanpas_map, gionbana_io<0x20>, two_layers>;
constexpr auto construct_maiko    = construct<maiko_map,    gionbana_io<0x50>, two_layers>;
constexpr auto construct_hanaoji  = construct<hanaoji_map,  gionbana_io<0x50>, two_layers_betting>;
constexpr auto construct_scandal  = construct<scandal_map,  scandal_io,        one_short_layer>;
constexpr auto construct_scandalm = construct<scandal_map,  scandal_io,        scandalm_board>;
// The one board with the scandal ports that has two layers, so here the select at port 0x30
// matters.
constexpr auto construct_bananadr = construct<scandal_map,  scandal_io,        two_layers_betting>;

// --- The games ----------------------------------------------------------------------------------

constexpr auto gionbana_controls =
    join(coin_port(IPT_START3, IPT_COIN1, IPT_SERVICE1), mahjong_panel);

// The order of the joined parts gives the port numbers: the two banks of switches must come first,
// then the coins and the panel.
constexpr auto gionbana_ports = join(
    port(eight_difficulties,
         dip(0x18, "Coinage", {{0x18, "1 Coin/1 Credit", is_default}, {0x10, "1 Coin/2 Credits"},
                               {0x08, "1 Coin/5 Credits"}, {0x00, "1 Coin/10 Credits"}}),
         on_when_high(0x20, "Flip Screen"), on_when_low(0x40, "Character Display Test"),
         active_low(0x80, IPT_UNUSED)),
    port(on_when_low(0x01, "Oyaken", is_default), on_when_low(0x02, "Ino-Shika-Chou", is_default),
         on_when_low(0x04, "Tsukimi de Ippai", is_default),
         on_when_low(0x08, "Hanami de Ippai", is_default),
         on_when_low(0x10, "Shichi-Go-San", is_default), active_low(0xe0, IPT_UNUSED)),
    gionbana_controls);

// The two unknown banks also hold ports 0 and 1, without which the coins and the panel would move
// down to the wrong numbers.
constexpr auto unknown_ports = join(unknown_banks, gionbana_controls);

// For the games whose controller reads ports 8 and 9.
constexpr auto more_ports =
    join(unknown_ports, port(active_low(0xff, IPT_UNKNOWN)), port(active_low(0xff, IPT_UNKNOWN)));

// Twelve files of 0x10000 bytes fill the graphics region of 0xc0000 exactly, and two fill the
// 0x20000 of samples.
constexpr auto gionbana_roms = join(
    rom_image(REGION_TYPE_CPU1, "gion_03.bin", 0x10000),
    rom_region(REGION_TYPE_SOUND1, 0x20000), rom_series(0, 0x10000, {"gion_02.bin", "gion_01.bin"}),
    rom_region(REGION_TYPE_GFX1, 0xc0000),
    rom_series(0, 0x10000, {
        "gion_04.bin", "gion_05.bin", "gion_06.bin", "gion_07.bin", "gion_08.bin", "gion_09.bin",
        "gion_10.bin", "gion_11.bin", "gion_12.bin", "gion_13.bin", "gion_14.bin", "gion_15.bin"}),
    rom_image(REGION_TYPE_USER1, "gion_m1.bin", 0x40000));

// Derived from `gionbana_roms`, so a change to the regions there reaches the other games of this
// table too.
constexpr auto board_roms = unnamed(without_region(gionbana_roms, REGION_TYPE_USER1));

// The wiring round the controller.
constexpr BoardTraits hanamomo_wiring{.blitter = {.flip_when_set = true}};
constexpr BoardTraits telmahjn_wiring{.controller = {.panel_bypass = true}};
constexpr BoardTraits scandal_wiring{
    .controller = {.sample_lines_crossed = true, .switches = SwitchOrder::nibbles_reversed}};
// Serves both betting versions built by `construct_scandalm`, and adds the hopper to what
// `scandal_wiring` has.
constexpr BoardTraits scandalm_wiring{.controller = {.sample_lines_crossed = true,
                                                    .switches = SwitchOrder::nibbles_reversed,
                                                    .hopper = true}};
constexpr BoardTraits bananadr_wiring{.controller = {.sample_lines_crossed = true, .hopper = true}};
// Reading the coin-out state in port 8 needs that port to exist, so games with this flag are given
// `more_ports`.
constexpr BoardTraits maiko_wiring{.controller = {.coin_out_in_port_8 = true}};
constexpr BoardTraits hanaoji_wiring{.controller = {.hopper = true, .coin_out_in_port_8 = true}};

// Records with clones are defined ahead of the table, as `clone_of` needs the parent by name. The
// clone `mjfocusm` replaces the constructor and the wiring together, because it has the scandal
// ports and their crossed lines.
constexpr GameRecord mjfocus{"mjfocus", "", "1989", "Mahjong Focus (Japan)", "Nichibutsu",
    construct_mjfocus, unknown_ports, board_roms, ORIENT_ROT0, init_with_cleared_ram<>};
// The clone `scandalm` brings its own `init_fn`, and so does not take over the clearing of RAM
// asked for here.
constexpr GameRecord scandal{"scandal", "", "1989", "Scandal Mahjong (Japan)", "Nichibutsu",
    construct_scandal, unknown_ports, board_roms, ORIENT_ROT0,
    init_with_cleared_ram<scandal_wiring>};
constexpr GameRecord mjnanpas{"mjnanpas", "", "1989", "Mahjong Nanpa Story (Japan)", "BROOKS",
    construct_mjnanpas, unknown_ports, board_roms, ORIENT_ROT0, init_board<>};
constexpr GameRecord club90s{"club90s", "", "1990", "Mahjong CLUB 90's (Japan) (set 1)",
    "Nichibutsu", construct_mjnanpas, unknown_ports, board_roms, ORIENT_ROT0, init_board<>};

constexpr GameRecord games[] = {
    {"hanamomo", "", "1988", "Mahjong Hana no Momoko gumi (Japan)", "Nichibutsu",
     construct_hanamomo, unknown_ports, board_roms, ORIENT_ROT0, init_board<hanamomo_wiring>},
    {"msjiken", "", "1988", "Mahjong Satsujin Jiken (Japan)", "Nichibutsu",
     construct_msjiken, more_ports, board_roms, ORIENT_ROT270, init_board<telmahjn_wiring>},
    {"telmahjn", "", "1988", "Telephone Mahjong (Japan)", "Nichibutsu",
     construct_telmahjn, more_ports, board_roms, ORIENT_ROT270, init_board<telmahjn_wiring>},
    {"gionbana", "", "1989", "Gionbana (Japan)", "Nichibutsu",
     construct_gionbana, gionbana_ports, gionbana_roms, ORIENT_ROT0, init_board<>},
    {"mgmen89", "", "1989", "Mahjong G-MEN'89 (Japan)", "Nichibutsu",
     construct_mjfocus, unknown_ports, board_roms, ORIENT_ROT0, init_board<>},
    mjfocus,
    clone_of(mjfocus, "mjfocusm", "Mahjong Focus [BET] (Japan)",
             {.construct_fn = construct_scandalm, .init_fn = init_board<scandalm_wiring>}),
    clone_of(mjfocus, "peepshow", "Nozokimeguri Mahjong Peep Show (Japan)", {.manufacturer = "AC"}),
    scandal,
    clone_of(scandal, "scandalm", "Scandal Mahjong [BET] (Japan)",
             {.construct_fn = construct_scandalm, .init_fn = init_board<scandalm_wiring>}),
    mjnanpas,
    clone_of(mjnanpas, "mjnanpaa", "Mahjong Nanpa Story (Japan old version)"),
    {"bananadr", "", "1989", "Mahjong Banana Dream [BET] (Japan)", "DIGITAL SOFT",
     construct_bananadr, unknown_ports, board_roms, ORIENT_ROT0, init_board<bananadr_wiring>},
    club90s,
    clone_of(club90s, "club90sa", "Mahjong CLUB 90's (Japan) (set 2)"),
    {"mladyhtr", "", "1990", "Mahjong THE LADY HUNTER (Japan)", "Nichibutsu",
     construct_mjnanpas, unknown_ports, board_roms, ORIENT_ROT0, init_board<>},
    {"chinmoku", "", "1990", "Mahjong Chinmoku no Hentai (Japan)", "Nichibutsu",
     construct_mjnanpas, unknown_ports, board_roms, ORIENT_ROT0, init_board<>},
    {"maiko", "", "1990", "Maikobana (Japan)", "Nichibutsu",
     construct_maiko, more_ports, board_roms, ORIENT_ROT0, init_board<maiko_wiring>},
    {"hanaoji", "", "1991", "Hana to Ojisan [BET]", "Nichibutsu",
     construct_hanaoji, more_ports, board_roms, ORIENT_ROT0, init_board<hanaoji_wiring>},
};
// clang-format on

}  // namespace

// A const object at namespace scope is private to its file unless it is declared `extern`, and the
// drivers' list could not link to it.
extern const GameTable gionbana_games{games};

}  // namespace vesk
