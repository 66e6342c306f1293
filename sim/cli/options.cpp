// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 the wlanstat authors
#include "cli/options.h"

#include "cli/cli.h"

namespace switchsim {

int parse_options(const std::vector<std::string>& arguments, const char* short_options, const option* long_options,
                  const option_handler& on_option, std::vector<std::string>* operands)
{
    std::vector<std::string> words = arguments;
    std::vector<char*> argv;
    argv.reserve(words.size() + 1);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());
    optind = 0;  // a fresh scan, even after an earlier one
    opterr = 0;  // problems are reported below
    for (;;) {
        const int choice = getopt_long(argc, argv.data(), short_options, long_options, nullptr);
        if (choice == -1) break;
        // getopt may have moved the words around: read them from its argv.
        const std::string given = optind > 0 && optind <= argc ? argv[static_cast<std::size_t>(optind - 1)] : "";
        if (choice == ':') return usage_error("option " + given + " needs a value");
        if (choice == '?') return usage_error("unknown option '" + given + "' for " + arguments[0]);
        if (const int status = on_option(choice, optarg ? optarg : "")) return status;
    }
    operands->assign(argv.begin() + optind, argv.begin() + argc);
    return 0;
}

std::vector<std::string> split_words(const std::string& text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char c : text + " ") {
        if (c != ' ' && c != '\t') {
            word += c;
        } else if (!word.empty()) {
            words.push_back(word);
            word.clear();
        }
    }
    return words;
}

}  // namespace switchsim
