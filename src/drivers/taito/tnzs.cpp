// The board of The NewZealand Story and its kin: two Z80s sharing 4 KB of work RAM, the main one's
// upper ROM banked and holding the second one in reset, and a YM2203 on the second. The picture is
// sprites alone: 512 of 16 x 16, and up to 16 columns of background tiles that are placed and
// scrolled like sprites. Kageki adds samples that the YM2203's ports start; a bootleg of The
// NewZealand Story moves the sound onto a third Z80.
#include <algorithm>

#include "audio/fm/ym2203.h"
#include "audio/pcm/samples.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// CPU numbers follow the order of the mdesc_add_cpu calls: construct_board adds the main CPU as 0
// and this one as 1, and construct_tnzsb adds the sound CPU after them as 2. Adding them in
// another order would send the reset line and the NMI to the wrong CPU.
constexpr int second_cpu = 1;
constexpr int tnzsb_sound_cpu = 2;

// The held byte is an int so that -1 can mean that nothing is held; a held zero is a real value
// and must be told apart from it.
struct {
    int workram_backup = -1;  // what the work-RAM quirk held back
    u8 kageki_csport_sel = 0;
} board;

bool tnzs_quirk = false;  // The NewZealand Story's own program; set by the game's init

// These four take their memory from the rows of main_map that name them. The second CPU reaches
// workram through the shared_ram handlers in second_rows.
MappedRam<u8> objram;
MappedRam<u8> workram;
MappedRam<u8> vdcram;
MappedRam<u8> scrollram;

void tnzs_machine_start() {
    start_state("tnzs", board, board.workram_backup, board.kageki_csport_sel);
    // Cleared again on a later start, so a byte held in an earlier run can't be put into fresh
    // work RAM.
    board.workram_backup = -1;
}

void tnzs_machine_reset() {
    // The same bank that tnzs_bankswitch_w selects for 2: 0x10000 + 2 * 0x4000 = 0x18000. The
    // second CPU starts on its bank 0.
    bank_select(1, REGION_TYPE_CPU1, 0x18000);
    bank_select(2, REGION_TYPE_CPU2, 0x10000);
}

// The second CPU runs while bit 4 is set.
void tnzs_bankswitch_w(u32, u8 data) {
    // Reset and bank come from the same byte, so a write that changes the bank must also carry bit
    // 4 to keep the second CPU running: 0x12 selects bank 2 and lets it run, 0x02 selects the same
    // bank and holds it in reset.
    cpu_drive_reset_line(second_cpu, bit(data, 4) ? LINE_CLEAR : LINE_ASSERT);
    // Eight banks of 16 KB: the last begins at 0x10000 + 7 * 0x4000 = 0x2c000 and ends at 0x30000,
    // exactly the size of the region in `programs`.
    bank_select(1, REGION_TYPE_CPU1, 0x10000 + (data & 7u) * 0x4000);
}

// Four banks of 8 KB, from 0x10000 to 0x17fff of the second CPU's region.
void tnzs_bankswitch1_w(u32, u8 data) {
    bank_select(2, REGION_TYPE_CPU2, 0x10000 + (data & 3u) * 0x2000);
}

// The NewZealand Story's program writes one byte of work RAM at a moment when the board would
// lose it, and reads it back at another; the byte is held back between the two.
constexpr u32 quirk_offset = 0xf10;

// The main CPU's view of work RAM. At the three listed program counters the held byte is first put
// into RAM and then read; elsewhere the reader sees what RAM held before. The byte stays held
// after such a read, so a second one gets it again.
u8 tnzs_workram_r(u32 offset) {
    if (tnzs_quirk && (offset & 0xfff) == quirk_offset) {
        const u32 pc = activecpu_get_reg(REG_PC);
        if ((pc == 0x0ab8 || pc == 0x0c64 || pc == 0x0c66) && board.workram_backup >= 0) {
            workram[offset] = u8(board.workram_backup);
        }
    }
    return workram[offset];
}

