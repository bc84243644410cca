// Nichibutsu's mahjong boards of 1986 to 1988: one Z80 with the board controller, a blitter that
// draws colours without a palette, a music chip, and a DAC for samples.
#include "drivers/nichibutsu/mahjong/inputs.h"
#include "drivers/nichibutsu/mahjong/mjsikaku_video.h"

namespace vesk {
namespace {

using enum ColorMode;

// --- The boards ---------------------------------------------------------------------------------

// Two registers that share a port.
template <WriteFunction<u8> First, WriteFunction<u8> Second>
void both_w(u32 offset, u8 data) {
    // Both get the same offset and byte, the first argument always before the second, and each
    // picks out its own bits.
    First(offset, data);
    Second(offset, data);
}

// Gives `split_bank` the form of a port handler, so that it can stand as the `BankWrite` of a port
// map.
void split_bank_w(u32, u8 data) { blitter_set_bank(split_bank(data)); }

// clang-format off
// The boards whose look-up table has two bytes a pen.
template <u32 Blitter, WriteFunction<u8> BankWrite>
constexpr MapRow<u8> wide_table_io[] = {
    {0x00,    0x00,        {}, nbctl_nmi_clock_w},
    {0x20,    0x3f,        {}, mjsikaku_clut_w},
    {0x50,    0x50,        {}, BankWrite},
    {Blitter, Blitter + 6, {}, mjsikaku_blitter_w},
    {0xe0,    0xe0,        {}, mjsikaku_mode_w},
    {0xf0,    0xf0,        {}, blitter_scroll_w},
};

// Joined to the maps of the boards whose samples are banked by two registers. Their wiring must
// say `with_second_register`.
constexpr MapRow<u8> second_sound_bank[] = {{0x10, 0x10, {}, nbctl_sound_bank2_w}};

constexpr auto mjsikaku_io = join_maps(wide_table_io<0x60, blitter_bank_w<0x07>>, second_sound_bank);
// Has no second sound bank register at port 0x10, which is why its games use `bits_7_6_4` in their
// wiring.
constexpr auto& kaguya_io = wide_table_io<0x70, blitter_bank_w<0x07>>;
// Adds a read of the music chip's status at port 0x80, and keeps the rest of the map.
constexpr auto otonano_io = amend_map(kaguya_io, {{0x80, 0x80, YM3812_status_0_r, {}}});

// Port 0x50 carries the graphics bank and a second mode register in one byte, so the two cannot be
// changed separately.
constexpr auto iemoto_io = join_maps(
    wide_table_io<0x40, both_w<blitter_bank_w<0x07>, mjsikaku_mode2_w>>, second_sound_bank);

// Port 0xb0 drives the coin-out and the sound bank together. The blitter's seven ports start at
// 0x90, and the bank takes five bits where `iemoto_io` takes three.
constexpr auto seiha_io = amend_map(
    join_maps(wide_table_io<0x90, both_w<blitter_bank_w<0x1f>, mjsikaku_mode2_w>>, second_sound_bank),
    {{0xb0, 0xb0, {}, both_w<nbctl_coin_out_w, nbctl_sound_bank_w>}});
// Differs from `seiha_io` only in the handler at port 0xe0, which here is the inverted form of the
// mode register.
constexpr auto seiham_io = amend_map(seiha_io, {{0xe0, 0xe0, {}, mjsikaku_inverted_mode_w}});

// The boards whose table has one.
template <WriteFunction<u8> BankWrite>
constexpr MapRow<u8> narrow_table_io[] = {
    {0x00, 0x00, {}, nbctl_nmi_clock_w},
    {0x90, 0x96, {}, mjsikaku_blitter_w},
    {0xc0, 0xcf, {}, mjsikaku_clut_w},
    {0xe0, 0xe0, {}, both_w<BankWrite, mjsikaku_mode_w>},
};

// The only map here without a scroll port, and its bank is a plain two-bit number.
constexpr auto& crystalg_io = narrow_table_io<blitter_bank_w<0x03>>;
// The bank shares port 0xe0 with the mode on these boards, so `split_bank_w` gathers it from the
// byte. The scroll port is added to the common rows.
constexpr auto secolove_io =
    amend_map(narrow_table_io<split_bank_w>, {{0xf0, 0xf0, {}, blitter_scroll_w}});
// clang-format on

constexpr auto& mjsikaku_map = rom_and_ram<0xf7ff, 0xf800, 0xffff>;
// RAM starts right after the ROM, as on the map above, but ends at 0xf7ff.
constexpr auto& secolove_map = rom_and_ram<0xefff, 0xf000, 0xf7ff>;
// RAM lies inside the range given for the ROM, from 0x7000 to 0x7fff, and not after it as on the
// other two maps.
constexpr auto& ojousan_map = rom_and_ram<0xffff, 0x7000, 0x7fff>;

// The colour mode has no default, since the boards here share none, and each has to name its own.
struct Board {
    ColorMode colors;
    int interrupts = 128;
    Music music = Music::ay8910;
};

// Unlike the boards with palette RAM, these set no palette here: the colour mode alone is passed
// on to the video. The music chip is a template argument because it selects the port map at
// compile time.
template <const auto& Map, const auto& Io, Board B>
void construct(MachineDescription& md) {
    mdesc_add_controller_board(
        md, {.interrupts = B.interrupts, .memory = Map, .ports = BoardPorts<Io, B.music>::map});
    // Set for all the boards of this file, the betting ones and the others.
    md.nvram_fn = nbctl_nvram_io;
    mdesc_set_mjsikaku_video(md, B.colors);
    mdesc_add_board_sound(md, B.music);
}

// The only configuration with the FM chip. A short form such as `Board{table_12bit}` keeps 128
// interrupts and the AY-8910.
constexpr Board fm_board{.colors = table_12bit, .interrupts = 144, .music = Music::ym3812};

// clang-format off
constexpr auto construct_mjsikaku = construct<mjsikaku_map, mjsikaku_io, fm_board>;
constexpr auto construct_otonano  = construct<mjsikaku_map, otonano_io,  fm_board>;
constexpr auto construct_kaguya   = construct<mjsikaku_map, kaguya_io,   Board{table_12bit}>;
// Shares its memory and ports with `construct_bijokkoy` and `construct_apparel`. The three differ
// only in the colour mode.
constexpr auto construct_secolove = construct<secolove_map, secolove_io, Board{two_pass_12bit}>;
constexpr auto construct_seiha    = construct<secolove_map, seiha_io,    Board{table_16bit}>;
constexpr auto construct_seiham   = construct<secolove_map, seiham_io,   Board{table_16bit}>;
constexpr auto construct_iemoto   = construct<secolove_map, iemoto_io,   Board{table_16bit}>;
// The ports are those of `construct_iemoto`, and only the place of the RAM is different.
constexpr auto construct_ojousan  = construct<ojousan_map,  iemoto_io,   Board{table_16bit}>;
constexpr auto construct_bijokkoy = construct<secolove_map, secolove_io, Board{two_pass_16bit}>;
constexpr auto construct_crystalg =
    construct<secolove_map, crystalg_io, Board{.colors = plain_8bit, .interrupts = 96}>;
constexpr auto construct_apparel  = construct<secolove_map, secolove_io, Board{plain_8bit}>;

// The wiring round the controller.
constexpr BlitterTraits flipped_when_set{.flip_when_set = true};
// For the games with the extra register at port 0x10, which are the ones built on `mjsikaku_io`,
// `iemoto_io` and the two `seiha` maps.
constexpr ControllerTraits two_registers{.sample_banks = SampleBanks::with_second_register};
constexpr ControllerTraits eight_banks{.sample_banks = SampleBanks::bits_7_6_4};
constexpr ControllerTraits nibbled_switches{.sample_banks = SampleBanks::bits_7_6_4,
                                            .switches = SwitchOrder::nibbles};

constexpr BoardTraits mjsikaku_wiring{.controller = two_registers, .blitter = flipped_when_set};
// The controller is written out again because the hopper has to be added to what `two_registers`
// says.
constexpr BoardTraits seiham_wiring{
    .controller = {.sample_banks = SampleBanks::with_second_register, .hopper = true},
    .blitter = flipped_when_set};
constexpr BoardTraits otonano_wiring{.controller = nibbled_switches, .blitter = flipped_when_set};
// Differs from `otonano_wiring` only in the sense of the flip bit, which is why `mjcamera` can use
// it with the ports of `otonano`.
constexpr BoardTraits kaguya_wiring{.controller = nibbled_switches};
constexpr BoardTraits secolove_wiring{.controller = eight_banks, .blitter = flipped_when_set};
constexpr BoardTraits bijokkog_wiring{.controller = eight_banks};
// Names no sample banks, so the controller's defaults apply.
constexpr BoardTraits crystalg_wiring{.blitter = flipped_when_set};

// --- The games ----------------------------------------------------------------------------------

constexpr auto mjsikaku_ports = join(
    port(eight_difficulties,
         dip(0x08, "Coinage", {{0x08, "1 Coin/1 Credit", is_default}, {0x00, "1 Coin/2 Credits"}}),
         on_when_low(0x10, "Character Display Test"), on_when_low(0x20, "Demo Sounds", is_default),
         on_when_low(0x40, "Game Sounds", is_default), active_low(0x80, IPT_UNUSED)),
    port(active_low(0xff, IPT_UNUSED)),
    mjsikaku_controls);

// For the games whose switches are not known. The coins and the panel keep the numbers they have
// in `mjsikaku_ports`.
constexpr auto unknown_ports = join(unknown_banks, mjsikaku_controls);

// Six files of 0x20000 bytes end at 0xc0000, where the four smaller ones begin, and together they
// fill the region of 0x100000. The samples fill only 0x20000 of their 0x30000.
constexpr auto mjsikaku_roms = join(
    rom_image(REGION_TYPE_CPU1, "mjsk_01.bin", 0x10000),
    rom_region(REGION_TYPE_SOUND1, 0x30000),
    rom_series(0x00000, 0x10000, {"mjsk_02.bin", "mjsk_03.bin"}),
    rom_region(REGION_TYPE_GFX1, 0x100000),
    rom_series(0x00000, 0x20000, {
        "mjsk_04.bin", "mjsk_05.bin", "mjsk_06.bin", "mjsk_07.bin", "mjsk_08.bin", "mjsk_09.bin"}),
    rom_series(0xc0000, 0x10000, {"mjsk_10.bin", "mjsk_11.bin", "mjsk_12.bin", "mjsk_13.bin"}));

// Takes its regions and sizes from the list above, so resizing one there changes it for the other
// games too.
constexpr auto board_roms = unnamed(mjsikaku_roms);

constexpr GameRecord mjsikaku{"mjsikaku", "", "1988", "Mahjong Sikaku (Japan set 1)", "Nichibutsu",
    construct_mjsikaku, mjsikaku_ports, mjsikaku_roms, ORIENT_ROT0, init_board<mjsikaku_wiring>};
// Defined apart from the table because `seiham` is cloned from it. That clone replaces the
// constructor and the wiring together: the inverted mode port and the hopper belong to the same
// board.
constexpr GameRecord seiha{"seiha", "", "1987", "Seiha (Japan)", "Nichibutsu",
    construct_seiha, unknown_ports, board_roms, ORIENT_ROT0, init_board<mjsikaku_wiring>};

// The order of fields is the same in each record: the constructor, the ports, the ROMs, the
// orientation or flags, and last the wiring, which must suit the constructor's ports.
constexpr GameRecord games[] = {
    mjsikaku,
    clone_of(mjsikaku, "mjsikakb", "Mahjong Sikaku (Japan set 2)", {.rom_list = board_roms}),
    {"otonano", "", "1988", "Otona no Mahjong (Japan)", "Apple",
     construct_otonano, unknown_ports, board_roms, ORIENT_ROT0, init_board<otonano_wiring>},
    {"mjcamera", "", "1988", "Mahjong Camera Kozou (Japan)", "MIKI SYOUJI",
     construct_otonano, unknown_ports, board_roms, ORIENT_ROT0, init_board<kaguya_wiring>},
    {"secolove", "", "1986", "Second Love (Japan)", "Nichibutsu",
     construct_secolove, unknown_ports, board_roms, ORIENT_ROT0, init_board<secolove_wiring>},
    {"citylove", "", "1986", "City Love (Japan)", "Nichibutsu",
     construct_secolove, unknown_ports, board_roms, ORIENT_ROT0, init_board<secolove_wiring>},
    seiha,
    clone_of(seiha, "seiham", "Seiha [BET] (Japan)",
             {.construct_fn = construct_seiham, .init_fn = init_board<seiham_wiring>}),
    {"iemoto", "", "1987", "Iemoto (Japan)", "Nichibutsu",
     construct_iemoto, unknown_ports, board_roms, ORIENT_ROT0, init_board<mjsikaku_wiring>},
    {"ojousan", "", "1987", "Ojousan (Japan)", "Nichibutsu",
     construct_ojousan, unknown_ports, board_roms, ORIENT_ROT0, init_board<mjsikaku_wiring>},
    {"bijokkoy", "", "1987", "Bijokko Yume Monogatari (Japan)", "Nichibutsu",
     construct_bijokkoy, unknown_ports, board_roms, ORIENT_ROT0, init_board<secolove_wiring>},
    {"bijokkog", "", "1988", "Bijokko Gakuen (Japan)", "Nichibutsu",
     construct_bijokkoy, unknown_ports, board_roms, ORIENT_ROT0, init_board<bijokkog_wiring>},
    {"housemnq", "", "1987", "House Mannequin (Japan)", "Nichibutsu",
     construct_bijokkoy, unknown_ports, board_roms,
     GAMEFLAG_NOT_WORKING, init_board<secolove_wiring>},
    {"housemn2", "", "1987", "House Mannequin Roppongi Live hen (Japan)", "Nichibutsu",
     construct_bijokkoy, unknown_ports, board_roms,
     GAMEFLAG_NOT_WORKING, init_board<secolove_wiring>},
    {"kaguya", "", "1988", "Mahjong Kaguyahime [BET] (Japan)", "MIKI SYOUJI",
     construct_kaguya, unknown_ports, board_roms, ORIENT_ROT0, init_board<kaguya_wiring>},
    {"crystalg", "", "1986", "Crystal Gal (Japan)", "Nichibutsu",
     construct_crystalg, unknown_ports, board_roms,
     GAMEFLAG_NOT_WORKING, init_board<crystalg_wiring>},
    {"crystal2", "", "1986", "Crystal Gal 2 (Japan)", "Nichibutsu",
     construct_crystalg, unknown_ports, board_roms,
     GAMEFLAG_NOT_WORKING, init_board<crystalg_wiring>},
    {"apparel", "", "1986", "Apparel Night (Japan)", "Central Denshi",
     construct_apparel, unknown_ports, board_roms, ORIENT_ROT0, init_board<secolove_wiring>},
};
// clang-format on

}  // namespace

// Gives the rest of the program its way to the records, which are private to this file.
extern const GameTable mjsikaku_games{games};

}  // namespace vesk
