// Comad's Pushman board: a 68000 that shares eight byte latches with a 68705 running its own
// program, a background of 32 x 32 tiles whose map lies in a ROM, 16 x 16 sprites and a text
// layer of 2 bits a pixel; and a Z80 with two YM2203s.
#include "audio/fm/ym2203.h"
#include "audio/mixing_level.h"
#include "audio/sound_latch.h"
#include "drivers/common/layouts.h"
#include "drivers/common/maps.h"
#include "drivers/common/sprites.h"
#include "drivers/driver.h"
#include "video/drawgfx.h"
#include "video/palette_ram.h"

namespace vesk {
namespace {

// The main CPU and the microcontroller trade data through board.latch: the main CPU writes words
// into it and raises an interrupt, and the microcontroller answers by setting latches 0 and 1 and
// raising bit 1 of latch 2, which freezes the answer in mcu_word. The main CPU polls word 3 for
// that event and then takes the answer from word 0. A frame is drawn as background, sprites, then
// text, with the scroll words read at that moment. Sound commands go one way, through a latch that
// the sound CPU polls.
constexpr int mcu_cpu = 1;
// Both numbers must match the order in which construct_pushman_board adds the CPUs.
constexpr int sound_cpu = 2;

// The latches are the microcontroller's addresses 0-7: its three ports and the registers beside.
struct {
    // Written from both sides, with no separate copies for input and output: each side reads
    // whatever was stored last.
    std::array<u8, 8> latch{};
    // A copy taken when the answer is published, so later changes to latches 0 and 1 don't disturb
    // a word the main CPU has yet to read.
    u16 mcu_word = 0;
    // Set when the microcontroller publishes; cleared when the main CPU sees it or sends a new
    // request.
    bool word_ready = false;
    // Element 0 is horizontal, element 1 vertical.
    std::array<u16, 2> scroll{};
} board;

MappedRam<u16> text_ram;
Tilemap* background;
Tilemap* text_layer;

// --- Video --------------------------------------------------------------------------------------

// Blocks of 8 x 8 tiles, their rows counted from the bottom.
u32 pushman_bg_mapper(u32 col, u32 row, u32, u32) {
    // The index takes three bits of column, three of inverted row, four more of column and three
    // more of inverted row, 13 bits for 128 x 64 tiles. Column 9 of row 63 gives 1 + 0 + 64 + 0 =
    // 65; column 0 of row 0 gives 56 + 7168 = 7224.
    return (col & 7) + ((~row & 7) << 3) + ((col & 0x78) << 3) + ((~row & 0x38) << 7);
}

void pushman_bg_tile_info(u32 index) {
    const std::span<const u8> map = region_bytes(REGION_TYPE_GFX4);
    const u32 at = 2 * index;
    // The map's words are stored low byte first. An index past the end of the ROM reads as word 0
    // instead of running outside the region.
    const u16 word = at + 1 < map.size() ? u16(map[at] | map[at + 1] << 8) : 0;
    // The ninth bit of the code sits apart, in bit 14. Word 0x6512 means tile 0x112 in colour 5
    // with the flip of bit 13 set.
    const u32 code = (word & 0xffu) | (bit(word, 14) ? 0x100u : 0u);
    tile_info_set(2, code, bits(word, 8, 4), tile_flips(bit(word, 13), false));
}

// Code bit 9 comes from either bit 15 or bit 13.
void pushman_tx_tile_info(u32 index) {
    const u16 word = text_ram[index];
    // Word 0xa041 has both bits 15 and 13 set and still adds 0x200 once, giving tile 0x241.
    const u32 code = (word & 0xffu) | (bit(word, 14) ? 0x100u : 0u) |
                     (bit(word, 15) || bit(word, 13) ? 0x200u : 0u);
    tile_info_set(0, code, bits(word, 8, 4));
}

constexpr auto& pushman_tx_w = wide_tile_ram_w<text_ram, text_layer>;

bool pushman_video_open() {
    // 128 x 64 tiles of 32 pixels make a map of 4096 x 2048. It is opaque, so it covers the whole
    // frame and no clearing is needed.
    background =
        tilemap_new(pushman_bg_tile_info, pushman_bg_mapper, TILEMAP_TYPE_OPAQUE, 32, 32, 128, 64);
    text_layer =
        tilemap_new(pushman_tx_tile_info, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 32, 32);
    if (!background || !text_layer) return false;
    // With two bits a pixel the pens are 0-3, and the highest of them is the one that lets the
    // sprites and background through.
    tilemap_set_clear_pen(text_layer, 3);
    return true;
}

// An x field that would otherwise mean -128, wholly off the left edge for a 16-pixel sprite; such
// entries are skipped.
constexpr u16 hidden_x = 0x180;

void pushman_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(background, 0, board.scroll[0]);
    // The vertical scroll runs backwards, as the map's rows are counted from the bottom: scroll 0
    // gives 0xf00, which modulo the map's 2048 lines is 0x700, its last 256 lines, and scroll 0x10
    // gives 0xef0. The cast keeps the result in 16 bits when the scroll exceeds 0xf00.
    tilemap_set_col_yscroll(background, 0, u16(0xf00 - board.scroll[1]));
    tilemap_render(bitmap, clip, background);
    // Entries of four words: code, colour, y, x. Going from last to first leaves the first entry
    // on top.
    walk_sprites<4>(std::span(spriteram16, spriteram_size / 2),
                    [&](auto sprite) {
                        const u16 x_field = sprite[3] & 0x1ff;
                        if (x_field == hidden_x) return;
                        // The nine bits are read as signed, so that a sprite can slide in from the
                        // left: 0x1f8 becomes 504 - 512 = -8.
                        const int x = x_field > 0xff ? int(x_field) - 0x200 : int(x_field);
                        const int y = 0xf0 - int(sprite[2]);
                        drawgfx(bitmap, Machine->gfx[1], sprite[0] & 0x7ffu, bits(sprite[1], 2, 4),
                                false, false, x, y, clip, DRAW_PEN, 15);
                    },
                    {.backwards = true});
    tilemap_render(bitmap, clip, text_layer);
}

// --- The link with the microcontroller ----------------------------------------------------------

void machine_start_pushman() {
    // The handshake's half-finished state is saved along with the scroll; without word_ready and
    // mcu_word a state saved between an answer and its reading would lose that answer.
    start_state("pushman", board, board.latch, board.mcu_word, board.word_ready, board.scroll);
}

// Word k's high byte is latch 2k and its low byte latch 2k + 1. Writing word 1 interrupts the
// microcontroller.
void pushman_mcu_link_w(u32 offset, u16 data, u16 mem_mask) {
    const u32 k = offset & 3;
    // Each byte lane is stored separately, so a byte write leaves the neighbouring latch alone.
    // Writing 0x1234 to word 1 sets latch 2 to 0x12 and latch 3 to 0x34.
    if (accessing_high_byte(mem_mask)) board.latch[2 * k] = u8(data >> 8);
    if (accessing_low_byte(mem_mask)) board.latch[2 * k + 1] = u8(data);
    if (k == 1) {
        // Raised after the latches are stored, so the microcontroller finds the request in place.
        // Requests that span several words must therefore write word 1 last.
        cpu_set_irq_line(mcu_cpu, 0, LINE_HOLD);
        // The main CPU gives up the rest of its time slice, which lets the microcontroller get to
        // work on the request.
        cpu_spin_until_timeslice();
        // An answer to an earlier request no longer counts: word 3 reads 0xff until the
        // microcontroller publishes again.
        board.word_ready = false;
    }
}

u16 pushman_mcu_link_r(u32 offset, u16) {
    const u32 k = offset & 3;
    switch (k) {
    case 0: return board.mcu_word;
    case 3:
        // Word 3 is the status: 0xff while there is no answer, 0 once there is. Reading the 0 uses
        // it up, so a second read gives 0xff again; mcu_word itself stays readable.
        if (!board.word_ready) return 0xff;
        board.word_ready = false;
        return 0;
    // Words 1 and 2 come back with their bytes the other way round from a write: 0x1234 written to
    // word 2 leaves 0x12 in latch 4 and 0x34 in latch 5, and reads as 0x3412.
    default: return u16(board.latch[2 * k + 1] << 8 | board.latch[2 * k]);
    }
}

u8 pushman_mcu_port_r(u32 offset) { return board.latch[offset & 7]; }

// Bit 1 of port 2 rising publishes the word in latches 1 and 0.
void pushman_mcu_port_w(u32 offset, u8 data) {
    offset &= 7;
    // Needs the old value of latch 2, so the store has to come last. Holding bit 1 high publishes
    // once; it must fall before the next answer. The main CPU's writes to the high byte of word 1
    // land in this same latch and so also change what the new value is compared with.
    if (offset == 2 && !bit(board.latch[2], 1) && bit(data, 1)) {
        // Latch 1 is the high byte: 0x12 there and 0x34 in latch 0 publish 0x1234.
        board.mcu_word = u16(board.latch[1] << 8 | board.latch[0]);
        board.word_ready = true;
    }
    board.latch[offset] = data;
}

// --- The board ----------------------------------------------------------------------------------

// The sound CPU polls; the command raises no interrupt.
void pushman_snd_cmd_w(u32, u16 data, u16 mem_mask) {
    // The command travels in the high byte; a write to the low byte alone leaves the latch
    // untouched.
    if (accessing_high_byte(mem_mask)) sound_latch_w(0, u8(data >> 8));
}

void pushman_scroll_w(u32 offset, u16 data, u16 mem_mask) {
    // The merge keeps the other half of the word on a byte write. Nothing is redrawn here;
    // pushman_screen_draw picks the value up at the next frame.
    combine_data(board.scroll[offset & 1], data, mem_mask);
}

void pushman_opn_irq(int state) {
    cpu_set_irq_line(sound_cpu, 0, state ? LINE_ASSERT : LINE_CLEAR);
}

// clang-format off
constexpr MapRow<u16> pushman_map[] = {
    {0x000000, 0x01ffff, HANDLER_ROM,        HANDLER_ROM},
    {0x060000, 0x060007, pushman_mcu_link_r, pushman_mcu_link_w},
    {0xfe0800, 0xfe17ff, HANDLER_RAM,        {HANDLER_RAM, &spriteram16, &spriteram_size}},
    {0xfe4000, 0xfe4001, in_port_0_word_r,   {}},
    {0xfe4002, 0xfe4003, in_port_1_word_r,   pushman_snd_cmd_w},
    {0xfe4004, 0xfe4005, in_port_2_word_r,   {}},
    {0xfe8000, 0xfe8003, {},                 pushman_scroll_w},
    {0xfe800e, 0xfe800f, {},                 HANDLER_NOP},
    {0xfec000, 0xfec7ff, HANDLER_RAM,        {pushman_tx_w, &text_ram}},
    {0xff8000, 0xff87ff, HANDLER_RAM,        {paletteram16_xxxxRRRRGGGGBBBB_w, &paletteram16}},
    {0xffc000, 0xffffff, HANDLER_RAM,        HANDLER_RAM},
};

constexpr MapRow<u8> mcu_map[] = {
    {0x000, 0x007, pushman_mcu_port_r, pushman_mcu_port_w},
    {0x010, 0x07f, HANDLER_RAM,        HANDLER_RAM},
    {0x080, 0xfff, HANDLER_ROM,        HANDLER_ROM},
};

constexpr MapRow<u8> sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,   HANDLER_ROM},
    {0xc000, 0xc7ff, HANDLER_RAM,   HANDLER_RAM},
    {0xe000, 0xe000, sound_latch_r, {}},
};