// The other half of the quirk. A held write leaves RAM unchanged and goes to workram_backup
// instead. At 0x0ab5 that depends on the instruction before: coming from 0x0ab4, the write is an
// ordinary one.
void tnzs_workram_w(u32 offset, u8 data) {
    if (tnzs_quirk && (offset & 0xfff) == quirk_offset) {
        const u32 pc = activecpu_get_reg(REG_PC);
        const bool held = pc == 0x0c61 || pc == 0x0c63 ||
                          (pc == 0x0ab5 && activecpu_get_reg(REG_PREVIOUSPC) != 0x0ab4);
        if (held) {
            board.workram_backup = data;
            return;
        }
        // An ordinary write makes the held byte stale. Without this, the next read at 0x0ab8 would
        // put the older byte over the new one.
        board.workram_backup = -1;
    }
    workram[offset] = data;
}

// The dials, with coins, service and tilt in their top bits, as two 16-bit ports.
u8 arknoid2_sh_f000_r(u32 offset) {
    // Offsets 0 and 1 are the low and high byte of port 5, offsets 2 and 3 those of port 6. A port
    // value of 0x1234 reads as 0x34 at offset 0 and 0x12 at offset 1.
    const u32 value = input_port_read(5 + int(offset / 2));
    error_log_printf("PC %04x: read input %04x\n", unsigned(activecpu_get_reg(REG_PC)),
                     unsigned(offset));
    return u8(bit(offset, 0) ? value >> 8 : value);
}

// --- Kageki's samples ---------------------------------------------------------------------------

constexpr int kageki_samples = 47;

// One byte carries three kinds of command, told apart by range: below 0x30 it is the number of the
// sample to start, 0x30-0x3f stops the channel, and from 0x40 up its low two bits choose what
// kageki_csport_r returns next.
void kageki_csport_w(u32, u8 data) {
    if (data >= 0x40) {
        board.kageki_csport_sel = data & 3;
    } else if (data >= 0x30) {
        sample_stop(0);
    } else {
        sample_start(0, data, false);
    }
}

// Four bits of the two switch banks, a pair from each, by the last selection.
u8 kageki_csport_r(u32) {
    // Selections 1 and 2 are crossed: 1 reads bit 2 and 2 reads bit 1. With selection 1, bits 2
    // and 6 of each bank are taken, so a = 0x44 and b = 0x04 give 1 + 2 + 4 = 7.
    constexpr int bit_of_selection[] = {0, 2, 1, 3};
    const int k = bit_of_selection[board.kageki_csport_sel & 3];
    const u32 a = input_port_read(0);
    const u32 b = input_port_read(1);
    return u8((bit(a, k) ? 1 : 0) | (bit(a, k + 4) ? 2 : 0) | (bit(b, k) ? 4 : 0) |
              (bit(b, k + 4) ? 8 : 0));
}

// Each sample runs from where its table entry points to its first zero byte, unsigned.
bool kageki_init_samples(const SoundSlot&) {
    const std::span<const u8> rom = region_bytes(REGION_TYPE_SOUND1);
    GameSamples recordings;
    for (u32 i = 0; i < kageki_samples; ++i) {
        GameSample sample{.smpfreq = 7000, .resolution = 8};
        const u32 entry = 0x90 + 2 * i;
        // The table starts at 0x90 with a little-endian word for each sample. An entry past the
        // end of the ROM counts as 0, which leaves the sample empty.
        const u32 offset = entry + 1 < rom.size() ? u32(rom[entry] | rom[entry + 1] << 8) : 0;
        if (offset >= 0x100) {
            // Table values count from 0x90, so 0x0100 begins at 0x190. Flipping the top bit makes
            // the unsigned byte signed before it is widened: 0x80 becomes 0, 0xff becomes 127 *
            // 256 = 32512. The size test ends a sample that has no zero byte.
            for (u32 at = 0x90 + offset; at < rom.size() && rom[at] != 0; ++at)
                sample.data.push_back(i16(i8(rom[at] ^ 0x80) * 256));
        }
        // Empty samples are added too; skipping one would shift the numbers of those after it, and
        // kageki_csport_w starts them by number.
        recordings.samples.emplace_back(std::move(sample));
    }
    sample_set_recordings(std::move(recordings));
    return true;
}

