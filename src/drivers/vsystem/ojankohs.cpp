// Video System's one-Z80 mahjong boards, Ojanko Yakata to Ojanko High School: one layer of 8x4
// tiles, a banked ROM, an AY-8910 that also reads the switches, and an MSM5205 fed a byte at a
// time through the NMI. The work RAM keeps its contents. The boards differ in their maps, in where
// the colours come from, and Chinese Casino decodes all sixteen lines of its port addresses.
#include "audio/psg/ay8910.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/vsystem/fromance_video.h"
#include "drivers/vsystem/vsystem_mahjong.h"

namespace vesk {
namespace {

// The CPU number handed to the ADPCM clock; this board has a single Z80, so the voice is fed by
// the same CPU that runs the game.
constexpr int main_cpu = 0;

// Shared by the board variants, which don't all use the same parts. The two halves of tile_ram
// hold the low and high code bytes for ojankoy_tile_info, while ojankohs_tile_info reads the first
// half alone. scroll_x and scroll_y are derived from flip by set_flip and are therefore left out
// of the saved state.
struct {
    u8 key_select = 0;
    VsystemAdpcm adpcm;
    u8 tile_ram[0x2000] = {};
    u8 attr_ram[0x1000] = {};
    u8 palette_ram[0x800] = {};
    u8 bank_reg = 0;
    u8 flip = 0;
    int scroll_x = 0;
    int scroll_y = 0;
} board;

Tilemap* layer = nullptr;

// Clears the key select and the voice only: tile, attribute and palette RAM, the bank register and
// the flip keep their values through a reset.
void ojankohs_reset() {
    board.key_select = 0;
    board.adpcm = {};
}

// --- Video --------------------------------------------------------------------------------------

u32 tile_of(u32 index) { return index % std::size(board.attr_ram); }

// With attribute bit 4 set, the bank register adds to both code and colour.
void ojankohs_tile_info(u32 index) {
    const u32 tile = tile_of(index);
    const u8 a = board.attr_ram[tile];
    // Example: attribute 0x35, tile byte 0x12 and bank register 0x43 give code 0x512 and colour 1;
    // bit 4 is set, so 3 << 12 makes the code 0x3512 and 2 * 8 makes the colour 17. The largest
    // colour is 7 + 56 = 63, the last of the 64 that the graphics entry declares.
    u32 code = (a & 0x0fu) << 8 | board.tile_ram[tile];
    u32 color = a >> 5;
    if (bit(a, 4)) {
        code += (board.bank_reg & 7u) << 12;
        color += (board.bank_reg >> 5) * 8u;
    }
    tile_info_set(0, code, color);
}

// The code is sixteen bits wide, its low byte at the tile's index and its high byte 0x1000 further
// on: tile 0x123 uses bytes 0x123 and 0x1123. The attribute gives six bits of colour and the two
// flips, and the bank register plays no part.
void ojankoy_tile_info(u32 index) {
    const u32 tile = tile_of(index);
    const u8 a = board.attr_ram[tile];
    tile_info_set(0, board.tile_ram[tile] | u32(board.tile_ram[tile + 0x1000]) << 8, a & 0x3fu,
                  tile_flips(bit(a, 6), bit(a, 7)));
}

// The tilemap is 512 x 256 pixels and the visible area 288 x 224; the flipped scrolls are the
// differences, 512 - 288 = 224 and 256 - 224 = 32. A change to the visible area or the tilemap
// size must be carried over here.
void set_flip(bool flipped) {
    tilemap_set_flip_flags(ALL_TILEMAPS, flipped ? TILEMAP_FLIPX | TILEMAP_FLIPY : 0);
    board.scroll_x = flipped ? -224 : 0;
    board.scroll_y = flipped ? -32 : 0;
}

// Loading overwrites the RAM without passing through the write handlers, so every tile has to be
// marked dirty. The flip is cut to one bit because ojankohs_flip_w compares it with 0 or 1, and
// set_flip rebuilds the scrolls, which the state does not hold.
void after_state_load() {
    board.flip &= 1;
    set_flip(board.flip);
    tilemap_dirty_all(layer);
}

// The boards differ here only in the callback that turns RAM into a tile. Returning false reports
// that the tilemap could not be made.
bool start(tile_info_callback tile_info) {
    start_state("ojankohs", board, board.key_select, board.adpcm.on, board.adpcm.byte,
                board.adpcm.count, board.tile_ram, board.attr_ram, board.palette_ram,
                board.bank_reg, board.flip);
    ss_register_postload_func(after_state_load);
    layer = tilemap_new(tile_info, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 4, 64, 64);
    return layer != nullptr;
}

bool ojankohs_vstart() { return start(ojankohs_tile_info); }
bool ojankoy_vstart() { return start(ojankoy_tile_info); }

void ojankohs_vupdate(Bitmap* bitmap, const Rectangle* clip) {
    tilemap_set_row_xscroll(layer, 0, board.scroll_x);
    tilemap_set_col_yscroll(layer, 0, board.scroll_y);
    tilemap_render(bitmap, clip, layer, 0, 0);
}

u8 ojankohs_tile_r(u32 offset) { return board.tile_ram[offset % std::size(board.tile_ram)]; }

// A write that changes nothing leaves the tile as drawn. Both halves of the RAM belong to the same
// 4096 tiles, so tile_of folds the offset: a write to 0x1123 redraws tile 0x123.
void ojankohs_tile_w(u32 offset, u8 data) {
    u8& byte = board.tile_ram[offset % std::size(board.tile_ram)];
    if (byte == data) return;
    byte = data;
    tilemap_dirty_tile(layer, tile_of(offset));
}

u8 ojankohs_attr_r(u32 offset) { return board.attr_ram[tile_of(offset)]; }

void ojankohs_attr_w(u32 offset, u8 data) {
    board.attr_ram[tile_of(offset)] = data;
    tilemap_dirty_tile(layer, tile_of(offset));
}

u8 ojankohs_color_r(u32 offset) { return board.palette_ram[offset % std::size(board.palette_ram)]; }

// The even byte is the high one.
void ojankohs_color_w(u32 offset, u8 data) {
    // A write to either byte recomputes the whole entry from both, so an entry shows one new and
    // one old byte until its second write. Offset 0x7ff, for instance, pairs with 0x7fe and sets
    // entry 0x3ff, the last of 1024.
    const u32 at = offset % std::size(board.palette_ram);
    board.palette_ram[at] = data;
    const u32 even = at & ~1u;
    palette_set_packed(even / 2, make_word(board.palette_ram[even], board.palette_ram[even + 1]),
                       "xRRRRRGGGGGBBBBB");
}

// Any tile with attribute bit 4 set depends on this register, and none is tracked separately, so a
// change redraws the whole layer. The comparison spares that work when the value is rewritten.
void ojankohs_bankreg_w(u32, u8 data) {
    if (data == board.bank_reg) return;
    board.bank_reg = data;
    tilemap_dirty_all(layer);
}

void ojankohs_flip_w(u32, u8 data) {
    const u8 flipped = data & 1;
    if (flipped == board.flip) return;
    board.flip = flipped;
    set_flip(flipped);
}

// Each gun's five bits weigh 8, 17, 33, 67 and 130; a colour's high byte is in the first PROM,
// its low byte in the second.
void ojankoy_prom_palette_init(std::span<u8> palette, std::span<u16>, std::span<const u8> prom) {
    // The weights add up to 255, so a gun with all five bits set just fits in a byte; 0x11 gives 8
    // + 130 = 138.
    constexpr u8 weights[5] = {8, 17, 33, 67, 130};
    // Only the low five bits of the argument are looked at, which is why the callers below shift
    // the word without masking it.
    const auto gun = [&](u32 value) {
        u32 level = 0;
        for (int b = 0; b < 5; ++b) level += bit(value, b) * weights[b];
        return u8(level);
    };
    // Both halves of 0x400 bytes are needed; with less data the palette is left untouched.
    if (prom.size() < 0x800) return;
    for (u32 i = 0; i < 0x400 && 3 * i + 2 < palette.size(); ++i) {
        const u16 word = make_word(prom[i], prom[i + 0x400]);
        palette[3 * i] = gun(word >> 10);
        palette[3 * i + 1] = gun(word >> 5);
        palette[3 * i + 2] = gun(word);
    }
}

// --- The board ----------------------------------------------------------------------------------

void ojankohs_keyselect_w(u32, u8 data) { board.key_select = data; }

// The select is matched as a whole value, not bit by bit: one row for a single bit, or all five
// ANDed for 0x3f. Any other mixture, such as 0x03, is logged and reads 0xff, which means no key
// down since the inputs are active low. Value 0x20 has no row behind it and reads the same without
// a log entry.
u8 ojankohs_keys_r(u32) {
    switch (board.key_select) {
    case 0x01: return u8(input_port_read(4));
    case 0x02: return u8(input_port_read(5));
    case 0x04: return u8(input_port_read(6));
    case 0x08: return u8(input_port_read(7));
    case 0x10: return u8(input_port_read(8));
    case 0x3f: {
        u8 keys = 0xff;
        for (int row = 4; row <= 8; ++row) keys &= u8(input_port_read(row));
        return keys;
    }
    case 0x20: return 0xff;
    default:
        error_log_printf("PC:%04X unknown %02X\n", activecpu_get_pc_byte(), board.key_select);
        return 0xff;
    }
}

// Banks are 16 KB and start at 0x10000 of the CPU's region, so bank 5 shows 0x24000 at the window
// 0xc000-0xffff.
void select_bank(u32 bank) { bank_select(1, REGION_TYPE_CPU1, 0x10000 + bank * 0x4000); }

void ojankohs_bank_w(u32, u8 data) { select_bank(data & 0x3fu); }

// One port carries both the bank, in bits 0 to 4, and the voice's switch, in bit 5: 0x23 selects
// bank 3 and turns the voice on. The chip's reset line is the inverse of bit 5, and turning the
// voice off also zeroes the count.
void ojankoy_bank_adpcm_w(u32, u8 data) {
    select_bank(data & 0x1fu);
    board.adpcm.on = bit(data, 5);
    if (!bit(data, 5)) board.adpcm.count = 0;
    MSM5205_reset_w(0, !bit(data, 5));
}

void ojankohs_adpcm_reset_w(u32, u8 data) { board.adpcm.enable(bit(data, 0)); }
void ojankohs_adpcm_data_w(u32, u8 data) { board.adpcm.data_w(data); }
void ojankohs_adpcm_vclk(int) { board.adpcm.clock(main_cpu); }

void ojankoy_coin_w(u32, u8 data) { coin_counter_update(0, bit(data, 0)); }

// Bit b moves to bit 7 - b, so 0x01 becomes 0x80 and 0x35 becomes 0xac.
constexpr u8 reversed(u8 value) {
    u8 result = 0;
    for (int b = 0; b < 8; ++b) result |= u8(bit(value, b) << (7 - b));
    return result;
}

// These two serve the AY-8910's ports A and B, so the CPU reaches the switches by selecting a
// sound chip register and reading it back.
u8 ojankohs_dsw1_r(u32) { return reversed(u8(input_port_read(2))); }
u8 ojankohs_dsw2_r(u32) { return reversed(u8(input_port_read(3))); }

// The low byte of the address picks the device; for the palette, the high byte is the address.
u8 ccasino_port_r(u32 offset) {
    switch (offset & 0xff) {
    case 0: return u8(input_port_read(0));
    case 1: return ojankohs_keys_r(0);
    case 2: return u8(input_port_read(1));
    // The third and fourth switch banks are read inverted, unlike the ports above: an input of
    // 0xff reaches the CPU as 0.
    case 3: return u8(~input_port_read(9));
    case 4: return u8(~input_port_read(10));
    case 6: return AY8910_read(0);
    default:
        error_log_printf("PC:%04X unknown I/O Read %02X\n", activecpu_get_pc_byte(), offset & 0xff);
        return 0xff;
    }
}

void ccasino_port_w(u32 offset, u8 data) {
    const u32 low = offset & 0xff;
    // The eight ports 0x08 to 0x0f supply address bits 8 to 10 and the high byte supplies bits 0
    // to 7, which covers all 0x800 palette bytes. A write to 0x340b goes to byte 0x334, the high
    // byte of entry 0x19a.
    if (low >= 0x08 && low <= 0x0f) {
        ojankohs_color_w((low & 7) << 8 | (offset >> 8 & 0xff), data);
        return;
    }
    switch (low) {
    case 0: ojankohs_keyselect_w(0, data); break;
    case 1: ojankohs_bank_w(0, data); break;
    case 2: coin_counter_update(0, bit(data, 1)); break;
    case 3: ojankohs_adpcm_reset_w(0, data); break;
    case 4: ojankohs_flip_w(0, data); break;
    case 5: ojankohs_adpcm_data_w(0, data); break;
    // The second argument tells data (1) from register select (0), so port 6 writes data and port
    // 7 picks the register.
    case 6: AY8910_write(0, 1, data); break;
    case 7: AY8910_write(0, 0, data); break;
    // Accepted without effect, which keeps these writes out of the log.
    case 0x10:
    case 0x11: break;
    default:
        error_log_printf("PC:%04X unknown I/O Write %02X, %02X\n", activecpu_get_pc_byte(), low,
                         data);
    }
}

// --- Maps ---------------------------------------------------------------------------------------

constexpr auto work_ram = WriteHandler<u8>{HANDLER_RAM, &generic_nvram_base, &generic_nvram_length};

// clang-format off
constexpr MapRow<u8> ojankohs_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x8fff, ojankohs_tile_r,  ojankohs_tile_w},
    {0x9000, 0x9fff, ojankohs_attr_r,  ojankohs_attr_w},
    {0xa000, 0xb7ff, HANDLER_RAM,      work_ram},
    {0xb800, 0xbfff, ojankohs_color_r, ojankohs_color_w},
    {0xc000, 0xffff, HANDLER_BANK1,    HANDLER_NOP},
};

