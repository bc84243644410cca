// Mitchell's Z80 boards: one Z80 that drives an OKIM6295 and a YM2413 itself, banks 16 KB of its
// program into 0x8000, and keeps its settings in a serial EEPROM. The picture is one layer of 8x8
// tiles over a background pen, with 16x16 objects from a RAM that shares the video RAM's window on
// the later boards. The games read their two player ports as joysticks, as a mahjong key matrix,
// or as a dial with a direction flag.
#include "audio/fm/ym2413.h"
#include "audio/pcm/okim6295.h"
#include "core/files.h"
#include "cpu/z80/z80.h"
#include "devices/eeprom.h"
#include "drivers/capcom/capcom8.h"
#include "drivers/common/mahjong.h"
#include "drivers/common/sprites.h"

namespace vesk {
namespace {

// The mode decides both what mitchell_input_r returns and what a write to port 1 means.
// plain_with_start differs from plain only while nvram_init_reads is above zero.
enum class InputMode : u8 { plain, key_matrix, dial, plain_with_start };

// How a game reads its panel and what it keeps beside the EEPROM.
struct Wiring {
    InputMode input_mode = InputMode::plain;
    // An address and not an offset, so that 0 can mean none: a block at the very start of work RAM
    // is 0xe000.
    u32 nvram_block = 0;  // the Z80 address of 128 bytes of work RAM, or none
    bool phase_inverted = false;
};

constexpr u32 nvram_block_size = 128;

// The video, object and palette RAM live here instead of in mapped RAM because the later board
// reaches them through banked windows. Every field is listed again in mitchell_video_start's call
// to start_state, and a new one has to be added there.
struct {
    std::array<u8, 0x1000> video_ram{};  // tile code low byte, then high byte
    std::array<u8, 0x1000> object_ram{};
    std::array<u8, 0x1000> palette{};  // two bytes a colour
    u8 video_bank = 0;
    bool flipped = false;
    bool palette_bank = false;
    u8 keymatrix = 0;
    bool dial_select = false;
    // The dial positions that movement is measured from, and the direction last seen for each
    // player: true for a positive movement.
    int dial_reference[2]{};
    bool dial_flag[2]{};
    // How many more reads of port 0 are to show Start 1 held. The NVRAM handler sets it and
    // mitchell_input_r counts it down.
    int nvram_init_reads = 0;
} board;

// Set once by the game's init function and constant after that, so it isn't part of the saved
// state.
Wiring wiring;
MappedRam<u8> attributes;  // colour and flip X of each cell
MappedRam<u8> work_ram;
Tilemap* layer;

// --- Video --------------------------------------------------------------------------------------

constexpr GraphicsLayout mgakuen_tile_layout{.width = 8,
                                             .height = 8,
                                             .total = WHOLE_REGION,
                                             .planes = 4,
                                             .plane_offset = {12, 8, 4, 0},
                                             .x_offset = steps(0, 4) + steps(16, 4),
                                             .y_offset = steps(0, 8, 32),
                                             .element_increment = 256};

// Two planes come from each half of the region, 16 bytes a tile in each. The 0x100000 bytes of a
// pang set thus hold 32768 tiles, where mgakuen_tile_layout keeps all 32 bytes of a tile together.
constexpr GraphicsLayout pang_tile_layout{.width = 8,
                                          .height = 8,
                                          .total = capcom8::half,
                                          .planes = 4,
                                          .plane_offset = {capcom8::half + 4, capcom8::half, 4, 0},
                                          .x_offset = steps(0, 4) + steps(8, 4),
                                          .y_offset = steps(0, 8, 16),
                                          .element_increment = 128};

constexpr GraphicsDecodeEntry mgakuen_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mgakuen_tile_layout, 0, 64},
    {REGION_TYPE_GFX2, 0, &capcom8::tile16_4_layout, 0, 16},
};

// 128 colour lines of 16 make the 2048 colours of the later board. The first board has 64 lines
// for its 1024.
constexpr GraphicsDecodeEntry mgakuen2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &mgakuen_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &capcom8::tile16_4_layout, 0, 16},
};

