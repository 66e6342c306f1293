// switchsim show, log, poke and reset: the register space and the event log,
// as a firmware engineer reads them.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>

#include "cli.h"
#include "core/driver_abi.h"
#include "core/errno_names.h"
#include "core/event.h"
#include "core/register_space.h"

namespace switchsim {
namespace {

// Accepts only "--NAME VALUE" pairs from `allowed`; the rest are positional.
bool take_option(const std::vector<std::string>& arguments, const std::string& name, std::string* value,
                 std::vector<std::string>* rest, std::string* problem)
{
    // A word that starts with '-' and a digit counts as positional, so poke gets to see an offset
    // of -1 and refuses it itself; a lone '-' is positional too. When the option is repeated the
    // last value wins, and a value is taken as it stands even if it starts with '-'.
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == name) {
            if (i + 1 >= arguments.size()) {
                *problem = "option " + name + " needs a value";
                return false;
            }
            *value = arguments[++i];
        } else if (arguments[i].size() > 1 && arguments[i][0] == '-' && arguments[i] != "-" &&
                   !(arguments[i].size() > 1 && (arguments[i][1] >= '0' && arguments[i][1] <= '9'))) {
            *problem = "unknown option '" + arguments[i] + "'";
            return false;
        } else {
            rest->push_back(arguments[i]);
        }
    }
    return true;
}

// "O_RDWR|O_CLOEXEC": the access mode, then the flags an engineer looks for.
std::string open_flags_text(int flags)
{
    const int access = flags & O_ACCMODE;
    std::string text = access == O_RDWR ? "O_RDWR" : access == O_WRONLY ? "O_WRONLY" : "O_RDONLY";
    const struct {
        int flag;
        const char* name;
    } known[] = {{O_NONBLOCK, "O_NONBLOCK"}, {O_CLOEXEC, "O_CLOEXEC"}, {O_SYNC, "O_SYNC"}, {O_NOCTTY, "O_NOCTTY"}};
    int rest = flags & ~O_ACCMODE;
    for (const auto& entry : known) {
        // O_SYNC is more than one bit on Linux and shares one with O_DSYNC, so the whole mask must
        // match; O_DSYNC alone is left for the hex rest.
        if ((rest & entry.flag) == entry.flag) {
            text += std::string("|") + entry.name;
            rest &= ~entry.flag;
        }
    }
    // Flags without a name here are kept as a number: O_WRONLY with O_APPEND reads O_WRONLY|0x400
    // on x86 Linux. Three characters of prefix, at most eight digits and the NUL fit in the 16
    // bytes.
    if (rest) {
        char number[16];
        std::snprintf(number, sizeof number, "|0x%x", static_cast<unsigned>(rest));
        text += number;
    }
    return text;
}

void print_bytes(const unsigned char* bytes, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        std::printf("%s%02X", i ? " " : "", bytes[i]);
    }
}

// Offsets count from the start of bytes, not from the register space. 40 bytes give lines at 0000,
// 0010 and 0020, the last with 8 bytes; a count of 0 prints nothing.
void print_block_lines(const unsigned char* bytes, std::size_t count, const char* indent)
{
    for (std::size_t i = 0; i < count; i += 16) {
        std::printf("%s%04zx: ", indent, i);
        print_bytes(bytes + i, count - i < 16 ? count - i : 16);
        std::printf("\n");
    }
}

void print_ipv4(const char* name, const unsigned char* at)
{
    std::printf("  %-16s %u.%u.%u.%u\n", name, at[0], at[1], at[2], at[3]);
}

// The network name as text: printable bytes as they are, others escaped.
void print_network_name(const unsigned char* field, std::size_t size)
{
    // A name that fills the field has no 00 after it, so the size has to bound the search.
    std::size_t length = 0;
    while (length < size && field[length] != 0) ++length;
    std::printf("  %-16s \"", "network name");
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char c = field[i];
        // Quotes and backslashes are escaped as well, so that the printed text can be read in one
        // way only.
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
            std::putchar(c);
        } else {
            std::printf("\\x%02X", c);
        }
    }
    std::printf("\" (%zu bytes", length);
    std::size_t tail = 0;
    // Each comparison adds 0 or 1. The field 41 42 00 43 00 has a length of 2 and one non-zero
    // byte in its tail.
    for (std::size_t i = length; i < size; ++i) tail += field[i] != 0;
    if (tail) std::printf("; %zu non-zero bytes after the first 00", tail);
    std::printf(")\n");
}

