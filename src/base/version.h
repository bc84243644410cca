#pragma once

namespace vesk {

// Vesk's version, such as "0.1.0".
extern const char* const build_version;

}  // namespace vesk