constexpr GraphicsDecodeEntry pang_graphics[] = {
    {REGION_TYPE_GFX1, 0, &pang_tile_layout, 0, 128},
    {REGION_TYPE_GFX2, 0, &capcom8::tile16_4_layout, 0, 16},
};

// A cell has two code bytes in the video RAM but a single attribute byte. Cell 5 takes its code
// from bytes 10 (low) and 11 (high) and its colour and flip from attribute 5.
void mitchell_tile(u32 index) {
    const u32 cell = index & 0x7ff;
    const u8 attribute = attributes[cell];
    tile_info_set(0, make_word(board.video_ram[2 * cell + 1], board.video_ram[2 * cell]),
                  attribute & 0x7f, tile_flips(bit(attribute, 7), false));
}

// A loaded state fills the RAM without passing through the write handlers, so no cell has been
// marked and the whole layer must be rebuilt.
void after_state_load() { tilemap_dirty_all(layer); }

bool mitchell_video_start() {
    start_state("mitchell", board, board.video_ram, board.object_ram, board.palette,
                board.video_bank, board.flipped, board.palette_bank, board.keymatrix,
                board.dial_select, board.dial_reference, board.dial_flag, board.nvram_init_reads);
    ss_register_postload_func(after_state_load);
    // palette_w stores through the common palette handler, which writes to wherever paletteram
    // points. No memory map sets that pointer on these boards, so it has to be aimed at the
    // board's own array here.
    paletteram = board.palette.data();
    layer = tilemap_new(mitchell_tile, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    if (!layer) return false;
    // Cells are see-through at pen 15, which is where the fill in mitchell_video_update shows.
    tilemap_set_clear_pen(layer, 15);
    return true;
}

// Objects of 32 bytes, from the one at 0xfc0 down; the slot at 0xfe0 is not one.
void draw_objects(Bitmap* bitmap, const Rectangle* clip) {
    // 0xfe0 bytes make 127 objects. The walk goes backwards, so the object at 0 is drawn last and
    // ends up on top.
    walk_sprites<32>(std::span(board.object_ram).first(0xfe0),
                     [&](auto object) {
                         const u8 b1 = object[1];
                         // Bit 4 of the second byte is the ninth bit of X, which reaches across
                         // the 512-pixel bitmap.
                         int x = object[3] + ((b1 & 0x10) << 4);
                         // Y values from 0xf8 up stand for -8 to -1, so that an object can hang
                         // over the top edge: 0xfa gives 2 - 8 = -6, while 0x10 stays 16.
                         int y = ((object[2] + 8) & 0xff) - 8;
                         if (board.flipped) {
                             // The mirror is taken of the 16-pixel object's corner, so the limits
                             // are 512 - 16 and 256 - 16. An X of 100 becomes 396.
                             x = 496 - x;
                             y = 240 - y;
                         }
                         // The top three bits of the second byte extend the code to 2048 objects.
                         // An object has no flip bits of its own: it is turned only together with
                         // the screen.
                         drawgfx(bitmap, Machine->gfx[1], object[0] + ((b1 & 0xe0u) << 3),
                                 b1 & 0x0f, board.flipped, board.flipped, x, y, clip, DRAW_PEN, 15);
                     },
                     {.backwards = true});
}

void mitchell_video_update(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_flip_flags(ALL_TILEMAPS, board.flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    // The tile layer doesn't cover every pixel, so without this fill the last frame would show
    // through its clear pens.
    bitmap_fill(bitmap, Machine->pens[0], clip);
    tilemap_render(bitmap, clip, layer);
    draw_objects(bitmap, clip);
}

// --- Memory -------------------------------------------------------------------------------------

void attributes_w(u32 offset, u8 data) {
    // Games often rewrite the same value, and only a real change is worth redrawing the cell for.
    if (attributes[offset] == data) return;
    attributes[offset] = data;
    tilemap_dirty_tile(layer, offset & 0x7ff);
}

void video_ram_w(u32 offset, u8 data) {
    u8& stored = wrapped(board.video_ram, offset);
    if (stored == data) return;
    stored = data;
    // Both bytes of a code belong to one cell, so offsets 0x122 and 0x123 each mark cell 0x91.
    tilemap_dirty_tile(layer, (offset & 0xfff) / 2);
}

u8 video_ram_r(u32 offset) { return wrapped(board.video_ram, offset); }
u8 object_ram_r(u32 offset) { return wrapped(board.object_ram, offset); }
// There is nothing to mark here, since the objects are drawn afresh from this RAM every frame.
void object_ram_w(u32 offset, u8 data) { wrapped(board.object_ram, offset) = data; }

// The pang board's window shows the video RAM while the bank is 0, the object RAM otherwise.
u8 banked_video_r(u32 offset) {
    // Any bank value but 0 selects the object RAM, not just 1.
    return board.video_bank == 0 ? video_ram_r(offset) : object_ram_r(offset);
}
void banked_video_w(u32 offset, u8 data) {
    // Going through video_ram_w, not straight to the array, is what keeps the tile layer up to
    // date.
    board.video_bank == 0 ? video_ram_w(offset, data) : object_ram_w(offset, data);
}

// The window shows 0x800 bytes, or 1024 colours, and the bank bit moves it to the second half:
// offset 0x010 then lands at 0x810, which is colour 1032. The unbanked form ignores palette_bank
// on purpose of the map: both boards share the I/O ports, so a write to port 0 can set that bit on
// the first board too.
template <bool Banked>
void palette_w(u32 offset, u8 data) {
    const u32 at = ((Banked && board.palette_bank ? 0x800u : 0u) + offset) & 0xfff;
    paletteram_xxxxRRRRGGGGBBBB_le_w(at, data);  // into the board's palette RAM
}

template <bool Banked>
u8 palette_r(u32 offset) {
    return board.palette[((Banked && board.palette_bank ? 0x800u : 0u) + offset) & 0xfff];
}

// clang-format off
constexpr MapRow<u8> mgakuen_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,         HANDLER_NOP},
    {0xc000, 0xc7ff, palette_r<false>,      palette_w<false>},
    {0xc800, 0xcfff, HANDLER_RAM,           {attributes_w, &attributes}},
    {0xd000, 0xdfff, video_ram_r,           video_ram_w},
    {0xe000, 0xefff, HANDLER_RAM,           {HANDLER_RAM, &work_ram}},
    {0xf000, 0xffff, object_ram_r,          object_ram_w},
};

