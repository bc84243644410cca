/*
 * Stops the program through fatal_error, showing the reason a table is wrong.
 */
#include "drivers/common/table.h"

#include "base/log.h"

namespace vesk {

void table_is_wrong(const char* reason) { fatal_error("A driver's table is wrong: %s\n", reason); }

}  // namespace vesk
