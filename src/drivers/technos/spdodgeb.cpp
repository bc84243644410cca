// Technos's Super Dodge Ball: a 6502 with one bank switch, a 6809 with a YM3812 and the two
// MSM5205 voices of the Double Dragon sound board, a 64x32 tilemap scrolled in 8-line bands, and
// sprites of one or two 16x16 tiles. A microcontroller reads the controls and reports a "run" flag
// for a double tap and a "jump" flag for both buttons; the byte it gives before its first command
// is not known, so the game carries the protection flag.
#include "audio/fm/ym3812.h"
#include "audio/sound_latch.h"
#include "cpu/m6502/m6502.h"
#include "cpu/m6809/m6809.h"
#include "drivers/common/colors.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "drivers/technos/ddragon_audio.h"
#include "drivers/technos/ddragon_video.h"
#include "video/drawgfx.h"
#include "video/generic.h"
#include "video/palette.h"
#include "video/tilemap.h"

namespace vesk {
namespace {

// These numbers are the order of the mdesc_add_cpu calls in construct_spdodgeb. Swapping those
// calls without swapping these would send interrupts to the wrong processor.
constexpr int main_cpu = 0;
constexpr int sound_cpu = 1;
constexpr int bands = 30;  // of 8 lines, each with the scroll latched as its IRQ came

// The map row at 0x2000 binds this to 0x1000 bytes, 0x800 of codes followed by 0x800 of
// attributes.
MappedRam<u8> videoram;  // codes at n, attributes at n + 0x800
MappedRam<u8> sprite_ram;

struct {
    // The program writes this in two parts, the low 8 bits through spdodgeb_scrollx_lo_w and bit 8
    // through spdodgeb_ctrl_w. It reaches the picture only once spdodgeb_interrupt copies it into
    // scroll_x.
    int lastscroll = 0;  // 9 bits
    std::array<int, bands> scroll_x{};
    int tile_palbank = 0;
    int sprite_palbank = 0;
    u8 toggle = 0;
    // The controls' microcontroller.
    u8 mcu_command = 0;
    // The snapshot of the last command: bytes 0 and 1 hold the players' directions, with the start
    // buttons in byte 0, and bytes 2 and 3 hold their run and jump bits.
    std::array<u8, 4> mcu_out{};
    // Holds the masked port bit, not a flag, so a held left reads 2. Direction 0 is right and 1 is
    // left, following port bits 0 and 1.
    std::array<u8, 4> last_dir{};  // [player * 2 + direction]
    std::array<int, 4> release_time{};
    std::array<int, 4> press_time{};
    std::array<u8, 2> run_bits{};
    std::array<u8, 2> jump_lock{};
    std::array<u8, 2> prev_buttons{};
} board;

Tilemap* background = nullptr;

void spdodgeb_machine_start() {
    // Each field of the board is listed by hand, so a field added to the struct has to be added
    // here too.
    start_state("spdodgeb", board, board.lastscroll, board.scroll_x, board.tile_palbank,
                board.sprite_palbank, board.toggle, board.mcu_command, board.mcu_out,
                board.last_dir, board.release_time, board.press_time, board.run_bits,
                board.jump_lock, board.prev_buttons);
    ddragon_adpcm_start();
}

void spdodgeb_machine_reset() { ddragon_adpcm_reset(); }

// 30 of the 34 steps latch a band's scroll and hold the IRQ; the 31st pulses the NMI.
void spdodgeb_interrupt() {
    // cpu_getiloops counts down from 33 to 0, so step counts up from 0. With 3 left the step is 30
    // and the NMI comes; steps 31 to 33 do nothing. The 33 is one less than the 34 calls requested
    // in construct_spdodgeb, and the two must change together.
    const int step = 33 - cpu_getiloops();
    if (step >= 0 && step < bands) {
        // The scroll is latched before the IRQ is raised, so whatever the program writes in answer
        // to this IRQ counts from the next band on.
        board.scroll_x[size_t(step)] = board.lastscroll;
        cpu_set_irq_line(main_cpu, 0, LINE_HOLD);
    } else if (step == bands) {
        cpu_set_irq_line(main_cpu, NMI_LINE, LINE_PULSE);
    }
}

u8 spdodgeb_port0_r(u32) {
    // Reading has a side effect: bit 1 changes with every read, giving 2 first, then 0, then 2
    // again. The port definition leaves that bit unused and active high, so the OR can show the
    // toggle there.
    board.toggle ^= 2;
    return u8(input_port_read(0) | board.toggle);
}

constexpr SoundCommand spdodgeb_command{.cpu = sound_cpu, .line = 0, .state = LINE_HOLD};

void spdodgeb_ym3812_irq(int state) {
    cpu_set_irq_line(sound_cpu, M6809_FIRQ_LINE, line_state(state != 0));
}

void spdodgeb_scrollx_lo_w(u32, u8 data) { board.lastscroll = (board.lastscroll & 0x100) | data; }

// One register with several jobs. For example 0xd6 leaves the screen unflipped, selects the bank
// at 0x10000, sets scroll bit 8, and picks tile palette bank 1 and sprite palette bank 3. Bit 3 is
// ignored.
void spdodgeb_ctrl_w(u32, u8 data) {
    screen_flip_set(bit(data, 0));
    // Both banks are 0x4000 bytes, the size of the window at 0x4000, and come from the half of the
    // program ROM loaded at 0x10000.
    bank_select(1, REGION_TYPE_CPU1, bit(data, 1) ? 0x10000 : 0x14000);
    board.lastscroll = (board.lastscroll & 0xff) | (bit(data, 2) << 8);
    const int tile_palbank = (data >> 4) & 3;
    // Tiles take their colour from the bank when they are built, so a new bank makes all of them
    // stale. The comparison matters because this register is also written for scroll and ROM
    // banking, which need no rebuild. Sprites are drawn afresh each frame and need no such step.
    if (tile_palbank != board.tile_palbank) tilemap_dirty_all(background);
    board.tile_palbank = tile_palbank;
    board.sprite_palbank = data >> 6;
}

// --- The controls' microcontroller --------------------------------------------------------------

// A tap shorter than 5 frames, pressed again within 10, runs until released; holding the opposite
// way meanwhile cancels it. Both buttons jump once, until both are let go.
void sample_controls() {
    // Times are counted in samples, one for each write to the command port, so the 5 and 10 below
    // are frames only if the program writes once a frame.
    for (int p = 0; p < 2; ++p) {
        const u8 port = u8(input_port_read(2 + p));
        for (int j = 0; j < 2; ++j) {
            const size_t k = size_t(p * 2 + j);
            const u8 cur = port & (1 << j);
            if (!cur) {
                if (board.last_dir[k]) board.release_time[k] = 0;
                // Set after the line above, so it wins over the zero. The count becomes 101 below,
                // far past the limit of 10, and the next press cannot start a run.
                if (port & (1 << (j ^ 1))) board.release_time[k] = 100;
                // The cap keeps the counter from growing without end; any value of 10 or more
                // means the same.
                board.release_time[k] = std::min(board.release_time[k] + 1, 1000);
                board.run_bits[size_t(p)] &= u8(~(1 << j));
            } else {
                if (!board.last_dir[k]) {
                    // press_time still holds the length of the previous press here, because it is
                    // cleared only after this test. A tap of 3 samples, a gap of 4 and a new press
                    // pass as 4 < 10 and 3 < 5; a first press of 5 samples fails.
                    if (board.release_time[k] < 10 && board.press_time[k] < 5) {
                        board.run_bits[size_t(p)] |= u8(1 << j);
                    }
                    board.press_time[k] = 0;
                }
                board.press_time[k] = std::min(board.press_time[k] + 1, 1000);
            }
            board.last_dir[k] = cur;
        }
    }
    u8 jump[2];
    for (int p = 0; p < 2; ++p) {
        const u8 buttons = u8(input_port_read(2 + p) & 0x30);
        // The lock is read before it is updated, so the sample that first sees both buttons still
        // reports them. Samples of 0x10, 0x30, 0x30, 0x20, 0, 0x10 give 0x10, 0x30, 0, 0, 0, 0x10.
        jump[p] = board.jump_lock[size_t(p)] ? 0 : buttons;
        if (buttons == 0x30) board.jump_lock[size_t(p)] = 1;
        if (buttons == 0) board.jump_lock[size_t(p)] = 0;
        board.prev_buttons[size_t(p)] = buttons;
    }
    // The mask drops the two buttons, bits 4 and 5, which the program gets through bytes 2 and 3
    // instead, and keeps the start buttons in bits 6 and 7. Player 2's port has no start buttons,
    // hence the narrower mask below.
    board.mcu_out[0] = u8(input_port_read(2) & 0xcf);
    board.mcu_out[1] = u8(input_port_read(3) & 0x0f);
    // Run uses bits 0 and 1 and jump bits 4 and 5, so the two never collide.
    board.mcu_out[2] = board.run_bits[0] | jump[0];
    board.mcu_out[3] = board.run_bits[1] | jump[1];
}

void spdodgeb_mcu_command_w(u32, u8 data) {
    board.mcu_command = data;
    // Any value written takes a sample, and the replies then stay fixed until the next write, so
    // the four bytes read afterwards belong to the same moment.
    sample_controls();
}

// Before its first command the device answers with an identification byte that is not known;
// it reads 0 here.
u8 spdodgeb_mcu_data_r(u32 offset) {
    if (board.mcu_command == 0) return 0;
    if (offset < 4) return board.mcu_out[offset];
    // Offset 4, read at 0x3805, is the only reply taken live from a port and not from the
    // snapshot.
    return u8(input_port_read(4));
}

// --- Video --------------------------------------------------------------------------------------

void spdodgeb_palette_init(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The four weights add up to 255, so a nibble of 15 gives full brightness and 0 gives black.
    constexpr ResistorWeights weights{{14, 31, 67, 143}};
    for (u32 i = 0; i < 1024; ++i) {
        // Red and green share a byte in the first 1024 entries, and blue is the low nibble 1024
        // further on. The modulo keeps a short PROM within bounds, and an empty one gives black.
        const u8 rg = prom.empty() ? 0 : prom[i % prom.size()];
        const u8 b = prom.empty() ? 0 : prom[(i + 1024) % prom.size()];
        palette_set_color(i, weights(rg & 15), weights(rg >> 4), weights(b & 15));
    }
}

void background_tile(u32 index) {
    // The low 5 bits extend the code to 13 bits and the top 3 choose the colour within the bank.
    // Attribute 0x63 with code 0x45 in bank 2 gives tile 0x345 in colour 19.
    const u8 attribute = videoram[index + 0x800];
    tile_info_set(0, u32(attribute & 0x1f) << 8 | videoram[index],
                  u32(attribute >> 5) + 8u * u32(board.tile_palbank));
}

u32 halves_scan(u32 col, u32 row, u32, u32) {
    // The map is stored as two 32x32 halves, the right one 0x400 after the left. Column 33 of row
    // 2 is at 1 + 0x40 + 0x400 = 0x441. The result has to be the video RAM offset, as
    // background_tile and spdodgeb_videoram_w both use it so.
    return (col & 0x1f) | ((row & 0x1f) << 5) | ((col & 0x20) << 5);
}

void spdodgeb_videoram_w(u32 offset, u8 data) {
    if (videoram[offset] == data) return;
    videoram[offset] = data;
    // The mask folds the attribute half onto the code half: a write at 0xc41 or at 0x441 refreshes
    // the same tile.
    tilemap_dirty_tile(background, offset & 0x7ff);
}

bool spdodgeb_video_start() {
    background = tilemap_new(background_tile, halves_scan, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!background) return false;
    // 32 scroll rows over 256 lines make each row 8 lines high, which matches the bands.
    tilemap_set_scroll_row_count(background, 32);
    return true;
}

void draw_sprites(Bitmap* bitmap, const Rectangle* clip) {
    const GraphicsElement* gfx = Machine->gfx[1];
    const bool flipped = screen_flipped_x != 0;
    // Each sprite takes 4 bytes: y, attributes, low code byte and x. The 0x100 bytes mapped at
    // 0x1000 hold 64 of them.
    walk_sprites<4>(sprite_ram.span(), [&](auto sprite) {
        const u8 a = sprite[1];
        const u32 code = (u32(a & 7) << 8) + sprite[2];
        const u32 color = 8u * u32(board.sprite_palbank) + ((a >> 3) & 7);
        // The wrap gives a range of -8 to 247, so 0xf8 becomes -8 and a sprite can slide in from
        // the left edge.
        int x = ((sprite[3] + 8) & 0xff) - 8;
        int y = 240 - sprite[0];
        bool flip_x = !bit(a, 6);
        // Offset of a tall sprite's upper tile from its lower one. On a flipped screen the pair is
        // upside down, so the offset changes sign.
        int d = -16;
        if (flipped) {
            x = 240 - x;
            y = 240 - y;
            flip_x = !flip_x;
            d = 16;
        }
        if (bit(a, 7)) {
            drawgfx(bitmap, gfx, code, color, flip_x, flipped, x, y + d, clip, DRAW_PEN, 0);
            drawgfx(bitmap, gfx, code + 1, color, flip_x, flipped, x, y, clip, DRAW_PEN, 0);
        } else {
            drawgfx(bitmap, gfx, code, color, flip_x, flipped, x, y, clip, DRAW_PEN, 0);
        }
    });
}

void spdodgeb_video_update(Bitmap* bitmap, const Rectangle* clip) {
    const bool flipped = screen_flipped_x != 0;
    for (int row = 1; row <= bands; ++row) {
        const int band = flipped ? bands - row : row - 1;
        tilemap_set_row_xscroll(background, row, board.scroll_x[size_t(band)] + 5);
    }
    // The background is opaque and covers the whole clip area, so it must come before the sprites.
    tilemap_render(bitmap, clip, background, 0, 0);
    draw_sprites(bitmap, clip);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> spdodgeb_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,         HANDLER_RAM},
    {0x1000, 0x10ff, HANDLER_RAM,         {HANDLER_RAM, &sprite_ram}},
    {0x2000, 0x2fff, HANDLER_RAM,         {spdodgeb_videoram_w, &videoram}},
    {0x3000, 0x3000, spdodgeb_port0_r,    {}},
    {0x3001, 0x3001, in_port_1_r,         {}},
    {0x3002, 0x3002, {},                  command_w<spdodgeb_command>},
    {0x3004, 0x3004, {},                  spdodgeb_scrollx_lo_w},
    {0x3006, 0x3006, {},                  spdodgeb_ctrl_w},
    {0x3800, 0x3800, {},                  spdodgeb_mcu_command_w},
    {0x3801, 0x3805, spdodgeb_mcu_data_r, {}},
    {0x4000, 0x7fff, HANDLER_BANK1,       HANDLER_ROM},
    {0x8000, 0xffff, HANDLER_ROM,         HANDLER_ROM},
};

constexpr MapRow<u8> spdodgeb_sound_map[] = {
    {0x0000, 0x0fff, HANDLER_RAM,   HANDLER_RAM},
    {0x1000, 0x1000, sound_latch_r, {}},
    {0x2800, 0x2800, {},            YM3812_select_0_w},
    {0x2801, 0x2801, {},            YM3812_data_0_w},
    {0x3800, 0x3807, {},            ddragon_adpcm_w},
    {0x8000, 0xffff, HANDLER_ROM,   HANDLER_ROM},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry spdodgeb_graphics[] = {
    {REGION_TYPE_GFX1, 0, &technos_text_layout, 0, 32},
    {REGION_TYPE_GFX2, 0, &technos_tile_layout, 512, 32},
};

constexpr YM3812Interface spdodgeb_ym3812{
    .num = 1, .baseclock = 3'000'000, .mixing_level = {60}, .irq_handler = {spdodgeb_ym3812_irq}};

// The 48 divider turns 384 kHz into 8000 four-bit samples a second for each voice.
constexpr MSM5205Interface spdodgeb_msm5205{
    .num = 2,
    .baseclock = 384'000,
    .vclk_callback = {ddragon_adpcm_vclk, ddragon_adpcm_vclk},
    .select = {MSM5205_SELECT_48_4BIT, MSM5205_SELECT_48_4BIT},
    .mixing_level = {50, 50}};

void construct_spdodgeb(MachineDescription& md) {
    // 34 calls at 60 frames a second leave about 980 cycles between them, which is the time an IRQ
    // handler has before the next band is latched.
    mdesc_add_cpu(md, "main", CPU_M6502, 2'000'000)
        ->memory(spdodgeb_map)
        .vblank_irq(spdodgeb_interrupt, 34);
    mdesc_add_cpu(md, "sound", CPU_M6809 | CPU_FLAG_AUDIO, 2'000'000)->memory(spdodgeb_sound_map);
    md.machine_start_fn = spdodgeb_machine_start;
    md.machine_reset_fn = spdodgeb_machine_reset;
    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 256, 256, {8, 247, 8, 247});
    md.gfx_decode_list = spdodgeb_graphics;
    mdesc_set_palette(md, 1024, 1024, spdodgeb_palette_init);
    mdesc_set_video(md, spdodgeb_video_start, spdodgeb_video_update);
    mdesc_add_sound(md, "opl", spdodgeb_ym3812);
    mdesc_add_sound(md, "adpcm", spdodgeb_msm5205);
}

// --- Inputs and ROMs ----------------------------------------------------------------------------

// clang-format off
constexpr auto spdodgeb_ports = join(
    port(active_high(0x01, IPT_VBLANK), active_high(0x02, IPT_UNUSED), active_low(0x04, IPT_UNKNOWN),
         active_low(0x08, IPT_COIN1), active_low(0x10, IPT_COIN2), active_low(0x20, IPT_SERVICE1),
         unknown_settings<0xc0>("Difficulty", 0xc0)),
    port(unknown_settings<0x07>("Coin A", 0x07), unknown_settings<0x38>("Coin B", 0x38),
         on_when_low(0x40, "Flip Screen"), on_when_low(0x80, "Demo Sounds", is_default)),
    port(joystick_8way(1, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, Active::high),
         buttons(1, {0x10, 0x20}, Active::high), active_high(0x40, IPT_START1),
         active_high(0x80, IPT_START2)),
    port(joystick_8way(2, {.up = 0x04, .down = 0x08, .left = 0x02, .right = 0x01}, Active::high),
         buttons(2, {0x10, 0x20}, Active::high), active_high(0xc0, IPT_UNKNOWN)),
    port(active_high(0x3f, IPT_UNKNOWN), off_on(Active::low, 0x40, "Unknown"),
         unknown_settings<0x80>("Allow Continue", 0x80)));
// clang-format on

constexpr auto board_roms =
    join(rom_region(REGION_TYPE_CPU2, 0x10000), rom_load("22j5-0.33", 0x8000, 0x8000),
         rom_region(REGION_TYPE_CPU3, 0x10000), rom_load("63701.bin", 0xc000, 0x4000));

// The order of the two PROMs matters: spdodgeb_palette_init expects red and green in the first
// 0x400 bytes and blue in the second.
constexpr auto sound_and_colors =
    join(rom_region(REGION_TYPE_SOUND1, 0x20000),
         rom_series(0, 0x10000, {"22j6-0.83", "22j7-0.82"}), rom_region(REGION_TYPE_PROMS, 0x800),
         rom_load("mb7132e.158", 0, 0x400), rom_load("mb7122e.159", 0x400, 0x400));

constexpr auto program(const char* name) {
    // The file's first half becomes the two switchable banks at 0x10000, and its second half the
    // fixed code at 0x8000, where the 6502 finds its vectors.
    return join(rom_region(REGION_TYPE_CPU1, 0x18000), rom_load(name, 0x10000, 0x8000),
                rom_continue(0x8000, 0x8000));
}

// The number of names sets the size of each file: two names load 0x20000 bytes each, four load
// 0x10000. The count must divide 0x40000 evenly or the region is not filled.
template <size_t N>
constexpr auto graphics(int region, const char* const (&names)[N]) {
    return join(rom_region(region, 0x40000, REGIONFLAG_DISPOSE), rom_series(0, 0x40000 / N, names));
}

constexpr auto spdodgeb_roms =
    join(program("22a-04.139"), board_roms, graphics(REGION_TYPE_GFX1, {"22a-4.121", "22a-3.107"}),
         graphics(REGION_TYPE_GFX2, {"22a-1.2", "22a-2.35"}), sound_and_colors);

constexpr auto nkdodgeb_roms =
    join(program("12.bin"), board_roms,
         graphics(REGION_TYPE_GFX1, {"10.bin", "11.bin", "9.bin", "8.bin"}),
         graphics(REGION_TYPE_GFX2, {"2.bin", "1.bin", "4.bin", "3.bin"}), sound_and_colors);

// --- Games --------------------------------------------------------------------------------------

constexpr GameRecord spdodgeb{"spdodgeb",
                              "",
                              "1987",
                              "Super Dodge Ball (US)",
                              "Technos",
                              construct_spdodgeb,
                              spdodgeb_ports,
                              spdodgeb_roms,
                              ORIENT_ROT0 | GAMEFLAG_PROTECTION};

constexpr GameRecord games[] = {
    spdodgeb,
    clone_of(spdodgeb, "nkdodgeb", "Nekketsu Koukou Dodgeball Bu (Japan bootleg)",
             {.rom_list = nkdodgeb_roms}),
};

}  // namespace

extern const GameTable spdodgeb_games{games};

}  // namespace vesk
