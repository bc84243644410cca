// What single System 16 games add to the board: where their program keeps its page and scroll
// registers, the custom input multiplexers, Golden Axe's arithmetic, Body Slam's match clock.
#include "drivers/sega/system16_custom.h"

#include "audio/fm/ym2413.h"

namespace vesk::system16 {

MappedRam<u16> bank_ram;
MappedRam<u16> scroll_ram;

namespace {

u16 text_word(u32 byte_offset) { return sys16_textram[byte_offset / 2]; }
u16 work_word(u32 byte_offset) { return sys16_workram[byte_offset / 2]; }

constexpr std::array<int, 4> order_16b{0, 1, 2, 3};
constexpr std::array<int, 4> order_16a{1, 0, 3, 2};

}  // namespace

void set_tile_banks(TileBanks banks) {
    Layers& l = video.layers;
    switch (banks.kind) {
    case TileBanks::none: return;
    case TileBanks::one_word: {
        const u16 word = banks.from_work_ram ? work_word(banks.offset) : bank_ram[banks.offset];
        l.tile_bank1 = word & 15;
        l.tile_bank0 = bits(word, 4, 4);
        return;
    }
    case TileBanks::two_words:
        l.tile_bank0 = bank_ram[0] & 15;
        l.tile_bank1 = bank_ram[1] & 15;
        return;
    }
}

void update_16b_registers() {
    Layers& l = video.layers;
    set_pages(l.fg_page, text_word(0xe80), order_16b);
    set_pages(l.bg_page, text_word(0xe82), order_16b);
    l.fg_scrollx = text_word(0xe98);
    l.bg_scrollx = text_word(0xe9a);
    l.fg_scrolly = text_word(0xe90);
    l.bg_scrolly = text_word(0xe92);
}

// Body Slam's program keeps the two planes' scrolls the other way round.
void update_16a_registers(bool exchanged) {
    Layers& l = video.layers;
    const u32 swap = exchanged ? 2 : 0;
    set_pages(l.bg_page, text_word(0xe9c), order_16a);
    set_pages(l.fg_page, text_word(0xe9e), order_16a);
    l.fg_scrollx = text_word(0xff8 + swap) & 0x1ff;
    l.bg_scrollx = text_word(0xffa - swap) & 0x1ff;
    l.fg_scrolly = text_word(0xf24 + swap) & 0xff;
    l.bg_scrolly = text_word(0xf26 - swap) & 0x1ff;
}

void update_quartet() {
    Layers& l = video.layers;
    set_pages(l.fg_page, work_word(0xd1c), order_16a);
    set_pages(l.bg_page, work_word(0xd1e), order_16a);
    l.fg_scrollx = work_word(0xd14) & 0x1ff;
    l.bg_scrollx = work_word(0xd18) & 0x1ff;
    l.fg_scrolly = text_word(0xf24) & 0xff;
    l.bg_scrolly = text_word(0xf26) & 0x1ff;
}

void update_passshot(u32 base) {
    Layers& l = video.layers;
    set_pages(l.fg_page, text_word(0xff6), order_16b);
    set_pages(l.bg_page, text_word(0xff4), order_16b);
    l.fg_scrollx = work_word(base + 2);
    l.bg_scrollx = work_word(base + 6);
    l.fg_scrolly = work_word(base);
    l.bg_scrolly = work_word(base + 4);
}

// E-Swat's registers are words 0x4000-0x4018 of its text RAM, which runs on to 0x418fff for them:
// the page of words from 0x418000 where Tetris has its page RAM.
void update_eswat() {
    Layers& l = video.layers;
    set_pages(l.fg_page, sys16_textram[0x4010], order_16b);
    set_pages(l.bg_page, sys16_textram[0x4014], order_16b);
    l.fg_scrollx = u16(~sys16_textram[0x4004]);
    l.bg_scrollx = u16(~sys16_textram[0x400c]);
    l.fg_scrolly = sys16_textram[0x4000];
    l.bg_scrolly = sys16_textram[0x4008];
    l.tile_bank1 = sys16_textram[0x4018] & 15;
    l.tile_bank0 = board.tile_bank_latch;
}

// The pages are words 0x1c and 0x14 of the page RAM at 0x418000.
void update_tetris() {
    Layers& l = video.layers;
    update_16b_registers();
    set_pages(l.fg_page, bank_ram[0x1c], order_16b);
    set_pages(l.bg_page, bank_ram[0x14], order_16b);
}

void update_wb3bl() {
    Layers& l = video.layers;
    set_pages(l.fg_page, text_word(0xff6), order_16b);
    set_pages(l.bg_page, text_word(0xff4), order_16b);
    l.fg_scrollx = work_word(0xc030);
    l.bg_scrollx = work_word(0xc038);
    l.fg_scrolly = work_word(0xc032);
    l.bg_scrolly = work_word(0xc03c);
}

// One word holds a nibble of each plane for two quadrants.
void update_tturfbl() {
    Layers& l = video.layers;
    update_16b_registers();
    const u16 upper = text_word(0xe80);
    const u16 lower = text_word(0xe82);
    l.fg_page = {u8(bits(lower, 4, 4)), u8(bits(upper, 4, 4)), u8(bits(lower, 12, 4)),
                 u8(bits(upper, 12, 4))};
    l.bg_page = {u8(bits(lower, 0, 4)), u8(bits(upper, 0, 4)), u8(bits(lower, 8, 4)),
                 u8(bits(upper, 8, 4))};
    l.fg_scrollx = text_word(0xe98) & 0x1ff;
    // Word 0x74c of the register block above the text map, the foreground's own x word.
    l.bg_scrollx = sys16_textram[0x74c] & 0x1ff;
}

// The bootleg's scroll RAM: page bytes, and a special arrangement for one stage.
void update_dduxbl() {
    Layers& l = video.layers;
    std::array<u8, 4> b{};
    for (u32 i = 0; i < 4; ++i) b[i] = u8(scroll_ram[0x10 + i]);
    l.fg_scrolly = scroll_ram[8] & 0xff;
    l.bg_scrolly = scroll_ram[0];
    if (b == std::array<u8, 4>{4, 5, 4, 5}) {
        const u16 word = work_word(0x36ec);
        l.fg_scrolly = l.bg_scrolly = word & 0xff;
        if (word < 0x100) {
            b[1] = 0x15;
            b[2] = 0x26;
            b[3] = 0x37;
        } else {
            b[0] = 0x26;
            b[1] = 0x37;
            b[3] = 0x15;
        }
    }
    constexpr std::array<int, 4> byte_of_quadrant{2, 3, 0, 1};
    for (u32 quadrant = 0; quadrant < 4; ++quadrant) {
        const u8 page = b[byte_of_quadrant[quadrant]];
        l.fg_page[quadrant] = page & 15;
        l.bg_page[quadrant] = page >> 4;
    }
    l.fg_scrollx = u16(~scroll_ram[12]) & 0x1ff;
    l.bg_scrollx = u16(~scroll_ram[4]) & 0x1ff;
}

// --- Input multiplexers -----------------------------------------------------------------------

// Bit 2 of the control latch chooses which axis of both trackballs the four reads return.
u16 mjleague_input_r(u32 offset, u16) {
    const bool y_axes = bit(board.control, 2);
    const u32 p1 = input_port_read(y_axes ? 5 : 6);
    const u32 p2 = input_port_read(y_axes ? 7 : 8);
    switch (offset & 3) {
    case 0: return u16((input_port_read(2) & 0x3f) | (p1 & 0x40) | (p2 & 0x40) << 1);
    case 1: return u16((input_port_read(0) & 0x80) | (p1 & 0x3f) << 1);
    case 2: {
        const auto strength = [](u32 buttons) -> u32 {
            if (bit(buttons, 0)) return 0;
            if (bit(buttons, 1)) return 3;
            if (bit(buttons, 2)) return 7;
            return 15;
        };
        return u16(strength(input_port_read(0)) | strength(input_port_read(1)) << 4);
    }
    default: return u16((input_port_read(1) & 0x80) | (p2 & 0x3f) << 1);
    }
}

// Reading the first word latches all four players' controls in the order the program wants.
u16 passht4b_input_r(u32 offset, u16) {
    std::array<u16, 4>& words = board.four_player_words;
    if ((offset & 3) == 0) {
        constexpr int player_ports[] = {0, 1, 5, 6};
        u16 system = u16(input_port_read(2));
        u16 buttons = 0xff;
        for (int player = 0; player < 4; ++player) {
            const u32 port = input_port_read(player_ports[player]);
            if (!bit(port, 6)) system &= u16(~(0x10 << player));
            if (!bit(port, 4)) buttons &= u16(~(1 << 2 * player));
            if (!bit(port, 5)) buttons &= u16(~(2 << 2 * player));
            if (!bit(port, 7)) buttons &= u16(~(3 << 2 * player));
        }
        words = {system, buttons, u16((input_port_read(1) << 4) | (input_port_read(6) & 15)),
                 u16((input_port_read(0) << 4) | (input_port_read(5) & 15))};
    }
    return words[offset & 3];
}

// Three serial channels: a write loads a channel's bit counter, each read shifts out one bit.
u16 hwchamp_analog_r(u32 offset, u16) {
    const u32 channel = offset % 3;
    u8& counter = board.analog_counter[channel];
    u32 value = 0;
    if (channel == 0) {
        const u32 buttons = input_port_read(1);
        value = input_port_read(0) & 0xff;
        const bool phase = board.analog_phase;
        if (bit(buttons, 2)) value = phase ? 0x38 : 0x60;
        if (bit(buttons, 3)) value = phase ? 200 : 0xa0;
        if (bit(buttons, 4)) value = phase ? 0xff : 0xe0;
        if (bit(buttons, 5)) value = phase ? 0 : 0x20;
        if (counter == 0) board.analog_phase = !board.analog_phase;
    } else {
        value = bit(input_port_read(1), channel - 1) ? 0xff : 0;
    }
    // The counter stops at 0: the channel then gives its lowest bit again.
    const u16 result = u16(value >> (counter & 7));
    if (counter > 0) --counter;
    return result;
}

void hwchamp_analog_w(u32 offset, u16, u16) { board.analog_counter[offset % 3] = 7; }

void hwchamp_control_w(u32, u16 data, u16 mem_mask) {
    if (!accessing_low_byte(mem_mask)) return;
    picture.refresh_enable = bit(data, 5);
    coin_counter_update(0, bit(data, 0));
    board_led_set(0, bit(data, 2));
}

// --- Golden Axe ---------------------------------------------------------------------------------

u16 goldnaxe_players_r(u32, u16) {
    return u16(input_port_read(0) << 8 | (input_port_read(1) & 0xff));
}

u16 goldnaxe_system_r(u32, u16) {
    return u16((input_port_read(2) & 0xff) << 8 | (work_word(0x2c96) & 0xff));
}

void goldnaxe_sound_w(u32, u16 data, u16 mem_mask) {
    combine_data(sys16_workram[0x2cfc / 2], data, mem_mask);
    if (!accessing_high_byte(mem_mask)) return;
    sound_latch_write(1, data >> 8);
    cpu_set_irq_line(sound_cpu, 0, LINE_HOLD);
}

u16 multiplier_r(u32 offset, u16) {
    switch (offset & 3) {
    case 0: return board.multiplier[0];
    case 1: return board.multiplier[1];
    case 2: return 0;
    default: return u16(board.multiplier[0] * board.multiplier[1]);
    }
}

void multiplier_w(u32 offset, u16 data, u16 mem_mask) {
    combine_data(board.multiplier[offset & 1], data, mem_mask);
}

u16 comparator_r(u32 offset, u16) {
    if (offset == 4) return board.comparator_result;
    return offset < 3 ? board.comparator[offset] : 0;
}

// Each value written is tested against the two bounds, and the result gains one bit a test.
void comparator_w(u32 offset, u16 data, u16 mem_mask) {
    if (offset < 3) combine_data(board.comparator[offset], data, mem_mask);
    if (offset == 2) {
        const u16 upper = board.comparator[0];
        const u16 lower = board.comparator[1];
        const u16 value = board.comparator[2];
        if (lower <= value && value <= upper) board.comparator_result |= board.comparator_mask;
        board.comparator_mask = u16(board.comparator_mask << 1);
    } else if (offset == 4) {
        board.comparator_mask = 1;
    }
}

// --- Atomic Point ---------------------------------------------------------------------------

void atomicp_ym2413_w(u32 offset, u16 data, u16 mem_mask) {
    if (!accessing_high_byte(mem_mask)) return;
    YM2413_write(0, int(offset & 1), u8(data >> 8));
}

void atomicp_interrupt() { generate_interrupt(cpu_getiloops() == 1 ? 4 : 2, LINE_HOLD); }

// --- Body Slam's match clock ------------------------------------------------------------------

// Counts the frames of a second down from 0x40, then the BCD seconds and minutes.
void bodyslam_timer() {
    const u16 flag_frames = work_word(0x400);
    const u16 clock = work_word(0x404);
    u32 flag = flag_frames >> 8;
    u32 frames = flag_frames & 0xff;
    u32 seconds = clock >> 8;
    u32 minutes = clock & 0xff;
    if (frames != 0) {
        --frames;
    } else if (seconds == 0 && minutes == 0) {
        flag = 1;
    } else {
        frames = 0x40;
        if (seconds == 0) {
            seconds = 0x59;
            minutes = (minutes - 1) & 0xff;
        } else if ((seconds & 15) == 0) {
            seconds = (seconds - 0x10 + 9) & 0xff;
        } else {
            --seconds;
        }
    }
    sys16_workram[0x200 / 2] = u16(flag << 8 | frames);
    sys16_workram[0x202 / 2] = u16(seconds << 8 | minutes);
}

}  // namespace vesk::system16