// With the object RAM moved behind the window at 0xd000, work RAM takes the whole of 0xe000 to
// 0xffff. nvram_block counts its offsets from that base.
constexpr MapRow<u8> pang_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,           HANDLER_NOP},
    {0x8000, 0xbfff, HANDLER_BANK1,         HANDLER_NOP},
    {0xc000, 0xc7ff, palette_r<true>,       palette_w<true>},
    {0xc800, 0xcfff, HANDLER_RAM,           {attributes_w, &attributes}},
    {0xd000, 0xdfff, banked_video_r,        banked_video_w},
    {0xe000, 0xffff, HANDLER_RAM,           {HANDLER_RAM, &work_ram}},
};
// clang-format on

// --- The inputs ---------------------------------------------------------------------------------

int dial_value(int player) {
    // The difference is cut to eight bits and read as signed, so a dial that wraps still gives a
    // short step: position 0x05 from reference 0xfe is +7, not -249.
    const int delta = i8(u8(input_port_read(4 + player) - board.dial_reference[player]));
    bool& flag = board.dial_flag[player];
    // When the direction turns, this read only changes the flag and returns 0. The game can then
    // fetch the new flag before it sees a distance, and the next read gives the movement itself.
    if (delta < 0 && flag) {
        flag = false;
        return 0;
    }
    if (delta > 0 && !flag) {
        flag = true;
        return 0;
    }
    // The limit of 63 keeps the scaled result at 252 or less, so it fits the byte that is
    // returned. A movement of -5 reads as 20, its sign being carried by the flag alone.
    return std::min(std::abs(delta), 63) * 4;
}

