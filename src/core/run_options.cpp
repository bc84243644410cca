#include "core/run_options.h"

namespace vesk {

RunOptions run_options;

}  // namespace vesk
