// Falcon's Royal Mahjong board: a Z80 with a 256 x 256 picture of 16 colours held in two bit planes
// of video RAM and drawn as it is written, PROM colours, and an AY-3-8910 whose two ports read
// each player's mahjong keys, row by row as a port selects them.
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

constexpr u32 plane_size = 0x4000;  // 64 bytes a row of 256 pixels

void royalmah_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    palette_set_BBGGGRRR(prom.first(std::min<size_t>(16, prom.size())));
}

// Pixel i of a byte position takes bits i and i + 4 of each plane: plane A's the low two bits of
// the pen, plane B's the high two.
void draw_position(u32 offset) {
    const u32 position = offset & (plane_size - 1);
    const u8 a = videoram[position];
    const u8 b = videoram[position + plane_size];
    const int y = int(position >> 6);
    const int x = int(4 * (position & 0x3f));
    for (int i = 0; i < 4; ++i) {
        const u32 pen = bit(a, i) | bit(a, i + 4) << 1 | bit(b, i) << 2 | bit(b, i + 4) << 3;
        generic_bitmap->put_pixel(x + i, y, Machine->pens[pen]);
    }
}

void redraw_all() {
    for (u32 position = 0; position < plane_size; ++position) draw_position(position);
}

bool royalmah_video_start() {
    if (!video_start_generic()) return false;
    ss_register_postload_func(redraw_all);
    return true;
}

void royalmah_videoram_w(u32 offset, u8 data) {
    videoram[offset] = data;
    draw_position(offset);
}

void royalmah_video_update(Bitmap* bitmap, const Rectangle*) {
    if (vh_attribute_changed()) redraw_all();
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, &Machine->visible_area, DRAW_OPAQUE);
}

// --- The board ----------------------------------------------------------------------------------

struct {
    u8 input_port_select = 0;  // a clear bit n reads key row n of each player
} board;

void machine_start_royalmah() { start_state("royalmah", board, board.input_port_select); }

void royalmah_input_port_select_w(u32, u8 data) { board.input_port_select = data; }

// The keys of the rows selected; bits 6 and 7 always come from the player's first row.
template <int FirstPort>
u8 player_port_r(u32) {
    u32 value = input_port_read(FirstPort) | 0x3fu;
    for (int row = 0; row < 5; ++row) {
        if (!bit(board.input_port_select, row)) value &= input_port_read(FirstPort + row);
    }
    return u8(value);
}

constexpr auto& royalmah_player_1_port_r = player_port_r<0>;
constexpr auto& royalmah_player_2_port_r = player_port_r<5>;

// The program ROM's writes go nowhere.
void royalmah_rom_w(u32, u8) {}

// clang-format off
constexpr MapRow<u8> royalmah_map[] = {
    {0x0000, 0x5fff, HANDLER_ROM, royalmah_rom_w},
    {0x7000, 0x77ff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0xffff, HANDLER_RAM, {royalmah_videoram_w, &videoram, &videoram_size}},
};

constexpr MapRow<u8> royalmah_io[] = {
    {0x01, 0x01, AY8910_data_0_r, {}},
    {0x02, 0x02, {},              AY8910_data_0_w},
    {0x03, 0x03, {},              AY8910_select_0_w},
    {0x10, 0x10, in_port_11_r,    {}},
    {0x11, 0x11, in_port_10_r,    royalmah_input_port_select_w},
};
// clang-format on

constexpr AY8910Interface royalmah_ay8910{.num = 1,
                                          .baseclock = 1'500'000,
                                          .mixing_level = {50},
                                          .portAread = {royalmah_player_1_port_r},
                                          .portBread = {royalmah_player_2_port_r}};

void construct_royalmah(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 3'000'000)
        ->memory(royalmah_map)
        .ports(royalmah_io)
        .vblank_irq(gen_irq0_hold);
    mdesc_set_timing(md, 60, 2500);
    md.machine_start_fn = machine_start_royalmah;
    mdesc_set_screen(md, 256, 256, {0, 255, 0, 255});
    mdesc_set_palette(md, 16, 0, royalmah_palette_init);
    mdesc_set_video(md, royalmah_video_start, royalmah_video_update);
    mdesc_add_sound(md, "", royalmah_ay8910);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// A key named by the panel, from bit 0 up; the names stand for the tiles and the calls.
using KeyNames = const char* const[5][6];
using KeyCodes = const InputCode[5][6];

template <int Row, int Bit>
constexpr auto key(const KeyNames& names, const KeyCodes& codes) {
    return with_key(active_low(u16(1 << Bit), IPT_UNUSED, names[Row][Bit]), codes[Row][Bit]);
}

