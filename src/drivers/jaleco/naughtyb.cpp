// The Naughty Boy board: one Z80, and two layers of characters that scroll together between two
// fixed strips. Its colours and its sound are those of Pleiads.
#include "audio/psg/tms36xx.h"
#include "drivers/amstar/phoenix_audio.h"
#include "drivers/amstar/phoenix_video.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

// --- Video --------------------------------------------------------------------------------------

// `generic_bitmap` holds the playfield, then the right strip, then the left one.
constexpr int playfield_columns = 64;
// Each strip is two characters wide: bitmap columns 64 and 65 are the right one, 66 and 67 the
// left.
constexpr int strip_columns = 4;
constexpr int rows = 28;

// The three rectangles tile the 288 pixels of the screen as 16 + 256 + 16. A bound moved here must
// also move in its neighbour and in the shifts of naughtyb_video_update.
constexpr Rectangle left_strip{0, 15, 0, 223};
constexpr Rectangle playfield{16, 271, 0, 223};
constexpr Rectangle right_strip{272, 287, 0, 223};

MappedRam<u8> naughtyb_videoram2;  // the background; `videoram` is the foreground
MappedRam<u8> naughtyb_scrollreg;

struct {
    u8 palette_bank = 0;
    bool bank = false;
} video;

bool naughtyb_video_start() {
    start_state("naughtyb", video, video.palette_bank, video.bank);
    return start_character_bitmap(8 * (playfield_columns + strip_columns), 8 * rows);
}

void naughtyb_videoram2_w(u32 offset, u8 data) {
    // The exchange stores the byte and returns the old one, so writing an equal value costs no
    // redraw. The flag is shared with the foreground because draw_cell paints both layers of a
    // cell.
    if (std::exchange(naughtyb_videoram2[offset], data) != data)
        wrapped(videoram_dirty, offset) = 1;
}

template <unsigned BankBit>
void videoreg_w(u32 offset, u8 data) {
    pleiads_sound_control_c_w(offset, data);
    // Cells already in generic_bitmap were drawn with the old values, so a plain assignment would
    // leave them stale. With BankBit 2 the two settings overlap: data 0x04 gives palette bank 2
    // and bank 1, where BankBit 3 gives palette bank 2 and bank 0.
    vh_set_attribute(&video.palette_bank, bits(data, 1, 2));
    vh_set_attribute(&video.bank, bit(data, BankBit));
}

constexpr auto& naughtyb_videoreg_w = videoreg_w<2>;
constexpr auto& popflame_videoreg_w = videoreg_w<3>;

// The strips' characters follow the playfield's, four to a row.
void draw_cell(u32 offset) {
    // Offsets 0 to 1791 are the playfield and 1792 starts the strips. Offset 130 is column 2 of
    // row 2; offset 1798 is 6 into the strips, so column 66 of row 1. The offset is made signed so
    // that in_strips can go negative.
    const int place = int(offset);
    const int in_strips = place - playfield_columns * rows;
    const int column =
        in_strips < 0 ? place % playfield_columns : playfield_columns + in_strips % strip_columns;
    const int row = in_strips < 0 ? place / playfield_columns : in_strips / strip_columns;

    const auto draw = [&](int set, u8 code, DrawMode mode) {
        // The bank extends the code above its eight bits. The colour joins the palette bank to the
        // code's top three bits: palette bank 2 and code 0x61 give 16 + 3 = 19.
        drawgfx(generic_bitmap, Machine->gfx[set], make_word(video.bank, code),
                video.palette_bank << 3 | code >> 5, false, false, 8 * column, 8 * row, nullptr,
                mode, 0);
    };
    // The opaque background has to come first, since it overwrites the whole cell.
    draw(0, naughtyb_videoram2[offset], DRAW_OPAQUE);
    draw(1, videoram[offset], DRAW_PEN);
}

void naughtyb_video_update(Bitmap* bitmap, const Rectangle*) {
    redraw_dirty_characters(draw_cell);
    // Bitmap column 528 lands at screen column 0 here, and 512 at 272 for the right strip below.
    copybitmap(bitmap, generic_bitmap, false, false, -528, 0, &left_strip, DRAW_OPAQUE);
    copybitmap(bitmap, generic_bitmap, false, false, -240, 0, &right_strip, DRAW_OPAQUE);

    // Screen column x shows bitmap column x - 16 + scroll. At the largest scroll, 255, the last
    // column, 271, shows 510, so the window stays short of the strips at 512.
    const int scroll[] = {playfield.min_x - naughtyb_scrollreg[0]};
    copybitmap_scroll(bitmap, generic_bitmap, scroll, {}, &playfield, DRAW_OPAQUE);
}

// --- The board ----------------------------------------------------------------------------------

// The only interrupt is a coin.
void naughtyb_interrupt() {
    // The program can read only ports 0 and 1 through its map, so it learns of a coin from this
    // NMI.
    if (bit(input_port_read(2), 0)) cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
}

// clang-format off
constexpr MapRow<u8> naughtyb_map[] = {
    {0x0000, 0x3fff, HANDLER_ROM, HANDLER_ROM},
    {0x4000, 0x7fff, HANDLER_RAM, HANDLER_RAM},
    {0x8000, 0x87ff, HANDLER_RAM, {generic_videoram_w, &videoram, &videoram_size}},
    {0x8800, 0x8fff, HANDLER_RAM, {naughtyb_videoram2_w, &naughtyb_videoram2}},
    {0x9000, 0x97ff, {},          naughtyb_videoreg_w},
    {0x9800, 0x9fff, {},          {HANDLER_RAM, &naughtyb_scrollreg}},
    {0xa000, 0xa7ff, {},          pleiads_sound_control_a_w},
    {0xa800, 0xafff, {},          pleiads_sound_control_b_w},
    {0xb000, 0xb7ff, in_port_0_r, {}},
    {0xb800, 0xbfff, in_port_1_r, {}},
};

