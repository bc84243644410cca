// Konami's Hexion board, 1992: a Z80 with two layers of 8x8 tiles, four bytes a tile, whose RAM,
// a small work RAM and a window onto the tile ROM share one address window chosen by a register;
// a K051649 and an OKI M6295 play the sound.
#include "audio/pcm/okim6295.h"
#include "audio/psg/k051649.h"
#include "cpu/z80/z80.h"
#include "drivers/driver.h"
#include "drivers/konami/konami8_inputs.h"

namespace vesk {
namespace {

// Runs a single Z80 that sees video memory through one 8 KB window. hexion_bankctrl_w and
// hexion_gfxrom_select_w choose what the window shows, and hexion_bankedram_r and bankedram_w act
// on that choice. Writes that change a layer's RAM mark the tile, which hexion_get_tile_info
// decodes again for the tilemap. hexion_bankswitch_w selects the program bank, can fill a whole
// layer, and sets the write enable that later window writes obey. The board struct holds the state
// these handlers share.
constexpr u32 vram_bytes = 0x2000;
constexpr u32 aux_bytes = 0x800;

// A bankctrl of 0 puts layer RAM in the window, 2 puts the work RAM there, and 3 lets a write
// choose the layer. The write enable guards the work RAM as well as the layers.
struct {
    std::array<u8, 2 * vram_bytes> vram{};  // layer 0's, then layer 1's
    std::array<u8, aux_bytes> aux_ram{};
    u8 bankctrl = 0;
    u8 rambank = 0;  // the layer whose RAM is in the window
    bool vram_write_enable = false;
    u8 gfxrom_select = 0;
} board;

// Entry n shows half n of board.vram, so rambank serves as an index into both.
std::array<Tilemap*, 2> layers{};

void machine_start_hexion() {
    start_state("hexion", board, board.vram, board.aux_ram, board.bankctrl, board.rambank,
                board.vram_write_enable, board.gfxrom_select);
    // A loaded state may carry a number that bankedram_w would not have stored; this brings it
    // back to a valid layer.
    ss_register_postload_func([] { board.rambank &= 1; });
}

// --- Video --------------------------------------------------------------------------------------

template <int Layer>
void hexion_get_tile_info(u32 index) {
    // 64 x 32 tiles of four bytes fill a layer's 0x2000 bytes exactly. Tile 65 of layer 1, at
    // column 1 of row 1, starts at 0x2000 + 260 = 0x2104.
    const u8* const tile = &board.vram[Layer * vram_bytes + (4 * index) % vram_bytes];
    // The 14 code bits reach 0x4000 tiles, as many as 0x80000 bytes of graphics hold at 32 bytes a
    // tile. The entry's fourth byte is not used.
    tile_info_set(0, tile[0] | u32(tile[1] & 0x3f) << 8, tile[2] & 0x0fu);
}

bool video_start_hexion() {
    layers[0] =
        tilemap_new(hexion_get_tile_info<0>, tilemap_map_rows, TILEMAP_TYPE_PEN, 8, 8, 64, 32);
    layers[1] =
        tilemap_new(hexion_get_tile_info<1>, tilemap_map_rows, TILEMAP_TYPE_OPAQUE, 8, 8, 64, 32);
    if (!layers[0] || !layers[1]) return false;
    tilemap_set_clear_pen(layers[0], 0);
    // This layer keeps a fixed offset from the other; no register handler here scrolls either one.
    tilemap_set_row_xscroll(layers[1], 0, -4);
    tilemap_set_col_yscroll(layers[1], 0, 4);
    return true;
}

void video_update_hexion(Bitmap* bitmap, const Rectangle* clip) {
    // The opaque layer has to go first, as it would cover the other. Pen 0 of layer 0 then lets it
    // show through.
    tilemap_render(bitmap, clip, layers[1]);
    tilemap_render(bitmap, clip, layers[0]);
}

// --- The window at c000 -------------------------------------------------------------------------

void log_pmc_write(u32 offset, u8 data) {
    error_log_printf("%04x pmc internal ram %04x = %02x\n", activecpu_get_pc_byte(), offset, data);
}

u8 hexion_bankedram_r(u32 offset) {
    // A nonzero select covers the window's first 4 KB whatever bankctrl says; offsets from 0x1000
    // up still follow bankctrl.
    if (board.gfxrom_select && offset < 0x1000) {
        const std::span<const u8> rom = region_bytes(REGION_TYPE_GFX1);
        // Bit 7 is masked off, so 0x80 shows page 0, which a plain 0 cannot because it turns the
        // ROM off. Select 0x83 with offset 0x10 reads ROM byte 0x3010.
        return rom.empty() ? 0 : wrapped(rom, offset + (board.gfxrom_select & 0x7fu) * 0x1000);
    }
    // The window stops at 0xdffe, since 0xdfff is the bankctrl register. A layer's byte 0x1fff is
    // thus out of reach here; it is the unused fourth byte of the last tile.
    if (board.bankctrl == 0)
        return board.vram[(board.rambank & 1u) * vram_bytes + offset % vram_bytes];
    if (board.bankctrl == 2 && offset < aux_bytes) return board.aux_ram[offset];
    return 0;
}

// Writes do not look at gfxrom_select, so they reach the RAM even where reads show ROM. A write
// with no target under the current bankctrl is logged and dropped, as is a layer number above 1.
void bankedram_w(u32 offset, u8 data) {
    if (board.bankctrl == 3 && offset == 0 && data <= 1) {
        board.rambank = data;
    } else if (board.bankctrl == 0) {
        if (!board.vram_write_enable) return log_pmc_write(offset, data);
        u8& byte = board.vram[(board.rambank & 1u) * vram_bytes + offset % vram_bytes];
        if (byte == data) return;
        byte = data;
        // The two low bits pick the byte within a tile, so offset 0x106 dirties tile 65.
        tilemap_dirty_tile(layers[board.rambank & 1], (offset % vram_bytes) >> 2);
    } else if (board.bankctrl == 2 && offset < aux_bytes) {
        if (!board.vram_write_enable) return log_pmc_write(offset, data);
        board.aux_ram[offset] = data;
    } else {
        error_log_printf("%04x: bankedram_w offset %04x, data %02x, bankctrl = %02x\n",
                         activecpu_get_pc_byte(), offset, data, board.bankctrl);
    }
}

// Compared as a whole byte, so 0x80 does not count as 0: outside the ROM page the window then
// reads 0.
void hexion_bankctrl_w(u32, u8 data) { board.bankctrl = data; }
void hexion_gfxrom_select_w(u32, u8 data) { board.gfxrom_select = data; }

// --- Registers ----------------------------------------------------------------------------------

void hexion_bankswitch_w(u32, u8 data) {
    // Data 0x03 maps ROM from 0x16000 at 0x8000. The 16 banks end at 0x30000, where the loaded
    // program ends.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 0x0fu) * 0x2000);
    // Fills a layer's RAM with one byte, as the work RAM's first two bytes say.
    if (bit(data, 6)) {
        // The program must put both bytes into the work RAM before it sets bit 6. With 1 and 0x20
        // there, vram 0x2000-0x3fff becomes 0x20 throughout.
        const u32 layer = board.aux_ram[0] & 1u;
        std::fill_n(board.vram.begin() + layer * vram_bytes, vram_bytes, board.aux_ram[1]);
        // The fill bypasses bankedram_w and its tile marking, so the whole layer is marked here.
        // It does not consult the write enable either.
        tilemap_dirty_all(layers[layer]);
    }
    board.vram_write_enable = bit(data, 7);
    // Bits 4 and 5 have no effect here beyond this message.
    if (data & 0x30) ui_popup_message("bankswitch %02x", data & 0xf0);
}

void hexion_coincntr_w(u32, u8 data) {
    coin_counter_update(0, bit(data, 0));
    coin_counter_update(1, bit(data, 1));
    screen_flip_set(bit(data, 5));
    // Bits 0, 1 and 5 are handled above; of the rest, bit 4 is expected set and the others clear.
    // 0x31 passes quietly because 0x31 & 0xdc is 0x10, while 0x01 brings up the message.
    if ((data & 0xdc) != 0x10) ui_popup_message("coincntr %02x", data);
}

// Three times a frame: the IRQ at the vertical blank, an NMI at each of the two before it.
void hexion_interrupt() {
    // The count runs down to 0 at the frame's last call. The IRQ is held until the Z80 accepts it;
    // a pulse is enough for the NMI, which is edge-triggered.
    if (cpu_getiloops() == 0) {
        generate_interrupt(0, LINE_HOLD);
    } else {
        generate_interrupt(NMI_LINE, LINE_PULSE);
    }
}

// --- Map ----------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> hexion_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK1,       {}},
    {0xa000, 0xbfff, HANDLER_RAM,         HANDLER_RAM},
    {0xc000, 0xdffe, hexion_bankedram_r,  bankedram_w},
    {0xdfff, 0xdfff, {},                  hexion_bankctrl_w},
    {0xe800, 0xe87f, {},                  K051649_waveform_w},
    {0xe880, 0xe889, {},                  K051649_frequency_w},
    {0xe88a, 0xe88e, {},                  K051649_volume_w},
    {0xe88f, 0xe88f, {},                  K051649_keyonoff_w},
    {0xf000, 0xf00f, {},                  HANDLER_NOP},
    {0xf200, 0xf200, {},                  OKIM6295_data_0_w},
    {0xf400, 0xf400, in_port_0_r,         {}},
    {0xf401, 0xf401, in_port_1_r,         {}},
    {0xf402, 0xf402, in_port_3_r,         {}},
    {0xf403, 0xf403, in_port_4_r,         {}},
    {0xf440, 0xf440, in_port_2_r,         {}},
    {0xf441, 0xf441, in_port_5_r,         {}},
    {0xf480, 0xf480, {},                  hexion_bankswitch_w},
    {0xf4c0, 0xf4c0, {},                  hexion_coincntr_w},
    {0xf500, 0xf500, {},                  hexion_gfxrom_select_w},
    {0xf540, 0xf540, watchdog_kick_r,     {}},
};
// clang-format on

// --- The machine --------------------------------------------------------------------------------

// Pixel pairs alternate between the region's two halves.
constexpr u32 second_half = REGION_FRACTION(1, 2);

// A row takes two bytes from each half, and a tile 16 bytes from each. Pixel 2 of row 1 in tile 1
// starts at bit 128 + 16 = 144 of the first half, in byte 18.
constexpr GraphicsLayout hexion_charlayout{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 2),
    .planes = 4,
    .plane_offset = {0, 1, 2, 3},
    .x_offset = {second_half + 0, second_half + 4, 0, 4, second_half + 8, second_half + 12, 8, 12},
    .y_offset = steps(0, 8, 16),
    .element_increment = 128};

