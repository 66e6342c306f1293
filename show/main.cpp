// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// wlan_status_show: shows what the switch driver's registers hold for the
// access point (the notify flag, slot 0 and the WLAN status block), for a
// person, as JSON or as raw hex. Reads only: it issues read requests and
// never writes to the device.
#include <cerrno>
#include <cstdio>

#include <getopt.h>

#include "view.h"
#include "wlanstat/error_text.h"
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

// Values of the long-only options: none of them a character, so that a short
// option given wrongly (-j) is never taken for a long one given an argument.
enum long_only : int { OPTION_JSON = 0x100, OPTION_RAW, OPTION_VERSION };

const option OPTIONS[] = {
    {"json", no_argument, nullptr, OPTION_JSON},
    {"raw", no_argument, nullptr, OPTION_RAW},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, OPTION_VERSION},  // long form only, as GNU programs have it
    {nullptr, 0, nullptr, 0},
};

// Says what was wrong with the option getopt_long refused, in the words
// glibc's getopt uses, whatever C library the program runs on: each library's
// getopt words and quotes it its own way (uClibc-ng's `--bogus', musl's
// "unrecognized option: bogus"). Every getopt_long leaves `optopt` 0 for an
// unknown long option (and optind past it), the option's value for a long
// option given an argument, and the character for an unknown short option.
void say_bad_option(char* const* argv)
{
    const char* program = argv[0];
    if (optopt == 0) {
        (void)std::fprintf(stderr, "%s: unrecognized option '%s'\n", program, argv[optind - 1]);
        return;
    }
    for (const option* known = OPTIONS; known->name != nullptr; ++known) {
        if (known->val == optopt) {
            (void)std::fprintf(stderr, "%s: option '--%s' doesn't allow an argument\n", program, known->name);
            return;
        }
    }
    (void)std::fprintf(stderr, "%s: invalid option -- '%c'\n", program, optopt);
}

}  // namespace

int main(int argc, char** argv)
{
    using namespace wlanstat;
    keep_standard_descriptors_taken();
    opterr = 0;  // the message is the program's own (say_bad_option)
    status_format format = status_format::person;
    for (int choice; (choice = getopt_long(argc, argv, "h", OPTIONS, nullptr)) != -1;) {
        if (choice == OPTION_JSON) {
            format = status_format::json;
        } else if (choice == OPTION_RAW) {
            format = status_format::raw;
        } else if (choice == 'h') {
            // fputs, as for the usage error below: the one copy of the text
            // serves both (printf would have the compiler make a second,
            // for a puts without the last newline).
            (void)std::fputs(USAGE, stdout);
            return 0;
        } else if (choice == OPTION_VERSION) {
            std::printf("%s", VERSION);
            return 0;
        } else {
            say_bad_option(argv);
            (void)std::fprintf(stderr, "%s", USAGE);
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
        (void)std::fprintf(stderr, "wlan_status_show: %s: %s\n", SWITCH_DEVICE_PATH, wlanstat::error_text(-result));
        return EXIT_TROUBLE;
    }
    print_status(snapshot, format);
    // A failed write is a failure whatever fflush returns. The view fits the
    // stream's buffer, so fflush writes it: glibc and musl return EOF when
    // that write fails, while uClibc-ng drops the text it could not write and
    // returns 0; only the stream's error flag tells there.
    const bool flushed = std::fflush(stdout) == 0;
    if (!flushed || std::ferror(stdout)) {
        (void)std::fprintf(stderr, "wlan_status_show: cannot write standard output: %s\n", wlanstat::error_text(errno));
        return EXIT_TROUBLE;
    }
    return 0;
}
