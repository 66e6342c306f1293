// SPDX-License-Identifier: MIT
// The funnel of the named register operations (inline in the header): the
// writes they name go out here, over one opening of the device node, in the
// request the operation holds.
#include "wlanstat/switch_access.h"

#include <cstring>

namespace wlanstat {

int write_registers(const register_write* writes, int count, switch_request* request)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    int result = 0;
    for (int i = 0; i < count; ++i) {
        std::memset(request, 0, sizeof *request);
        request->command = writes[i].command;
        // The words in the target's own byte order, as the driver reads them,
        // one at a time: a word's copy is one store, where a copy of all
        // three can be a call.
        for (std::size_t word = 0; word < REGISTER_WRITE_WORDS; ++word) {
            std::memcpy(request->data + sizeof(std::uint32_t) * word, &writes[i].words[word], sizeof(std::uint32_t));
        }
        const int sent = switch_transfer(descriptor, request);
        if (result == 0) {
            result = sent;
        }
    }
    switch_close(descriptor);
    return result;
}

}  // namespace wlanstat
