// SPDX-License-Identifier: MIT
#include "wlanstat/config_lookup.h"

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace wlanstat {
namespace {

// The separator between key and value (" = ") is skipped, never examined.
constexpr std::size_t SEPARATOR_LENGTH = 3;

// Copies a string of at most CONFIG_LINE_MAX - 1 characters, terminator
// included; a longer one is cut, so no copy can leave its buffer.
void copy_value(char* to, const char* from)
{
    std::size_t length = std::strlen(from);
    if (length > CONFIG_LINE_MAX - 1) {
        length = CONFIG_LINE_MAX - 1;
    }
    std::memcpy(to, from, length);
    to[length] = '\0';
}

// Other software writes the configuration file, and anything may turn up at
// its path. Only a regular file is read, and nothing else there is ever
// opened: opening a FIFO releases a writer waiting in its own open, and
// opening a device node runs its driver (a link to a watchdog would start
// it). So the path is looked at first, following links as the open does;
// only a regular file is opened, without waiting, and only if what was opened
// is the file that was looked at. Returns nullptr for whatever cannot be read.
std::FILE* open_config_file()
{
    struct stat looked {};
    if (stat(CONFIG_FILE_PATH, &looked) != 0 || !S_ISREG(looked.st_mode)) {
        return nullptr;
    }
    const int descriptor = open(CONFIG_FILE_PATH, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (descriptor < 0) {
        return nullptr;
    }
    struct stat opened {};
    std::FILE* file = nullptr;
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
    char value[CONFIG_LINE_MAX] = {};
    const std::size_t start = std::strlen(key) + SEPARATOR_LENGTH;
    if (start <= std::strlen(line)) {
        copy_value(value, line + start);
    }
    std::printf("len of newsub = %d\n", static_cast<int>(std::strlen(value)));
    // Cut at the first line end; CR LF files leave a CR before the newline.
    for (std::size_t i = std::strlen(value); i > 0; --i) {
        if (value[i - 1] == '\n' || value[i - 1] == '\r') {
            value[i - 1] = '\0';
        }
    }
    copy_value(out, value);
}

int config_lookup(const char* key, char* out)
{
    char value[CONFIG_LINE_MAX] = {};
    std::FILE* file = open_config_file();
    if (file == nullptr) {
        std::printf("Can not read config.qelt\n");
        return 0;
    }
    char line[CONFIG_LINE_MAX];
    while (!std::feof(file)) {
        if (std::fgets(line, CONFIG_LINE_MAX, file) == nullptr) {
            break;
        }
        if (std::strstr(line, key) != nullptr) {
            extract_config_value(key, line, value);
            copy_value(out, value);
            std::printf("Finding:\"%s\": Got: \"%s\"\n", key, out);
            break;
        }
    }
    (void)std::fclose(file);  // only read: nothing is lost if the close fails
    return 0;
}

}  // namespace wlanstat
