// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
// The manual pages held to the oracle: every text a page quotes ("...") is a
// line the program prints, or words of one, as the oracle has it; the pages
// of publish and clear, which list what their program prints, quote every
// line of it; and the figures a page gives of the channel rule and of the
// block are the oracle's and the driver's. A line reworded in the programs
// and the oracle but not in its page fails here.
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "built_programs.h"
#include "oracle.h"

namespace {

// A page's quotable lines stand in for what varies with words in capitals,
// as the pages write them.
constexpr std::size_t SOME_LENGTH = 987654321;
constexpr std::uint32_t SOME_COMMAND = 0xFEEDF00D;

struct page_lines {
    const char* program;
    std::vector<std::string> printed;  // the lines the program prints, as its page may quote them
    bool quotes_every_line;            // the page lists all of them
};

// `text`'s lines without their line ends and the blanks before them (a
// page cannot show a trailing blank), with `from` replaced by `to`.
std::vector<std::string> page_form(std::string text, const std::string& from = "", const std::string& to = "")
{
    if (!from.empty()) {
        for (std::size_t at; (at = text.find(from)) != std::string::npos;) text.replace(at, from.size(), to);
    }
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        line.erase(line.find_last_not_of(" \t") + 1);
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const std::vector<std::string> REQUEST_ERROR =
    page_form(oracle::request_error_line(SOME_COMMAND, "REASON"), "0xFEEDF00D", "0xCOMMAND");

const std::vector<page_lines> PAGES = {
    {"wlan_status_publish",
     joined({page_form(oracle::UPDATE_LINE),
             page_form(oracle::lookup_trace("KEY", SOME_LENGTH, "VALUE"), std::to_string(SOME_LENGTH), "N"),
             page_form(oracle::CONFIG_UNREADABLE_LINE), page_form(oracle::OPEN_ERROR_LINE), REQUEST_ERROR}),
     true},
    {"wlan_status_clear", joined({page_form(oracle::UPDATE_LINE), page_form(oracle::OPEN_ERROR_LINE), REQUEST_ERROR}),
     true},
    {"wlan_status_show",
     joined({page_form(oracle::SHOW_USAGE), page_form(oracle::SHOW_CLEARED_LINE),
             page_form(oracle::show_device_error(std::strerror(ENOENT))),
             page_form(oracle::show_output_error("REASON")), page_form(oracle::show_version_text("VERSION"))}),
     false},
};

// What a page says of the rule or the layout, in its own words, with the
// figures of the oracle and the driver's header.
struct page_fact {
    const char* program;
    std::string words;
};

std::string number(unsigned value) { return std::to_string(value); }

std::string block_place(const char* between)
{
    char offset[16];
    std::snprintf(offset, sizeof offset, "0x%X", static_cast<unsigned>(KA_SDSW_REG_WLAN_STATUS));
    return number(KA_SDSW_WLAN_STATUS_SIZE) + " bytes at " + between + offset;
}

const std::vector<page_fact> FACTS = {
    {"wlan_status_publish", "a number from " + number(oracle::CHANNEL_LOWEST) + " to " +
                                number(oracle::CHANNEL_HIGHEST) + ", or " + number(oracle::CHANNEL_FALLBACK) +
                                " when the setting is missing or anything else"},
    {"wlan_status_publish", "at most " + number(KA_SDSW_WLAN_NAME_SIZE) + " bytes of it"},
    {"wlan_status_publish", block_place("register ")},
    {"wlan_status_clear", block_place("register ")},
    {"wlan_status_show", block_place("")},
};

// The running text of a page source: its lines other than requests (".XX"),
// joined as roff fills them, escapes left as they are.
std::string running_text(const char* program)
{
    const std::string path = std::string(MAN_SOURCE_DIR) + "/" + program + ".8.in";
    std::ifstream file(path);
    EXPECT_TRUE(file) << "no manual page " << path;
    std::string text;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '.' && line[0] != '\'') text += line + " ";
    }
    return text;
}

