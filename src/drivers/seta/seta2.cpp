// Seta's second-generation board: a TMP68301 (a 68000 with an interrupt controller and timers on
// the chip), a sprite engine whose list places single sprites or whole tilemaps of 16 x 16 blocks
// from its own RAM, 32768 colours, and the X1-010, whose first megabyte the program fills from
// banks of samples above it.
#include "audio/pcm/x1010.h"
#include "devices/tmp68301.h"
#include "drivers/driver.h"

namespace vesk {
namespace {

MappedRam<u16> sprite_ram;  // 256 KB: sprites, tilemap pages, and the list from byte 0x3000
MappedRam<u16> video_regs;  // 32 words

// --- Samples ------------------------------------------------------------------------------------

constexpr u32 sample_window = 0x100000;
constexpr u32 sample_bank = 0x20000;

constexpr u32 slot_count = sample_window / sample_bank;

// Which bank each slot of the window was last filled from. The window is the sound region's own
// memory, which no state holds, so a loaded state fills it again from these.
struct {
    std::array<u16, slot_count> bank_in_slot{};
    u8 filled_slots = 0;  // a bit a slot
} samples_state;

u32 sample_bank_count(std::span<const u8> samples) {
    return samples.size() > sample_window ? u32(samples.size() - sample_window) / sample_bank : 0;
}

void fill_slot(std::span<u8> samples, u32 slot, u32 bank) {
    std::copy_n(samples.begin() + sample_window + bank * sample_bank, sample_bank,
                samples.begin() + slot * sample_bank);
}

// Eight 128 KB slots of the chip's window, each filled with one of the banks above it. A region
// with no whole bank above the window has nothing to copy.
void seta2_sample_bank_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask) || Machine->audio_sample_rate == 0) return;
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const u32 banks = sample_bank_count(samples);
    u32 bank = data;
    if (bank >= banks) {
        error_log_printf("CPU #0 PC %06X: invalid sound bank %04X\n", activecpu_get_pc_byte(),
                         bank);
        if (banks == 0) return;
        bank %= banks;
    }
    const u32 slot = offset % slot_count;
    samples_state.bank_in_slot[slot] = u16(bank);
    samples_state.filled_slots |= u8(1 << slot);
    fill_slot(samples, slot, bank);
}

// A slot that nothing filled holds the 0s that the machine started with.
void refill_sample_window() {
    const std::span<u8> samples = region_bytes(REGION_TYPE_SOUND1);
    const u32 banks = sample_bank_count(samples);
    if (banks == 0) return;
    for (u32 slot = 0; slot < slot_count; ++slot) {
        if (bit(samples_state.filled_slots, int(slot))) {
            fill_slot(samples, slot, samples_state.bank_in_slot[slot] % banks);
        } else {
            std::fill_n(samples.begin() + slot * sample_bank, sample_bank, 0);
        }
    }
}

// --- Video registers ----------------------------------------------------------------------------

constexpr u32 blank_reg = 0x30 / 2;

void check_bits(const char* what, u16 data) {
    if (data & ~1u)
        error_log_printf("CPU #0 PC %06X: %s unknown bits %04X\n", activecpu_get_pc_byte(), what,
                         data);
}

void seta2_video_regs_w(u32 offset, u16 data, u16 mem_mask) {
    offset %= 32;
    u16& reg = video_regs[offset];
    combine_data(reg, data, mem_mask);
    switch (offset * 2) {
    case 0x1c:
        screen_flip_set(bit(reg, 0));
        check_bits("flip screen", reg);
        break;
    case 0x2a:
        screen_flip_x_set(bit(reg, 0));
        check_bits("flipx", reg);
        break;
    case 0x2c:
        screen_flip_y_set(bit(reg, 0));
        check_bits("flipy", reg);
        break;
    case 0x30: check_bits("blank", reg); break;
    default:
        error_log_printf("CPU #0 PC %06X: Video Reg %02X <- %04X\n", activecpu_get_pc_byte(),
                         offset * 2, reg);
    }
}

// --- Sprites ------------------------------------------------------------------------------------