// Tile RAM is twice as long as in ojankohs_map, for the codes' high bytes, and there is no palette
// window: the colours come from PROMs or through the ports.
constexpr MapRow<u8> ojankoy_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0x9fff, ojankohs_tile_r, ojankohs_tile_w},
    {0xa000, 0xafff, ojankohs_attr_r, ojankohs_attr_w},
    {0xb000, 0xbfff, HANDLER_RAM,     work_ram},
    {0xc000, 0xffff, HANDLER_BANK1,   HANDLER_NOP},
};

constexpr MapRow<u8> ojankohs_io[] = {
    {0x00, 0x00, in_port_0_r,     ojankohs_keyselect_w},
    {0x01, 0x01, ojankohs_keys_r, ojankohs_bank_w},
    {0x02, 0x02, in_port_1_r,     ojankohs_bankreg_w},
    {0x03, 0x03, {},              ojankohs_adpcm_reset_w},
    {0x04, 0x04, {},              ojankohs_flip_w},
    {0x05, 0x05, {},              ojankohs_adpcm_data_w},
    {0x06, 0x06, AY8910_data_0_r, AY8910_data_0_w},
    {0x07, 0x07, {},              AY8910_select_0_w},
    {0x10, 0x11, {},              HANDLER_NOP},
};

// Rows given here replace those at the same addresses, and the other ports stay as above. Port 3
// goes because bit 5 of port 1 now controls the voice, and port 2 drives the coin counter instead
// of the bank register.
constexpr auto ojankoy_io = amend_map(ojankohs_io, {
    {0x01, 0x01, ojankohs_keys_r, ojankoy_bank_adpcm_w},
    {0x02, 0x02, in_port_1_r,     ojankoy_coin_w},
    {0x03, 0x03, {},              HANDLER_UNMAPPED},
    {0x10, 0x11, {},              HANDLER_UNMAPPED},
});