// 16 codes of 16 pens cover the 256 colours directly, so construct_hexion asks for no lookup
// table.
constexpr GraphicsDecodeEntry hexion_gfxdecodeinfo[] = {
    {REGION_TYPE_GFX1, 0, &hexion_charlayout, 0, 16},
};

constexpr OKIM6295Interface hexion_okim6295_interface{
    .num = 1, .frequency = {8000}, .region = {REGION_TYPE_SOUND1}, .mixing_level = {100}};

constexpr K051649Interface hexion_k051649_interface{.master_clock = 1'500'000, .volume = 100};

// The 3 passed with hexion_interrupt sets how many calls it gets a frame, and so gives two NMIs
// for one IRQ.
void construct_hexion(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 6'000'000)
        ->memory(hexion_map)
        .vblank_irq(hexion_interrupt, 3);
    md.machine_start_fn = machine_start_hexion;

    mdesc_set_timing(md, 60, 0);
    md.video_flags = VIDEO_PIXEL_SHAPE_1_2;
    // 64 x 32 tiles of 8 x 8 pixels fill this screen exactly.
    mdesc_set_screen(md, 512, 256, {0, 511, 0, 255});
    md.gfx_decode_list = hexion_gfxdecodeinfo;
    mdesc_set_palette(md, 256, 0, palette_init_rgb_proms);
    mdesc_set_video(md, video_start_hexion, video_update_hexion);

    mdesc_add_sound(md, "oki", hexion_okim6295_interface);
    mdesc_add_sound(md, "k051649", hexion_k051649_interface);
}

