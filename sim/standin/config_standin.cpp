// SPDX-License-Identifier: MIT
#include "standin/config_standin.h"

#include <cerrno>
#include <cstring>

#include "standin/standin.h"

namespace switchsim {

constexpr const char* CONFIG_PATH = "/mnt/mtd/config/config.qelt";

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

}  // namespace switchsim