u8 mitchell_input_r(u32 offset) {
    // Ports 0 to 2 of the Z80 are coins and starts, player 1 and player 2. They lie one higher in
    // the input list, behind the system port.
    const int port = int(offset % 3);
    switch (wiring.input_mode) {
    case InputMode::plain_with_start:
        if (port == 0 && board.nvram_init_reads > 0) {
            --board.nvram_init_reads;
            // The switches are active low, so clearing bit 3 presses Start 1. Only reads of port 0
            // use up the count.
            return input_port_read(1) & ~0x08;
        }
        return u8(input_port_read(port + 1));
    case InputMode::plain: return u8(input_port_read(port + 1));
    case InputMode::key_matrix:
        if (port == 0) return u8(input_port_read(1));
        // Bits 7 down to 3 of the last write select rows 0 to 4, and the highest set bit wins.
        // Player 1's rows are input ports 2 to 6 and player 2's are 7 to 11: select 0x20 read
        // through port 2 gives 5 + 2 + 2 = port 9.
        for (int row = 0; row < 5; ++row) {
            if (board.keymatrix & (0x80 >> row))
                return u8(input_port_read((port - 1) * 5 + 2 + row));
        }
        // With no row selected every key reads as released.
        return 0xff;
    case InputMode::dial:
        if (port == 0) return u8(input_port_read(1));
        if (!board.dial_select) {
            const bool flag = board.dial_flag[port - 1];
            // Bit 3 of the button port is replaced by the direction flag, as dial_value last left
            // it.
            return u8((input_port_read(port + 1) & ~0x08) | (flag ? 0x08 : 0));
        }
        // This read can itself change the direction flag, so it isn't free of side effects.
        return u8(dial_value(port - 1));
    }
    return 0xff;
}

void mitchell_input_select_w(u32, u8 data) {
    switch (wiring.input_mode) {
    case InputMode::key_matrix: board.keymatrix = data; return;
    case InputMode::dial:
        // 0x08 takes both dials' present positions as the new zero and leaves the selection alone.
        // 0x80 selects the buttons and flags, and any other value the distances.
        if (data == 0x08) {
            board.dial_reference[0] = input_port_read(4);
            board.dial_reference[1] = input_port_read(5);
        } else {
            board.dial_select = data != 0x80;
        }
        return;
    default: error_log_printf("PC %04x: write %02x to port 01\n", activecpu_get_pc_byte(), data);
    }
}

// The phase of the frame: bit 0 from the vertical blank to the mid-frame interrupt, bit 3 after.
u8 mitchell_system_r(u32) {
    // The count of interrupts left in the frame tells the two halves apart, which relies on the
    // machine asking for exactly two a frame.
    u8 phase = (cpu_getiloops() & 1) ? 0x01 : 0x08;
    // Only bit 3 is turned over: 0x01 becomes 0x09 and 0x08 becomes 0x00.
    if (wiring.phase_inverted) phase ^= 0x08;
    // The mask 0x76 keeps the switches off bits 0, 3 and 7, which belong to the phase and the
    // EEPROM. With the EEPROM bit set, phase 0x01 and all switches open, the result is 0xf7.
    return u8((eeprom_read_bit() & 1) << 7 | phase | (input_port_read(0) & 0x76));
}

// --- The board's ports --------------------------------------------------------------------------

void pang_gfxctrl_w(u32, u8 data) {
    error_log_printf("PC %04x: pang_gfxctrl_w %02x\n", activecpu_get_pc_byte(), data);
    coin_counter_update(0, bit(data, 1));
    board.flipped = bit(data, 2);
    // The chip addresses 256 KB at a time, so bit 4 picks one half of the 512 KB sample region.
    OKIM6295_set_rom_bank(0, bit(data, 4) ? 0x40000 : 0);
    board.palette_bank = bit(data, 5);
}

void mitchell_bank_w(u32, u8 data) {
    // Sixteen banks of 16 KB follow 0x10000 and fill the region to its end at 0x50000. The upper
    // four bits are ignored: 0x13 selects bank 3 at 0x1c000.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0fu) * 0x4000);
}
void mitchell_video_bank_w(u32, u8 data) { board.video_bank = data; }
// Zero is the active level for the reset and the clock, while for the data line any nonzero value
// is a 1.
void mitchell_eeprom_reset_w(u32, u8 data) { eeprom_set_reset_line(data == 0); }
void mitchell_eeprom_clock_w(u32, u8 data) {
    eeprom_set_clock_line(data == 0 ? LINE_ASSERT : LINE_CLEAR);
}
void mitchell_eeprom_data_w(u32, u8 data) { eeprom_write_bit(data != 0); }