// Roff's escapes as they print.
std::string printed(std::string text)
{
    const std::pair<const char*, const char*> escapes[] = {{"\\(dq", "\""}, {"\\(aq", "'"}, {"\\-", "-"},
                                                           {"\\&", ""},     {"\\ ", " "},   {"\\e", "\\"}};
    for (const auto& [escape, shown] : escapes) {
        for (std::size_t at = 0; (at = text.find(escape, at)) != std::string::npos; at += std::strlen(shown)) {
            text.replace(at, std::strlen(escape), shown);
        }
    }
    return text;
}

// What the text puts between plain double quotes (\(dq is a quote mark inside
// a quotation), as it prints.
std::vector<std::string> quotations(const std::string& text)
{
    std::vector<std::string> quoted;
    for (std::size_t open = text.find('"'); open != std::string::npos;) {
        const std::size_t close = text.find('"', open + 1);
        if (close == std::string::npos) {
            ADD_FAILURE() << "a quotation is never closed: " << text.substr(open, 60);
            break;
        }
        quoted.push_back(printed(text.substr(open + 1, close - open - 1)));
        open = text.find('"', close + 1);
    }
    return quoted;
}

// Whether `part` stands in `line` as whole words.
bool words_of(const std::string& part, const std::string& line)
{
    const auto is_word_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    for (std::size_t at = line.find(part); at != std::string::npos; at = line.find(part, at + 1)) {
        const std::size_t end = at + part.size();
        if ((at == 0 || !is_word_char(line[at - 1])) && (end == line.size() || !is_word_char(line[end]))) {
            return true;
        }
    }
    return false;
}

void PrintTo(const page_lines& page, std::ostream* out) { *out << page.program; }

class ManualPage : public ::testing::TestWithParam<page_lines> {};

TEST_P(ManualPage, QuotesOnlyWhatTheProgramPrints)
{
    const page_lines& page = GetParam();
    const std::vector<std::string> quoted = quotations(running_text(page.program));
    EXPECT_FALSE(quoted.empty()) << page.program << "'s page quotes nothing";
    for (const std::string& quote : quoted) {
        bool found = false;
        for (const std::string& line : page.printed) found = found || words_of(quote, line);
        EXPECT_TRUE(found) << page.program << "'s page quotes \"" << quote << "\", which the program does not print";
    }
    if (!page.quotes_every_line) return;
    for (const std::string& line : page.printed) {
        bool quoted_whole = false;
        for (const std::string& quote : quoted) quoted_whole = quoted_whole || quote == line;
        EXPECT_TRUE(quoted_whole) << page.program << " prints \"" << line << "\", which its page does not quote";
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ManualPage, ::testing::ValuesIn(PAGES),
                         [](const ::testing::TestParamInfo<page_lines>& row) { return row.param.program; });

TEST(ManualPages, GiveTheRulesAndTheLayoutAsTheyAre)
{
    for (const page_fact& fact : FACTS) {
        EXPECT_NE(running_text(fact.program).find(fact.words), std::string::npos)
            << fact.program << "'s page does not say \"" << fact.words << "\"";
    }
}

TEST(ManualPages, EveryProgramHasItsPageAndItsLines)
{
    for (const built_program& program : BUILT_PROGRAMS) {
        bool listed = false;
        for (const page_lines& page : PAGES) listed = listed || page.program == std::string(program.name);
        EXPECT_TRUE(listed) << program.name << ": its manual page's lines are not in this test's table";
    }
}

// Quotations are read as roff prints them, and only whole words of a line
// count as quoting it.
TEST(ManualPages, QuotationsAndWordsAreReadAsTheyPrint)
{
    EXPECT_EQ(page_form("a line with a trailing blank \nnext\n"),
              (std::vector<std::string>{"a line with a trailing blank", "next"}));
    EXPECT_TRUE(words_of("line with", "a line with a trailing blank"));
    EXPECT_FALSE(words_of("line wi", "a line with a trailing blank")) << "a cut word is no word of the line";
    EXPECT_FALSE(words_of("a line without", "a line with a trailing blank"));
    EXPECT_EQ(quotations("says \"a \\(dqb\\(dq\" and \"c\\-d\" "), (std::vector<std::string>{"a \"b\"", "c-d"}));
}

}  // namespace