constexpr u32 list_start = 0x3000 / 2;
constexpr u32 page_words = 0x2000 / 2;

// A list that the program can make long: so many tiles a frame at most.
constexpr u32 tile_budget = 0x20000;

int signed_bits(u32 value, int width) {
    const u32 sign = 1u << (width - 1);
    return int((value & (2 * sign - 1)) ^ sign) - int(sign);
}

struct Block {
    u32 set;
    u32 code;  // with its two lowest bits cleared
    u32 color;
    bool flip_x, flip_y;
    int width, height;  // in 8 x 8 tiles
};

// An attribute word: flips, colour, and code bits 16-18.
Block block_of(u16 attribute, u16 code, u32 set, int width, int height) {
    return {.set = set,
            .code = (code + bits(attribute, 0, 3) * 0x10000u) & ~3u,
            .color = u32(attribute >> 5),
            .flip_x = bit(attribute, 4),
            .flip_y = bit(attribute, 3),
            .width = width,
            .height = height};
}

void draw_block(Bitmap* bitmap, const Block& block, int x, int y, const Rectangle& clip,
                StepBudget& budget) {
    if (!budget.take(u32(block.width * block.height))) return;
    u32 tile = block.code;
    for (int row = 0; row < block.height; ++row) {
        for (int column = 0; column < block.width; ++column) {
            const int across = block.flip_x ? block.width - 1 - column : column;
            const int down = block.flip_y ? block.height - 1 - row : row;
            drawgfx(bitmap, Machine->gfx[block.set], tile++, block.color, block.flip_x,
                    block.flip_y, x + 8 * across, y + 8 * down, &clip, DRAW_PEN, 0);
        }
    }
}

struct Entry {
    u16 words[4];
    int x_offset() const { return words[1]; }
    int y_offset() const { return words[2]; }
};

// A tilemap of 2 x 2-tile cells from one page of the sprite RAM, shown through a band of rows.
void draw_tilemap_sprite(Bitmap* bitmap, const Entry& entry, u32 set, const u16* sprite, bool raw,
                         StepBudget& budget) {
    const u32 x = sprite[0], y = sprite[1], attribute = sprite[2], y_scroll = sprite[3];
    const int rows = int(y >> 10) + 1;
    const int x0 = raw ? int(x) : int(x) + 16;
    const int y0 = raw ? int(y) : int(y) + entry.y_offset();
    const int top = signed_bits(u32(y0), 9);

    Rectangle clip{0, 511, top, top + 16 * rows - 1};
    const Rectangle& visible = Machine->visible_area;
    clip = {std::max(clip.min_x, visible.min_x), std::min(clip.max_x, visible.max_x),
            std::max(clip.min_y, visible.min_y), std::min(clip.max_y, visible.max_y)};
    if (clip.empty()) return;

    const u32 scroll_x = u32(-(int(attribute) + x0 + entry.x_offset()));
    u32 scroll_y = u32(int(y_scroll) - (entry.y_offset() + int(y)));
    scroll_y = scroll_y % 16 == 0 ? scroll_y - 16 : (scroll_y & ~0xfu) + 16 - (scroll_y & 0xf);

    const u32 page = bits(attribute, 10, 5) * page_words;
    u32 r = scroll_y & 0x1ff;
    for (int sy = top - int(scroll_y & 0xf); sy <= clip.max_y; sy += 16, r -= 16) {
        u32 c = scroll_x;
        for (int sx = clip.min_x - int(scroll_x & 0xf); sx <= clip.max_x; sx += 16, c += 16) {
            const u32 cell = page + 2 * (bits(r, 4, 5) * 64 + bits(c, 4, 6));
            const Block block = block_of(sprite_ram[cell], sprite_ram[cell + 1], set, 2, 2);
            draw_block(bitmap, block, sx, sy, clip, budget);
        }
    }
}