// clang-format off
constexpr MapRow<u8> mitchell_io[] = {
    {0x00, 0x02, mitchell_input_r,  {}},
    {0x00, 0x00, {},                pang_gfxctrl_w},
    {0x01, 0x01, {},                mitchell_input_select_w},
    {0x02, 0x02, {},                mitchell_bank_w},
    {0x03, 0x03, in_port_r<12>,     YM2413_data_0_w},
    {0x04, 0x04, in_port_r<13>,     YM2413_select_0_w},
    {0x05, 0x05, mitchell_system_r, OKIM6295_data_0_w},
    {0x06, 0x06, {},                HANDLER_NOP},
    {0x07, 0x07, {},                mitchell_video_bank_w},
    {0x08, 0x08, {},                mitchell_eeprom_reset_w},
    {0x10, 0x10, {},                mitchell_eeprom_clock_w},
    {0x18, 0x18, {},                mitchell_eeprom_data_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr EepromInterface mitchell_eeprom{6, 16, "0110", "0101", "0111"};

// Gives an empty span when the game keeps no block, when work RAM isn't mapped yet, or when the
// block would run past its end. Block's 0xff80 is offset 0x1f80, and its 128 bytes end exactly at
// the 8 KB limit.
std::span<u8> nvram_block() {
    if (wiring.nvram_block == 0 || !work_ram.base) return {};
    const u32 start = wiring.nvram_block - 0xe000;
    if (start + nvram_block_size > work_ram.size) return {};
    return {work_ram.base + start, nvram_block_size};
}

// Without a saved file, the first reads of a game that needs it see Start 1 held.
void mitchell_nvram_handler(OsdFile* file, bool write) {
    const std::span<u8> block = nvram_block();
    // The file holds the EEPROM first and the block after it. Loading below has to read them in
    // the same order, and files already saved depend on it.
    if (write) {
        eeprom_save(*file);
        if (!block.empty()) osd_fwrite(*file, block);
        return;
    }
    // The EEPROM is set up whether or not there is a file, and before eeprom_load fills it.
    eeprom_init(mitchell_eeprom);
    // The count is set for every game with this handler, but only plain_with_start looks at it.
    board.nvram_init_reads = file ? 0 : 1000;
    if (!file) return;
    eeprom_load(*file);
    if (!block.empty()) osd_fread(*file, block);
}

constexpr OKIM6295Interface mitchell_okim6295{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {50}};
constexpr YM2413Interface mitchell_ym2413{.num = 1, .baseclock = 8'000'000, .mixing_level = {50}};

// The root of all three machines. Two interrupts a frame are needed for the phase bits in
// mitchell_system_r as much as for the program. The visible part is 384 x 240 pixels out of 512 x
// 256.
void construct_mgakuen(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(mgakuen_map)
        .ports(mitchell_io)
        .vblank_irq(gen_irq0_hold, 2);
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 256, {64, 447, 8, 247});
    md.gfx_decode_list = mgakuen_graphics;
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, mitchell_video_start, mitchell_video_update);
    mdesc_add_sound(md, "oki", mitchell_okim6295);
    mdesc_add_sound(md, "ym", mitchell_ym2413);
}

// The later board: a faster Z80, the object RAM behind the video RAM's window, 2048 colours and
// the EEPROM.
void construct_mgakuen2(MachineDescription& md) {
    construct_mgakuen(md);
    mdesc_find_cpu(md, "main")->clock = 8'000'000;
    mdesc_find_cpu(md, "main")->memory(pang_map);
    md.gfx_decode_list = mgakuen2_graphics;
    mdesc_set_palette(md, 2048);
    md.nvram_fn = mitchell_nvram_handler;
}