// A single row takes every address, since the handlers decode the low byte themselves and need the
// high byte for the palette.
constexpr MapRow<u8> ccasino_io[] = {
    {0x0000, 0xffff, ccasino_port_r, ccasino_port_w},
};
// clang-format on

// --- Machines -----------------------------------------------------------------------------------

constexpr GraphicsDecodeEntry ojankohs_graphics[] = {
    {REGION_TYPE_GFX1, 0, &fromance_tile_layout, 0, 64},
};

constexpr AY8910Interface ojankohs_ay8910{.num = 1,
                                          .baseclock = 2'000'000,
                                          .mixing_level = {15},
                                          .portAread = {ojankohs_dsw1_r},
                                          .portBread = {ojankohs_dsw2_r}};

constexpr AY8910Interface ojankoy_ay8910{.num = 1,
                                         .baseclock = 1'500'000,
                                         .mixing_level = {15},
                                         .portAread = {in_port_2_r},
                                         .portBread = {in_port_3_r}};

// 384 kHz divided by 48 is 8000 four-bit samples a second, or 4000 bytes a second for the CPU to
// supply.
constexpr MSM5205Interface ojankohs_msm5205{.num = 1,
                                            .baseclock = 384'000,
                                            .vclk_callback = {ojankohs_adpcm_vclk},
                                            .select = {MSM5205_SELECT_48_4BIT},
                                            .mixing_level = {65}};

