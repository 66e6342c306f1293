// SPDX-License-Identifier: MIT
// The inspector's JSON keys are what scripts on the device parse: the keys
// its output uses must be exactly those that docs/wlan_status_show.md lists,
// so that rewording a label for a person cannot rename a key.
#include <algorithm>
#include <cstddef>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "expected_output.h"
#include "simulated_device.h"

using namespace testing_support;

namespace {

using key_set = std::set<std::string>;

// The keys in the first column of the page's `--json` table: `slot0.kind`,
// and `.code` after it for `slot0.code`.
key_set documented_keys(const std::string& page)
{
    key_set keys;
    std::istringstream lines(page);
    std::string line;
    bool in_table = false;
    while (std::getline(lines, line)) {
        if (line.rfind("| key |", 0) == 0) {
            in_table = true;
            continue;
        }
        if (!in_table) continue;
        if (line.rfind("|---", 0) == 0) continue;
        if (line.rfind("| ", 0) != 0) break;
        const std::string cell = line.substr(2, line.find(" |", 2) - 2);
        std::string group;
        for (std::size_t open = cell.find('`'); open != std::string::npos; open = cell.find('`', open)) {
            const std::size_t close = cell.find('`', open + 1);
            const std::string name = cell.substr(open + 1, close - open - 1);
            if (name.front() == '.') {
                keys.insert(group + name);
            } else {
                keys.insert(name);
                const std::size_t dot = name.rfind('.');
                group = dot == std::string::npos ? "" : name.substr(0, dot);
            }
            open = close + 1;
        }
    }
    return keys;
}

// The members of a JSON text, as paths: each member of the top object, but
// an object there is a group whose members are listed instead; an object
// within a group is one key (its members are offsets, not names).
class json_keys {
public:
    explicit json_keys(const std::string& text) : text_(text) {}

    key_set read()
    {
        object("", 1);
        skip_blanks();
        EXPECT_EQ(at_, text_.size()) << "text after the object: " << text_.substr(at_);
        return keys_;
    }

private:
    void skip_blanks()
    {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n')) ++at_;
    }

    bool take(char expected)
    {
        skip_blanks();
        if (at_ < text_.size() && text_[at_] == expected) {
            ++at_;
            return true;
        }
        return false;
    }

    std::string string()
    {
        EXPECT_TRUE(take('"')) << "a string at " << at_ << " of " << text_;
        std::string read;
        while (at_ < text_.size() && text_[at_] != '"') {
            if (text_[at_] == '\\') ++at_;
            read += text_[at_++];
        }
        ++at_;
        return read;
    }

    void value(const std::string& path, int depth)
    {
        skip_blanks();
        if (at_ >= text_.size()) {
            ADD_FAILURE() << "the text ends before a value of " << path;
            return;
        }
        if (text_[at_] == '{') {
            if (depth != 1) keys_.insert(path);
            object(path + ".", depth + 1);
            return;
        }
        if (depth <= 2) keys_.insert(path);
        if (text_[at_] == '"') {
            string();
            return;
        }
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}') ++at_;
    }

    // An object whose members are at `depth` (1 for the top object's).
    void object(const std::string& prefix, int depth)
    {
        if (!take('{')) {
            ADD_FAILURE() << "an object at " << at_ << " of " << text_;
            at_ = text_.size();
            return;
        }
        if (take('}')) return;
        do {
            const std::string name = string();
            EXPECT_TRUE(take(':')) << "after " << prefix << name;
            value(prefix + name, depth);
        } while (take(','));
        EXPECT_TRUE(take('}')) << "the end of " << prefix;
    }

    const std::string& text_;
    std::size_t at_ = 0;
    key_set keys_;
};

std::string joined(const key_set& keys)
{
    std::string text;
    for (const std::string& key : keys) text += key + "\n";
    return text;
}

TEST(ShowJsonKeys, AreExactlyThoseTheManualPageLists)
{
    std::ifstream file(std::string(WLANSTAT_SOURCE_DIR) + "/docs/wlan_status_show.md");
    ASSERT_TRUE(file) << "docs/wlan_status_show.md";
    const std::string page((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const key_set documented = documented_keys(page);
    ASSERT_FALSE(documented.empty()) << "no key table found in docs/wlan_status_show.md";

    // A published state: every field, the meanings and the other software's
    // bytes show.
    simulated_device device;
    device.poke(NOTIFY_FLAG, {1});
    std::vector<std::uint8_t> slot(SLOT_SIZE, 0);
    slot[switchsim::slot_record::KIND] = switchsim::slot_record::KIND_JOB;
    slot[switchsim::slot_record::CODE] = switchsim::slot_record::CODE_PUBLISH;
    slot[switchsim::slot_record::STAGE] = switchsim::slot_record::STAGE_FINISHED;
    device.poke(SLOT_BASE, slot);
    device.poke(STATUS_BLOCK, seeded_status_block());
    const process_result shown = device.run(SHOW_PATH, {}, {"--json"});
    ASSERT_EQ(shown.exit_status, 0) << shown.err;
    const key_set used = json_keys(shown.out).read();

    EXPECT_EQ(joined(used), joined(documented));
}

}  // namespace