// Differs from construct_mgakuen2 only in how the tile ROMs are laid out.
void construct_pang(MachineDescription& md) {
    construct_mgakuen2(md);
    md.gfx_decode_list = pang_graphics;
}

// Making the wiring a template argument gives each variant its own plain function, which a game
// record can point to. For that, Wiring's members must all stay public.
template <Wiring W>
void init_mitchell() {
    wiring = W;
}

// Belongs with a ROM list built with split_opcodes set, as in the records of pangb and blockbl.
template <Wiring W>
void init_split_opcodes() {
    init_mitchell<W>();
    init_plain_opcodes();
}

// --- The inputs ---------------------------------------------------------------------------------

// Port 0 the system port, port 1 coins and starts, then the players.
constexpr auto system_ports = join(
    port(active_low(0x01, IPT_UNUSED), service_switch(0x02), active_low(0x04, IPT_UNKNOWN),
         active_low(0x08, IPT_UNUSED), active_low(0x70, IPT_UNKNOWN), active_low(0x80, IPT_UNUSED)),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_UNKNOWN),
         active_low(0x08, IPT_START1), active_low(0x10, IPT_START2),
         active_low(0xe0, IPT_UNKNOWN)));

// The players' ports have to follow system_ports directly, since mitchell_input_r finds them at 2
// and 3.
constexpr auto joystick_player(int player) {
    return port(joystick_8way(player, {.up = 0x80, .down = 0x40, .left = 0x20, .right = 0x10}),
                buttons(player, {0x08, 0x04}), active_low(0x03, IPT_UNKNOWN));
}

constexpr auto joystick_ports = join(system_ports, joystick_player(1), joystick_player(2));

constexpr auto quiz_player(int player) {
    return port(buttons(player, {0x80, 0x40, 0x20, 0x10}), active_low(0x0f, IPT_UNKNOWN));
}

constexpr auto quiz_ports = join(system_ports, quiz_player(1), quiz_player(2));

// The order is fixed by the readers: buttons at ports 2 and 3, then the dials at 4 and 5, where
// dial_value and the 0x08 write look for them. Bit 3 of the button ports isn't a switch, as the
// direction flag is put there.
constexpr auto dial_ports =
    join(system_ports, port(buttons(1, {0x02, 0x04}), active_low(0xf9, IPT_UNKNOWN)),
         port(buttons(2, {0x02, 0x04}), active_low(0xf9, IPT_UNKNOWN)),
         port(analog(0xff, IPT_DIAL | ipf_player(1), {.sensitivity = 50, .key_delta = 20})),
         port(analog(0xff, IPT_DIAL | ipf_player(2), {.sensitivity = 50, .key_delta = 20})));

// Five rows of keys for each player.
constexpr auto key_ports = join(system_ports, mahjong_panel, mahjong_panel);
// The system ports and two panels of five rows take up 0 to 11, so these two land at 12 and 13,
// the ones mitchell_io reads at Z80 ports 3 and 4.
constexpr auto mgakuen_ports =
    join(key_ports, port(unknown_switches<0xff>()), port(unknown_switches<0xff>()));

// --- The ROMs -----------------------------------------------------------------------------------

// The program is encrypted in a way not known here: the board asks for the plain image, with the
// opcodes apart where a set fetches them from a second half.
struct MitchellLayout {
    u32 tiles = 0x100000;
    bool split_opcodes = false;
};

constexpr RomRows<12> mitchell_rom_list(const MitchellLayout& layout) {
    RomRows<12> rows;
    if (layout.split_opcodes) {
        rows.append(plain_data_and_opcodes(0x50000, 0x50000));
    } else {
        rows.append(rom_region(REGION_TYPE_CPU1, 0x50000));
        rows.append(rom_load("cpu1-plain.bin", 0, 0x8000));
        // The file goes on at 0x10000, leaving a gap after the fixed 32 KB, because
        // mitchell_bank_w counts its banks from there.
        rows.append(rom_continue(0x10000, 0x40000));
    }
    rows.append(unnamed(join(
        rom_region(REGION_TYPE_GFX1, layout.tiles, REGIONFLAG_DISPOSE),
        rom_load("", 0, layout.tiles), rom_region(REGION_TYPE_GFX2, 0x40000, REGIONFLAG_DISPOSE),
        rom_load("", 0, 0x40000), rom_region(REGION_TYPE_SOUND1, 0x80000, REGIONFLAG_SOUND_ONLY),
        rom_load("", 0, 0x80000))));
    return rows;
}

