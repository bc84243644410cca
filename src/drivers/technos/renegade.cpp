// Technos's Renegade: a 6502 with one switchable ROM bank, a 6809 with a YM3526 and a one-voice
// ADPCM player, a scrolling background of 64 x 16 tiles, an 8x8 text layer and sprites of one or
// two 16x16 tiles. A microcontroller answers the 6502's commands with game data: it takes a
// command byte and up to five scrambled parameters, and hands back a count and the results.
#include "audio/fm/ym3812.h"
#include "audio/pcm/adpcm.h"
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/technos_inputs.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette_ram.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

constexpr int sound_cpu = 1;

MappedRam<u8> fg_ram;  // codes, then attributes from 0x400
MappedRam<u8> bg_ram;
MappedRam<u8> sprite_ram;

// The microcontroller's side of the link.
struct Mcu {
    std::array<u8, 6> buffer{};  // the command and its parameters in, the count and results out
    int input_size = 0;          // bytes taken since the command; nonzero while one is pending
    int output_byte = 0;         // the next result byte to read
    int key = -1;                // -1: the next byte is a command
};

struct {
    Mcu mcu;
    u8 bank = 0;
    u16 scroll_x = 0;
    bool flip_screen = false;
    bool nmi_next = false;  // the two vblank calls take turns
} board;

// The bootleg's board has no microcontroller (its set has no program for one), and nothing answers
// at 0x3804.
bool mcu_fitted = false;

// --- The microcontroller ------------------------------------------------------------------------

// What the sound program plays for each code the game asks after.
constexpr std::array<u8, 256> sound_code_table = {
    0xa0, 0xa1, 0xa2, 0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x8b, 0x8c,
    0x8d, 0x8e, 0x8f, 0x97, 0x96, 0x9b, 0x9a, 0x95, 0x9e, 0x98, 0x90, 0x93, 0x9d, 0x9c, 0xa3, 0x91,
    0x9f, 0x99, 0xa6, 0xae, 0x94, 0xa5, 0xa4, 0xa7, 0x92, 0xab, 0xac, 0xb0, 0xb1, 0xb2, 0xb3, 0xb4,
    0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xbb, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20, 0x20, 0x20,
    0x50, 0x50, 0x90, 0x30, 0x30, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x80, 0xa0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x40, 0x40, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x20, 0x00, 0x00, 0x10, 0x10, 0x00, 0x00, 0x90, 0x30, 0x30, 0x30, 0xb0, 0xb0, 0xb0, 0xb0, 0xf0,
    0xf0, 0xf0, 0xf0, 0xd0, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x10, 0x10, 0x50, 0x30, 0xb0, 0xb0, 0xf0,
    0xf0, 0xf0, 0xf0, 0xf0, 0xf0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,
    0x10, 0x10, 0x30, 0x30, 0x20, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f,
    0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x8f, 0x8f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0x0f,
    0x0f, 0x0f, 0x0f, 0x0f, 0x0f, 0xff, 0xff, 0xff, 0xef, 0xef, 0xcf, 0x8f, 0x8f, 0x0f, 0x0f, 0x0f,
};

// The direction the game's joystick bits stand for.
constexpr std::array<u8, 16> joy_table = {0x00, 0x03, 0x07, 0x00, 0x01, 0x02, 0x08, 0x00,
                                          0x05, 0x04, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00};

u8 enemy_strength(u8 difficulty, u8 type) {
    const int r = type < 5 || type % 2 == 0 ? difficulty * 8 + 0x18 : difficulty * 2 + 6;
    error_log_printf("e_type:0x%02x diff:0x%02x -> 0x%02x\n", type, difficulty, r & 0xff);
    return u8(r);
}

u8 enemy_count(u8 stage, u8 enemy) {
    if (enemy == 0) return u8(stage + 1);
    switch (stage) {
    case 0: return enemy < 3 ? 6 : 5;
    case 1: return enemy < 3 ? 10 : 9;
    case 2: return enemy < 4 ? 0x0e : 0x0d;
    default: return 0x12;
    }
}

