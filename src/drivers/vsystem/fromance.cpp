// Video System's two-Z80 mahjong boards, Nekkyoku to Final Romance: the main CPU runs the game
// and reads the key matrix; the sub CPU owns the 8x4-tile video of fromance_video.cpp, a banked
// data ROM, an MSM5205 that it feeds through its NMI, and an AY-8910 or a YM2413. The main CPU
// hands it one command byte at a time, with a flag that stays up until the sub CPU acknowledges.
#include "audio/fm/ym2413.h"
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/vsystem/fromance_video.h"
#include "drivers/vsystem/vsystem_mahjong.h"

namespace vesk {
namespace {

constexpr int sub_cpu = 1;

struct {
    u8 cmd = 0;
    u8 cmd_pending = 0;
    u8 key_select = 0;
    VsystemAdpcm adpcm;
} board;

void fromance_machine_start() {
    start_state("fromance", board, board.cmd, board.cmd_pending, board.key_select, board.adpcm.on,
                board.adpcm.byte, board.adpcm.count);
}

void fromance_reset() {
    board.cmd = 0;
    board.cmd_pending = 0;
    board.key_select = 0;
    board.adpcm = {};
}

// --- The command to the sub CPU -----------------------------------------------------------------

void fromance_cmd_deliver(int param) {
    board.cmd = u8(param);
    board.cmd_pending = 1;
}

// Lands when the sub CPU has caught up; a command that finds another pending replaces it.
void fromance_cmd_w(u32, u8 data) { timer_fire_once(0, data, fromance_cmd_deliver); }

// The main CPU waits on the flag: reading it lets the sub CPU catch up first.
u8 fromance_busy_r(u32) {
    timer_fire_once(0, 0, nullptr);
    return board.cmd_pending ? 0xff : 0;
}

u8 fromance_busy_sub_r(u32) { return board.cmd_pending ? 0xff : 0; }
u8 fromance_cmd_r(u32) { return board.cmd; }
void fromance_cmd_ack_w(u32, u8) { board.cmd_pending = 0; }

// --- The sub CPU's banks and voice --------------------------------------------------------------

// The data ROM's banks start at 0x10000 of the sub CPU's region; a bank past its end wraps round
// the ROMs that are there.
void fromance_rombank_w(u32, u8 data) {
    const u32 banks = (region_length(REGION_TYPE_CPU2) - 0x10000) / 0x4000;
    bank_select(1, REGION_TYPE_CPU2, 0x10000 + data % banks * 0x4000);
}

void fromance_adpcm_reset_w(u32, u8 data) { board.adpcm.enable(bit(data, 0)); }
void fromance_adpcm_data_w(u32, u8 data) { board.adpcm.data_w(data); }
void fromance_adpcm_vclk(int) { board.adpcm.clock(sub_cpu); }

// --- The key matrix -----------------------------------------------------------------------------

void fromance_keyselect_w(u32, u8 data) { board.key_select = data; }

// Each set bit of the select reads one row; the rows read together are ANDed.
u8 fromance_keys_r(u32) {
    u8 keys = 0xff;
    for (int row = 0; row < 5; ++row) {
        if (bit(board.key_select, row)) keys &= u8(input_port_read(4 + row));
    }
    return keys;
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
template <u32 Io>
constexpr MapRow<u8> io_block[] = {
    {Io + 0, Io + 0, in_port_0_r,     fromance_keyselect_w},
    {Io + 1, Io + 1, fromance_keys_r, {}},
    {Io + 2, Io + 2, in_port_1_r,     HANDLER_NOP},
    {Io + 3, Io + 3, fromance_busy_r, fromance_cmd_w},
    {Io + 4, Io + 4, in_port_3_r,     {}},
    {Io + 5, Io + 5, in_port_2_r,     {}},
};

constexpr auto nekkyoku_main_map = join_maps(
    std::array<MapRow<u8>, 3>{{
        {0x0000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
        {0xc000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
        {0xf001, 0xf001, {},          HANDLER_NOP},
    }},
    io_block<0xf000>);

constexpr auto fromance_main_map = join_maps(
    std::array<MapRow<u8>, 3>{{
        {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
        {0x9e89, 0x9e89, HANDLER_NOP, {}},
        {0xc000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
    }},
    io_block<0xe000>);

constexpr MapRow<u8> nekkyoku_sub_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_NOP},
    {0xc000, 0xefff, fromance_page_r,  fromance_page_w},
    {0xf000, 0xf7ff, HANDLER_RAM,      HANDLER_RAM},
    {0xf800, 0xffff, fromance_color_r, fromance_color_w},
};

constexpr MapRow<u8> fromance_sub_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,    HANDLER_NOP},
    {0xc000, 0xc7ff, HANDLER_RAM,      HANDLER_RAM},
    {0xc800, 0xcfff, fromance_color_r, fromance_color_w},
    {0xd000, 0xffff, fromance_page_r,  fromance_page_w},
};

// What the boards' sub CPU ports share; the sound chip's follow.
template <u32 Io>
constexpr MapRow<u8> sub_io[] = {
    {0x10,    0x10,    {},                  fromance_crtc_data_w},
    {0x11,    0x11,    {},                  fromance_crtc_index_w},
    {0x12,    0x12,    HANDLER_NOP,         {}},
    {Io + 0,  Io + 0,  {},                  fromance_rombank_w},
    {Io + 1,  Io + 1,  fromance_busy_sub_r, fromance_control_w},
    {Io + 2,  Io + 5,  {},                  fromance_scroll_w},
    {Io + 6,  Io + 6,  fromance_cmd_r,      fromance_cmd_ack_w},
    {Io + 7,  Io + 7,  {},                  fromance_adpcm_reset_w},
    {Io + 8,  Io + 8,  {},                  fromance_adpcm_data_w},
};

template <u32 Io>
constexpr auto ay8910_sub_io = join_maps(sub_io<Io>, std::array<MapRow<u8>, 2>{{
    {Io + 9,  Io + 9,  {}, AY8910_data_0_w},
    {Io + 10, Io + 10, {}, AY8910_select_0_w},
}});

constexpr auto ym2413_sub_io = join_maps(sub_io<0x20>, std::array<MapRow<u8>, 2>{{
    {0x2a, 0x2a, {}, YM2413_select_0_w},
    {0x2b, 0x2b, {}, YM2413_data_0_w},
}});
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry fromance_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromance_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &fromance_tile_layout, 0, 128},
};

constexpr AY8910Interface nekkyoku_ay8910{.num = 1, .baseclock = 2'000'000, .mixing_level = {15}};

template <int Level>
constexpr MSM5205Interface fromance_msm5205{.num = 1,
                                            .baseclock = 384'000,
                                            .vclk_callback = {fromance_adpcm_vclk},
                                            .select = {MSM5205_SELECT_48_4BIT},
                                            .mixing_level = {Level}};

constexpr YM2413Interface fromance_ym2413{.num = 1, .baseclock = 3'579'545, .mixing_level = {100}};

void construct_board(MachineDescription& md, const AddressMap& main_map, const AddressMap& sub_map,
                     const AddressMap& sub_ports) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)->memory(main_map).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "sub", CPU_Z80, 6'000'000)->memory(sub_map).ports(sub_ports);
    md.machine_start_fn = fromance_machine_start;
    md.machine_reset_fn = fromance_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {0, 351, 0, 239});
    md.gfx_decode_list = fromance_graphics;
    mdesc_set_palette(md, 2048);
    mdesc_set_video(md, fromance_vstart, fromance_vupdate);
}