// --- The bootleg's sound CPU --------------------------------------------------------------------

constexpr SoundCommand tnzsb_command{.cpu = tnzsb_sound_cpu, .vector = 0xff};

// The NMI line follows the chip's interrupt in both directions. Commands from the second CPU take
// another way: written at 0xb004, fetched from I/O port 0x02.
void tnzsb_ym2203_irqhandler(int state) {
    cpu_set_irq_line(tnzsb_sound_cpu, NMI_LINE, line_state(state != 0));
}

// --- Video --------------------------------------------------------------------------------------

// Columns of 16 rows of two tiles each, placed and scrolled like sprites.
void draw_background(Bitmap* bitmap, bool flip) {
    // Two registers give a column count and the larger one is used. A count of 1 stands for all
    // 16, while 0 draws no column.
    const u32 columns_a = scrollram[0x101] & 0x0fu;
    const u32 columns_b = scrollram[0x181] & 0x0fu;
    u32 columns = std::max(columns_a, columns_b);
    if (columns == 1) columns = 16;
    // One bit for each column, merged from two register pairs. A set bit moves the column 256
    // pixels left, so it can slide in over the left edge: an x byte of 0xf8 then means -8.
    const u32 mask =
        (scrollram[0x102] | scrollram[0x103] << 8) | (scrollram[0x182] | scrollram[0x183] << 8);
    for (u32 c = 0; c < columns; ++c) {
        const int x = scrollram[0x04 + 16 * c] - (bit(mask, int(c)) ? 256 : 0);
        const int y_scroll = scrollram[16 * c];
        const int y0 = flip ? y_scroll + 1 : 1 - y_scroll;
        for (u32 r = 0; r < 16; ++r) {
            for (u32 t = 0; t < 2; ++t) {
                // Columns are stored with their two halves exchanged: c ^ 8 makes column 0 use the
                // ninth block of 32 entries. Column 0, row 1, right tile gives 256 + 2 + 1 =
                // 0x103, so its code is at 0x503, with attribute and colour at 0x1503 and 0x1703.
                const u32 i = 32 * (c ^ 8) + 2 * r + t;
                const u8 attr = objram[0x1400 + i];
                const u32 code = objram[0x400 + i] | (attr & 0x1fu) << 8;
                const int y = flip ? (y0 - int(16 * r) - 16) & 0xff : (y0 + int(16 * r)) & 0xff;
                drawgfx(bitmap, Machine->gfx[0], code, objram[0x1600 + i] >> 3u,
                        bit(attr, 7) != flip, bit(attr, 6) != flip, x + int(16 * t), y, nullptr,
                        DRAW_PEN, 0);
            }
        }
    }
}

void draw_sprites(Bitmap* bitmap, bool flip) {
    // Drawn from 511 down to 0, so where sprites overlap the lower number ends on top. The
    // decrement inside the test lets the unsigned index stop after 0.
    for (u32 i = 512; i-- > 0;) {
        const u8 attr = objram[0x1000 + i];
        const u8 color = objram[0x1200 + i];
        const u32 code = objram[i] | (attr & 0x1fu) << 8;
        // Bit 0 of the colour byte is the sign of x; the top five bits are the colour. The same
        // byte serves both.
        const int x = objram[0x200 + i] - (bit(color, 0) ? 256 : 0);
        int y = 240 - vdcram[i];
        if (flip) {
            y = vdcram[i];
            // A cleared entry would show tile 0 at the top when flipped. Moved to 240, and 2 more
            // when drawn, it starts at 242, below the last visible line, 239, as it does
            // unflipped.
            if (y == 0 && code == 0) y = 240;
        }
        drawgfx(bitmap, Machine->gfx[0], code, color >> 3u, bit(attr, 7) != flip,
                bit(attr, 6) != flip, x, y + 2, &Machine->visible_area, DRAW_PEN, 0);
    }
}

