// Nichibutsu's quiz board: a mahjong board with 16-bit colour, whose Z80 can also read the graphics
// ROM, where the questions are.
#include "drivers/nichibutsu/mahjong/inputs.h"
#include "drivers/nichibutsu/mahjong/mjsikaku_video.h"

namespace vesk {
namespace {

// The blitter and the controller each keep a source address, and the game writes it once for both.
// Sending the low and the high byte on to the controller lets the Z80 read the graphics ROM from
// the place it has just given the blitter. The other registers concern the blitter alone.
void hyhoo_blitter_w(u32 offset, u8 data) {
    mjsikaku_blitter_w(offset, data);
    if (offset == BLIT_SOURCE_LOW) nbctl_gfx_addr_lo_w(0, data);
    if (offset == BLIT_SOURCE_HIGH) nbctl_gfx_addr_hi_w(0, data);
}

// One port carries three settings. The blitter's bank is unpacked by `split_bank`, while the mode
// and the controller's bank get the byte whole and pick their own bits. The bank has to reach both
// sides, or the Z80 would read questions from another bank than the blitter draws from.
void hyhoo_bank_and_mode_w(u32, u8 data) {
    blitter_set_bank(split_bank(data));
    mjsikaku_mode_w(0, data);
    nbctl_gfx_bank_w(0, data);
}

// clang-format off
constexpr MapRow<u8> hyhoo_io[] = {
    {0x90, 0x96, {},              hyhoo_blitter_w},
    {0xc0, 0xcf, {},              mjsikaku_clut_w},
    {0xe0, 0xe0, {},              hyhoo_bank_and_mode_w},
    {0xe0, 0xe1, nbctl_gfx_rom_r, {}},
};
// clang-format on

void construct_hyhoo(MachineDescription& md) {
    // No number of interrupts is given, so the default of the board options holds. In the port
    // map, 0xe0 appears twice without conflict, since one row only writes and the other only
    // reads.
    mdesc_add_controller_board(md, {.memory = rom_and_ram<0xefff, 0xf000, 0xffff>,
                                    .ports = BoardPorts<hyhoo_io, Music::ay8910>::map});
    md.nvram_fn = nbctl_nvram_io;
    mdesc_set_mjsikaku_video(md, ColorMode::quiz);
    // Must name the same chip as the port map above.
    mdesc_add_board_sound(md, Music::ay8910);
}

// clang-format off
// Of the medal allotment rate, only the order of the middle settings is known: "85%", "90%".
constexpr auto hyhoo_ports = join(
    port(dip(0x03, "Difficulty", {{0, "4 (Easy)", is_default}, {1, "3"}, {2, "2"}, {3, "1 (Hard)"}}),
         dip(0x0c, "Quiz Count", {{0x0c, "12"}, {0x08, "16"}, {0x04, "18"}, {0x00, "20", is_default}}),
         dip(0x30, "Coinage", {{0x30, "1 Coin/1 Credit", is_default}, {0x20, "1 Coin/2 Credits"},
                               {0x10, "1 Coin/4 Credits"}, {0x00, "1 Coin/5 Credits"}}),
         on_when_low(0x40, "Game Sounds", is_default), unknown_switches<0x80>()),
    port(on_when_high(0x01, "Bonus Game", is_default), on_when_high(0x02, "Sexy Quiz", is_default),
         on_when_high(0x04, "Picture Quiz", is_default),
         dip(0x08, "Max Players", {{0x00, "2"}, {0x08, "4", is_default}}),
         unknown_switches<0x10>(), on_when_low(0x20, "Commemoration Medal Payout"),
         dip(0xc0, "Medal Allotment Rate",
             {{0xc0, "80%", is_default}, {0x80, "Unknown"}, {0x40, "Unknown"}, {0x00, "95%"}})),
    amend_port(coin_port(IPT_COIN1, IPT_START3, IPT_COIN2), 0,
               active_low(0x04, IPT_SERVICE1), active_low(0x08, IPT_SERVICE3)),
    port(active_low(0x01, IPT_BUTTON1, "P1-A"), active_low(0x02, IPT_BUTTON2, "P1-B"),
         active_low(0x04, IPT_BUTTON3, "P1-C"), active_low(0x08, IPT_BUTTON1 | ipf_player(2), "P2-A"),
         active_low(0x10, IPT_BUTTON2 | ipf_player(2), "P2-B"),
         active_low(0x20, IPT_BUTTON3 | ipf_player(2), "P2-C"), active_low(0xc0, IPT_UNUSED)),
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_START3),
         active_low(0x08, IPT_START4), active_low(0xf0, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNKNOWN)));

// The four large files fill 0x000000 to 0x1fffff. The last one goes to 0x280000, not straight
// after them, and the region runs on beyond it to 0x37ffff.
constexpr auto hyhoo_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("hyhoo.1", 0, 0x8000),
    rom_image(REGION_TYPE_SOUND1, "hyhoo.2", 0x10000),
    rom_region(REGION_TYPE_GFX1, 0x380000),
    rom_series(0, 0x80000, {"hy1506-1.1i", "hy1506-1.2i", "hy1506-1.3i", "hy1506-1.4i"}),
    rom_load("hyhoo.3", 0x280000, 0x10000));

// The same regions and sizes for the second game, which therefore follows any change to the list
// above.
constexpr auto board_roms = unnamed(hyhoo_roms);

// After the coins come three panel ports, 3 to 5, where the mahjong games have five. That is why
// this board sets `panel_rows` and the place of the third row itself.
constexpr BoardTraits hyhoo_wiring{
    .controller = {.sample_banks = SampleBanks::bit_4, .panel_rows = 0x07,
                   .third_row_on_keys_b = true},
    .blitter = {.flip_when_set = true}};

// The two games run on one machine with the same switches and wiring, and differ only in their
// ROMs.
constexpr GameRecord games[] = {
    {"hyhoo", "", "1987", "Taisen Quiz HYHOO (Japan)", "Nichibutsu",
     construct_hyhoo, hyhoo_ports, hyhoo_roms, ORIENT_ROT90, init_board<hyhoo_wiring>},
    {"hyhoo2", "", "1987", "Taisen Quiz HYHOO 2 (Japan)", "Nichibutsu",
     construct_hyhoo, hyhoo_ports, board_roms, ORIENT_ROT90, init_board<hyhoo_wiring>},
};
// clang-format on

}  // namespace

extern const GameTable hyhoo_games{games};

}  // namespace vesk