// The results overwrite the buffer; byte 0 is the count of those that follow.
void process_command(std::array<u8, 6>& b) {
    switch (b[0]) {
    case 0x10: b[0] = 0; break;  // the board's identification byte is not known
    case 0x26: b = {1, sound_code_table[b[1]]}; break;
    case 0x33: b = {1, wrapped(joy_table, b[2])}; break;
    case 0x40: b = {1, enemy_strength(b[2], b[3])}; break;
    case 0x41: b = {2, 0x20, 0x78}; break;
    case 0x42: b = {1, enemy_count(b[2] & 3, b[3])}; break;
    case 0x44: {
        constexpr u8 base[] = {5, 3, 1, 2};
        const int v = base[b[2] & 3] - (b[3] == 0 ? 1 : 0);
        b = {1, u8((b[3] >> 2) + v)};
        break;
    }
    case 0x55: {
        constexpr std::array<std::array<u8, 2>, 4> answers = {
            {{0x01, 0x40}, {0x01, 0x50}, {0x02, 0x15}, {0x02, 0x00}}};
        const auto& answer = answers[b[4] & 3];
        b[3] = answer[0];
        b[2] = answer[1];
        b[0] = 3;
        break;
    }
    default: error_log_printf("unknown MCU command: %02x\n", b[0]); break;
    }
}

u8 renegade_mcu_clear_r(u32) {
    board.mcu.key = -1;
    board.mcu.input_size = 0;
    board.mcu.output_byte = 0;
    return 0;
}

// The parameters come scrambled by the board's key table, whose values are not known: they are
// kept as they arrive, and only the byte count of what follows a command is certain.
void renegade_mcu_data_w(u32, u8 data) {
    Mcu& mcu = board.mcu;
    if (!mcu_fitted) return;
    mcu.output_byte = 0;
    if (mcu.key == -1) {
        mcu.key = 0;
        mcu.input_size = 1;
        mcu.buffer[0] = data;
    } else if (mcu.input_size < int(mcu.buffer.size())) {
        mcu.buffer[size_t(mcu.input_size++)] = data;
    }
}

u8 renegade_mcu_data_r(u32) {
    Mcu& mcu = board.mcu;
    if (!mcu_fitted) return 0;
    if (mcu.input_size != 0) {
        process_command(mcu.buffer);
        mcu.input_size = 0;
        mcu.output_byte = 0;
    }
    if (mcu.output_byte < int(mcu.buffer.size())) return mcu.buffer[size_t(mcu.output_byte++)];
    return 1;
}

// --- The rest of the board ----------------------------------------------------------------------

void renegade_bankswitch_w(u32, u8 data) {
    board.bank = data & 1;
    bank_select(1, REGION_TYPE_CPU1, board.bank ? 0x10000 : 0x4000);
}

void renegade_interrupt() {
    board.nmi_next = !board.nmi_next;
    cpu_set_irq_line(0, board.nmi_next ? NMI_LINE : 0, board.nmi_next ? LINE_PULSE : LINE_HOLD);
}

void renegade_coin_counter_w(u32, u8 data) { coin_counter_update(0, data != 0); }
void renegade_ym3526_irq(int state) {
    cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, line_state(state != 0));
}

// Each code from 0x2c up starts one 8 KB stretch of the samples.
void renegade_adpcm_play_w(u32, u8 data) {
    if (data > 0x2b) ADPCM_trigger(0, u32(data - 0x2c) * 0x2000, 0x4000);
}

constexpr SoundCommand renegade_command{.cpu = sound_cpu, .line = 0, .state = LINE_HOLD};

