// The Phoenix board: an 8085A without interrupts, two layers of characters, an organ chip and a
// circuit for effects. Pleiads has more colours and other sounds, and Survival an AY-3-8910.
#include "audio/psg/ay8910.h"
#include "audio/psg/tms36xx.h"
#include "drivers/amstar/phoenix_audio.h"
#include "drivers/amstar/phoenix_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// The 8085A and Survival's AY-3-8910 share this clock, so a change to it shifts that game's speed
// and the pitch of its sound together.
constexpr int phoenix_clock = 2'750'000;

// clang-format off
constexpr MapRow<u8> board_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM,            HANDLER_ROM},
    {0x4000, 0x4fff, phoenix_videoram_r,     {phoenix_videoram_w, &phoenix_videoram_copy}},
    {0x5000, 0x53ff, {},                     phoenix_videoreg_w},
    {0x5800, 0x5bff, {},                     phoenix_scroll_w},
    {0x7000, 0x73ff, phoenix_input_port_0_r, {}},
    {0x7800, 0x7bff, in_port_2_r,            {}},
};

// Latch A sits at 0x6000 and latch B at 0x6800. The common rows leave both ranges free, and
// Survival puts its AY-3-8910 in the second, so these handlers belong here and not in `board_map`.
constexpr auto phoenix_map = amend_map(board_map, {
    {0x6000, 0x63ff, {}, phoenix_sound_control_a_w},
    {0x6800, 0x6bff, {}, phoenix_sound_control_b_w},
});

// The protection would answer on bit 3 of the controls.
constexpr auto pleiads_map = amend_map(board_map, {
    {0x5000, 0x53ff, {}, pleiads_videoreg_w},
    {0x6000, 0x63ff, {}, pleiads_sound_control_a_w},
    {0x6800, 0x6bff, {}, pleiads_sound_control_b_w},
});

// The protection would answer with the controls, and on the AY-3-8910's port B.
constexpr auto survival_map = amend_map(board_map, {
    {0x6800, 0x68ff, {},              AY8910_select_0_w},
    {0x6900, 0x69ff, AY8910_data_0_r, AY8910_data_0_w},
});
// clang-format on

constexpr TMS36XXInterface phoenix_organ{
    .num = 1,
    .mixing_level = {50},
    .subtype = {TMS36XX_SUBTYPE_MM6221AA},
    .basefreq = {372},
    .decay = {{0.5, 0, 0, 1.05, 0, 0}},
    .speed = {0.21},
};

constexpr TMS36XXInterface pleiads_organ{
    .num = 1,
    .mixing_level = {75},
    .subtype = {TMS36XX_SUBTYPE_TMS3615},
    .basefreq = {247},
    .decay = {{0.33, 0.33, 0, 0.33, 0, 0.33}},
};

constexpr AY8910Interface survival_ay8910{
    .num = 1, .baseclock = phoenix_clock, .mixing_level = {50}};

// The constructors call this first and then change what differs, since a later assignment to a
// field of `md` replaces the one made here.
void add_cpu_and_video(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_8085A, phoenix_clock)->memory(map);

    mdesc_set_timing(md, 60, 2500);
    // The picture is 248 dots by 208 lines: 208 / 8 gives the 26 rows of characters, and a line
    // shows 31 of the 32 columns. The layers' offsets when flipped follow from this rectangle: 255
    // - 247 = 8 dots and 255 - 207 = 48 lines.
    mdesc_set_screen(md, 256, 256, {0, 247, 0, 207});
    md.gfx_decode_list = phoenix_graphics<16>;
    // Half of the 128 entries go to each layer, and 64 entries make 16 colours of four pens, which
    // matches `phoenix_graphics<16>`. A tile's colour is its bank times 8 plus its code's top
    // three bits, so two banks reach 15 at most.
    mdesc_set_palette(md, 256, 128, phoenix_palette_init);
    mdesc_set_video(md, phoenix_video_start, phoenix_video_update);
}

void construct_phoenix(MachineDescription& md) {
    add_cpu_and_video(md, phoenix_map);
    // The organ has to be chip 0, because the write to latch B selects its tune by that number.
    mdesc_add_sound(md, "tms", phoenix_organ);
    mdesc_add_sound(md, "cust", phoenix_sound);
}

void construct_pleiads(MachineDescription& md) {
    add_cpu_and_video(md, pleiads_map);
    // Pleiads picks among four banks, so a tile's colour runs up to 3 * 8 + 7 = 31. The decode
    // list and the table have to grow together: 2 layers * 32 colours * 4 pens = 256.
    md.gfx_decode_list = phoenix_graphics<32>;
    md.color_table_len = 256;
    mdesc_add_sound(md, "tms", pleiads_organ);
    mdesc_add_sound(md, "cust", pleiads_sound);
}