void nekkyoku_machine(MachineDescription& md) {
    construct_board(md, nekkyoku_main_map, nekkyoku_sub_map, ay8910_sub_io<0xe0>);
    mdesc_set_palette(md, 1024);
    md.video_start_fn = nekkyoku_vstart;
    mdesc_add_sound(md, "ay", nekkyoku_ay8910);
    mdesc_add_sound(md, "msm", fromance_msm5205<80>);
}

void idolmj_machine(MachineDescription& md) {
    construct_board(md, fromance_main_map, fromance_sub_map, ay8910_sub_io<0x20>);
    mdesc_add_sound(md, "ay", nekkyoku_ay8910);
    mdesc_add_sound(md, "msm", fromance_msm5205<80>);
}

void fromance_machine(MachineDescription& md) {
    construct_board(md, fromance_main_map, fromance_sub_map, ym2413_sub_io);
    mdesc_add_sound(md, "ym", fromance_ym2413);
    mdesc_add_sound(md, "msm", fromance_msm5205<20>);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto flip_2_8 = on_when_low(0x80, "Flip Screen");

constexpr auto service_port =
    port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_SERVICE3), active_low(0x04, IPT_UNUSED),
         service_switch(0x08), active_low(0xf0, IPT_UNUSED));

template <size_t A, size_t B, typename First = decltype(service_port)>
constexpr auto fromance_ports(const InputRows<A>& first_bank, const InputRows<B>& second_bank,
                              const First& first_port = service_port) {
    return join(first_port, port(active_low(0xbf, IPT_UNUSED), active_low(0x40, IPT_COIN1)),
                port(first_bank), port(second_bank), vsystem_mahjong_panel);
}

