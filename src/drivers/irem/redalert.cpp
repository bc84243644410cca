// Irem and GDI's Red Alert: three CPUs, and graphics that all live in RAM. The main 6502 draws
// into a one-bit bitmap of 1024 cells of 8 x 8, each cell taking the colour latched at its last
// write, and defines 256 characters (128 of one bit, 128 of two) that a code for each cell lays
// over the bitmap. Characters and cells are decoded again only once their RAM changed and a cell
// shows them. A second 6502 drives an AY-8910 through a latch, and an 8085 takes six-bit voice
// commands; its sound is not produced.
#include <array>

#include "audio/psg/ay8910.h"
#include "cpu/i8085/i8085.h"
#include "drivers/common/guest.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"

namespace vesk {
namespace {

constexpr u32 cells = 1024;

MappedRam<u8> back_ram;       // the bitmap: eight bytes a cell
MappedRam<u8> plane0_ram;     // the two-bit characters' first plane
MappedRam<u8> character_ram;  // the one-bit characters
MappedRam<u8> plane1_ram;     // and the second plane

struct {
    u8 back_color = 0;
    std::array<u8, cells> cell_color{};
    u8 sound_command = 0;
    u8 voice_command = 0;
    u8 ay8910_latch_1 = 0;
    u8 ay8910_latch_2 = 0;
    u8 last_coin = 0;
} board;

// What must be decoded again: 0 nothing, 1 changed, 2 decoded in this frame. The decoded elements
// are no part of a state, so a loaded one decodes everything again.
enum DecodeState : u8 { CLEAN, CHANGED, DECODED };

struct {
    std::array<u8, cells> back_state{};
    std::array<u8, 256> char_state{};
} decoding;

void decode_everything() {
    decoding.back_state.fill(CHANGED);
    decoding.char_state.fill(CHANGED);
    vh_set_attribute();
}

void machine_start_redalert() {
    start_state("redalert", board, board.back_color, board.cell_color, board.sound_command,
                board.voice_command, board.ay8910_latch_1, board.ay8910_latch_2, board.last_coin);
    ss_register_postload_func(decode_everything);
    decode_everything();
}

// --- The main CPU -------------------------------------------------------------------------------

// A coin's rising edge is an NMI; any other frame has its IRQ.
void redalert_interrupt() {
    const u8 coin = u8(input_port_read(4));
    if (coin != 0 && (coin & ~board.last_coin & 0x03)) {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    } else {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    }
    board.last_coin = coin;
}

void redalert_backcolor_w(u32, u8 data) { board.back_color = data & 7; }

// The cell takes the latched colour even when its pixels stay as they were.
void redalert_backram_w(u32 offset, u8 data) {
    const u32 cell = (offset >> 3) & 0x3ff;
    if (back_ram[offset] == data && board.cell_color[cell] == board.back_color) return;
    decoding.back_state[cell] = CHANGED;
    videoram_dirty[cell] = 1;
    board.cell_color[cell] = board.back_color;
    back_ram[offset] = data;
}

void redalert_characterram_w(u32 offset, u8 data) {
    if (character_ram[offset] == data) return;
    decoding.char_state[(offset >> 3) & 0x7f] = CHANGED;
    character_ram[offset] = data;
}

template <MappedRam<u8>& Plane>
void redalert_plane_w(u32 offset, u8 data) {
    if (Plane[offset] == data) return;
    decoding.char_state[0x80 + ((offset >> 3) & 0x7f)] = CHANGED;
    Plane[offset] = data;
}

void redalert_voice_command_w(u32, u8 data) {
    board.voice_command = data & 0x3f;
    if (bit(data, 7)) cpu_set_irq_line(2, I8085_LINE_RST75, LINE_HOLD);
}

void redalert_sound_command_w(u32, u8 data) {
    board.sound_command = data;
    if (!bit(data, 7)) cpu_set_irq_line(1, NMI_LINE, LINE_PULSE);
}

// --- The sound CPU ------------------------------------------------------------------------------

u8 redalert_sound_command_r(u32) { return board.sound_command; }
u8 redalert_ay8910_latch_1_r(u32) { return board.ay8910_latch_1; }
void redalert_ay8910_latch_2_w(u32, u8 data) { board.ay8910_latch_2 = data; }

// The register's number and its value pass through the one latch.
void redalert_ay8910_w(u32, u8 data) {
    switch (data) {
    case 0: break;
    case 1: board.ay8910_latch_1 = AY8910_read(0); break;
    case 2: AY8910_write(0, 1, board.ay8910_latch_2); break;
    case 3: AY8910_write(0, 0, board.ay8910_latch_2); break;
    default: error_log_printf("Invalid Sound Command: %02X\n", data); break;
    }
}

void redalert_portb_w(u32, u8 data) { error_log_printf("Port B Trigger: %02X\n", data); }

// --- The picture --------------------------------------------------------------------------------

constexpr Rgb redalert_colors[] = {{64, 128, 255}, {0, 0, 255},     {255, 0, 255},
                                   {0, 255, 255},  {255, 0, 0},     {255, 128, 0},
                                   {255, 255, 0},  {255, 255, 255}, {0, 0, 0}};

constexpr u16 redalert_color_table[32] = {0, 7, 0, 6, 0, 2, 0, 4, 0, 3, 0, 6, 0, 1, 0, 8,
                                          0, 8, 8, 8, 0, 6, 4, 7, 0, 6, 4, 1, 0, 8, 5, 1};

void redalert_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 pen = 0; pen < std::size(redalert_colors); ++pen) {
        palette_set_color(pen, redalert_colors[pen]);
    }
    for (u32 i = 0; i < colortable.size() && i < std::size(redalert_color_table); ++i) {
        colortable[i] = redalert_color_table[i];
    }
}