void renegade_machine_start() {
    start_state("renegade", board, board.mcu.buffer, board.mcu.input_size, board.mcu.output_byte,
                board.mcu.key, board.bank, board.scroll_x, board.flip_screen, board.nmi_next);
    mcu_fitted = !region_bytes(REGION_TYPE_CPU3).empty();
    if (!mcu_fitted) error_log_printf("renegade: no microcontroller: its commands go unanswered\n");
}

// --- Video --------------------------------------------------------------------------------------

Tilemap* background = nullptr;
Tilemap* text = nullptr;

void background_tile(u32 index) {
    const u8 attribute = bg_ram[index + 0x400];
    tile_info_set(1 + (attribute & 7), bg_ram[index], attribute >> 5);
}

void text_tile(u32 index) {
    const u8 attribute = fg_ram[index + 0x400];
    tile_info_set(0, u32(attribute & 3) << 8 | fg_ram[index], attribute >> 6);
}

template <MappedRam<u8>& Ram, Tilemap*& Layer>
void layer_ram_w(u32 offset, u8 data) {
    u8& byte = Ram[offset];
    if (byte == data) return;
    byte = data;
    tilemap_dirty_tile(Layer, offset & 0x3ff);
}

void renegade_scroll_lo_w(u32, u8 data) { board.scroll_x = u16((board.scroll_x & 0xff00) | data); }
void renegade_scroll_hi_w(u32, u8 data) { board.scroll_x = make_word(data, u8(board.scroll_x)); }
void renegade_flip_w(u32, u8 data) { board.flip_screen = data == 0; }

bool renegade_video_start() {
    background =
        tilemap_new(background_tile, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 16, 16, 64, 16);
    text = tilemap_new(text_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !text) return false;
    tilemap_set_clear_pen(text, 0);
    tilemap_set_xscroll_offset(background, 256, 0);
    tilemap_set_yscroll_offset(background, 0, 16);
    tilemap_set_yscroll_offset(text, 0, 16);
    return true;
}

// 96 entries of 4 bytes: y, attribute, code, x. A flipped screen turns the sprites with the
// layers, each to the mirror of its upright place across the visible area (x 8-247, y 0-239) and
// upside down: the sprites have no flip of their own in y for the program to turn them with.
void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const std::span<const u8> entries = sprite_ram.span().first(96 * 4);
    const bool flipped = board.flip_screen;
    walk_sprites<4>(entries, [&](auto sprite) {
        const int y = sprite[0];
        if (240 - y <= 15) return;
        const u8 attributes = sprite[1];
        const u32 code = sprite[2];
        int x = sprite[3];
        if (x > 248) x -= 256;
        const GraphicsElement* gfx = Machine->gfx[9 + (attributes & 0x0f)];
        const u32 color = (attributes >> 4) & 3;
        const bool flip_x = bit(attributes, 6) != flipped;
        const auto draw = [&](u32 tile, int ty) {
            drawgfx(bitmap, gfx, tile, color, flip_x, flipped, flipped ? 240 - x : x,
                    flipped ? 224 - ty : ty, clip, DRAW_PEN, 0);
        };
        if (bit(attributes, 7)) {
            draw(code + 1, 256 - y);
            draw(code, 240 - y);
        } else {
            draw(code, 256 - y);
        }
    });
}

