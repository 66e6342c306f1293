// SPDX-License-Identifier: MIT
// The funnel of the named register operations (inline in the header): the
// writes they name go out here, over one opening of the device node.
#include "wlanstat/switch_access.h"

#include <cstring>

namespace wlanstat {

// The one request the named operations' writes pass through, so that they
// pay for one stack canary. (The status block's read-modify-write and the
// inspector's reads build their own: see switch_access.h.)
int write_registers(const register_write* writes, int count)
{
    const int descriptor = switch_open();
    if (descriptor < 0) {
        return descriptor;
    }
    switch_request request;
    int result = 0;
    for (int i = 0; i < count; ++i) {
        std::memset(&request, 0, sizeof request);
        request.command = writes[i].command;
        // The request's words are in the target's own byte order, as the
        // driver reads them.
        std::memcpy(request.data, writes[i].words, sizeof writes[i].words);
        const int sent = switch_transfer(descriptor, &request);
        if (result == 0) {
            result = sent;
        }
    }
    switch_close(descriptor);
    return result;
}

}  // namespace wlanstat
