// The speech port and the word tables. Entry i of a table is the phonemes of sample i of the
// game's set; entries that are file names only keep the numbering in step, and never match.
#include "drivers/midway/astrocde_audio.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "core/bus.h"
#include "drivers/driver.h"
#include "drivers/midway/astrocde_video.h"

namespace vesk {
namespace {

// clang-format off
constexpr const char* phoneme_names[] = {
    "EH3", "EH2", "EH1", "PA0", "DT", "A1", "A2", "ZH", "AH2", "I3", "I2", "I1", "M", "N", "B",
    "V", "CH", "SH", "Z", "AW1", "NG", "AH1", "OO1", "OO", "L", "K", "J", "H", "G", "F", "D", "S",
    "A", "AY", "Y1", "UH3", "AH", "P", "O", "I", "U", "Y", "T", "R", "E", "W", "AE", "AE1", "AW2",
    "UH2", "UH1", "UH", "O2", "O1", "IU", "U1", "THV", "TH", "ER", "EH", "E1", "AW", "PA1", "STOP",
};

// A word added or removed here needs the same change at the same place in wow_sample_files, or the
// words after it play the wrong recordings.
constexpr const char* wow_words[] = {
    "AH1I3Y1", "UH1GA1EH1N", "AHAH2", "AE1EH3M", "AE1EH3ND", "anew.wav", "AH1NUHTHER", "AE1NY",
    "anyone.wav", "appear.wav", "AH1UH3R", "UHR", "BABYY1S", "BAE1EH3K", "BE1T", "become.wav",
    "BEHST", "BEH1TER", "BUH3AH2YT", "bones.wav", "BRE1YTH", "but.wav", "can.wav", "KAE1EH3NT",
    "chance.wav", "CHEHST", "KO1O2I3Y1N", "dance.wav", "DE1STRO1UH3I3AY", "DE1VEH1LUH3PT", "DIUU",
    "DONT", "DUUM", "DOO1R", "draw.wav", "DUHNJEH1N", "DUHNJEH1NZ", "each.wav", "eaten.wav",
    "EHSPA0KA2I3Y1P", "EHKPA0SPLOU1D", "fear.wav", "FAH1I3YND", "FAH1I3Y1ND", "FAH1EH3AYR", "FOR",
    "FRUHMM", "garwor.wav", "GEHT", "GEH1T", "GEHEH3T", "GEHTING", "good.wav", "HAH1HAH1HAH1HAH1",
    "HAH1RDER", "hasnt.wav", "have.wav", "HEH1I3VE1WA1I3Y1TS", "HAI1Y1", "HOP", "HUHNGRY",
    "HUHNGGRY", "HERRY", "AH1EH3I3Y", "AH1UH3I3Y", "IF", "I1F", "AH1I3YM", "AH1EH3I3YL",
    "AH1I3Y1L", "IN1", "INSERT", "invisibl.wav", "IT", "lie.wav", "MAE1EH3DJI1KUH1L",
    "MAE1EH3DJI1KUH1L", "MEE1", "MEE1T", "months.wav", "MAH1EH3I3Y", "MAH2AH2EH3I3Y", "MAH1I1Y",
    "MAH1I3Y1", "MAH1I3Y", "MAH1I3YSEHLF", "near.wav", "NEH1VER", "NAH1UH3U1", "UHV", "AWF",
    "WUHN", "O1NLY", "UHVEHN", "PA1", "PEHTS", "PAH1WERFUH1L", "PAH1P", "radar.wav", "REHDY",
    "REHST", "say.wav", "SAH1I3AYEHNS", "SE1Y", "PA0", "start.wav", "THVAYAY", "THVUH", "THVUH1",
    "THUH1", "THVEH1N", "THVRU", "thurwor.wav", "time.wav", "TU1", "TUU1", "TIUU1", "TREH1ZHERT",
    "TRAH1EH3I3Y", "VEHEH3RY", "WA2AYYT", "WOO1R", "WORYER", "watch.wav", "WE1Y", "WEHLKUHM",
    "WERR", "WAH1EH3I3L", "WIL", "WITH", "WIZERD", "wont.wav", "WO1O2R", "WO1ERLD", "WORLINGS",
    "WORLUHK", "YI3U", "Y1IUU", "YIUUI", "Y1IUU1U1", "YI3U1", "Y1IUUL", "YIUU1L", "Y1IUUD",
    "YO2O2R",
};

// The leading string with the star is not a sample, so sample 0 is a.wav. Entry 5 of wow_words,
// anew.wav, thus pairs with the seventh string here.
constexpr const char* wow_sample_files[] = {
    "*wow", "a.wav", "again.wav", "ahh.wav", "am.wav", "and.wav", "anew.wav", "another.wav",
    "any.wav", "anyone.wav", "appear.wav", "are.wav", "are.wav", "babies.wav", "back.wav",
    "beat.wav", "become.wav", "best.wav", "better.wav", "bite.wav", "bones.wav", "breath.wav",
    "but.wav", "can.wav", "cant.wav", "chance.wav", "chest.wav", "coin.wav", "dance.wav",
    "destroy.wav", "develop.wav", "do.wav", "dont.wav", "doom.wav", "door.wav", "draw.wav",
    "dungeon.wav", "dungeons.wav", "each.wav", "eaten.wav", "escape.wav", "explode.wav",
    "fear.wav", "find.wav", "find.wav", "fire.wav", "for.wav", "from.wav", "garwor.wav", "get.wav",
    "get.wav", "get.wav", "getting.wav", "good.wav", "hahahaha.wav", "harder.wav", "hasnt.wav",
    "have.wav", "heavyw.wav", "hey.wav", "hope.wav", "hungry.wav", "hungry.wav", "hurry.wav",
    "i.wav", "i.wav", "if.wav", "if.wav", "im.wav", "i1.wav", "ill.wav", "in.wav", "insert.wav",
    "invisibl.wav", "it.wav", "lie.wav", "magic.wav", "magical.wav", "me.wav", "meet.wav",
    "months.wav", "my.wav", "my.wav", "my.wav", "my.wav", "my.wav", "myself.wav", "near.wav",
    "never.wav", "now.wav", "of.wav", "off.wav", "one.wav", "only.wav", "oven.wav", "pause.wav",
    "pets.wav", "powerful.wav", "pop.wav", "radar.wav", "ready.wav", "rest.wav", "say.wav",
    "science.wav", "see.wav", "spause.wav", "start.wav", "the.wav", "the.wav", "the.wav",
    "the.wav", "then.wav", "through.wav", "thurwor.wav", "time.wav", "to.wav", "to.wav", "to.wav",
    "treasure.wav", "try.wav", "very.wav", "wait.wav", "war.wav", "warrior.wav", "watch.wav",
    "we.wav", "welcome.wav", "were.wav", "while.wav", "will.wav", "with.wav", "wizard.wav",
    "wont.wav", "wor.wav", "world.wav", "worlings.wav", "worlock.wav", "you.wav", "you.wav",
    "you.wav", "you.wav", "you.wav", "youl.wav", "youl.wav", "youd.wav", "your.wav",
};

constexpr const char* gorf_words[] = {
    "A2AYY1", "A2E1", "UH1GEH1I3N", "AE1EH2M", "AEM", "AE1EH3ND", "UH1NAH2I1YLA2SHUH2N",
    "AH2NUHTHER", "AH1NUHTHVRR", "AH1R", "UHR", "UH1VEH1EH3NNDJER", "BAEEH3D", "BAEEH1D", "BE",
    "BEH3EH1N", "buht", "BUH1DTTEH2NN", "KUHDEH2T", "KAE1NUH1T", "KAE1EH3PTI3N",
    "KRAH2UH3NI3KUH3O2LZ", "KO1UH3I3E1N", "KO1UH3I3E1NS", "KERNAH2L", "KAH1NCHEHSNEHS",
    "DE1FEH1NDER", "DE1STRO1I1Y", "DE1STRO1I1Y1D", "DU1UM", "DRAW1S", "EHMPAH2I3YR", "EHND",
    "EH1NEH1MY", "EH1SKA1E1P", "FLEHGSHIP", "FOR", "GUH1LAEKTI1K", "DJEH2NERUH3L", "GDTO1O1RRFF",
    "GDTO1RFYA2N", "GDTO1RFE1EH2N", "GDTO1RFYA2NS", "HAH1HAH1HAH1HAH1", "hahaher.wav", "HUHRDER",
    "HAE1EH3V", "HI1TI1NG", "AH1I1Y", "AH1I1Y1", "I1MPAH1SI1BL", "IN*", "INSERT", "I1S", "LI1V",
    "LAWNG", "MEE1T", "MUU1V", "MAH2I1Y", "MAH2I3Y", "NIR", "NEHKST", "NUH3AH2YS", "NO",
    "NAH1O1U1W", "PA1", "PLA1AYER", "PRE1PAE1ER", "PRI1SI3NEH3RS", "PRUH2MOTEH3D", "POO1IUSH",
    "RO1U1BAH1T", "RO1U1BAH1TS", "RO1U1BAH1UH3TS", "SEK", "SHIP", "SHAH1UH3T", "SUHM", "SPA2I3YS",
    "PA0", "SERVAH2I1Y1VUH3L", "TAK", "THVUH", "THVUH1", "THUH", "TAH1EH3YM", "TU", "TIUU1",
    "UH2NBE1AYTUH3BUH3L", "WORAYY1EH3R", "WORAYY1EH3RS", "WI1L", "Y1I3U1", "YIUU1U1", "YI1U1U1",
    "Y1IUU1U1", "Y1I1U1U1", "YOR", "YU1O1RSEH1LF", "s.wav", "FO1R", "FO2R", "WIL", "GDTO1RVYA2N",
    "KO1UH3I3AYNN", "UH1TAEEH3K", "BAH2I3Y1T", "KAH1NKER", "DYVAH1U1ER", "DUHST", "GAE1LUH1KSY",
    "GAH1EH3T", "PAH1I1R", "TRAH2I1Y", "SU1PRE1N", "AWL", "HA2AYL", "EH1MPAH1I1R",
};

constexpr const char* gorf_sample_files[] = {
    "*gorf", "a.wav", "a.wav", "again.wav", "am.wav", "am.wav", "and.wav", "anhilatn.wav",
    "another.wav", "another.wav", "are.wav", "are.wav", "avenger.wav", "bad.wav", "bad.wav",
    "be.wav", "been.wav", "but.wav", "button.wav", "cadet.wav", "cannot.wav", "captain.wav",
    "chronicl.wav", "coin.wav", "coins.wav", "colonel.wav", "consciou.wav", "defender.wav",
    "destroy.wav", "destroyd.wav", "doom.wav", "draws.wav", "empire.wav", "end.wav", "enemy.wav",
    "escape.wav", "flagship.wav", "for.wav", "galactic.wav", "general.wav", "gorf.wav",
    "gorphian.wav", "gorphian.wav", "gorphins.wav", "hahahahu.wav", "hahaher.wav", "harder.wav",
    "have.wav", "hitting.wav", "i.wav", "i.wav", "impossib.wav", "in.wav", "insert.wav", "is.wav",
    "live.wav", "long.wav", "meet.wav", "move.wav", "my.wav", "my.wav", "near.wav", "next.wav",
    "nice.wav", "no.wav", "now.wav", "pause.wav", "player.wav", "prepare.wav", "prisonrs.wav",
    "promoted.wav", "push.wav", "robot.wav", "robots.wav", "robots.wav", "seek.wav", "ship.wav",
    "shot.wav", "some.wav", "space.wav", "spause.wav", "survival.wav", "take.wav", "the.wav",
    "the.wav", "the.wav", "time.wav", "to.wav", "to.wav", "unbeatab.wav", "warrior.wav",
    "warriors.wav", "will.wav", "you.wav", "you.wav", "you.wav", "you.wav", "your.wav", "your.wav",
    "yourself.wav", "s.wav", "for.wav", "for.wav", "will.wav", "gorph.wav", "coin.wav",
    "attack.wav", "bite.wav", "conquer.wav", "devour.wav", "dust.wav", "galaxy.wav", "got.wav",
    "power.wav", "try.wav", "supreme.wav", "all.wav", "hail.wav", "emperor.wav",
};
// clang-format on

constexpr int speech_channel = 0;
constexpr int speech_rate = 11025;
// This and phoneme_stop are places in phoneme_names, counted from 0: PA0 is its fourth name and
// STOP its last.
constexpr u8 phoneme_pa0 = 3;
constexpr u8 phoneme_stop = 63;

// No word is longer than this; a longer run of phonemes can match nothing until it is cleared.
constexpr size_t word_capacity = 24;

constexpr size_t longest(std::span<const char* const> words) {
    size_t most = 0;
    for (const std::string_view word : words) most = std::max(most, word.size());
    return most;
}
// A word may fill the buffer exactly, because no terminator is stored. A longer entry could never
// be gathered whole, so the build fails instead of the word silently going unspoken.
static_assert(longest(wow_words) <= word_capacity && longest(gorf_words) <= word_capacity);
// With this, one phoneme fits an empty word, so overflow can only come from a run of several.
static_assert(longest(phoneme_names) < word_capacity);

// The phonemes gathered so far, and whether they have grown past any word.
struct Word {
    std::array<char, word_capacity> text{};
    u8 length = 0;
    bool overflowed = false;