// Each entry of the list places up to 256 sprites, all of one element set; the last has bit 15
// of its first word.
template <bool Raw>
void draw_sprites(Bitmap* bitmap) {
    const u32 words = sprite_ram.count();
    StepBudget budget{tile_budget};
    for (u32 at = list_start; at + 4 <= words; at += 4) {
        const Entry entry{
            {sprite_ram[at], sprite_ram[at + 1], sprite_ram[at + 2], sprite_ram[at + 3]}};
        const u16 head = entry.words[0];
        const u32 set = bits(head, 9, 2) == 3 ? 2 : bit(head, 8);
        const u32 count = bits(head, 0, 8) + 1;
        const bool tilemaps = bit(entry.words[3], 15);
        const int width = bit(entry.words[1], 10) ? 2 : 1;
        const int height = bit(entry.words[2], 10) ? 2 : 1;
        for (u32 n = 0, first = 4 * bits(entry.words[3], 0, 15); n < count; ++n) {
            const u32 s = first + 4 * n;
            if (s + 4 > words) break;
            const u16* sprite = &sprite_ram.base[s];
            if (tilemaps) {
                draw_tilemap_sprite(bitmap, entry, set, sprite, Raw, budget);
                continue;
            }
            const int x = int(sprite[0]) + (Raw ? 0 : entry.x_offset());
            const int y = int(sprite[1]) + (Raw ? 0 : entry.y_offset());
            draw_block(bitmap, block_of(sprite[2], sprite[3], set, width, height),
                       signed_bits(u32(x), 10), signed_bits(u32(y), 9), Machine->visible_area,
                       budget);
        }
        if (bit(head, 15)) break;
    }
}

template <bool Raw>
void seta2_video_update(Bitmap* bitmap, const Rectangle* clip) {
    bitmap_fill(bitmap, Machine->pens[0], clip);
    if (bit(video_regs[blank_reg], 0)) return;
    draw_sprites<Raw>(bitmap);
}

// Colour codes of the 8-bit set step by 16 colours, and run on over 256.
void seta2_palette_init(std::span<u8>, std::span<u16> colortable, std::span<const u8>) {
    for (u32 i = 0; i < colortable.size(); ++i) {
        if (i < 0x8000) {
            colortable[i] = u16(i);
        } else {
            const u32 c = (i - 0x8000) / 256, p = (i - 0x8000) % 256;
            colortable[i] = u16((p + 16 * c) & 0x7fff);
        }
    }
}

// --- The board ----------------------------------------------------------------------------------

// The system port's bit 7 is not driven: it reads as noise.
u16 pzlbowl_system_r(u32, u16) {
    return u16(input_port_read(4) | ((machine_noise.next() & 1) ? 0x80 : 0));
}

void pzlbowl_coin_counter_w(u32, u16 data, u16 mem_mask) {
    if (accessing_low_byte(mem_mask)) coin_counter_update(0, bit(data, 4));
}

void seta2_start() {
    tmp68301_start();
    start_state("seta2", samples_state, samples_state.bank_in_slot, samples_state.filled_slots);
    ss_register_postload_func(refill_sample_window);
}

// The three element sets share one region of four quarters, two bit planes in each.
constexpr auto tile_x = steps(0, 8);
constexpr auto tile_y = steps(0, 8, 16);

constexpr GraphicsLayout planes_01{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(1, 4) + 8, REGION_FRACTION(1, 4), 8, 0},
    .x_offset = tile_x,
    .y_offset = tile_y,
    .element_increment = 128};

constexpr GraphicsLayout planes_23{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 4,
    .plane_offset = {REGION_FRACTION(3, 4) + 8, REGION_FRACTION(3, 4), REGION_FRACTION(2, 4) + 8,
                     REGION_FRACTION(2, 4)},
    .x_offset = tile_x,
    .y_offset = tile_y,
    .element_increment = 128};

constexpr GraphicsLayout all_planes{
    .width = 8,
    .height = 8,
    .total = REGION_FRACTION(1, 4),
    .planes = 8,
    .plane_offset = {REGION_FRACTION(3, 4) + 8, REGION_FRACTION(3, 4), REGION_FRACTION(2, 4) + 8,
                     REGION_FRACTION(2, 4), REGION_FRACTION(1, 4) + 8, REGION_FRACTION(1, 4), 8, 0},
    .x_offset = tile_x,
    .y_offset = tile_y,
    .element_increment = 128};