// The order of drawing is the priority: background over the fill, sprites over both. One flip bit,
// read once, serves both passes, so they can't disagree within a frame.
void tnzs_vh_update(Bitmap* bitmap, const Rectangle*) {
    const bool flip = bit(scrollram[0x100], 6);
    bitmap_fill(bitmap, Machine->pens[0], &Machine->visible_area);
    draw_background(bitmap, flip);
    draw_sprites(bitmap, flip);
}

void tnzs_init_palette(std::span<u8>, std::span<u16>, std::span<const u8> prom) {
    // The loop reads up to prom[0x3ff]; with a shorter PROM the palette is left as it is.
    if (prom.size() < 0x400) return;
    for (u32 i = 0; i < 512; ++i) {
        // The first 512 bytes are the high halves and the next 512 the low halves of
        // xRRRRRGGGGGBBBBB words. Bytes 0x7c and 0x00 give a red of 31 << 3 = 0xf8 and no green or
        // blue.
        const u32 word = u32(prom[i]) << 8 | prom[i + 512];
        palette_set_color(i, u8(bits(word, 10, 5) << 3), u8(bits(word, 5, 5) << 3),
                          u8(bits(word, 0, 5) << 3));
    }
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> main_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,     HANDLER_ROM},
    {0x8000, 0xbfff, HANDLER_BANK1,   HANDLER_BANK1},
    {0xc000, 0xdfff, HANDLER_RAM,     {HANDLER_RAM, &objram}},
    {0xe000, 0xefff, tnzs_workram_r,  {tnzs_workram_w, &workram}},
    {0xf000, 0xf1ff, HANDLER_RAM,     {HANDLER_RAM, &vdcram}},
    {0xf200, 0xf3ff, {},              {HANDLER_RAM, &scrollram}},
    {0xf400, 0xf400, {},              HANDLER_NOP},
    {0xf600, 0xf600, HANDLER_NOP,     tnzs_bankswitch_w},
    {0xf800, 0xfbff, HANDLER_RAM,     {paletteram_xRRRRRGGGGGBBBBB_le_w, &paletteram}},
};

// Joined ahead of main_map so that its write handler takes the place of the palette one, and the
// program's writes don't disturb the colours set from the PROM. The empty read side leaves reads
// to main_map.
constexpr MapRow<u8> drtoppel_palette[] = {
    {0xf800, 0xfbff, {}, HANDLER_NOP},
};

// The rows common to the second CPU's maps. Its work RAM is the main CPU's, but reached without
// tnzs_workram_r and tnzs_workram_w, so the quirk never acts on this CPU's accesses.
constexpr MapRow<u8> second_rows[] = {
    {0x0000, 0x7fff, HANDLER_ROM,       HANDLER_ROM},
    {0x8000, 0x9fff, HANDLER_BANK2,     HANDLER_ROM},
    {0xa000, 0xa000, {},                tnzs_bankswitch1_w},
    {0xb000, 0xb000, YM2203_status_0_r, YM2203_select_0_w},
    {0xb001, 0xb001, YM2203_data_0_r,   YM2203_data_0_w},
    {0xd000, 0xdfff, HANDLER_RAM,       HANDLER_RAM},
    {0xe000, 0xefff, shared_ram_r<workram>, shared_ram_w<workram>},
};

constexpr MapRow<u8> dial_rows[] = {
    {0xf000, 0xf003, arknoid2_sh_f000_r, {}},
};