// --- Inputs: active low -------------------------------------------------------------------------

constexpr auto hexion_player(int player) {
    // A player number other than 1 gets the second start button.
    return port(joystick_8way(player, konami_stick), buttons(player, {0x10, 0x20}),
                active_low(0x40, IPT_UNKNOWN),
                active_low(0x80, player == 1 ? IPT_START1 : IPT_START2));
}

// The order fixes the numbers that the in_port handlers use: the players are ports 3 and 4, read
// at 0xf402 and 0xf403, and the coins port 5, at 0xf441.
constexpr auto hexion_ports = join(
    konami_coinage_known_port("Free Play"),
    port(unknown_switches<0x01>(), unknown_switches<0x02>(), unknown_switches<0x04>(),
         unknown_switches<0x08>(),
         dip(0x70, "Difficulty",
             {{0x70, "Easiest", is_default},
              {0x60, "Very Easy"},
              {0x50, "Easy"},
              {0x40, "Medium"},
              {0x30, "Medium Hard"},
              {0x20, "Hard"},
              {0x10, "Very Hard"},
              {0x00, "Hardest"}}),
         on_when_low(0x80, "Demo Sounds", is_default)),
    port(on_when_low(0x01, "Flip Screen"), unknown_switches<0x02>(), service_mode(0x04),
         unknown_switches<0x08>(), active_low(0xf0, IPT_UNUSED)),
    hexion_player(1), hexion_player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_UNUSED), active_low(0xf0, IPT_UNKNOWN)));

// --- ROMs ---------------------------------------------------------------------------------------

// The program's banks are the whole ROM from 0x10000; its first 32 KB is also the fixed window.
// The video and work RAM lay at the region's end.
constexpr auto hexion_roms =
    join(rom_region(REGION_TYPE_CPU1, 0x34800),
         rom_load(unknown_file_name(REGION_TYPE_CPU1), 0x10000, 0x20000),
         rom_copy(REGION_TYPE_CPU1, 0x10000, 0x0000, 0x8000),
         unnamed_image(REGION_TYPE_GFX1, 0x80000), unnamed_image(REGION_TYPE_SOUND1, 0x40000),
         rom_region(REGION_TYPE_PROMS, 0x300), unnamed_series<3>(REGION_TYPE_PROMS, 0, 0x100));

constexpr GameRecord games[] = {
    {"hexion", "", "1992", "Hexion (Japan)", "Konami", construct_hexion, hexion_ports, hexion_roms,
     ORIENT_ROT0},
};

}  // namespace

extern const GameTable hexion_games{games};

}  // namespace vesk