constexpr MapRow<u8> sound_io[] = {
    {0x00, 0x00, {}, YM2203_select_0_w},
    {0x01, 0x01, {}, YM2203_data_0_w},
    {0x80, 0x80, {}, YM2203_select_1_w},
    {0x81, 0x81, {}, YM2203_data_1_w},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

constexpr GraphicsLayout text_layout{.width = 8,
                                     .height = 8,
                                     .total = WHOLE_REGION,
                                     .planes = 2,
                                     .plane_offset = {4, 0},
                                     .x_offset = steps(0, 4) + steps(8, 4),
                                     .y_offset = steps(0, 8, 16),
                                     .element_increment = 128};

constexpr u32 quarter = REGION_FRACTION(1, 4);
// Each plane fills a quarter of the region. A sprite's left eight columns take 16 bytes of it, and
// the right eight follow 128 bits later.
constexpr GraphicsLayout sprite_layout{
    .width = 16,
    .height = 16,
    .total = quarter,
    .planes = 4,
    .plane_offset = {0, quarter, REGION_FRACTION(2, 4), REGION_FRACTION(3, 4)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 16, 8),
    .element_increment = 256};

constexpr u32 half = REGION_FRACTION(1, 2);
// A tile is four strips, each 8 pixels wide and 32 rows high. A strip takes 32 * 16 = 512 bits,
// hence the step between strips and the 2048 bits a tile takes in each half.
constexpr GraphicsLayout background_layout{.width = 32,
                                           .height = 32,
                                           .total = half,
                                           .planes = 4,
                                           .plane_offset = {4, 0, half + 4, half},
                                           .x_offset = (steps(0, 4) + steps(8, 4)).repeated(4, 512),
                                           .y_offset = steps(0, 32, 16),
                                           .element_increment = 2048};

// The indices 0, 1 and 2 are those the tile callbacks and the sprite drawing pass. Background
// colours start at pen 0x100, sprites at 0x200 and text at 0x300, so background colour 5 begins at
// 0x150.
constexpr GraphicsDecodeEntry pushman_graphics[] = {
    {REGION_TYPE_GFX1, 0, &text_layout, 0x300, 16},
    {REGION_TYPE_GFX2, 0, &sprite_layout, 0x200, 16},
    {REGION_TYPE_GFX3, 0, &background_layout, 0x100, 16},
};

// One interrupt handler is given for two chips, so the sound CPU's line follows the first YM2203.
constexpr YM2203Interface pushman_ym2203{.num = 2,
                                         .baseclock = 2'000'000,
                                         .mixing_level = {level_pair(40, 40), level_pair(40, 40)},
                                         .irq_handler = {pushman_opn_irq}};

void construct_pushman_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_M68000, 8'000'000)->memory(pushman_map).vblank_irq(gen_irq2_hold);
    mdesc_add_cpu(md, "mcu", CPU_M68705, 400'000)->memory(mcu_map);
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(sound_map)
        .ports(sound_io);
    md.machine_start_fn = machine_start_pushman;
    mdesc_set_timing(md, 60, 2500);
    // The CPUs take turns 60 times a frame, so that requests and answers can cross several times
    // before the next one.
    md.slices_per_frame = 60;
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = pushman_graphics;
    mdesc_set_palette(md, 0x400);
    mdesc_set_video(md, pushman_video_open, pushman_screen_draw);
    mdesc_add_sound(md, "", pushman_ym2203);
}

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n, u16 shift) {
    // One set of masks serves both players: shift 0 puts them in the low byte and 8 in the high
    // byte, where up becomes 0x0800. The casts are needed because a shift yields int, which braces
    // won't narrow to u16.
    return join(joystick_8way(n, {.up = u16(0x08 << shift),
                                  .down = u16(0x04 << shift),
                                  .left = u16(0x02 << shift),
                                  .right = u16(0x01 << shift)}),
                buttons(n, {u16(0x10 << shift), u16(0x20 << shift), u16(0x40 << shift)}),
                active_low(u16(0x80 << shift), IPT_UNUSED));
}

