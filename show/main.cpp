// SPDX-License-Identifier: MIT
// wlan_status_show: shows what the switch driver's registers hold for the
// access point (the notify flag, slot 0 and the WLAN status block), for a
// person, as JSON or as raw hex. Reads only: it issues read requests and
// never writes to the device.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <getopt.h>

#include "view.h"
#include "wlanstat/standard_output.h"
#include "wlanstat/switch_access.h"

namespace {

constexpr int EXIT_TROUBLE = 1;
constexpr int EXIT_USAGE = 2;

constexpr char USAGE[] = "Usage: wlan_status_show [--json | --raw]\n"
                         "Shows the notify flag, slot 0 and the WLAN status block that the\n"
                         "switch driver holds. Reads only.\n"
                         "  --json      one JSON object, for scripts\n"
                         "  --raw       hex lines led by their register offsets\n"
                         "  -h, --help  this text\n"
                         "  --version   the version and licence\n";

constexpr char VERSION[] = "wlan_status_show (wlanstat) " WLANSTAT_VERSION "\n"
                           "License MIT: <https://spdx.org/licenses/MIT.html>.\n";

}  // namespace

int main(int argc, char** argv)
{
    using namespace wlanstat;
    keep_standard_descriptors_taken();
    const option options[] = {
        {"json", no_argument, nullptr, 'j'},
        {"raw", no_argument, nullptr, 'r'},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, 'V'},  // long form only, as GNU programs have it
        {nullptr, 0, nullptr, 0},
    };
    status_format format = status_format::person;
    for (int choice; (choice = getopt_long(argc, argv, "h", options, nullptr)) != -1;) {
        if (choice == 'j') {
            format = status_format::json;
        } else if (choice == 'r') {
            format = status_format::raw;
        } else if (choice == 'h') {
            std::printf("%s", USAGE);
            return 0;
        } else if (choice == 'V') {
            std::printf("%s", VERSION);
            return 0;
        } else {
            (void)std::fprintf(stderr, "%s", USAGE);  // getopt_long has said what is wrong
            return EXIT_USAGE;
        }
    }
    if (optind < argc) {
        (void)std::fprintf(stderr, "wlan_status_show: unexpected argument '%s'\n%s", argv[optind], USAGE);
        return EXIT_USAGE;
    }

    status_snapshot snapshot;
    const int result = read_status_snapshot(&snapshot);
    if (result < 0) {
        (void)std::fprintf(stderr, "wlan_status_show: %s: %s\n", SWITCH_DEVICE_PATH, std::strerror(-result));
        return EXIT_TROUBLE;
    }
    print_status(snapshot, format);
    if (std::fflush(stdout) != 0) {
        (void)std::fprintf(stderr, "wlan_status_show: cannot write standard output: %s\n", std::strerror(errno));
        return EXIT_TROUBLE;
    }
    return 0;
}
