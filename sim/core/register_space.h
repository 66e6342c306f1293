// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The driver's 64 KiB register space. Kept in a state file, so that
// successive runs (and `switchsim show`) see each other's writes as they would
// on a device; or, for in-process tests, in memory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace switchsim {

// Both return 0 or -errno, as the simulator's functions all do. A missing state file is created, zero-filled;
// an empty path selects the in-memory space. The range must lie within the space.
int register_space_read(const char* state_path, unsigned offset, std::uint8_t* out, std::size_t count);
int register_space_write(const char* state_path, unsigned offset, const std::uint8_t* bytes, std::size_t count);

// Zeroes the in-memory space (state files are reset with `switchsim reset`).
void register_space_clear_memory();

}  // namespace switchsim
