// Every graphics layout of Data East's boards, pixel by pixel: a region of noise decoded by the
// board's own decode list, against each pen worked out from the bit offsets that the board's
// description gives (bit b is bit 7 - b % 8 of byte b / 8; the first plane gives the pen's top
// bit). Noise gives every plane and every pixel of a row a bit of its own, so planes or pixels
// that trade places show; each set's region, start, count and colours are checked too.
#include <gtest/gtest.h>

#include "support/board_rig.h"
#include "support/layout_probe.h"

namespace vesk {
namespace {

// Two-byte rows, eight pixels a byte, rows 16 bits apart; 16 x 16 with the left half 256 bits
// after the right.
Layout two_byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes, int size,
                     int first_color, int colors = 16, u32 start = 0) {
    // A size of 8 takes the small shape and anything else the large one. A row is 16 bits, so 8 x
    // 8 elements step 8 x 16 = 128 bits, and 16 x 16 ones hold two halves of 256 bits, 512 in all.
    // Planes 8 and 0 are the two bytes of one row. The region size and start count bytes while the
    // offsets count bits: vaportra's set 3 starts at 0x40000, just past the 4096 tiles of 64 bytes
    // that its set 1 covers.
    return {set,
            region,
            bytes,
            start,
            count,
            std::move(planes),
            size == 8 ? run(0, 8) : run(256, 8) + run(0, 8),
            run(0, size, 16),
            size == 8 ? 128u : 512u,
            first_color,
            colors};
}

// Four-byte rows, rows 32 bits apart, the left half 512 bits on.
Layout four_byte_rows(int set, int region, u32 bytes, u32 count, std::vector<u32> planes,
                      int first_color, int colors) {
    // Each half is 16 rows of 32 bits, so a tile steps 1024 bits or 128 bytes, which is why some
    // callers give the count as region size / 128. A plane of 24, 16, 8 or 0 picks one of a row's
    // four bytes: with plane 24 the top left pixel is bit 512 + 24 = 536, the top bit of byte 67.
    return {set,
            region,
            bytes,
            0,
            count,
            std::move(planes),
            run(512, 8) + run(0, 8),
            run(0, 16, 32),
            1024,
            first_color,
            colors};
}

// One game and the sets expected of it. Each Layout carries its own set number, so a row need not
// begin at set 0 or be in order: cookrace lists set 2 alone, and brkthru puts set 9 before sets 1
// to 8.
struct Board {
    const char* game;
    std::vector<Layout> layouts;
};

constexpr int gfx1 = REGION_TYPE_GFX1, gfx2 = REGION_TYPE_GFX2, gfx3 = REGION_TYPE_GFX3,
              gfx4 = REGION_TYPE_GFX4;

// Region quarters and halves in bits.
constexpr u32 quarter(u32 bytes) { return bytes * 2; }
// A region has bytes x 8 bits, hence the factors 2 and 4: for 0x80000 bytes a quarter is 0x100000
// bits and a half 0x200000. The results are plane and pixel offsets, never byte addresses.
constexpr u32 half(u32 bytes) { return bytes * 4; }

// Builds the whole table anew on each call. The lambdas below hold the shapes that several sets
// share, with the set number, region and colours left to the caller; a change to one of them
// alters the expectation for every game that uses it.
std::vector<Board> boards() {
    // A character is 64 bits a plane, so 0x1000 of them fill 0x40000 bits, exactly one quarter.
    // The planes come from quarters 0, 2, 1 and 3, top bit of the pen first.
    const auto dec0_char = [](int first_color) {
        return byte_rows(0, gfx1, 0x20000, 0x1000,
                         {0, 2 * quarter(0x20000), quarter(0x20000), 3 * quarter(0x20000)}, 8,
                         first_color);
    };
    // 0x1000 tiles of 256 bits a plane fill one quarter, 0x100000 bits. Quarter 1 gives the pen's
    // top bit, then quarters 3, 0 and 2.
    const auto dec0_tile = [](int set, int region, int first_color) {
        const u32 q = quarter(0x80000);
        return byte_rows(set, region, 0x80000, 0x1000, {q, 3 * q, 0, 2 * q}, 16, first_color);
    };
    // Planes at half + 8, half, 8 and 0; half the region's elements.
    const auto halves = [](int set, int region, u32 bytes, int size, int first_color,
                           int colors = 16) {
        const u32 h = half(bytes);
        // An element takes two planes from each half of the region, so the number that would fit
        // in all of it is halved: 0x80000 bytes give 0x400000 / 512 / 2 = 4096 tiles, or 0x400000
        // / 128 / 2 = 16384 characters.
        return two_byte_rows(set, region, bytes, bytes * 8 / (size == 8 ? 128 : 512) / 2,
                             {h + 8, h, 8, 0}, size, first_color, colors);
    };
    // Each quarter of the region holds two planes as the two bytes of a row, the last quarter
    // giving the pen's top two bits. The count is therefore a quarter of what the region could
    // hold at 512 bits each: 0x500000 bytes give 20480 tiles.
    const auto eight_planes = [](int set, int region, u32 bytes, int first_color, int colors) {
        const u32 q = quarter(bytes);
        return two_byte_rows(set, region, bytes, bytes * 8 / 512 / 4,
                             {3 * q + 8, 3 * q, 2 * q + 8, 2 * q, q + 8, q, 8, 0}, 16, first_color,
                             colors);
    };
    // One byte a pixel, with sets 3 and 4 of dragngun sharing the same bytes: a first plane of 0
    // takes the high nibble, 4 the low one. Pixels run backwards within each group of four bytes,
    // so the leftmost pixel of set 4 is bits 28 to 31, the low nibble of byte 3. A row is 16 bytes
    // and a tile 256, which makes 32768 tiles.
    const auto byte_pixels = [](int set, u32 first_plane) {
        return Layout{set,
                      gfx4,
                      0x800000,
                      0,
                      0x800000 * 8 / 2048,
                      run(first_plane, 4),
                      {24, 16, 8, 0, 56, 48, 40, 32, 88, 80, 72, 64, 120, 112, 104, 96},
                      run(0, 16, 128),
                      2048,
                      0,
                      32};
    };
    // The picture is stored upside down and with each byte's bits reversed: x runs 7 to 0 and then
    // 135 to 128, y from 120 down to 0. The steps u32(-1) and u32(-8) count down by unsigned
    // wraparound. A plane of 0x800 sprites fills 0x80000 bits, the distance between planes.
    const auto lemmings_sprite = [](int set, int region, int first_color) {
        return Layout{set,
                      region,
                      0x40000,
                      0,
                      0x800,
                      {0x180000, 0x100000, 0x80000, 0},
                      run(7, 8, u32(-1)) + run(135, 8, u32(-1)),
                      run(120, 16, u32(-8)),
                      256,
                      first_color,
                      16};
    };

    // Three or four planes a fixed distance apart, 16 x 16 tiles taking four pixels from each of
    // four bytes: one, its partner 0x2000 bytes on, and the same two 16 bytes further on.
    const auto nibble_tile = [](int set, int region, u32 bytes, u32 start, std::vector<u32> planes,
                                int first_color, int colors) {
        // The 128 tiles step 32 bytes, so a set covers 0x1000 bytes from its start and as many
        // from the partner bytes 0x2000 on. That leaves room for a second set 0x1000 further,
        // which brkthru_tiles uses.
        return Layout{set,
                      region,
                      bytes,
                      start,
                      128,
                      std::move(planes),
                      run(0, 4) + run(0x10000, 4) + run(128, 4) + run(0x10080, 4),
                      run(0, 16, 8),
                      256,
                      first_color,
                      colors};
    };
    // Two planes in the nibbles of a byte a row, the left four pixels `left` bits on.
    const auto nibble_chars = [](int set, int region, u32 bytes, u32 count, u32 left,
                                 int first_color, int colors) {
        // The high nibble gives the pen's top bit. Characters step 8 bytes, so 1024 of them fill
        // 0x2000 bytes, and a left offset of 0x10000 bits lands just behind them.
        return Layout{
            set,          region, bytes,       0,     count, {0, 4}, run(left, 4) + run(0, 4),
            run(0, 8, 8), 64,     first_color, colors};
    };
    // The second plane offset, 0x60000 bits, is half the region. Within a half, 512 sprites of 16
    // bytes fill 0x2000 bytes with their left columns and the next 0x2000 with their right ones,
    // so a set spans 0x4000. Starts of 0, 0x4000 and 0x8000 tile the half of 0xc000 bytes without
    // overlap.
    const auto kchamp_sprites = [](int set, u32 start) {
        return Layout{
            set,           gfx2, 0x18000, start, 512, {0x60000, 0}, run(0, 8) + run(0x10000, 8),
            run(0, 16, 8), 128,  0,       16};
    };
    // Fire Trap's fractions of its regions, in bits.
    const u32 ft_text = half(0x2000), ft_half = half(0x20000), ft_quarter = quarter(0x20000);
    // Columns of four pixels alternate between a quarter of the region and the next one, then
    // repeat 16 bytes on; the nibbles of a byte give two planes and the region's other half the
    // remaining two. Bits run backwards within a nibble and rows run bottom first.
    const auto firetrap_tiles = [=](int set, int region, int first_color) {
        return Layout{set,
                      region,
                      0x20000,
                      0,
                      1024,
                      {0, 4, ft_half, ft_half + 4},
                      run(3, 4, u32(-1)) + run(ft_quarter + 3, 4, u32(-1)) + run(131, 4, u32(-1)) +
                          run(ft_quarter + 131, 4, u32(-1)),
                      run(120, 16, u32(-8)),
                      256,
                      first_color,
                      4};
    };
    // Both sets take their top plane from the same bytes, one nibble each. The first reads the low
    // nibble at bank + 0x4000 bytes (0x20004 bits); the second starts 0x1000 bytes later, so its
    // offset is 0x18000 bits, 0x3000 bytes, which reaches the same place and the high nibble.
    const auto brkthru_tiles = [=](int first_set, u32 bank) {
        return std::vector<Layout>{
            nibble_tile(first_set, gfx2, 0x20000, bank, {0x20004, 0, 4}, 128, 16),
            nibble_tile(first_set + 1, gfx2, 0x20000, bank + 0x1000, {0x18000, 0, 4}, 128, 16)};
    };
    // Here it is the start that both sets share. The top plane is the low nibble for the first set
    // and the high nibble for the second, while the second's other two planes lie 0x8000 bits,
    // 0x1000 bytes, beyond the first's.
    const auto exprraid_tiles = [=](int first_set, u32 start) {
        return std::vector<Layout>{
            nibble_tile(first_set, gfx3, 0x20000, start, {4, 0x80000, 0x80004}, 0, 4),
            nibble_tile(first_set + 1, gfx3, 0x20000, start, {0, 0x88000, 0x88004}, 0, 4)};
    };
    // Both arguments are first colours, not numbers of colours: actfancr and triothep decode alike
    // but swap the palette places 256 and 512 between sets 1 and 2. In set 1, 3072 tiles of 256
    // bits fill 0xc0000 bits, the spacing of its planes.
    const auto actfancr = [](int sprite_colors, int tile_colors) {
        return std::vector<Layout>{
            byte_rows(0, gfx1, 0x20000, 4096, {0x40000, 0xc0000, 0, 0x80000}, 8, 0),
            byte_rows(1, gfx2, 0x60000, 3072, {0, 0xc0000, 0x180000, 0x240000}, 16, sprite_colors),
            byte_rows(2, gfx3, 0x40000, 2048, {0, 0x80000, 0x100000, 0x180000}, 16, tile_colors)};
    };
    // Same planes, count and colours as set 1 of pcktgal; the row order alone is replaced, which
    // is why this one is a variable that can be changed.
    Layout pcktgalb_sprites = byte_rows(1, gfx2, 0x10000, 1024, {0x40000, 0}, 16, 0, 8);
    // Each half runs backwards through its byte, 135 to 128 and then 7 to 0, so the left half
    // comes from the tile's second 16 bytes.
    pcktgalb_sprites.x = run(135, 8, u32(-1)) + run(7, 8, u32(-1));

    // Set 0 draws its top plane from the low nibbles of the region's second 0x1000 bytes and the
    // other two from both nibbles of the first. Sets 1 to 8 are appended by the loop below, so the
    // vector is complete only after it.
    std::vector<Layout> brkthru = {
        Layout{0,
               gfx1,
               0x2000,
               0,
               256,
               {0x8004, 0, 4},
               run(0x4000, 4) + run(0, 4),
               run(0, 8, 8),
               64,
               0,
               1},
        byte_rows(9, gfx3, 0x18000, 1024, {0x80000, 0x40000, 0}, 16, 64, 8)};
    std::vector<Layout> exprraid = {
        nibble_chars(0, gfx1, 0x4000, 1024, 0x10000, 128, 2),
        byte_rows(1, gfx2, 0x30000, 2048, {0x100000, 0x80000, 0}, 16, 64, 8)};
    // Two sets a bank: brkthru gets sets 1 and 2 for bank 0 up to 7 and 8 for bank 3, exprraid 2
    // and 3 up to 8 and 9. Exprraid's last set ends exactly with its region: 0xc000 + 0x11000 for
    // the plane + 0x2000 for the partner + 0x1000 of tiles = 0x20000.
    for (int bank = 0; bank < 4; ++bank) {
        for (Layout& tile : brkthru_tiles(1 + 2 * bank, 0x8000 * u32(bank)))
            brkthru.push_back(tile);
        for (Layout& tile : exprraid_tiles(2 + 2 * bank, 0x4000 * u32(bank)))
            exprraid.push_back(tile);
    }
    const std::vector<Layout> shootout = {
        nibble_chars(0, gfx1, 0x4000, 1024, 0x10000, 128, 16),
        byte_rows(1, gfx2, 0x30000, 2048, {0, 0x80000, 0x100000}, 16, 64, 8),
        nibble_chars(2, gfx3, 0x8000, 2048, 0x20000, 0, 16)};

    // The 6502 boards, the cassette system, the 6809 boards and Karnov: 16 x 16 tiles of four
    // columns of four pixels from a byte's low nibble, the rightmost column first; sets that
    // start inside a CPU's memory.
    const auto nibble_columns = [](int set, int region, u32 bytes, u32 start, u32 count,
                                   std::vector<u32> planes, int first_color, int colors) {
        // A column is 16 rows of one byte, 128 bits, so the leftmost four pixels lie 48 bytes into
        // a tile of 64. For bnj, 64 tiles fill 0x1000 bytes, and plane 32772 is the low nibble
        // that many bytes on.
        return Layout{set,
                      region,
                      bytes,
                      start,
                      count,
                      std::move(planes),
                      run(384, 4) + run(256, 4) + run(128, 4) + run(0, 4),
                      run(0, 16, 8),
                      512,
                      first_color,
                      colors};
    };
    // Works on a copy, so a shared shape can be placed at another byte address. The planes count
    // from the start: with 0x2000, btime_char's plane at 65536 bits is read from byte 0x4000.
    const auto from = [](Layout layout, u32 start) {
        layout.start = start;
        return layout;
    };
    // 1024 characters of 8 bytes fill 0x2000 bytes, 65536 bits, so the planes are three blocks in
    // a row with the last one as the pen's top bit.
    const auto btime_char = [](int region, u32 bytes, int colors) {
        return byte_rows(0, region, bytes, 1024, {131072, 65536, 0}, 8, 0, colors);
    };
    // 256 sprites of 32 bytes also fill 0x2000 bytes. Given the same region as btime_char, this
    // reads the very same bits as larger tiles, so the plane offsets of the two must agree.
    const auto btime_sprite = [](int region, u32 bytes, int colors) {
        return byte_rows(1, region, bytes, 256, {131072, 65536, 0}, 16, 0, colors);
    };
    // The region has room for four planes of 65536 bits, but just the last three are used: no
    // plane starts at 0.
    const auto dec8_char = [](int first_color, int colors) {
        return byte_rows(0, gfx1, 0x8000, 1024, {196608, 131072, 65536}, 8, first_color, colors);
    };
    // 4096 tiles of 256 bits fill 1048576 bits, a quarter of the region, and the quarters are
    // taken last to first.
    const auto dec8_tile = [](int set, int region, int first_color, int colors) {
        return byte_rows(set, region, 0x80000, 4096, {3145728, 2097152, 1048576, 0}, 16,
                         first_color, colors);
    };
    const auto srdarwin_tile = [=](int set, u32 start) {
        Layout tile = nibble_tile(set, gfx3, 0x40000, start, {262144, 262148, 0, 4}, 0, 8);
        // The 128 tiles of nibble_tile are half of this set. 256 tiles of 32 bytes fill 0x2000
        // bytes, right up to where the partner bytes begin.
        tile.count = 256;
        return tile;
    };
    const int cpu1 = REGION_TYPE_CPU1;
    // The btime to karnov rows. In ctsttape, set 3 holds two objects 64 pixels wide that lie side
    // by side in rows of 16 bytes: rows are 128 bits apart but the second object starts just 64
    // bits on, and 8064 = 63 x 128 is the bottom row. Its set 4 reads one bit, the top bit of byte
    // 0xffff, for all four pixels. Cookrace reads as 256 characters the bytes that btime reads as
    // 64 tiles.
    const std::vector<Board> first = {
        {"btime",
         {btime_char(gfx1, 0x6000, 1), btime_sprite(gfx1, 0x6000, 1),
          byte_rows(2, gfx2, 0x1800, 64, {32768, 16384, 0}, 16, 8, 1)}},
        {"cookrace", {byte_rows(2, gfx2, 0x1800, 256, {32768, 16384, 0}, 8, 8, 1)}},
        {"lnc", {btime_char(gfx1, 0x6000, 1), btime_sprite(gfx1, 0x6000, 1)}},
        {"bnj", {nibble_columns(2, gfx2, 0x2000, 0, 64, {32772, 0, 4}, 8, 1)}},
        {"zoar",
         {btime_char(gfx1, 0x6000, 8), byte_rows(1, gfx4, 0x3000, 128, {65536, 32768, 0}, 16, 0, 8),
          byte_rows(2, gfx2, 0x1800, 64, {32768, 16384, 0}, 16, 0, 8)}},
        {"disco",
         {from(btime_char(cpu1, 0x20000, 4), 0x2000),
          from(btime_sprite(cpu1, 0x20000, 4), 0x2000)}},
        {"ctsttape",
         {from(btime_char(cpu1, 0x20000, 4), 0x6000), from(btime_sprite(cpu1, 0x20000, 4), 0x6000),
          nibble_columns(2, cpu1, 0x20000, 0xd000, 17, {8196, 8192, 4}, 32, 2),
          // The object: the last byte of each half row leftmost, the rows bottom first.
          Layout{3,
                 cpu1,
                 0x20000,
                 0xd800,
                 2,
                 {0},
                 run(56, 8) + run(48, 8) + run(40, 8) + run(32, 8) + run(24, 8) + run(16, 8) +
                     run(8, 8) + run(0, 8),
                 run(8064, 64, u32(-128)),
                 64,
                 48,
                 4},
          Layout{4, cpu1, 0x20000, 0xffff, 1, {0}, {0, 0, 0, 0}, {0}, 8, 0, 8}}},
        {"cobracom",
         {byte_rows(0, gfx1, 0x8000, 1024, {131072, 0}, 8, 0, 8), dec8_tile(1, gfx2, 64, 4),
          dec8_tile(2, gfx4, 128, 4), dec8_tile(3, gfx3, 192, 4)}},
        {"ghostb",
         {dec8_char(0, 4), dec8_tile(1, gfx2, 256, 16),
          Layout{2,
                 gfx3,
                 0x80000,
                 0,
                 2048,
                 {1048576, 0, 1572864, 524288},
                 run(7, 8, u32(-1)) + run(135, 8, u32(-1)),
                 run(0, 16, 8),
                 256,
                 512,
                 16}}},
        {"srdarwin",
         {nibble_chars(0, gfx1, 0x8000, 1024, 65536, 128, 4),
          byte_rows(1, gfx2, 0x30000, 2048, {524288, 1048576, 0}, 16, 64, 8), srdarwin_tile(2, 0),
          srdarwin_tile(3, 0x10000), srdarwin_tile(4, 0x20000), srdarwin_tile(5, 0x30000)}},
        {"gondo", {dec8_char(0, 16), dec8_tile(1, gfx2, 256, 32), dec8_tile(2, gfx3, 768, 16)}},
        {"oscar",
         {byte_rows(0, gfx1, 0x8000, 1024, {98304, 65536, 32768}, 8, 256, 8),
          dec8_tile(1, gfx2, 0, 16), dec8_tile(2, gfx3, 384, 8)}},
        {"lastmisn", {dec8_char(0, 4), dec8_tile(1, gfx2, 256, 16), dec8_tile(2, gfx3, 768, 16)}},
        {"karnov",
         {byte_rows(0, gfx1, 0x8000, 1024, {196608, 131072, 65536}, 8, 0, 4),
          byte_rows(1, gfx2, 0x40000, 2048, {1572864, 0, 524288, 1048576}, 16, 512),
          byte_rows(2, gfx3, 0x80000, 4096, {3145728, 0, 1048576, 2097152}, 16, 256)}},
    };

    // The kchamp to triothep rows. darwin repeats brkthru's sets and shootouj those of shootout.
    // In firetrap's set 0 the right four pixels come from the region's other half, 0x1000 bytes
    // on, just behind 512 characters of 8 bytes.
    const std::vector<Board> early = {
        {"kchamp",
         {byte_rows(0, gfx1, 0x8000, 2048, {0x20000, 0}, 8, 128, 32), kchamp_sprites(1, 0x8000),
          kchamp_sprites(2, 0x4000), kchamp_sprites(3, 0)}},
        {"firetrap",
         {Layout{0,
                 gfx1,
                 0x2000,
                 0,
                 512,
                 {0, 4},
                 run(3, 4, u32(-1)) + run(ft_text + 3, 4, u32(-1)),
                 run(56, 8, u32(-8)),
                 64,
                 0,
                 16},
          firetrap_tiles(1, gfx2, 128), firetrap_tiles(2, gfx3, 192),
          Layout{3,
                 gfx4,
                 0x20000,
                 0,
                 1024,
                 {0, ft_quarter, 2 * ft_quarter, 3 * ft_quarter},
                 run(7, 8, u32(-1)) + run(135, 8, u32(-1)),
                 run(120, 16, u32(-8)),
                 256,
                 64,
                 4}}},
        {"brkthru", brkthru},
        {"darwin", brkthru},
        {"shootout", shootout},
        {"shootouj", shootout},
        {"sidepckt",
         {byte_rows(0, gfx1, 0x18000, 2048, {0, 0x40000, 0x80000}, 8, 128, 4),
          byte_rows(1, gfx2, 0x18000, 1024, {0, 0x40000, 0x80000}, 16, 0, 16)}},
        {"exprraid", exprraid},
        {"pcktgal",
         {byte_rows(0, gfx1, 0x20000, 4096, {0x80000, 0, 0xc0000, 0x40000}, 8, 256),
          byte_rows(1, gfx2, 0x10000, 1024, {0x40000, 0}, 16, 0, 8)}},
        {"pcktgalb",
         {byte_rows(0, gfx1, 0x20000, 4096, {0xc0000, 0x40000, 0x80000, 0}, 8, 256),
          pcktgalb_sprites}},
        {"actfancr", actfancr(512, 256)},
        {"triothep", actfancr(256, 512)},
    };

    // The robocop to dragngun rows. Robocop2's set 4 joins two tiles of its set 1 into one of 256
    // pens: its last four planes are those of set 1, and its first four are the same offsets plus
    // 0x200000 bits, which is 4096 tiles of 64 bytes. So tile n takes the low nibble of its pen
    // from tile n and the high nibble from tile n + 4096.
    std::vector<Board> later = {
        {"robocop",
         {dec0_char(0), dec0_tile(1, gfx2, 512), dec0_tile(2, gfx3, 768), dec0_tile(3, gfx4, 256)}},
        {"midres",
         {dec0_char(256), dec0_tile(1, gfx2, 512), dec0_tile(2, gfx3, 768), dec0_tile(3, gfx4, 0)}},
        {"stadhero",
         {byte_rows(0, gfx1, 0x18000, 4096, {0, 0x40000, 0x80000}, 8, 0),
          byte_rows(1, gfx2, 0x30000, 2048, {0x100000, 0x80000, 0}, 16, 512),
          byte_rows(2, gfx3, 0x80000, 4096, {0x300000, 0x200000, 0x100000, 0}, 16, 256)}},
        {"madmotor",
         {byte_rows(0, gfx1, 0x20000, 4096, {0xc0000, 0x40000, 0x80000, 0}, 8, 0),
          byte_rows(1, gfx2, 0x40000, 2048, {0x180000, 0x80000, 0x100000, 0}, 16, 512),
          byte_rows(2, gfx3, 0x80000, 4096, {0x300000, 0x100000, 0x200000, 0}, 16, 768),
          byte_rows(3, gfx4, 0x100000, 8192, {0x600000, 0x400000, 0x200000, 0}, 16, 256)}},
        {"vaportra",
         {two_byte_rows(0, gfx1, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 8, 0),
          two_byte_rows(1, gfx2, 0x100000, 4096, {0x400008, 0x400000, 8, 0}, 16, 768),
          two_byte_rows(2, gfx1, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 512),
          two_byte_rows(3, gfx2, 0x100000, 4096, {0x400008, 0x400000, 8, 0}, 16, 1024, 16, 0x40000),
          two_byte_rows(4, gfx3, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 256)}},
        {"cbuster",
         {two_byte_rows(0, gfx1, 0x20000, 4096, {0x80008, 8, 0x80000, 0}, 8, 0),
          four_byte_rows(1, gfx2, 0x80000, 4096, {24, 16, 8, 0}, 1024, 16),
          four_byte_rows(2, gfx2, 0x80000, 4096, {24, 16, 8, 0}, 768, 16),
          four_byte_rows(3, gfx3, 0x80000, 4096, {24, 16, 8, 0}, 512, 16),
          two_byte_rows(4, gfx4, 0x180000, 10240, {0x500008, 0x500000, 8, 0}, 16, 256, 80)}},
        {"darkseal",
         {byte_rows(0, gfx1, 0x20000, 4096, {0, 0x80000, 0x40000, 0xc0000}, 8, 0),
          two_byte_rows(1, gfx2, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 768),
          two_byte_rows(2, gfx3, 0x80000, 4096, {8, 0, 0x200008, 0x200000}, 16, 1024),
          two_byte_rows(3, gfx4, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 256, 32)}},
        {"supbtime",
         {two_byte_rows(0, gfx1, 0x80000, 4096, {0x200008, 0x200000, 8, 0}, 8, 256),
          two_byte_rows(1, gfx1, 0x80000, 4096, {0x200008, 0x200000, 8, 0}, 16, 512),
          two_byte_rows(2, gfx2, 0x100000, 8192, {8, 0, 0x400008, 0x400000}, 16, 0)}},
        {"tumblep",
         {halves(0, gfx1, 0x80000, 8, 256), halves(1, gfx1, 0x80000, 16, 512),
          halves(2, gfx1, 0x80000, 16, 256), halves(3, gfx2, 0x100000, 16, 0)}},
        {"cninja",
         {byte_rows(0, gfx1, 0x20000, 4096, {0x40000, 0xc0000, 0, 0x80000}, 8, 0),
          halves(1, gfx2, 0x100000, 16, 512, 64), halves(2, gfx3, 0x80000, 16, 256),
          four_byte_rows(3, gfx4, 0x200000, 0x200000 / 128, {16, 0, 24, 8}, 768, 32)}},
        {"robocop2",
         {byte_rows(0, gfx1, 0x20000, 4096, {0x40000, 0xc0000, 0, 0x80000}, 8, 0),
          halves(1, gfx2, 0x180000, 16, 512, 64), halves(2, gfx3, 0x100000, 16, 256),
          four_byte_rows(3, gfx4, 0x300000, 0x300000 / 128, {16, 0, 24, 8}, 768, 32),
          two_byte_rows(4, gfx2, 0x180000, 4096,
                        {0x800008, 0x800000, 0x200008, 0x200000, 0x600008, 0x600000, 8, 0}, 16, 512,
                        1)}},
        {"lemmings", {lemmings_sprite(0, gfx1, 512), lemmings_sprite(1, gfx2, 768)}},
        {"funkyjet",
         {halves(0, gfx1, 0x80000, 8, 256), halves(1, gfx1, 0x80000, 16, 512),
          halves(2, gfx2, 0x100000, 16, 0)}},
        {"captaven",
         {halves(0, gfx1, 0x80000, 8, 512, 32), halves(1, gfx1, 0x80000, 16, 512, 32),
          eight_planes(2, gfx2, 0x500000, 1024, 4),
          four_byte_rows(3, gfx3, 0x400000, 0x400000 / 128, {16, 0, 24, 8}, 0, 32)}},
        {"fghthist",
         {halves(0, gfx1, 0x100000, 8, 0), halves(1, gfx1, 0x100000, 16, 256),
          halves(2, gfx2, 0x100000, 16, 512, 32),
          four_byte_rows(3, gfx3, 0x800000, 0x800000 / 128, {16, 0, 24, 8}, 1024, 128)}},
        {"dragngun",
         {halves(0, gfx1, 0x20000, 8, 512), halves(1, gfx2, 0x100000, 16, 768),
          eight_planes(2, gfx3, 0x400000, 1024, 4), byte_pixels(3, 0), byte_pixels(4, 4)}},
    };
    // Each insert goes to the front, so the result runs first, early, later; exchanging the two
    // lines would change the order in which games are tested but not what is tested.
    later.insert(later.begin(), early.begin(), early.end());
    later.insert(later.begin(), first.begin(), first.end());
    return later;
}

TEST(DecoLayouts, EverySetDecodesAsItsBoardGivesIt) {
    for (const Board& board : boards()) {
        SCOPED_TRACE(board.game);
        // expect_layout is handed no rig, so the board must be set up before the inner loop and
        // stay alive through it. A new rig for each game keeps one board's decoded sets from
        // standing in for the next one's.
        const BoardRig rig(board.game);
        for (const Layout& layout : board.layouts) expect_layout(layout);
    }
}

}  // namespace
}  // namespace vesk
