// The CPS boards' configurations. Each game's board has its layer control, its tile-group masks
// and, on the later ones, an identification register and a multiplier at offsets of its own, and
// some boards hold their tiles in another bank of the graphics ROMs. Games without a row of their
// own run with the row "cps2".
#include <string_view>

#include "drivers/capcom/cps_video.h"

namespace vesk {
namespace {

// Each set lists four register offsets, and the place in the list matters as much as the values:
// `masks_6e` holds the same four offsets as this set in reverse. The rows that use this set have
// their layer control at 0x66, just below its first offset. These sets are shared between rows, so
// a change to one changes the board of each row that names it; a board that differs needs a set of
// its own.
constexpr std::array<int, 4> masks_68{0x68, 0x6a, 0x6c, 0x6e};
// Descending, with the highest offset first. The rows that name this set have their layer control
// at 0x60, clear of the four offsets. Sorting the list would turn it into `masks_68` and give each
// mask the register of another.
constexpr std::array<int, 4> masks_6e{0x6e, 0x6c, 0x6a, 0x68};
// Follows on from a layer control at 0x62: the next four even offsets, 0x64 to 0x6a.
constexpr std::array<int, 4> masks_64{0x64, 0x66, 0x68, 0x6a};
// Not a plain run: the offsets alternate between a low pair, 0x66 and 0x68, and a high pair, 0x70
// and 0x72. The rows that use it have their layer control at 0x6e, between the two pairs, so
// filling in the list by steps of 2 would be wrong here.
constexpr std::array<int, 4> masks_66{0x66, 0x70, 0x68, 0x72};
// Used with a layer control at 0x52, again the offset just below the first mask.
constexpr std::array<int, 4> masks_54{0x54, 0x56, 0x58, 0x5a};
// Named after its lowest offset, which comes last, whereas the other sets are named after their
// first entry. The order is descending, as in `masks_6e`.
constexpr std::array<int, 4> masks_60{0x66, 0x64, 0x62, 0x60};
// The empty braces set all four entries to 0. Rows that name it, such as "mercs" and "qad",
// thereby state the absence of masks outright instead of leaving the field out.
constexpr std::array<int, 4> no_masks{};

// The first three entries belong to the tile layers and the last two to the star fields, which
// share the bits 0x30 here. All the enable masks in the table stay below bit 6, because `layer_at`
// in cps_frame.cpp takes the drawing order from bits 6 to 13 of the layer control: its field k
// starts at bit 6 + 2k.
constexpr std::array<int, 5> enable_with_stars{0x02, 0x04, 0x08, 0x30, 0x30};
// The same tile layer bits as `enable_with_stars`, but with 0 for both star fields: a mask without
// bits can match nothing in the register.
constexpr std::array<int, 5> enable_248{0x02, 0x04, 0x08, 0, 0};

// clang-format off
constexpr CpsGameConfig cps_game_configs[] = {
    {.names = "forgottn lostwrld", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_with_stars,
     .code_fixup = CodeFixup::forgottn},
    {.names = "ghouls ghoulsu daimakai", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_with_stars,
     .code_fixup = CodeFixup::ghouls},
    {.names = "strider striderj stridrja", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_with_stars,
     .scroll1_bank = 1, .scroll3_bank = 1},
    {.names = "dw dwj", .layer_control_register = 0x6c,
     .priority_mask_registers = {0x6a, 0x68, 0x66, 0x64}, .layer_enable_masks = enable_248,
     .scroll2_bank = 1, .scroll3_bank = 1},
    {.names = "willow willowj", .layer_control_register = 0x70,
     .priority_mask_registers = {0x6e, 0x6c, 0x6a, 0x68},
     .layer_enable_masks = {0x20, 0x10, 0x08, 0, 0}, .scroll2_bank = 1},
    {.names = "unsquad area88", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = {0x20, 0x10, 0x08, 0, 0},
     .scroll3_first = 1},
    {.names = "ffight ffightj", .board_id_register = 0x60, .board_id_value = 0x0004,
     .layer_control_register = 0x6e, .priority_mask_registers = masks_66,
     .layer_enable_masks = {0x02, 0x0c, 0x0c, 0, 0}, .scroll2_first = 1, .scroll3_first = 1},
    {.names = "ffightu", .layer_control_register = 0x66, .priority_mask_registers = masks_68,
     .layer_enable_masks = enable_with_stars, .scroll2_first = 1, .scroll3_first = 1},
    {.names = "1941 1941j", .board_id_register = 0x60, .board_id_value = 0x0005,
     .layer_control_register = 0x68, .priority_mask_registers = {0x6a, 0x6c, 0x6e, 0x70},
     .layer_enable_masks = {0x02, 0x08, 0x20, 0x14, 0x14},
     .scroll3_first = 0x400, .scroll3_last = 0x7ff},
    {.names = "mercs mercsu mercsj", .board_id_register = 0x60, .board_id_value = 0x0402,
     .layer_control_register = 0x6c, .priority_mask_registers = no_masks,
     .layer_enable_masks = enable_248, .scroll2_first = 0x600, .scroll2_last = 0x5bff,
     .scroll3_first = 0x700, .scroll3_last = 0x17ff, .code_fixup = CodeFixup::mercs},
    {.names = "msword mswordu mswordj", .board_id_register = 0x6e, .board_id_value = 0x0403,
     .layer_control_register = 0x62, .priority_mask_registers = masks_64,
     .layer_enable_masks = {0x20, 0x04, 0x02, 0, 0}, .scroll2_first = 0x2800,
     .scroll2_last = 0x37ff, .code_fixup = CodeFixup::knights},
    {.names = "mtwins chikij", .board_id_register = 0x5e, .board_id_value = 0x0404,
     .layer_control_register = 0x52, .priority_mask_registers = masks_54,
     .layer_enable_masks = {0x08, 0x30, 0x30, 0, 0}, .scroll2_last = 0x3fff,
     .scroll3_first = 0xe00},
    {.names = "nemo nemoj", .board_id_register = 0x4e, .board_id_value = 0x0405,
     .layer_control_register = 0x42, .priority_mask_registers = {0x44, 0x46, 0x48, 0x4a},
     .layer_enable_masks = {0x04, 0x22, 0x22, 0, 0}},
    {.names = "cawing cawingj", .board_id_register = 0x40, .board_id_value = 0x0406,
     .layer_control_register = 0x4c, .priority_mask_registers = {0x4a, 0x48, 0x46, 0x44},
     .layer_enable_masks = {0x10, 0x0a, 0x0a, 0, 0}},
    {.names = "sf2 sf2ua sf2ub sf2ja", .board_id_register = 0x48, .board_id_value = 0x0407,
     .layer_control_register = 0x54, .priority_mask_registers = {0x52, 0x50, 0x4e, 0x4c},
     .layer_enable_masks = {0x08, 0x10, 0x02, 0, 0},
     .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "sf2ue", .board_id_register = 0xd0, .board_id_value = 0x0408,
     .layer_control_register = 0xdc, .priority_mask_registers = {0xda, 0xd8, 0xd6, 0xd4},
     .layer_enable_masks = {0x10, 0x0a, 0x0a, 0, 0},
     .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "sf2ui", .board_id_register = 0x5e, .board_id_value = 0x0404,
     .layer_control_register = 0x52, .priority_mask_registers = masks_54,
     .layer_enable_masks = {0x08, 0x30, 0x30, 0, 0},
     .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "sf2j", .board_id_register = 0x6e, .board_id_value = 0x0403,
     .layer_control_register = 0x62, .priority_mask_registers = masks_64,
     .layer_enable_masks = {0x20, 0x04, 0x02, 0, 0},
     .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "sf2jc", .board_id_register = 0x60, .board_id_value = 0x0402,
     .layer_control_register = 0x6c, .priority_mask_registers = no_masks,
     .layer_enable_masks = enable_248, .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "3wonders 3wonderu wonder3", .board_id_register = 0x72, .board_id_value = 0x0800,
     .mult_factor1_register = 0x4e, .mult_factor2_register = 0x4c,
     .mult_result_lo_register = 0x4a, .mult_result_hi_register = 0x48,
     .layer_control_register = 0x68, .priority_mask_registers = masks_60,
     .layer_enable_masks = {0x20, 0x04, 0x08, 0x12, 0x12}, .scroll2_bank = 1,
     .code_fixup = CodeFixup::wonders3},
    {.names = "kod kodu kodj kodb", .mult_factor1_register = 0x5e, .mult_factor2_register = 0x5c,
     .mult_result_lo_register = 0x5a, .mult_result_hi_register = 0x58,
     .layer_control_register = 0x60, .priority_mask_registers = masks_6e,
     .layer_enable_masks = {0x30, 0x08, 0x30, 0, 0}},
    {.names = "captcomm captcomu captcomj", .mult_factor1_register = 0x46,
     .mult_factor2_register = 0x44, .mult_result_lo_register = 0x42,
     .mult_result_hi_register = 0x40, .layer_control_register = 0x60,
     .priority_mask_registers = masks_6e, .layer_enable_masks = {0x20, 0x12, 0x12, 0, 0}},
    {.names = "knights knightsu knightsj", .mult_factor1_register = 0x46,
     .mult_factor2_register = 0x44, .mult_result_lo_register = 0x42,
     .mult_result_hi_register = 0x40, .layer_control_register = 0x68,
     .priority_mask_registers = masks_60, .layer_enable_masks = {0x20, 0x10, 0x02, 0, 0},
     .code_fixup = CodeFixup::knights},
    {.names = "sf2ce sf2ceua sf2ceub sf2cej sf2rb sf2rb2 sf2red sf2v004 sf2accp2 sf2t sf2tj",
     .mult_factor1_register = 0x40, .mult_factor2_register = 0x42,
     .mult_result_lo_register = 0x44, .mult_result_hi_register = 0x46,
     .layer_control_register = 0x66, .priority_mask_registers = masks_68,
     .layer_enable_masks = enable_248, .scroll1_bank = 2, .scroll2_bank = 2, .scroll3_bank = 2},
    {.names = "varth varthu", .layer_control_register = 0x6e,
     .priority_mask_registers = masks_66, .layer_enable_masks = {0x02, 0x0c, 0x0c, 0, 0},
     .scroll3_first = 0xc00, .scroll3_last = 0xfff},
    {.names = "varthj", .mult_factor1_register = 0x4e, .mult_factor2_register = 0x4c,
     .mult_result_lo_register = 0x4a, .mult_result_hi_register = 0x48,
     .layer_control_register = 0x60, .priority_mask_registers = masks_6e,
     .layer_enable_masks = {0x20, 0x06, 0x06, 0, 0},
     .scroll3_first = 0xc00, .scroll3_last = 0xfff},
    {.names = "cworld2j", .layer_control_register = 0x60, .priority_mask_registers = masks_6e,
     .layer_enable_masks = {0x20, 0x14, 0x14, 0, 0}},
    {.names = "wof wofa megaman rockmanj pnickj", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_with_stars},
    {.names = "wofu wofj", .layer_control_register = 0x62, .priority_mask_registers = masks_64,
     .layer_enable_masks = {0x10, 0x08, 0x04, 0, 0}},
    {.names = "dino dinoj", .layer_control_register = 0x4a,
     .priority_mask_registers = {0x4c, 0x4e, 0x40, 0x42},
     .layer_enable_masks = {0x16, 0x16, 0x16, 0, 0}},
    {.names = "punisher punishru punishrj", .board_id_register = 0x4e,
     .board_id_value = 0x0c00, .layer_control_register = 0x52,
     .priority_mask_registers = {0x54, 0x56, 0x48, 0x4a},
     .layer_enable_masks = {0x04, 0x02, 0x20, 0, 0}},
    {.names = "slammast slammasu mbomberj", .board_id_register = 0x6e,
     .board_id_value = 0x0c01, .layer_control_register = 0x56,
     .priority_mask_registers = {0x40, 0x42, 0x68, 0x6a},
     .layer_enable_masks = {0x04, 0x08, 0x10, 0, 0}},
    {.names = "mbombrd mbombrdj", .board_id_register = 0x5e, .board_id_value = 0x0c02,
     .layer_control_register = 0x6a, .priority_mask_registers = {0x6c, 0x6e, 0x70, 0x72},
     .layer_enable_masks = {0x04, 0x08, 0x10, 0, 0}},
    {.names = "qad", .layer_control_register = 0x6c, .priority_mask_registers = no_masks,
     .layer_enable_masks = {0x14, 0x02, 0x14, 0, 0}},
    {.names = "qadj qtono2", .mult_factor1_register = 0x40, .mult_factor2_register = 0x42,
     .mult_result_lo_register = 0x44, .mult_result_hi_register = 0x46,
     .layer_control_register = 0x66, .priority_mask_registers = masks_68,
     .layer_enable_masks = enable_248},
    {.names = "pang3 pang3j", .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_with_stars,
     .code_fixup = CodeFixup::pang3},
    {.names = "cps2", .mult_factor1_register = 0x40, .mult_factor2_register = 0x42,
     .mult_result_lo_register = 0x44, .mult_result_hi_register = 0x46,
     .layer_control_register = 0x66, .priority_mask_registers = masks_68,
     .layer_enable_masks = enable_248, .scroll1_bank = 4, .scroll2_bank = 4, .scroll3_bank = 4},
    {.names = "ssf2 ssf2a ssf2ar1 ssf2j ssf2jr1 ssf2jr2 ssf2tb ssf2tbj",
     .mult_factor1_register = 0x40, .mult_factor2_register = 0x42,
     .mult_result_lo_register = 0x44, .mult_result_hi_register = 0x46,
     .layer_control_register = 0x66, .priority_mask_registers = masks_68,
     .layer_enable_masks = enable_248, .scroll1_bank = 4, .scroll2_bank = 4},
    {.names = "ssf2t ssf2tu ssf2ta ssf2xj", .mult_factor1_register = 0x40,
     .mult_factor2_register = 0x42, .mult_result_lo_register = 0x44,
     .mult_result_hi_register = 0x46, .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_248,
     .scroll1_bank = 4, .scroll2_bank = 4, .code_fixup = CodeFixup::ssf2t},
    {.names = "xmcota xmcotau xmcotah xmcotaj xmcotaj1 xmcotajr", .mult_factor1_register = 0x40,
     .mult_factor2_register = 0x42, .mult_result_lo_register = 0x44,
     .mult_result_hi_register = 0x46, .layer_control_register = 0x66,
     .priority_mask_registers = masks_68, .layer_enable_masks = enable_248,
     .scroll1_bank = 4, .scroll2_bank = 4, .scroll3_bank = 4, .code_fixup = CodeFixup::xmcota},
};
// clang-format on

bool names_game(std::string_view names, std::string_view game) {
    // Compares whole words, not prefixes, so "ffightu" does not match the row "ffight ffightj" and
    // goes on to its own. The names must be separated by exactly one space: two in a row would
    // make an empty word, which an empty `game` would match. An empty list skips the loop and
    // matches nothing.
    while (!names.empty()) {
        // For "sf2 sf2ua" this gives 3, so the first word is "sf2". For the last name there is no
        // space left and `end` is `npos`, which `substr` cuts down to the rest of the string.
        const size_t end = names.find(' ');
        // This comes before the test for `npos`, or the last name of each row, and the only name
        // of a row such as "qad", would never be compared. The comparison is case-sensitive.
        if (names.substr(0, end) == game) return true;
        // Without this stop, `end + 1` would wrap round from `npos` to 0, nothing would be removed
        // below, and the loop would look at the last name for ever.
        if (end == std::string_view::npos) break;
        // Drops the word and its space. As a space was found at `end`, `end + 1` is at most the
        // length of the view, which `remove_prefix` requires.
        names.remove_prefix(end + 1);
    }
    return false;
}

// Returns a pointer into the constant table, which lives as long as the program, so the caller
// neither owns nor frees it. Null means that no row lists the name.
const CpsGameConfig* find(std::string_view game) {
    // The first match wins: a name entered in two rows would get the earlier one, and the later
    // would go unnoticed. The loop variable must stay a reference, since a copy would leave the
    // returned pointer dangling.
    for (const CpsGameConfig& config : cps_game_configs) {
        if (names_game(config.names, game)) return &config;
    }
    return nullptr;
}

}  // namespace

// A variant does not inherit the row of its parent game. A set whose name is missing from the
// parent's list gets the "cps2" row, with its multiplier at 0x40 to 0x46 and graphics bank 4, so a
// new CPS-1 variant has to be added by name.
const CpsGameConfig* cps_config_select(const char* game_name) {
    // The null test comes first because `find` takes a `std::string_view`, and building one from a
    // null pointer is undefined behaviour.
    if (const CpsGameConfig* own = find(game_name ? game_name : "")) return own;
    // The fallback is an ordinary row found by the same search, not a special entry. The result is
    // non-null only as long as a row in the table carries this name, so renaming or removing that
    // row would make unlisted games return null.
    return find("cps2");
}

}  // namespace vesk