// Ports 2 and 3 are the two players, port 4 the starts, coins, service and tilt, in the order of
// board_ports.
constexpr MapRow<u8> input_rows[] = {
    {0xc000, 0xc000, in_port_2_r, {}},
    {0xc001, 0xc001, in_port_3_r, {}},
    {0xc002, 0xc002, in_port_4_r, {}},
};

// The switch banks are read directly here, since tnzsb_ym2203 has no port handlers for them.
// Palette writes come at 0xf000-0xf3ff on this CPU, where the other boards may have the dials, so
// dial_rows must stay out of this map.
constexpr MapRow<u8> tnzsb_rows[] = {
    {0xb002, 0xb002, in_port_0_r, {}},
    {0xb003, 0xb003, in_port_1_r, {}},
    {0xb004, 0xb004, {},          command_w<tnzsb_command>},
    {0xf000, 0xf003, HANDLER_RAM, {}},
    {0xf000, 0xf3ff, {},          paletteram_xRRRRRGGGGGBBBBB_le_w},
};

constexpr MapRow<u8> tnzsb_sound_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM, HANDLER_ROM},
    {0xc000, 0xdfff, HANDLER_RAM, HANDLER_RAM},
};

constexpr MapRow<u8> tnzsb_sound_io[] = {
    {0x00, 0x00, YM2203_status_0_r, YM2203_select_0_w},
    {0x01, 0x01, {},                YM2203_data_0_w},
    {0x02, 0x02, sound_latch_r,     {}},
};
// clang-format on

constexpr auto& tnzs_map = main_map;
constexpr auto drtoppel_map = join_maps(drtoppel_palette, main_map);
constexpr auto standard_second_map = join_maps(second_rows, dial_rows);
constexpr auto kageki_second_map = join_maps(second_rows, input_rows);
constexpr auto insectx_second_map = join_maps(second_rows, input_rows, dial_rows);
constexpr auto tnzsb_second_map = join_maps(tnzsb_rows, second_rows, input_rows);

// --- Graphics and sound -------------------------------------------------------------------------

constexpr GraphicsLayout planar_tiles(u32 total, u32 plane_bytes) {
    // Each plane is a block of its own, and offsets count bits, hence the * 8. In a plane a tile
    // is four 8 x 8 cells of 8 bytes: top left at bit 0, top right at 64, bottom left at 128,
    // bottom right at 192; 256 bits in all.
    return {.width = 16,
            .height = 16,
            .total = total,
            .planes = 4,
            .plane_offset = {3 * plane_bytes * 8, 2 * plane_bytes * 8, plane_bytes * 8, 0},
            .x_offset = steps(0, 8) + steps(64, 8),
            .y_offset = steps(0, 8, 8) + steps(128, 8, 8),
            .element_increment = 256};
}

// A tile takes 32 bytes in each plane, so 4096 tiles need 0x20000 and 8192 need 0x40000. Four
// planes make 0x80000 and 0x100000, the lengths given to graphics() in the ROM lists; change them
// together.
constexpr GraphicsLayout arknoid2_tiles = planar_tiles(4096, 0x20000);
constexpr GraphicsLayout tnzs_tiles = planar_tiles(8192, 0x40000);

// Here two planes share each half of the region, a byte of one and then a byte of the other, so
// rows are 16 bits apart. A tile takes 64 bytes in each half: 8192 * 64 = 0x80000, half of
// 0x100000.
constexpr GraphicsLayout insectx_tiles{
    .width = 16,
    .height = 16,
    .total = 8192,
    .planes = 4,
    .plane_offset = {8, 0, REGION_FRACTION(1, 2) + 8, REGION_FRACTION(1, 2)},
    .x_offset = steps(0, 8) + steps(128, 8),
    .y_offset = steps(0, 8, 16) + steps(256, 8, 16),
    .element_increment = 512};

// 32 colours of 16 pens cover the 512 palette entries, which matches the five colour bits that the
// drawing code takes.
template <const GraphicsLayout& Layout>
constexpr GraphicsDecodeEntry tile_graphics[] = {{REGION_TYPE_GFX1, 0, &Layout, 0, 32}};