    // The text carries no terminator and may hold leftovers past its length, so it is read only
    // through this view. append never lets length pass the capacity; the bound keeps the view
    // inside the array in any case.
    std::string_view view() const { return {text.data(), std::min<size_t>(length, word_capacity)}; }
    // An overflowed word does not count as empty: gorf_speech_r has to take the phonemes that
    // follow as more of it, not as the start of a new word.
    bool empty() const { return length == 0 && !overflowed; }
    void clear() {
        length = 0;
        overflowed = false;
    }
    void append(std::string_view more) {
        const size_t now = view().size();
        // A phoneme goes in whole or not at all. With 22 characters held, EH1 would make 25, so
        // the text stays at 22 and the flag is set. From then on even a phoneme short enough to
        // fit is refused, since the text would no longer be what was spoken.
        if (overflowed || now + more.size() > word_capacity) {
            overflowed = true;
            return;
        }
        std::ranges::copy(more, text.begin() + long(now));
        length = u8(now + more.size());
    }
};

// Carried from one speech read to the next, as each read brings a single phoneme. plural is one
// higher than the entry so that 0 can mean none, though 0 is itself a valid entry. Wizard of Wor
// uses word alone.
struct {
    Word word;
    Word last_word;
    int plural = 0;  // 1 + the entry of a word that an S may follow
} speech;

// The upper lines of the port's address: the Z80's A or B.
u8 upper_address() { return u8(port_address() >> 8); }

// The mask keeps the index within the 64 names, whatever the two upper bits hold.
const char* phoneme_name(u8 phoneme) { return phoneme_names[phoneme & 0x3f]; }

// The entry that the word is, or -1.
int find_word(std::span<const char* const> table, const Word& word) {
    // The text of an overflowed word is only the beginning of what was spoken, so no entry may be
    // taken from it.
    if (word.overflowed) return -1;
    // The table holds C strings, but comparing them with a string_view compares characters, not
    // pointers. Where a spelling stands twice, the first entry wins.
    const auto found = std::ranges::find(table, word.view());
    return found == table.end() ? -1 : int(found - table.begin());
}

// The words and the plural S share one channel, the one that speech_status watches. The rate is
// set after the start, so that it applies to the sample just begun.
void play_word(int sample) {
    sample_start(speech_channel, sample, false);
    sample_set_freq(speech_channel, speech_rate);
}

// The words that Gorf may follow with a plural S, and the sample of that S.
constexpr std::string_view plural_words[] = {"GDTO1RFYA2N", "RO1U1BAH1T", "KO1UH3I3E1N",
                                             "WORAYY1EH3R"};
// The place of s.wav in gorf_sample_files, not counting the starred string. A sample added or
// removed before it changes this number too.
constexpr int plural_s_sample = 99;

template <int CoinCounters>
u8 astrocade_io(u32 offset) {
    const u8 v = upper_address() & 0x0f;
    const bool on = !bit(v, 0);
    // Bit 0 of the upper address is the state, inverted, and bits 1 to 3 choose the output; the
    // second port adds 8. Upper address 0x04 gives selector 2 and on, so sparkle 0 is switched on,
    // and 0x05 switches it off. Selectors 0 and 1 are coin counters, 2 to 5 are sparkles 0 to 3,
    // and 7 is a third counter only where CoinCounters is above 2. The others, 8 and up included,
    // do nothing.
    const u32 selector = (v >> 1) + 8 * offset;
    if (selector < 2 || (CoinCounters > 2 && selector == 7)) {
        coin_counter_update(selector == 7 ? 2 : selector, on);
    } else if (selector >= 2 && selector <= 5) {
        astrocade_sparkle_set(int(selector - 2), on);
    }
    return 0;
}

// Bit 7 is 1 when no word is playing and 0 while one is, which lets a game wait before it sends
// more. The other seven bits are input port 2 unchanged.
u8 speech_status() {
    return u8((input_port_read(2) & 0x7f) | (sample_playing(speech_channel) ? 0 : 0x80));
}

}  // namespace

const SamplesInterface wow_samples{8, 25, wow_sample_files};
const SamplesInterface gorf_samples{8, 25, gorf_sample_files};
// Nothing needs setting up, so start just reports success: the words themselves are played through
// the samples interface.
const CustomSoundInterface astrocade_speech{.start = [](const SoundSlot&) { return true; }};

void astrocade_speech_start() {
    start_state("astrocade_speech", speech, speech.word.text, speech.word.length,
                speech.word.overflowed, speech.plural);
}

// Each read delivers one phoneme in the low six bits of the upper address. Phonemes 14, 59, 31 and
// 42 build B, BEH, BEHS and BEHST; the last is entry 16, so best.wav plays and the word is
// emptied. A match plays at once, without waiting for a longer word.
u8 wow_speech_r(u32) {
    const u8 address = upper_address();
    const u8 phoneme = address & 0x3f;
    if (phoneme == phoneme_stop) {
        sample_stop(speech_channel);
        speech.word.clear();
        return address;
    }
    // A pause drops whatever was gathered without a match, so that the next word starts clean. The
    // PA0 then appended is an entry of its own, which plays spause.wav and empties the word again.
    if (phoneme == phoneme_pa0) speech.word.clear();
    speech.word.append(phoneme_name(phoneme));
    if (const int entry = find_word(wow_words, speech.word); entry >= 0) {
        play_word(entry);
        speech.word.clear();
    }
    return address;
}

u8 gorf_speech_r(u32) {
    const u8 address = upper_address();
    const u8 phoneme = address & 0x3f;
    error_log_printf("Date : %d Speech : %s at intonation %d\n", phoneme, phoneme_name(phoneme),
                     address >> 6);
    // STOP leaves plural as it is, so an S sent after it can still be taken as the ending of the
    // last word.
    if (phoneme == phoneme_stop) {
        sample_stop(speech_channel);
        if (speech.word.view().size() > 2) {
            error_log_printf("Clearing sample %.*s\n", int(speech.word.view().size()),
                             speech.word.view().data());
        }
        speech.word.clear();
        return address;
    }
    // Only the first phoneme of a word can be a plural ending. An S in the middle of a word goes
    // to the other branch and is simply added.
    if (speech.word.empty()) {
        speech.word.append(phoneme_name(phoneme));
        if (speech.plural != 0) {
            error_log_printf("found a possible plural at %d\n", speech.plural - 1);
            if (speech.word.view() == "S") {
                play_word(plural_s_sample);
                speech.word.clear();
                speech.last_word.clear();
                return address;
            }
        }
        // The word has begun with something other than the awaited S, so the chance of a plural is
        // gone.
        speech.plural = 0;
    } else {
        speech.word.append(phoneme_name(phoneme));
    }
    error_log_printf("Total word = %.*s\n", int(speech.word.view().size()),
                     speech.word.view().data());

    const int entry = find_word(gorf_words, speech.word);
    if (entry < 0) return address;
    // A word plays as soon as it is complete, before an S could arrive, so the ending needs a
    // sample of its own. RO1U1BAH1T is entry 71: robot.wav plays and plural becomes 72, and if S
    // comes next, s.wav plays. This has to be done before the word is cleared below.
    if (std::ranges::find(plural_words, speech.word.view()) != std::end(plural_words)) {
        speech.plural = entry + 1;
        speech.last_word = speech.word;
        error_log_printf("Storing sample position %d and copying string %.*s\n", speech.plural,
                         int(speech.last_word.view().size()), speech.last_word.view().data());
    } else {
        speech.plural = 0;
    }
    play_word(entry);
    error_log_printf("Playing sample %d", entry);
    speech.word.clear();
    return address;
}

u8 wow_status_r(u32) { return speech_status(); }
u8 gorf_status_r(u32) { return speech_status(); }

u8 wow_io_r(u32 offset) { return astrocade_io<3>(offset); }
u8 gorf_io_r(u32 offset) { return astrocade_io<2>(offset); }

}  // namespace vesk