template <MitchellLayout Layout>
constexpr auto roms_of = mitchell_rom_list(Layout);

// At 32 bytes a tile, 0x200000 bytes give 65536 tiles, all that a 16-bit code can name.
constexpr auto mgakuen_roms = roms_of<MitchellLayout{.tiles = 0x200000}>;
constexpr auto pang_roms = roms_of<MitchellLayout{}>;

// --- The games ----------------------------------------------------------------------------------

constexpr Wiring key_matrix{.input_mode = InputMode::key_matrix};

// The name serves for two fields of the record. The screen stays unrotated unless flags are
// passed, as block does.
constexpr GameRecord game(const char* name, MachineConstructor machine,
                          std::span<const InputPortDef> ports, RomList roms, void (*init)(),
                          u32 flags = ORIENT_ROT0) {
    return {name, "", "????", name, "Mitchell", machine, ports, roms, flags, init};
}

constexpr GameRecord pkladies =
    game("pkladies", construct_mgakuen2, key_ports, mgakuen_roms, init_mitchell<key_matrix>);
constexpr GameRecord pang =
    game("pang", construct_pang, joystick_ports, pang_roms, init_mitchell<Wiring{}>);
constexpr GameRecord spang =
    game("spang", construct_pang, joystick_ports, pang_roms,
         init_mitchell<Wiring{.input_mode = InputMode::plain_with_start, .nvram_block = 0xe000}>);
// Named because the blockbl clone needs the same wiring when it swaps its init function.
constexpr Wiring block_wiring{.input_mode = InputMode::dial, .nvram_block = 0xff80};
constexpr GameRecord block = game("block", construct_pang, dial_ports, pang_roms,
                                  init_mitchell<block_wiring>, ORIENT_ROT270);

constexpr auto split_roms = roms_of<MitchellLayout{.split_opcodes = true}>;

// A clone that replaces the ROM list with split_roms replaces the init function too. The two must
// change together, and the new init has to carry the parent's wiring, as the parent's own init no
// longer runs.
constexpr GameRecord games[] = {
    game("mgakuen", construct_mgakuen, mgakuen_ports, mgakuen_roms, init_mitchell<key_matrix>),
    game("mgakuen2", construct_mgakuen2, key_ports, mgakuen_roms,
         init_mitchell<Wiring{.input_mode = InputMode::key_matrix, .phase_inverted = true}>),
    pkladies,
    clone_of(pkladies, "pkladiel", "pkladiel"),
    game("marukin", construct_mgakuen2, key_ports, mgakuen_roms, init_mitchell<key_matrix>),
    game("dokaben", construct_pang, joystick_ports, pang_roms, init_mitchell<Wiring{}>),
    pang,
    clone_of(pang, "pangb", "pangb",
             {.rom_list = split_roms, .init_fn = init_split_opcodes<Wiring{}>}),
    clone_of(pang, "bbros", "bbros"),
    clone_of(pang, "pompingw", "pompingw"),
    spang,
    clone_of(spang, "sbbros", "sbbros"),
    game("cworld", construct_pang, quiz_ports, pang_roms, init_mitchell<Wiring{}>),
    game("hatena", construct_pang, quiz_ports, pang_roms, init_mitchell<Wiring{}>),
    game("qtono1", construct_pang, quiz_ports, pang_roms, init_mitchell<Wiring{}>),
    game("qsangoku", construct_pang, quiz_ports, pang_roms, init_mitchell<Wiring{}>),
    block,
    clone_of(block, "blocka", "blocka"),
    clone_of(block, "blockj", "blockj"),
    clone_of(block, "blockbl", "blockbl",
             {.rom_list = split_roms, .init_fn = init_split_opcodes<block_wiring>}),
};

}  // namespace

extern const GameTable mitchell_games{games};

}  // namespace vesk
