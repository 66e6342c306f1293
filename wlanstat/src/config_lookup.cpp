// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "wlanstat/config_lookup.h"

// <stdio.h>, not <cstdio>, which takes away the C library's macros:
// uClibc-ng's feof is one.
#include <stdio.h>

#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wlanstat {
namespace {

// The separator between key and value (" = ") is skipped, never examined.
constexpr std::size_t SEPARATOR_LENGTH = 3;

// Opens only a regular file, without waiting, and only the one looked at:
// opening a FIFO or a device node at the path would wake its writer or run
// its driver. nullptr for whatever cannot be read.
FILE* open_config_file()
{
    struct stat looked;
    if (stat(CONFIG_FILE_PATH, &looked) != 0 || !S_ISREG(looked.st_mode)) {
        return nullptr;
    }
    const int descriptor = open(CONFIG_FILE_PATH, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat opened;
    FILE* file = nullptr;
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_dev == looked.st_dev &&
        opened.st_ino == looked.st_ino) {
        file = fdopen(descriptor, "r");
    }
    if (file == nullptr) {
        close(descriptor);
    }
    return file;
}

}  // namespace

void extract_config_value(const char* key, const char* line, char* out)
{
    // At most CONFIG_LINE_MAX - 1 characters and the terminator.
    std::size_t length = 0;
    const std::size_t start = std::strlen(key) + SEPARATOR_LENGTH;
    if (start <= std::strlen(line)) {
        length = std::strlen(line + start);
        if (length > CONFIG_LINE_MAX - 1) {
            length = CONFIG_LINE_MAX - 1;
        }
        std::memcpy(out, line + start, length);
    }
    out[length] = '\0';
    printf("len of newsub = %d\n", static_cast<int>(length));
    // Cut at the first line end; CR LF files leave a CR before the newline.
    for (std::size_t i = length; i > 0; --i) {
        if (out[i - 1] == '\n' || out[i - 1] == '\r') {
            out[i - 1] = '\0';
        }
    }
}

int config_lookup(const char* key, char* out)
{
    FILE* file = open_config_file();
    if (file == nullptr) {
        printf("Can not read config.qelt\n");
        return 0;
    }
    // `out` is written only once the key is found: a missing key leaves it as
    // the caller had it.
    char line[CONFIG_LINE_MAX];
    while (!feof(file) && fgets(line, CONFIG_LINE_MAX, file) != nullptr) {
        if (std::strstr(line, key) != nullptr) {
            extract_config_value(key, line, out);
            printf("Finding:\"%s\": Got: \"%s\"\n", key, out);
            break;
        }
    }
    (void)fclose(file);  // only read: nothing is lost if the close fails
    return 0;
}

}  // namespace wlanstat
