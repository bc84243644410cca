// Pacific Novelty's Z80 bitplane board: a 256 x 256 picture of four 1-bit planes in two pages, 16
// colours of 2-bit guns, two AY-8910 and two looping samples of speech and of a crash. Thief and
// NATO Defense add a coprocessor that blits byte images, shifted to any pixel, from its own RAM
// or from ROM into the planes, copying or exclusive-oring them. Only the bytes that changed are
// drawn again.
#include <optional>

#include "audio/pcm/samples.h"
#include "audio/psg/ay8910.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

constexpr u32 page_bytes = 0x8000;
constexpr u32 plane_bytes = 0x2000;  // 256 rows of 32 bytes, the leftmost pixel in bit 7

// The coprocessor's registers.
enum : u8 {
    IMAGE_LOW,
    IMAGE_HIGH,
    BLIT_X,  // of the image's rightmost byte column, in pixels
    BLIT_Y,
    WIDTH,   // in bytes, less 1
    HEIGHT,  // in rows, less 1
    DATA,
    X_MASK,
    MODE,  // bit 0 the order of the x mask, bit 4 the direction of the rows
};

struct {
    u8 video_control = 0;  // bit 0 flip, bit 1 the page written, bit 2 the page shown
    u8 plane_control = 0;  // bits 0-3 the planes written, bits 4-5 the plane read
    u8 input_select = 0;
    u8 registers[9] = {};
    u8 colorram_bank = 0;
    u8 videoram[2 * page_bytes] = {};
    u8 image_ram[0x2000] = {};
    u8 colorram[0x400] = {};
} board;

struct {
    Bitmap* pages[2] = {};
    std::span<u8> dirty;  // a byte offset of each page, page 1 from 0x2000
} video;

u32 access_page() { return bit(board.video_control, 1); }
u32 read_plane() { return bits(board.plane_control, 4, 2); }

u8& plane_byte(u32 page, u32 plane, u32 offset) {
    return board.videoram[page * page_bytes + plane * plane_bytes + (offset & 0x1fff)];
}

// A CPU write and a blit both land in every plane of the write mask.
void write_planes(u32 offset, u8 data) {
    const u32 page = access_page();
    video.dirty[page * plane_bytes + (offset & 0x1fff)] = 1;
    for (u32 plane = 0; plane < 4; ++plane) {
        if (bit(board.plane_control, plane)) plane_byte(page, plane, offset) = data;
    }
}

u8 thief_videoram_r(u32 offset) { return plane_byte(access_page(), read_plane(), offset); }
void thief_videoram_w(u32 offset, u8 data) { write_planes(offset, data); }

void thief_video_control_w(u32, u8 data) {
    if (bit(data ^ board.video_control, 0)) std::ranges::fill(video.dirty, 1);
    board.video_control = data;
}

void thief_color_plane_w(u32, u8 data) { board.plane_control = data; }

void thief_color_map_w(u32 offset, u8 data) {
    constexpr u8 levels[4] = {0x00, 0x55, 0xaa, 0xff};
    palette_set_color(offset & 0x0f, levels[data & 3], levels[(data >> 2) & 3],
                      levels[(data >> 4) & 3]);
}

// Sixteen banks of 64 bytes; a loaded state may hold any bank.
u8& colorram_at(u32 offset) {
    return board.colorram[(board.colorram_bank & 0x0fu) * 64 + (offset & 63)];
}

u8 thief_colorram_r(u32 offset) { return colorram_at(offset); }
void thief_colorram_w(u32 offset, u8 data) { colorram_at(offset) = data; }
void thief_colorram_bank_w(u32, u8 data) { board.colorram_bank = data & 0x0f; }

// --- The coprocessor ----------------------------------------------------------------------------

u16 image_address() { return make_word(board.registers[IMAGE_HIGH], board.registers[IMAGE_LOW]); }

void advance_image_address() {
    const u16 next = u16(image_address() + 1);
    board.registers[IMAGE_LOW] = low_byte(next);
    board.registers[IMAGE_HIGH] = high_byte(next);
}

// The coprocessor's RAM, then its ROM; above 0x7fff nothing answers.
std::optional<u8> fetch_image_byte() {
    const u16 address = image_address();
    advance_image_address();
    if (address < 0x2000) return board.image_ram[address];
    if (address < 0x8000) {
        const std::span<const u8> rom(region_base(REGION_TYPE_GFX1),
                                      region_length(REGION_TYPE_GFX1));
        const u32 offset = address - 0x2000u;
        return offset < rom.size() ? rom[offset] : 0;
    }
    return std::nullopt;
}

