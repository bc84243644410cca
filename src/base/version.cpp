/*
 * Turns the VESK_VERSION macro into one constant that other files can link to.
 */
#include "base/version.h"

namespace vesk {

const char* const build_version = VESK_VERSION;

}  // namespace vesk
