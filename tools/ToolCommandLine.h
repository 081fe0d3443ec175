#pragma once
// What every tool answers before its own work. "--help" (or "-h") prints its usage to standard
// output and ends it with 0; an option it does not know, or one of its options without the value
// it takes, is refused on standard error by name, with the usage, and ends it with the tool's
// usage code. Either way nothing is read or written: without this, a mistyped option was taken for
// a file or folder name and written into. An argument is an option when it starts with "--", or
// with "-" and a letter ("-5,10" is a negative number).
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <optional>

struct ToolOption {
    const char* name;
    bool takesValue;
};

inline bool ToolArgumentIsOption(const char* a)
{
    return a[0] == '-' && (a[1] == '-' || std::isalpha(static_cast<unsigned char>(a[1])));
}

// The exit code when the command line was answered here (its usage, or a refusal); nothing when the
// tool goes on. The arguments from first on are looked at.
inline std::optional<int> AnswerHelpOrRefuse(const char* tool, const char* usage, int refusalCode, int argc,
                                             char** argv, int first, std::initializer_list<ToolOption> known)
{
    for (int i = first; i < argc; ++i) {
        const char* a = argv[i];
        if (!ToolArgumentIsOption(a))
            continue;
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) {
            std::fputs(usage, stdout);
            return 0;
        }
        const ToolOption* match = nullptr;
        for (const ToolOption& option : known)
            if (std::strcmp(a, option.name) == 0)
                match = &option;
        if (!match) {
            std::fprintf(stderr, "%s: unknown option %s\n%s", tool, a, usage);
            return refusalCode;
        }
        if (match->takesValue && ++i >= argc) {
            std::fprintf(stderr, "%s: option %s needs a value\n%s", tool, a, usage);
            return refusalCode;
        }
    }
    return std::nullopt;
}