u8 thief_coprocessor_r(u32 offset) {
    const u8* r = board.registers;
    switch (offset) {
    case BLIT_X:
    case BLIT_Y: {
        // The CPU's address of the screen byte under (x, y).
        const u16 address = u16((make_word(r[BLIT_Y], r[BLIT_X]) >> 3) | 0xc000);
        return offset == BLIT_X ? low_byte(address) : high_byte(address);
    }
    case DATA: return fetch_image_byte().value_or(0);
    case X_MASK: return bit(r[MODE], 0) ? u8(1 << (r[BLIT_X] & 7)) : u8(0x80 >> (r[BLIT_X] & 7));
    default: return offset < std::size(board.registers) ? r[offset] : 0;
    }
}

void thief_coprocessor_w(u32 offset, u8 data) {
    if (offset == DATA) {
        const u16 address = image_address();
        if (address < 0x2000) board.image_ram[address] = data;
        advance_image_address();
    } else if (offset < std::size(board.registers)) {
        board.registers[offset] = data;
    }
}

// Any write to 0x0000 starts a blit: a value of 0 copies, any other exclusive-ors. Each image
// byte, shifted to the pixel, spreads over two screen bytes; a row that passes the right edge goes
// on in the next.
void thief_blit_w(u32, u8 data) {
    const u8* r = board.registers;
    const bool exclusive_or = data != 0;
    const u8 x0 = u8(r[BLIT_X] - 8 * r[WIDTH]);
    const u32 shift = x0 & 7;
    const u32 column0 = x0 >> 3;
    const bool rows_up = bit(r[MODE], 4);
    int y = rows_up ? r[BLIT_Y] + 7 - r[HEIGHT] : r[BLIT_Y];
    const u32 page = access_page();
    u8 image = data;
    const auto merge = [&](u32 offset, u8 part, u8 kept) {
        const u8 old = plane_byte(page, read_plane(), offset);
        write_planes(offset, exclusive_or ? u8(old ^ part) : u8((old & kept) | part));
    };
    for (u32 row = 0; row <= r[HEIGHT]; ++row, y += rows_up ? 1 : -1) {
        for (u32 column = 0; column <= r[WIDTH]; ++column) {
            image = fetch_image_byte().value_or(image);
            const u32 offset = (column0 + 32 * u32(y) + column) & 0x1fff;
            merge(offset, u8(image >> shift), u8(0xff00 >> shift));
            merge(offset + 1, u8(image << (8 - shift)), u8(0xff >> shift));
        }
    }
}

// --- The rest of the board ----------------------------------------------------------------------

void thief_input_select_w(u32, u8 data) { board.input_select = data; }

u8 thief_input_r(u32) {
    switch (board.input_select) {
    case 0x01: return u8(input_port_read(0));
    case 0x02: return u8(input_port_read(1));
    case 0x04: return u8(input_port_read(2));
    case 0x08: return u8(input_port_read(3));
    default: return 0;
    }
}

// 8 and 9 turn the speech up and down, 12 and 13 the crash; 10 starts both, looping, 11 stops them.
void thief_sound_w(u32, u8 data) {
    switch (data) {
    case 8: sample_set_channel_volume(0, 100); break;
    case 9: sample_set_channel_volume(0, 0); break;
    case 12: sample_set_channel_volume(1, 100); break;
    case 13: sample_set_channel_volume(1, 0); break;
    case 10:
        sample_start(0, 0, true);
        sample_start(1, 1, true);
        break;
    case 11:
        sample_stop(0);
        sample_stop(1);
        break;
    default: break;
    }
}

// While tilt is held, the frame's interrupt is an NMI.
void thief_interrupt() {
    if (bit(input_port_read(3), 4)) {
        cpu_set_irq_line(0, 0, LINE_HOLD);
    } else {
        cpu_set_irq_line(0, NMI_LINE, LINE_PULSE);
    }
}

// The program reads a table of the coprocessor's board from its PROMs at 0xe010.
void thief_init() {
    const std::span<const u8> proms(region_base(REGION_TYPE_CPU2), region_length(REGION_TYPE_CPU2));
    std::ranges::copy(proms.subspan(0x290, 32), region_base(REGION_TYPE_CPU1) + 0xe010);
}

