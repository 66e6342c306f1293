// SPDX-License-Identifier: MIT
#include "standin/config_standin.h"

#include <cerrno>
#include <cstring>

#include "standin/standin.h"

namespace switchsim {

namespace {

constexpr const char* CONFIG_PATH = "/mnt/mtd/config/config.qelt";

int& open_count()
{
    static int count = 0;
    return count;
}

}  // namespace

bool config_is_served(const char* path)
{
    return path && standin_settings().config != config_source::system && std::strcmp(path, CONFIG_PATH) == 0;
}

const char* config_replacement()
{
    const settings& current = standin_settings();
    if (current.config == config_source::absent) {
        errno = ENOENT;
        return nullptr;
    }
    return current.config_file;
}

void config_note_open() { ++open_count(); }

int config_open_count() { return open_count(); }

void config_standin_reset() { open_count() = 0; }

}  // namespace switchsim