template <int Row>
constexpr auto four_keys(const KeyNames& names, const KeyCodes& codes) {
    return join(key<Row, 0>(names, codes), key<Row, 1>(names, codes), key<Row, 2>(names, codes),
                key<Row, 3>(names, codes));
}

// clang-format off
template <int Player>
constexpr auto key_rows(const KeyNames& names, const KeyCodes& codes, u32 bit6, u32 bit7,
                        const char* bit6_name = nullptr, const char* bit7_name = nullptr) {
    return join(
        port(four_keys<0>(names, codes), key<0, 4>(names, codes),
             active_low(0x20, Player == 1 ? IPT_START1 : IPT_START2),
             active_low(0x40, bit6, bit6_name), active_low(0x80, bit7, bit7_name)),
        port(four_keys<1>(names, codes), key<1, 4>(names, codes), key<1, 5>(names, codes),
             active_low(0xc0, IPT_UNUSED)),
        port(four_keys<2>(names, codes), key<2, 4>(names, codes), active_low(0xe0, IPT_UNUSED)),
        port(four_keys<3>(names, codes), active_low(0xf0, IPT_UNUSED)),
        port(four_keys<4>(names, codes), key<4, 4>(names, codes), key<4, 5>(names, codes),
             active_low(0xc0, IPT_UNUSED)));
}

constexpr KeyNames player_1_keys = {
    {"P1 A", "P1 E", "P1 I", "P1 M", "P1 Kan"},
    {"P1 B", "P1 F", "P1 J", "P1 N", "P1 Reach", "P1 Bet"},
    {"P1 C", "P1 G", "P1 K", "P1 Chii", "P1 Ron"},
    {"P1 D", "P1 H", "P1 L", "P1 Pon"},
    {"P1 Last Chance", "P1 Take Score", "P1 Double Up", "P1 Flip Flop", "P1 Big", "P1 Small"},
};

// Player 1's keys are the usual ones of a mahjong panel; player 2 has none by default.
constexpr KeyCodes player_1_codes = {
    {KEY_A, KEY_E, KEY_I, KEY_M, KEY_LEFT_CONTROL},
    {KEY_B, KEY_F, KEY_J, KEY_N, KEY_LEFT_SHIFT, KEY_2},
    {KEY_C, KEY_G, KEY_K, KEY_SPACE, KEY_Z},
    {KEY_D, KEY_H, KEY_L, KEY_LEFT_ALT},
    {KEY_V, KEY_DOWN, KEY_UP, KEY_X, KEY_RIGHT, KEY_LEFT},
};

constexpr KeyNames player_2_keys = {
    {"P2 A", "P2 E", "P2 I", "P2 M", "P2 Kan"},
    {"P2 B", "P2 F", "P2 J", "P2 N", "P2 Reach", "P2 Bet"},
    {"P2 C", "P2 G", "P2 K", "P2 Chii", "P2 Ron"},
    {"P2 D", "P2 H", "P2 L", "P2 Pon"},
    {"P2 Last Chance", "P2 Take Score", "P2 Double Up", "P2 Flip Flop", "P2 Big", "P2 Small"},
};

constexpr InputCode none = INPUT_CODE_NONE;
constexpr KeyCodes no_codes = {
    {none, none, none, none, none, none}, {none, none, none, none, none, none},
    {none, none, none, none, none, none}, {none, none, none, none, none, none},
    {none, none, none, none, none, none},
};

constexpr auto royalmah_ports = join(
    key_rows<1>(player_1_keys, player_1_codes, IPT_UNUSED, IPT_UNUSED, "P1 Credit Clear",
                "P2 Credit Clear"),
    key_rows<2>(player_2_keys, no_codes, IPT_COIN2, IPT_COIN1),
    port(joystick_8way(1, {.up = 0x04, .left = 0x01, .right = 0x02}, Active::high),
         service_mode(0x08)),
    port(unknown_switches<0xff>()));

constexpr auto royalmah_roms = unnamed(join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    unnamed_series<6>(REGION_TYPE_CPU1, 0x0000, 0x1000),
    rom_image(REGION_TYPE_PROMS, "", 0x20)));
// clang-format on

constexpr GameRecord games[] = {
    {"royalmah", "", "1982", "Royal Mahjong", "Falcon", construct_royalmah, royalmah_ports,
     royalmah_roms, ORIENT_ROT180},
};

}  // namespace

extern const GameTable royalmah_games{games};

}  // namespace vesk