constexpr YM2203Interface board_ym2203{.num = 1,
                                       .baseclock = 3'000'000,
                                       .mixing_level = {level_pair(30, 30)},
                                       .portAread = {in_port_0_r},
                                       .portBread = {in_port_1_r}};

constexpr YM2203Interface tnzsb_ym2203{.num = 1,
                                       .baseclock = 3'000'000,
                                       .mixing_level = {level_pair(100, 100)},
                                       .irq_handler = {tnzsb_ym2203_irqhandler}};

// Port B takes the commands and port A returns the chosen switch bits, so the program writes a
// selection to B before it reads A.
constexpr YM2203Interface kageki_ym2203{.num = 1,
                                        .baseclock = 3'000'000,
                                        .mixing_level = {level_pair(15, 35)},
                                        .portAread = {kageki_csport_r},
                                        .portBwrite = {kageki_csport_w}};

// One channel is enough: kageki_csport_w starts and stops channel 0 alone, and a new sample
// replaces the one playing.
constexpr SamplesInterface kageki_samples_interface{.channels = 1, .volume = 100};
constexpr CustomSoundInterface kageki_custom{.start = kageki_init_samples};

// --- The machines -------------------------------------------------------------------------------

struct Variant {
    int main_clock = 6'000'000;
    int second_clock = 6'000'000;
    // How finely the CPUs take turns within a frame, which matters because they talk through
    // shared RAM. At 6 MHz and 60 frames a second, 200 slices are 500 cycles each.
    int slices = 200;
    bool prom_palette = false;
};

template <Variant V, const auto& Main, const auto& Second, const auto& Graphics>
void construct_board(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, V.main_clock)->memory(Main).vblank_irq(gen_irq0_hold);
    mdesc_add_cpu(md, "second", CPU_Z80, V.second_clock)->memory(Second).vblank_irq(gen_irq0_hold);
    md.slices_per_frame = V.slices;
    md.machine_start_fn = tnzs_machine_start;
    md.machine_reset_fn = tnzs_machine_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 16, 239});
    md.gfx_decode_list = Graphics;
    // Without a PROM no colours are set at the start; they come from the program's writes to
    // palette RAM.
    mdesc_set_palette(md, 512, 0, V.prom_palette ? tnzs_init_palette : nullptr);
    mdesc_set_video(md, nullptr, tnzs_vh_update);
}

template <Variant V, const auto& Main, const auto& Second, const auto& Graphics>
void construct_with_ym2203(MachineDescription& md) {
    construct_board<V, Main, Second, Graphics>(md);
    mdesc_add_sound(md, "", board_ym2203);
}

// The main CPU alone is faster here; the second keeps the default 6 MHz.
constexpr auto construct_arknoid2 =
    construct_with_ym2203<Variant{.main_clock = 8'000'000, .slices = 100, .prom_palette = true},
                          tnzs_map, standard_second_map, tile_graphics<arknoid2_tiles>>;
constexpr auto construct_drtoppel =
    construct_with_ym2203<Variant{.slices = 100, .prom_palette = true}, drtoppel_map,
                          standard_second_map, tile_graphics<tnzs_tiles>>;
constexpr auto construct_tnzs =
    construct_with_ym2203<Variant{}, tnzs_map, standard_second_map, tile_graphics<tnzs_tiles>>;
constexpr auto construct_insectx =
    construct_with_ym2203<Variant{}, tnzs_map, insectx_second_map, tile_graphics<insectx_tiles>>;

void construct_tnzsb(MachineDescription& md) {
    construct_board<Variant{}, tnzs_map, tnzsb_second_map, tile_graphics<tnzs_tiles>>(md);
    // Must come after construct_board, so that this CPU gets the number in tnzsb_sound_cpu.
    mdesc_add_cpu(md, "sound", CPU_Z80 | CPU_FLAG_AUDIO, 4'000'000)
        ->memory(tnzsb_sound_map)
        .ports(tnzsb_sound_io);
    mdesc_add_sound(md, "", tnzsb_ym2203);
}