// The coinage's eight settings are known (5, 4, 3 and 2 coins for a credit, a coin for 1 to 4
// credits), but not which value gives which.
constexpr auto pushman_ports =
    join(port(player(1, 0), player(2, 8)),
         port(active_low(0x00ff, IPT_UNKNOWN), active_low(0x0100, IPT_START1),
              active_low(0x0200, IPT_START2), active_low(0x0400, IPT_VBLANK),
              active_low(0x1800, IPT_UNKNOWN), active_low(0x2000, IPT_SERVICE1),
              active_low(0x4000, IPT_COIN1), active_low(0x8000, IPT_COIN2)),
         port(on_when_low(0x0001, "Debug Mode"), unknown_switches<0x0002>(),
              on_when_low(0x0004, "Level Select"), unknown_switches<0x0008>(),
              dip(0x0010, "Demo Sounds", {{0x0010, "Off"}, {0x0000, "On", is_default}}),
              service_mode(0x0020), unknown_switches<0x00c0>(), unknown_settings<0x0700>("Coinage"),
              unknown_switches<0xf800>()));

// --- ROMs and the game --------------------------------------------------------------------------

constexpr auto pushman_roms = unnamed(
    join(rom_region(REGION_TYPE_CPU1, 0x20000), rom_interleaved(0, 0x10000, {"", ""}),
         rom_image(REGION_TYPE_CPU2, "", 0x1000), rom_region(REGION_TYPE_CPU3, 0x10000),
         rom_load("", 0, 0x8000), rom_image(REGION_TYPE_GFX1, "", 0x10000, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX2, 0x40000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_region_series(REGION_TYPE_GFX3, 0x40000, {"", "", "", ""}, REGIONFLAG_DISPOSE),
         rom_region(REGION_TYPE_GFX4, 0x10000), rom_load("", 0, 0x8000)));

constexpr GameRecord games[] = {
    {"pushman", "", "1990", "Pushman", "Comad (American Sammy license)", construct_pushman_board,
     pushman_ports, pushman_roms, ORIENT_ROT0},
};

}  // namespace

// Without extern, a const object at namespace scope would be visible in this source file alone.
extern const GameTable pushman_games{games};

}  // namespace vesk