// The colour of each character code, in runs.
constexpr auto color_lookup = [] {
    struct Run {
        u32 first, last;
        u8 color;
    };
    constexpr Run runs[] = {{0x00, 0x0b, 1}, {0x0c, 0x0f, 3}, {0x10, 0x17, 1}, {0x18, 0x2f, 3},
                            {0x30, 0x39, 1}, {0x3a, 0x3f, 3}, {0x40, 0x59, 1}, {0x5a, 0x5f, 3},
                            {0x60, 0x7f, 0}, {0x80, 0x87, 1}, {0x88, 0xa3, 2}, {0xa4, 0xb9, 1},
                            {0xba, 0xff, 3}};
    std::array<u8, 256> table{};
    for (const Run& run : runs) {
        for (u32 code = run.first; code <= run.last; ++code) table[code] = run.color;
    }
    return table;
}();

constexpr GraphicsLayout one_bit_layout(u32 total) {
    return {.width = 8,
            .height = 8,
            .total = total,
            .planes = 1,
            .plane_offset = {0},
            .x_offset = steps(0, 8),
            .y_offset = steps(0, 8, 8),
            .element_increment = 64};
}

constexpr GraphicsLayout cell_layout = one_bit_layout(cells);
constexpr GraphicsLayout character_layout = one_bit_layout(128);
constexpr GraphicsLayout two_bit_layout{.width = 8,
                                        .height = 8,
                                        .total = 128,
                                        .planes = 2,
                                        .plane_offset = {0, 0x4000},
                                        .x_offset = steps(0, 8),
                                        .y_offset = steps(0, 8, 8),
                                        .element_increment = 64};

// The sets are made from where their RAMs lie in the map, then decoded from the RAMs.
constexpr GraphicsDecodeEntry redalert_graphics[] = {
    {REGION_TYPE_CPU1, 0x2000, &cell_layout, 0, 8},
    {REGION_TYPE_CPU1, 0x4800, &character_layout, 0, 8},
    {REGION_TYPE_CPU1, 0x4400, &two_bit_layout, 16, 4},
};