// Sets up what the boards share, with the video start and sound chip of Ojanko Yakata as defaults.
// The machine functions call it first and then override, because a later setting has to replace an
// earlier one.
void construct_board(MachineDescription& md, const AddressMap& map, const AddressMap& io,
                     u32 cpu_flags = 0) {
    mdesc_add_cpu(md, "main", CPU_Z80 | cpu_flags, 6'000'000)
        ->memory(map)
        .ports(io)
        .vblank_irq(gen_irq0_hold);
    md.machine_reset_fn = ojankohs_reset;
    // Saves the work RAM, whose base and length the work_ram rows of the memory maps record.
    md.nvram_fn = generic_nvram_handler_00;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 512, 512, {0, 287, 0, 223});
    md.gfx_decode_list = ojankohs_graphics;
    // 64 colours of 16 pens each.
    mdesc_set_palette(md, 1024);
    mdesc_set_video(md, ojankoy_vstart, ojankohs_vupdate);
    mdesc_add_sound(md, "ay", ojankoy_ay8910);
    mdesc_add_sound(md, "msm", ojankohs_msm5205);
}

void ojankohs_machine(MachineDescription& md) {
    construct_board(md, ojankohs_map, ojankohs_io);
    md.video_start_fn = ojankohs_vstart;
    mdesc_replace_sound(md, "ay", ojankohs_ay8910);
}