// --- Video --------------------------------------------------------------------------------------

bool thief_video_open() {
    start_state("thief", board, board.video_control, board.plane_control, board.input_select,
                board.registers, board.colorram_bank, board.videoram, board.image_ram,
                board.colorram);
    const MachineDescription& md = *Machine->mdesc;
    video.dirty = tracked_array<u8>(2 * plane_bytes);
    for (Bitmap*& page : video.pages)
        page = tracked_bitmap_create(md.screen_width, md.screen_height);
    if (video.dirty.empty() || !video.pages[0] || !video.pages[1]) return false;
    std::ranges::fill(video.dirty, 1);
    return true;
}

void thief_screen_draw(Bitmap* bitmap, const Rectangle* clip) {
    if (vh_attribute_changed()) std::ranges::fill(video.dirty, 1);
    const u32 page = bit(board.video_control, 2);
    const bool flipped = bit(board.video_control, 0);
    Bitmap* shown = video.pages[page];
    for (u32 offset = 0; offset < plane_bytes; ++offset) {
        if (!std::exchange(video.dirty[page * plane_bytes + offset], 0)) continue;
        u8 planes[4];
        for (u32 plane = 0; plane < 4; ++plane) planes[plane] = plane_byte(page, plane, offset);
        const int x = 8 * int(offset % 32);
        const int y = int(offset / 32);
        for (int j = 0; j < 8; ++j) {
            u32 pen = 0;
            for (u32 plane = 0; plane < 4; ++plane) pen |= u32(bit(planes[plane], 7 - j)) << plane;
            const u32 color = Machine->pens[pen];
            if (flipped) {
                shown->put_pixel(255 - x - j, 255 - y, color);
            } else {
                shown->put_pixel(x + j, y, color);
            }
        }
    }
    const Rectangle area = clip->intersect(Machine->visible_area);
    copybitmap(bitmap, shown, false, false, 0, 0, &area, DRAW_OPAQUE);
}

// --- Maps ---------------------------------------------------------------------------------------

// clang-format off
constexpr MapRow<u8> sharkatt_map[] = {
    {0x0000, 0x7fff, HANDLER_ROM,      HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,      HANDLER_RAM},
    {0xc000, 0xdfff, thief_videoram_r, thief_videoram_w},
};

constexpr MapRow<u8> thief_map[] = {
    {0x0000, 0x0000, {},                  thief_blit_w},
    {0x0000, 0x7fff, HANDLER_ROM,         HANDLER_ROM},
    {0x8000, 0x8fff, HANDLER_RAM,         HANDLER_RAM},
    {0xa000, 0xafff, HANDLER_ROM,         HANDLER_ROM},
    {0xc000, 0xdfff, thief_videoram_r,    thief_videoram_w},
    {0xe000, 0xe008, thief_coprocessor_r, thief_coprocessor_w},
    {0xe010, 0xe02f, HANDLER_ROM,         HANDLER_ROM},
    {0xe080, 0xe0bf, thief_colorram_r,    thief_colorram_w},
    {0xe0c0, 0xe0c0, {},                  thief_colorram_bank_w},
};

constexpr MapRow<u8> board_io[] = {
    {0x00, 0x00, {},              HANDLER_NOP},
    {0x10, 0x10, {},              thief_video_control_w},
    {0x30, 0x30, {},              thief_input_select_w},
    {0x31, 0x31, thief_input_r,   {}},
    {0x33, 0x33, {},              thief_sound_w},
    {0x40, 0x40, {},              AY8910_select_0_w},
    {0x41, 0x41, AY8910_data_0_r, AY8910_data_0_w},
    {0x42, 0x42, {},              AY8910_select_1_w},
    {0x43, 0x43, AY8910_data_1_r, AY8910_data_1_w},
    {0x50, 0x50, {},              thief_color_plane_w},
    {0x60, 0x6f, {},              HANDLER_NOP},
    {0x70, 0x7f, {},              thief_color_map_w},
};
// clang-format on

// --- The machines -------------------------------------------------------------------------------

constexpr AY8910Interface thief_ay8910{.num = 2, .baseclock = 1'000'000, .mixing_level = {50, 50}};