constexpr GraphicsDecodeEntry seta2_graphics[] = {
    {REGION_TYPE_GFX1, 0, &planes_01, 0, 0x800},
    {REGION_TYPE_GFX1, 0, &planes_23, 0, 0x800},
    {REGION_TYPE_GFX1, 0, &all_planes, 0x8000, 0x800},
};

constexpr X1010Interface x1010_16mhz{.clock = 16'000'000};

// clang-format off
constexpr MapRow<u16> pzlbowl_map[] = {
    {0x000000, 0x0fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x400300, 0x400301, in_port_0_word_r,   {}},
    {0x400302, 0x400303, in_port_1_word_r,   {}},
    {0x400300, 0x40030f, {},                 seta2_sample_bank_w},
    {0x500000, 0x500001, in_port_2_word_r,   {}},
    {0x500002, 0x500003, in_port_3_word_r,   {}},
    {0x500004, 0x500005, pzlbowl_system_r,   pzlbowl_coin_counter_w},
    {0x500006, 0x500007, watchdog_kick16_r,  {}},
    {0x700000, 0x700001, HANDLER_NOP,        {}},
    {0x800000, 0x83ffff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0x840000, 0x84ffff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0x860000, 0x86003f, {},                 {seta2_video_regs_w, &video_regs}},
    {0x900000, 0x9000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0x900100, 0x903fff, HANDLER_RAM,        HANDLER_RAM},
    {0xfffc00, 0xffffff, tmp68301_register_r, tmp68301_register_w},
};

constexpr MapRow<u16> myangel_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x700000, 0x700001, in_port_2_word_r,   {}},
    {0x700002, 0x700003, in_port_3_word_r,   {}},
    {0x700004, 0x700005, in_port_4_word_r,   {}},
    {0x700006, 0x700007, watchdog_kick16_r,  {}},
    {0x700200, 0x700201, {},                 HANDLER_NOP},
    {0x700300, 0x700301, in_port_0_word_r,   {}},
    {0x700302, 0x700303, in_port_1_word_r,   {}},
    {0x700310, 0x70031f, {},                 seta2_sample_bank_w},
    {0xb00000, 0xb000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xb00100, 0xb03fff, HANDLER_RAM,        HANDLER_RAM},
    {0xc00000, 0xc3ffff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0xc40000, 0xc4ffff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xc60000, 0xc6003f, {},                 {seta2_video_regs_w, &video_regs}},
    {0xfffc00, 0xffffff, tmp68301_register_r, tmp68301_register_w},
};

constexpr MapRow<u16> myangel2_map[] = {
    {0x000000, 0x1fffff, HANDLER_ROM,        HANDLER_ROM},
    {0x200000, 0x20ffff, HANDLER_RAM,        HANDLER_RAM},
    {0x600000, 0x600001, in_port_2_word_r,   {}},
    {0x600002, 0x600003, in_port_3_word_r,   {}},
    {0x600004, 0x600005, in_port_4_word_r,   {}},
    {0x600006, 0x600007, watchdog_kick16_r,  {}},
    {0x600200, 0x600201, {},                 HANDLER_NOP},
    {0x600300, 0x600301, in_port_0_word_r,   {}},
    {0x600302, 0x600303, in_port_1_word_r,   {}},
    {0x600300, 0x60030f, {},                 seta2_sample_bank_w},
    {0xb00000, 0xb000ff, lsb_r<x1010_reg_r>, lsb_w<x1010_reg_w>},
    {0xb00100, 0xb03fff, HANDLER_RAM,        HANDLER_RAM},
    {0xd00000, 0xd3ffff, HANDLER_RAM,        {HANDLER_RAM, &sprite_ram}},
    {0xd40000, 0xd4ffff, HANDLER_RAM,        {paletteram16_xRRRRRGGGGGBBBBB_w, &paletteram16}},
    {0xd60000, 0xd6003f, {},                 {seta2_video_regs_w, &video_regs}},
    {0xfffc00, 0xffffff, tmp68301_register_r, tmp68301_register_w},
};
// clang-format on