// The palette is set again with the same size to attach the PROM conversion.
void ojankoy_machine(MachineDescription& md) {
    construct_board(md, ojankoy_map, ojankoy_io);
    mdesc_set_palette(md, 1024, 0, ojankoy_prom_palette_init);
}

// The flag gives the port handlers the full sixteen-bit address; without it the palette writes
// would lose their low address byte.
void ccasino_machine(MachineDescription& md) {
    construct_board(md, ojankoy_map, ccasino_io, CPU_FLAG_16BIT_PORTS);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto coin_ports =
    join(port(active_low(0x01, IPT_UNUSED), active_low(0x02, IPT_SERVICE3),
              active_low(0x04, IPT_SERVICE2), service_switch(0x08), active_low(0xf0, IPT_UNUSED)),
         port(active_low(0xbf, IPT_UNUSED), active_low(0x40, IPT_COIN1)));

constexpr auto unknown_bank = port(unknown_switches<0xff>());

// The switches are known by name, not by their bits:
//   Ojanko High School   "Difficulty" ("1 (Easy)" to "8 (Hard)"), "Coinage", "Lives", "Allow
//                        Continue", "Flip Screen", "Opponent's initial score"
//   Ojanko Yakata, 2     "Difficulty", "Player's initial score", "Noten penalty after ryukyoku",
//                        "Flip Screen", "Number of ending chance", "Ending chance requires fee",
//                        "Coinage", "Opponent's initial score", "Gal select / Continue"
constexpr auto ojankohs_ports = join(coin_ports, unknown_bank, unknown_bank, vsystem_mahjong_panel);

template <int Bank>
constexpr auto by_place_bank = port(dipsw_by_place<0xff>(Bank));

// The order fixes the port numbers that the handlers read: coins at 0 and 1, switch banks 1 and 2
// at 2 and 3, the key rows at 4 to 8, and banks 3 and 4 at 9 and 10.
constexpr auto ccasino_ports = join(coin_ports, by_place_bank<1>, by_place_bank<2>,
                                    vsystem_mahjong_panel, by_place_bank<3>, by_place_bank<4>);

// --- ROMs ---------------------------------------------------------------------------------------

// The program's first 32 KB, then the banks from 0x10000 on.
template <u32 Banks>
constexpr auto board_roms = unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000 + Banks),
                                         rom_load("", 0, 0x8000), rom_load("", 0x10000, Banks),
                                         rom_image(REGION_TYPE_GFX1, "", 0x80000,
                                                   REGIONFLAG_DISPOSE)));

// The two 0x400-byte PROMs load one after the other, high bytes first, as
// ojankoy_prom_palette_init expects them.
constexpr auto ojankoy_roms = unnamed(join(
    board_roms<0x40000>, rom_region(REGION_TYPE_PROMS, 0x800), rom_series(0, 0x400, {"", ""})));

// --- The games ----------------------------------------------------------------------------------

constexpr auto video_system = "Video System";

// clang-format off
constexpr GameRecord games[] = {
    {"ojankoy", "", "1986", "Ojanko Yakata (Japan)", video_system,
     ojankoy_machine, ojankohs_ports, ojankoy_roms, ORIENT_ROT0},
    {"ojanko2", "", "1987", "Ojanko Yakata 2bankan (Japan)", video_system,
     ojankoy_machine, ojankohs_ports, ojankoy_roms, ORIENT_ROT0},
    {"ccasino", "", "1987", "Chinese Casino [BET] (Japan)", video_system,
     ccasino_machine, ccasino_ports, board_roms<0x80000>, ORIENT_ROT0},
    {"ojankohs", "", "1988", "Ojanko High School (Japan)", video_system,
     ojankohs_machine, ojankohs_ports, board_roms<0x80000>, ORIENT_ROT0},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default, so extern is needed for other
// files to see the table.
extern const GameTable ojankohs_games{games};

}  // namespace vesk