template <const char* SampleSet>
constexpr const char* sample_names[] = {SampleSet, "talk.wav", "crash.wav"};

constexpr char sharkatt_set[] = "*sharkatt";
constexpr char thief_set[] = "*thief";
constexpr char natodef_set[] = "*natodef";

template <const char* SampleSet>
constexpr SamplesInterface samples_of{2, 50, sample_names<SampleSet>};

struct Board {
    bool coprocessor;
    int bottom;  // of the visible area
};

template <Board B, const char* SampleSet>
void construct(MachineDescription& md) {
    CpuSlot& cpu = mdesc_add_cpu(md, "main", CPU_Z80, 4'000'000)->ports(board_io);
    cpu.vblank_irq(thief_interrupt);
    if constexpr (B.coprocessor) {
        cpu.memory(thief_map);
    } else {
        cpu.memory(sharkatt_map);
    }
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 256, 256, {0, 255, 0, B.bottom});
    mdesc_set_palette(md, 16);
    mdesc_set_video(md, thief_video_open, thief_screen_draw);
    mdesc_add_sound(md, "", thief_ay8910);
    mdesc_add_sound(md, "", samples_of<SampleSet>);
}

constexpr auto sharkatt_board = construct<Board{.coprocessor = false, .bottom = 191}, sharkatt_set>;
constexpr auto thief_board = construct<Board{.coprocessor = true, .bottom = 255}, thief_set>;
constexpr auto natodef_board = construct<Board{.coprocessor = true, .bottom = 255}, natodef_set>;

// --- Inputs, ROMs and the games -----------------------------------------------------------------

// clang-format off
constexpr auto player(int n) {
    return join(joystick_8way(n, {.up = 0x02, .down = 0x01, .left = 0x04, .right = 0x08}),
                buttons(n, {0x40, 0x80}));
}

constexpr auto controls = join(
    port(player(1), active_low(0x10, IPT_START1), active_low(0x20, IPT_START2)),
    port(player(2), active_low(0x10, IPT_TILT), active_low(0x20, IPT_COIN1)));

// The switches are known by name and bits, not by their values.
constexpr auto sharkatt_ports = join(
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x04>("Service Mode"),
         unknown_settings<0x18>("Lives"), unknown_switches<0xe0>()),
    port(unknown_switches<0xff>()), controls);

constexpr auto thief_ports = join(
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x0c>("Lives"),
         unknown_settings<0x10>("Cabinet"), active_low(0xe0, IPT_UNUSED)),
    port(unknown_settings<0x0f>("Bonus Life"), unknown_settings<0xf0>("Mode")), controls);

constexpr auto natodef_ports = join(
    port(unknown_settings<0x03>("Coinage"), unknown_settings<0x0c>("Lives"),
         unknown_settings<0x10>("Cabinet"), unknown_settings<0x20>("Add a Coin?"),
         unknown_settings<0xc0>("Difficulty")),
    port(unknown_settings<0x0f>("Bonus Life"), unknown_settings<0xf0>("Mode")), controls);
// clang-format on

constexpr auto sharkatt_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000)));

// The coprocessor's image ROMs hold the even and the odd bytes.
constexpr auto thief_roms =
    unnamed(join(rom_region(REGION_TYPE_CPU1, 0x10000), rom_load("", 0x0000, 0x8000),
                 rom_load("", 0xa000, 0x1000), rom_region(REGION_TYPE_CPU2, 0x400),
                 rom_series(0, 0x200, {"", ""}), rom_region(REGION_TYPE_GFX1, 0x6000),
                 rom_interleaved(0, 0x3000, {"", ""})));

constexpr GameRecord natodef{
    "natodef",     "",         "1982",      "NATO Defense", "Pacific Novelty", natodef_board,
    natodef_ports, thief_roms, ORIENT_ROT0, thief_init};

constexpr GameRecord games[] = {
    {"sharkatt", "", "1980", "Shark Attack", "Pacific Novelty", sharkatt_board, sharkatt_ports,
     sharkatt_roms, ORIENT_ROT0},
    {"thief", "", "1981", "Thief", "Pacific Novelty", thief_board, thief_ports, thief_roms,
     ORIENT_ROT0, thief_init},
    natodef,
    clone_of(natodef, "natodefa", "NATO Defense (alternate mazes)"),
};

}  // namespace

extern const GameTable thief_games{games};

}  // namespace vesk
