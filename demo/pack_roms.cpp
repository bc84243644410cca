// pack_roms PROGRAM ART DIRECTORY: turns the assembled demo and its art into the ROM files of the
// "pacman" set.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Rom = std::vector<std::uint8_t>;

// The picture and table ROMs start at full size and zeroed, so elements the art doesn't mention
// stay zero, and a number beyond the end throws through at(). The program has no size until pack()
// pads it.
struct RomSet {
    Rom program;
    Rom tiles = Rom(0x1000);
    Rom sprites = Rom(0x1000);
    Rom palette = Rom(0x20);
    Rom lookup = Rom(0x100);
    Rom waves = Rom(0x200);
};

// A byte holds four pixels of one line of the unrotated screen, the pen's high bits in its upper
// nibble. These say which byte of an element that is.
int tile_byte(int x, int y) { return (x < 4 ? 8 : 0) + y; }
// The four-pixel strips lie in the order 1, 2, 3, 0, and the lower eight lines follow 32 bytes
// later. For x = 5, y = 9 that is 2 * 8 + 32 + 1 = 49.
int sprite_byte(int x, int y) { return (x / 4 + 1) % 4 * 8 + y / 8 * 32 + y % 8; }

// Takes the `size` lines after the heading from the same stream. Elements stand side by side,
// separated by spaces, so each line adds one row to every element and the numbering starts again
// at `first`.
void read_pictures(std::istream& art, Rom& rom, int first, int size, int (*byte_of)(int, int)) {
    for (int row = 0; row < size; ++row) {
        std::string line;
        std::getline(art, line);
        std::istringstream strips(line);
        int number = first;
        for (std::string strip; strips >> strip; ++number) {
            for (int column = 0; column < size; ++column) {
                // A character outside the four gives npos, which is above 3 too. A strip that is
                // too short throws from at().
                const size_t pen = std::string_view(".o+#").find(strip.at(column));
                if (pen > 3) throw std::runtime_error("unknown pen in " + strip);

                // The monitor is turned a quarter to the right.
                const int x = row;
                const int y = size - 1 - column;
                const unsigned planes = (pen & 2 ? 0x80 : 0) | (pen & 1 ? 0x08 : 0);
                // An element takes size * size / 4 bytes, so tile 3 starts at 48. Four pixels
                // share a byte, hence the OR into zeroed memory: pen 3 at x = 5 adds 0x88 >> 1 =
                // 0x44.
                rom.at(number * size * size / 4 + byte_of(x, y)) |= planes >> x % 4;
            }
        }
    }
}

void read_art(std::istream& art, RomSet& set) {
    for (std::string line; std::getline(art, line);) {
        // Everything from a semicolon on is dropped, and a line with no words left is skipped.
        // Picture lines don't pass here, since read_pictures() has consumed them.
        std::istringstream words(line.substr(0, line.find(';')));
        std::string kind;
        if (!(words >> kind)) continue;
        const auto next_number = [&] {
            int value = 0;
            if (!(words >> value)) throw std::runtime_error("a number is missing in " + line);
            return value;
        };

        const int number = next_number();
        if (kind == "color") {
            // The first two components take three bits each and the third the top two: 7 0 3
            // becomes 0xc7.
            for (const int shift : {0, 3, 6}) set.palette.at(number) |= next_number() << shift;
        } else if (kind == "pens") {
            for (int pen = 0; pen < 4; ++pen) set.lookup.at(4 * number + pen) = next_number();
        } else if (kind == "wave") {
            std::string samples;
            words >> samples;
            for (int i = 0; i < 32; ++i) {
                // One hex digit a sample. With fewer than 32 digits, substr() or stoi() throws.
                set.waves.at(32 * number + i) = std::stoi(samples.substr(i, 1), nullptr, 16);
            }
        } else if (kind == "tiles") {
            read_pictures(art, set.tiles, number, 8, tile_byte);
        } else if (kind == "sprites") {
            read_pictures(art, set.sprites, number, 16, sprite_byte);
        } else {
            throw std::runtime_error("cannot read " + line);
        }
    }
}

// Spreads an image evenly over its chips.
void write_chips(const std::filesystem::path& directory, const Rom& image,
                 std::initializer_list<const char*> names) {
    const size_t size = image.size() / names.size();
    const char* bytes = reinterpret_cast<const char*>(image.data());
    for (const char* name : names) {
        std::ofstream file(directory / name, std::ios::binary);
        // Flushing before the test brings a failed write to light here; the destructor would
        // swallow it.
        file.write(bytes, std::streamsize(size)).flush();
        if (!file) throw std::runtime_error(std::string("cannot write ") + name);
        bytes += size;
    }
}

void pack(const char* program_path, const char* art_path, const std::filesystem::path& directory) {
    std::ifstream program(program_path, std::ios::binary);
    std::ifstream art(art_path);
    if (!program || !art) throw std::runtime_error("cannot open the program or the art");

    RomSet set;
    set.program.assign(std::istreambuf_iterator<char>(program), {});
    // Must come before the resize, which would silently cut a longer program. A shorter one is
    // filled up with zeros.
    if (set.program.size() > 0x4000) throw std::runtime_error("the program is too long");
    set.program.resize(0x4000);
    // All input is read before anything is written, so an error in the art leaves the directory
    // untouched.
    read_art(art, set);

    std::filesystem::create_directories(directory);
    write_chips(directory, set.program, {"pacman.6e", "pacman.6f", "pacman.6h", "pacman.6j"});
    write_chips(directory, set.tiles, {"pacman.5e"});
    write_chips(directory, set.sprites, {"pacman.5f"});
    write_chips(directory, set.palette, {"82s123.7f"});
    write_chips(directory, set.lookup, {"82s126.4a"});
    write_chips(directory, set.waves, {"82s126.1m", "82s126.3m"});
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc != 4) throw std::runtime_error("usage: pack_roms PROGRAM ART DIRECTORY");
        pack(argv[1], argv[2], argv[3]);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "pack_roms: " << error.what() << '\n';
        return 1;
    }
}