void construct_seta2(MachineDescription& md, const AddressMap& map) {
    mdesc_add_cpu(md, "main", CPU_M68000, 16'265'200)
        ->memory(map)
        .vblank_irq(tmp68301_external_irq, 1);
    md.machine_start_fn = seta2_start;
    md.machine_reset_fn = tmp68301_machine_reset;
    mdesc_set_timing(md, 60, 0);
    mdesc_set_screen(md, 384, 256, {0, 375, 16, 255});
    md.gfx_decode_list = seta2_graphics;
    mdesc_set_palette(md, 0x8000, 0x88000, seta2_palette_init);
    mdesc_set_video(md, nullptr, seta2_video_update<false>);
    md.sound_flags = SOUNDFLAG_STEREO;
    mdesc_add_sound(md, "x1010", x1010_16mhz);
}

void construct_pzlbowl(MachineDescription& md) {
    construct_seta2(md, pzlbowl_map);
    md.initial_visible_area = {0, 383, 0, 239};
    md.video_update_fn = seta2_video_update<true>;
}

template <const auto& Map>
void construct_myangel(MachineDescription& md) {
    construct_seta2(md, Map);
}

// --- Inputs -------------------------------------------------------------------------------------

// Which bits of the players' and the system's ports carry what is not known: the joystick takes
// the lowest four, then three buttons and start; coins, service and tilt the system port's lowest.
constexpr auto player(int n) {
    return port(joystick_8way(n, {.up = 0x01, .down = 0x02, .left = 0x04, .right = 0x08}),
                buttons(n, {0x10, 0x20, 0x40}), active_low(0x80, n == 1 ? IPT_START1 : IPT_START2));
}

constexpr auto seta2_ports = join(
    port(unknown_switches<0xff>()), port(unknown_switches<0xff>()), player(1), player(2),
    port(active_low(0x01, IPT_COIN1), active_low(0x02, IPT_COIN2), active_low(0x04, IPT_SERVICE1),
         active_low(0x08, IPT_TILT), active_low(0xf0, IPT_UNKNOWN)));

// --- ROMs ---------------------------------------------------------------------------------------

// The samples' first megabyte is the chip's window, filled from the banks above it.
constexpr auto seta2_roms(u32 program, u32 graphics, u32 banks) {
    return unnamed(join(
        rom_region(REGION_TYPE_CPU1, program), rom_interleaved(0, program / 2, {"", ""}),
        rom_image(REGION_TYPE_GFX1, "", graphics, REGIONFLAG_DISPOSE),
        rom_region(REGION_TYPE_SOUND1, sample_window + banks), rom_load("", sample_window, banks)));
}

constexpr auto pzlbowl_roms = seta2_roms(0x100000, 0x1000000, 0x400000);
constexpr auto myangel_roms = seta2_roms(0x200000, 0x1000000, 0x200000);

constexpr u32 video = GAMEFLAG_IMPERFECT_VIDEO | GAMEFLAG_NO_COCKTAIL;

// clang-format off
constexpr GameRecord games[] = {
    {"myangel", "", "1996", "Kosodate Quiz My Angel (Japan)", "Namco",
     construct_myangel<myangel_map>, seta2_ports, myangel_roms, ORIENT_ROT0 | video},
    {"myangel2", "", "1997", "Kosodate Quiz My Angel 2 (Japan)", "Namco",
     construct_myangel<myangel2_map>, seta2_ports, myangel_roms, ORIENT_ROT0 | video},
    {"pzlbowl", "", "1999", "Puzzle De Bowling (Japan)", "Nihon System / Moss",
     construct_pzlbowl, seta2_ports, pzlbowl_roms, ORIENT_ROT0 | video | GAMEFLAG_WRONG_COLORS},
};
// clang-format on

}  // namespace

extern const GameTable seta2_games{games};

}  // namespace vesk