void construct_kageki(MachineDescription& md) {
    construct_board<Variant{.second_clock = 4'000'000}, tnzs_map, kageki_second_map,
                    tile_graphics<tnzs_tiles>>(md);
    mdesc_add_sound(md, "", kageki_ym2203);
    mdesc_add_sound(md, "", kageki_samples_interface);
    // Runs kageki_init_samples, which supplies the recordings that the samples interface plays.
    mdesc_add_sound(md, "", kageki_custom);
}

// The first 16 KB of banked ROM also shows below the banks.
template <u32 From, bool Quirk = false>
void init_board() {
    const std::span<u8> rom = region_bytes(REGION_TYPE_CPU1);
    // The size test keeps the copy inside the region. With From = 0x2c000 it reads exactly up to
    // 0x30000, the last 16 KB.
    if (rom.size() >= From + 0x4000) std::copy_n(rom.begin() + From, 0x4000, rom.begin() + 0x8000);
    // Written by every init, false included, so the quirk doesn't stay on for a game started after
    // one that needs it.
    tnzs_quirk = Quirk;
}

constexpr auto init_plain = init_board<0x18000>;
constexpr auto init_extrmatn = init_board<0x2c000>;
constexpr auto init_tnzs = init_board<0x18000, true>;

// --- Inputs -------------------------------------------------------------------------------------

constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x04, .down = 0x08, .left = 0x01, .right = 0x02}),
                buttons(n, {0x10, 0x20}), active_low(0xc0, IPT_UNUSED));
}

// What the switches do is not known.
constexpr auto board_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), player(1), player(2),
    port(active_low(0x01, IPT_SERVICE1), active_low(0x02, IPT_TILT), active_low(0x04, IPT_START1),
         active_low(0x08, IPT_START2), active_low(0x10, IPT_COIN1), active_low(0x20, IPT_COIN2),
         active_low(0xc0, IPT_UNUSED)));

constexpr AnalogRange dial{.sensitivity = 70, .key_delta = 15};

// The dial has the low 12 bits. Read by bytes, the odd one therefore holds the dial's top four
// bits together with the coin and the other switch.
constexpr auto dial_port(int player, u32 coin, u32 other) {
    return port(analog(0x0fff, IPT_DIAL | ipf_player(player), dial), active_low(0x1000, coin),
                active_low(0x2000, other), active_low(0xc000, IPT_UNUSED));
}

// arknoid2_sh_f000_r reads ports 5 and 6 by number, so the dials must follow the five ports of
// board_ports.
constexpr auto arknoid2_ports =
    join(board_ports, dial_port(1, IPT_COIN1, IPT_SERVICE1), dial_port(2, IPT_COIN2, IPT_TILT));

// --- ROMs and games -----------------------------------------------------------------------------

constexpr auto programs =
    join(rom_region(REGION_TYPE_CPU1, 0x30000), unnamed_series<1>(REGION_TYPE_CPU1, 0, 0x8000, 1),
         unnamed_series<1>(REGION_TYPE_CPU1, 0x10000, 0x20000, 2),
         rom_region(REGION_TYPE_CPU2, 0x18000), unnamed_series<1>(REGION_TYPE_CPU2, 0, 0x8000, 1),
         unnamed_series<1>(REGION_TYPE_CPU2, 0x10000, 0x8000, 2));

constexpr auto graphics(u32 length) {
    return unnamed_image(REGION_TYPE_GFX1, length, REGIONFLAG_DISPOSE);
}

// 512 colours of two bytes, the size tnzs_init_palette asks for.
constexpr auto proms = unnamed_image(REGION_TYPE_PROMS, 0x400);