// block must hold STATUS_BLOCK_SIZE bytes. The offsets are written out as numbers and have to
// agree with those named in status_block; nothing here checks that they do. Bytes without a line
// of their own, such as 35, show up only in the raw dump.
void show_status_block(const unsigned char* block)
{
    std::printf("WLAN status block at 0x%04X, %u bytes\n", STATUS_BLOCK, STATUS_BLOCK_SIZE);
    std::printf("  %-16s 0x%02X\n", "header", block[0]);
    print_network_name(block + 2, 32);
    std::printf("  %-16s 0x%02X\n", "param byte", block[34]);
    std::printf("  %-16s %u\n", "channel", block[36]);
    std::printf("  %-16s %02X:%02X:%02X:%02X:%02X:%02X\n", "hardware address", block[42], block[43], block[44],
                block[45], block[46], block[47]);
    print_ipv4("IPv4 address", block + 74);
    print_ipv4("IPv4 netmask", block + 78);
    print_ipv4("IPv4 address 2", block + 82);
    print_ipv4("IPv4 address 3", block + 86);
    std::printf("  raw bytes:\n");
    print_block_lines(block, STATUS_BLOCK_SIZE, "    ");
}

// slot must point at the record that index names: index only goes into the heading, and the bytes
// come from slot alone.
void show_slot(const unsigned char* slot, unsigned index)
{
    std::printf("slot %u record at 0x%04X: ", index, SLOT_BASE + SLOT_SIZE * index);
    print_bytes(slot, SLOT_SIZE);
    std::printf("\n");
    // One word holds two values: the bytes 01 00 FE FF load as 0xFFFE0001, so kind is 1 and code,
    // read as signed, is -2.
    const std::uint32_t word0 = load_le32(slot);
    std::printf("  %-16s %u\n", "kind", word0 & 0xFFFFu);
    std::printf("  %-16s %d\n", "code", static_cast<std::int16_t>(word0 >> 16));
    std::printf("  %-16s %u\n", "argument", load_le32(slot + 4));
    // The stage is the lowest byte of its word; the whole word is printed beside it, so that
    // anything in the upper three bytes still shows.
    std::printf("  %-16s %u (word 0x%08X)\n", "stage", slot[8], load_le32(slot + 8));
    std::printf("  %-16s %u\n", "reserved", load_le32(slot + 12));
    std::printf("  %-16s %u\n", "result", load_le32(slot + 16));
}

// Strips the separators and joins all words before pairing digits, so '30 00 41' and '300041' both
// give three bytes, and the words '3' and '0' give 30. A 0x prefix is refused because of its x,
// and an odd number of digits because half a byte would be left. Bytes are appended only once all
// the text has passed.
bool parse_hex_bytes(const std::vector<std::string>& words, std::vector<unsigned char>* bytes)
{
    std::string digits;
    for (const std::string& word : words) {
        for (char c : word) {
            if (c == ' ' || c == ':' || c == ',') continue;
            if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
            digits += c;
        }
    }
    if (digits.empty() || digits.size() % 2) return false;
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        bytes->push_back(static_cast<unsigned char>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    }
    return true;
}

}  // namespace

// Returns false after printing the reason itself, so the caller only has to return EXIT_TROUBLE.
// On success space has exactly REGISTER_SPACE_SIZE bytes whatever the file's length, which lets
// the caller index a register without checking the size.
bool load_register_space(const std::string& state_path, std::vector<unsigned char>* space)
{
    std::FILE* file = std::fopen(state_path.c_str(), "rb");
    if (!file) {
        trouble("cannot read the register space " + state_path + ": " + std::strerror(errno) +
                " (run a program first, or 'switchsim reset')");
        return false;
    }
    space->assign(REGISTER_SPACE_SIZE, 0);
    const std::size_t got = std::fread(space->data(), 1, space->size(), file);
    std::fclose(file);
    (void)got;  // a short file reads as zeros beyond its end, as the stand-in treats it
    return true;
}

int show_command(const std::vector<std::string>& arguments)
{
    std::string state_path, problem;
    std::vector<std::string> rest;
    if (!take_option(arguments, "--state", &state_path, &rest, &problem)) return usage_error(problem);
    if (!rest.empty()) return usage_error("show takes no argument '" + rest[0] + "'");
    if (state_path.empty()) state_path = default_state_path();
    std::vector<unsigned char> space;
    if (!load_register_space(state_path, &space)) return EXIT_TROUBLE;

    std::printf("register space: %s\n", state_path.c_str());
    std::printf("notify flag at 0x%04X: %02X\n", NOTIFY_FLAG, space[NOTIFY_FLAG]);
    show_slot(space.data() + SLOT_BASE, 0);
    show_status_block(space.data() + STATUS_BLOCK);
    return 0;
}