void renegade_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flip_screen ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    tilemap_set_row_xscroll(background, 0, board.scroll_x);
    tilemap_set_col_yscroll(background, 0, 0);
    tilemap_render(bitmap, clip, background, 0, 0);
    draw_sprites(bitmap, clip);
    tilemap_render(bitmap, clip, text, 0, 0);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> renegade_map[] = {
    {0x0000, 0x17ff, HANDLER_RAM,          HANDLER_RAM},
    {0x1800, 0x1fff, HANDLER_RAM,          {layer_ram_w<fg_ram, text>, &fg_ram}},
    {0x2000, 0x27ff, HANDLER_RAM,          {HANDLER_RAM, &sprite_ram}},
    {0x2800, 0x2fff, HANDLER_RAM,          {layer_ram_w<bg_ram, background>, &bg_ram}},
    {0x3000, 0x30ff, paletteram_r,         {paletteram_xxxxBBBBGGGGRRRR_split_lo_w, &paletteram}},
    {0x3100, 0x31ff, paletteram_2_r,       {paletteram_xxxxBBBBGGGGRRRR_split_hi_w, &paletteram_2}},
    {0x3200, 0x37ff, HANDLER_RAM,          HANDLER_RAM},
    {0x3800, 0x3800, in_port_0_r,          renegade_scroll_lo_w},
    {0x3801, 0x3801, in_port_1_r,          renegade_scroll_hi_w},
    {0x3802, 0x3802, in_port_2_r,          command_w<renegade_command>},
    {0x3803, 0x3803, in_port_3_r,          renegade_flip_w},
    {0x3804, 0x3804, renegade_mcu_data_r,  renegade_mcu_data_w},
    {0x3805, 0x3805, renegade_mcu_clear_r, renegade_bankswitch_w},
    {0x3806, 0x3806, {},                   HANDLER_NOP},
    {0x3807, 0x3807, {},                   renegade_coin_counter_w},
    {0x4000, 0x7fff, HANDLER_BANK1,        HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,          HANDLER_ROM},
};

constexpr MapRow<u8> renegade_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,       HANDLER_RAM},
    {0x1000, 0x1000, sound_latch_r,     {}},
    {0x1800, 0x1800, {},                HANDLER_NOP},
    {0x2000, 0x2000, {},                renegade_adpcm_play_w},
    {0x2800, 0x2800, YM3812_status_0_r, YM3812_select_0_w},
    {0x2801, 0x2801, {},                YM3812_data_0_w},
    {0x3000, 0x3000, {},                HANDLER_NOP},
    {0x8000, 0xffff, HANDLER_ROM,       HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = 1024,
                                     .planes = 3,
                                     .plane_offset = {2, 4, 6},
                                     .x_offset = {1, 0, 65, 64, 129, 128, 193, 192},
                                     .y_offset = steps(0, 8, 8),
                                     .element_increment = 256};

// Four layouts share each 0x18000 bytes of tiles: the third plane comes from one of four places.
constexpr GraphicsLayout tile_layout(std::array<u32, 3> planes) {
    return {.width = 16,
            .height = 16,
            .total = 256,
            .planes = 3,
            .plane_offset = {planes[0], planes[1], planes[2]},
            .x_offset = steps(3, 4, -1).repeated(4, 128),
            .y_offset = steps(0, 16, 8),
            .element_increment = 512};
}

constexpr GraphicsLayout tile_layouts[] = {
    tile_layout({4, 0x40000, 0x40004}),
    tile_layout({0, 0x60000, 0x60004}),
    tile_layout({0x20004, 0x80000, 0x80004}),
    tile_layout({0x20000, 0xa0000, 0xa0004}),
};

// The text, then the background's eight sets (two halves of GFX2, four layouts each) and the
// sprites' sixteen (four quarters of GFX3).
constexpr auto make_graphics() {
    std::array<GraphicsDecodeEntry, 25> sets{};
    sets[0] = {REGION_TYPE_GFX1, 0, &text_layout, 0, 4};
    for (size_t i = 0; i < 24; ++i) {
        const bool background = i < 8;
        const u32 start = u32((background ? i : i - 8) / 4) * 0x18000;
        sets[i + 1] = {background ? REGION_TYPE_GFX2 : REGION_TYPE_GFX3, start,
                       &tile_layouts[i % 4], background ? 192 : 128, background ? 8 : 4};
    }
    return sets;
}

constexpr auto renegade_graphics = make_graphics();

constexpr YM3526Interface renegade_ym3526{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {50}, .irq_handler = {renegade_ym3526_irq}};