// The two planes lie 0x800 bytes apart, with the one-bit characters between them; they are put
// side by side once a frame, when a character of two bits is first decoded.
std::array<u8, 0xc00> two_bit_planes{};

std::span<const u8> two_bit_source(bool& gathered) {
    if (!std::exchange(gathered, true)) {
        std::ranges::copy(plane0_ram.span().first(0x400), two_bit_planes.begin());
        std::ranges::copy(plane1_ram.span().first(0x400), two_bit_planes.begin() + 0x800);
    }
    return two_bit_planes;
}

void decode_what_a_cell_shows(u32 cell, u8 code, bool& gathered) {
    if (decoding.back_state[cell] == CHANGED) {
        gfx_decode_element(Machine->gfx[0], cell, back_ram.span(), cell_layout);
        decoding.back_state[cell] = DECODED;
    }
    if (decoding.char_state[code] == CHANGED) {
        if (code >= 0x80) {
            gfx_decode_element(Machine->gfx[2], code - 0x80u, two_bit_source(gathered),
                               two_bit_layout);
        } else {
            gfx_decode_element(Machine->gfx[1], code, character_ram.span(), character_layout);
        }
        decoding.char_state[code] = DECODED;
    }
}

// Codes from 0xc0 lie behind the bitmap's set pixels, the others in front.
void draw_cell(u32 cell, u8 code, const Rectangle& visible) {
    const int x = int(8 * (31 - cell / 32)), y = int(8 * (cell % 32));
    const u32 color = color_lookup[code];
    const auto draw_back = [&](DrawMode mode) {
        drawgfx(generic_bitmap, Machine->gfx[0], cell, board.cell_color[cell], false, false, x, y,
                &visible, mode, 0);
    };
    const auto draw_character = [&](DrawMode mode) {
        const bool two_bit = code >= 0x80;
        drawgfx(generic_bitmap, Machine->gfx[two_bit ? 2 : 1], two_bit ? code - 0x80u : code, color,
                false, false, x, y, &visible, mode, 0);
    };
    if (code >= 0xc0) {
        draw_character(DRAW_OPAQUE);
        draw_back(DRAW_COLOR);
    } else {
        draw_back(DRAW_OPAQUE);
        draw_character(DRAW_COLOR);
    }
}

void redalert_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const Rectangle& visible = Machine->visible_area;
    const bool all = vh_attribute_changed();
    bool gathered = false;
    for (u32 cell = cells; cell-- > 0;) {
        const u8 code = videoram[cell];
        const bool dirty = std::exchange(videoram_dirty[cell], 0);
        if (!dirty && !all && decoding.char_state[code] == CLEAN) continue;
        decode_what_a_cell_shows(cell, code, gathered);
        draw_cell(cell, code, visible);
    }
    for (u8& state : decoding.back_state) state = state == DECODED ? u8(CLEAN) : state;
    for (u8& state : decoding.char_state) state = state == DECODED ? u8(CLEAN) : state;
    copybitmap(bitmap, generic_bitmap, false, false, 0, 0, clip, DRAW_OPAQUE);
}

// --- The machine --------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> redalert_map[] = {
    {0x0000, 0x1fff, HANDLER_RAM, HANDLER_RAM},
    {0x2000, 0x3fff, HANDLER_RAM, {redalert_backram_w, &back_ram}},
    {0x4000, 0x43ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x4400, 0x47ff, HANDLER_RAM, {redalert_plane_w<plane0_ram>, &plane0_ram}},
    {0x4800, 0x4bff, HANDLER_RAM, {redalert_characterram_w, &character_ram}},
    {0x4c00, 0x4fff, HANDLER_RAM, {redalert_plane_w<plane1_ram>, &plane1_ram}},
    {0x5000, 0xbfff, HANDLER_ROM, HANDLER_ROM},
    {0xc100, 0xc100, in_port_0_r, {}},
    {0xc110, 0xc110, in_port_1_r, {}},
    {0xc120, 0xc120, in_port_2_r, {}},
    {0xc130, 0xc130, {},          redalert_voice_command_w},
    {0xc150, 0xc150, {},          redalert_backcolor_w},
    {0xc160, 0xc160, {},          redalert_sound_command_w},
    {0xc170, 0xc170, in_port_3_r, {}},
    {0xf000, 0xffff, HANDLER_ROM, HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x03ff, HANDLER_RAM,               HANDLER_RAM},
    {0x1000, 0x1000, {},                        redalert_ay8910_w},
    {0x1001, 0x1001, redalert_ay8910_latch_1_r, redalert_ay8910_latch_2_w},
    {0x7800, 0x7fff, HANDLER_ROM,               HANDLER_ROM},
    {0xf800, 0xffff, HANDLER_ROM,               HANDLER_ROM},
};