constexpr auto nekkyoku_ports =
    fromance_ports(dipsw_by_place<0xff>(1),
                   join(dipsw_by_place<0x3f>(2), on_when_low(0x40, "Demo Sounds"), flip_2_8),
                   port(active_low(0xff, IPT_UNUSED)));

constexpr auto idolmj_ports = fromance_ports(
    join(dipsw_by_place<0x0f>(1), on_when_low(0x10, "Voices"), dipsw_by_place<0xe0>(1)),
    join(dipsw_by_place<0x7f>(2), flip_2_8));

constexpr auto fromance_ports_of_1991 = fromance_ports(
    join(dipsw_by_place<0x1f>(1), on_when_low(0x20, "Demo Sounds"), dipsw_by_place<0x40>(1),
         with_key(with_flags(on_when_low(0x80, "Service Mode"), IPF_TOGGLE), KEY_F2)),
    join(dipsw_by_place<0x7f>(2), flip_2_8));

constexpr auto daiyogen_ports = fromance_ports(
    join(dipsw_by_place<0x1f>(1), on_when_low(0x20, "Demo Sounds"), dipsw_by_place<0xc0>(1)),
    join(dipsw_by_place<0x7f>(2), flip_2_8));

// --- ROMs ---------------------------------------------------------------------------------------

// The sub CPU's program, then its data and ADPCM ROMs from 0x10000 on; the tile ROMs' parts
// without chips read 0xff.
template <u32 Main, u32 SubRegion>
constexpr auto fromance_roms = unnamed(
    join(rom_image(REGION_TYPE_CPU1, "", Main), rom_region(REGION_TYPE_CPU2, SubRegion),
         rom_load("", 0, 0x8000), rom_load("", 0x10000, SubRegion - 0x10000),
         rom_region(REGION_TYPE_GFX1, 0x200000, REGIONFLAG_DISPOSE), rom_fill(0, 0x200000, 0xff),
         rom_load("", 0, 0x100000), rom_region(REGION_TYPE_GFX2, 0x200000, REGIONFLAG_DISPOSE),
         rom_fill(0, 0x200000, 0xff), rom_load("", 0, 0x100000)));

// --- The games ----------------------------------------------------------------------------------

constexpr auto video_system = "Video System";

// clang-format off
constexpr GameRecord games[] = {
    {"nekkyoku", "", "1988", "Rettou Juudan Nekkyoku Janshi - Higashi Nippon Hen (Japan)",
     video_system, nekkyoku_machine, nekkyoku_ports, fromance_roms<0x10000, 0x210000>,
     GAMEFLAG_IMPERFECT_VIDEO},
    {"idolmj", "", "1988", "Idol-Mahjong Housoukyoku (Japan)", "System Service",
     idolmj_machine, idolmj_ports, fromance_roms<0x8000, 0x410000>},
    {"mjnatsu", "", "1989", "Mahjong Natsu Monogatari (Japan)", video_system,
     fromance_machine, idolmj_ports, fromance_roms<0x8000, 0x410000>},
    {"mfunclub", "", "1989", "Mahjong Fun Club - Idol Saizensen (Japan)", video_system,
     fromance_machine, idolmj_ports, fromance_roms<0x8000, 0x410000>},
    {"daiyogen", "", "1990", "Mahjong Daiyogen (Japan)", video_system,
     fromance_machine, daiyogen_ports, fromance_roms<0x8000, 0x410000>},
    {"nmsengen", "", "1991", "Nekketsu Mahjong Sengen! AFTER 5 (Japan)", video_system,
     fromance_machine, fromance_ports_of_1991, fromance_roms<0x8000, 0x410000>},
    {"fromance", "", "1991", "Idol-Mahjong Final Romance (Japan)", video_system,
     fromance_machine, fromance_ports_of_1991, fromance_roms<0x8000, 0x410000>},
};
// clang-format on

}  // namespace

extern const GameTable fromance_games{games};

}  // namespace vesk