constexpr ADPCMInterface renegade_adpcm{
    .num = 1, .frequency = 8000, .region = REGION_TYPE_SOUND1, .mixing_level = {100}};

void construct_renegade(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'500'000)
        ->memory(renegade_map)
        .vblank_irq(renegade_interrupt, 2);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 1'500'000)->memory(renegade_sound_map);
    md.machine_start_fn = renegade_machine_start;
    mdesc_set_timing(md, 60, 5000);
    mdesc_set_screen(md, 256, 256, {8, 247, 0, 239});
    md.gfx_decode_list = renegade_graphics;
    mdesc_set_palette(md, 256, 0);
    mdesc_set_video(md, renegade_video_start, renegade_video_update);
    mdesc_add_sound(md, "ym", renegade_ym3526);
    mdesc_add_sound(md, "adpcm", renegade_adpcm);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto renegade_ports = join(
    technos_controls,
    port(unknown_settings<0x03>("Difficulty", 0x03), active_low(0x04, IPT_BUTTON3 | ipf_player(1)),
         active_low(0x08, IPT_BUTTON3 | ipf_player(2)), active_low(0x30, IPT_UNUSED),
         active_low(0x40, IPT_VBLANK), active_low(0x80, IPT_UNKNOWN)),
    port(unknown_settings<0x03>("Coin A", 0x03), unknown_settings<0x0c>("Coin B", 0x0c),
         unknown_settings<0x10>("Lives", 0x10), unknown_settings<0x20>("Bonus", 0x20),
         cabinet(0x40, 0x40), on_when_low(0x80, "Flip Screen")));
// clang-format on

constexpr auto renegade_program =
    join(rom_region(REGION_TYPE_CPU1, 0x14000), rom_load("nb-5.bin", 0x8000, 0x8000),
         rom_load("na-5.bin", 0x4000, 0x4000), rom_continue(0x10000, 0x4000),
         rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("n0-5.bin", 0x8000, 0x8000));

constexpr auto renegade_mcu =
    join(rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("mcu", 0x8000, 0x8000));

constexpr auto renegade_rest =
    join(rom_region_series(REGION_TYPE_GFX1, 0x8000, {"nc-5.bin"}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x30000,
                           {"n1-5.bin", "n6-5.bin", "n7-5.bin", "n2-5.bin", "n8-5.bin", "n9-5.bin"},
                           REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX3, 0x60000,
                           {"nh-5.bin", "nd-5.bin", "nj-5.bin", "nn-5.bin", "ne-5.bin", "nk-5.bin",
                            "ni-5.bin", "nf-5.bin", "nl-5.bin", "no-5.bin", "ng-5.bin", "nm-5.bin"},
                           REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_SOUND1, 0x20000), rom_load("n5-5.bin", 0, 0x10000),
         rom_load("n4-5.bin", 0x10000, 0x8000), rom_load("n3-5.bin", 0x18000, 0x8000));

constexpr auto renegade_roms = join(renegade_program, renegade_mcu, renegade_rest);
constexpr auto kuniokub_roms = join(renegade_program, renegade_rest);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord renegade{"renegade",
                              "",
                              "1986",
                              "Renegade (US)",
                              "Technos (Taito America license)",
                              construct_renegade,
                              renegade_ports,
                              renegade_roms,
                              ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL | GAMEFLAG_PROTECTION};

constexpr GameRecord games[] = {
    renegade,
    clone_of(renegade, "kuniokun", "Nekketsu Kouha Kunio-kun (Japan)", {.manufacturer = "Technos"}),
    clone_of(renegade, "kuniokub", "Nekketsu Kouha Kunio-kun (Japan bootleg)",
             {.manufacturer = "bootleg",
              .rom_list = kuniokub_roms,
              .flags = ORIENT_ROT0 | GAMEFLAG_NO_COCKTAIL}),
};

}  // namespace

extern const GameTable renegade_games{games};

}  // namespace vesk
