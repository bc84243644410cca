/*
 * Describes three sound boards as tables of linked nodes and turns the program's byte writes into
 * values for their input nodes. A write handler splits its byte into fields and passes each to
 * `discrete_sound_w` under an input address; oscillators, noise sources and filters then work from
 * the input nodes. In each table the sounds meet in adders that lead to the node `output`.
 * Handlers and tables are tied together by the address enums, so a changed address or field width
 * has to be matched on both sides.
 */
#include "drivers/atari/asteroid_audio.h"

#include "base/bits.h"

namespace vesk {
namespace {

// The inputs' addresses.
enum Input : u32 {
    // The first six addresses double as the offsets that `asteroid_sounds_w` passes on unchanged,
    // so they cannot be renumbered freely.
    SAUCER = 0,
    SAUCER_FIRE = 1,
    SAUCER_SIZE = 2,
    THRUST = 3,
    SHIP_FIRE = 4,
    LIFE = 5,
    THUMP_ON = 16,
    THUMP_PITCH = 17,
    THUMP_DUTY = 18,
    EXPLOSION_LEVEL = 32,
    EXPLOSION_PITCH = 33,
};

constexpr int all_bits = 63;

constexpr auto saucer_on = discrete_node(3), saucer_fire_on = discrete_node(4);
constexpr auto small_saucer = discrete_node(5), thrust_on = discrete_node(6);
constexpr auto ship_fire_on = discrete_node(7), life_on = discrete_node(8);
constexpr auto thump_on = discrete_node(1), thump_pitch = discrete_node(2);
constexpr auto thump_duty = discrete_node(18), explosion_level = discrete_node(9);
constexpr auto explosion_pitch = discrete_node(17);
constexpr auto thump_wave = discrete_node(11), thump = discrete_node(10);
// The size bit moves both offsets: at 0 the pitch swings around 2500 at a rate of 7, at 1 around
// 1500 (2500 - 1000) at a rate of 3 (7 - 4).
constexpr auto saucer_offset = discrete_node(25), warble_offset = discrete_node(24);
constexpr auto warble_rate = discrete_node(23), warble = discrete_node(22);
constexpr auto saucer_pitch = discrete_node(21), saucer = discrete_node(20);
// The filter follows the 0 or 1 of the fire input with a time constant of 10 ms (10000 ohms times
// 1 uF). Subtracting 1 and negating turns its output d into 1 - d, so the pitch is 2000 * (1 - d):
// 2000 at first, 1500 once d is 0.25, and towards 0 while the input stays 1.
constexpr auto ship_fire_decay = discrete_node(34), ship_fire_fall = discrete_node(33);
constexpr auto ship_fire_rise = discrete_node(32), ship_fire_pitch = discrete_node(31);
constexpr auto ship_fire = discrete_node(30);
// The same chain from a top pitch of 4000: d = 0.25 gives 3000.
constexpr auto saucer_fire_decay = discrete_node(44), saucer_fire_fall = discrete_node(43);
constexpr auto saucer_fire_rise = discrete_node(42), saucer_fire_pitch = discrete_node(41);
constexpr auto saucer_fire = discrete_node(40);
constexpr auto thrust_noise = discrete_node(51), thrust = discrete_node(50);
constexpr auto explosion_noise = discrete_node(61), explosion = discrete_node(60);
constexpr auto life = discrete_node(70);
constexpr auto tones = discrete_node(91), all_sounds = discrete_node(92);
constexpr auto output = discrete_node(90);

// A fire tone falls from its top pitch as the capacitor behind it charges.
constexpr DiscreteNodeDesc asteroid_nodes[] = {
    dss_input(saucer_on, SAUCER, all_bits),
    dss_input(saucer_fire_on, SAUCER_FIRE, all_bits),
    dss_input(small_saucer, SAUCER_SIZE, all_bits),
    dss_input(thrust_on, THRUST, all_bits),
    dss_input(ship_fire_on, SHIP_FIRE, all_bits),
    dss_input(life_on, LIFE, all_bits),
    dss_input(thump_on, THUMP_ON, all_bits),
    dss_input(thump_pitch, THUMP_PITCH, all_bits, 14.0 / 3, 20),
    dss_input(thump_duty, THUMP_DUTY, all_bits, 11.0 / 3, 33),
    dss_input(explosion_level, EXPLOSION_LEVEL, all_bits, 20.0 / 3),
    dss_input(explosion_pitch, EXPLOSION_PITCH, all_bits, 1000),

    dss_squarewave(thump_wave, thump_on, thump_pitch, 100, thump_duty),
    dst_rcfilter(thump, 1, thump_wave, 3300, 0.1e-6),

    dst_gain(saucer_offset, 1, small_saucer, -1000),
    dst_gain(warble_offset, 1, small_saucer, -4),
    dst_adder(warble_rate, 1, warble_offset, 7),
    dss_sinewave(warble, 1, warble_rate, 1000),
    dst_adder(saucer_pitch, 1, warble, saucer_offset, 2500),
    dss_sinewave(saucer, saucer_on, saucer_pitch, 100),

    dst_rcfilter(ship_fire_decay, 1, ship_fire_on, 10000, 1e-6),
    dst_adder(ship_fire_fall, 1, ship_fire_decay, -1),
    dst_gain(ship_fire_rise, 1, ship_fire_fall, -1),
    dst_gain(ship_fire_pitch, 1, ship_fire_rise, 2000),
    dss_sinewave(ship_fire, ship_fire_on, ship_fire_pitch, 100),

    dst_rcfilter(saucer_fire_decay, 1, saucer_fire_on, 10000, 1e-6),
    dst_adder(saucer_fire_fall, 1, saucer_fire_decay, -1),
    dst_gain(saucer_fire_rise, 1, saucer_fire_fall, -1),
    dst_gain(saucer_fire_pitch, 1, saucer_fire_rise, 4000),
    dss_sinewave(saucer_fire, saucer_fire_on, saucer_fire_pitch, 100),

    dss_noise(thrust_noise, thrust_on, 12000, 100),
    dst_rcfilter(thrust, 1, thrust_noise, 400, 1e-6),
    dss_noise(explosion_noise, 1, explosion_pitch, explosion_level),
    dst_rcfilter(explosion, 1, explosion_noise, 400, 1e-6),
    dss_sinewave(life, life_on, 3000, 100),

    dst_adder(tones, 1, thump, saucer, ship_fire, saucer_fire),
    dst_adder(all_sounds, 1, thrust, explosion, life, tones),
    dst_gain(output, 1, all_sounds, 40),
    dso_output(output, output),
};

// The thrust sounds while its bit is 0.
constexpr DiscreteNodeDesc astdelux_nodes[] = {
    dss_input(thrust_on, THRUST, all_bits, -1, 1, 1),
    dss_input(explosion_level, EXPLOSION_LEVEL, all_bits, 20.0 / 3),
    dss_input(explosion_pitch, EXPLOSION_PITCH, all_bits, 1000),
    dss_noise(thrust_noise, thrust_on, 12000, 100),
    dst_rcfilter(thrust, 1, thrust_noise, 400, 1e-6),
    dss_noise(explosion_noise, 1, explosion_pitch, explosion_level),
    dst_rcfilter(explosion, 1, explosion_noise, 400, 1e-6),
    dst_adder(tones, 1, thrust, explosion),
    dst_gain(output, 1, tones, 160),
    dso_output(output, output),
};

enum LanderInput : u32 { VOLUME = 0, TONE_3K = 1, TONE_6K = 2, CRASH = 3 };

// Some numbers repeat those above (10 is `thump` there and `tone_3k` here), which works because no
// table uses both sets; `output` is common to all three.
constexpr auto lander_volume = discrete_node(52), tone_3k_on = discrete_node(50);
constexpr auto tone_6k_on = discrete_node(51), crash_on = discrete_node(53);
constexpr auto tone_3k = discrete_node(10), tone_6k = discrete_node(20);
// The volume scales both noises. The rumble has no switch of its own and falls silent at volume 0;
// the crash needs its bit set and a volume above 0.
constexpr auto rumble_level = discrete_node(32), rumble_noise = discrete_node(31);
constexpr auto rumble = discrete_node(30), crash_level = discrete_node(41);
constexpr auto crash = discrete_node(40);

// A double, so that the fractions taken of it are not cut to whole numbers: an eighth is 4095.875.
constexpr double full_scale = 32767;

constexpr DiscreteNodeDesc llander_nodes[] = {
    dss_input(lander_volume, VOLUME, 3),
    dss_input(tone_3k_on, TONE_3K, 3),
    dss_input(tone_6k_on, TONE_6K, 3),
    dss_input(crash_on, CRASH, 3),
    dss_sinewave(tone_3k, tone_3k_on, 3000, full_scale / 8),
    dss_sinewave(tone_6k, tone_6k_on, 6000, full_scale / 8),
    dst_gain(rumble_level, 1, lander_volume, full_scale * 3 / 32),
    dss_noise(rumble_noise, 1, 12000, rumble_level),
    dst_rcfilter(rumble, 1, rumble_noise, 47000, 0.1e-6),
    dst_gain(crash_level, 1, lander_volume, full_scale / 16),
    dss_noise(crash, crash_on, 12000, crash_level),
    dst_adder(output, 1, tone_3k, tone_6k, rumble, crash),
    dso_output(output, output),
};

}  // namespace

const DiscreteInterface asteroid_discrete{asteroid_nodes};
const DiscreteInterface astdelux_discrete{astdelux_nodes};
const DiscreteInterface llander_discrete{llander_nodes};

void asteroid_explode_w(u32, u8 data) {
    discrete_sound_w(EXPLOSION_LEVEL, u8(bits(data, 2, 4)));
    // The top two bits divide 12 by 1 to 4, which leaves no remainder: 12, 6, 4 or 3, scaled by
    // the input to noise rates from 12000 down to 3000.
    discrete_sound_w(EXPLOSION_PITCH, u8(12 / (bits(data, 6, 2) + 1)));
}

void asteroid_thump_w(u32, u8 data) {
    discrete_sound_w(THUMP_ON, data & 0x10);
    // Inverted, so a higher nibble gives a lower pitch: 0 is sent as 15 and becomes 15 * 14 / 3 +
    // 20 = 90, while 15 is sent as 0 and becomes 20. The duty takes the nibble as it is, from 33
    // up to 88.
    discrete_sound_w(THUMP_PITCH, u8(bits(data, 0, 4) ^ 0x0f));
    discrete_sound_w(THUMP_DUTY, u8(bits(data, 0, 4)));
}

// The bit has to arrive as 0 or 1, since the fire and saucer chains calculate with it; a raw 0x80
// would throw their pitches far off.
void asteroid_sounds_w(u32 offset, u8 data) { discrete_sound_w(offset, bit(data, 7)); }

void astdelux_sounds_w(u32, u8 data) { discrete_sound_w(THRUST, bit(data, 7)); }

// Data 0x2b gives volume 3, the 6000 tone and the crash, without the 3000 tone. The switches
// arrive as 0 or their bit's own value, which is enough because they only gate a source.
void llander_sounds_w(u32, u8 data) {
    discrete_sound_w(VOLUME, data & 0x07);
    discrete_sound_w(TONE_3K, data & 0x10);
    discrete_sound_w(TONE_6K, data & 0x20);
    discrete_sound_w(CRASH, data & 0x08);
}

}  // namespace vesk