void construct_survival(MachineDescription& md) {
    add_cpu_and_video(md, survival_map);
    // With 256 dots in view, the offset across for a flipped layer becomes 255 - 255 = 0 instead
    // of 8.
    md.initial_visible_area = {0, 255, 0, 207};
    mdesc_add_sound(md, "", survival_ay8910);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto phoenix_player(int player) {
    // The four masks fill 0xf0 and leave the low bits to the coin and the starts. Both players
    // need the same layout, because a flipped cocktail game reads port 1 in place of port 0 for
    // all but the bits in 0x07.
    return join(buttons(player, {0x10, 0x80}), joystick_8way(player, {.left = 0x40, .right = 0x20}));
}

// Only the order of these settings is known:
//   Lives        "3" (the default), "4", "5", "6"
//   Bonus Life   "3K 30K" (the default), "4K 40K", "5K 50K", "6K 60K"
constexpr auto phoenix_ports = join(
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_START1), active_low(0x04, IPT_START2),
         active_low(0x08, IPT_UNUSED), phoenix_player(1)),
    port(active_low(0x0f, IPT_UNUSED), phoenix_player(2)),
    port(unknown_settings<0x03>("Lives", 0), unknown_settings<0x0c>("Bonus Life", 0),
         dip(0x10, "Coinage", {{0x10, "2 Coins/1 Credit"}, {0x00, "1 Coin/1 Credit", is_default}}),
         unknown_switches<0x60>(), active_low(0x80, IPT_VBLANK)),
    port(cabinet(0x01, 0x00)));

// Lives, Bonus Life and Coinage (0x03 + 0x0c + 0x10 = 0x1f) give way to unknown switches, while
// bits 5 to 7, the vertical blank among them, stay as they are.
constexpr auto board_ports = amend_port(phoenix_ports, 2, unknown_switches<0x1f>(Active::high));

// Eight ROMs of 0x800 fill 0x0000 to 0x3fff, the range that `board_map` gives to ROM. The PROMs'
// order matters: the palette takes the low bit of each gun from the first 0x100 bytes and the high
// bit from the second.
constexpr auto phoenix_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_series(0x0000, 0x0800, {"ic45", "ic46", "ic47", "ic48", "ic49", "ic50", "ic51", "ic52"}),
    rom_region(REGION_TYPE_GFX1, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"ic23", "ic24"}),
    rom_region(REGION_TYPE_GFX2, 0x1000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"ic39", "ic40"}),
    rom_region(REGION_TYPE_PROMS, 0x200),
    rom_series(0x000, 0x100, {"ic40_b.bin", "ic41_a.bin"}));

constexpr auto board_roms = unnamed(phoenix_roms);

constexpr u32 pleiads_flags = ORIENT_ROT90 | GAMEFLAG_IMPERFECT_COLORS | GAMEFLAG_PROTECTION;

constexpr GameRecord phoenix{"phoenix", "", "1980", "Phoenix (Amstar)", "Amstar",
    construct_phoenix, phoenix_ports, phoenix_roms, ORIENT_ROT90};
constexpr GameRecord pleiads{"pleiads", "", "1981", "Pleiads (Tehkan)", "Tehkan",
    construct_pleiads, board_ports, board_roms, pleiads_flags};

// A clone keeps its parent's value for what its braces don't name. So `phoenixc`, which names no
// ports, stays with `phoenix_ports` and their known coinage, while the other three Phoenix clones
// switch to `board_ports`.
constexpr GameRecord games[] = {
    phoenix,
    clone_of(phoenix, "phoenixa", "Phoenix (Centuri)",
             {.manufacturer = "Amstar (Centuri license)", .input_port_list = board_ports,
              .rom_list = board_roms}),
    clone_of(phoenix, "phoenixt", "Phoenix (Taito)",
             {.manufacturer = "Taito", .input_port_list = board_ports, .rom_list = board_roms}),
    clone_of(phoenix, "phoenix3", "Phoenix (T.P.N.)",
             {.manufacturer = "bootleg", .input_port_list = board_ports, .rom_list = board_roms}),
    clone_of(phoenix, "phoenixc", "Phoenix (IRECSA, G.G.I Corp)",
             {.year = "1981", .manufacturer = "bootleg?", .rom_list = board_roms}),
    pleiads,
    clone_of(pleiads, "pleiadbl", "Pleiads (bootleg)", {.manufacturer = "bootleg"}),
    clone_of(pleiads, "pleiadce", "Pleiads (Centuri)",{.manufacturer = "Tehkan (Centuri license)"}),
    {"survival", "", "1982", "Survival", "Rock-ola",
     construct_survival, board_ports, board_roms, ORIENT_ROT90 | GAMEFLAG_PROTECTION},
};
// clang-format on

}  // namespace

// A const at namespace scope is local to its source file by default, and `extern` makes the table
// visible to the linker.
extern const GameTable phoenix_games{games};

}  // namespace vesk
