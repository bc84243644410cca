// What the probes of Atari's small 6502 and 68000 boards share: tables of writes and of what the
// board then shows, plays or reads, each value worked out from the board's description.
//
// Sound is heard at the output while the CPUs are held and a probe writes the sound latches
// itself; where the interrupt routine makes the sound, the CPUs run the rig's empty program (a
// break that loops through zero page).
#pragma once

#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "core/cpu_interface.h"
#include "core/scheduler.h"
#include "support/board_rig.h"
#include "support/fake_host.h"
#include "support/sound_machine.h"
#include "video/palette.h"

namespace vesk {

struct Hearing {
    explicit Hearing(int held_cpus = 1) {
        fake_host.keep_samples = true;
        for (int cpu = 0; cpu < held_cpus; ++cpu) {
            cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
        }
    }
    ~Hearing() { fake_host.keep_samples = false; }

    // The next frames, once the frame under way has gone by: the right side is empty in mono.
    Recording record(BoardRig& board, int frames) const {
        board.run_frames(1);
        fake_host.samples.clear();
        board.run_frames(frames);
        Recording played{{fake_host.sample_rate, {}}, {fake_host.sample_rate, {}}};
        const size_t channels = size_t(fake_host.channels);
        for (size_t i = 0; i + channels <= fake_host.samples.size(); i += channels) {
            played.left.samples.push_back(fake_host.samples[i]);
            if (channels > 1) played.right.samples.push_back(fake_host.samples[i + 1]);
        }
        return played;
    }

    Waveform next(BoardRig& board, int frames) const { return record(board, frames).left; }
};

// An unsigned DAC byte at the output: the byte twice over as a 16-bit level, halved, at the
// channel's mixing level.
constexpr double dac_heard(u8 byte, int mixing_level) {
    return (byte * 257) / 2 * mixing_level / 100.0;
}

struct Write {
    u32 address;
    u16 data;
    int cpu = 0;
};

// Bytes, or words on a board whose CPU is 16 bits wide.
inline void write_all(BoardRig& board, const std::vector<Write>& writes, bool words = false) {
    for (const Write& w : writes) {
        if (words) {
            board.write<u16>(w.address, w.data, w.cpu);
        } else {
            board.write(w.address, u8(w.data), w.cpu);
        }
    }
}

// --- Pictures: after the writes, the pens at these places ---------------------------------------

struct PenAt {
    int x, y;
    u32 pen;
};

struct Picture {
    const char* what;
    std::vector<Write> writes;
    std::vector<PenAt> pens;
    int switch_port = -1;  // set first, to `switches`
    u16 switches = 0;
};

struct VideoBoard {
    const char* game;
    RomFiller fill;
    std::vector<Picture> pictures;
    bool words = false;
};

inline void expect_pictures(std::span<const VideoBoard> boards) {
    for (const VideoBoard& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game, b.fill);
        for (const Picture& picture : b.pictures) {
            SCOPED_TRACE(picture.what);
            if (picture.switch_port >= 0) set_switches(picture.switch_port, picture.switches);
            write_all(board, picture.writes, b.words);
            board.draw();
            for (const PenAt& p : picture.pens) {
                EXPECT_EQ(board.color_at(p.x, p.y), p.pen) << "at " << p.x << ", " << p.y;
            }
        }
    }
}

// --- Colours: after the writes, the colours of these pens ---------------------------------------

struct Colour {
    u32 pen;
    Rgb rgb;
};

struct ColourStep {
    std::vector<Write> writes;
    std::vector<Colour> colours;
    bool draw = false;  // first, for a board that sets its colours as it draws
};

struct ColourBoard {
    const char* game;
    std::vector<ColourStep> steps;
    bool words = false;
};

constexpr Rgb grey(u8 level) { return {level, level, level}; }

inline void expect_colours(std::span<const ColourBoard> boards) {
    for (const ColourBoard& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        for (const ColourStep& step : b.steps) {
            write_all(board, step.writes, b.words);
            if (step.draw) board.draw();
            for (const Colour& c : step.colours) {
                EXPECT_EQ(palette_get_color(c.pen), c.rgb) << c.pen;
            }
        }
    }
}

// --- Switches: a DIP bank set to a value of its own, read where the handler reads it -------------

struct SwitchRead {
    u32 address;
    u16 mask, value;
};

struct SwitchBoard {
    const char* game;
    int port;
    u16 switches;
    std::vector<Write> setup;
    std::vector<SwitchRead> reads;
    int frames = 0;  // run after the setup, the CPUs held: a POKEY scanning its paddle inputs
    bool words = false;
};

inline void expect_switches(std::span<const SwitchBoard> boards) {
    for (const SwitchBoard& b : boards) {
        SCOPED_TRACE(b.game);
        BoardRig board(b.game);
        set_switches(b.port, b.switches);
        write_all(board, b.setup, b.words);
        if (b.frames) {
            for (int cpu = 0; cpu < cpu_count; ++cpu) {
                cpu_suspend_for_reason(cpu, true, SUSPEND_REASON_HALT);
            }
            board.run_frames(b.frames);
        }
        for (const SwitchRead& r : b.reads) {
            const u32 read = b.words ? board.read<u16>(r.address) : board.read(r.address);
            EXPECT_EQ(read & r.mask, r.value) << std::hex << r.address;
        }
    }
}

// --- Interrupts: a 6502 program that counts the interrupts it takes ------------------------------

// For the ROM at the top of the address space, `size` bytes up to 0xffff: it enables its
// interrupts and waits, and both the NMI and the IRQ count themselves at 0x80, and write to
// `acknowledge` where the board wants its interrupt acknowledged.
inline std::vector<u8> counting_program(size_t size, u16 acknowledge = 0) {
    std::vector<u8> rom(size, 0xea);
    const u16 base = u16(0x10000 - size);
    const u8 program[] = {0x58, 0x4c, u8(base + 1), u8((base + 1) >> 8)};  // CLI; JMP base + 1
    u8 handler[] = {0xe6, 0x80, 0x8d, u8(acknowledge), u8(acknowledge >> 8), 0x40};
    if (!acknowledge) std::ranges::fill(std::span(handler).subspan(2, 3), u8(0xea));
    const u8 vectors[] = {0x10, u8(base >> 8), 0x00, u8(base >> 8), 0x10, u8(base >> 8)};
    std::ranges::copy(program, rom.begin());
    std::ranges::copy(handler, rom.begin() + 0x10);  // INC 0x80; STA acknowledge; RTI
    std::ranges::copy(vectors, rom.end() - 6);
    return rom;
}

struct InterruptCount {
    const char* game;
    const char* rom;  // the file at the top of the CPU's space
    size_t size;
    int cpu;
    int per_frame;
    u16 acknowledge = 0;
};

inline void expect_interrupt_counts(std::span<const InterruptCount> counts) {
    for (const InterruptCount& c : counts) {
        SCOPED_TRACE(c.game);
        BoardRig board(c.game,
                       patterned_rom_with({{c.rom, counting_program(c.size, c.acknowledge)}}));
        board.run_frames(2);
        const u8 before = board.read(0x80, c.cpu);
        board.run_frames(5);
        EXPECT_EQ(u8(board.read(0x80, c.cpu) - before), 5 * c.per_frame);
    }
}

}  // namespace vesk