int log_command(const std::vector<std::string>& arguments)
{
    std::string log_path, problem;
    std::vector<std::string> rest;
    if (!take_option(arguments, "--log", &log_path, &rest, &problem)) return usage_error(problem);
    if (!rest.empty()) return usage_error("log takes no argument '" + rest[0] + "'");
    if (log_path.empty()) log_path = default_log_path();
    std::FILE* file = std::fopen(log_path.c_str(), "r");
    if (!file) return trouble("cannot read the event log " + log_path + ": " + std::strerror(errno));
    // fgets keeps the newline and adds a NUL; the two extra bytes make room for them.
    char line[EVENT_LINE_CAPACITY + 2];
    event seen;
    while (std::fgets(line, sizeof line, file)) {
        if (!parse_event(line, &seen)) {
            // A line that cannot be parsed is shown as it was read, and the listing goes on. It
            // brings its own newline.
            std::printf("?      %s", line);
            continue;
        }
        switch (seen.kind) {
        case event_kind::device_open:
            if (seen.error)
                std::printf("open   %s (%s) failed: %s\n", DEVICE_PATH, open_flags_text(seen.flags).c_str(),
                            errno_name(seen.error));
            else
                std::printf("open   %s (%s) -> fd %d\n", DEVICE_PATH, open_flags_text(seen.flags).c_str(),
                            seen.descriptor);
            break;
        case event_kind::device_close:
            std::printf("close  fd %d\n", seen.descriptor);
            break;
        case event_kind::pause:
            std::printf("pause  %u s (%s; %u bytes of standard output not yet written)\n", seen.seconds,
                        seen.pause_skipped ? "skipped" : "slept", seen.unflushed);
            break;
        case event_kind::request: {
            const std::uint32_t command = event_command(seen);
            const unsigned count = command_count(command);
            std::printf("#%-5u %s %3u at 0x%04X (fd %d, command 0x%08X)", seen.number,
                        command_is_write(command) ? "W" : "R", count, command_offset(command), seen.descriptor,
                        command);
            if (seen.error) std::printf(" failed: %s", errno_name(seen.error));
            std::printf("\n");
            if (command_is_write(command)) {
                // count is whatever the command word says, so the print is capped at the data a
                // request record holds. Only writes show data; a failed write still shows what was
                // sent.
                print_block_lines(seen.request + REQUEST_DATA_OFFSET,
                                  count < REQUEST_DATA_SIZE ? count : REQUEST_DATA_SIZE, "         ");
            }
            break;
        }
        }
    }
    std::fclose(file);
    return 0;
}

// Checks the offset, the bytes and their end before writing, so a refused poke leaves the state
// file as it was.
int poke_command(const std::vector<std::string>& arguments)
{
    std::string state_path, problem;
    std::vector<std::string> rest;
    if (!take_option(arguments, "--state", &state_path, &rest, &problem)) return usage_error(problem);
    if (rest.size() < 2) return usage_error("poke needs an offset and the bytes to store");
    if (state_path.empty()) state_path = default_state_path();
    char* end = nullptr;
    // Base 0 takes 0x106, 262 and 0406 for the same offset. -1 wraps to the largest unsigned long
    // and so fails the range check, as does a number too large to hold.
    const unsigned long offset = std::strtoul(rest[0].c_str(), &end, 0);
    if (end == rest[0].c_str() || *end != '\0' || offset >= REGISTER_SPACE_SIZE) {
        return usage_error("offset '" + rest[0] + "' is not within the 64 KiB register space");
    }
    std::vector<unsigned char> bytes;
    if (!parse_hex_bytes({rest.begin() + 1, rest.end()}, &bytes)) {
        return usage_error("bytes are given in hex, such as '30 00 41' or '300041'");
    }
    // offset is already below the size, so the sum cannot wrap. At 0xFFFF one byte still fits; two
    // are refused.
    if (offset + bytes.size() > REGISTER_SPACE_SIZE) return usage_error("the bytes run past the register space");
    const int error =
        register_space_write(state_path.c_str(), static_cast<unsigned>(offset), bytes.data(), bytes.size());
    // The error comes back as a negative errno value, hence the minus for strerror.
    if (error) return trouble("cannot write the register space " + state_path + ": " + std::strerror(-error));
    return 0;
}

// Writes a full space of zeros rather than removing the file: load_register_space fails on a
// missing one.
int reset_command(const std::vector<std::string>& arguments)
{
    std::string state_path, problem;
    std::vector<std::string> rest;
    if (!take_option(arguments, "--state", &state_path, &rest, &problem)) return usage_error(problem);
    if (!rest.empty()) return usage_error("reset takes no argument '" + rest[0] + "'");
    if (state_path.empty()) state_path = default_state_path();
    std::vector<unsigned char> zeros(REGISTER_SPACE_SIZE, 0);
    const int error = register_space_write(state_path.c_str(), 0, zeros.data(), zeros.size());
    if (error) return trouble("cannot write the register space " + state_path + ": " + std::strerror(-error));
    return 0;
}

}  // namespace switchsim
