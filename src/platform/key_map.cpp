/*
 * Translates a PC keyboard's scan codes into the core's standard codes, together with the virtual
 * key and character that go with them. A hand-written list of rows is turned at compile time into
 * a table with one entry for each possible scan code, and a lookup is a plain index into that
 * table. Codes that the list leaves out still get an entry, so a lookup has no failure case.
 */
#include "platform/key_map.h"

#include <array>

namespace vesk {
namespace {

// The columns are those of KeyMapping: standard code, scan code, virtual key, character. All but
// the first go into the OS code, so KEY_A gives 0x41411e, and a changed number here changes the
// code that settings files may hold. The scan code is what tells twin keys apart: both Enter keys
// have virtual key 0x0d, but scan codes 0x1c and 0x9c. A character of 0 means that the row names
// none.
constexpr KeyMapping keyboard_map[] = {
    {KEY_A, 0x1e, 'A', 'A'},
    {KEY_B, 0x30, 'B', 'B'},
    {KEY_C, 0x2e, 'C', 'C'},
    {KEY_D, 0x20, 'D', 'D'},
    {KEY_E, 0x12, 'E', 'E'},
    {KEY_F, 0x21, 'F', 'F'},
    {KEY_G, 0x22, 'G', 'G'},
    {KEY_H, 0x23, 'H', 'H'},
    {KEY_I, 0x17, 'I', 'I'},
    {KEY_J, 0x24, 'J', 'J'},
    {KEY_K, 0x25, 'K', 'K'},
    {KEY_L, 0x26, 'L', 'L'},
    {KEY_M, 0x32, 'M', 'M'},
    {KEY_N, 0x31, 'N', 'N'},
    {KEY_O, 0x18, 'O', 'O'},
    {KEY_P, 0x19, 'P', 'P'},
    {KEY_Q, 0x10, 'Q', 'Q'},
    {KEY_R, 0x13, 'R', 'R'},
    {KEY_S, 0x1f, 'S', 'S'},
    {KEY_T, 0x14, 'T', 'T'},
    {KEY_U, 0x16, 'U', 'U'},
    {KEY_V, 0x2f, 'V', 'V'},
    {KEY_W, 0x11, 'W', 'W'},
    {KEY_X, 0x2d, 'X', 'X'},
    {KEY_Y, 0x15, 'Y', 'Y'},
    {KEY_Z, 0x2c, 'Z', 'Z'},
    {KEY_0, 0x0b, '0', '0'},
    {KEY_1, 0x02, '1', '1'},
    {KEY_2, 0x03, '2', '2'},
    {KEY_3, 0x04, '3', '3'},
    {KEY_4, 0x05, '4', '4'},
    {KEY_5, 0x06, '5', '5'},
    {KEY_6, 0x07, '6', '6'},
    {KEY_7, 0x08, '7', '7'},
    {KEY_8, 0x09, '8', '8'},
    {KEY_9, 0x0a, '9', '9'},
    {KEY_PAD_0, 0x52, 0x60, 0},
    {KEY_PAD_1, 0x4f, 0x61, 0},
    {KEY_PAD_2, 0x50, 0x62, 0},
    {KEY_PAD_3, 0x51, 0x63, 0},
    {KEY_PAD_4, 0x4b, 0x64, 0},
    {KEY_PAD_5, 0x4c, 0x65, 0},
    {KEY_PAD_6, 0x4d, 0x66, 0},
    {KEY_PAD_7, 0x47, 0x67, 0},
    {KEY_PAD_8, 0x48, 0x68, 0},
    {KEY_PAD_9, 0x49, 0x69, 0},
    {KEY_F1, 0x3b, 0x70, 0},
    {KEY_F2, 0x3c, 0x71, 0},
    {KEY_F3, 0x3d, 0x72, 0},
    {KEY_F4, 0x3e, 0x73, 0},
    {KEY_F5, 0x3f, 0x74, 0},
    {KEY_F6, 0x40, 0x75, 0},
    {KEY_F7, 0x41, 0x76, 0},
    {KEY_F8, 0x42, 0x77, 0},
    {KEY_F9, 0x43, 0x78, 0},
    {KEY_F10, 0x44, 0x79, 0},
    {KEY_F11, 0x57, 0x7a, 0},
    {KEY_F12, 0x58, 0x7b, 0},
    {KEY_ESCAPE, 0x01, 0x1b, 0x1b},
    {KEY_TILDE, 0x29, 0xc0, '`'},
    {KEY_MINUS, 0x0c, 0xbd, '-'},
    {KEY_EQUALS, 0x0d, 0xbb, '='},
    {KEY_BACKSPACE, 0x0e, 0x08, '\b'},
    {KEY_TAB, 0x0f, 0x09, '\t'},
    {KEY_LEFT_BRACKET, 0x1a, 0xdb, '['},
    {KEY_RIGHT_BRACKET, 0x1b, 0xdd, ']'},
    {KEY_ENTER, 0x1c, 0x0d, '\r'},
    {KEY_SEMICOLON, 0x27, 0xba, ';'},
    {KEY_APOSTROPHE, 0x28, 0xde, '\''},
    {KEY_BACKSLASH, 0x2b, 0xdc, '\\'},
    {KEY_COMMA, 0x33, 0xbc, ','},
    {KEY_PERIOD, 0x34, 0xbe, '.'},
    {KEY_SLASH, 0x35, 0xbf, '/'},
    {KEY_SPACE, 0x39, 0x20, ' '},
    {KEY_INSERT, 0xd2, 0x2d, 0},
    {KEY_DELETE, 0xd3, 0x2e, 0},
    {KEY_HOME, 0xc7, 0x24, 0},
    {KEY_END, 0xcf, 0x23, 0},
    {KEY_PAGE_UP, 0xc9, 0x21, 0},
    {KEY_PAGE_DOWN, 0xd1, 0x22, 0},
    {KEY_LEFT, 0xcb, 0x25, 0},
    {KEY_RIGHT, 0xcd, 0x27, 0},
    {KEY_UP, 0xc8, 0x26, 0},
    {KEY_DOWN, 0xd0, 0x28, 0},
    {KEY_PAD_SLASH, 0xb5, 0x6f, 0},
    {KEY_PAD_ASTERISK, 0x37, 0x6a, '*'},
    {KEY_PAD_MINUS, 0x4a, 0x6d, 0},
    {KEY_PAD_PLUS, 0x4e, 0x6b, 0},
    {KEY_PAD_POINT, 0x53, 0x6e, 0},
    {KEY_PAD_ENTER, 0x9c, 0x0d, 0},
    {KEY_PRINT_SCREEN, 0xb7, 0x00, 0},
    {KEY_LEFT_SHIFT, 0x2a, 0x10, 0},
    {KEY_RIGHT_SHIFT, 0x36, 0x10, 0},
    {KEY_LEFT_CONTROL, 0x1d, 0x11, 0},
    {KEY_RIGHT_CONTROL, 0x9d, 0x11, 0},
    {KEY_LEFT_ALT, 0x38, 0x12, 0},
    {KEY_RIGHT_ALT, 0xb8, 0x12, 0},
    {KEY_SCROLL_LOCK, 0x46, 0x91, 0},
    {KEY_NUM_LOCK, 0x45, 0x90, 0},
    {KEY_CAPS_LOCK, 0x3a, 0x14, 0},
    {KEY_LEFT_WINDOWS, 0xdb, 0x5b, 0},
    {KEY_RIGHT_WINDOWS, 0xdc, 0x5c, 0},
    {KEY_MENU, 0xdd, 0x5d, 0},
    {INPUT_CODE_UNASSIGNED, 0x64, 0x7c, 0},  // F13
    {INPUT_CODE_UNASSIGNED, 0x65, 0x7d, 0},  // F14
    {INPUT_CODE_UNASSIGNED, 0x66, 0x7e, 0},  // F15
};

// The map by scan code, so that a lookup needs no search. Where the map names a scan code twice,
// the first row holds.
constexpr auto by_scan_code = [] {
    // The table has 256 entries because a u8 can take that many values, which keeps an index from
    // a u8 in range.
    std::array<KeyMapping, 256> table{};
    std::array<bool, 256> mapped{};
    // An entry for a code without a row keeps the code itself, so 0x54 has the OS code 0x54 and
    // stays distinct from other keys. The counter is an int because a u8 would wrap before it
    // reached 256.
    for (int code = 0; code < 256; ++code) table[code] = {INPUT_CODE_UNASSIGNED, u8(code), 0, 0};
    for (const KeyMapping& mapping : keyboard_map) {
        // This test is what lets the first row hold; without it a later row with the same scan
        // code would overwrite it.
        if (mapped[mapping.scan_code]) continue;
        table[mapping.scan_code] = mapping;
        mapped[mapping.scan_code] = true;
    }
    return table;
}();

}  // namespace

// Returns a copy, so callers can't alter the shared table.
KeyMapping key_mapping(u8 scan_code) { return by_scan_code[scan_code]; }

}  // namespace vesk
