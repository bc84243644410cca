#include <cstdlib>
#include <string>
#include <vector>

#include "app/frontend.h"
#include "app/run_loop.h"
#include "host/process.h"

int main(int argc, char** argv) {
    using namespace vesk;

    // The log and the recording of a crash are worth the most.
    host_install_crash_report([] { frontend_stop(); });

    const FrontendResult start = frontend_start(std::vector<std::string>(argv, argv + argc));
    const int status = start.game ? emulate_game(*start.game) : start.exit_status;
    return frontend_stop() ? status : EXIT_FAILURE;
}