constexpr auto arknoid2_roms = join(programs, graphics(0x80000), proms);
constexpr auto drtoppel_roms = join(programs, graphics(0x100000), proms);
constexpr auto tnzs_roms = join(programs, graphics(0x100000));
// The sound program fills 0x0000-0x7fff, the ROM range of tnzsb_sound_map.
constexpr auto tnzsb_roms = join(tnzs_roms, rom_region(REGION_TYPE_CPU3, 0x10000),
                                 rom_load(unknown_file_name(REGION_TYPE_CPU3), 0, 0x8000));
constexpr auto kageki_roms = join(tnzs_roms, unnamed_image(REGION_TYPE_SOUND1, 0x10000));

constexpr const char* taito = "Taito Corporation";

// On the boards whose second CPU has no rows at 0xc000-0xc002 the players, starts and coins reach
// the program only through a part of the board that is not imitated.
constexpr u32 controls_out_of_reach = GAMEFLAG_PROTECTION;

// clang-format off
constexpr GameRecord arknoid2{"arknoid2", "", "19??", "Arkanoid - Revenge of DOH", taito,
    construct_arknoid2, arknoid2_ports, arknoid2_roms, ORIENT_ROT270 | controls_out_of_reach,
    init_plain};
constexpr GameRecord drtoppel{"drtoppel", "", "19??", "Dr. Toppel's Adventure", taito,
    construct_drtoppel, board_ports, drtoppel_roms, ORIENT_ROT90 | controls_out_of_reach,
    init_plain};
// Without controls_out_of_reach, because kageki_second_map includes input_rows and the program can
// read the controls.
constexpr GameRecord kageki{"kageki", "", "19??", "Kageki", taito,
    construct_kageki, board_ports, kageki_roms, ORIENT_ROT90, init_plain};
constexpr GameRecord tnzs{"tnzs", "", "19??", "The NewZealand Story", taito,
    construct_tnzs, board_ports, tnzs_roms, ORIENT_ROT0 | controls_out_of_reach, init_tnzs};

// The records with names of their own are defined above because clone_of takes them as parents; a
// clone states just what differs.
constexpr GameRecord games[] = {
    {"plumppop", "", "19??", "Plump Pop", taito, construct_drtoppel, board_ports, drtoppel_roms,
     ORIENT_ROT0 | controls_out_of_reach, init_plain},
    {"extrmatn", "", "19??", "Extermination", taito, construct_arknoid2, arknoid2_ports,
     arknoid2_roms, ORIENT_ROT270 | controls_out_of_reach, init_extrmatn},
    arknoid2,
    clone_of(arknoid2, "arknid2u", "Arkanoid - Revenge of DOH (set 2)"),
    clone_of(arknoid2, "arknid2j", "Arkanoid - Revenge of DOH (set 3)"),
    drtoppel,
    kageki,
    clone_of(kageki, "kagekij", "Kageki (set 2)"),
    {"chukatai", "", "19??", "Chuka Taisen", taito, construct_tnzs, board_ports, tnzs_roms,
     ORIENT_ROT0 | controls_out_of_reach, init_plain},
    tnzs,
    clone_of(tnzs, "tnzs2", "The NewZealand Story (set 2)"),
    // The bootleg's second CPU has the rows at 0xc000-0xc002 that read the controls.
    clone_of(tnzs, "tnzsb", "The NewZealand Story (bootleg)",
             {.manufacturer = "bootleg", .construct_fn = construct_tnzsb, .rom_list = tnzsb_roms,
              .flags = ORIENT_ROT0}),
    {"insectx", "", "19??", "Insector X", taito, construct_insectx, board_ports, tnzs_roms,
     ORIENT_ROT0, init_plain},
};
// clang-format on

}  // namespace

// A const object at namespace scope has internal linkage by default; extern makes this table
// visible to other translation units, while the rest stays in the unnamed namespace.
extern const GameTable tnzs_games{games};

}  // namespace vesk