// The protected set would also read its answers at 0x9000.
constexpr auto popflame_map = amend_map(naughtyb_map, {
    {0x9000, 0x97ff, {}, popflame_videoreg_w},
});
// clang-format on

constexpr TMS36XXInterface naughtyb_organ{
    .num = 1,
    .mixing_level = {60},
    .subtype = {TMS36XX_SUBTYPE_TMS3615},
    .basefreq = {350},
    .decay = {{0.15, 0.2}},
};

void construct_naughtyb(MachineDescription& md) {
    mdesc_add_cpu(md, "main", CPU_Z80, 1'500'000)
        ->memory(naughtyb_map)
        .vblank_irq(naughtyb_interrupt);

    mdesc_set_timing(md, 60, 2500);
    mdesc_set_screen(md, 288, 224, {0, 287, 0, 223});
    md.gfx_decode_list = phoenix_graphics<32>;
    mdesc_set_palette(md, 256, 256, phoenix_palette_init);
    mdesc_set_video(md, naughtyb_video_start, naughtyb_video_update);

    mdesc_add_sound(md, "", naughtyb_organ);
    mdesc_add_sound(md, "cust", naughtyb_sound);
}

void construct_popflame(MachineDescription& md) {
    // This comes first because the lines below find "main" and "cust" by the names it gives them.
    construct_naughtyb(md);
    mdesc_find_cpu(md, "main")->memory(popflame_map);
    mdesc_replace_sound(md, "cust", popflame_sound);
}

// --- The games ----------------------------------------------------------------------------------

// clang-format off
constexpr auto naughtyb_ports = join(
    port(active_low(0x01, IPT_START1), active_low(0x02, IPT_START2), active_low(0x04, IPT_UNKNOWN),
         buttons(1, {0x08}), joystick_4way(1, {.up = 0x10, .down = 0x20, .left = 0x80, .right = 0x40})),
    port(dip(0x03, "Lives", {{0x00, "2"}, {0x01, "3", is_default}, {0x02, "4"}, {0x03, "5"}}),
         dip(0x0c, "Bonus Life", {{0x00, "10000"}, {0x04, "30000", is_default}, {0x08, "50000"},
                                  {0x0c, "70000"}}),
         dip(0x30, "Coinage", {{0x00, "2 Coins/1 Credit"}, {0x10, "1 Coin/1 Credit", is_default},
                               {0x20, "1 Coin/2 Credits"}, {0x30, "1 Coin/3 Credits"}}),
         dip(0x40, "Difficulty", {{0x00, "Easy", is_default}, {0x40, "Hard"}}),
         active_low(0x80, IPT_VBLANK)),
    port(active_high(0x01, IPT_COIN1 | ipf_impulse(1))));

// Eight program ROMs of 0x800 bytes fill the map's 0x0000-0x3fff.
constexpr auto naughtyb_roms = join(
    rom_region(REGION_TYPE_CPU1, 0x10000),
    rom_load("1.30", 0x0000, 0x0800),
    unnamed_series<6>(REGION_TYPE_CPU1, 0x0800, 0x0800, 2),
    rom_load("8.23", 0x3800, 0x0800),
    rom_region(REGION_TYPE_GFX1, 0x2000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"15.44", "16.43", "13.46", "14.45"}),
    rom_region(REGION_TYPE_GFX2, 0x2000, REGIONFLAG_DISPOSE),
    rom_series(0x0000, 0x0800, {"11.48", "12.47", "9.50", "10.49"}),
    rom_region(REGION_TYPE_PROMS, 0x200),
    rom_series(0x000, 0x100, {"6301-1.63", "6301-1.64"}));

// Built from the list above, so a changed region or size there also reaches the sets that use this
// one.
constexpr auto board_roms = unnamed(naughtyb_roms);

constexpr u32 board_flags = ORIENT_ROT90 | GAMEFLAG_NO_COCKTAIL;

constexpr GameRecord naughtyb{"naughtyb", "", "1982", "Naughty Boy", "Jaleco",
    construct_naughtyb, naughtyb_ports, naughtyb_roms, board_flags};
constexpr GameRecord popflame{"popflame", "", "1982", "Pop Flamer (protected)", "Jaleco",
    construct_popflame, naughtyb_ports, board_roms, board_flags | GAMEFLAG_PROTECTION};

// The popflame clones keep its map and sound, but their flags replace the parent's whole value and
// so drop GAMEFLAG_PROTECTION.
constexpr GameRecord games[] = {
    naughtyb,
    clone_of(naughtyb, "naughtya", "Naughty Boy (bootleg)",
             {.manufacturer = "bootleg", .rom_list = board_roms}),
    clone_of(naughtyb, "naughtyc", "Naughty Boy (Cinematronics)",
             {.manufacturer = "Jaleco (Cinematronics license)", .rom_list = board_roms}),
    popflame,
    clone_of(popflame, "popflama", "Pop Flamer (not protected)", {.flags = board_flags}),
    clone_of(popflame, "popflamb", "Pop Flamer (hack?)", {.flags = board_flags}),
};
// clang-format on

}  // namespace

// A const object at namespace scope is local to its file unless declared extern.
extern const GameTable naughtyb_games{games};

}  // namespace vesk