constexpr MapRow<u8> voice_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x8000, 0x83ff, HANDLER_RAM, HANDLER_RAM},
};
// clang-format on

constexpr AY8910Interface redalert_ay8910{.num = 1,
                                          .baseclock = 2'000'000,
                                          .mixing_level = {50},
                                          .portAread = {redalert_sound_command_r},
                                          .portBwrite = {redalert_portb_w}};

void construct_redalert(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M6502, 1'000'000)
        ->memory(redalert_map)
        .vblank_irq(redalert_interrupt);
    mdesc_add_cpu(md, "sound", CPU_M6502 | CPU_FLAG_AUDIO, 1'000'000)
        ->memory(sound_map)
        .timed_irq(gen_irq0_hold, 1150);
    mdesc_add_cpu(md, "voice", CPU_8085A | CPU_FLAG_AUDIO, 1'000'000)->memory(voice_map);
    md.machine_start_fn = machine_start_redalert;

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {0, 255, 8, 247});
    md.gfx_decode_list = redalert_graphics;
    mdesc_set_palette(md, 9, 32, redalert_palette_init);
    mdesc_set_video(md, video_start_generic, redalert_video_update);

    mdesc_add_sound(md, "", redalert_ay8910);
}

// --- Inputs, ROMs and the game ------------------------------------------------------------------

// The switches are "Lives" ("3" to "6"), one unknown, "Bonus Life" ("5000" or "7000"), "Coinage"
// ("2 Coins/1 Credit", "1 Coin/1 Credit", "1 Coin/2 Credits" or "Free Play"), one unknown and
// "Service Mode", on bits that are not known.
// clang-format off
constexpr auto redalert_player(int player) {
    return join(buttons(player, {0x04}, Active::high),
                joystick_4way(player, {.left = 0x20, .right = 0x40}, Active::high));
}

constexpr auto redalert_ports = join(
    port(unknown_switches<0xff>()),
    port(active_high(0x01, IPT_START1), active_high(0x02, IPT_START2), redalert_player(1)),
    port(redalert_player(2)),
    port(active_high(0xff, IPT_UNUSED)),
    port(active_high(0x01, IPT_COIN1),
         with_key(input_bit(Active::high, 0x02, IPT_SERVICE_SWITCH, "Service"), KEY_F2)));
// clang-format on

// The program, the sound program seen at both of its addresses, and the voice program.
constexpr auto redalert_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x5000, 0x7000),
         rom_continue(0xf000, 0x1000), rom_region(REGION_TYPE_CPU2, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU2), 0x7800, 0x0800), rom_reload(0xf800, 0x0800),
         rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_load(unknown_file_name(REGION_TYPE_CPU3), 0x0000, 0x4000));

constexpr GameRecord games[] = {
    {"redalert", "", "1981", "Red Alert", "Irem + GDI", construct_redalert, redalert_ports,
     redalert_roms, ORIENT_ROT270 | GAMEFLAG_WRONG_COLORS | GAMEFLAG_IMPERFECT_SOUND},
};

}  // namespace

extern const GameTable redalert_games{games};

}  // namespace vesk
